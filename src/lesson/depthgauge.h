// SPDX-License-Identifier: MIT
// The one window of the simulation: its controls (built from the stored layout
// resources/depthgauge.ui), its seventeen event handlers and its state fields.
#pragma once

#include <QMainWindow>
#include <QString>
#include <array>
#include <initializer_list>
#include <string>

// The class uic writes from the stored layout: every control, menu and menu
// item as a public member under its name in the layout.
#include "lesson/ui_depthgauge.h"
#include "model/tables.h"

class QAction;
class QLabel;
class QLineEdit;
class QWidget;

// What a handler has changed, told once it has written the boxes and the
// drawing. What a pupil hears and what assistive technology reads of the
// drawing follow from these; the handlers know nothing of either.
struct LessonChange
{
    enum class Kind {
        DataError,     // a data error's box comes next; the pressure box keeps the last result
        Result,        // Calculate or a slider move wrote a result, even one that reads as before
        DisplayAtRest, // the probe above the liquid, the levels even
        DisplayMeasuring, // the probe at depth, the U-tube showing pressure
        DisplayOverRange, // the probe at depth, the pressure beyond the manometer's range
        PressureForm,     // the pressure is now written in another unit or to other decimals
        BoxOpening,       // a message box opens next
        BoxWritten,       // the program wrote a new text into the box `control`
    };
    Kind kind;
    double depth = 0;                 // [cm], for the display's changes
    double pressure = 0;              // [hPa], for DisplayMeasuring
    int levelShift = 0;               // [layout px] each level moved, for DisplayMeasuring
    const QWidget *control = nullptr; // for BoxWritten
};

// The controls come from the layout's class, so each is written once, in the
// layout, and the window carries them under the same names (mMenu, cobLiquids,
// edDensity, tbManometer, ...).
class TfDepthgauge : public QMainWindow, public Ui::TfDepthgauge
{
    Q_OBJECT

public:
    // Sets fDepthgauge first, builds the window from its stored layout, binds
    // the events and runs FormCreate: a new object is in the start state.
    explicit TfDepthgauge(QWidget *parent = nullptr);
    ~TfDepthgauge() override;

    // The menu's separator line, which a layout file cannot name.
    QAction *Separator1 = nullptr;

    // Event handlers. Sender is the object that raised the event; none uses it.
    // Called directly (as tests and nested paths do) they are not guarded: an
    // error propagates to the caller. The bindings run them through the guard.
    void FormCreate(QObject *Sender);
    void mFileExitClick(QObject *Sender);
    void mOptionsG1Click(QObject *Sender);
    void mOptionsG2Click(QObject *Sender);
    void mOptionsG3Click(QObject *Sender);
    void mOptionsPressure1Click(QObject *Sender);
    void mOptionsPressure2Click(QObject *Sender);
    void mOptionsPressure3Click(QObject *Sender);
    void mOptionsDecimals1Click(QObject *Sender);
    void mOptionsDecimals2Click(QObject *Sender);
    void mOptionsDecimals3Click(QObject *Sender);
    void mOptionsWater1Click(QObject *Sender);
    void mOptionsTrackbarClick(QObject *Sender);
    void mHelpAboutClick(QObject *Sender);
    void cobLiquidsChange(QObject *Sender);
    void btCalcClick(QObject *Sender);
    void tbManometerChange(QObject *Sender);
    // Any item of the unit menu: chooses the unit of the table whose item
    // Sender is. The three handlers above are this one for their item.
    void unitItemClick(QObject *Sender);

    // State fields.
    int iDecimals = 0;        // decimals of the pressure box: 1, 2 or 3
    double rG = 0;            // acceleration of gravity [m/s²]
    double rDensity = 0;      // density as last read [g/cm³]
    double rDepth = 0;        // depth as last read [cm]
    double rPressure = 0;     // last computed pressure [hPa], never converted
    double rWaterDensity = 0; // density used for "Water" [g/cm³]
    std::string sPUnit;       // "hPa", "atm" or "mm Hg"

    // The text the program itself last wrote into the pressure box, and where
    // its value came from: the calculation's pressure in "hPa", or the number
    // the user typed, in the unit it was typed in. While the box still shows
    // that text, a unit switch converts from the origin rather than from the
    // rounded text or the previous switch's result, so a chain of switches
    // gives back the first text; typed text is read as it stands.
    QString sShownPressureText;
    double rPressureOrigin = 0;
    std::string sPressureOriginUnit;

    // Tells whatever follows the lesson what a handler has just changed.
    void tell(const LessonChange &change) { emit changed(change); }

    // Hides a control; where it has the keyboard focus, the focus goes to
    // successor first, as Qt moves it off a hidden control by Tab.
    static void hideKeepingFocus(QWidget *control, QWidget *successor);

    // The menu item of the unit table's unit at that place.
    QAction *unitItem(std::size_t place) const { return m_unitItems.at(place); }

    // View operations the logic uses.

    // Moves the slider from code. An unchanged position does nothing; a new one
    // runs tbManometerChange before returning, unguarded, as a user's move would.
    void setSliderPosition(int position);

    // Replaces a box's text. The text already there is not written again: Qt
    // would tell assistive technology of a change that is none (a screen
    // reader would read "0.00" once more) and reset the cursor and undo.
    static void setBoxText(QLineEdit *box, const QString &text);

    // The pressure box: writes RFormat(value, decimals) and remembers the text.
    void writePressure(double value, int decimals);
    void clearPressure();

    // The two looks of an input box: locked (read-only, no tab stop, cream) or
    // open (editable, tab stop, default colour).
    static void setInputLook(QLineEdit *box, bool locked);

    // Puts the mark on chosen and takes it off the others of its group.
    static void setGroupMark(QAction *chosen, std::initializer_list<QAction *> group);

    // Sets a label's caption and resizes it to its text, as auto-size labels do.
    static void setCaption(QLabel *label, const QString &caption);

signals:
    void changed(const LessonChange &change);

private:
    // Runs a handler as a toolkit event: any std::exception leaving it is shown
    // in the top-level error report and goes no further.
    void guarded(void (TfDepthgauge::*handler)(QObject *), QObject *sender);
    void bindEvents();
    void findUnitItems();
    std::array<QAction *, kUnitCount> m_unitItems {};
    // Every text the window writes into a box, each liquid's name and the
    // button's caption stand whole in their controls, which keep their sizes.
    void keepTextWhole();
};

// The one window, set as soon as it is allocated and never changed again.
extern TfDepthgauge *fDepthgauge;
