#include "app/depthgauge.h"

// Not built yet: the liquid choice arrives with the simulation work.
void TfDepthgauge::cobLiquidsChange(QObject*) {}
