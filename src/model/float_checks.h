// SPDX-License-Identifier: MIT
// The arithmetic traps. The model computes in plain doubles and calls these
// where an operation must trap: an invalid operation (a comparison with a NaN,
// 0 × ∞, ∞ − ∞, a bad conversion to integer), a division by zero, or an
// overflow to infinity from finite operands. Each throws a standard exception
// whose what() is the exact message the user sees.
#pragma once

#include <cstdint>

inline constexpr const char *kInvalidOperation = "Invalid floating point operation";
inline constexpr const char *kDivisionByZero = "Floating point division by zero";
inline constexpr const char *kOverflow = "Floating point overflow";

[[noreturn]] void trapInvalidOperation();
[[noreturn]] void trapDivisionByZero();
[[noreturn]] void trapOverflow();

double checkedMultiply(double a, double b);
double checkedDivide(double a, double b);

// Ordered comparisons; a NaN operand traps.
bool checkedEqual(double a, double b);
bool checkedLess(double a, double b);
bool checkedGreater(double a, double b);

// rounds to the nearest integer, ties to even; NaN, infinities and magnitudes
// of 2^63 or more trap.
std::int64_t checkedRoundToInt64(double x);
