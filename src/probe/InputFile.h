#pragma once

#include <chrono>
#include <stdexcept>
#include <string>

struct AVFormatContext;

// One media file opened read-only by libavformat, its streams found, under a time limit: every
// blocking call on it gives up once the limit has passed (the library's interrupt callback).
// Only local files are read ("file" is the one protocol allowed, also for files a playlist names).
class InputFile {
public:
    // What the library said when it could not go on, and whether the time limit stopped it.
    class Failure : public std::runtime_error {
    public:
        Failure(const std::string &message, bool timedOut) : std::runtime_error(message), _timedOut(timedOut) {}
        bool timedOut() const { return _timedOut; }

    private:
        bool _timedOut;
    };

    // Throws Failure when the file cannot be opened or its streams cannot be found.
    InputFile(const std::string &path, std::chrono::milliseconds limit);
    ~InputFile();
    InputFile(const InputFile &) = delete;
    InputFile &operator=(const InputFile &) = delete;

    AVFormatContext *context() const { return _context; }
    bool timedOut() const;
    // A Failure for the library's error code `error`.
    Failure failure(int error) const;

private:
    static int interrupted(void *self);

    AVFormatContext *_context = nullptr;
    std::chrono::steady_clock::time_point _deadline;
};
