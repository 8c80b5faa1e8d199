// Byte sequences (module std.bytes): immutable `Bytes`, shared read-only `ByteBuffer`s, and the
// conversions between them and texts, integer arrays, hexadecimal and Base64.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "result.hpp"

namespace vesko::lib {

// An immutable byte sequence: a value, so no holder ever sees another holder change it.
using Bytes = std::vector<std::uint8_t>;

// A byte array that is one object shared by every holder of a copy of the handle. No operation
// here changes a buffer, so a buffer keeps the length and contents it was made with.
class ByteBuffer {
public:
    explicit ByteBuffer(std::vector<std::uint8_t> bytes)
        : bytes_(std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes))) {}
    const std::vector<std::uint8_t>& bytes() const { return *bytes_; }

private:
    std::shared_ptr<const std::vector<std::uint8_t>> bytes_;
};

}  // namespace vesko::lib

namespace vesko::lib::bytes {

Bytes empty();

// The UTF-8 bytes of the text, byte for byte.
Bytes encodeUtf8(std::string_view s);

// One byte per element; "Bytes.fromArray: value at index I is outside 0..255" at the first
// element outside 0..255.
Result<Bytes> fromArray(std::span<const std::int64_t> values);

// Two hexadecimal digits (either case) per byte; refuses an odd length before looking at any
// digit, then any non-digit.
Result<Bytes> fromHex(std::string_view s);

// Accepts exactly the texts that `toBase64` produces (RFC 4648 alphabet, padded, zero low bits).
Result<Bytes> fromBase64(std::string_view s);

Bytes concat(const Bytes& a, const Bytes& b);

// The text whose UTF-8 encoding is `value`; "Bytes.decodeUtf8: invalid UTF-8" for any ill-formed
// sequence.
Result<std::string> decodeUtf8(const Bytes& value);

std::int64_t length(const Bytes& value);
bool isEmpty(const Bytes& value);

// The byte at `index`, absent when `index` is outside the sequence.
std::optional<std::int64_t> get(const Bytes& value, std::int64_t index);

// The bytes from `start` up to `end`, both first clamped into the sequence; never fails.
Bytes slice(const Bytes& value, std::int64_t start, std::int64_t end);

// A new array with the value 0..255 of each byte, in order.
std::vector<std::int64_t> toArray(const Bytes& value);

std::string toHex(const Bytes& value);
std::string toBase64(const Bytes& value);

// A new buffer of `length` bytes equal to `value`. A negative length, a value outside 0..255 and
// a length that cannot be allocated are internal invariant violations, tested in that order.
ByteBuffer allocateBuffer(std::int64_t length, std::int64_t value = 0);

ByteBuffer bufferFromBytes(const Bytes& value);
std::int64_t bufferLength(const ByteBuffer& value);

// The byte at `index`; an index outside the buffer is an internal invariant violation.
std::int64_t bufferGet(const ByteBuffer& value, std::int64_t index);

Bytes bufferToBytes(const ByteBuffer& value);

}  // namespace vesko::lib::bytes
