// Hydrostatic pressure, the three pressure units and the rounding of the shown
// pressure. Standard C++ only.
#pragma once

#include <string>

inline constexpr const char *kUnitHPa = "hPa";
inline constexpr const char *kUnitAtm = "atm";
inline constexpr const char *kUnitMmHg = "mm Hg";

// Pressure [hPa] of a liquid of density [g/cm³] at depth [cm] under g [m/s²].
double HydrostaticPressure(double density, double depth, double g);

// p given in fromUnit, expressed in toUnit ("hPa", "atm", "mm Hg"; any other
// name is no error and takes the fallback branch of ConvertPressure).
double ConvertPressure(double p, const std::string &fromUnit, const std::string &toUnit);

// x to the integer power n, by repeated multiplication.
double IPower(double x, int n);

// The text of r rounded to n decimals, as shown in the pressure box.
std::string RFormat(double r, int n);
