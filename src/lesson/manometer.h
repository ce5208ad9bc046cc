// SPDX-License-Identifier: MIT
// The manometer display: picture position, level bars, range warning, reset.
#pragma once

// Returns the display, the slider and the depth box to rest.
void ResetManometer();

// Lowers the manometer to Depth [cm] and draws the level bars for Pressure
// [hPa], or warns that the pressure is beyond the manometer's range.
void ShowManometer(double Depth, double Pressure);
