// SPDX-License-Identifier: MIT
// Number texts of the whole program: the general, exponent and fixed forms in
// which reals are written into boxes and labels, and number reading, all with
// the decimal separator of the user's locale. Standard C++ only.
#pragma once

#include <string>

// Sets the decimal and thousands separators used by every form and by number
// reading. Called once at start-up from the user's locale; "." and "," until then.
void SetNumberSeparators(char decimal, char thousands);
char DecimalSeparator();
char ThousandsSeparator();

// 15 significant digits; plain notation for decimal exponents -5..14, else
// "1.5E20" style; "+Inf", "-Inf", "Nan", "-0".
std::string GeneralNumberText(double x);

// digits significant digits (clamped to 2..15), trailing zeros kept:
// "9.81E-3", "1.00E-4"; the "E" part is left out when the exponent is 0.
std::string ExponentNumberText(double x, int digits);

// Exactly decimals fraction digits ("2.35", "-0.00"); scientific with two
// digits ("1.0E+300") when the plain text would exceed 255 characters.
std::string FixedNumberText(double x, int decimals);

// Reads a box's text as a number. Throws std::invalid_argument with the
// message "\"<text>\" is an invalid float" (the text exactly as passed).
double ReadNumber(const std::string &text);
