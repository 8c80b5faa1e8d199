// Canonical rational text: numerator "/" denominator, reduced, denominator at least 2.
#include <algorithm>
#include <string>

#include "value/canonical_number_text.hpp"
#include "value/guest_rational.hpp"
#include "value/noncanonical_datum.hpp"

namespace vesko::value {

Result<GuestRational> parseGuestRational(std::string_view text) {
    if (std::count(text.begin(), text.end(), '/') != 1) return fail(datumFail("invalid rational"));
    const std::size_t slash = text.find('/');
    const std::string_view numeratorText = text.substr(0, slash);
    const std::string_view denominatorText = text.substr(slash + 1);
    // Tested before either piece is read, so "x/-1" is a negative denominator.
    if (denominatorText.starts_with('-')) return fail(datumFail("negative denominator"));
    GuestInt numerator = VESKO_TRY(parseGuestInt(numeratorText));
    GuestInt denominator = VESKO_TRY(parseGuestInt(denominatorText));
    GuestRational reduced = VESKO_TRY(normalizeRational(numerator, denominator));
    // Both pieces are canonical integer texts, so the text renders back to itself exactly when
    // reduction changed neither part.
    if (guestIntIsOne(reduced.denominator) || !guestIntEqual(reduced.numerator, numerator) ||
        !guestIntEqual(reduced.denominator, denominator)) {
        return fail(datumFail("rational is not reduced canonical text"));
    }
    return reduced;
}

std::string renderRational(const GuestRational& value) {
    if (guestIntIsOne(value.denominator)) return renderGuestInt(value.numerator);
    return renderGuestInt(value.numerator) + "/" + renderGuestInt(value.denominator);
}

}  // namespace vesko::value
