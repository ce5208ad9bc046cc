// SPDX-License-Identifier: MIT
#include <QComboBox>
#include <QLineEdit>
#include <QString>

#include "lesson/depthgauge.h"
#include "lesson/manometer.h"
#include "model/tables.h"
#include "model/number_text.h"

void TfDepthgauge::cobLiquidsChange(QObject *)
{
    setInputLook(edDensity, true);
    double density = 0;
    const int index = cobLiquids->currentIndex();
    if (index == kCustomIndex)
        setInputLook(edDensity, false); // the box keeps whatever it holds
    else if (index == kWaterIndex)
        density = rWaterDensity; // the entry's own density is a stand-in
    else if (index > kCustomIndex && index < static_cast<int>(kLiquids.size()))
        density = kLiquids[static_cast<std::size_t>(index)].density;
    if (cobLiquids->currentIndex() > kCustomIndex)
        setBoxText(edDensity, QString::fromStdString(GeneralNumberText(density)));
    // No result for the previous liquid stays on screen. A slider away from 0
    // recalculates once, inside the reset, with the density box as left above.
    ResetManometer();
}
