// SPDX-License-Identifier: MIT
// The pressure formula, ConvertPressure, IPower and RFormat, with the traps
// each can raise. RFormat's texts are checked under both separator settings.
#include <QObject>
#include <QTest>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "model/number_text.h"
#include "model/pressure.h"
#include "model_checks.h"

using model_checks::kBothSettings;
using model_checks::withSeparator;

namespace {

// Pins the pressure functions with tables of inputs and exact expected doubles or texts. Each
// _data method fills the rows and the method of the same name without the suffix runs once per
// row, fetching the columns by name, so names and types must agree on both sides. The separate
// Traps tables hold inputs that must end in an exception, and expectTrap derives the exception
// type from the message. Many rows fix the order of the arithmetic and not just the formula, so an
// algebraically equal rewrite can fail in the last bit or trap at another point.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

const QByteArray kInvalid = "Invalid floating point operation";
const QByteArray kByZero = "Floating point division by zero";
const QByteArray kOverflow = "Floating point overflow";

// The pressures of the worked examples [hPa and the converted units].
constexpr double kWater5cm = 4.905;
// The last digits of these constants matter, as the values are compared as doubles and also serve
// as inputs to the conversion and RFormat rows.
constexpr double kWater5cmAtm = 0.004842053307008885;
constexpr double kWater5cmMmHg = 3.6799605133267526;
constexpr double kMercury1cm = 13.288626000000002;
constexpr double kWaterOneHundredthCm = 0.009810000000000001;

// Overflow is expected as std::overflow_error, the other two messages as std::domain_error. The
// call comes in as a callable so that it runs inside the check that catches the exception; passing
// its result would throw before the check began.
template <typename Call>
void expectTrap(Call call, const QByteArray &message)
{
    if (message == kOverflow)
        MODEL_EXPECT_ERROR(call(), std::overflow_error, message);
    else
        MODEL_EXPECT_ERROR(call(), std::domain_error, message);
}

} // namespace

class PressureTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs after every data row as well, so a row with the decimal comma cannot affect the next
    // one.
    void cleanup() { SetNumberSeparators('.', ','); }

    void formula_data();
    void formula();
    void formulaTraps_data();
    void formulaTraps();
    void convert_data();
    void convert();
    void convertOverflows();
    void ipower_data();
    void ipower();
    void ipowerTraps_data();
    void ipowerTraps();
    void rformat_data();
    void rformat();
    void rformatTraps_data();
    void rformatTraps();
};

void PressureTest::formula_data()
{
    QTest::addColumn<double>("density");
    QTest::addColumn<double>("depth");
    QTest::addColumn<double>("g");
    QTest::addColumn<double>("pressure");

    QTest::newRow("water, 5 cm") << 1.0 << 5.0 << 9.81 << kWater5cm;
    QTest::newRow("water, 2.5 cm") << 1.0 << 2.5 << 9.81 << 2.4525;
    // Another order of the products gives 13.288626 here.
    QTest::newRow("mercury, 1 cm") << 13.546 << 1.0 << 9.81 << kMercury1cm;
    QTest::newRow("water, 0.01 cm") << 1.0 << 0.01 << 9.81 << kWaterOneHundredthCm;
    QTest::newRow("depth 0") << 1.0 << 0.0 << 10.0 << 0.0;
    // An infinite operand gives an infinite product without overflowing, so no trap is expected.
    // At depth 0 the same density meets infinity × 0, which is in the trap table.
    QTest::newRow("infinite density below the surface") << kInf << 2.0 << 9.81 << kInf;
    // A quiet NaN passes through the products unchanged. It equals nothing under ==, so this row
    // relies on the comparison macro treating two NaNs as the same.
    QTest::newRow("NaN density passes") << kNaN << 2.0 << 9.81 << kNaN;
    // Pairs with the 1.84e304 trap row to bracket the limit. With the factor 1000 × 9.81 = 9810,
    // 1.8e304 gives about 1.766e308, below the largest double of about 1.798e308, while 1.84e304
    // gives about 1.805e308.
    QTest::newRow("density just below the overflow") << 1.8e304 << 0.0 << 9.81 << 0.0;
}

void PressureTest::formula()
{
    QFETCH(double, density);
    QFETCH(double, depth);
    QFETCH(double, g);
    QFETCH(double, pressure);
    MODEL_COMPARE_DOUBLE(HydrostaticPressure(density, depth, g), pressure);
}

void PressureTest::formulaTraps_data()
{
    QTest::addColumn<double>("density");
    QTest::addColumn<double>("depth");
    QTest::addColumn<double>("g");
    QTest::addColumn<QByteArray>("message");

    QTest::newRow("infinite density at depth 0") << kInf << 0.0 << 9.81 << kInvalid;
    QTest::newRow("density 1e305") << 1e305 << 5.0 << 9.81 << kOverflow;
    // The final product would be 0, so the trap shows that the density is scaled before the depth
    // is multiplied in.
    QTest::newRow("density just too large") << 1.84e304 << 0.0 << 9.81 << kOverflow;
    // 1e306 × 9.8 alone would still fit in a double, so another factor must already have pushed
    // the product over the limit.
    QTest::newRow("density 1e306 overflows before g") << 1e306 << 1.0 << 9.8 << kOverflow;
}

void PressureTest::formulaTraps()
{
    QFETCH(double, density);
    QFETCH(double, depth);
    QFETCH(double, g);
    QFETCH(QByteArray, message);
    expectTrap([&] { return HydrostaticPressure(density, depth, g); }, message);
}

void PressureTest::convert_data()
{
    QTest::addColumn<double>("p");
    // The rows wrap their names in QByteArray because Qt Test stores a bare string literal as a
    // QString, which would not match this column type.
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    QTest::addColumn<double>("result");

    QTest::newRow("hPa to atm") << 1013.0 << QByteArray("hPa") << QByteArray("atm") << 1.0;
    QTest::newRow("hPa to mm Hg") << 1013.0 << QByteArray("hPa") << QByteArray("mm Hg") << 760.0;
    QTest::newRow("atm to mm Hg") << 1.0 << QByteArray("atm") << QByteArray("mm Hg") << 760.0;
    QTest::newRow("mm Hg to atm") << 760.0 << QByteArray("mm Hg") << QByteArray("atm") << 1.0;
    QTest::newRow("atm to hPa") << 1.0 << QByteArray("atm") << QByteArray("hPa") << 1013.0;
    // One multiplication by the constant 1013/760: not 1013.
    QTest::newRow("mm Hg to hPa") << 760.0 << QByteArray("mm Hg") << QByteArray("hPa")
                                  << 1013.0000000000001;
    QTest::newRow("3 mm Hg to hPa")
            << 3.0 << QByteArray("mm Hg") << QByteArray("hPa") << 3.9986842105263163;
    // One multiplication by 760/1013: P × 760 / 1013 would give ...986.
    QTest::newRow("0.1 hPa to mm Hg")
            << 0.1 << QByteArray("hPa") << QByteArray("mm Hg") << 0.07502467917077987;
    QTest::newRow("water 5 cm to atm")
            << kWater5cm << QByteArray("hPa") << QByteArray("atm") << kWater5cmAtm;
    QTest::newRow("water 5 cm to mm Hg")
            << kWater5cm << QByteArray("hPa") << QByteArray("mm Hg") << kWater5cmMmHg;
    // Equal names return the value untouched, whether or not the unit is known. The rows with NaN,
    // -0.0 and infinity show that no arithmetic or check happens on the way.
    QTest::newRow("equal names") << 2.5 << QByteArray("hPa") << QByteArray("hPa") << 2.5;
    QTest::newRow("equal unknown names") << 2.5 << QByteArray("bar") << QByteArray("bar") << 2.5;
    QTest::newRow("equal names keep NaN") << kNaN << QByteArray("atm") << QByteArray("atm") << kNaN;
    QTest::newRow("equal names keep negative zero")
            << -0.0 << QByteArray("mm Hg") << QByteArray("mm Hg") << -0.0;
    QTest::newRow("equal names keep infinity")
            << kInf << QByteArray("x") << QByteArray("x") << kInf;
    // An unknown target is treated like mm Hg: from hPa the factor is 760/1013, and from atm it is
    // 760, so 2 gives 1520.
    QTest::newRow("hPa to an unknown name")
            << 0.1 << QByteArray("hPa") << QByteArray("Pa") << 0.07502467917077987;
    QTest::newRow("atm to an unknown name")
            << 2.0 << QByteArray("atm") << QByteArray("bar") << 1520.0;
    // An unknown source is treated like mm Hg, so 3 is multiplied by 1013/760.
    QTest::newRow("unknown name to hPa")
            << 3.0 << QByteArray("bar") << QByteArray("hPa") << 3.9986842105263163;
    QTest::newRow("unknown name to atm") << 760.0 << QByteArray("bar") << QByteArray("atm") << 1.0;
    // The source again counts as mm Hg, but the names differ, so the value is not returned as it
    // is. It is divided by 760 as for atm, and 760 gives 1.
    QTest::newRow("unknown name to mm Hg") << 760.0 << QByteArray("") << QByteArray("mm Hg") << 1.0;
    QTest::newRow("names are case-sensitive")
            << 3.0 << QByteArray("HPA") << QByteArray("hPa") << 3.9986842105263163;
    // "mmHg" is not recognized, yet the result is right because an unknown target gets the mm Hg
    // factor anyway.
    QTest::newRow("one blank in mm Hg")
            << 1013.0 << QByteArray("hPa") << QByteArray("mmHg") << 760.0;
    QTest::newRow("infinity divides without a trap")
            << kInf << QByteArray("hPa") << QByteArray("atm") << kInf;
}

void PressureTest::convert()
{
    QFETCH(double, p);
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    QFETCH(double, result);
    MODEL_COMPARE_DOUBLE(ConvertPressure(p, from.toStdString(), to.toStdString()), result);
}

void PressureTest::convertOverflows()
{
    // The three exact results, about 1.0e311, -7.6e308 and 2.3e308, all lie beyond the largest
    // double. The negative one shows that the magnitude counts.
    MODEL_EXPECT_ERROR(ConvertPressure(1e308, "atm", "hPa"), std::overflow_error, kOverflow);
    MODEL_EXPECT_ERROR(ConvertPressure(-1e306, "atm", "mm Hg"), std::overflow_error, kOverflow);
    MODEL_EXPECT_ERROR(ConvertPressure(1.7e308, "mm Hg", "hPa"), std::overflow_error, kOverflow);
}

void PressureTest::ipower_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("n");
    QTest::addColumn<double>("result");

    QTest::newRow("10^3") << 10.0 << 3 << 1000.0;
    // A negative power is expected as the reciprocal of the positive one, with a single rounding
    // in the division.
    QTest::newRow("10^-3") << 10.0 << -3 << 1.0 / 1000.0;
    QTest::newRow("10^0") << 10.0 << 0 << 1.0;
    // The product starts at 1 and the loop does not run for n = 0, so the base plays no part.
    QTest::newRow("0^0") << 0.0 << 0 << 1.0;
    QTest::newRow("2^-10") << 2.0 << -10 << 1.0 / 1024.0;
    QTest::newRow("negative base, odd power") << -10.0 << 3 << -1000.0;
    // From about 10^23 repeated products and pow part: the loop gives the
    // double nearest 1e23, and its reciprocal is not the double nearest 1e-23.
    QTest::newRow("10^23") << 10.0 << 23 << 0x1.52d02c7e14af6p+76;
    QTest::newRow("10^-23") << 10.0 << -23 << 0x1.82db34012b252p-77;
    // The expected value repeats the multiplication step by step, since the rounding errors of 308
    // products need not lead to the double nearest 1e308.
    QTest::newRow("10^308") << 10.0 << 308 << [] {
        double b = 1;
        for (int i = 0; i < 308; ++i)
            b *= 10;
        return b;
    }();
}

void PressureTest::ipower()
{
    QFETCH(double, x);
    QFETCH(int, n);
    QFETCH(double, result);
    MODEL_COMPARE_DOUBLE(IPower(x, n), result);
}

void PressureTest::ipowerTraps_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("n");
    QTest::addColumn<QByteArray>("message");

    // The product is 0, and the reciprocal then divides by it.
    QTest::newRow("zero to a negative power") << 0.0 << -2 << kByZero;
    QTest::newRow("10^309") << 10.0 << 309 << kOverflow;
    // 1e-309 itself could be held as a denormal, but the product 10^309 comes first and exceeds
    // the range.
    QTest::newRow("10^-309 overflows before the division") << 10.0 << -309 << kOverflow;
}

void PressureTest::ipowerTraps()
{
    QFETCH(double, x);
    QFETCH(int, n);
    QFETCH(QByteArray, message);
    expectTrap([&] { return IPower(x, n); }, message);
}

void PressureTest::rformat_data()
{
    QTest::addColumn<char>("decimal");
    QTest::addColumn<char>("thousands");
    QTest::addColumn<double>("r");
    QTest::addColumn<int>("n");
    QTest::addColumn<QByteArray>("text");

    // The texts are written with a point; withSeparator adapts them as each row is added once per
    // separator setting.
    struct Row
    {
        const char *name;
        double r;
        int n;
        const char *text;
    };
    // The rows describe these steps: R × 10^N is rounded to an integer, ties to even, then divided
    // back and written without trailing zeros. If a nonzero R rounds to 0, R itself is written in
    // exponent form with N significant digits, but at least two. So 0.0005 at 3 decimals scales to
    // 0.5, rounds to 0 and gives "5.00E-4", while 0.0015 scales to 1.5, rounds to 2 and gives
    // "0.002". Zero is answered first, even for negative decimals, where other values give an
    // empty text.
    const Row rows[] = {
            {"water 5 cm, 3 decimals", kWater5cm, 3, "4.905"},
            // 4.905 × 100 is exactly 490.5, and ties go to the even 490.
            {"water 5 cm, 2 decimals", kWater5cm, 2, "4.9"},
            {"water 5 cm, 1 decimal", kWater5cm, 1, "4.9"},
            {"water 2.5 cm, 3 decimals", 2.4525, 3, "2.452"},
            {"water 2.5 cm, 2 decimals", 2.4525, 2, "2.45"},
            {"tie 0.0015 to even", 0.0015, 3, "0.002"},
            {"tie 0.0025 to even", 0.0025, 3, "0.002"},
            {"rounds to 0, exponent form", 0.0005, 3, "5.00E-4"},
            {"atm, 3 decimals", kWater5cmAtm, 3, "0.005"},
            {"atm, 2 decimals", kWater5cmAtm, 2, "4.8E-3"},
            {"atm, 1 decimal: two digits", kWater5cmAtm, 1, "4.8E-3"},
            {"mm Hg, 3 decimals", kWater5cmMmHg, 3, "3.68"},
            {"mm Hg, 2 decimals", kWater5cmMmHg, 2, "3.68"},
            {"mm Hg, 1 decimal", kWater5cmMmHg, 1, "3.7"},
            {"mercury, 3 decimals", kMercury1cm, 3, "13.289"},
            {"mercury, 2 decimals", kMercury1cm, 2, "13.29"},
            {"mercury, 1 decimal", kMercury1cm, 1, "13.3"},
            {"0.01 cm, 1 decimal", kWaterOneHundredthCm, 1, "9.8E-3"},
            {"0.01 cm, 2 decimals", kWaterOneHundredthCm, 2, "0.01"},
            {"0.01 cm, 3 decimals", kWaterOneHundredthCm, 3, "0.01"},
            {"whole number drops its zeros", 5.0, 3, "5"},
            {"negative value", -kWater5cm, 2, "-4.9"},
            // The exponent form shows R itself, not the rounded 0.
            {"negative value that rounds to 0", -0.0004, 3, "-4.00E-4"},
            {"zero", 0.0, 3, "0"},
            {"zero, negative decimals", 0.0, -1, "0"},
            {"negative zero", -0.0, 2, "0"},
            {"negative decimals", kWater5cm, -1, ""},
            {"no decimals, tie to even", 2.5, 0, "2"},
            {"no decimals, rounds to 0", 0.4, 0, "4.0E-1"},
            {"large but below 2^63 scaled", 9.2e15, 3, "9.2E15"},
            {"denormal rounds to 0", 1e-310, 3, "1.00E-310"},
    };
    // Every row runs under both settings, so the separator is checked in the plain and the
    // exponent form alike.
    for (const auto &s : kBothSettings) {
        for (const Row &row : rows)
            QTest::addRow("%s, %s", row.name, s.name)
                    << s.decimal << s.thousands << row.r << row.n << withSeparator(row.text, s);
    }
}

void PressureTest::rformat()
{
    QFETCH(char, decimal);
    QFETCH(char, thousands);
    QFETCH(double, r);
    QFETCH(int, n);
    QFETCH(QByteArray, text);
    // Must come before RFormat, which writes the decimal separator currently set.
    SetNumberSeparators(decimal, thousands);
    QCOMPARE(QByteArray::fromStdString(RFormat(r, n)), text);
}

void PressureTest::rformatTraps_data()
{
    QTest::addColumn<double>("r");
    QTest::addColumn<int>("n");
    QTest::addColumn<QByteArray>("message");

    QTest::newRow("NaN traps in the comparison with 0") << kNaN << 2 << kInvalid;
    // The comparison with 0 comes before the test for negative decimals, so the NaN traps here
    // instead of giving an empty text.
    QTest::newRow("NaN traps even with negative decimals") << kNaN << -1 << kInvalid;
    QTest::newRow("1e16 at 3 decimals is beyond 2^63") << 1e16 << 3 << kInvalid;
    // The scaled value 9.3e18 is just above 2^63, about 9.223e18, and no longer fits a signed
    // 64-bit integer. The 9.2e15 row of the other table scales to 9.2e18 and still fits. The next
    // two rows reach the same 9.3e18 with fewer decimals, one of them on the negative side.
    QTest::newRow("9.3e15 at 3 decimals") << 9.3e15 << 3 << kInvalid;
    QTest::newRow("9.3e16 at 2 decimals") << -9.3e16 << 2 << kInvalid;
    QTest::newRow("9.3e17 at 1 decimal") << 9.3e17 << 1 << kInvalid;
    QTest::newRow("infinity") << kInf << 2 << kInvalid;
    QTest::newRow("minus infinity") << -kInf << 3 << kInvalid;
    // The product 1e309 already leaves the double range, so overflow is reported before the
    // integer limit comes into play.
    QTest::newRow("1e306 at 3 decimals overflows") << 1e306 << 3 << kOverflow;
    // R is harmless here; the power 10^400 overflows before it is used.
    QTest::newRow("too many decimals overflow 10^N") << 1.0 << 400 << kOverflow;
}

void PressureTest::rformatTraps()
{
    QFETCH(double, r);
    QFETCH(int, n);
    QFETCH(QByteArray, message);
    expectTrap([&] { return RFormat(r, n); }, message);
}

QTEST_APPLESS_MAIN(PressureTest)
#include "test_pressure.moc"
