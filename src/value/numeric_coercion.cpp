/*
 * Sorts guest values into numbers and non-numbers, and converts each numeric kind to an exact
 * rational or a binary64. Every other kind gets the shared "number required" failure.
 */
#include "value/numeric_coercion.hpp"

#include <string>

#include "value/binary64_exact.hpp"
#include "value/binary64_rounding.hpp"
#include "value/guest_rational.hpp"

namespace vesko::value {
namespace {

// The caller's operation name goes into the text, so "+" gives "E312 +: number required".
std::unexpected<std::string> numberRequired(std::string_view name) {
    return fail("E312 " + std::string(name) + ": number required");
}

}  // namespace

bool numberValue(const Value& value) {
    switch (value.kind()) {
    case ValueKind::IntValue:
    case ValueKind::RationalValue:
    case ValueKind::RealValue:
        return true;
    default:
        return false;
    }
}

Result<GuestRational> exactRational(const Value& value, std::string_view name) {
    switch (value.kind()) {
    case ValueKind::IntValue:
        return rationalFromInt(value.asInt());
    case ValueKind::RationalValue:
        return value.asRational();
    case ValueKind::RealValue:
        // No rounding: a real becomes the exact rational its bits denote.
        return realToRational(value.asReal());
    default:
        return numberRequired(name);
    }
}

Result<double> numberToFloat(const Value& value, std::string_view name) {
    switch (value.kind()) {
    case ValueKind::RealValue:
        return value.asReal();
    case ValueKind::IntValue:
        // Integers go through n/1, so one correctly rounded conversion serves both exact kinds;
        // its out-of-range failure passes through.
        return exactRationalToFloat(rationalFromInt(value.asInt()));
    case ValueKind::RationalValue:
        return exactRationalToFloat(value.asRational());
    default:
        return numberRequired(name);
    }
}

}  // namespace vesko::value
