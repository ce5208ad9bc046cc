// SPDX-License-Identifier: MIT
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QString>

#include <string>

#include "lesson/calculation.h"
#include "lesson/depthgauge.h"
#include "lesson/message_boxes.h"
#include "lesson/manometer.h"
#include "model/tables.h"
#include "model/number_text.h"
#include "model/pressure.h"

namespace {

constexpr double kPureWaterDensity = 1;     // [g/cm³]
constexpr double kWarmWaterDensity = 0.998; // [g/cm³]

// Recomputes the shown pressure, but only while a result is on screen: an
// empty box means no result, and nothing is brought back. The manometer is
// not redrawn; it keeps the depth and pressure of its last calculation.
void refreshResult(TfDepthgauge &window)
{
    if (window.edDensity->text().isEmpty() || window.edDepth->text().isEmpty()
        || window.edPressure->text().isEmpty())
        return;
    std::string Mess;
    ReadData(window.rDensity, window.rDepth, Mess);
    if (Mess.empty())
        window.rPressure
                = CalculatePressure(window.rDensity, window.rDepth, window.rG, window.iDecimals);
}

void chooseG(TfDepthgauge &window, QAction *item, double g)
{
    TfDepthgauge::setGroupMark(item, {window.mOptionsG1, window.mOptionsG2, window.mOptionsG3});
    window.rG = g; // applies from the next calculation; the shown value stays
}

void chooseDecimals(TfDepthgauge &window, QAction *item, int decimals)
{
    TfDepthgauge::setGroupMark(
            item, {window.mOptionsDecimals1, window.mOptionsDecimals2, window.mOptionsDecimals3});
    window.iDecimals = decimals;
    window.tell({LessonChange::Kind::PressureForm});
    refreshResult(window);
}

void chooseUnit(TfDepthgauge &window, std::size_t unitPlace)
{
    const std::string unit(kPressureUnits[unitPlace].name);
    // Everything that can fail is done before anything changes, so the marks,
    // sPUnit and the label never disagree after text that is no number.
    const QString text = window.edPressure->text();
    const bool shown = !text.isEmpty();
    double origin = window.rPressureOrigin;
    std::string originUnit = window.sPressureOriginUnit;
    double converted = 0;
    if (shown) {
        // While the box holds what was last written there, the unrounded value
        // behind it is converted, so hPa -> atm -> hPa gives back "5" and not
        // "5.065". Text the user typed is taken as it stands, in the label's unit.
        if (text != window.sShownPressureText) {
            origin = readBoxNumber(text);
            originUnit = window.laUPressure->text().toStdString();
        }
        converted = ConvertPressure(origin, originUnit, unit);
        RFormat(converted, window.iDecimals); // traps here, before any change
    }
    for (std::size_t place = 0; place < kUnitCount; ++place)
        window.unitItem(place)->setChecked(place == unitPlace);
    window.sPUnit = unit;
    window.tell({LessonChange::Kind::PressureForm});
    if (shown) {
        window.writePressure(converted, window.iDecimals);
        window.rPressureOrigin = origin;
        window.sPressureOriginUnit = originUnit;
    }
    TfDepthgauge::setCaption(window.laUPressure, QString::fromStdString(window.sPUnit));
}

} // namespace

void TfDepthgauge::mFileExitClick(QObject *)
{
    close();
}

void TfDepthgauge::mOptionsG1Click(QObject *)
{
    chooseG(*this, mOptionsG1, 9.8);
}
void TfDepthgauge::mOptionsG2Click(QObject *)
{
    chooseG(*this, mOptionsG2, 9.81);
}
void TfDepthgauge::mOptionsG3Click(QObject *)
{
    chooseG(*this, mOptionsG3, 10);
}

void TfDepthgauge::mOptionsPressure1Click(QObject *)
{
    unitItemClick(mOptionsPressure1);
}
void TfDepthgauge::mOptionsPressure2Click(QObject *)
{
    unitItemClick(mOptionsPressure2);
}
void TfDepthgauge::mOptionsPressure3Click(QObject *)
{
    unitItemClick(mOptionsPressure3);
}

void TfDepthgauge::unitItemClick(QObject *Sender)
{
    for (std::size_t place = 0; place < kUnitCount; ++place) {
        if (unitItem(place) == Sender)
            chooseUnit(*this, place);
    }
}

void TfDepthgauge::mOptionsDecimals1Click(QObject *)
{
    chooseDecimals(*this, mOptionsDecimals1, 1);
}
void TfDepthgauge::mOptionsDecimals2Click(QObject *)
{
    chooseDecimals(*this, mOptionsDecimals2, 2);
}
void TfDepthgauge::mOptionsDecimals3Click(QObject *)
{
    chooseDecimals(*this, mOptionsDecimals3, 3);
}

void TfDepthgauge::mOptionsWater1Click(QObject *)
{
    if (mOptionsWater1->isChecked()) {
        mOptionsWater1->setChecked(false);
        rWaterDensity = kWarmWaterDensity;
    } else {
        mOptionsWater1->setChecked(true);
        rWaterDensity = kPureWaterDensity;
    }
    // Only "Water" shows the water density: another liquid's density, or one
    // the user typed, is not overwritten behind the list's back.
    if (cobLiquids->currentIndex() == kWaterIndex)
        setBoxText(edDensity, QString::fromStdString(GeneralNumberText(rWaterDensity)));
    refreshResult(*this);
}

void TfDepthgauge::mOptionsTrackbarClick(QObject *)
{
    if (mOptionsTrackbar->isChecked()) {
        // Manual mode keeps what is on screen, the slider's position included.
        mOptionsTrackbar->setChecked(false);
        laDepth->setVisible(false);
        hideKeepingFocus(tbManometer, edDepth);
        setInputLook(edDepth, false);
        btCalc->setVisible(true);
        // From a fresh start nothing has the focus, and the first view has no
        // tab stop: the depth box, where the pupil types next, takes it, so a
        // screen reader says where the keys now go.
        if (!focusWidget())
            edDepth->setFocus(Qt::TabFocusReason);
    } else {
        mOptionsTrackbar->setChecked(true);
        laDepth->setVisible(true);
        tbManometer->setVisible(true);
        setInputLook(edDepth, true);
        hideKeepingFocus(btCalc, tbManometer);
        // The slider and the depth box must agree again: back to rest at 0.
        ResetManometer();
    }
}

void TfDepthgauge::mHelpAboutClick(QObject *)
{
    MessageBoxes::show(this, QStringLiteral("About \"Depthgauge\""),
                       QStringLiteral("Physics simulation:\r\n"
                                      "Hydrostatic pressure in liquids.\r\n\r\n"
                                      "Version 1.0, January 2023"),
                       MessageBoxes::Kind::Information);
}
