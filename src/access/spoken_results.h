// SPDX-License-Identifier: MIT
// What a screen reader says without the pupil moving: a change of the depth,
// the pressure or the liquid is said at once, as a notification.
//
// Qt 6.4: no announcement event (Qt 6.8 has one); a shown notification stands in for it.
// Qt 6.4 tells assistive technology of a new name or description with an
// event that carries the object rather than the new text, and Orca 43 cannot
// speak it. What Orca 43 does speak unasked is a notification that is shown:
// it reads the notification's name then. So the window holds one, of no
// size, told as shown anew with each new result.
#pragma once

#include <QString>

#include <functional>

class QAccessibleInterface;
class QObject;
class QWidget;
class TfDepthgauge;

namespace SpokenResults {

// Makes the window's notification and watches the boxes and the liquid
// list: whatever a handler changes is said once when it has run to its end.
void install(TfDepthgauge *window);

// The program wrote a new text into a box: the density is said with its
// liquid, the depth and the pressure as the result, once the handler ends.
void boxWritten(const QWidget *box);

// Says a result even when its texts are what they were (Calculate pressed
// twice on the same values).
void sayResult();

// Says at once what is waiting to be said. Run before a message box opens,
// so that a pressure beyond range is said before its warning.
void sayNow();

// Says these words at once, after whatever was waiting (Alt+M, the drawing's
// words).
void sayWords(const QString &words);

// A data error ends the calculation before a pressure: the pressure box
// still holds the last result, which is not the pressure at the depth just
// written back, so what is said next gives the depth alone ("Depth 7.00 cm.").
// It holds for what the handler that called it left to say, and for nothing
// after: an error that wrote nothing back leaves the next result whole.
void sayWithoutPressure();

// What is said: the liquid's words ("Mercury, density 13.546 g/cm3.") and
// the result's ("Depth 2.50 cm, pressure 2.452 hPa.", or "Depth 0.00 cm, no
// pressure shown." while the pressure box is empty), in the window's texts.
QString liquidWords();
QString depthWords();
QString resultWords();

// Tests hear each announcement here, as it is made; no listener, none.
void setListener(std::function<void(const QString &)> listener);

// The notification's interface; null for any other object.
QAccessibleInterface *interfaceFor(QObject *object);

} // namespace SpokenResults
