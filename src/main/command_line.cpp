/*
 * Splits the argument list into positional arguments and option values, and parses integer option
 * text. Both walks share one test of what looks like an option, and both stop treating arguments
 * as options at the terminator. The positional walk skips the word that an option without "="
 * takes as its value, so no word is counted as both a value and a positional.
 */
#include "main/command_line.hpp"

#include <charconv>

#include "std/white_space.hpp"

namespace vesko::cli {
namespace {

constexpr std::string_view terminator = "--";

// A lone "-" is only one byte long, so it counts as a positional argument rather than an option.
bool looksLikeOption(std::string_view argument) { return argument.size() > 1 && argument.front() == '-'; }

}  // namespace

std::vector<std::string> positionals(Arguments args) {
    std::vector<std::string> found;
    bool terminated = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& argument = args[i];
        if (terminated || !looksLikeOption(argument)) {
            found.push_back(argument);
        } else if (argument == terminator) {
            terminated = true;
        } else if (argument.find('=') == std::string::npos && i + 1 < args.size() && !looksLikeOption(args[i + 1])) {
            // For example, in "--bytecode a.vkm inspect" the word "a.vkm" is skipped and only
            // "inspect" is positional, while "--x=1 inspect" skips nothing.
            ++i;  // the next argument is this option's value
        }
    }
    return found;
}

std::optional<std::string> option(Arguments args, std::string_view name) {
    const std::string prefix = std::string(name) + "=";
    // Options written after "--" are never found, and the first occurrence that carries a value
    // wins.
    for (std::size_t i = 0; i < args.size() && args[i] != terminator; ++i) {
        const std::string& argument = args[i];
        if (argument.starts_with(prefix)) return argument.substr(prefix.size());
        if (argument == name && i + 1 < args.size() && !looksLikeOption(args[i + 1])) return args[i + 1];
    }
    return std::nullopt;
}

std::optional<std::int64_t> toInt(std::string_view text) {
    std::string_view rest = lib::trimUnicodeWhiteSpace(text);
    bool negative = false;
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    // Empty text after trimming, or a sign with no digits after it, is refused.
    if (rest.empty()) return std::nullopt;
    for (const char c : rest) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    // The digits are read with their sign in place so that the most negative value fits.
    const std::string signedDigits = (negative ? "-" : "") + std::string(rest);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(signedDigits.data(), signedDigits.data() + signedDigits.size(), value);
    // A value past the signed 64-bit range, such as "9223372036854775808", makes from_chars report
    // an error, so it yields none.
    if (error != std::errc() || end != signedDigits.data() + signedDigits.size()) return std::nullopt;
    return value;
}

}  // namespace vesko::cli
