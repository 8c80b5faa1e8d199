// Test-only oracles for binary64 conversions: GMP for exact values, MPFR for correct rounding.
#pragma once

#include <gmpxx.h>
#include <mpfr.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>

namespace vesko::value::testing {

// The binary64 nearest to q (ties to even, subnormals rounded once); none beyond the finite range.
inline std::optional<double> mpfrNearest(const mpq_class& q) {
    const mpfr_exp_t savedMin = mpfr_get_emin();
    const mpfr_exp_t savedMax = mpfr_get_emax();
    // binary64 in MPFR's convention (significand in [1/2, 1)): 2^-1074 = 0.5 × 2^-1073.
    mpfr_set_emin(-1073);
    mpfr_set_emax(1024);
    mpfr_t x;
    mpfr_init2(x, 53);
    int ternary = mpfr_set_q(x, q.get_mpq_t(), MPFR_RNDN);
    ternary = mpfr_check_range(x, ternary, MPFR_RNDN);
    mpfr_subnormalize(x, ternary, MPFR_RNDN);
    const double result = mpfr_get_d(x, MPFR_RNDN);
    mpfr_clear(x);
    mpfr_set_emin(savedMin);
    mpfr_set_emax(savedMax);
    if (!std::isfinite(result)) return std::nullopt;
    return result;
}

inline mpq_class exactValue(double value) {
    mpq_class q;
    mpq_set_d(q.get_mpq_t(), value);
    return q;
}

// Finite doubles from uniformly random bit patterns: every exponent, subnormals and both signs.
inline double randomFiniteDouble(std::mt19937_64& engine) {
    for (;;) {
        const double value = std::bit_cast<double>(engine());
        if (std::isfinite(value)) return value;
    }
}

}  // namespace vesko::value::testing
