// Regrouping between base-10000 limbs and wide base-10^8 limbs.
#include "value/magnitude_wide.hpp"

namespace vesko::value {

Magnitude packWide(MagnitudeView limbs) {
    // An odd count rounds up: three limbs give two wide limbs.
    Magnitude wide((limbs.size() + 1) / 2, 0);
    for (std::size_t position = 0; position < limbs.size(); position += 2) {
        Limb high = position + 1 < limbs.size() ? limbs[position + 1] : 0;
        // Low limb first: [1234, 5678] packs to 1234 + 5678 × 10000 = 56781234.
        wide[position / 2] = limbs[position] + high * limbBase;
    }
    return wide;
}

Magnitude unpackWide(MagnitudeView wide) {
    Magnitude limbs(2 * wide.size(), 0);
    for (std::size_t position = 0; position < wide.size(); ++position) {
        limbs[2 * position] = wide[position] % limbBase;
        limbs[2 * position + 1] = wide[position] / limbBase;
    }
    // A top wide limb below limbBase leaves a zero high limb, which trimming drops.
    return trimMagnitude(std::move(limbs));
}

}  // namespace vesko::value
