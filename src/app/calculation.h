// The path from the input boxes to the shown pressure.
#pragma once

#include <string>

// Reads density and depth from their boxes into Density and Depth, writes the
// depth back with two decimals, checks both and shows the first problem in the
// "Data error" box. Mess is empty when the inputs passed.
void ReadData(double& Density, double& Depth, std::string& Mess);

// Pressure [hPa] for Density [g/cm³], Depth [cm], G [m/s²]; writes it into the
// pressure box in the checked unit, rounded to Decimals.
double CalculatePressure(double Density, double Depth, double G, int Decimals);
