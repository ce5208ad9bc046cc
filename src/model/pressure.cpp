// SPDX-License-Identifier: MIT
#include "model/pressure.h"

#include <cmath>
#include <cstdint>

#include "model/float_checks.h"
#include "model/number_text.h"

namespace {

double convert(double p, Conversion conversion)
{
    switch (conversion.step) {
    case Conversion::Step::Multiply:
        return checkedMultiply(p, conversion.by);
    case Conversion::Step::Divide:
        return checkedDivide(p, conversion.by);
    case Conversion::Step::None:
        break;
    }
    return p;
}

} // namespace

double HydrostaticPressure(double density, double depth, double g)
{
    // The order of the products is part of the result's last digit.
    double a = checkedMultiply(1000.0, density); // [kg/m³]
    a = checkedMultiply(a, g);
    double b = checkedMultiply(0.01, depth); // [m]
    b = checkedMultiply(b, a);               // [Pa]
    return checkedMultiply(b, 0.01);         // [hPa]
}

double ConvertPressure(double p, const std::string &fromUnit, const std::string &toUnit)
{
    if (fromUnit == toUnit)
        return p;
    const int from = unitIndex(fromUnit);
    const PressureUnit &unit = kPressureUnits[std::size_t(from >= 0 ? from : kUnitOfOtherNames)];
    // The entry for the unit itself is reached only from a name outside the
    // table, taken for "mm Hg": to "mm Hg" it converts as to any other name.
    const int to = unitIndex(toUnit);
    if (to < 0 || unit.name == toUnit)
        return convert(p, unit.otherwise);
    return convert(p, unit.to[std::size_t(to)]);
}

double IPower(double x, int n)
{
    // Repeated multiplication, not pow: the two part in the last digit from
    // about 10^23 on, and the shown pressure depends on it.
    double b = 1.0;
    const long long count = n < 0 ? -static_cast<long long>(n) : n;
    for (long long i = 0; i < count; ++i)
        b = checkedMultiply(b, x);
    if (n < 0)
        b = checkedDivide(1.0, b);
    return b;
}

std::string RFormat(double r, int n)
{
    if (checkedEqual(r, 0.0))
        return "0";
    if (n < 0)
        return "";
    const double s = IPower(10.0, n);
    const std::int64_t k = checkedRoundToInt64(checkedMultiply(r, s));
    const double r2 = checkedDivide(static_cast<double>(k), s);
    // A value that rounds to 0 still shows its first digits, from R itself.
    if (checkedGreater(IPower(10.0, -n), std::fabs(r2)))
        return ExponentNumberText(r, n);
    return GeneralNumberText(r2);
}
