// The probe worker's protocol: a request line as the worker reads it, an answer line as the
// application reads it, and answers written with whatever bytes a file's tags or the library's log
// hold. A refused or unreadable line is an answer or an error, never a crash; whatever is accepted
// is written on one line and read back the same; any bytes are written as one readable line.
#include "Fuzz.h"

#include "ProbeAnswer.h"
#include "ProbeRequest.h"

#include <string>

namespace {

void checkOneLine(const std::string &line, const char *what)
{
    Fuzz::check(line.find('\n') == std::string::npos && line.find('\r') == std::string::npos, "probe_protocol", what);
}

void requestRoundTrip(const std::string &text)
{
    const auto parsed = ProbeRequest::parse(text);
    const auto *request = std::get_if<ProbeRequest>(&parsed);
    if (!request)
        return;
    const std::string line = request->toLine();
    checkOneLine(line, "a request is written on one line");
    const auto again = ProbeRequest::parse(line);
    const auto *reread = std::get_if<ProbeRequest>(&again);
    Fuzz::check(reread && *reread == *request, "probe_protocol", "a written request reads back the same");
}

void answerRoundTrip(const std::string &text)
{
    ProbeAnswer answer;
    try {
        answer = ProbeAnswer::parse(text);
    } catch (const std::exception &) {
        return;
    }
    const std::string line = answer.toLine();
    checkOneLine(line, "an answer is written on one line");
    const ProbeAnswer reread = ProbeAnswer::parse(line);
    Fuzz::check(reread.id == answer.id && reread.kind == answer.kind && reread.keyFrameUs == answer.keyFrameUs
                    && reread.timedOut == answer.timedOut,
                "probe_protocol", "a written answer reads back the same");
}

// Raw bytes where a file's tag and the library's log go.
void rawBytesAnswer(const std::string &bytes)
{
    nlohmann::json media = {{"format", {{"tags", {{"title", bytes}}}}}, {"streams", nlohmann::json::array()}};
    for (const ProbeAnswer &answer : {ProbeAnswer::described(7, media), ProbeAnswer::failure(8, bytes, bytes)}) {
        const std::string line = answer.toLine();
        checkOneLine(line, "raw bytes are written on one line");
        const ProbeAnswer reread = ProbeAnswer::parse(line);
        Fuzz::check(reread.id == answer.id && reread.kind == answer.kind, "probe_protocol",
                    "an answer with raw bytes reads back");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Fuzz::setUp();
    const std::string text(reinterpret_cast<const char *>(data), size);
    requestRoundTrip(text);
    answerRoundTrip(text);
    rawBytesAnswer(text);
    return 0;
}
