#include <QComboBox>
#include <QLineEdit>
#include <QString>

#include <array>

#include "window/depthgauge.h"
#include "window/manometer.h"
#include "model/number_text.h"

namespace {

constexpr int kCustomIndex = 0;
constexpr int kWaterIndex = 1;

// [g/cm³], by list index. Water's entry is a stand-in: it comes from the
// window's water setting at the moment of the pick.
constexpr std::array<double, 8> kDensities = {
        0,      // --Custom--: typed by the user
        1,      // Water
        1.026,  // Sea water
        0.789,  // Alcohol
        0.879,  // Benzene
        1.489,  // Chloroform
        0.655,  // Hexane
        13.546, // Mercury
};

} // namespace

void TfDepthgauge::cobLiquidsChange(QObject *)
{
    setInputLook(edDensity, true);
    double density = 0;
    const int index = cobLiquids->currentIndex();
    if (index == kCustomIndex)
        setInputLook(edDensity, false); // the box keeps whatever it holds
    else if (index == kWaterIndex)
        density = rWaterDensity;
    else if (index > kWaterIndex && index < static_cast<int>(kDensities.size()))
        density = kDensities[static_cast<std::size_t>(index)];
    if (cobLiquids->currentIndex() > kCustomIndex)
        setBoxText(edDensity, QString::fromStdString(GeneralNumberText(density)));
    // No result for the previous liquid stays on screen. A slider away from 0
    // recalculates once, inside the reset, with the density box as left above.
    ResetManometer();
}
