// The arithmetic traps. The model computes in plain doubles and calls these
// where an operation must trap: an invalid operation (a comparison with a NaN,
// 0 × ∞, ∞ − ∞, a bad conversion to integer), a division by zero, or an
// overflow to infinity from finite operands. Each throws a standard exception
// whose what() is the exact message the user sees.
#pragma once

#include <cstdint>

inline constexpr const char* kInvalidOperation = "Invalid floating point operation";
inline constexpr const char* kDivisionByZero = "Floating point division by zero";
inline constexpr const char* kOverflow = "Floating point overflow";

[[noreturn]] void TrapInvalidOperation();
[[noreturn]] void TrapDivisionByZero();
[[noreturn]] void TrapOverflow();

double CheckedMultiply(double a, double b);
double CheckedDivide(double a, double b);
double CheckedAdd(double a, double b);
double CheckedSubtract(double a, double b);

// Ordered comparisons; a NaN operand traps.
bool CheckedEqual(double a, double b);
bool CheckedLess(double a, double b);
bool CheckedGreater(double a, double b);
bool CheckedLessOrEqual(double a, double b);
bool CheckedGreaterOrEqual(double a, double b);

// Rounds to the nearest integer, ties to even; NaN, infinities and magnitudes
// of 2^63 or more trap.
std::int64_t CheckedRoundToInt64(double x);
