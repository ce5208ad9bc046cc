// SPDX-License-Identifier: MIT
#include "lesson/calculation.h"

#include <stdexcept>

#include <QLineEdit>
#include <QSlider>
#include <QString>
#include <QAction>

#include "lesson/depthgauge.h"
#include "lesson/message_boxes.h"
#include "lesson/manometer.h"
#include "model/float_checks.h"
#include "model/number_text.h"
#include "model/pressure.h"

namespace {

constexpr double kDepthLimit = 5; // [cm], the deepest the probe goes

QString boxText(const std::string &text)
{
    return QString::fromStdString(text);
}

} // namespace

double readBoxNumber(const QString &text)
{
    const std::string bytes = text.toStdString();
    if (bytes.find('\0') == std::string::npos)
        return ReadNumber(bytes);
    try {
        return ReadNumber(bytes);
    } catch (const std::invalid_argument &) {
        // An error's message ends at its first NUL, so the report would quote
        // only the start of the text. The text with the visible symbol for NUL in
        // place of each one fails as well, and its message quotes all of it.
        QString visible = text;
        visible.replace(QChar(0), QChar(0x2400));
        ReadNumber(visible.toStdString());
        throw;
    }
}

void ReadData(double &Density, double &Depth, std::string &Mess)
{
    TfDepthgauge *window = fDepthgauge;
    Mess.clear();

    const QString densityText = window->edDensity->text();
    if (densityText.isEmpty()) {
        Mess = "Density value is missing!";
        window->edDensity->setFocus();
    } else {
        // Stored at once: a depth that is no number, read next, leaves it stored.
        Density = readBoxNumber(densityText);
    }

    const QString depthText = window->edDepth->text();
    if (depthText.isEmpty()) {
        if (Mess.empty()) {
            Mess = "Depth valus is missing!";
            window->edDepth->setFocus();
        }
    } else {
        Depth = readBoxNumber(depthText);
        // The box shows two decimals before any check, so a depth out of range is
        // already shown rounded when its message appears; Depth keeps what was read.
        TfDepthgauge::setBoxText(window->edDepth, boxText(FixedNumberText(Depth, 2)));
    }

    if (Mess.empty()) {
        // Checked comparisons: a NaN read from "Nan" traps here rather than
        // slipping through as "not less than" everything.
        if (!checkedGreater(Density, 0)) {
            Mess = "Density cannot be negative or zero!";
            window->edDensity->setFocus();
        } else if (checkedLess(Depth, 0)) {
            Mess = "Depth cannot be negative!";
            window->edDepth->setFocus();
        } else if (checkedGreater(Depth, kDepthLimit)) {
            Mess = "Depth cannot exceed 5 cm!";
            window->edDepth->setFocus();
        }
    }

    if (!Mess.empty()) {
        window->tell({LessonChange::Kind::DataError});
        MessageBoxes::show(window, QStringLiteral("Data error"), boxText(Mess),
                           MessageBoxes::Kind::Error);
    }
}

double CalculatePressure(double Density, double Depth, double G, int Decimals)
{
    TfDepthgauge *window = fDepthgauge;
    const double p = HydrostaticPressure(Density, Depth, G);
    // The marks, not sPUnit, say which unit the box shows; "hPa" is the unit
    // when no other is marked, and its own mark is not read.
    double shown = p;
    for (std::size_t place = 1; place < kUnitCount; ++place) {
        if (window->unitItem(place)->isChecked()) {
            shown = ConvertPressure(p, kUnitHPa, std::string(kPressureUnits[place].name));
            break;
        }
    }
    window->writePressure(shown, Decimals);
    // A later unit switch converts from the unrounded hPa value.
    window->rPressureOrigin = p;
    window->sPressureOriginUnit = kUnitHPa;
    return p;
}

void TfDepthgauge::btCalcClick(QObject *)
{
    std::string Mess;
    ReadData(rDensity, rDepth, Mess);
    if (!Mess.empty())
        return; // the box has been shown; the last result stays
    rPressure = CalculatePressure(rDensity, rDepth, rG, iDecimals);
    // Said even when the texts stay the same: the pupil asked for it.
    tell({LessonChange::Kind::Result});
    ShowManometer(rDepth, rPressure);
}

void TfDepthgauge::tbManometerChange(QObject *Sender)
{
    // One slider step is a hundredth of a centimetre; the text is read back
    // below, so the slider's depth passes the same checks as a typed one.
    setBoxText(edDepth, boxText(FixedNumberText(tbManometer->value() / 100.0, 2)));
    btCalcClick(Sender);
}
