// The one builder of the failure text for datum text that is not canonical.
#pragma once

#include <string>
#include <string_view>

namespace vesko::value {

// "VKM121 noncanonical datum: " followed by the detail unchanged.
std::string datumFail(std::string_view message);

}  // namespace vesko::value
