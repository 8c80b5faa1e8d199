// UTF-8 (RFC 3629): decoding one scalar value with every ill-formed sequence refused, whole-text
// validation, and encoding of scalar values.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vesko::lib {

struct DecodedScalar {
    char32_t scalar;
    std::size_t length;  // bytes taken, 1 to 4
};

// The scalar value encoded at the start of `bytes`; absent when the bytes there are not a
// well-formed sequence: a stray continuation byte, an overlong form, a surrogate, a value above
// U+10FFFF, or a sequence cut short by the end of `bytes`.
std::optional<DecodedScalar> decodeUtf8Scalar(std::string_view bytes);

// True exactly when the whole of `bytes` is well-formed UTF-8.
bool isValidUtf8(std::string_view bytes);

// Appends the UTF-8 encoding of `scalar`, which must be a Unicode scalar value (else a fault).
void appendMultibyteUtf8(std::string& out, char32_t scalar);
inline void appendUtf8(std::string& out, char32_t scalar) {
    if (scalar < 0x80) {
        out.push_back(static_cast<char>(scalar));
    } else {
        appendMultibyteUtf8(out, scalar);
    }
}

}  // namespace vesko::lib
