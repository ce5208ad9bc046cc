// SPDX-License-Identifier: MIT
// Number reading: the accepted grammar, the values it gives, and the
// conversion error with the text exactly as passed. The randomized checks
// compare the reader with a regular expression of the grammar and with the C
// library's correctly rounded strtod under the "C" locale.
#include <QObject>
#include <QTest>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <random>
#include <regex>
#include <stdexcept>
#include <string>

#include "model/number_text.h"
#include "model_checks.h"

using model_checks::kBothSettings;
using model_checks::kCommaPoint;
using model_checks::kPointComma;
using model_checks::Separators;
using model_checks::withSeparator;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

QByteArray bytes(const char *text, qsizetype length)
{
    return QByteArray(text, length);
}

QByteArray conversionMessage(const QByteArray &text)
{
    return "\"" + text + "\" is an invalid float";
}

// The exact decimal value of 1 + 2^-53, halfway between 1 and the next double.
const QByteArray kHalfwayAboveOne = "1.00000000000000011102230246251565404236316680908203125";

// strtod of the glibc under the "C" locale: correctly rounded for any length.
double cLocaleStrtod(const std::string &text, std::size_t *used)
{
    static locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    char *end = nullptr;
    const double value = strtod_l(text.c_str(), &end, cLocale);
    *used = static_cast<std::size_t>(end - text.c_str());
    return value;
}

void addBoth(const char *name, const QByteArray &text, double value)
{
    for (const auto &s : kBothSettings)
        QTest::addRow("%s, %s", name, s.name)
                << s.decimal << s.thousands << withSeparator(text, s) << value;
}

void addOne(const char *name, const Separators &s, const QByteArray &text, double value)
{
    QTest::addRow("%s, %s", name, s.name) << s.decimal << s.thousands << text << value;
}

void addBothRejected(const char *name, const QByteArray &text)
{
    for (const auto &s : kBothSettings)
        QTest::addRow("%s, %s", name, s.name) << s.decimal << s.thousands << withSeparator(text, s);
}

void addOneRejected(const char *name, const Separators &s, const QByteArray &text)
{
    QTest::addRow("%s, %s", name, s.name) << s.decimal << s.thousands << text;
}

} // namespace

class NumberReadingTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { SetNumberSeparators('.', ','); }

    void reads_data();
    void reads();
    void rejects_data();
    void rejects();
    void randomTextsFollowTheGrammar();
    void longDigitStringsAreCorrectlyRounded();
};

void NumberReadingTest::reads_data()
{
    QTest::addColumn<char>("decimal");
    QTest::addColumn<char>("thousands");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<double>("value");

    addBoth("decimal fraction", "1.5", 1.5);
    addBoth("blanks at both ends", " 2 ", 2.0);
    addBoth("exponent", "1e3", 1000.0);
    addBoth("capital exponent with sign", "+1.5E-3", 0.0015);
    addBoth("point alone", ".", 0.0);
    addBoth("minus point", "-.", -0.0);
    // The mantissa "." is complete in itself, so an exponent may follow it.
    addBoth("point with exponent", ".e1", 0.0);
    // A mantissa may lack its digits altogether: an exponent part alone is a
    // zero with the text's sign, whatever the exponent.
    addBoth("exponent without mantissa", "e5", 0.0);
    addBoth("plus and exponent", "+e5", 0.0);
    addBoth("minus and exponent", "-e5", -0.0);
    addBoth("capital exponent without mantissa", "E-5", 0.0);
    addBoth("exponent sign alone without mantissa", "-e+", -0.0);
    addBoth("huge exponent without mantissa", "e99999999999999999999", 0.0);
    addBoth("blanks around an exponent alone", " \te5\n", 0.0);
    addBoth("no integer digits", "-.5", -0.5);
    addBoth("no fraction digits", "5.", 5.0);
    addBoth("no fraction digits, exponent", "5.e2", 500.0);
    addBoth("exponent sign without digits", "1e+", 1.0);
    addBoth("exponent minus without digits", "2.5E-", 2.5);
    addBoth("negative zero", "-0", -0.0);
    addBoth("minus infinity", "-inf", -kInf);
    addBoth("infinity in capitals", "+INF", kInf);
    addBoth("infinity mixed case", "iNf", kInf);
    addBoth("not a number", "NaN", kNaN);
    addBoth("not a number with sign", "-nan", kNaN);
    addBoth("control characters at the ends", "\t\r\n 7 \v\f", 7.0);
    addBoth("NUL and unit separator at the ends",
            bytes("\0\x1f"
                  "7\x1f\0",
                  5),
            7.0);
    addBoth(
            "all codes up to 32 at the start",
            [] {
                QByteArray t;
                for (int c = 0; c <= 32; ++c)
                    t.append(char(c));
                return t + "8";
            }(),
            8.0);
    addBoth("overflow reads as infinity", "1e400", kInf);
    addBoth("negative overflow", "-1e400", -kInf);
    addBoth("huge exponent", "1e99999999999999999999", kInf);
    addBoth("zero with huge exponent", "0e99999999999999999999", 0.0);
    addBoth("underflow reads as 0", "1e-400", 0.0);
    addBoth("negative underflow", "-1e-400", -0.0);
    addBoth("largest double", "1.7976931348623158e308", std::numeric_limits<double>::max());
    addBoth("just past the largest double", "1.7976931348623159e308", kInf);
    addBoth("smallest denormal", "4.9e-324", std::numeric_limits<double>::denorm_min());
    addBoth("just above half the smallest denormal", "2.4703282292062328e-324",
            std::numeric_limits<double>::denorm_min());
    addBoth("just below half the smallest denormal", "2.4703282292062327e-324", 0.0);
    addBoth("denormal", "1e-310", 1e-310);
    // Exactly halfway between 1 and the next double: ties go to the even 1.
    addBoth("tie goes to even", kHalfwayAboveOne, 1.0);
    // 800 digits: a 1 far beyond the tie decides the rounding, which digit
    // accumulation in doubles cannot see.
    addBoth("800 digits just above the tie",
            kHalfwayAboveOne + QByteArray(800 - kHalfwayAboveOne.size() - 1, '0') + "1",
            std::nextafter(1.0, 2.0));
    addBoth("800 digits just below the tie",
            kHalfwayAboveOne.chopped(1) + "4" + QByteArray(800 - kHalfwayAboveOne.size(), '9'),
            1.0);
    addBoth("500 leading zeros", "0." + QByteArray(499, '0') + "1e500", 1.0);
    addBoth("long integer", QByteArray(400, '9'), kInf);
    addBoth("leading zeros", "000000000000000000000000000012.5", 12.5);

    addOne("decimal comma", kCommaPoint, "1,5", 1.5);
    addOne("decimal comma, blanks", kCommaPoint, "\t-0,25e1 ", -2.5);
    addOne("comma alone", kCommaPoint, ",", 0.0);
    // Equal separators: the thousands check does not apply.
    addOne("equal separators", Separators {'.', '.', "point twice"}, "1.5", 1.5);
    addOne("equal separators", Separators {',', ',', "comma twice"}, "1,5", 1.5);
    addOne("tabs are no thousands separator", Separators {',', ' ', "blank"}, "\t2,5\t", 2.5);
}

void NumberReadingTest::reads()
{
    QFETCH(char, decimal);
    QFETCH(char, thousands);
    QFETCH(QByteArray, text);
    QFETCH(double, value);
    SetNumberSeparators(decimal, thousands);
    MODEL_COMPARE_DOUBLE(ReadNumber(text.toStdString()), value);
}

void NumberReadingTest::rejects_data()
{
    QTest::addColumn<char>("decimal");
    QTest::addColumn<char>("thousands");
    QTest::addColumn<QByteArray>("text");

    addBothRejected("empty", "");
    addBothRejected("blanks only", "   ");
    addBothRejected("control characters only", bytes("\0\t\x1f", 3));
    addBothRejected("letters", "abc");
    addBothRejected("unit after the number", "5cm");
    addBothRejected("e at the end", "1e");
    addBothRejected("e at the end before blanks", "1E  ");
    addBothRejected("plus alone", "+");
    addBothRejected("minus alone", "-");
    addBothRejected("sign and blanks", " - ");
    // An "e" at the very end fails, with a mantissa or without one.
    addBothRejected("e alone", "e");
    addBothRejected("capital E alone", "E");
    addBothRejected("point and e", ".e");
    addBothRejected("sign and e", "-e");
    addBothRejected("e alone in blanks", " e ");
    addBothRejected("two exponents without mantissa", "e5e5");
    addBothRejected("exponent without mantissa, then a point", "e5.");
    addBothRejected("Infinity spelled out", "Infinity");
    addBothRejected("inf with digits", "inf5");
    addBothRejected("nan with payload", "nan(1)");
    addBothRejected("hexadecimal", "0x1p3");
    addBothRejected("hexadecimal integer", "0x10");
    addBothRejected("two signs", "+-1");
    addBothRejected("two exponent signs", "1e+-5");
    addBothRejected("fraction in the exponent", "1e5.5");
    addBothRejected("blank after the sign", "- 1");
    addBothRejected("blank inside", "1 000");
    addBothRejected("other exponent letter", "1d5");
    addBothRejected("two decimal points", "1.5.2");
    addBothRejected("interior NUL",
                    bytes("1\0"
                          "2",
                          3));
    addBothRejected("NUL after the number, then text", bytes(" 2\0x ", 5));
    addBothRejected("DEL is not a blank",
                    "\x7f"
                    "1");
    addBothRejected("DEL at the end", "1\x7f");
    addBothRejected("no-break space is not a blank", "1\xc2\xa0");
    addBothRejected("Latin-1 no-break space",
                    "\xa0"
                    "1");
    addBothRejected("blanks kept in the message", "  abc \t");

    addOneRejected("comma under the decimal point", kPointComma, "1,5");
    addOneRejected("thousands separator", kPointComma, "1,000.5");
    addOneRejected("point under the decimal comma", kCommaPoint, "1.5");
    addOneRejected("thousands separator", kCommaPoint, "1.000,5");
    addOneRejected("point in the exponent", kCommaPoint, "1e.5");
    addOneRejected("second comma", kCommaPoint, "1,5,0");
    addOneRejected("other thousands separator", Separators {'.', '\'', "apostrophe"}, "1'000");
    // A blank as thousands separator refuses blanks anywhere, even at the ends.
    addOneRejected("blank thousands separator", Separators {',', ' ', "blank"}, " 2");
    addOneRejected("blank thousands separator", Separators {',', ' ', "blank"}, "1 000,5");
}

void NumberReadingTest::rejects()
{
    QFETCH(char, decimal);
    QFETCH(char, thousands);
    QFETCH(QByteArray, text);
    SetNumberSeparators(decimal, thousands);
    MODEL_EXPECT_ERROR(ReadNumber(text.toStdString()), std::invalid_argument,
                       conversionMessage(text));
}

// Random short texts over an alphabet rich in the grammar's characters: the
// reader accepts exactly what the regular expression accepts, and then gives
// the value strtod gives under the "C" locale.
void NumberReadingTest::randomTextsFollowTheGrammar()
{
    // Groups: 1 sign, 2 everything after it, 3 mantissa, 4 exponent part. The
    // mantissa may be empty, but only where an exponent part follows it.
    const std::regex grammar(
            "[\\x00-\\x20]*([+-]?)(inf|nan|(\\d+\\.?\\d*|\\.\\d*|(?=e))(e[+-]?\\d*)?)"
            "[\\x00-\\x20]*",
            std::regex::ECMAScript | std::regex::icase);
    static const char kAlphabet[] = "0123456789012345678901234567890.,..,eE++--  \t\0\x1f\x7f"
                                    "infaNIx";
    const std::string alphabet(kAlphabet, sizeof kAlphabet - 1);
    std::mt19937_64 random(20261222);
    std::uniform_int_distribution<int> length(0, 9);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    long accepted = 0;
    long rejected = 0;
    for (const auto &s : kBothSettings) {
        SetNumberSeparators(s.decimal, s.thousands);
        for (int i = 0; i < 100000; ++i) {
            std::string text;
            for (int n = length(random); n > 0; --n)
                text.push_back(alphabet[pick(random)]);
            const QByteArray message = conversionMessage(QByteArray::fromStdString(text));

            // What the rules say: the separator checks, then the grammar on the
            // text with its first decimal separator as the point.
            std::string pointed = text;
            if (const auto at = pointed.find(s.decimal); at != std::string::npos)
                pointed[at] = '.';
            const bool separatorsRejected = text.find(s.thousands) != std::string::npos
                    || (s.decimal != '.' && text.find('.') != std::string::npos);
            std::smatch match;
            const bool grammarMatches = std::regex_match(pointed, match, grammar);
            // An "e" with neither sign nor digits after it is the one exponent
            // the expression lets through and the grammar refuses.
            const bool ok = !separatorsRejected && grammarMatches && match[4].length() != 1;

            double value = 0;
            bool threw = false;
            try {
                value = ReadNumber(text);
            } catch (const std::invalid_argument &e) {
                threw = true;
                QCOMPARE(QByteArray(e.what(), message.size()), message);
            }
            QVERIFY2(threw != ok,
                     QByteArray("wrong verdict on \""
                                + QByteArray::fromStdString(text).toPercentEncoding() + "\" ("
                                + s.name + ")")
                             .constData());
            if (!ok) {
                ++rejected;
                continue;
            }
            ++accepted;
            const bool negative = match[1].str() == "-";
            const std::string body = match[2].str();
            double expected;
            if (!match[3].matched)
                expected = (body[0] == 'n' || body[0] == 'N') ? kNaN : (negative ? -kInf : kInf);
            else if (match[3].str().find_first_of("0123456789") == std::string::npos)
                expected = negative ? -0.0 : 0.0; // ".", ".e5" and "e5": no digit at all
            else {
                std::size_t used = 0;
                expected = cLocaleStrtod(match[1].str() + body, &used);
            }
            QVERIFY2(model_checks::sameDouble(value, expected),
                     QByteArray("\"" + QByteArray::fromStdString(text).toPercentEncoding()
                                + "\" read as " + model_checks::Show(value) + ", expected "
                                + model_checks::Show(expected))
                             .constData());
        }
    }
    qInfo("random texts: %ld accepted, %ld rejected", accepted, rejected);
    // Both verdicts must have been exercised for the comparison to mean anything.
    QVERIFY(accepted > 10000);
    QVERIFY(rejected > 10000);
}

// Long mantissas with the point anywhere and exponents across and beyond the
// double range: the reader's value is strtod's, bit for bit.
void NumberReadingTest::longDigitStringsAreCorrectlyRounded()
{
    std::mt19937_64 random(761013);
    std::uniform_int_distribution<int> digitCount(1, 800);
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<int> exponent(-1200, 800);
    long checked = 0;
    for (const auto &s : kBothSettings) {
        SetNumberSeparators(s.decimal, s.thousands);
        for (int i = 0; i < 20000; ++i) {
            const int n = digitCount(random);
            std::string digits;
            for (int k = 0; k < n; ++k)
                digits.push_back(char('0' + digit(random)));
            // Runs of zeros or nines bring the value close to ties.
            if (i % 3 == 0 && n > 20)
                digits.replace(17, static_cast<std::size_t>(n - 18),
                               static_cast<std::size_t>(n - 18), i % 2 ? '0' : '9');
            const int point = std::uniform_int_distribution<int>(0, n)(random);
            const std::string mantissa = digits.substr(0, point) + "." + digits.substr(point);
            const std::string c
                    = (i % 2 ? "-" : "") + mantissa + "e" + std::to_string(exponent(random));
            std::string local = c;
            local[local.find('.')] = s.decimal;
            std::size_t used = 0;
            const double expected = cLocaleStrtod(c, &used);
            QCOMPARE(used, c.size());
            MODEL_COMPARE_DOUBLE(ReadNumber(local), expected);
            ++checked;
        }
    }
    qInfo("long digit strings: %ld checked", checked);
}

QTEST_APPLESS_MAIN(NumberReadingTest)
#include "test_number_reading.moc"
