#include "value/numeric_ops.hpp"

#include <cmath>
#include <string>

#include "value/guest_rational.hpp"
#include "value/numeric_coercion.hpp"

namespace vesko::value {
namespace {

// One member of the add/subtract/multiply family: its name and its three arithmetics.
struct ArithmeticOperation {
    std::string_view name;
    GuestInt (*integer)(const GuestInt&, const GuestInt&);
    double (*binary64)(double, double);
    Result<GuestRational> (*exact)(const GuestRational&, const GuestRational&);
};

const ArithmeticOperation addition{"+", guestIntAdd, [](double x, double y) { return x + y; }, rationalAdd};
const ArithmeticOperation subtraction{"-", guestIntSubtract, [](double x, double y) { return x - y; },
                                      rationalSubtract};
const ArithmeticOperation multiplication{"*", guestIntMultiply, [](double x, double y) { return x * y; },
                                         rationalMultiply};

bool isInt(const Value& value) { return value.kind() == ValueKind::IntValue; }
bool isReal(const Value& value) { return value.kind() == ValueKind::RealValue; }

// Both operands are finite, so a non-finite result can only come from overflow.
Result<Value> realResult(double result, std::string_view name) {
    if (!std::isfinite(result)) return fail("E314 " + std::string(name) + ": inexact result is not finite");
    return realValue(result);
}

// The left operand is always converted first, so its failure wins.
Result<Value> exactResult(const Value& left, const Value& right, std::string_view name,
                          Result<GuestRational> (*exact)(const GuestRational&, const GuestRational&)) {
    GuestRational a = VESKO_TRY(exactRational(left, name));
    GuestRational b = VESKO_TRY(exactRational(right, name));
    return valueFromRational(VESKO_TRY(exact(a, b)));
}

Result<Value> applyArithmetic(const ArithmeticOperation& operation, const Value& left, const Value& right) {
    if (isInt(left) && isInt(right)) return intValue(operation.integer(left.asInt(), right.asInt()));
    if (isReal(left) || isReal(right)) {
        double x = VESKO_TRY(numberToFloat(left, operation.name));
        double y = VESKO_TRY(numberToFloat(right, operation.name));
        return realResult(operation.binary64(x, y), operation.name);
    }
    return exactResult(left, right, operation.name, operation.exact);
}

int threeWay(double left, double right) { return left < right ? -1 : left > right ? 1 : 0; }

}  // namespace

Result<Value> numericAdd(const Value& left, const Value& right) { return applyArithmetic(addition, left, right); }
Result<Value> numericSubtract(const Value& left, const Value& right) {
    return applyArithmetic(subtraction, left, right);
}
Result<Value> numericMultiply(const Value& left, const Value& right) {
    return applyArithmetic(multiplication, left, right);
}

Result<Value> numericDivide(const Value& left, const Value& right) {
    if (isReal(left) || isReal(right)) {
        // The divisor is converted and tested first: a zero divisor fails whatever the dividend is.
        double divisor = VESKO_TRY(numberToFloat(right, "/"));
        if (divisor == 0.0) return fail("E313 /: division by zero");
        double dividend = VESKO_TRY(numberToFloat(left, "/"));
        return realResult(dividend / divisor, "/");
    }
    return exactResult(left, right, "/", rationalDivide);
}

Result<Value> numericNegate(const Value& value) {
    switch (value.kind()) {
    case ValueKind::IntValue:
        return intValue(guestIntNegate(value.asInt()));
    case ValueKind::RationalValue: {
        // Negating the numerator keeps the record reduced with its positive denominator.
        const GuestRational& rational = value.asRational();
        return rationalValue(GuestRational{guestIntNegate(rational.numerator), rational.denominator});
    }
    case ValueKind::RealValue:
        return realValue(-value.asReal());
    default:
        return fail("E312 -: number required");
    }
}

// Two integers or two reals compare directly: for them the order of the exact values is the
// integer order and the binary64 order (both zeros being the rational zero).
Result<int> numericCompare(const Value& left, const Value& right, std::string_view name) {
    if (isInt(left) && isInt(right)) return guestIntCompare(left.asInt(), right.asInt());
    if (isReal(left) && isReal(right)) return threeWay(left.asReal(), right.asReal());
    GuestRational a = VESKO_TRY(exactRational(left, name));
    GuestRational b = VESKO_TRY(exactRational(right, name));
    return rationalCompare(a, b);
}

Result<bool> numericEqual(const Value& left, const Value& right) {
    if (isInt(left) && isInt(right)) return guestIntEqual(left.asInt(), right.asInt());
    if (isReal(left) && isReal(right)) return left.asReal() == right.asReal();
    GuestRational a = VESKO_TRY(exactRational(left, "="));
    GuestRational b = VESKO_TRY(exactRational(right, "="));
    return rationalEqual(a, b);
}

}  // namespace vesko::value
