/*
 * Holds a guest value as a kind tag plus either an inline GuestInt for integers or a 64-bit word.
 * That word is an immediate payload or the address of a heap cell's header. Copy construction
 * retains the heap object, moves pass the reference on and leave the source as the empty list, and
 * destruction releases it. Every accessor checks the kind and reports a mismatch through
 * wrongKind, and the factory functions build values only through ValueAccess.
 */
#include "value/value.hpp"

#include <bit>
#include <string>

namespace vesko::value {

// The factories build values from a kind and raw bits through this. object allocates a heap cell
// for the payload and stores its header's address as the bits.
struct ValueAccess {
    template <class Payload>
    static Value object(ValueKind kind, HeapKind heapKind, Payload payload) {
        auto* cell = allocateObject(heapKind, std::move(payload));
        return Value(kind, reinterpret_cast<std::uint64_t>(&cell->header));
    }
    static Value word(ValueKind kind, std::uint64_t bits) { return Value(kind, bits); }
    static Value integer(GuestInt value) { return Value(std::move(value)); }
};

namespace {

const char* kindName(ValueKind kind) {
    // Indexed by the kind's underlying integer, so the entries must follow the order of
    // ValueKind's enumerators.
    static constexpr const char* names[] = {
        "BoolValue",  "IntValue",        "RationalValue",   "RealValue",      "CharValue",
        "StringDatum", "SymbolValue",    "NilValue",        "PairDatum",      "VectorDatum",
        "BytevectorDatum", "PrimitiveValue", "ClosureValue", "ContinuationValue", "ErrorDatum",
    };
    return names[static_cast<std::size_t>(kind)];
}

}  // namespace

// integer_ holds no object until this placement new constructs one; the destructor ends its life
// explicitly.
Value::Value(GuestInt integer) noexcept : kind_(ValueKind::IntValue) { new (&integer_) GuestInt(std::move(integer)); }

// Exactly these kinds keep a heap address in bits_ that copies retain and destruction releases.
// The other non-integer kinds are plain words.
bool Value::holdsObject() const {
    switch (kind_) {
        case ValueKind::RationalValue:
        case ValueKind::StringDatum:
        case ValueKind::SymbolValue:
        case ValueKind::PairDatum:
        case ValueKind::VectorDatum:
        case ValueKind::BytevectorDatum:
        case ValueKind::ErrorDatum: return true;
        default: return false;
    }
}

// An integer copies its GuestInt. Any other kind copies the word and, when it addresses an object,
// takes one more reference.
Value::Value(const Value& other) noexcept : kind_(other.kind_) {
    if (kind_ == ValueKind::IntValue) {
        new (&integer_) GuestInt(other.integer_);
        return;
    }
    bits_ = other.bits_;
    if (holdsObject()) retainObject(object());
}

// No retain here: the single reference passes from other to this value. A moved-from integer stays
// an IntValue holding a moved-from GuestInt.
Value::Value(Value&& other) noexcept : kind_(other.kind_) {
    if (kind_ == ValueKind::IntValue) {
        new (&integer_) GuestInt(std::move(other.integer_));
        return;
    }
    bits_ = other.bits_;
    // The moved-from value keeps no reference: it becomes the empty list.
    other.kind_ = ValueKind::NilValue;
    other.bits_ = 0;
}

Value& Value::operator=(const Value& other) noexcept {
    if (this != &other) {
        // The copy retains the object before the move assignment releases the old one, so
        // assigning a value that refers into this value's own object stays valid.
        Value copy(other);
        *this = std::move(copy);
    }
    return *this;
}

Value& Value::operator=(Value&& other) noexcept {
    if (this != &other) {
        // Take `other` first: it may live inside an object that only this value keeps alive.
        Value taken(std::move(other));
        // Releases the old reference or ends the old GuestInt, then rebuilds the taken value in
        // this storage.
        this->~Value();
        new (this) Value(std::move(taken));
    }
    return *this;
}

Value::~Value() {
    if (kind_ == ValueKind::IntValue) {
        integer_.~GuestInt();
    } else if (holdsObject()) {
        releaseObject(object());
    }
}

// For example, asInt on a real reports "expected a IntValue value, got RealValue".
void Value::wrongKind(ValueKind wanted) const {
    raiseFault(std::string("expected a ") + kindName(wanted) + " value, got " + kindName(kind_));
}

bool Value::asBool() const {
    if (kind_ != ValueKind::BoolValue) wrongKind(ValueKind::BoolValue);
    // boolValue stores 1 or 0; any nonzero word reads as true.
    return bits_ != 0;
}

const GuestInt& Value::asInt() const {
    if (kind_ != ValueKind::IntValue) wrongKind(ValueKind::IntValue);
    return integer_;
}

const GuestRational& Value::asRational() const {
    if (kind_ != ValueKind::RationalValue) wrongKind(ValueKind::RationalValue);
    return payloadOf<GuestRational>(object());
}

double Value::asReal() const {
    if (kind_ != ValueKind::RealValue) wrongKind(ValueKind::RealValue);
    // Reals are kept as their bit pattern, so the sign of zero and NaN payloads survive.
    return std::bit_cast<double>(bits_);
}

std::int64_t Value::asChar() const {
    if (kind_ != ValueKind::CharValue) wrongKind(ValueKind::CharValue);
    return static_cast<std::int64_t>(bits_);
}

const StringValue& Value::asString() const {
    if (kind_ != ValueKind::StringDatum) wrongKind(ValueKind::StringDatum);
    return payloadOf<StringValue>(object());
}

const std::string& Value::asSymbol() const {
    if (kind_ != ValueKind::SymbolValue) wrongKind(ValueKind::SymbolValue);
    return payloadOf<std::string>(object());
}

const PairValue& Value::asPair() const {
    if (kind_ != ValueKind::PairDatum) wrongKind(ValueKind::PairDatum);
    return payloadOf<PairValue>(object());
}

const VectorValue& Value::asVector() const {
    if (kind_ != ValueKind::VectorDatum) wrongKind(ValueKind::VectorDatum);
    return payloadOf<VectorValue>(object());
}

const BytevectorValue& Value::asBytevector() const {
    if (kind_ != ValueKind::BytevectorDatum) wrongKind(ValueKind::BytevectorDatum);
    return payloadOf<BytevectorValue>(object());
}

std::int64_t Value::asPrimitive() const {
    if (kind_ != ValueKind::PrimitiveValue) wrongKind(ValueKind::PrimitiveValue);
    return static_cast<std::int64_t>(bits_);
}

std::int64_t Value::asClosure() const {
    if (kind_ != ValueKind::ClosureValue) wrongKind(ValueKind::ClosureValue);
    return static_cast<std::int64_t>(bits_);
}

std::int64_t Value::asContinuation() const {
    if (kind_ != ValueKind::ContinuationValue) wrongKind(ValueKind::ContinuationValue);
    return static_cast<std::int64_t>(bits_);
}

const ErrorValue& Value::asError() const {
    if (kind_ != ValueKind::ErrorDatum) wrongKind(ValueKind::ErrorDatum);
    return payloadOf<ErrorValue>(object());
}

Value boolValue(bool value) { return ValueAccess::word(ValueKind::BoolValue, value ? 1 : 0); }

Value intValue(GuestInt value) { return ValueAccess::integer(std::move(value)); }

Value rationalValue(GuestRational value) {
    return ValueAccess::object(ValueKind::RationalValue, HeapKind::Rational, std::move(value));
}

Value realValue(double value) { return ValueAccess::word(ValueKind::RealValue, std::bit_cast<std::uint64_t>(value)); }

Value charValue(std::int64_t scalar) {
    return ValueAccess::word(ValueKind::CharValue, static_cast<std::uint64_t>(scalar));
}

Value stringDatum(StringValue value) {
    return ValueAccess::object(ValueKind::StringDatum, HeapKind::String, std::move(value));
}

Value symbolValue(std::string name) {
    return ValueAccess::object(ValueKind::SymbolValue, HeapKind::Symbol, std::move(name));
}

Value nilValue() { return Value(); }

Value pairDatum(PairValue value) { return ValueAccess::object(ValueKind::PairDatum, HeapKind::Pair, std::move(value)); }

Value vectorDatum(VectorValue value) {
    return ValueAccess::object(ValueKind::VectorDatum, HeapKind::Vector, std::move(value));
}

Value bytevectorDatum(BytevectorValue value) {
    return ValueAccess::object(ValueKind::BytevectorDatum, HeapKind::Bytevector, std::move(value));
}

Value primitiveValue(std::int64_t id) {
    return ValueAccess::word(ValueKind::PrimitiveValue, static_cast<std::uint64_t>(id));
}

Value closureValue(std::int64_t index) {
    return ValueAccess::word(ValueKind::ClosureValue, static_cast<std::uint64_t>(index));
}

Value continuationValue(std::int64_t index) {
    return ValueAccess::word(ValueKind::ContinuationValue, static_cast<std::uint64_t>(index));
}

Value errorDatum(ErrorValue value) { return ValueAccess::object(ValueKind::ErrorDatum, HeapKind::Error, std::move(value)); }

void replaceVectorItem(const Value& vector, std::size_t index, Value item) {
    // The payload lives in the shared heap cell, so every copy of this vector sees the change.
    auto& payload = const_cast<VectorValue&>(vector.asVector());
    if (!payload.mutable_) raiseFault("vector-set! reached an immutable vector");
    if (index >= payload.items.size()) raiseFault("vector-set! index out of range");
    // Reached only after both checks. Move assignment takes the new item before the old one is
    // released.
    payload.items[index] = std::move(item);
}

}  // namespace vesko::value
