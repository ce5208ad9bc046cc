// SPDX-License-Identifier: MIT
#include "access/edit_and_list_interfaces.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QFontMetrics>
#include <QKeySequence>
#include <QLineEdit>
#include <QStringList>
#include <QValidator>

#include <algorithm>

#include "access/access_keys.h"
#include "access/box_text.h"
#include "access/bus_reach.h"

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
class ChoiceText : public QAccessibleTextInterface
{
public:
    explicit ChoiceText(const QComboBox *combo) : m_combo(combo) { }

    QString text(int startOffset, int endOffset) const override
    {
        const QString all = current();
        startOffset = qBound(0, startOffset, int(all.size()));
        endOffset
                = endOffset < 0 ? int(all.size()) : qBound(startOffset, endOffset, int(all.size()));
        return all.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(current().size()); }
    QString attributes(int, int *startOffset, int *endOffset) const override
    {
        wholeRun(characterCount(), startOffset, endOffset);
        return QString();
    }
    void selection(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override { }
    void removeSelection(int) override { }
    void setSelection(int, int, int) override { }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override { }
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override { }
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

// An edit box, as Qt's own interface shows it: editable or read-only text,
// its selection and caret, and its one action, the focus.
class LineEditInterface : public QAccessibleWidget,
                          public QAccessibleTextInterface,
                          public QAccessibleEditableTextInterface
{
public:
    explicit LineEditInterface(QLineEdit *box) : QAccessibleWidget(box, QAccessible::EditableText)
    {
        addControllingSignal(QStringLiteral("textChanged(const QString&)"));
        addControllingSignal(QStringLiteral("returnPressed()"));
    }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (t == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override
    {
        QString str;
        if (t == QAccessible::Value && box()->echoMode() == QLineEdit::Normal)
            str = box()->text();
        if (str.isEmpty())
            str = QAccessibleWidget::text(t);
        return str;
    }
    void setText(QAccessible::Text t, const QString &text) override
    {
        if (t != QAccessible::Value) {
            QAccessibleWidget::setText(t, text);
            return;
        }
        if (!BusReach::userCanType(box()))
            return;
        QString newText = text;
        if (const QValidator *validator = box()->validator()) {
            int pos = 0;
            if (validator->validate(newText, pos) != QValidator::Acceptable)
                return;
        }
        box()->setText(newText);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (box()->isReadOnly())
            s.readOnly = true;
        else
            s.editable = true;
        if (box()->echoMode() != QLineEdit::Normal)
            s.passwordEdit = true;
        s.selectable = true;
        if (box()->hasSelectedText())
            s.selected = true;
        if (box()->contextMenuPolicy() != Qt::NoContextMenu
            && box()->contextMenuPolicy() != Qt::PreventContextMenu)
            s.hasPopup = true;
        return s;
    }

    QStringList keyBindingsForAction(const QString &action) const override
    {
        return bindingsOf(widget(), actionNames(), action);
    }
    void doAction(const QString &action) override
    {
        if (BusReach::userCanReach(box()))
            QAccessibleWidget::doAction(action);
    }

    // Qt 6.4: offsets beyond the text pad it or take memory as sent; they are refused here.
    // The text. A client moves the caret and the selection, and writes text,
    // only where a user's click and keys could: in a box within reach, and
    // text only into one that is not read-only. Offsets outside the text name
    // no place a user could reach: a write or a move there is refused, where
    // Qt 6.4 pads the text with spaces or lets the number sent decide how
    // much memory is taken. A read clamps its range to the text, as Qt's own
    // reading does, and costs what it returns, not what the client sends.
    void addSelection(int startOffset, int endOffset) override
    {
        setSelection(0, startOffset, endOffset);
    }
    QString attributes(int, int *startOffset, int *endOffset) const override
    {
        wholeRun(characterCount(), startOffset, endOffset);
        return QString();
    }
    int cursorPosition() const override { return box()->cursorPosition(); }
    QRect characterRect(int offset) const override
    {
        if (offset < 0 || offset >= characterCount() || shownText().isEmpty())
            return QRect();
        return placesOf(offset, offset + 1);
    }
    // The rectangle that holds the characters from startOffset up to
    // endOffset, clamped to the text; a null one for a range with none.
    QRect rangeRect(int startOffset, int endOffset) const
    {
        startOffset = std::max(startOffset, 0);
        endOffset = std::min(endOffset, characterCount());
        if (startOffset >= endOffset || shownText().isEmpty())
            return QRect();
        return placesOf(startOffset, endOffset);
    }
    int selectionCount() const override { return box()->hasSelectedText() ? 1 : 0; }
    int offsetAtPoint(const QPoint &point) const override
    {
        const QString shown = shownText();
        if (shown.isEmpty())
            return box()->cursorPositionAt(box()->mapFromGlobal(point));
        m_read.take(shown, box()->font());
        const QRect caretRect = box()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const qreal x = qreal(box()->mapFromGlobal(point).x()) - (caretRect.x() + 5);
        return m_read.offsetNearest(m_read.widthTo(box()->cursorPosition()) + x);
    }
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex != 0)
            return;
        // No selection reads as -1, which the bridge gives as the caret.
        *startOffset = box()->selectionStart();
        *endOffset = box()->hasSelectedText() ? box()->selectionEnd() : *startOffset;
    }
    QString text(int startOffset, int endOffset) const override
    {
        const QString shown = shownText();
        startOffset = std::max(startOffset, 0);
        endOffset = std::min(endOffset, int(shown.size()));
        if (startOffset >= endOffset)
            return QString();
        return shown.mid(startOffset, endOffset - startOffset);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int *startOffset, int *endOffset) const override
    {
        m_read.take(shownText(), box()->font());
        return m_read.item(BoxText::Where::Before, offset, boundaryType, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int *startOffset, int *endOffset) const override
    {
        m_read.take(shownText(), box()->font());
        return m_read.item(BoxText::Where::After, offset, boundaryType, startOffset, endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                         int *endOffset) const override
    {
        m_read.take(shownText(), box()->font());
        return m_read.item(BoxText::Where::At, offset, boundaryType, startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0 && BusReach::userCanReach(box()))
            box()->deselect();
    }
    void setCursorPosition(int position) override
    {
        if (isPlace(position) && BusReach::userCanReach(box()))
            box()->setCursorPosition(position);
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex == 0 && isPlace(startOffset) && isPlace(endOffset)
            && BusReach::userCanReach(box()))
            box()->setSelection(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(box()->text().size()); }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        if (!isPlace(startIndex) || !isPlace(endIndex) || !BusReach::userCanReach(box()))
            return;
        box()->setCursorPosition(endIndex);
        box()->setCursorPosition(startIndex);
    }

    // The editable text. An edit of nothing does nothing: a new text puts
    // the caret at its end.
    void deleteText(int startOffset, int endOffset) override
    {
        if (isRange(startOffset, endOffset) && startOffset < endOffset
            && BusReach::userCanType(box()))
            box()->setText(box()->text().remove(startOffset, endOffset - startOffset));
    }
    void insertText(int offset, const QString &text) override
    {
        if (isPlace(offset) && !text.isEmpty() && BusReach::userCanType(box()))
            box()->setText(box()->text().insert(offset, text));
    }
    void replaceText(int startOffset, int endOffset, const QString &text) override
    {
        if (isRange(startOffset, endOffset) && BusReach::userCanType(box()))
            box()->setText(box()->text().replace(startOffset, endOffset - startOffset, text));
    }

private:
    QLineEdit *box() const { return static_cast<QLineEdit *>(widget()); }
    // The text as the box shows it to assistive technology: none of a
    // password's characters.
    QString shownText() const
    {
        return box()->echoMode() == QLineEdit::Normal ? box()->text() : QString();
    }
    // Where the characters from startOffset up to endOffset (within the
    // text) stand on the screen: measured from the caret, whose place Qt
    // gives, scrolled text included, with the widths of the pieces measured
    // once per text. The characters stand on one line, in the order of their
    // offsets.
    // Qt 6.4: the caret's rectangle starts 5 pixels left of the caret.
    QRect placesOf(int startOffset, int endOffset) const
    {
        m_read.take(shownText(), box()->font());
        const QRect caretRect = box()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const qreal caretWidth = m_read.widthTo(box()->cursorPosition());
        const auto xOf = [&](int offset) {
            return caretRect.x() + 5 + qRound(m_read.widthTo(offset) - caretWidth);
        };
        const auto widthOf = [&](int offset) {
            return qRound(m_read.widthTo(offset + 1) - m_read.widthTo(offset));
        };
        const int left = xOf(startOffset);
        const int right = xOf(endOffset - 1) + widthOf(endOffset - 1);
        const QRect r(left, caretRect.y(), right - left, QFontMetrics(box()->font()).height());
        return QRect(box()->mapToGlobal(r.topLeft()), r.size());
    }
    bool isPlace(int offset) const { return offset >= 0 && offset <= characterCount(); }
    bool isRange(int startOffset, int endOffset) const
    {
        return isPlace(startOffset) && isPlace(endOffset) && startOffset <= endOffset;
    }

    mutable BoxText m_read;
};

// A combo box, as Qt's own interface shows it: its popup list as its child
// (and the edit box of an editable one), its current entry as its value, and
// the action that opens and closes the list.
class ComboBoxInterface : public QAccessibleWidget
{
public:
    explicit ComboBoxInterface(QComboBox *combo)
        : QAccessibleWidget(combo, QAccessible::ComboBox), m_text(combo)
    { }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(&m_text);
        return QAccessibleWidget::interface_cast(t);
    }

    QAccessibleInterface *child(int index) const override
    {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(combo()->view());
        if (index == 1 && combo()->isEditable())
            return QAccessible::queryAccessibleInterface(combo()->lineEdit());
        return nullptr;
    }
    int childCount() const override { return combo()->isEditable() ? 2 : 1; }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        if (combo()->isEditable() && combo()->lineEdit()->rect().contains(x, y))
            return child(1);
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child)
            return -1;
        if (child->object() == combo()->view())
            return 0;
        if (combo()->isEditable() && child->object() == combo()->lineEdit())
            return 1;
        return -1;
    }
    QAccessibleInterface *focusChild() const override
    {
        // An editable combo box is its edit box's focus proxy: the box itself
        // never has the focus, yet it is where the typing goes.
        return combo()->isEditable() ? child(1) : nullptr;
    }

    QString text(QAccessible::Text t) const override
    {
        QString str;
        switch (t) {
        case QAccessible::Name:
            // Here, as in Qt's own interface on this platform, the name is the
            // current entry: the label that names the list is its relation.
        case QAccessible::Value:
            str = combo()->isEditable() ? combo()->lineEdit()->text() : combo()->currentText();
            break;
        case QAccessible::Accelerator:
            str = QKeySequence(Qt::Key_Down).toString(QKeySequence::NativeText);
            break;
        default:
            break;
        }
        if (str.isEmpty())
            str = QAccessibleWidget::text(t);
        return str;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = isValid() && combo()->view()->isVisible();
        s.editable = combo()->isEditable();
        return s;
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    QString localizedActionDescription(const QString &action) const override
    {
        if (action == showMenuAction() || action == pressAction())
            return QComboBox::tr("Open the combo box selection popup");
        return QString();
    }
    void doAction(const QString &action) override
    {
        if (action != showMenuAction() && action != pressAction())
            return;
        // Opening or closing the list runs nothing; it needs the list within
        // a user's reach all the same.
        if (!BusReach::userCanReach(combo()))
            return;
        if (combo()->view()->isVisible())
            combo()->hidePopup();
        else
            combo()->showPopup();
    }
    QStringList keyBindingsForAction(const QString &action) const override
    {
        return bindingsOf(widget(), actionNames(), action);
    }

private:
    QComboBox *combo() const { return static_cast<QComboBox *>(widget()); }

    ChoiceText m_text;
};

} // namespace

QAccessibleInterface *editOrListInterface(QObject *object)
{
    if (auto *box = qobject_cast<QLineEdit *>(object)) {
        if (box->objectName() == QLatin1StringView("qt_spinbox_lineedit"))
            return nullptr;
        return new LineEditInterface(box);
    }
    if (auto *combo = qobject_cast<QComboBox *>(object))
        return new ComboBoxInterface(combo);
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
