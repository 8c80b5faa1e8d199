/*
 * Reads one token and decides what atom it is: one of the two booleans, then a number, else a
 * symbol.
 */
#include "value/datum_atom.hpp"

#include "value/datum_number_token.hpp"

namespace vesko::value {

Result<Value> parseAtom(DatumCursor& input) {
    const std::string_view token = takeToken(input);
    if (token.empty()) return fail(datumFail("empty atom"));
    if (token == "#t") return boolValue(true);
    if (token == "#f") return boolValue(false);
    // A failure from parseNumber propagates; an absent result means the token is no number.
    if (auto number = VESKO_TRY(parseNumber(token))) return std::move(*number);
    if (token == "." || token.front() == '#') return fail(datumFail("invalid symbol token"));
    return symbolValue(std::string(token));
}

}  // namespace vesko::value
