#include "InputFile.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/error.h>
}

namespace {

std::string errorText(int error)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    if (av_strerror(error, text, sizeof text) < 0)
        return "Error number " + std::to_string(error);
    return text;
}

} // namespace

InputFile::InputFile(const std::string &path, std::chrono::milliseconds limit)
    : _deadline(std::chrono::steady_clock::now() + limit)
{
    _context = avformat_alloc_context();
    if (!_context)
        throw Failure(errorText(AVERROR(ENOMEM)), false);
    _context->interrupt_callback.callback = &InputFile::interrupted;
    _context->interrupt_callback.opaque = this;

    AVDictionary *options = nullptr;
    // Every program of a transport stream, as ffprobe lists them; nothing but local files.
    av_dict_set(&options, "scan_all_pmts", "1", 0);
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    // "file:" keeps a name like "concat:a|b" or "-x.mp4" a plain file name.
    const std::string url = "file:" + path;
    int result = avformat_open_input(&_context, url.c_str(), nullptr, &options);
    av_dict_free(&options);
    if (result < 0) {
        // A failed open frees the context and sets it to null.
        const Failure failed(errorText(result), std::chrono::steady_clock::now() >= _deadline);
        _context = nullptr;
        throw failed;
    }
    result = avformat_find_stream_info(_context, nullptr);
    if (result < 0) {
        const Failure failed = failure(result);
        avformat_close_input(&_context);
        throw failed;
    }
}

InputFile::~InputFile()
{
    if (_context)
        avformat_close_input(&_context);
}

bool InputFile::timedOut() const
{
    return std::chrono::steady_clock::now() >= _deadline;
}

InputFile::Failure InputFile::failure(int error) const
{
    return Failure(errorText(error), error == AVERROR_EXIT || timedOut());
}

int InputFile::interrupted(void *self)
{
    return static_cast<const InputFile *>(self)->timedOut() ? 1 : 0;
}
