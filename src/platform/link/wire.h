#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// What our dealing library and the practice exchange say to each other over TCP. A connection carries one request
/// and its 16-bit reply. Integers are big-endian.
///
///     "KOB1"  kind:1  operation:4  flag:4  field count:2  record size:2  lengths:4 each  record
namespace kob::wire {

enum class Kind : char { Session = 'D', Order = 'O', Signal = 'S', Auction = 'A' };

struct Request {
    Kind kind = Kind::Session;
    std::int32_t operation = 0; ///< Of a session record; 0 for the others.
    std::int32_t flag = 0;
    std::vector<std::int32_t> lengths;
    std::string record;
};

struct Shape {
    std::size_t fields = 0;
    std::size_t bytes = 0;
};

/// All zero for a kind that does not exist.
constexpr Shape shapeOf(Kind kind) {
    switch (kind) {
        case Kind::Session:
            return {7, 64};
        case Kind::Order:
            return {48, 300};
        case Kind::Signal:
            return {4, 28};
        case Kind::Auction:
            return {14, 121};
    }
    return {};
}

inline constexpr std::string_view kMagic = "KOB1";
inline constexpr std::size_t kHeaderSize = 17;
inline constexpr std::size_t kReplySize = 2;

inline void appendInteger(std::string& bytes, std::uint32_t value, int size) {
    for (int shift = 8 * (size - 1); shift >= 0; shift -= 8) {
        bytes += static_cast<char>(value >> shift);
    }
}

inline std::uint32_t readInteger(std::string_view bytes, std::size_t offset, std::size_t size) {
    std::uint32_t value = 0;
    for (const char byte : bytes.substr(offset, size)) {
        value = value << 8 | static_cast<unsigned char>(byte);
    }
    return value;
}

inline std::string encode(const Request& request) {
    std::string bytes(kMagic);
    bytes += static_cast<char>(request.kind);
    appendInteger(bytes, request.operation, 4);
    appendInteger(bytes, request.flag, 4);
    appendInteger(bytes, request.lengths.size(), 2);
    appendInteger(bytes, request.record.size(), 2);
    for (const std::int32_t length : request.lengths) {
        appendInteger(bytes, length, 4);
    }
    return bytes + request.record;
}

/// The size of the whole request that begins with these kHeaderSize bytes; nothing when they are no valid header.
inline std::optional<std::size_t> requestSize(std::string_view header) {
    if (header.size() < kHeaderSize || !header.starts_with(kMagic)) {
        return std::nullopt;
    }
    const Shape shape = shapeOf(static_cast<Kind>(header[4]));
    if (shape.fields == 0 || readInteger(header, 13, 2) != shape.fields || readInteger(header, 15, 2) != shape.bytes) {
        return std::nullopt;
    }
    return kHeaderSize + 4 * shape.fields + shape.bytes;
}

inline std::optional<Request> decode(std::string_view bytes) {
    if (requestSize(bytes) != bytes.size()) {
        return std::nullopt;
    }
    Request request;
    request.kind = static_cast<Kind>(bytes[4]);
    request.operation = static_cast<std::int32_t>(readInteger(bytes, 5, 4));
    request.flag = static_cast<std::int32_t>(readInteger(bytes, 9, 4));
    const Shape shape = shapeOf(request.kind);
    for (std::size_t field = 0; field < shape.fields; ++field) {
        request.lengths.push_back(static_cast<std::int32_t>(readInteger(bytes, kHeaderSize + 4 * field, 4)));
    }
    request.record = bytes.substr(bytes.size() - shape.bytes);
    return request;
}

inline std::string encodeReply(std::int16_t code) {
    std::string bytes;
    appendInteger(bytes, static_cast<std::uint16_t>(code), kReplySize);
    return bytes;
}

inline std::int16_t decodeReply(std::string_view bytes) {
    return static_cast<std::int16_t>(readInteger(bytes, 0, kReplySize));
}

} // namespace kob::wire
