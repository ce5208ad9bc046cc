// SPDX-License-Identifier: MIT
#include "model/number_text.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <limits>
#include <stdexcept>
#include <string_view>
#include <system_error>

// Every form starts from the 17 significant digits of x, correctly rounded with
// ties to even: those digits are the value the user's number "is", so a form
// that keeps fewer rounds them, not the binary value (0.125 shows as "0.13",
// 2.345 as "2.35"). std::to_chars and std::from_chars never look at the C
// locale, which the window sets from the environment at start-up.

namespace {

char gDecimal = '.';
char gThousands = ',';

// A decimal value: sign, significant digits (most significant first) and the
// power of ten of the first digit. No digits at all means zero.
struct Decimal
{
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

Decimal seventeenDigits(double x)
{
    char buffer[64];
    const auto result
            = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific, 16);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    // "-d.dddddddddddddddde+XX"
    Decimal d;
    std::size_t pos = 0;
    if (text[pos] == '-') {
        d.negative = true;
        ++pos;
    }
    d.digits.push_back(text[pos]);
    d.digits.append(text.substr(pos + 2, 16));
    const std::size_t ePos = text.find('e');
    int exponent = 0;
    std::from_chars(text.data() + ePos + (text[ePos + 1] == '+' ? 2 : 1), text.data() + text.size(),
                    exponent);
    d.exponent = exponent;
    if (d.digits.find_first_not_of('0') == std::string::npos) {
        d.digits.clear();
        d.exponent = 0;
    }
    return d;
}

// Keeps the digits down to the one of weight 10^lowest, rounding half away from
// zero on the dropped digits; a carry out of the first digit raises the
// exponent (9.99 at one decimal becomes 10.0). Zero stays zero.
Decimal roundAtWeight(const Decimal &in, int lowest)
{
    Decimal out = in;
    if (in.digits.empty())
        return out;
    const long keep = static_cast<long>(in.exponent) - lowest + 1;
    if (keep >= static_cast<long>(in.digits.size()))
        return out;
    if (keep < 0) {
        out.digits.clear();
        out.exponent = 0;
        return out;
    }
    const bool up = in.digits[static_cast<std::size_t>(keep)] >= '5';
    out.digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        long i = keep - 1;
        while (i >= 0 && out.digits[static_cast<std::size_t>(i)] == '9') {
            out.digits[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++out.digits[static_cast<std::size_t>(i)];
        } else {
            out.digits.insert(out.digits.begin(), '1');
            ++out.exponent;
        }
    }
    const std::size_t last = out.digits.find_last_not_of('0');
    if (last == std::string::npos) {
        out.digits.clear();
        out.exponent = 0;
    } else {
        out.digits.resize(last + 1);
    }
    return out;
}

// rounds to n significant digits (n >= 1).
Decimal roundToSignificant(const Decimal &in, int n)
{
    return roundAtWeight(in, in.exponent - n + 1);
}

// The digit of weight 10^weight, '0' outside the significant digits.
char digitAt(const Decimal &d, int weight)
{
    const long index = static_cast<long>(d.exponent) - weight;
    if (index < 0 || index >= static_cast<long>(d.digits.size()))
        return '0';
    return d.digits[static_cast<std::size_t>(index)];
}

std::string specialText(double x)
{
    if (std::isnan(x))
        return "Nan";
    return x < 0 ? "-Inf" : "+Inf";
}

std::string exponentDigits(int exponent, int minWidth)
{
    std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
    if (static_cast<int>(digits.size()) < minWidth)
        digits.insert(0, static_cast<std::size_t>(minWidth) - digits.size(), '0');
    return digits;
}

[[noreturn]] void conversionError(const std::string &text)
{
    throw std::invalid_argument("\"" + text + "\" is an invalid float");
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool equalsIgnoringCase(std::string_view text, std::string_view lowerWord)
{
    if (text.size() != lowerWord.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != lowerWord[i])
            return false;
    }
    return true;
}

} // namespace

void SetNumberSeparators(char decimal, char thousands)
{
    gDecimal = decimal;
    gThousands = thousands;
}

char DecimalSeparator()
{
    return gDecimal;
}
char ThousandsSeparator()
{
    return gThousands;
}

std::string GeneralNumberText(double x)
{
    if (!std::isfinite(x))
        return specialText(x);
    const Decimal d = roundToSignificant(seventeenDigits(x), 15);
    std::string text = d.negative ? "-" : "";
    const int e = d.exponent;
    if (e >= -5 && e <= 14) {
        std::string fraction;
        if (e >= 0) {
            for (int w = e; w >= 0; --w)
                text.push_back(digitAt(d, w));
            for (int w = -1; w > e - static_cast<int>(d.digits.size()); --w)
                fraction.push_back(digitAt(d, w));
        } else {
            text.push_back('0');
            fraction.assign(static_cast<std::size_t>(-e - 1), '0');
            fraction.append(d.digits);
        }
        if (!fraction.empty()) {
            text.push_back(gDecimal);
            text.append(fraction);
        }
        return text;
    }
    text.push_back(d.digits[0]);
    if (d.digits.size() > 1) {
        text.push_back(gDecimal);
        text.append(d.digits, 1);
    }
    text.push_back('E');
    if (e < 0)
        text.push_back('-');
    text.append(exponentDigits(e, 1));
    return text;
}

std::string ExponentNumberText(double x, int digits)
{
    if (!std::isfinite(x))
        return specialText(x);
    const int n = digits < 2 ? 2 : (digits > 15 ? 15 : digits);
    const Decimal d = roundToSignificant(seventeenDigits(x), n);
    std::string text = d.negative ? "-" : "";
    const int e = d.digits.empty() ? 0 : d.exponent;
    text.push_back(digitAt(d, e));
    text.push_back(gDecimal);
    for (int w = e - 1; w > e - n; --w)
        text.push_back(digitAt(d, w));
    if (e != 0) {
        text.push_back('E');
        text.push_back(e < 0 ? '-' : '+');
        text.append(exponentDigits(e, 1));
    }
    return text;
}

std::string FixedNumberText(double x, int decimals)
{
    if (!std::isfinite(x))
        return specialText(x);
    constexpr std::size_t kLongest = 255;
    const Decimal exact = seventeenDigits(x);
    const int places = decimals < 0 ? 0 : decimals;
    // More than 255 fraction digits can never fit, whatever the value.
    if (static_cast<std::size_t>(places) <= kLongest) {
        const Decimal d = roundAtWeight(exact, -places);
        const int top = (d.digits.empty() || d.exponent < 0) ? 0 : d.exponent;
        const std::size_t length = (exact.negative ? 1u : 0u) + static_cast<std::size_t>(top) + 1
                + (places > 0 ? 1u : 0u) + static_cast<std::size_t>(places);
        if (length <= kLongest) {
            // The sign follows x, not the rounded value: -0.001 shows as "-0.00".
            std::string text = exact.negative ? "-" : "";
            for (int w = top; w >= 0; --w)
                text.push_back(digitAt(d, w));
            // With no decimals the text is a whole number: "3", not "3.".
            if (places > 0)
                text.push_back(gDecimal);
            for (int w = -1; w >= -places; --w)
                text.push_back(digitAt(d, w));
            return text;
        }
    }
    const Decimal d = roundToSignificant(exact, 2);
    const int e = d.digits.empty() ? 0 : d.exponent;
    std::string text = d.negative ? "-" : "";
    text.push_back(digitAt(d, e));
    text.push_back(gDecimal);
    text.push_back(digitAt(d, e - 1));
    text.push_back('E');
    text.push_back(e < 0 ? '-' : '+');
    text.append(exponentDigits(e, 3));
    return text;
}

double ReadNumber(const std::string &text)
{
    if (gThousands != gDecimal && text.find(gThousands) != std::string::npos)
        conversionError(text);
    if (gDecimal != '.' && text.find('.') != std::string::npos)
        conversionError(text);
    std::string work = text;
    if (const std::size_t point = work.find(gDecimal); point != std::string::npos)
        work[point] = '.';

    // Only codes 0 to 32 count as blanks; 127 and bytes above it are text.
    auto isBlank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    std::size_t begin = 0;
    std::size_t end = work.size();
    while (begin < end && isBlank(work[begin]))
        ++begin;
    while (end > begin && isBlank(work[end - 1]))
        --end;
    const std::string_view t(work.data() + begin, end - begin);

    std::size_t pos = 0;
    bool negative = false;
    if (pos < t.size() && (t[pos] == '+' || t[pos] == '-')) {
        negative = t[pos] == '-';
        ++pos;
    }
    const std::string_view rest = t.substr(pos);
    if (equalsIgnoringCase(rest, "inf"))
        return negative ? -std::numeric_limits<double>::infinity()
                        : std::numeric_limits<double>::infinity();
    if (equalsIgnoringCase(rest, "nan"))
        return std::numeric_limits<double>::quiet_NaN();

    const std::size_t intStart = pos;
    while (pos < t.size() && isDigit(t[pos]))
        ++pos;
    const std::size_t intDigits = pos - intStart;
    bool point = false;
    std::size_t fracDigits = 0;
    if (pos < t.size() && t[pos] == '.') {
        point = true;
        ++pos;
        const std::size_t fracStart = pos;
        while (pos < t.size() && isDigit(t[pos]))
            ++pos;
        fracDigits = pos - fracStart;
    }
    // The mantissa may lack its digits, even its point, where an exponent part
    // follows ("e5" reads as 0); with nothing at all, the text is empty, blank
    // or a sign alone, and fails.
    if (intDigits == 0 && !point && pos == t.size())
        conversionError(text);
    const std::size_t mantissaEnd = pos;
    std::size_t expDigitsStart = pos;
    std::size_t expDigits = 0;
    if (pos < t.size()) {
        if (t[pos] != 'e' && t[pos] != 'E')
            conversionError(text);
        ++pos;
        if (pos == t.size())
            conversionError(text);
        bool expSign = false;
        if (t[pos] == '+' || t[pos] == '-') {
            expSign = true;
            ++pos;
        }
        expDigitsStart = pos;
        while (pos < t.size() && isDigit(t[pos]))
            ++pos;
        expDigits = pos - expDigitsStart;
        // "1e+" reads as 1: a sign with no digits is exponent 0.
        if (pos != t.size() || (expDigits == 0 && !expSign))
            conversionError(text);
    }

    const double zero = negative ? -0.0 : 0.0;
    if (intDigits + fracDigits == 0)
        return zero; // ".", ".e1" and "e5" read as 0

    // The digits as std::from_chars wants them: no "+", no dangling "e".
    std::string number(t.substr(intStart, mantissaEnd - intStart));
    if (expDigits > 0) {
        number.push_back('e');
        if (t[expDigitsStart - 1] == '-')
            number.push_back('-');
        number.append(t.substr(expDigitsStart, expDigits));
    }
    double value = 0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value,
                                        std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        // Beyond the double range the magnitude decides: too large reads as
        // infinity, too small as 0. The power of ten of the first non-zero
        // digit tells which; it cannot be near 0 for an out-of-range value.
        const std::string_view mantissa = t.substr(intStart, mantissaEnd - intStart);
        const std::size_t firstNonZero = mantissa.find_first_of("123456789");
        if (firstNonZero == std::string_view::npos)
            return zero;
        const std::size_t pointAt = mantissa.find('.');
        const std::size_t integerLength
                = pointAt == std::string_view::npos ? mantissa.size() : pointAt;
        long long magnitude = firstNonZero < integerLength
                ? static_cast<long long>(integerLength - firstNonZero) - 1
                : -static_cast<long long>(firstNonZero - integerLength);
        long long exponent = 0;
        for (std::size_t i = expDigitsStart; i < expDigitsStart + expDigits; ++i) {
            if (exponent < 1'000'000'000'000LL)
                exponent = exponent * 10 + (t[i] - '0');
        }
        if (expDigits > 0 && t[expDigitsStart - 1] == '-')
            exponent = -exponent;
        magnitude += exponent;
        if (magnitude >= 0)
            return negative ? -std::numeric_limits<double>::infinity()
                            : std::numeric_limits<double>::infinity();
        return zero;
    }
    if (result.ec != std::errc() || result.ptr != number.data() + number.size())
        conversionError(text);
    return negative ? -value : value;
}
