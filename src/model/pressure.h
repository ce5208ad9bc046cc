// SPDX-License-Identifier: MIT
// Hydrostatic pressure, the three pressure units and the rounding of the shown
// pressure. Standard C++ only.
#pragma once

#include <string>

#include "model/tables.h"

// The three units' names, as the unit table holds them.
inline constexpr const char *kUnitHPa = kPressureUnits[0].name.data();
inline constexpr const char *kUnitAtm = kPressureUnits[1].name.data();
inline constexpr const char *kUnitMmHg = kPressureUnits[2].name.data();

// Pressure [hPa] of a liquid of density [g/cm³] at depth [cm] under g [m/s²].
double HydrostaticPressure(double density, double depth, double g);

// p given in fromUnit, expressed in toUnit, by the unit table's conversions.
// A name outside the table is no error: as fromUnit it is taken for "mm Hg",
// as toUnit it takes its fromUnit's conversion for other names.
double ConvertPressure(double p, const std::string &fromUnit, const std::string &toUnit);

// x to the integer power n, by repeated multiplication.
double IPower(double x, int n);

// The text of r rounded to n decimals, as shown in the pressure box.
std::string RFormat(double r, int n);
