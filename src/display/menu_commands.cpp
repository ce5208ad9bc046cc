/*
 * Gives the window's menu handlers empty bodies, so calling one changes no state and returns at
 * once, in whatever order they run.
 */
#include "app/depthgauge.h"

// Not built yet: the menu commands arrive with the simulation work.
void TfDepthgauge::mFileExitClick(QObject*) {}
// The sender parameter stays unnamed because no body reads it, which avoids unused-parameter
// warnings.
void TfDepthgauge::mOptionsG1Click(QObject*) {}
void TfDepthgauge::mOptionsG2Click(QObject*) {}
void TfDepthgauge::mOptionsG3Click(QObject*) {}
void TfDepthgauge::mOptionsPressure1Click(QObject*) {}
void TfDepthgauge::mOptionsPressure2Click(QObject*) {}
void TfDepthgauge::mOptionsPressure3Click(QObject*) {}
void TfDepthgauge::mOptionsDecimals1Click(QObject*) {}
void TfDepthgauge::mOptionsDecimals2Click(QObject*) {}
void TfDepthgauge::mOptionsDecimals3Click(QObject*) {}
void TfDepthgauge::mOptionsWater1Click(QObject*) {}
void TfDepthgauge::mOptionsTrackbarClick(QObject*) {}
void TfDepthgauge::mHelpAboutClick(QObject*) {}
