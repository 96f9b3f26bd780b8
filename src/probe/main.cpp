// virelta-probe: describes media files for Virelta Pro from a long-lived process, so listing a
// thousand files costs no thousand program starts. One JSON request per line on standard input,
// one JSON answer per line on standard output (ProbeRequest, ProbeAnswer), one at a time. It only
// reads: files are opened read-only and nothing is ever written but the answers.
#include "ErrorLog.h"
#include "InputFile.h"
#include "MediaReader.h"
#include "ProbeAnswer.h"
#include "ProbeRequest.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

extern "C" {
#include <libavutil/log.h>
}

namespace {

// Set by the test suite only (VIRELTA_PROBE_TEST_HOOKS=1): a file whose name ends in
// ".probe-crash" makes the worker die mid-request, ".probe-hang" makes it stop answering, as a
// library fault would.
bool testHooks = false;

bool endsWith(const std::string &text, const char *end)
{
    const std::size_t length = std::strlen(end);
    return text.size() >= length && text.compare(text.size() - length, length, end) == 0;
}

void runTestHooks(const std::string &path)
{
    if (!testHooks)
        return;
    if (endsWith(path, ".probe-crash"))
        std::abort();
    if (endsWith(path, ".probe-hang")) {
        for (;;)
            pause();
    }
}

ProbeAnswer serve(const ProbeRequest &request)
{
    struct stat status{};
    if (::stat(request.path.c_str(), &status) != 0)
        return ProbeAnswer::failure(request.id, std::strerror(errno));
    // Opening a pipe or a device could wait for ever; the application's fallback decides.
    if (!S_ISREG(status.st_mode))
        return ProbeAnswer::refusal(request.id, "Not a regular file");
    runTestHooks(request.path);

    const std::chrono::milliseconds limit(request.limitMilliseconds);
    ErrorLog::clear();
    try {
        if (request.kind == ProbeRequest::Kind::keyFrame)
            return ProbeAnswer::keyFrame(request.id,
                                         MediaReader::keyFrameAtOrBefore(request.path, request.atMicroseconds, limit));
        return ProbeAnswer::described(request.id, MediaReader::describe(request.path, limit));
    } catch (const InputFile::Failure &failure) {
        return ProbeAnswer::failure(request.id, failure.what(), ErrorLog::text(), failure.timedOut());
    } catch (const std::exception &error) {
        return ProbeAnswer::failure(request.id, error.what(), ErrorLog::text());
    }
}

} // namespace

int main()
{
    // Ctrl+C and a closed terminal are for the application, which ends the worker itself (or
    // the worker goes with it).
    std::signal(SIGINT, SIG_IGN);
    std::signal(SIGHUP, SIG_IGN);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() == 1)
        return 0;
    const char *hooks = std::getenv("VIRELTA_PROBE_TEST_HOOKS");
    testHooks = hooks && std::strcmp(hooks, "1") == 0;

    av_log_set_level(AV_LOG_ERROR);
    ErrorLog::install();
    std::ios::sync_with_stdio(false);

    std::string line;
    while (std::getline(std::cin, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        const auto request = ProbeRequest::parse(line);
        ProbeAnswer answer;
        if (const auto *refused = std::get_if<ProbeRequest::Refusal>(&request)) {
            answer = refused->unsupported ? ProbeAnswer::refusal(refused->id.value_or(0), refused->reason)
                                          : ProbeAnswer::failure(refused->id.value_or(0), refused->reason);
        } else {
            answer = serve(std::get<ProbeRequest>(request));
        }
        std::cout << answer.toLine() << '\n' << std::flush;
        if (!std::cout)
            return 1;
    }
    return 0;
}
