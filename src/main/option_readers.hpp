// The three option readers the commands use; each failure text begins "VKM001 " and names the
// option as the command looked it up, whichever form the user wrote it in.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "main/command_line.hpp"
#include "result.hpp"
#include "std/big_integer.hpp"

namespace vesko::cli {

// The option's value unchanged (the empty text included); "VKM001 missing required option " +
// name when none is given.
Result<std::string> requiredOption(Arguments args, std::string_view name);

// `fallback` when the option is absent, untested; otherwise its value as a non-negative machine
// integer, or "VKM001 " + name + " must be an integer" / " must be nonnegative".
Result<std::int64_t> intOption(Arguments args, std::string_view name, std::int64_t fallback);

// `fallback` when the option is absent, untested; otherwise its value as a non-negative integer of
// any size, or "VKM001 " + name + " must be a canonical decimal integer" / " must be nonnegative".
// Every text the big-integer parser accepts is taken ("+5", " 5 ", "007", "-0"), despite the word
// "canonical" in the failure text.
Result<lib::bigint::BigInt> bigintOption(Arguments args, std::string_view name, const lib::bigint::BigInt& fallback);

}  // namespace vesko::cli
