// Exact guest integers of any size.
//
// A `GuestInt` is the signed integer {negative, limbs} of the guest language, limbs in base 10000.
// Its storage is private to these functions: a value that fits a machine word is held inline and
// allocates nothing; any other value points to a shared, immutable limb array. Every result is
// exactly the one the limb algorithms give. Values are immutable and cheap to copy.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <utility>

#include "result.hpp"
#include "value/heap.hpp"
#include "value/magnitude.hpp"

namespace vesko::value {

class GuestInt {
public:
    GuestInt() noexcept = default;  // zero
    GuestInt(const GuestInt& other) noexcept : word_(other.word_) { retain(); }
    GuestInt(GuestInt&& other) noexcept : word_(std::exchange(other.word_, zeroWord)) {}
    GuestInt& operator=(const GuestInt& other) noexcept {
        GuestInt copy(other);
        std::swap(word_, copy.word_);
        return *this;
    }
    GuestInt& operator=(GuestInt&& other) noexcept {
        std::swap(word_, other.word_);
        return *this;
    }
    ~GuestInt() {
        if (!inlineWord(word_)) releaseObject(reinterpret_cast<HeapHeader*>(word_));
    }

private:
    friend struct GuestIntAccess;
    // Low bit 1: an inline value (value << 1 | 1). Low bit 0: a pointer to the limb object.
    static constexpr std::uintptr_t zeroWord = 1;
    static bool inlineWord(std::uintptr_t word) { return (word & 1) != 0; }
    void retain() const {
        if (!inlineWord(word_)) retainObject(reinterpret_cast<HeapHeader*>(word_));
    }
    std::uintptr_t word_ = zeroWord;
};

// The only constructor from limbs: normalises them and clears the sign of a zero.
GuestInt guestInt(bool negative, MagnitudeView limbs);
GuestInt guestIntFromInt(std::int64_t value);
GuestInt guestIntZero();
GuestInt guestIntOne();

// The `negative` field: true exactly when the value is below zero.
bool guestIntNegative(const GuestInt& value);

// The `limbs` field: the magnitude in normal form. The view keeps the value alive while it lives.
class GuestIntLimbs {
public:
    explicit GuestIntLimbs(const GuestInt& value);
    GuestIntLimbs(const GuestIntLimbs&) = delete;
    GuestIntLimbs& operator=(const GuestIntLimbs&) = delete;

    MagnitudeView view() const { return view_; }
    operator MagnitudeView() const { return view_; }
    std::size_t size() const { return view_.size(); }
    Limb operator[](std::size_t index) const { return view_[index]; }
    auto begin() const { return view_.begin(); }
    auto end() const { return view_.end(); }

private:
    GuestInt owner_;
    // An inline value is below 2^62 < 10000^5, so five limbs spell it out.
    std::array<Limb, 5> spelled_{};
    MagnitudeView view_;
};

inline GuestIntLimbs guestIntLimbs(const GuestInt& value) { return GuestIntLimbs(value); }

bool guestIntIsZero(const GuestInt& value);
bool guestIntIsOne(const GuestInt& value);
GuestInt guestIntNegate(const GuestInt& value);
GuestInt guestIntAbs(const GuestInt& value);
GuestInt guestIntAdd(const GuestInt& left, const GuestInt& right);
GuestInt guestIntSubtract(const GuestInt& left, const GuestInt& right);
GuestInt guestIntMultiply(const GuestInt& left, const GuestInt& right);
bool guestIntEqual(const GuestInt& left, const GuestInt& right);
// -1, 0 or 1 as left is below, equal to or above right.
int guestIntCompare(const GuestInt& left, const GuestInt& right);
// The value as a machine integer, or none outside -9223372036854775808..9223372036854775807.
std::optional<std::int64_t> guestIntToInt(const GuestInt& value);

struct GuestIntDivision {
    GuestInt quotient;   // truncated toward zero
    GuestInt remainder;  // zero or of the dividend's sign
};

// Truncating division; a zero divisor fails with "E313 division by zero".
Result<GuestIntDivision> guestIntDivide(const GuestInt& left, const GuestInt& right);
// Greatest common divisor of the absolute values; never negative.
Result<GuestInt> guestIntGcd(const GuestInt& left, const GuestInt& right);

}  // namespace vesko::value
