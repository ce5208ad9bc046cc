// SPDX-License-Identifier: MIT
// The arithmetic traps: which operations raise an error, with which standard
// type and message, and which pass (infinities with a defined result, NaN
// operands in arithmetic, underflow).
#include <QObject>
#include <QTest>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "model/float_checks.h"
#include "model_checks.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Exactly 2^63, one more than the largest 64-bit signed integer; every power of two in this range
// is a double without rounding, so the range rows sit precisely on the limit.
constexpr double kTwoTo63 = 9223372036854775808.0;

// The data tables store these as int and the test functions cast them back, so an op column may
// hold only these values.
enum Operation { Multiply, Divide, Equal, Less, Greater };

// Lets one table cover five functions: a comparison's answer converts to double on return, which
// is why its rows expect 1.0 or 0.0.
double apply(Operation op, double a, double b)
{
    switch (op) {
    case Multiply:
        return checkedMultiply(a, b);
    case Divide:
        return checkedDivide(a, b);
    case Equal:
        return checkedEqual(a, b);
    case Less:
        return checkedLess(a, b);
    case Greater:
        return checkedGreater(a, b);
    }
    // Reached only if op is none of the enumerators.
    return kNaN;
}

} // namespace

// Qt Test runs each test slot once per row of the slot with the same name plus _data; the column
// names there must match the QFETCH names and types.
class FloatChecksTest : public QObject
{
    Q_OBJECT

private slots:
    void results_data();
    void results();
    void traps_data();
    void traps();
    void roundToInt64_data();
    void roundToInt64();
    void roundToInt64Traps_data();
    void roundToInt64Traps();
};

void FloatChecksTest::results_data()
{
    QTest::addColumn<int>("op");
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("result");

    QTest::newRow("product") << int(Multiply) << 1000.0 << 9.81 << 9810.0;
    QTest::newRow("infinity times g") << int(Multiply) << kInf << 9.81 << kInf;
    QTest::newRow("minus infinity times a number") << int(Multiply) << -kInf << 2.0 << -kInf;
    // The exact product, 1e-600, lies far below the smallest denormal (about 4.9e-324) and becomes
    // 0.
    QTest::newRow("underflow is no trap") << int(Multiply) << 1e-300 << 1e-300 << 0.0;
    QTest::newRow("denormal result") << int(Multiply) << 1e-300 << 1e-10 << 1e-310;
    QTest::newRow("NaN operand passes") << int(Multiply) << kNaN << 2.0 << kNaN;
    QTest::newRow("NaN times infinity passes") << int(Multiply) << kNaN << kInf << kNaN;
    // 1e308 is still under the limit of about 1.8e308. The expected value is the same product, not
    // the literal 1e308, because the comparison is bit for bit and the two could round
    // differently.
    QTest::newRow("largest finite product") << int(Multiply) << 1e154 << 1e154 << 1e154 * 1e154;
    QTest::newRow("quotient") << int(Divide) << 4.905 << 1013.0 << 4.905 / 1013.0;
    QTest::newRow("infinity over a constant") << int(Divide) << kInf << 1013.0 << kInf;
    // Only a finite nonzero number over zero counts as a division by zero; infinity over zero is
    // an exact infinity.
    QTest::newRow("infinity over zero") << int(Divide) << kInf << 0.0 << kInf;
    QTest::newRow("quotient underflows") << int(Divide) << 1e-300 << 1e300 << 0.0;
    QTest::newRow("NaN over zero passes") << int(Divide) << kNaN << 0.0 << kNaN;
    // The two zeros compare equal here, although MODEL_COMPARE_DOUBLE itself tells them apart by
    // their sign bit.
    QTest::newRow("zero equals negative zero") << int(Equal) << 0.0 << -0.0 << 1.0;
    QTest::newRow("not equal") << int(Equal) << 1.0 << 2.0 << 0.0;
    QTest::newRow("less") << int(Less) << 0.0 << 5.0 << 1.0;
    QTest::newRow("not less") << int(Less) << 5.0 << 5.0 << 0.0;
    QTest::newRow("infinity is greater") << int(Greater) << kInf << 13.0 << 1.0;
    QTest::newRow("not greater") << int(Greater) << 13.0 << 13.0 << 0.0;
}

void FloatChecksTest::results()
{
    QFETCH(int, op);
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(double, result);
    MODEL_COMPARE_DOUBLE(apply(Operation(op), a, b), result);
}

// Each row gives only the message; traps() derives the exception type from it, so a new message
// has to fit that choice.
void FloatChecksTest::traps_data()
{
    QTest::addColumn<int>("op");
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<QByteArray>("message");

    const QByteArray invalid = "Invalid floating point operation";
    const QByteArray byZero = "Floating point division by zero";
    const QByteArray overflow = "Floating point overflow";
    QTest::newRow("zero times infinity") << int(Multiply) << 0.0 << kInf << invalid;
    QTest::newRow("minus infinity times negative zero")
            << int(Multiply) << -kInf << -0.0 << invalid;
    QTest::newRow("product overflows") << int(Multiply) << 1e308 << 10.0 << overflow;
    QTest::newRow("negative product overflows") << int(Multiply) << -1e200 << 1e200 << overflow;
    QTest::newRow("one over zero") << int(Divide) << 1.0 << 0.0 << byZero;
    QTest::newRow("over negative zero") << int(Divide) << -5.0 << -0.0 << byZero;
    // Zero over zero has no defined value, so it is an invalid operation and not a division by
    // zero.
    QTest::newRow("zero over zero") << int(Divide) << 0.0 << 0.0 << invalid;
    QTest::newRow("infinity over infinity") << int(Divide) << kInf << -kInf << invalid;
    // The divisor is denormal but not zero: the quotient, about 1e320, is too large, so overflow
    // is reported.
    QTest::newRow("quotient overflows") << int(Divide) << 1.0 << 1e-320 << overflow;
    // NaN passes through multiplication and division, but comparing it is an error.
    QTest::newRow("equal with NaN") << int(Equal) << kNaN << kNaN << invalid;
    QTest::newRow("less with NaN") << int(Less) << 0.0 << kNaN << invalid;
    QTest::newRow("greater with NaN") << int(Greater) << kNaN << 0.0 << invalid;
}

void FloatChecksTest::traps()
{
    QFETCH(int, op);
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(QByteArray, message);
    // The macro uses the exception type in typeid, so it must be fixed at compile time; hence two
    // branches instead of a type column.
    if (message.endsWith("overflow"))
        MODEL_EXPECT_ERROR(apply(Operation(op), a, b), std::overflow_error, message);
    else
        MODEL_EXPECT_ERROR(apply(Operation(op), a, b), std::domain_error, message);
}

void FloatChecksTest::roundToInt64_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<qint64>("rounded");

    QTest::newRow("half to even, down") << 2452.5 << qint64(2452);
    QTest::newRow("half to even, up") << 3.5 << qint64(4);
    QTest::newRow("negative half to even") << -2.5 << qint64(-2);
    // The largest double below 0.5. Adding 0.5 and truncating would give 1, because that sum
    // rounds up to 1.0.
    QTest::newRow("just below a half") << 0.49999999999999994 << qint64(0);
    // The product is about 15.45, so it rounds down to 15.
    QTest::newRow("level bar of 2.4525 hPa") << 6.3 * 2.4525 << qint64(15);
    QTest::newRow("odd half up") << 15.5 << qint64(16);
    QTest::newRow("negative zero") << -0.0 << qint64(0);
    // Doubles just below 2^63 are 1024 apart, so this one is 2^63 - 1024.
    QTest::newRow("largest double below 2^63")
            << std::nextafter(kTwoTo63, 0.0) << qint64(9223372036854774784LL);
    QTest::newRow("most negative allowed")
            << -std::nextafter(kTwoTo63, 0.0) << qint64(-9223372036854774784LL);
}

void FloatChecksTest::roundToInt64()
{
    QFETCH(double, x);
    QFETCH(qint64, rounded);
    // QCOMPARE needs both sides to have one type, and qint64 is not the same type as std::int64_t
    // on every platform.
    QCOMPARE(qint64(checkedRoundToInt64(x)), rounded);
}

void FloatChecksTest::roundToInt64Traps_data()
{
    QTest::addColumn<double>("x");

    QTest::newRow("2^63") << kTwoTo63;
    // A 64-bit signed integer can hold -2^63, yet it must be refused: the accepted range is
    // symmetric, ending at 2^63 - 1024 on both sides.
    QTest::newRow("-2^63") << -kTwoTo63;
    QTest::newRow("1e19") << 1e19;
    QTest::newRow("infinity") << kInf;
    QTest::newRow("minus infinity") << -kInf;
    QTest::newRow("NaN") << kNaN;
}

void FloatChecksTest::roundToInt64Traps()
{
    QFETCH(double, x);
    // Out-of-range values raise the invalid-operation error too, not std::overflow_error.
    MODEL_EXPECT_ERROR(checkedRoundToInt64(x), std::domain_error,
                       "Invalid floating point operation");
}

QTEST_APPLESS_MAIN(FloatChecksTest)
#include "test_float_checks.moc"
