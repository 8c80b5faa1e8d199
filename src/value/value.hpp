// The guest value: fifteen variants, payload records of the heap objects and their identities.
//
// A `Value` is a tag and one word (16 bytes). Booleans, reals, characters, the empty list,
// procedure ids and integers that fit a machine word are held inline; every other payload is a
// heap object shared by all copies of the value. Nothing is ever changed after it is built, except
// the items of a mutable vector through `replaceVectorItem` (`vector-set!`).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "value/guest_int.hpp"
#include "value/heap.hpp"

namespace vesko::value {

// Declaration order is fixed; the position is the variant's tag.
enum class ValueKind : std::uint8_t {
    BoolValue,
    IntValue,
    RationalValue,
    RealValue,
    CharValue,
    StringDatum,
    SymbolValue,
    NilValue,
    PairDatum,
    VectorDatum,
    BytevectorDatum,
    PrimitiveValue,
    ClosureValue,
    ContinuationValue,
    ErrorDatum,
};

// Reduced, with a positive denominator; a `RationalValue` holds only denominators above 1.
struct GuestRational {
    GuestInt numerator;
    GuestInt denominator;
};

// The identity of the next heap object. A run has one; a reading outside a run has its own.
struct IdentityCounter {
    std::int64_t next = 1;
};

// Post-increment: the object gets the cell's value, the cell moves on by one.
inline std::int64_t drawIdentity(IdentityCounter& identities) { return identities.next++; }

class Value;
struct StringValue;
struct PairValue;
struct VectorValue;
struct BytevectorValue;
struct ErrorValue;

class Value {
public:
    Value() noexcept : kind_(ValueKind::NilValue), bits_(0) {}
    Value(const Value& other) noexcept;
    Value(Value&& other) noexcept;
    Value& operator=(const Value& other) noexcept;
    Value& operator=(Value&& other) noexcept;
    ~Value();

    ValueKind kind() const { return kind_; }

    // Payload access; asking for another variant's payload is an internal fault.
    bool asBool() const;
    const GuestInt& asInt() const;
    const GuestRational& asRational() const;
    double asReal() const;
    std::int64_t asChar() const;
    const StringValue& asString() const;
    const std::string& asSymbol() const;
    const PairValue& asPair() const;
    const VectorValue& asVector() const;
    const BytevectorValue& asBytevector() const;
    std::int64_t asPrimitive() const;
    std::int64_t asClosure() const;
    std::int64_t asContinuation() const;
    const ErrorValue& asError() const;

private:
    friend struct ValueAccess;
    Value(ValueKind kind, std::uint64_t bits) noexcept : kind_(kind), bits_(bits) {}
    Value(GuestInt integer) noexcept;
    bool holdsObject() const;
    HeapHeader* object() const { return reinterpret_cast<HeapHeader*>(bits_); }
    [[noreturn]] void wrongKind(ValueKind wanted) const;

    ValueKind kind_;
    union {
        std::uint64_t bits_;  // inline payload, or the HeapHeader* of a heap payload
        GuestInt integer_;    // active exactly for IntValue
    };
};

struct StringValue {
    std::int64_t identity;
    std::string text;  // UTF-8
};

struct PairValue {
    std::int64_t identity;
    Value car;
    Value cdr;
};

struct VectorValue {
    std::int64_t identity;
    std::vector<Value> items;
    bool mutable_;  // false exactly for vectors read from datum text
};

struct BytevectorValue {
    std::int64_t identity;
    std::vector<std::uint8_t> bytes;
};

struct ErrorValue {
    std::int64_t identity;
    std::string code;
    std::string message;
    std::vector<Value> irritants;
};

// Builders, one per variant; each takes the variant's payload. The caller keeps the invariants
// (reduced rationals with denominators above 1, finite reals, Unicode scalar values, ids).
Value boolValue(bool value);
Value intValue(GuestInt value);
Value rationalValue(GuestRational value);
Value realValue(double value);
Value charValue(std::int64_t scalar);
Value stringDatum(StringValue value);
Value symbolValue(std::string name);
Value nilValue();
Value pairDatum(PairValue value);
Value vectorDatum(VectorValue value);
Value bytevectorDatum(BytevectorValue value);
Value primitiveValue(std::int64_t id);
Value closureValue(std::int64_t index);
Value continuationValue(std::int64_t index);
Value errorDatum(ErrorValue value);

// `vector-set!`: replaces one item of a mutable vector in place, seen through every copy of it.
// The caller has checked the variant, `mutable_` and the index; anything else is a fault.
void replaceVectorItem(const Value& vector, std::size_t index, Value item);

}  // namespace vesko::value
