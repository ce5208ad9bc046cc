// The three number forms, each row under both separator settings: the
// expected texts are written with "." and read with the setting's separator.
#include <QObject>
#include <QTest>

#include <cmath>
#include <limits>

#include "model/number_text.h"
#include "model_checks.h"

using model_checks::kBothSettings;
using model_checks::WithSeparator;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Adds one row per separator setting; the separator goes in as a column.
template <typename... Values>
void AddRows(const char* name, Values... values)
{
    for (const auto& s : kBothSettings)
    {
        QTestData& row = QTest::addRow("%s, %s", name, s.name) << s.decimal << s.thousands;
        ((row << values), ...);
    }
}

}  // namespace

class NumberFormsTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { SetNumberSeparators('.', ','); }

    void generalForm_data();
    void generalForm();
    void exponentForm_data();
    void exponentForm();
    void fixedForm_data();
    void fixedForm();
};

void NumberFormsTest::generalForm_data()
{
    QTest::addColumn<char>("decimal");
    QTest::addColumn<char>("thousands");
    QTest::addColumn<double>("x");
    QTest::addColumn<QByteArray>("text");

    AddRows("water density", 0.998, QByteArray("0.998"));
    AddRows("one", 1.0, QByteArray("1"));
    AddRows("mercury", 13.546, QByteArray("13.546"));
    AddRows("negative", -2.5, QByteArray("-2.5"));
    AddRows("0.1 + 0.2 keeps 15 digits", 0.1 + 0.2, QByteArray("0.3"));
    AddRows("a third", 1.0 / 3.0, QByteArray("0.333333333333333"));
    AddRows("two thirds rounds up", 2.0 / 3.0, QByteArray("0.666666666666667"));
    AddRows("exponent -5 is still plain", 0.00001, QByteArray("0.00001"));
    AddRows("exponent -6 is not", 0.000001, QByteArray("1E-6"));
    AddRows("exponent 14 is plain", 123456789012345.0, QByteArray("123456789012345"));
    AddRows("exponent 15 is not", 1e15, QByteArray("1E15"));
    AddRows("18 digits round to 15", 123456789012345678.0, QByteArray("1.23456789012346E17"));
    AddRows("negative exponent form", -0.00000123456, QByteArray("-1.23456E-6"));
    AddRows("negative plain form", -0.000123456, QByteArray("-0.000123456"));
    AddRows("tiny", 1e-300, QByteArray("1E-300"));
    AddRows("largest double", std::numeric_limits<double>::max(), QByteArray("1.79769313486232E308"));
    AddRows("smallest denormal", std::numeric_limits<double>::denorm_min(), QByteArray("4.94065645841247E-324"));
    // Rounding to 15 digits may carry into a new leading digit, which moves
    // the value across the plain/exponent boundary.
    AddRows("carry to exponent 15", 999999999999999.9, QByteArray("1E15"));
    AddRows("carry stays plain", 99999999999999.99, QByteArray("100000000000000"));
    AddRows("carry from exponent -6 to -5", std::nextafter(0.00001, 0.0), QByteArray("0.00001"));
    AddRows("carry in the fraction", 0.99999999999999989, QByteArray("1"));
    // 1000000000000000.25 is a tie at 17 digits that goes to the even 2;
    // 15 digits then drop it.
    AddRows("tie at 17 digits", 1000000000000000.25, QByteArray("1E15"));
    AddRows("zero", 0.0, QByteArray("0"));
    AddRows("negative zero", -0.0, QByteArray("-0"));
    AddRows("plus infinity", kInf, QByteArray("+Inf"));
    AddRows("minus infinity", -kInf, QByteArray("-Inf"));
    AddRows("not a number", kNaN, QByteArray("Nan"));
}

void NumberFormsTest::generalForm()
{
    QFETCH(char, decimal);
    QFETCH(char, thousands);
    QFETCH(double, x);
    QFETCH(QByteArray, text);
    SetNumberSeparators(decimal, thousands);
    QCOMPARE(QByteArray::fromStdString(GeneralNumberText(x)), WithSeparator(text, {decimal, thousands, ""}));
}

void NumberFormsTest::exponentForm_data()
{
    QTest::addColumn<char>("decimal");
    QTest::addColumn<char>("thousands");
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("digits");
    QTest::addColumn<QByteArray>("text");

    AddRows("one digit asked, two given", 0.00981, 1, QByteArray("9.8E-3"));
    AddRows("three digits", 0.00981, 3, QByteArray("9.81E-3"));
    AddRows("trailing zeros kept", 0.0001, 3, QByteArray("1.00E-4"));
    AddRows("below 1e-4", 0.0000968, 3, QByteArray("9.68E-5"));
    AddRows("zero digits asked", 0.004842053307008885, 0, QByteArray("4.8E-3"));
    AddRows("negative digits asked", 0.004842053307008885, -7, QByteArray("4.8E-3"));
    AddRows("at most 15 digits", 1.0 / 3.0, 40, QByteArray("3.33333333333333E-1"));
    AddRows("exponent 0 drops the E part", 5.0, 3, QByteArray("5.00"));
    AddRows("positive exponent has a plus", 12345.0, 2, QByteArray("1.2E+4"));
    AddRows("negative value", -0.0005, 3, QByteArray("-5.00E-4"));
    AddRows("half rounds away from zero", 0.125, 2, QByteArray("1.3E-1"));
    AddRows("negative half too", -2.345, 3, QByteArray("-2.35"));
    AddRows("carry raises the exponent", 0.000999999, 3, QByteArray("1.00E-3"));
    AddRows("carry to exponent 0", 0.996, 2, QByteArray("1.0"));
    AddRows("three-digit exponent", 1.5e-300, 2, QByteArray("1.5E-300"));
}

void NumberFormsTest::exponentForm()
{
    QFETCH(char, decimal);
    QFETCH(char, thousands);
    QFETCH(double, x);
    QFETCH(int, digits);
    QFETCH(QByteArray, text);
    SetNumberSeparators(decimal, thousands);
    QCOMPARE(QByteArray::fromStdString(ExponentNumberText(x, digits)), WithSeparator(text, {decimal, thousands, ""}));
}

void NumberFormsTest::fixedForm_data()
{
    QTest::addColumn<char>("decimal");
    QTest::addColumn<char>("thousands");
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QByteArray>("text");

    AddRows("zero", 0.0, 2, QByteArray("0.00"));
    AddRows("whole number", 5.0, 2, QByteArray("5.00"));
    AddRows("two decimals", 1.37, 2, QByteArray("1.37"));
    // The 17 digits of 2.345 are 2.3450000000000002 and of 0.125 exactly
    // 0.125: halves of the kept digit go away from zero, unlike %.2f.
    AddRows("2.345", 2.345, 2, QByteArray("2.35"));
    AddRows("0.125", 0.125, 2, QByteArray("0.13"));
    AddRows("0.625", 0.625, 2, QByteArray("0.63"));
    AddRows("slider position", 250.0 / 100.0, 2, QByteArray("2.50"));
    AddRows("negative half", -0.995, 2, QByteArray("-1.00"));
    AddRows("carry through all digits", 99.996, 2, QByteArray("100.00"));
    AddRows("negative zero", -0.0, 2, QByteArray("-0.00"));
    AddRows("negative value that rounds to 0", -0.001, 2, QByteArray("-0.00"));
    AddRows("half of the last place", 0.005, 2, QByteArray("0.01"));
    AddRows("below half of the last place", 0.0049, 2, QByteArray("0.00"));
    AddRows("far below the last place", 1e-200, 2, QByteArray("0.00"));
    AddRows("three decimals, exact half", 1.0625, 3, QByteArray("1.063"));
    AddRows("no decimals", 2.5, 0, QByteArray("3"));
    AddRows("no decimals, negative zero", -0.2, 0, QByteArray("-0"));
    // Past the 17th digit a large value shows zeros, not its binary digits.
    AddRows("1e16", 1e16, 2, QByteArray("10000000000000000.00"));
    AddRows("18 digits", 123456789012345678.0, 2, QByteArray("123456789012345680.00"));
    AddRows("2^70", 1180591620717411303424.0, 2, QByteArray("1180591620717411300000.00"));
    AddRows("255 characters fit", 1e251, 2, QByteArray("1" + QByteArray(251, '0') + ".00"));
    AddRows("256 characters do not", 1e252, 2, QByteArray("1.0E+252"));
    AddRows("negative sign counts", -1e251, 2, QByteArray("-1.0E+251"));
    AddRows("scientific fallback", 1e300, 2, QByteArray("1.0E+300"));
    AddRows("fallback rounds to two digits", -2.345e300, 2, QByteArray("-2.3E+300"));
    AddRows("fallback carry", 9.96e299, 2, QByteArray("1.0E+300"));
    AddRows("long fraction falls back", 0.000123, 300, QByteArray("1.2E-004"));
    AddRows("plus infinity", kInf, 2, QByteArray("+Inf"));
    AddRows("minus infinity", -kInf, 2, QByteArray("-Inf"));
    AddRows("not a number", kNaN, 2, QByteArray("Nan"));
}

void NumberFormsTest::fixedForm()
{
    QFETCH(char, decimal);
    QFETCH(char, thousands);
    QFETCH(double, x);
    QFETCH(int, decimals);
    QFETCH(QByteArray, text);
    SetNumberSeparators(decimal, thousands);
    QCOMPARE(QByteArray::fromStdString(FixedNumberText(x, decimals)), WithSeparator(text, {decimal, thousands, ""}));
}

QTEST_APPLESS_MAIN(NumberFormsTest)
#include "test_number_forms.moc"
