// SPDX-License-Identifier: MIT
// Fuzz target for number reading and the number forms.
//
// Input layout: byte 0 picks the separator setting, byte 1 the digits of the
// exponent form and the decimals of RFormat, byte 2 the decimals of the fixed
// form; the rest is a box text. When the rest is at least 8 bytes long its
// first 8 bytes are also taken as a double, so both the reader and the forms
// see values from the whole double range.
//
// What must hold, on top of "no crash, no sanitizer report":
// - reading fails only with std::invalid_argument and the exact message;
// - a text the reader accepts has the value strtod gives for it, and every
//   text strtod accepts in full (digits, signs, point, e) the reader accepts;
// - the reader accepts exactly the texts the reading rules, written out here
//   on their own, accept, with the same value; among them the ones strtod
//   refuses: a mantissa without digits ("." or nothing before an exponent,
//   ".e5", "e5", "-e5" read as 0 with the text's sign) and an exponent sign
//   without digits ("1e+" reads as 1);
// - every form of every value is a text the reader accepts again, close to
//   the value by the digits the form keeps;
// - RFormat either gives such a text or raises one of the three traps, and
//   never traps on a value it can round.
#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <limits>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "model/float_checks.h"
#include "model/number_text.h"
#include "model/pressure.h"

namespace {

struct Setting
{
    char decimal;
    char thousands;
};
constexpr Setting kSettings[] = {{'.', ','}, {',', '.'}};

[[noreturn]] void fail(const char *what, const std::string &detail)
{
    std::fprintf(stderr, "number texts: %s: [%s]\n", what, detail.c_str());
    std::abort();
}

std::string Quote(const std::string &text)
{
    std::string out;
    for (unsigned char c : text) {
        if (c >= 32 && c < 127) {
            out.push_back(static_cast<char>(c));
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        }
    }
    return out;
}

std::string describe(double x)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17g (%a)", x, x);
    return buffer;
}

// Reads a text the program itself wrote; it must never be refused.
double readBack(const std::string &text, const char *form, double x)
{
    try {
        return ReadNumber(text);
    } catch (const std::exception &e) {
        fail(form, describe(x) + " wrote \"" + Quote(text) + "\", which reads as: " + e.what());
    }
}

// True when w is within tolerance of x; a text rounded up past the largest
// double reads back as an infinity, which is as close as the form can get.
bool near(double w, double x, long double tolerance)
{
    if (std::isinf(w) && std::isfinite(x))
        return std::signbit(w) == std::signbit(x)
                && std::fabs(static_cast<long double>(x)) + tolerance
                >= static_cast<long double>(DBL_MAX);
    return std::fabs(static_cast<long double>(w) - static_cast<long double>(x)) <= tolerance;
}

// Half a unit of the last digit a form keeps when it keeps `digits`
// significant digits of x, plus a few units in the last place of x for the
// roundings on the way (to 17 digits, RFormat's division) and half the
// smallest subnormal for the read-back. A wrong digit is off by a whole unit.
long double significantTolerance(double x, int digits)
{
    const long double magnitude = std::fabs(static_cast<long double>(x));
    if (magnitude == 0)
        return 5e-324L;
    const long double e = std::floor(std::log10(magnitude));
    return 0.5L * std::pow(10.0L, e - digits + 1) * (1 + 1e-9L) + 9e-16L * magnitude + 5e-324L;
}

void checkSpecial(double x, const std::string &text, const char *form)
{
    const char *expected = std::isnan(x) ? "Nan" : (x < 0 ? "-Inf" : "+Inf");
    if (text != expected)
        fail(form, describe(x) + " wrote \"" + Quote(text) + "\"");
    const double w = readBack(text, form, x);
    if (std::isnan(x) != std::isnan(w) || (!std::isnan(x) && w != x))
        fail(form, "special value does not read back: " + Quote(text));
}

void checkForms(double x, int digits, int decimals)
{
    const std::string general = GeneralNumberText(x);
    const std::string exponent = ExponentNumberText(x, digits);
    const std::string fixed = FixedNumberText(x, decimals);
    if (!std::isfinite(x)) {
        checkSpecial(x, general, "general form");
        checkSpecial(x, exponent, "exponent form");
        checkSpecial(x, fixed, "fixed form");
        return;
    }

    const double g = readBack(general, "general form", x);
    if (!near(g, x, significantTolerance(x, 15)) || std::signbit(g) != std::signbit(x))
        fail("general form", describe(x) + " wrote \"" + general + "\"");

    // Exactly d significant digits before the "E" (or the end), d clamped to 2..15.
    const int d = digits < 2 ? 2 : (digits > 15 ? 15 : digits);
    int mantissaDigits = 0;
    for (char c : exponent) {
        if (c == 'E')
            break;
        if (c >= '0' && c <= '9')
            ++mantissaDigits;
    }
    const double e = readBack(exponent, "exponent form", x);
    if (mantissaDigits != d || !near(e, x, significantTolerance(x, d)))
        fail("exponent form",
             describe(x) + " with " + std::to_string(digits) + " digits wrote \"" + exponent
                     + "\"");

    const double f = readBack(fixed, "fixed form", x);
    const bool scientific = fixed.find('E') != std::string::npos;
    if (fixed.size() > 255)
        fail("fixed form", "longer than 255 characters for " + describe(x));
    if (scientific) {
        if (!near(f, x, significantTolerance(x, 2)))
            fail("fixed form", describe(x) + " wrote \"" + fixed + "\"");
    } else {
        const int places = decimals < 0 ? 0 : decimals;
        // With no decimals the text is a whole number, separator or not.
        const std::size_t point = fixed.find(DecimalSeparator());
        const std::size_t fraction = point == std::string::npos ? 0 : fixed.size() - point - 1;
        const bool shape = places == 0
                ? fraction == 0
                : point != std::string::npos && fraction == static_cast<std::size_t>(places);
        const long double step = 0.5L * std::pow(10.0L, -places) * (1 + 1e-9L);
        const long double tolerance
                = step + 2.3e-16L * std::fabs(static_cast<long double>(x)) + 5e-324L;
        if (!shape || (fixed[0] == '-') != static_cast<bool>(std::signbit(x))
            || !near(f, x, tolerance))
            fail("fixed form",
                 describe(x) + " with " + std::to_string(decimals) + " decimals wrote \"" + fixed
                         + "\"");
    }
}

void checkRFormat(double r, int n)
{
    std::string text;
    try {
        text = RFormat(r, n);
    } catch (const std::domain_error &e) {
        if (std::strcmp(e.what(), kInvalidOperation) != 0
            && std::strcmp(e.what(), kDivisionByZero) != 0)
            fail("RFormat", "unknown message " + std::string(e.what()));
        // A value that can be rounded must not trap.
        if (std::isfinite(r) && n >= 0 && n <= 18 && std::fabs(r) * std::pow(10.0, n) < 9.2e18)
            fail("RFormat", describe(r) + " at " + std::to_string(n) + " trapped with " + e.what());
        return;
    } catch (const std::overflow_error &e) {
        if (std::strcmp(e.what(), kOverflow) != 0)
            fail("RFormat", "unknown message " + std::string(e.what()));
        if (std::isfinite(r) && n >= 0 && n <= 18 && std::fabs(r) * std::pow(10.0, n) < 9.2e18)
            fail("RFormat", describe(r) + " at " + std::to_string(n) + " overflowed");
        return;
    }
    // Anything else escapes to libFuzzer as a crash: it is no trap of the system.
    if (r == 0) {
        if (text != "0")
            fail("RFormat", "zero wrote \"" + text + "\"");
        return;
    }
    if (n < 0) {
        if (!text.empty())
            fail("RFormat", "negative decimals wrote \"" + text + "\"");
        return;
    }
    const double w = readBack(text, "RFormat", r);
    // Which of the two texts RFormat must give: the value rounded at n decimals
    // is 0 (exponent form of r) or it is not (general form of the rounded value).
    const double s = IPower(10.0, n);
    const bool exponentForm = IPower(10.0, -n) > std::fabs(std::nearbyint(r * s) / s);
    long double tolerance;
    if (exponentForm)
        tolerance = significantTolerance(r, n < 2 ? 2 : (n > 15 ? 15 : n));
    else
        tolerance = 0.5L * std::pow(10.0L, -n) * (1 + 1e-9L) + significantTolerance(r, 15);
    if (!near(w, r, tolerance))
        fail("RFormat", describe(r) + " at " + std::to_string(n) + " wrote \"" + text + "\"");
}

// The text as strtod sees it after the reader's own preparation: the first
// decimal separator made a point, codes 0..32 trimmed at both ends.
std::string preparedText(const std::string &text)
{
    std::string work = text;
    if (const std::size_t point = work.find(DecimalSeparator()); point != std::string::npos)
        work[point] = '.';
    std::size_t begin = 0, end = work.size();
    while (begin < end && static_cast<unsigned char>(work[begin]) <= 32)
        ++begin;
    while (end > begin && static_cast<unsigned char>(work[end - 1]) <= 32)
        --end;
    return work.substr(begin, end - begin);
}

// strtod's value when it takes the whole prepared text, else false.
bool strtodWhole(const std::string &prepared, double &value)
{
    if (prepared.empty() || prepared.find('\0') != std::string::npos)
        return false;
    char *end = nullptr;
    value = std::strtod(prepared.c_str(), &end);
    return end == prepared.c_str() + prepared.size();
}

// The reading rules on a prepared text, step by step: an optional sign, then
// "Inf" or "Nan" in any case, or a mantissa of digits with at most one point,
// then an optional exponent part ("e" or "E", an optional sign, digits). The
// mantissa may lack digits, even its point, where an exponent part follows;
// an "e" at the very end fails, a sign after it with no digits is exponent 0.
// True when the rules accept the text; value is then what they give it.
bool referenceReading(const std::string &t, double &value)
{
    std::size_t i = 0;
    const auto digitRun = [&] {
        const std::size_t start = i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9')
            ++i;
        return i - start;
    };
    const bool negative = i < t.size() && t[i] == '-';
    if (i < t.size() && (t[i] == '+' || t[i] == '-'))
        ++i;
    std::string word = t.substr(i);
    for (char &c : word)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (word == "inf" || word == "nan") {
        const double inf = std::numeric_limits<double>::infinity();
        value = word == "nan" ? std::numeric_limits<double>::quiet_NaN() : (negative ? -inf : inf);
        return true;
    }
    const std::size_t mantissaStart = i;
    std::size_t digits = digitRun();
    bool point = false;
    if (i < t.size() && t[i] == '.') {
        point = true;
        ++i;
        digits += digitRun();
    }
    const std::string mantissa = t.substr(mantissaStart, i - mantissaStart);
    bool exponentPart = false;
    std::string exponent; // for strtod: "e", its sign, its digits; empty for exponent 0
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        exponentPart = true;
        ++i;
        const std::size_t signAt = i;
        const bool sign = i < t.size() && (t[i] == '+' || t[i] == '-');
        if (sign)
            ++i;
        const std::size_t exponentDigits = digitRun();
        if (!sign && exponentDigits == 0)
            return false; // "1e", "e", ".e": an "e" with nothing after it
        if (exponentDigits > 0)
            exponent = "e" + t.substr(signAt, i - signAt);
    }
    if (i != t.size())
        return false;
    if (!point && digits == 0 && !exponentPart)
        return false; // the empty text, or a sign alone
    if (digits == 0) {
        value = negative ? -0.0 : 0.0;
        return true;
    }
    // strtod rounds correctly, to an infinity beyond the double range and to 0
    // below it, as the rules do.
    const std::string number = (negative ? "-" : "") + mantissa + exponent;
    char *end = nullptr;
    value = std::strtod(number.c_str(), &end);
    if (end != number.c_str() + number.size())
        fail("reference", "strtod refused its own \"" + Quote(number) + "\"");
    return true;
}

bool sameValue(double a, double b)
{
    return std::isnan(a) ? std::isnan(b) : std::memcmp(&a, &b, sizeof a) == 0;
}

bool plainAlphabet(const std::string &text)
{
    for (char c : text)
        if (!((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E'))
            return false;
    return true;
}

void checkReading(const std::string &text, int digits, int decimals)
{
    const Setting s {DecimalSeparator(), ThousandsSeparator()};
    double value = 0;
    try {
        value = ReadNumber(text);
    } catch (const std::invalid_argument &e) {
        // what() is a C string: a text with a NUL byte in it shows up to the NUL.
        const std::string message = "\"" + text + "\" is an invalid float";
        if (std::string(e.what()) != message.substr(0, message.find('\0')))
            fail("reading", "wrong message for \"" + Quote(text) + "\": " + Quote(e.what()));
        const bool forbidden = text.find(s.thousands) != std::string::npos
                || (s.decimal != '.' && text.find('.') != std::string::npos);
        const std::string prepared = preparedText(text);
        double expected = 0;
        if (!forbidden && plainAlphabet(prepared) && strtodWhole(prepared, expected))
            fail("reading", "refused \"" + Quote(text) + "\", a number");
        if (!forbidden && referenceReading(prepared, expected))
            fail("reading", "refused \"" + Quote(text) + "\", which the rules accept");
        return;
    }
    // The value must be the double nearest to the decimal value, as strtod's is.
    const std::string prepared = preparedText(text);
    double expected = 0;
    if (strtodWhole(prepared, expected) && !sameValue(value, expected))
        fail("reading",
             "\"" + Quote(text) + "\" read as " + describe(value) + ", strtod gives "
                     + describe(expected));
    if (!referenceReading(prepared, expected))
        fail("reading", "accepted \"" + Quote(text) + "\", which the rules refuse");
    if (!sameValue(value, expected))
        fail("reading",
             "\"" + Quote(text) + "\" read as " + describe(value) + ", the rules give "
                     + describe(expected));
    checkForms(value, digits, decimals);
    checkRFormat(value, digits);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 3)
        return 0;
    const Setting setting = kSettings[data[0] & 1];
    SetNumberSeparators(setting.decimal, setting.thousands);
    const int digits = static_cast<std::int8_t>(data[1]) % 24; // -23..23: negatives and clamping
    const int decimals = static_cast<std::int8_t>(data[2]);    // -128..127
    const std::string text(reinterpret_cast<const char *>(data + 3), size - 3);

    checkReading(text, digits, decimals);
    if (text.size() >= 8) {
        double x;
        std::memcpy(&x, text.data(), sizeof x);
        checkForms(x, digits, decimals);
        checkRFormat(x, digits);
    }
    return 0;
}
