#include "value/datum_atom.hpp"

#include "value/datum_number_token.hpp"

namespace vesko::value {

std::string readToken(DatumCursor& input) {
    std::string token;
    while (!atEnd(input) && !delimiter(input.scalars[input.position])) {
        appendUtf8(token, input.scalars[input.position++]);
    }
    return token;
}

Result<Value> parseAtom(DatumCursor& input) {
    std::string token = readToken(input);
    if (token.empty()) return fail(datumFail("empty atom"));
    if (token == "#t") return boolValue(true);
    if (token == "#f") return boolValue(false);
    if (auto number = VESKO_TRY(parseNumber(token))) return std::move(*number);
    if (token == "." || token.front() == '#') return fail(datumFail("invalid symbol token"));
    return symbolValue(std::move(token));
}

}  // namespace vesko::value
