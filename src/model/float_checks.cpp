#include "model/float_checks.h"

#include <cmath>
#include <stdexcept>

// Quiet NaN operands pass through arithmetic without a trap, as on the FPU:
// only comparisons and conversions to integer refuse them.

void TrapInvalidOperation() { throw std::domain_error(kInvalidOperation); }
void TrapDivisionByZero() { throw std::domain_error(kDivisionByZero); }
void TrapOverflow() { throw std::overflow_error(kOverflow); }

namespace {

// An infinite result from finite operands is an overflow; a NaN from non-NaN
// operands is an invalid operation (0 × ∞, ∞ − ∞, ∞ / ∞, 0 / 0).
double Checked(double result, double a, double b)
{
    if (std::isnan(result)) {
        if (!std::isnan(a) && !std::isnan(b))
            TrapInvalidOperation();
    } else if (std::isinf(result) && std::isfinite(a) && std::isfinite(b)) {
        TrapOverflow();
    }
    return result;
}

void RefuseNaN(double a, double b)
{
    if (std::isnan(a) || std::isnan(b))
        TrapInvalidOperation();
}

}  // namespace

double CheckedMultiply(double a, double b) { return Checked(a * b, a, b); }

double CheckedDivide(double a, double b)
{
    // A finite non-zero value over zero divides by zero; 0 / 0 is invalid
    // instead, and ∞ / 0 is simply ∞.
    if (b == 0 && std::isfinite(a) && a != 0)
        TrapDivisionByZero();
    return Checked(a / b, a, b);
}

double CheckedAdd(double a, double b) { return Checked(a + b, a, b); }
double CheckedSubtract(double a, double b) { return Checked(a - b, a, b); }

bool CheckedEqual(double a, double b)
{
    RefuseNaN(a, b);
    return a == b;
}

bool CheckedLess(double a, double b)
{
    RefuseNaN(a, b);
    return a < b;
}

bool CheckedGreater(double a, double b)
{
    RefuseNaN(a, b);
    return a > b;
}

bool CheckedLessOrEqual(double a, double b)
{
    RefuseNaN(a, b);
    return a <= b;
}

bool CheckedGreaterOrEqual(double a, double b)
{
    RefuseNaN(a, b);
    return a >= b;
}

std::int64_t CheckedRoundToInt64(double x)
{
    // -2^63 itself is refused too: the range is magnitudes below 2^63.
    constexpr double kLimit = 9223372036854775808.0;
    if (std::isnan(x) || !(std::fabs(x) < kLimit))
        TrapInvalidOperation();
    // Under the default rounding mode nearbyint sends halves to the even
    // neighbour: 2452.5 becomes 2452.
    return static_cast<std::int64_t>(std::nearbyint(x));
}
