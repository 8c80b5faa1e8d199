// Signed guest integers: sign handling over the magnitude operations, with an inline fast path
// for values that fit a machine word. The fast path computes the same value the limbs would.
#include "value/guest_int.hpp"

#include <cstdlib>

#include "value/guest_int_representation.hpp"

namespace vesko::value {
namespace {

using Access = GuestIntAccess;

// The value of a normal-form magnitude, or none when it is 2^64 or more.
std::optional<std::uint64_t> unsignedOfLimbs(MagnitudeView limbs) {
    // A normal-form magnitude has a nonzero top limb, so six or more limbs mean at least 10000^5 =
    // 10^20, which is above 2^64. This early exit also keeps the 128-bit sum below from
    // overflowing.
    if (limbs.size() > 5) return std::nullopt;
    unsigned __int128 value = 0;
    // Limbs are least significant first, so this runs from the top limb down: {5678, 1234} gives
    // 1234·10000 + 5678 = 12345678.
    for (std::size_t position = limbs.size(); position-- > 0;) value = value * limbBase + limbs[position];
    if (value > UINT64_MAX) return std::nullopt;
    return static_cast<std::uint64_t>(value);
}

// Builds the one representation of ±magnitude from a normal-form magnitude.
GuestInt fromNormalLimbs(bool negative, Magnitude limbs) {
    // Zero is always inline with no sign, so a negative zero never exists.
    bool zero = limbs.size() == 1 && limbs[0] == 0;
    if (zero) return Access::makeInline(0);
    if (auto small = unsignedOfLimbs(limbs)) {
        // The inline range is -2^62..2^62-1, so a negative magnitude may reach 2^62 but a positive
        // one only 2^62-1: 2^62 negative is inline, 2^62 positive is big.
        std::uint64_t bound = negative ? std::uint64_t{1} << 62 : (std::uint64_t{1} << 62) - 1;
        if (*small <= bound) {
            auto magnitude = static_cast<std::int64_t>(*small);
            return Access::makeInline(negative ? -magnitude : magnitude);
        }
    }
    // Only magnitudes outside the inline range get here, which is what `makeBig` requires.
    return Access::makeBig(negative, std::move(limbs));
}

// ±value for a 128-bit magnitude (products and sums of two inline values need no more).
GuestInt fromSigned128(__int128 value) {
    // Sums and products of two inline values stay below 2^124 in magnitude, so they fit __int128
    // without overflow.
    if (value >= Access::inlineMin && value <= Access::inlineMax) {
        return Access::makeInline(static_cast<std::int64_t>(value));
    }
    bool negative = value < 0;
    auto magnitude = negative ? static_cast<unsigned __int128>(-value) : static_cast<unsigned __int128>(value);
    return Access::makeBig(negative, magnitudeOfUnsigned(magnitude));
}

}  // namespace

// `owner_` holds a copy of the value, so a big value's limb array outlives `view_`.
GuestIntLimbs::GuestIntLimbs(const GuestInt& value) : owner_(value) {
    if (Access::isInline(owner_)) {
        std::int64_t number = Access::inlineValue(owner_);
        auto magnitude = number < 0 ? -static_cast<std::uint64_t>(number) : static_cast<std::uint64_t>(number);
        std::size_t count = 0;
        // The do-while gives zero the single limb {0}, its normal form; 12345678 spells {5678,
        // 1234} with count 2.
        do {
            spelled_[count++] = static_cast<Limb>(magnitude % limbBase);
            magnitude /= limbBase;
        } while (magnitude != 0);
        // The view points into this object's own array, which is why copying is deleted.
        view_ = MagnitudeView(spelled_.data(), count);
    } else {
        view_ = Access::big(owner_).limbs;
    }
}

GuestInt guestInt(bool negative, MagnitudeView limbs) { return fromNormalLimbs(negative, normalizeMagnitude(limbs)); }

GuestInt guestIntFromInt(std::int64_t value) { return fromSigned128(value); }

GuestInt guestIntZero() { return Access::makeInline(0); }

GuestInt guestIntOne() { return Access::makeInline(1); }

bool guestIntNegative(const GuestInt& value) {
    return Access::isInline(value) ? Access::inlineValue(value) < 0 : Access::big(value).negative;
}

bool guestIntIsZero(const GuestInt& value) { return Access::isInline(value) && Access::inlineValue(value) == 0; }

bool guestIntIsOne(const GuestInt& value) { return Access::isInline(value) && Access::inlineValue(value) == 1; }

GuestInt guestIntNegate(const GuestInt& value) {
    // Widened first because negating -2^62 gives 2^62, which is outside the inline range and comes
    // back as a big value.
    if (Access::isInline(value)) return fromSigned128(-static_cast<__int128>(Access::inlineValue(value)));
    const BigIntPayload& big = Access::big(value);
    // The magnitude is unchanged, but the representation may change: a big +2^62 negates to the
    // inline -2^62.
    return fromNormalLimbs(!big.negative, big.limbs);
}

GuestInt guestIntAbs(const GuestInt& value) {
    return guestIntNegative(value) ? guestIntNegate(value) : value;
}

GuestInt guestIntAdd(const GuestInt& left, const GuestInt& right) {
    if (Access::isInline(left) && Access::isInline(right)) {
        return fromSigned128(static_cast<__int128>(Access::inlineValue(left)) + Access::inlineValue(right));
    }
    bool leftNegative = guestIntNegative(left);
    bool rightNegative = guestIntNegative(right);
    GuestIntLimbs a(left);
    GuestIntLimbs b(right);
    // With equal signs the magnitudes add. Otherwise the smaller magnitude is taken from the
    // larger, which keeps its sign: 3 + (-5) gives 5 - 3 = 2 with the right sign, so -2.
    if (leftNegative == rightNegative) return fromNormalLimbs(leftNegative, magnitudeAdd(a, b));
    int order = magnitudeCompare(a, b);
    if (order == 0) return guestIntZero();
    if (order > 0) return fromNormalLimbs(leftNegative, magnitudeSubtract(a, b));
    return fromNormalLimbs(rightNegative, magnitudeSubtract(b, a));
}

GuestInt guestIntSubtract(const GuestInt& left, const GuestInt& right) {
    return guestIntAdd(left, guestIntNegate(right));
}

GuestInt guestIntMultiply(const GuestInt& left, const GuestInt& right) {
    if (Access::isInline(left) && Access::isInline(right)) {
        // Each factor is at most 2^62 in magnitude, so the product fits __int128.
        return fromSigned128(static_cast<__int128>(Access::inlineValue(left)) * Access::inlineValue(right));
    }
    bool negative = guestIntNegative(left) != guestIntNegative(right);
    return fromNormalLimbs(negative, magnitudeMultiply(GuestIntLimbs(left), GuestIntLimbs(right)));
}

bool guestIntEqual(const GuestInt& left, const GuestInt& right) { return guestIntCompare(left, right) == 0; }

int guestIntCompare(const GuestInt& left, const GuestInt& right) {
    if (Access::isInline(left) && Access::isInline(right)) {
        std::int64_t a = Access::inlineValue(left);
        std::int64_t b = Access::inlineValue(right);
        return a < b ? -1 : (a > b ? 1 : 0);
    }
    bool leftNegative = guestIntNegative(left);
    bool rightNegative = guestIntNegative(right);
    // Differing signs decide the order without the limbs; zero counts as non-negative.
    if (leftNegative != rightNegative) return leftNegative ? -1 : 1;
    int order = magnitudeCompare(GuestIntLimbs(left), GuestIntLimbs(right));
    // Among negatives the larger magnitude is the smaller value, so the order flips.
    return leftNegative ? -order : order;
}

std::optional<std::int64_t> guestIntToInt(const GuestInt& value) {
    if (Access::isInline(value)) return Access::inlineValue(value);
    const BigIntPayload& big = Access::big(value);
    // A big value can still fit 64 bits, for example 2^62.
    auto magnitude = unsignedOfLimbs(big.limbs);
    if (!magnitude) return std::nullopt;
    constexpr std::uint64_t largest = static_cast<std::uint64_t>(INT64_MAX);
    if (big.negative) {
        if (*magnitude > largest + 1) return std::nullopt;
        // For the magnitude 2^63 the unsigned subtraction gives the bit pattern of INT64_MIN,
        // which the cast keeps.
        return static_cast<std::int64_t>(0 - *magnitude);
    }
    if (*magnitude > largest) return std::nullopt;
    return static_cast<std::int64_t>(*magnitude);
}

}  // namespace vesko::value
