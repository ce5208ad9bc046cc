#include "app/calculation.h"

#include "app/depthgauge.h"

// Not built yet: the calculation flow arrives with the simulation work.
void ReadData(double&, double&, std::string& Mess) { Mess.clear(); }
double CalculatePressure(double, double, double, int) { return 0; }
void TfDepthgauge::btCalcClick(QObject*) {}
void TfDepthgauge::tbManometerChange(QObject*) {}
