// Trimming of Unicode White_Space characters from both ends of a UTF-8 text, shared by the
// library's text parsers (big integers and floats).
#pragma once

#include <string_view>

namespace vesko::lib {

// The text without its leading and trailing White_Space characters; inner ones stay.
// Works on any bytes: only complete UTF-8 encodings of White_Space characters are removed.
std::string_view trimUnicodeWhiteSpace(std::string_view text);

}  // namespace vesko::lib
