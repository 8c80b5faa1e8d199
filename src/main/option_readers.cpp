/*
 * Turns option texts into the values commands need. Each reader looks the option up with `option`,
 * gives the fallback or a missing-option failure when it is absent, and otherwise parses and
 * range-checks the text. Every failure is prefixed "VKM001 ".
 */
#include "main/option_readers.hpp"

namespace vesko::cli {
namespace {

// The complaint is joined straight onto the name, so each complaint must begin with its own space.
std::unexpected<std::string> optionFailure(std::string_view name, std::string_view complaint) {
    return fail("VKM001 " + std::string(name) + std::string(complaint));
}

}  // namespace

Result<std::string> requiredOption(Arguments args, std::string_view name) {
    auto value = option(args, name);
    if (!value) return fail("VKM001 missing required option " + std::string(name));
    return std::move(*value);
}

Result<std::int64_t> intOption(Arguments args, std::string_view name, std::int64_t fallback) {
    const auto value = option(args, name);
    if (!value) return fallback;
    const auto integer = toInt(*value);
    if (!integer) return optionFailure(name, " must be an integer");
    // Zero passes; only strictly negative integers fail.
    if (*integer < 0) return optionFailure(name, " must be nonnegative");
    return *integer;
}

Result<lib::bigint::BigInt> bigintOption(Arguments args, std::string_view name, const lib::bigint::BigInt& fallback) {
    const auto value = option(args, name);
    if (!value) return fallback;
    auto integer = lib::bigint::parse(*value, 10);
    if (!integer) return optionFailure(name, " must be a canonical decimal integer");
    // Comparison is against a big-integer zero built from `fromInt`, so zero itself is accepted.
    if (*integer < lib::bigint::fromInt(0)) return optionFailure(name, " must be nonnegative");
    return std::move(*integer);
}

}  // namespace vesko::cli
