/*
 * Turns ProbeAnswer values into single JSON lines and back. toLine writes the id plus only the
 * fields that belong to the answer's kind. parse picks the kind from which key is present,
 * checking "media", then "key_frame_us", then "unsupported", then "error", so a line that carries
 * several keys reads as the first one found. The four factory functions each fill one kind and
 * leave the other fields at their defaults.
 */
#include "ProbeAnswer.h"

#include <stdexcept>

namespace {

using Json = nlohmann::json;

// Returns a reference into `answer`, so the caller must copy the text before `answer` goes away; a
// missing key and a value that is not a string both throw.
const std::string &textField(const Json &answer, const char *key)
{
    const auto it = answer.find(key);
    if (it == answer.end() || !it->is_string())
        throw std::runtime_error(std::string("Answer field \"") + key + "\" is not text");
    return it->get_ref<const std::string &>();
}

} // namespace

std::string ProbeAnswer::toLine() const
{
    Json answer = {{"id", id}};
    switch (kind) {
    case Kind::media:
        answer["media"] = media;
        break;
    case Kind::keyFrame:
        // No key frame is written as JSON null rather than leaving the key out, because parse
        // tells this kind apart by the key being present.
        answer["key_frame_us"] = keyFrameUs ? Json(*keyFrameUs) : Json(nullptr);
        break;
    case Kind::failed:
        answer["error"] = error;
        answer["log"] = log;
        answer["timed_out"] = timedOut;
        break;
    case Kind::unsupported:
        answer["unsupported"] = error;
        break;
    }
    // Compact output has no line feeds inside, so one answer stays one line; the replace handler
    // keeps dump from throwing on bytes that are not UTF-8.
    return answer.dump(-1, ' ', false, Json::error_handler_t::replace);
}

ProbeAnswer ProbeAnswer::parse(std::string_view line)
{
    const Json answer = Json::parse(line);
    if (!answer.is_object())
        throw std::runtime_error("Answer is not a JSON object");
    const auto id = answer.find("id");
    // Only an unsigned JSON number passes, so negative and fractional ids are refused.
    if (id == answer.end() || !id->is_number_unsigned())
        throw std::runtime_error("Answer has no id");
    ProbeAnswer read;
    read.id = id->get<std::uint64_t>();
    if (const auto media = answer.find("media"); media != answer.end()) {
        if (!media->is_object())
            throw std::runtime_error("Answer's media is not an object");
        read.kind = Kind::media;
        read.media = *media;
    } else if (const auto at = answer.find("key_frame_us"); at != answer.end()) {
        read.kind = Kind::keyFrame;
        if (at->is_number_integer())
            read.keyFrameUs = at->get<std::int64_t>();
        else if (!at->is_null())
            throw std::runtime_error("Answer's key frame is not a whole number");
    } else if (answer.contains("unsupported")) {
        read.kind = Kind::unsupported;
        read.error = textField(answer, "unsupported");
    } else if (answer.contains("error")) {
        read.kind = Kind::failed;
        read.error = textField(answer, "error");
        if (answer.contains("log"))
            read.log = textField(answer, "log");
        const auto timedOut = answer.find("timed_out");
        // A missing or non-boolean "timed_out" counts as false instead of failing the line.
        read.timedOut = timedOut != answer.end() && timedOut->is_boolean() && timedOut->get<bool>();
    } else {
        throw std::runtime_error("Answer says nothing");
    }
    return read;
}

ProbeAnswer ProbeAnswer::described(std::uint64_t id, nlohmann::json media)
{
    return ProbeAnswer{.id = id, .kind = Kind::media, .media = std::move(media)};
}

ProbeAnswer ProbeAnswer::keyFrame(std::uint64_t id, std::optional<std::int64_t> microseconds)
{
    return ProbeAnswer{.id = id, .kind = Kind::keyFrame, .keyFrameUs = microseconds};
}

ProbeAnswer ProbeAnswer::failure(std::uint64_t id, std::string error, std::string log, bool timedOut)
{
    return ProbeAnswer{.id = id, .kind = Kind::failed, .error = std::move(error), .log = std::move(log), .timedOut = timedOut};
}

ProbeAnswer ProbeAnswer::refusal(std::uint64_t id, std::string reason)
{
    return ProbeAnswer{.id = id, .kind = Kind::unsupported, .error = std::move(reason)};
}
