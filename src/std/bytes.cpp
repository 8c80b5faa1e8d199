/*
 * Implements the Bytes operations that treat a byte vector as a value: each one builds and returns
 * a new vector or reads the given one without changing it. Out-of-range input is handled case by
 * case: fromArray fails naming the offending index, get gives absent, and slice clamps instead of
 * failing.
 */
#include "std/bytes.hpp"

#include <algorithm>

#include "std/utf8.hpp"

namespace vesko::lib::bytes {
namespace {

// Views the bytes as characters without copying, so the UTF-8 check reads them in place; the view
// lives only as long as value.
std::string_view asText(const Bytes& value) {
    return {reinterpret_cast<const char*>(value.data()), value.size()};
}

}  // namespace

Bytes empty() { return {}; }

Bytes encodeUtf8(std::string_view s) { return Bytes(s.begin(), s.end()); }

Result<Bytes> fromArray(std::span<const std::int64_t> values) {
    Bytes out;
    out.reserve(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (values[i] < 0 || values[i] > 255) {
            // The index reported is the first bad element; elements after it are not checked.
            return fail("Bytes.fromArray: value at index " + std::to_string(i) + " is outside 0..255");
        }
        out.push_back(static_cast<std::uint8_t>(values[i]));
    }
    return out;
}

Bytes concat(const Bytes& a, const Bytes& b) {
    Bytes out;
    out.reserve(a.size() + b.size());
    out.insert(out.end(), a.begin(), a.end());
    out.insert(out.end(), b.begin(), b.end());
    return out;
}

Result<std::string> decodeUtf8(const Bytes& value) {
    std::string_view text = asText(value);
    if (!isValidUtf8(text)) return fail("Bytes.decodeUtf8: invalid UTF-8");
    return std::string(text);
}

std::int64_t length(const Bytes& value) { return static_cast<std::int64_t>(value.size()); }

bool isEmpty(const Bytes& value) { return value.empty(); }

std::optional<std::int64_t> get(const Bytes& value, std::int64_t index) {
    if (index < 0 || index >= length(value)) return std::nullopt;
    return value[static_cast<std::size_t>(index)];
}

Bytes slice(const Bytes& value, std::int64_t start, std::int64_t end) {
    const std::int64_t size = length(value);
    const std::int64_t from = std::clamp<std::int64_t>(start, 0, size);
    // Clamping end to at least from keeps the range from being reversed: with five bytes,
    // slice(-2, 3) takes 0..3, slice(4, 2) takes 4..4 and gives empty bytes, and slice(1, 99)
    // takes 1..5.
    const std::int64_t to = std::clamp<std::int64_t>(end, from, size);
    return Bytes(value.begin() + from, value.begin() + to);
}

std::vector<std::int64_t> toArray(const Bytes& value) { return {value.begin(), value.end()}; }

}  // namespace vesko::lib::bytes
