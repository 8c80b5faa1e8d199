#include "primitives/case_mapping.hpp"

#include <optional>
#include <vector>

#include "result.hpp"
#include "std/utf8.hpp"
#include "unicode_reference/unicode_queries.hpp"

namespace vesko::primitives {

namespace {

constexpr std::int64_t capitalSigma = 931;
constexpr std::int64_t finalSigma = 962;
constexpr std::int64_t smallSigma = 963;

// Guest texts are well-formed UTF-8; anything else reaching here is an internal fault.
std::vector<std::int64_t> scalarsOf(std::string_view text) {
    std::vector<std::int64_t> scalars;
    scalars.reserve(text.size());
    while (!text.empty()) {
        std::optional<lib::DecodedScalar> decoded = lib::decodeUtf8Scalar(text);
        if (!decoded) raiseFault("ill-formed UTF-8 in a guest text");
        scalars.push_back(decoded->scalar);
        text.remove_prefix(decoded->length);
    }
    return scalars;
}

}  // namespace

std::string scalarText(std::int64_t code) {
    bool scalar = code >= 0 && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
    std::string text;
    if (scalar) lib::appendUtf8(text, static_cast<char32_t>(code));
    return text;
}

std::string fullCase(std::string_view text, bool upper) {
    std::vector<std::int64_t> scalars = scalarsOf(text);
    // The final-sigma scans reduce to two facts per position: is anything Alphabetic before it
    // (a running flag) and is anything Alphabetic after it (before the last Alphabetic scalar).
    std::size_t alphabeticEnd = 0;  // one past the last Alphabetic scalar
    if (!upper) {
        for (std::size_t index = scalars.size(); index-- > 0;) {
            if (unicode::unicodeAlphabetic(scalars[index])) {
                alphabeticEnd = index + 1;
                break;
            }
        }
    }
    std::string output;
    output.reserve(text.size());
    bool alphabeticBefore = false;
    for (std::size_t index = 0; index < scalars.size(); ++index) {
        std::int64_t code = scalars[index];
        if (upper) {
            output += unicode::unicodeFullUpper(code);
            continue;
        }
        if (code == capitalSigma) {
            bool alphabeticAfter = index + 1 < alphabeticEnd;
            output += scalarText(alphabeticBefore && !alphabeticAfter ? finalSigma : smallSigma);
        } else {
            output += unicode::unicodeFullLower(code);
        }
        alphabeticBefore = alphabeticBefore || unicode::unicodeAlphabetic(code);
    }
    return output;
}

}  // namespace vesko::primitives
