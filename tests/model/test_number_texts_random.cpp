// SPDX-License-Identifier: MIT
// Seeded random values over the whole double range, under both separator
// settings:
// - the general form read back gives a value with the same general form;
// - the general, exponent and fixed forms agree with a reference written here
//   from the C library's 17 digits ("%.16e") with integer arithmetic only.
#include <QObject>
#include <QTest>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "model/number_text.h"
#include "model_checks.h"

using model_checks::kBothSettings;

namespace {

// Feeds a repeatable stream of finite doubles to the formatter and the reader, and ends a test at
// its first mismatch. In the reference comparison each value takes two paths: through the
// formatter under test, and through a reference function that splits it into sign, 17 digits and
// decimal exponent, rounds the integer and assembles the text. The formatter takes its separators
// from the SetNumberSeparators setting, so a test sets them before it formats anything and cleanup
// puts point and comma back. The references get the decimal separator as an argument instead.
constexpr int kValuesPerSetting = 200000;

// Exact for n from 0 to 19, as 10^19 is the last power of ten below 2^64. The callers here stay at
// 17 or less.
std::uint64_t powerOfTen(int n)
{
    std::uint64_t p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// x = (-1)^negative × m × 10^(e - 16), m the 17 significant digits as an
// integer (0 for zero).
struct Digits17
{
    bool negative;
    std::uint64_t m;
    int e;
};

Digits17 referenceDigits(double x)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.16e", x); // the "C" locale: no setlocale here
    Digits17 d {buffer[0] == '-', 0, 0};
    const char *p = buffer + (d.negative ? 1 : 0);
    for (; *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9')
            d.m = d.m * 10 + std::uint64_t(*p - '0');
    }
    d.e = std::atoi(p + 1);
    return d;
}

// m rounded to its first n of 17 digits, halves away from zero; the result
// has n digits, or n + 1 after a carry.
std::uint64_t roundedDigits(std::uint64_t m, int n)
{
    // With m = 99960000000000000 and n = 3 the unit is 10^14, the quotient 999 and the remainder 6
    // × 10^13. Twice the remainder exceeds the unit, so the result carries to 1000.
    const std::uint64_t unit = powerOfTen(17 - n);
    return m / unit + (2 * (m % unit) >= unit ? 1 : 0);
}

// The filling matters for zero, whose single digit must become n zeros; any other rounded mantissa
// already has its full width.
std::string padded(std::uint64_t q, std::size_t width)
{
    std::string s = std::to_string(q);
    if (s.size() < width)
        s.insert(0, width - s.size(), '0');
    return s;
}

std::string referenceExponentForm(double x, int n, char sep)
{
    Digits17 d = referenceDigits(x);
    std::uint64_t q = roundedDigits(d.m, n);
    // After a carry the digits are one too many. 9.996 at three digits rounds to 1000 with
    // exponent 0, which becomes 100 with exponent 1 and the text "1.00E+1".
    if (q == powerOfTen(n)) {
        q /= 10;
        ++d.e;
    }
    if (d.m == 0)
        d.e = 0;
    const std::string digits = padded(q, std::size_t(n));
    std::string text = (d.negative ? "-" : "") + digits.substr(0, 1) + sep + digits.substr(1);
    // An exponent of 0 is left out altogether; any other carries an explicit sign and no leading
    // zeros.
    if (d.e != 0)
        text += std::string("E") + (d.e < 0 ? "-" : "+") + std::to_string(std::abs(d.e));
    return text;
}

std::string referenceGeneralForm(double x, char sep)
{
    Digits17 d = referenceDigits(x);
    std::uint64_t q = roundedDigits(d.m, 15);
    if (q == powerOfTen(15)) {
        q /= 10;
        ++d.e;
    }
    std::string digits = padded(q, 15);
    // One digit must remain, because the code below takes the first digit unconditionally.
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    const std::string sign = d.negative ? "-" : "";
    if (d.m == 0)
        return sign + "0";
    // Within this range the value is written without an exponent. At e = 14 the 15 digits are just
    // enough to fill the integer part; from e = 15 on, zeros would have to stand in for digits
    // that were rounded away.
    if (d.e >= -5 && d.e <= 14) {
        std::string whole;
        std::string fraction;
        if (d.e < 0) {
            whole = "0";
            fraction = std::string(std::size_t(-d.e - 1), '0') + digits;
        } else {
            // Trailing zeros removed above may belong to the integer part: 1000 arrives here as
            // "1" with e = 3 and is filled up to "1000", which leaves the fraction empty and drops
            // the separator.
            digits.resize(std::max(digits.size(), std::size_t(d.e + 1)), '0');
            whole = digits.substr(0, std::size_t(d.e + 1));
            fraction = digits.substr(std::size_t(d.e + 1));
        }
        return sign + whole + (fraction.empty() ? "" : std::string(1, sep) + fraction);
    }
    // Unlike the exponent form, a positive exponent gets no plus sign here: 1e15 gives "1E15".
    return sign + digits.substr(0, 1)
            + (digits.size() > 1 ? std::string(1, sep) + digits.substr(1) : "") + "E"
            + (d.e < 0 ? "-" : "") + std::to_string(std::abs(d.e));
}

std::string referenceFixedForm(double x, int decimals, char sep)
{
    const Digits17 d = referenceDigits(x);
    // q = x × 10^decimals rounded half away from zero, as a decimal string.
    std::string q;
    // Scaling by 10^decimals only moves the power of ten on m. For 0.125 at 2 decimals the shift
    // is -1 - 16 + 2 = -15, so m is divided by 10^15: quotient 12, remainder exactly half, result
    // 13.
    const int shift = d.e - 16 + decimals;
    if (shift >= 0) {
        q = std::to_string(d.m) + std::string(std::size_t(shift), '0');
    } else if (-shift <= 17) {
        const std::uint64_t unit = powerOfTen(-shift);
        q = std::to_string(d.m / unit + (2 * (d.m % unit) >= unit ? 1 : 0));
    } else {
        // With 18 or more places to drop, m < 10^17 is less than a tenth of the last unit kept, so
        // it rounds to 0. The separate branch also keeps powerOfTen within 64 bits.
        q = "0";
    }
    // A positive shift would have appended zeros to the "0" and produced several integer digits.
    if (d.m == 0)
        q = "0";
    // At least one digit must stand before the separator: "13" at 2 decimals becomes "013" and
    // then "0.13".
    q = std::string(q.size() <= std::size_t(decimals) ? std::size_t(decimals) + 1 - q.size() : 0,
                    '0')
            + q;
    std::string text = (d.negative ? "-" : "") + q.substr(0, q.size() - std::size_t(decimals));
    if (decimals > 0)
        text += sep + q.substr(q.size() - std::size_t(decimals));
    // Longer texts switch to two significant digits and a signed exponent of at least three
    // digits. 1.5 at 300 decimals would take 302 characters and gives "1.5E+000".
    if (text.size() <= 255)
        return text;
    Digits17 two = d;
    // Rounds the original 17 digits again instead of shortening q, which is already rounded and
    // could round twice.
    std::uint64_t r = roundedDigits(d.m, 2);
    if (r == 100) {
        r = 10;
        ++two.e;
    }
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "%c%03d", two.e < 0 ? '-' : '+', std::abs(two.e));
    return (d.negative ? "-" : "") + std::to_string(r / 10) + sep + std::to_string(r % 10) + "E"
            + exponent;
}

// A mix of values: uniform in the decimal exponent over 1e-300..1e300, any
// finite bit pattern (denormals included), and short decimals such as 2.345
// or 0.125 whose digits sit on the ties of the shorter forms.
class Values
{
public:
    explicit Values(std::uint64_t seed) : m_random(seed) { }

    double next()
    {
        // The three kinds take turns, so each gets a third of the values.
        switch (m_count++ % 3) {
        case 0: {
            const double exponent = std::uniform_real_distribution<double>(-300.0, 300.0)(m_random);
            return sign() * std::pow(10.0, exponent);
        }
        case 1: {
            double x;
            // Infinities and NaNs are drawn again, since referenceDigits cannot split them.
            do
                x = std::bit_cast<double>(m_random());
            while (!std::isfinite(x));
            return x;
        }
        default: {
            const auto whole = std::uniform_int_distribution<std::int64_t>(0, 99999999)(m_random);
            const int places = std::uniform_int_distribution<int>(1, 6)(m_random);
            // Both operands are exact as doubles, so the single division gives the double nearest
            // the decimal: 2345 and 3 places give the same double as the literal 2.345.
            return sign() * double(whole) / double(powerOfTen(places));
        }
        }
    }

private:
    double sign() { return (m_random() & 1) ? -1.0 : 1.0; }

    std::mt19937_64 m_random;
    long m_count = 0;
};

} // namespace

class NumberTextsRandomTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { SetNumberSeparators('.', ','); }

    void generalFormReadsBack();
    void formsMatchTheReference();
};

void NumberTextsRandomTest::generalFormReadsBack()
{
    long checked = 0;
    for (const auto &s : kBothSettings) {
        SetNumberSeparators(s.decimal, s.thousands);
        // Built inside the loop, so both settings see the same sequence of values.
        Values values(19620101);
        for (int i = 0; i < kValuesPerSetting; ++i) {
            const double x = values.next();
            const std::string text = GeneralNumberText(x);
            const double back = ReadNumber(text);
            // The texts are compared, not the doubles, because 15 digits do not identify a double:
            // 0.1 + 0.2 is written "0.3" and reads back as a slightly smaller value.
            if (GeneralNumberText(back) != text)
                QFAIL(QByteArray("general form of " + model_checks::Show(x) + " is \""
                                 + text.c_str() + "\", read back as " + model_checks::Show(back)
                                 + " (" + s.name + ")")
                              .constData());
            ++checked;
        }
    }
    qInfo("general form read back: %ld values", checked);
}

void NumberTextsRandomTest::formsMatchTheReference()
{
    long checked = 0;
    for (const auto &s : kBothSettings) {
        SetNumberSeparators(s.decimal, s.thousands);
        Values values(20040213);
        // A generator of its own keeps the choice of digits and decimals from shifting the
        // sequence of values.
        std::mt19937 pick(7);
        for (int i = 0; i < kValuesPerSetting; ++i) {
            const double x = values.next();
            const int digits = std::uniform_int_distribution<int>(2, 15)(pick);
            // Every fourth value gets up to 300 decimals, to reach long texts and the fallback to
            // the exponent. As the kinds of value repeat every three steps, each kind meets these
            // wide cases.
            const int decimals = i % 4 == 0 ? std::uniform_int_distribution<int>(0, 300)(pick) : 2;
            const std::string general = GeneralNumberText(x);
            const std::string exponent = ExponentNumberText(x, digits);
            const std::string fixed = FixedNumberText(x, decimals);
            const std::string generalRef = referenceGeneralForm(x, s.decimal);
            const std::string exponentRef = referenceExponentForm(x, digits, s.decimal);
            const std::string fixedRef = referenceFixedForm(x, decimals, s.decimal);
            const QByteArray where = model_checks::Show(x) + " (" + s.name + ")";
            if (general != generalRef)
                QFAIL(("general form of " + where + ": " + general.c_str() + " instead of "
                       + generalRef.c_str())
                              .constData());
            if (exponent != exponentRef)
                QFAIL(("exponent form, " + QByteArray::number(digits) + " digits, of " + where
                       + ": " + exponent.c_str() + " instead of " + exponentRef.c_str())
                              .constData());
            if (fixed != fixedRef)
                QFAIL(("fixed form, " + QByteArray::number(decimals) + " decimals, of " + where
                       + ": " + fixed.c_str() + " instead of " + fixedRef.c_str())
                              .constData());
            ++checked;
        }
    }
    qInfo("forms against the reference: %ld values, three forms each", checked);
}

QTEST_APPLESS_MAIN(NumberTextsRandomTest)
#include "test_number_texts_random.moc"
