#include "value/datum_bytevector.hpp"

#include <vector>


namespace vesko::value {

Result<Value> parseBytevector(DatumCursor& input) {
    VESKO_TRY(consume(input, "#u8("));
    std::vector<std::uint8_t> bytes;
    if (peek(input) == U')') {
        VESKO_TRY(advance(input));
    } else {
        while (true) {
            bytes.push_back(VESKO_TRY(parseByte(input)));
            if (peek(input) == U')') {
                VESKO_TRY(advance(input));
                break;
            }
            VESKO_TRY(expect(input, U' '));
        }
    }
    const std::int64_t identity = allocateIdentity(input);
    return bytevectorDatum(BytevectorValue{identity, std::move(bytes)});
}

// The value stops growing once it is past 255, so a token of any length cannot overflow, while
// every scalar is still checked for being a digit.
Result<std::uint8_t> parseByte(DatumCursor& input) {
    const std::string_view token = takeToken(input);
    if (token.empty() || (token.size() > 1 && token[0] == '0')) {
        return fail(datumFail("invalid bytevector byte"));
    }
    int value = 0;
    for (const char scalar : token) {
        if (scalar < '0' || scalar > '9') return fail(datumFail("invalid bytevector byte"));
        if (value <= 255) value = value * 10 + (scalar - '0');
    }
    if (value > 255) return fail(datumFail("bytevector byte outside 0..255"));
    return static_cast<std::uint8_t>(value);
}

}  // namespace vesko::value
