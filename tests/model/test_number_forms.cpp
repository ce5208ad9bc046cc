// SPDX-License-Identifier: MIT
// The three number forms, each row under both separator settings: the
// expected texts are written with "." and read with the setting's separator.
#include <QObject>
#include <QTest>

#include <cmath>
#include <limits>

#include "model/number_text.h"
#include "model_checks.h"

using model_checks::kBothSettings;
using model_checks::withSeparator;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Adds one row per separator setting; the separator goes in as a column.
template <typename... Values>
void addRows(const char *name, Values... values)
{
    // The setting's name goes into the row's name, giving "one, point" and "one, comma", so a
    // failure shows which separators were in use.
    for (const auto &s : kBothSettings) {
        QTestData &row = QTest::addRow("%s, %s", name, s.name) << s.decimal << s.thousands;
        ((row << values), ...);
    }
}

} // namespace

// Each form has a table and a test that sets the separators, converts the number and compares the
// text.
class NumberFormsTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after every row. The separators stay set between calls, so without it a
    // row's comma setting would outlast the row.
    void cleanup() { SetNumberSeparators('.', ','); }

    void generalForm_data();
    void generalForm();
    void exponentForm_data();
    void exponentForm();
    void fixedForm_data();
    void fixedForm();
};

// These rows fix 15 significant digits with trailing zeros dropped, and plain notation for
// exponents from -5 to 14.
void NumberFormsTest::generalForm_data()
{
    QTest::addColumn<char>("decimal");
    QTest::addColumn<char>("thousands");
    QTest::addColumn<double>("x");
    QTest::addColumn<QByteArray>("text");

    addRows("water density", 0.998, QByteArray("0.998"));
    addRows("one", 1.0, QByteArray("1"));
    addRows("mercury", 13.546, QByteArray("13.546"));
    addRows("negative", -2.5, QByteArray("-2.5"));
    // The sum is 0.30000000000000004; its 15 digits are 0.300000000000000, and the zeros go.
    addRows("0.1 + 0.2 keeps 15 digits", 0.1 + 0.2, QByteArray("0.3"));
    addRows("a third", 1.0 / 3.0, QByteArray("0.333333333333333"));
    addRows("two thirds rounds up", 2.0 / 3.0, QByteArray("0.666666666666667"));
    addRows("exponent -5 is still plain", 0.00001, QByteArray("0.00001"));
    addRows("exponent -6 is not", 0.000001, QByteArray("1E-6"));
    addRows("exponent 14 is plain", 123456789012345.0, QByteArray("123456789012345"));
    addRows("exponent 15 is not", 1e15, QByteArray("1E15"));
    addRows("18 digits round to 15", 123456789012345678.0, QByteArray("1.23456789012346E17"));
    addRows("negative exponent form", -0.00000123456, QByteArray("-1.23456E-6"));
    addRows("negative plain form", -0.000123456, QByteArray("-0.000123456"));
    addRows("tiny", 1e-300, QByteArray("1E-300"));
    addRows("largest double", std::numeric_limits<double>::max(),
            QByteArray("1.79769313486232E308"));
    addRows("smallest denormal", std::numeric_limits<double>::denorm_min(),
            QByteArray("4.94065645841247E-324"));
    // Rounding to 15 digits may carry into a new leading digit, which moves
    // the value across the plain/exponent boundary.
    addRows("carry to exponent 15", 999999999999999.9, QByteArray("1E15"));
    // Fourteen digits stand before the point, so one is left after it; the carry gives 1 and
    // fourteen zeros, whose exponent 14 is still plain.
    addRows("carry stays plain", 99999999999999.99, QByteArray("100000000000000"));
    // The largest double below 0.00001 has exponent -6 until rounding carries it to 1E-5, so the
    // form must be chosen after rounding.
    addRows("carry from exponent -6 to -5", std::nextafter(0.00001, 0.0), QByteArray("0.00001"));
    addRows("carry in the fraction", 0.99999999999999989, QByteArray("1"));
    // 1000000000000000.25 is a tie at 17 digits that goes to the even 2;
    // 15 digits then drop it.
    addRows("tie at 17 digits", 1000000000000000.25, QByteArray("1E15"));
    addRows("zero", 0.0, QByteArray("0"));
    addRows("negative zero", -0.0, QByteArray("-0"));
    addRows("plus infinity", kInf, QByteArray("+Inf"));
    addRows("minus infinity", -kInf, QByteArray("-Inf"));
    addRows("not a number", kNaN, QByteArray("Nan"));
}

void NumberFormsTest::generalForm()
{
    QFETCH(char, decimal);
    QFETCH(char, thousands);
    QFETCH(double, x);
    QFETCH(QByteArray, text);
    // Has to come before the conversion, which takes no separators as arguments.
    SetNumberSeparators(decimal, thousands);
    QCOMPARE(QByteArray::fromStdString(GeneralNumberText(x)),
             withSeparator(text, {decimal, thousands, ""}));
}

// The digits asked for count all significant digits, not decimals, and are held between 2 and 15.
// Unlike the general form, this one keeps trailing zeros and writes a plus before a positive
// exponent.
void NumberFormsTest::exponentForm_data()
{
    QTest::addColumn<char>("decimal");
    QTest::addColumn<char>("thousands");
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("digits");
    QTest::addColumn<QByteArray>("text");

    addRows("one digit asked, two given", 0.00981, 1, QByteArray("9.8E-3"));
    addRows("three digits", 0.00981, 3, QByteArray("9.81E-3"));
    addRows("trailing zeros kept", 0.0001, 3, QByteArray("1.00E-4"));
    addRows("below 1e-4", 0.0000968, 3, QByteArray("9.68E-5"));
    addRows("zero digits asked", 0.004842053307008885, 0, QByteArray("4.8E-3"));
    addRows("negative digits asked", 0.004842053307008885, -7, QByteArray("4.8E-3"));
    addRows("at most 15 digits", 1.0 / 3.0, 40, QByteArray("3.33333333333333E-1"));
    addRows("exponent 0 drops the E part", 5.0, 3, QByteArray("5.00"));
    addRows("positive exponent has a plus", 12345.0, 2, QByteArray("1.2E+4"));
    addRows("negative value", -0.0005, 3, QByteArray("-5.00E-4"));
    // 0.125 is exact in binary, so this is a true tie; rounding half to even would give 1.2E-1.
    addRows("half rounds away from zero", 0.125, 2, QByteArray("1.3E-1"));
    addRows("negative half too", -2.345, 3, QByteArray("-2.35"));
    addRows("carry raises the exponent", 0.000999999, 3, QByteArray("1.00E-3"));
    // 9.96E-1 rounds to 10E-1, which is 1.0 with exponent 0, and so the E part goes as well.
    addRows("carry to exponent 0", 0.996, 2, QByteArray("1.0"));
    addRows("three-digit exponent", 1.5e-300, 2, QByteArray("1.5E-300"));
}

void NumberFormsTest::exponentForm()
{
    QFETCH(char, decimal);
    QFETCH(char, thousands);
    QFETCH(double, x);
    QFETCH(int, digits);
    QFETCH(QByteArray, text);
    SetNumberSeparators(decimal, thousands);
    QCOMPARE(QByteArray::fromStdString(ExponentNumberText(x, digits)),
             withSeparator(text, {decimal, thousands, ""}));
}

// Rounding works on the value's 17 significant digits. A text of more than 255 characters,
// counting sign and separator, gives way to a two-digit scientific form.
void NumberFormsTest::fixedForm_data()
{
    QTest::addColumn<char>("decimal");
    QTest::addColumn<char>("thousands");
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QByteArray>("text");

    addRows("zero", 0.0, 2, QByteArray("0.00"));
    addRows("whole number", 5.0, 2, QByteArray("5.00"));
    addRows("two decimals", 1.37, 2, QByteArray("1.37"));
    // The 17 digits of 2.345 are 2.3450000000000002 and of 0.125 exactly
    // 0.125: halves of the kept digit go away from zero, unlike %.2f.
    addRows("2.345", 2.345, 2, QByteArray("2.35"));
    addRows("0.125", 0.125, 2, QByteArray("0.13"));
    addRows("0.625", 0.625, 2, QByteArray("0.63"));
    addRows("slider position", 250.0 / 100.0, 2, QByteArray("2.50"));
    // The double nearest 0.995 is slightly smaller, 0.99499999999999999556, but its 17 digits read
    // 0.99500000000000000. That is a half, so it goes away from zero; rounding the exact value
    // would give -0.99.
    addRows("negative half", -0.995, 2, QByteArray("-1.00"));
    addRows("carry through all digits", 99.996, 2, QByteArray("100.00"));
    addRows("negative zero", -0.0, 2, QByteArray("-0.00"));
    // The sign is kept even when no nonzero digit is left.
    addRows("negative value that rounds to 0", -0.001, 2, QByteArray("-0.00"));
    addRows("half of the last place", 0.005, 2, QByteArray("0.01"));
    addRows("below half of the last place", 0.0049, 2, QByteArray("0.00"));
    addRows("far below the last place", 1e-200, 2, QByteArray("0.00"));
    addRows("three decimals, exact half", 1.0625, 3, QByteArray("1.063"));
    // With no decimals the separator goes too; 2.5 is an exact half and becomes 3, where half to
    // even would give 2.
    addRows("no decimals", 2.5, 0, QByteArray("3"));
    addRows("no decimals, negative zero", -0.2, 0, QByteArray("-0"));
    // Past the 17th digit a large value shows zeros, not its binary digits.
    addRows("1e16", 1e16, 2, QByteArray("10000000000000000.00"));
    addRows("18 digits", 123456789012345678.0, 2, QByteArray("123456789012345680.00"));
    addRows("2^70", 1180591620717411303424.0, 2, QByteArray("1180591620717411300000.00"));
    // 252 digits, the separator and 2 decimals make exactly 255 characters.
    addRows("255 characters fit", 1e251, 2, QByteArray("1" + QByteArray(251, '0') + ".00"));
    addRows("256 characters do not", 1e252, 2, QByteArray("1.0E+252"));
    // The same digits as the row that fits, but the minus sign makes 256 characters.
    addRows("negative sign counts", -1e251, 2, QByteArray("-1.0E+251"));
    addRows("scientific fallback", 1e300, 2, QByteArray("1.0E+300"));
    addRows("fallback rounds to two digits", -2.345e300, 2, QByteArray("-2.3E+300"));
    addRows("fallback carry", 9.96e299, 2, QByteArray("1.0E+300"));
    // "0." and 300 decimals would take 302 characters, so a small number can fall back as well.
    // The fallback pads its exponent to three digits, E-004, where the exponent form writes E-4.
    addRows("long fraction falls back", 0.000123, 300, QByteArray("1.2E-004"));
    addRows("plus infinity", kInf, 2, QByteArray("+Inf"));
    addRows("minus infinity", -kInf, 2, QByteArray("-Inf"));
    addRows("not a number", kNaN, 2, QByteArray("Nan"));
}

void NumberFormsTest::fixedForm()
{
    QFETCH(char, decimal);
    QFETCH(char, thousands);
    QFETCH(double, x);
    QFETCH(int, decimals);
    QFETCH(QByteArray, text);
    SetNumberSeparators(decimal, thousands);
    // The expected text is written with "." and converted by withSeparator, which replaces every
    // "."; a row's text must therefore use it only as the decimal separator.
    QCOMPARE(QByteArray::fromStdString(FixedNumberText(x, decimals)),
             withSeparator(text, {decimal, thousands, ""}));
}

QTEST_APPLESS_MAIN(NumberFormsTest)
#include "test_number_forms.moc"
