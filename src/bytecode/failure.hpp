// Failure texts of artifact decoding and verification: "VKM1" + a two-digit kind + " " + message.
#pragma once

#include <string>
#include <string_view>

#include "result.hpp"

namespace vesko::bytecode {

using vesko::fail;

// The failure text for a kind "01".."20" (codes VKM101..VKM120) and a complete message.
inline std::string failureText(std::string_view kind, std::string_view message) {
    std::string text = "VKM1";
    text.append(kind).append(" ").append(message);
    return text;
}

// The failure result for a kind and a message, ready to be returned from any Result function.
inline std::unexpected<std::string> fail(std::string_view kind, std::string_view message) {
    return std::unexpected(failureText(kind, message));
}

}  // namespace vesko::bytecode
