/*
 * Implements the argument checks of the leaf primitives. Each typed check compares the value's
 * kind, then returns either the payload by reference or an E312 failure built by `wrongKind`.
 * `boundedIndex` and `divideInt` add E311 and E313 failures on top of `exactInt` and guest integer
 * division. Only `integerValue` also accepts reals, converting integral finite ones through
 * `exactRational`.
 */
#include "primitives/argument_checks.hpp"

#include <string>

#include "std/math.hpp"
#include "value/datum_writer.hpp"
#include "value/numeric_coercion.hpp"

namespace vesko::primitives {

using value::GuestInt;
using value::Value;
using value::ValueKind;

namespace {

std::unexpected<LeafFailure> wrongKind(std::string_view name, std::string_view suffix) {
    return fail("E312", std::string(name) + std::string(suffix));
}

}  // namespace

LeafResult<SharedPayload<value::StringValue>> stringArgument(std::string_view name, const Value& value) {
    if (value.kind() != ValueKind::StringDatum) return wrongKind(name, ": string required");
    // `std::cref` refers to the payload inside `value`, so the result is usable only while that
    // value lives.
    return std::cref(value.asString());
}

LeafResult<std::int64_t> charArgument(std::string_view name, const Value& value) {
    if (value.kind() != ValueKind::CharValue) return wrongKind(name, ": character required");
    return value.asChar();
}

LeafResult<SharedPayload<value::VectorValue>> vectorArgument(std::string_view name, const Value& value) {
    if (value.kind() != ValueKind::VectorDatum) return wrongKind(name, ": vector required");
    return std::cref(value.asVector());
}

LeafResult<SharedPayload<value::BytevectorValue>> bytevectorArgument(std::string_view name, const Value& value) {
    if (value.kind() != ValueKind::BytevectorDatum) return wrongKind(name, ": bytevector required");
    return std::cref(value.asBytevector());
}

LeafResult<GuestInt> exactInt(std::string_view name, const Value& value) {
    if (value.kind() != ValueKind::IntValue) return wrongKind(name, ": exact integer required");
    return value.asInt();
}

LeafResult<GuestInt> integerValue(std::string_view name, const Value& value) {
    if (value.kind() == ValueKind::IntValue) return value.asInt();
    if (value.kind() != ValueKind::RealValue) return wrongKind(name, ": integer required");
    double real = value.asReal();
    // A real with a fraction fails with the same text as a non-number: for 2.5 the floor is 2,
    // which differs.
    if (!lib::math::isFinite(real) || lib::math::floor(real) != real) return wrongKind(name, ": integer required");
    // A finite integral binary64 always decomposes, with denominator one.
    Result<value::GuestRational> exact = value::exactRational(value, name);
    // Reaching a failure here contradicts the check above, so it is raised as an internal fault
    // rather than returned as a guest failure.
    if (!exact) raiseFault(exact.error());
    if (!value::guestIntIsOne(exact->denominator)) raiseFault("integral real with a fractional exact value");
    return exact->numerator;
}

GuestInt intFrom(std::int64_t value) { return value::guestIntFromInt(value); }

LeafResult<std::int64_t> boundedIndex(std::string_view name, const Value& value, std::int64_t length, bool allowEnd) {
    GuestInt index = VESKO_TRY(exactInt(name, value));
    // An index beyond int64 becomes -1 and fails like a negative one. With length 3, positions
    // 0..2 pass, or 0..3 when `allowEnd` is set.
    std::int64_t position = value::guestIntToInt(index).value_or(-1);
    bool inRange = position >= 0 && (allowEnd ? position <= length : position < length);
    if (!inRange) {
        // The message quotes the rendered argument, not the clamped position, so a huge index
        // appears in full.
        return fail("E311", std::string(name) + ": index " + value::renderValue(value) + " out of range (length " +
                                std::to_string(length) + ")");
    }
    return position;
}

LeafResult<value::GuestIntDivision> divideInt(std::string_view name, const GuestInt& left, const GuestInt& right) {
    Result<value::GuestIntDivision> division = value::guestIntDivide(left, right);
    // The primitive's name is put before the division's own failure text.
    if (!division) return fail("E313", std::string(name) + ": " + division.error());
    return std::move(*division);
}

}  // namespace vesko::primitives
