// A scriptable stand-in program for failures that real tools cannot be made to show on demand.
// It runs its arguments as a list of actions, in order:
//   out HEX | err HEX       write raw bytes (hex) to stdout / stderr, unbuffered
//   outs TEXT | errs TEXT   write text as it is
//   replay FILE             copy FILE to stdout in pieces of 7 bytes with 20 ms pauses
//   sleep MS                pause
//   ignore-term             ignore SIGTERM from now on
//   spawn-child PIDFILE     start a child that sleeps for ever; its pid goes to PIDFILE
//   pidfile FILE            write our own pid to FILE
//   args FILE               write the remaining arguments to FILE, NUL-separated, and stop reading actions
//   flood N                 write N bytes of 'x' with no line end
//   touch FILE | rm FILE    create / delete a file
//   forever                 sleep until killed
//   exit CODE               exit with CODE (default 0 at the end)
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

void writeAll(int fd, const std::string &bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            return;
        done += static_cast<size_t>(n);
    }
}

std::string fromHex(const std::string &hex)
{
    std::string out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

void sleepMs(long ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

} // namespace

int main(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string action = argv[i];
        const auto next = [&]() -> std::string { return i + 1 < argc ? std::string(argv[++i]) : std::string(); };
        if (action == "out") {
            writeAll(1, fromHex(next()));
        } else if (action == "err") {
            writeAll(2, fromHex(next()));
        } else if (action == "outs") {
            writeAll(1, next());
        } else if (action == "errs") {
            writeAll(2, next());
        } else if (action == "replay") {
            std::ifstream in(next(), std::ios::binary);
            char buffer[7];
            while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
                writeAll(1, std::string(buffer, static_cast<size_t>(in.gcount())));
                sleepMs(20);
            }
        } else if (action == "sleep") {
            sleepMs(std::atol(next().c_str()));
        } else if (action == "ignore-term") {
            std::signal(SIGTERM, SIG_IGN);
        } else if (action == "spawn-child") {
            const std::string file = next();
            const pid_t child = ::fork();
            if (child == 0) {
                for (;;)
                    ::pause();
            }
            std::ofstream(file) << child << std::endl;
        } else if (action == "pidfile") {
            std::ofstream(next()) << ::getpid() << std::endl;
        } else if (action == "args") {
            std::ofstream out(next(), std::ios::binary);
            for (++i; i < argc; ++i)
                out << argv[i] << '\0';
        } else if (action == "flood") {
            const long n = std::atol(next().c_str());
            const std::string chunk(65536, 'x');
            for (long done = 0; done < n; done += static_cast<long>(chunk.size()))
                writeAll(1, chunk.substr(0, static_cast<size_t>(std::min<long>(n - done, static_cast<long>(chunk.size())))));
        } else if (action == "touch") {
            std::ofstream(next()) << "";
        } else if (action == "rm") {
            std::remove(next().c_str());
        } else if (action == "forever") {
            for (;;)
                ::pause();
        } else if (action == "exit") {
            return std::atoi(next().c_str());
        } else {
            std::fprintf(stderr, "fakeproc: unknown action %s\n", action.c_str());
            return 99;
        }
    }
    return 0;
}
