// SPDX-License-Identifier: MIT
#include "access/edit_and_list_interfaces.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPointer>
#include <QStringList>

#include <algorithm>

#include "access/access_keys.h"
#include "access/box_text.h"
#include "access/bus_reach.h"
#include "access/interface_helpers.h"
#include "access/qt_interface_wrapper.h"

namespace {

// The control's access key goes with its first action: a screen reader
// reads a control's key from there, whatever the action.
QStringList bindingsOf(const QWidget *control, const QStringList &actions, const QString &action)
{
    const QString key = AccessKeys::keyFor(control);
    if (key.isEmpty() || actions.isEmpty() || action != actions.first())
        return {};
    return {key};
}

// Orca 43: joins empty attribute runs and reads a box one short; one whole run stands in.
// An edit box has no text attributes, and Qt's own interface says so with a
// run of no length at every offset (start = end = offset). Orca 43 joins runs
// to cut a text by language and ends the joined run where the last one ends,
// at the last offset, so it read a box one character short: "0.0" for
// "0.02". One run holds the whole text instead.
void wholeRun(int characters, int *startOffset, int *endOffset)
{
    *startOffset = 0;
    *endOffset = characters;
}

// Qt 6.4: a combo box has no text, so Orca 43 read "none"; its current entry stands in.
// The liquid list's text is its current entry: Orca reads a combo box's
// value from its text when no child is selected, and Qt 6.4 offers no
// selection to read, so without a text it said "none".
class ChoiceText : public InterfaceHelpers::ReadOnlyText
{
public:
    explicit ChoiceText(const QComboBox *combo) : m_combo(combo) { }

    QString shownText() const override { return current(); }
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int *startOffset, int *endOffset) const override
    {
        m_read.take(current(), QFont());
        return m_read.item(BoxText::Where::Before, offset, boundaryType, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int *startOffset, int *endOffset) const override
    {
        m_read.take(current(), QFont());
        return m_read.item(BoxText::Where::After, offset, boundaryType, startOffset, endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                         int *endOffset) const override
    {
        m_read.take(current(), QFont());
        return m_read.item(BoxText::Where::At, offset, boundaryType, startOffset, endOffset);
    }

private:
    QString current() const
    {
        return m_combo->isEditable() ? m_combo->lineEdit()->text() : m_combo->currentText();
    }

    const QComboBox *m_combo;
    mutable BoxText m_read;
};

// Qt's own actions of an edit box or the list, each carried out only within
// a user's reach (opening or closing the list runs nothing, but needs the
// list within reach all the same), with the control's access key as the key
// binding of the first.
class KeyedControlInterface : public QtInterfaceWrapper, public QAccessibleActionInterface
{
public:
    KeyedControlInterface(QWidget *control, QAccessibleInterface *qts)
        : QtInterfaceWrapper(control, qts), m_control(control)
    { }

    QStringList actionNames() const override
    {
        return qtsActions() ? qtsActions()->actionNames() : QStringList();
    }
    QString localizedActionName(const QString &action) const override
    {
        return qtsActions() ? qtsActions()->localizedActionName(action) : QString();
    }
    QString localizedActionDescription(const QString &action) const override
    {
        return qtsActions() ? qtsActions()->localizedActionDescription(action) : QString();
    }
    void doAction(const QString &action) override
    {
        if (qtsActions() && BusReach::userCanReach(m_control))
            qtsActions()->doAction(action);
    }
    QStringList keyBindingsForAction(const QString &action) const override
    {
        return bindingsOf(m_control, actionNames(), action);
    }

private:
    QPointer<QWidget> m_control;
};

// An edit box: Qt's own interface, with the access key as the key binding of
// its first action, the text as one attribute run, its characters read and
// placed by BoxText, and every move and write a client asks for first held
// against the user's reach and the text's bounds.
class LineEditInterface : public KeyedControlInterface,
                          public QAccessibleTextInterface,
                          public QAccessibleEditableTextInterface
{
public:
    LineEditInterface(QLineEdit *box, QAccessibleInterface *qts)
        : KeyedControlInterface(box, qts), m_box(box)
    { }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return qtsText() ? static_cast<QAccessibleTextInterface *>(this) : nullptr;
        if (t == QAccessible::EditableTextInterface)
            return qtsEditable() ? static_cast<QAccessibleEditableTextInterface *>(this) : nullptr;
        if (t == QAccessible::ActionInterface)
            return qtsActions() ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
        return QtInterfaceWrapper::interface_cast(t);
    }

    // Qt 6.4: a read-only box is told as editable, and no box as selectable; corrected here.
    QAccessible::State state() const override
    {
        QAccessible::State s = QtInterfaceWrapper::state();
        if (!m_box)
            return s;
        s.editable = !m_box->isReadOnly();
        s.readOnly = m_box->isReadOnly();
        s.selectable = true;
        if (m_box->hasSelectedText())
            s.selected = true;
        if (m_box->contextMenuPolicy() != Qt::NoContextMenu
            && m_box->contextMenuPolicy() != Qt::PreventContextMenu)
            s.hasPopup = true;
        return s;
    }
    void setText(QAccessible::Text t, const QString &text) override
    {
        if (t == QAccessible::Value && !BusReach::userCanType(m_box))
            return;
        QtInterfaceWrapper::setText(t, text);
    }

    // Qt 6.4: offsets beyond the text pad it or take memory as sent; they are refused here.
    // The text. A client moves the caret and the selection, and writes text,
    // only where a user's click and keys could: in a box within reach, and
    // text only into one that is not read-only. Offsets outside the text name
    // no place a user could reach: a write or a move there is refused, where
    // Qt's own would pad the text with spaces or let the number sent decide
    // how much memory is taken. A read clamps its range to the text, as Qt's own reading does, and
    // costs what it returns, not what the client sends.
    void addSelection(int startOffset, int endOffset) override
    {
        setSelection(0, startOffset, endOffset);
    }
    QString attributes(int, int *startOffset, int *endOffset) const override
    {
        wholeRun(characterCount(), startOffset, endOffset);
        return QString();
    }
    int cursorPosition() const override { return qtsText() ? qtsText()->cursorPosition() : 0; }
    QRect characterRect(int offset) const override
    {
        if (!m_box || offset < 0 || offset >= characterCount() || shownText().isEmpty())
            return QRect();
        return placesOf(offset, offset + 1);
    }
    // The rectangle that holds the characters from startOffset up to
    // endOffset, clamped to the text; a null one for a range with none.
    QRect rangeRect(int startOffset, int endOffset) const
    {
        startOffset = std::max(startOffset, 0);
        endOffset = std::min(endOffset, characterCount());
        if (!m_box || startOffset >= endOffset || shownText().isEmpty())
            return QRect();
        return placesOf(startOffset, endOffset);
    }
    int selectionCount() const override { return qtsText() ? qtsText()->selectionCount() : 0; }
    int offsetAtPoint(const QPoint &point) const override
    {
        if (!m_box)
            return -1;
        const QString shown = shownText();
        if (shown.isEmpty())
            return m_box->cursorPositionAt(m_box->mapFromGlobal(point));
        m_read.take(shown, m_box->font());
        const QRect caretRect = m_box->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const qreal x = qreal(m_box->mapFromGlobal(point).x()) - (caretRect.x() + kCaretLead);
        return m_read.offsetNearest(m_read.widthTo(m_box->cursorPosition()) + x);
    }
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (qtsText())
            qtsText()->selection(selectionIndex, startOffset, endOffset);
    }
    QString text(int startOffset, int endOffset) const override
    {
        startOffset = std::max(startOffset, 0);
        endOffset = std::min(endOffset, characterCount());
        if (!qtsText() || startOffset >= endOffset)
            return QString();
        return qtsText()->text(startOffset, endOffset);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int *startOffset, int *endOffset) const override
    {
        return read(BoxText::Where::Before, offset, boundaryType, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int *startOffset, int *endOffset) const override
    {
        return read(BoxText::Where::After, offset, boundaryType, startOffset, endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                         int *endOffset) const override
    {
        return read(BoxText::Where::At, offset, boundaryType, startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override
    {
        if (qtsText() && selectionIndex == 0 && BusReach::userCanReach(m_box))
            qtsText()->removeSelection(selectionIndex);
    }
    void setCursorPosition(int position) override
    {
        if (qtsText() && isPlace(position) && BusReach::userCanReach(m_box))
            qtsText()->setCursorPosition(position);
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (qtsText() && selectionIndex == 0 && isPlace(startOffset) && isPlace(endOffset)
            && BusReach::userCanReach(m_box))
            qtsText()->setSelection(selectionIndex, startOffset, endOffset);
    }
    int characterCount() const override { return qtsText() ? qtsText()->characterCount() : 0; }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        if (qtsText() && isPlace(startIndex) && isPlace(endIndex) && BusReach::userCanReach(m_box))
            qtsText()->scrollToSubstring(startIndex, endIndex);
    }

    // The editable text. An edit of nothing does nothing: a new text puts
    // the caret at its end.
    void deleteText(int startOffset, int endOffset) override
    {
        if (qtsEditable() && isRange(startOffset, endOffset) && startOffset < endOffset
            && BusReach::userCanType(m_box))
            qtsEditable()->deleteText(startOffset, endOffset);
    }
    void insertText(int offset, const QString &text) override
    {
        if (qtsEditable() && isPlace(offset) && !text.isEmpty() && BusReach::userCanType(m_box))
            qtsEditable()->insertText(offset, text);
    }
    void replaceText(int startOffset, int endOffset, const QString &text) override
    {
        if (qtsEditable() && isRange(startOffset, endOffset) && BusReach::userCanType(m_box))
            qtsEditable()->replaceText(startOffset, endOffset, text);
    }

private:
    QAccessibleTextInterface *qtsText() const { return qts() ? qts()->textInterface() : nullptr; }
    QAccessibleEditableTextInterface *qtsEditable() const
    {
        return qts() ? qts()->editableTextInterface() : nullptr;
    }
    QString read(BoxText::Where where, int offset, QAccessible::TextBoundaryType boundaryType,
                 int *startOffset, int *endOffset) const
    {
        m_read.take(shownText(), m_box ? m_box->font() : QFont());
        return m_read.item(where, offset, boundaryType, startOffset, endOffset);
    }
    // The text as the box shows it to assistive technology: none of a
    // password's characters.
    QString shownText() const
    {
        return m_box && m_box->echoMode() == QLineEdit::Normal ? m_box->text() : QString();
    }
    // Qt 6.4: the caret's rectangle starts 5 pixels left of the caret.
    static constexpr int kCaretLead = 5;
    // Where the characters from startOffset up to endOffset (within the
    // text) stand on the screen: measured from the caret, whose place Qt
    // gives, scrolled text included, with the widths of the pieces measured
    // once per text. The characters stand on one line, in the order of their
    // offsets.
    QRect placesOf(int startOffset, int endOffset) const
    {
        m_read.take(shownText(), m_box->font());
        const QRect caretRect = m_box->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const qreal caretWidth = m_read.widthTo(m_box->cursorPosition());
        const auto xOf = [&](int offset) {
            return caretRect.x() + kCaretLead + qRound(m_read.widthTo(offset) - caretWidth);
        };
        const auto widthOf = [&](int offset) {
            return qRound(m_read.widthTo(offset + 1) - m_read.widthTo(offset));
        };
        const int left = xOf(startOffset);
        const int right = xOf(endOffset - 1) + widthOf(endOffset - 1);
        const QRect r(left, caretRect.y(), right - left, QFontMetrics(m_box->font()).height());
        return QRect(m_box->mapToGlobal(r.topLeft()), r.size());
    }
    bool isPlace(int offset) const { return offset >= 0 && offset <= characterCount(); }
    bool isRange(int startOffset, int endOffset) const
    {
        return isPlace(startOffset) && isPlace(endOffset) && startOffset <= endOffset;
    }

    QPointer<QLineEdit> m_box;
    mutable BoxText m_read;
};

// The liquid list: Qt's own interface (its popup list as its child, its
// current entry as its name and value, the action that opens and closes the
// list), with the access key as the key binding of its first action, its
// current entry as its text, and the action held against the user's reach.
class ComboBoxInterface : public KeyedControlInterface
{
public:
    ComboBoxInterface(QComboBox *combo, QAccessibleInterface *qts)
        : KeyedControlInterface(combo, qts), m_combo(combo), m_text(combo)
    { }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return m_combo ? static_cast<QAccessibleTextInterface *>(&m_text) : nullptr;
        if (t == QAccessible::ActionInterface)
            return qtsActions() ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
        return QtInterfaceWrapper::interface_cast(t);
    }

private:
    QPointer<QComboBox> m_combo;
    ChoiceText m_text;
};

} // namespace

bool isEditOrList(const QObject *object)
{
    if (auto *box = qobject_cast<const QLineEdit *>(object))
        return box->objectName() != QLatin1StringView("qt_spinbox_lineedit");
    return qobject_cast<const QComboBox *>(object) != nullptr;
}

QAccessibleInterface *editOrListInterface(QObject *object, QAccessibleInterface *qts)
{
    if (auto *box = qobject_cast<QLineEdit *>(object))
        return new LineEditInterface(box, qts);
    if (auto *combo = qobject_cast<QComboBox *>(object))
        return new ComboBoxInterface(combo, qts);
    return nullptr;
}

std::optional<QRect> editTextRange(QAccessibleInterface *iface, int startOffset, int endOffset)
{
    if (auto *box = dynamic_cast<LineEditInterface *>(iface))
        return box->rangeRect(startOffset, endOffset);
    if (iface && qobject_cast<QComboBox *>(iface->object()))
        return QRect();
    return std::nullopt;
}
