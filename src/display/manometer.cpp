#include "display/manometer.h"

// Not built yet: the manometer display arrives with the simulation work.
void ResetManometer() {}
void ShowManometer(double, double) {}
