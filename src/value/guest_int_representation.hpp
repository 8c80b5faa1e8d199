// Inside view of GuestInt's storage, for the value module's own arithmetic only.
//
// Invariant: a value in inlineMin..inlineMax is always held inline, every other value always as
// a limb object, so each integer has exactly one representation.
#pragma once

#include <cstdint>

#include "value/guest_int.hpp"

namespace vesko::value {

struct BigIntPayload {
    bool negative;
    Magnitude limbs;  // normal form, value outside the inline range
};

struct GuestIntAccess {
    static constexpr std::int64_t inlineMin = -(std::int64_t{1} << 62);
    static constexpr std::int64_t inlineMax = (std::int64_t{1} << 62) - 1;

    static bool isInline(const GuestInt& value) { return GuestInt::inlineWord(value.word_); }
    static std::int64_t inlineValue(const GuestInt& value) {
        return static_cast<std::int64_t>(value.word_) >> 1;
    }
    static const BigIntPayload& big(const GuestInt& value) {
        return payloadOf<BigIntPayload>(reinterpret_cast<HeapHeader*>(value.word_));
    }
    // `value` must lie in the inline range.
    static GuestInt makeInline(std::int64_t value) {
        GuestInt result;
        result.word_ = (static_cast<std::uintptr_t>(value) << 1) | 1;
        return result;
    }
    // `limbs` must be in normal form and its value outside the inline range.
    static GuestInt makeBig(bool negative, Magnitude limbs) {
        GuestInt result;
        result.word_ = reinterpret_cast<std::uintptr_t>(
            &allocateObject(HeapKind::Integer, BigIntPayload{negative, std::move(limbs)})->header);
        return result;
    }
};

}  // namespace vesko::value
