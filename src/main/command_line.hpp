// The command-line grammar: which arguments are positional, and the value of a named option.
// Arguments that begin with "-" and are longer than one byte are options; an option without "="
// takes the next argument as its value unless that one looks like an option too; an argument that
// is exactly "--" ends the options.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vesko::cli {

using Arguments = std::span<const std::string>;

// The positional arguments in their order. The walk does not know which options exist: any
// option-looking argument without "=" swallows a following argument that does not look like one.
std::vector<std::string> positionals(Arguments args);

// The first value given for the option `name` (leading dashes included) before the terminator,
// in either form "--name=value" or "--name value"; none when no occurrence carries a value.
std::optional<std::string> option(Arguments args, std::string_view name);

// The machine integer that `text` denotes: Unicode White_Space trimmed from both ends, one optional
// "+" or "-", then one or more ASCII digits (leading zeros allowed). None for any other text and
// for a value outside the signed 64-bit range.
std::optional<std::int64_t> toInt(std::string_view text);

}  // namespace vesko::cli
