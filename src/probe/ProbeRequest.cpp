/*
 * Reads and writes the request lines the worker is sent. parse checks the fields in a fixed order:
 * JSON object, id, op, path, time limit, then key frame time. It stops at the first fault with a
 * Refusal, which carries the id once the id has been read; only an unknown op is marked
 * unsupported. toLine writes the same keys that parse reads.
 */
#include "ProbeRequest.h"

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

const char *opName(ProbeRequest::Kind kind)
{
    return kind == ProbeRequest::Kind::keyFrame ? "key_frame" : "probe";
}

// Gives none for a missing key, for a non-integer, and for an unsigned value above INT64_MAX;
// without that last check, 18446744073709551615 would convert to -1.
std::optional<std::int64_t> integerField(const Json &request, const char *key)
{
    const auto it = request.find(key);
    if (it == request.end() || !it->is_number_integer())
        return std::nullopt;
    if (it->is_number_unsigned() && it->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
        return std::nullopt;
    return it->get<std::int64_t>();
}

} // namespace

std::string ProbeRequest::toLine() const
{
    Json request = {{"id", id}, {"op", opName(kind)}, {"path", path}, {"limit_ms", limitMilliseconds}};
    if (kind == Kind::keyFrame)
        request["at_us"] = atMicroseconds;
    // Compact and on one line, with U+FFFD in place of bytes that are not UTF-8, so dump never
    // throws here.
    return request.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::variant<ProbeRequest, ProbeRequest::Refusal> ProbeRequest::parse(std::string_view line)
{
    // With exceptions turned off, malformed text yields a discarded value instead of throwing, so
    // every bad line still gets a refusal.
    const Json request = Json::parse(line, nullptr, false);
    if (request.is_discarded() || !request.is_object())
        return Refusal{std::nullopt, false, "Request is not a JSON object"};
    const auto id = request.find("id");
    if (id == request.end() || !id->is_number_unsigned())
        return Refusal{std::nullopt, false, "Request has no id"};
    ProbeRequest parsed;
    parsed.id = id->get<std::uint64_t>();

    const auto op = request.find("op");
    if (op == request.end() || !op->is_string())
        return Refusal{parsed.id, false, "Request has no op"};
    if (*op == "probe")
        parsed.kind = Kind::probe;
    else if (*op == "key_frame")
        parsed.kind = Kind::keyFrame;
    else
        return Refusal{parsed.id, true, "Unknown op: " + op->get<std::string>()};

    const auto path = request.find("path");
    if (path == request.end() || !path->is_string() || path->get_ref<const std::string &>().empty()
        || path->get_ref<const std::string &>().front() != '/')
        return Refusal{parsed.id, false, "Request has no absolute path"};
    parsed.path = path->get<std::string>();
    if (parsed.path.find('\0') != std::string::npos)
        return Refusal{parsed.id, false, "Path holds a NUL character"};

    // limit_ms is optional and keeps the 20000 ms default when absent, but a value that is present
    // must lie in 1..3600000.
    if (request.contains("limit_ms")) {
        const std::optional<std::int64_t> limit = integerField(request, "limit_ms");
        if (!limit || *limit <= 0 || *limit > kMaxLimitMilliseconds)
            return Refusal{parsed.id, false, "Time limit out of range"};
        parsed.limitMilliseconds = *limit;
    }
    if (parsed.kind == Kind::keyFrame) {
        const std::optional<std::int64_t> at = integerField(request, "at_us");
        if (!at || *at < 0)
            return Refusal{parsed.id, false, "Key frame request has no time"};
        parsed.atMicroseconds = *at;
    }
    return parsed;
}
