#include "app/calculation.h"

#include <QLineEdit>
#include <QSlider>
#include <QString>
#include <QAction>

#include "app/depthgauge.h"
#include "app/message_box.h"
#include "display/manometer.h"
#include "model/float_checks.h"
#include "model/number_text.h"
#include "model/pressure.h"

namespace {

constexpr double kDepthLimit = 5;  // [cm], the deepest the probe goes

QString BoxText(const std::string& text) { return QString::fromStdString(text); }

double ReadBox(const QString& text) { return ReadNumber(text.toStdString()); }

}  // namespace

void ReadData(double& Density, double& Depth, std::string& Mess) {
  TfDepthgauge* window = fDepthgauge;
  Mess.clear();

  const QString densityText = window->edDensity->text();
  if (densityText.isEmpty()) {
    Mess = "Density value is missing!";
    window->edDensity->setFocus();
  } else {
    // Stored at once: a depth that is no number, read next, leaves it stored.
    Density = ReadBox(densityText);
  }

  const QString depthText = window->edDepth->text();
  if (depthText.isEmpty()) {
    if (Mess.empty()) {
      Mess = "Depth valus is missing!";
      window->edDepth->setFocus();
    }
  } else {
    Depth = ReadBox(depthText);
    // The box shows two decimals before any check, so a depth out of range is
    // already shown rounded when its message appears; Depth keeps what was read.
    window->edDepth->setText(BoxText(FixedNumberText(Depth, 2)));
  }

  if (Mess.empty()) {
    // Checked comparisons: a NaN read from "Nan" traps here rather than
    // slipping through as "not less than" everything.
    if (!CheckedGreater(Density, 0)) {
      Mess = "Density cannot be negative or zero!";
      window->edDensity->setFocus();
    } else if (CheckedLess(Depth, 0)) {
      Mess = "Depth cannot be negative!";
      window->edDepth->setFocus();
    } else if (CheckedGreater(Depth, kDepthLimit)) {
      Mess = "Depth cannot exceed 5 cm!";
      window->edDepth->setFocus();
    }
  }

  if (!Mess.empty())
    MessageBoxes::Show(window, QStringLiteral("Data error"), BoxText(Mess), MessageBoxes::Kind::Error);
}

double CalculatePressure(double Density, double Depth, double G, int Decimals) {
  TfDepthgauge* window = fDepthgauge;
  const double p = HydrostaticPressure(Density, Depth, G);
  // The marks, not sPUnit, say which unit the box shows; "hPa" is the unit
  // when neither of the other two is marked.
  double shown = p;
  if (window->mOptionsPressure2->isChecked())
    shown = ConvertPressure(p, kUnitHPa, kUnitAtm);
  else if (window->mOptionsPressure3->isChecked())
    shown = ConvertPressure(p, kUnitHPa, kUnitMmHg);
  window->WritePressure(shown, Decimals);
  // A later unit switch converts from the unrounded hPa value.
  window->rPressureOrigin = p;
  window->sPressureOriginUnit = kUnitHPa;
  return p;
}

void TfDepthgauge::btCalcClick(QObject*) {
  std::string Mess;
  ReadData(rDensity, rDepth, Mess);
  if (!Mess.empty()) return;  // the box has been shown; the last result stays
  rPressure = CalculatePressure(rDensity, rDepth, rG, iDecimals);
  ShowManometer(rDepth, rPressure);
}

void TfDepthgauge::tbManometerChange(QObject* Sender) {
  // One slider step is a hundredth of a centimetre; the text is read back
  // below, so the slider's depth passes the same checks as a typed one.
  edDepth->setText(BoxText(FixedNumberText(tbManometer->value() / 100.0, 2)));
  btCalcClick(Sender);
}
