// SPDX-License-Identifier: MIT
#include "model/float_checks.h"

#include <cmath>
#include <stdexcept>

// Quiet NaN operands pass through arithmetic without a trap, as on the FPU:
// only comparisons and conversions to integer refuse them.

void trapInvalidOperation()
{
    throw std::domain_error(kInvalidOperation);
}
void trapDivisionByZero()
{
    throw std::domain_error(kDivisionByZero);
}
void trapOverflow()
{
    throw std::overflow_error(kOverflow);
}

namespace {

// An infinite result from finite operands is an overflow; a NaN from non-NaN
// operands is an invalid operation (0 × ∞, ∞ − ∞, ∞ / ∞, 0 / 0).
double checked(double result, double a, double b)
{
    if (std::isnan(result)) {
        if (!std::isnan(a) && !std::isnan(b))
            trapInvalidOperation();
    } else if (std::isinf(result) && std::isfinite(a) && std::isfinite(b)) {
        trapOverflow();
    }
    return result;
}

void refuseNaN(double a, double b)
{
    if (std::isnan(a) || std::isnan(b))
        trapInvalidOperation();
}

} // namespace

double checkedMultiply(double a, double b)
{
    return checked(a * b, a, b);
}

double checkedDivide(double a, double b)
{
    // A finite non-zero value over zero divides by zero; 0 / 0 is invalid
    // instead, and ∞ / 0 is simply ∞.
    if (b == 0 && std::isfinite(a) && a != 0)
        trapDivisionByZero();
    return checked(a / b, a, b);
}

bool checkedEqual(double a, double b)
{
    refuseNaN(a, b);
    return a == b;
}

bool checkedLess(double a, double b)
{
    refuseNaN(a, b);
    return a < b;
}

bool checkedGreater(double a, double b)
{
    refuseNaN(a, b);
    return a > b;
}

std::int64_t checkedRoundToInt64(double x)
{
    // -2^63 itself is refused too: the range is magnitudes below 2^63.
    constexpr double kLimit = 9223372036854775808.0;
    if (std::isnan(x) || !(std::fabs(x) < kLimit))
        trapInvalidOperation();
    // Under the default rounding mode nearbyint sends halves to the even
    // neighbour: 2452.5 becomes 2452.
    return static_cast<std::int64_t>(std::nearbyint(x));
}
