// SPDX-License-Identifier: MIT
#include "access/access_keys.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSlider>
#include <QStringList>

#include "lesson/depthgauge.h"
#include "lesson/message_boxes.h"
#include "access/spoken_results.h"

namespace AccessKeys {

namespace {

QKeySequence altKey(Qt::Key letter)
{
    return QKeySequence(Qt::ALT | letter);
}

QString keyText(Qt::Key letter)
{
    return altKey(letter).toString(QKeySequence::NativeText);
}

// A key that moves the focus. Shortcut is the reason a label's own access
// key gives, so a box takes the focus with its text selected, ready to be
// typed over, and a screen reader says why the focus moved.
void focusKey(TfDepthgauge *window, Qt::Key letter, QWidget *(*target)(TfDepthgauge *))
{
    auto *key = new QShortcut(altKey(letter), window);
    // A key held down moves the focus once; the repeats would only repeat it.
    key->setAutoRepeat(false);
    QObject::connect(key, &QShortcut::activated, window,
                     [window, target] { target(window)->setFocus(Qt::ShortcutFocusReason); });
}

// Enables a key while the button it stands in for is hidden.
class IdleWhileHidden : public QObject
{
public:
    IdleWhileHidden(QWidget *button, QShortcut *key) : QObject(button), m_key(key)
    {
        m_key->setEnabled(button->isHidden());
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Sent whenever the button is shown or hidden, whether or not the
        // window is on the screen yet.
        if (event->type() == QEvent::ShowToParent)
            m_key->setEnabled(false);
        else if (event->type() == QEvent::HideToParent)
            m_key->setEnabled(true);
        return false;
    }

private:
    QShortcut *m_key;
};

// Qt 6.4: QComboBox searches by a letter typed with Alt held; this filter keeps it out.
// The liquid list takes a typed letter as an initial and picks by it. With
// Alt held, a letter is an access key the pupil reached for, and a key that
// is none of the window's (Alt+B, a slip of the fingers) must not pick Benzene
// behind the pupil's back. Alt with the arrows still opens the list.
class NoPickByAltLetter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<const QKeyEvent *>(event);
        return key->modifiers().testFlag(Qt::AltModifier) && !key->text().isEmpty()
                && key->text().at(0).isPrint();
    }
};

// Orca 43: reads a window's description at each activation; the list is dropped once left.
// The key list is told once, as the window is first met: Orca reads a
// window's description each time the window is activated, and a box closing
// activates it again, so every box would be followed by the whole list. Once
// the window has been left (a box opened, another window chosen), it keeps
// its name alone; F1 gives the list again.
class DescribedOnce : public QObject
{
public:
    explicit DescribedOnce(QWidget *window) : QObject(window), m_window(window) { }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_window)
            return false;
        if (event->type() == QEvent::WindowActivate) {
            m_met = true;
        } else if (event->type() == QEvent::WindowDeactivate && m_met) {
            m_window->setAccessibleDescription(QString());
            m_window->removeEventFilter(this);
        }
        return false;
    }

private:
    QWidget *m_window;
    bool m_met = false;
};

void windowKey(TfDepthgauge *window, const QKeySequence &sequence, void (*run)(TfDepthgauge *))
{
    auto *key = new QShortcut(sequence, window);
    key->setAutoRepeat(false);
    QObject::connect(key, &QShortcut::activated, window, [window, run] { run(window); });
}

} // namespace

void install(TfDepthgauge *window)
{
    focusKey(window, Qt::Key_L, [](TfDepthgauge *w) -> QWidget * { return w->cobLiquids; });
    focusKey(window, Qt::Key_D, [](TfDepthgauge *w) -> QWidget * { return w->edDensity; });
    focusKey(window, Qt::Key_E, [](TfDepthgauge *w) -> QWidget * {
        // Whichever of the two sets the depth now.
        return w->tbManometer->isHidden() ? static_cast<QWidget *>(w->edDepth) : w->tbManometer;
    });
    focusKey(window, Qt::Key_P, [](TfDepthgauge *w) -> QWidget * { return w->edPressure; });
    // The button's own key: Qt takes it only while the button is shown, and
    // tells assistive technology of it as the button's key binding. It presses
    // the button as Space does, and leaves the focus where it is, in the box
    // the pupil typed in.
    window->btCalc->setShortcut(altKey(Qt::Key_C));
    // While the button is hidden the key must still do nothing: unclaimed, it
    // would reach the focused control as a letter, and the liquid list would
    // pick Chloroform by its initial. A second key of the window claims it
    // then, and only then, since two claims at once would leave the button
    // unpressed as an ambiguous key.
    auto *idle = new QShortcut(altKey(Qt::Key_C), window);
    window->cobLiquids->installEventFilter(new NoPickByAltLetter(window->cobLiquids));
    window->btCalc->installEventFilter(new IdleWhileHidden(window->btCalc, idle));
    windowKey(window, altKey(Qt::Key_M), [](TfDepthgauge *) { sayDrawing(); });
    windowKey(window, QKeySequence(Qt::Key_F1), [](TfDepthgauge *w) { showKeys(w); });
    window->setAccessibleDescription(windowDescription());
    window->installEventFilter(new DescribedOnce(window));
}

void sayDrawing()
{
    if (const TfDepthgauge *window = fDepthgauge)
        SpokenResults::sayWords(window->Shape1->accessibleDescription());
}

void showKeys(QWidget *parent)
{
    MessageBoxes::show(parent, QStringLiteral("Keys"), keysText(), MessageBoxes::Kind::Information);
}

QString keysText()
{
    const QStringList lines = {
            QStringLiteral("%1: the liquid list; there Up and Down pick, %2 opens it.")
                    .arg(keyText(Qt::Key_L),
                         altKey(Qt::Key_Down).toString(QKeySequence::NativeText)),
            QStringLiteral("%1: the density box.").arg(keyText(Qt::Key_D)),
            QStringLiteral("%1: the depth, the slider or in manual mode the depth box.")
                    .arg(keyText(Qt::Key_E)),
            QStringLiteral("%1: the pressure box.").arg(keyText(Qt::Key_P)),
            QStringLiteral("%1: Calculate, in manual mode.").arg(keyText(Qt::Key_C)),
            QStringLiteral("%1: says what the drawing shows.").arg(keyText(Qt::Key_M)),
            QStringLiteral("%1: this list of keys.")
                    .arg(QKeySequence(Qt::Key_F1).toString(QKeySequence::NativeText)),
    };
    return lines.join(QLatin1Char('\n'));
}

QString keyFor(const QWidget *control)
{
    const TfDepthgauge *window = fDepthgauge;
    if (!window || !control)
        return QString();
    if (control == window->cobLiquids)
        return keyText(Qt::Key_L);
    if (control == window->edDensity)
        return keyText(Qt::Key_D);
    if (control == window->tbManometer
        || (control == window->edDepth && window->tbManometer->isHidden()))
        return keyText(Qt::Key_E);
    if (control == window->edPressure)
        return keyText(Qt::Key_P);
    if (control == window->btCalc)
        return window->btCalc->shortcut().toString(QKeySequence::NativeText);
    return QString();
}

QString windowDescription()
{
    return QStringLiteral("A physics simulation of the hydrostatic pressure in liquids. "
                          "%1 goes to the liquid list, where the arrow keys pick a liquid; "
                          "%2 to the density; %3 to the depth; %4 to the pressure. "
                          "With the slider switched off in the Options menu, "
                          "%5 presses Calculate. %6 says what the drawing shows; "
                          "%7 lists these keys.")
            .arg(keyText(Qt::Key_L), keyText(Qt::Key_D), keyText(Qt::Key_E), keyText(Qt::Key_P),
                 keyText(Qt::Key_C), keyText(Qt::Key_M),
                 QKeySequence(Qt::Key_F1).toString(QKeySequence::NativeText));
}

} // namespace AccessKeys
