// SPDX-License-Identifier: MIT
// The path from the input boxes to the shown pressure.
#pragma once

#include <string>

class QString;

// Reads density and depth from their boxes into Density and Depth, writes the
// depth back with two decimals, checks both and shows the first problem in the
// "Data error" box. Mess is empty when the inputs passed.
void ReadData(double &Density, double &Depth, std::string &Mess);

// Pressure [hPa] for Density [g/cm³], Depth [cm], G [m/s²]; writes it into the
// pressure box in the checked unit, rounded to Decimals.
double CalculatePressure(double Density, double Depth, double G, int Decimals);

// Reads a box's text as a number (the number forms' reading, on its UTF-8
// bytes); the conversion error quotes the whole text, a NUL in it as "␀".
double readBoxNumber(const QString &text);
