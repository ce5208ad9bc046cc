// SPDX-License-Identifier: MIT
#include "access/list_entry_interfaces.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QHash>
#include <QPointer>
#include <QStringList>

#include <utility>

#include "access/bus_reach.h"

using BusReach::runAnswered;
using BusReach::userCanReach;

namespace {

// Qt 6.4: a combo box popup's items only select themselves; these entries pick instead.
// Qt's own items of a combo box's popup list only select themselves in the
// list's selection model when activated: the combo box takes a pick from the
// popup's mouse release or Return key alone, so nothing is chosen. These
// items pick their entry as the mouse or the keyboard would.
void pickEntry(QComboBox *combo, int row)
{
    // Queued, so that the caller (a screen reader, over D-Bus) has its answer
    // at once, even when the pick ends in a modal message box; a user picks
    // from the list of a combo box within reach.
    runAnswered(
            combo, [combo] { return userCanReach(combo); },
            [combo, row] {
                if (row < 0 || row >= combo->count())
                    return;
                combo->hidePopup();
                combo->setCurrentIndex(row);
                // The signals QComboBox sends for a user's pick: whatever is
                // bound to them runs once, as for a click.
                emit combo->activated(row);
                emit combo->textActivated(combo->itemText(row));
            });
}

class EntryInterface : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    EntryInterface(QComboBox *combo, int row) : m_combo(combo), m_row(row) { }

    bool isValid() const override { return m_combo && m_row < m_combo->count(); }
    QObject *object() const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override
    {
        return m_combo ? QAccessible::queryAccessibleInterface(m_combo->view()) : nullptr;
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        if (!isValid() || t != QAccessible::Name)
            return QString();
        return m_combo->itemText(m_row);
    }
    void setText(QAccessible::Text, const QString &) override { }
    QRect rect() const override
    {
        if (!isValid() || !m_combo->view()->isVisible())
            return QRect();
        QAbstractItemView *view = m_combo->view();
        const QRect item = view->visualRect(m_combo->model()->index(m_row, 0));
        return QRect(view->viewport()->mapToGlobal(item.topLeft()), item.size());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        // Selected is the chosen liquid; focused, while the list is open, the
        // entry the keys have moved to, which Qt announces as the focus.
        QAbstractItemView *view = m_combo->view();
        s.selectable = true;
        s.focusable = true;
        s.selected = m_combo->currentIndex() == m_row;
        s.invisible = !view->isVisible();
        s.focused = view->isVisible() && view->currentIndex().row() == m_row;
        return s;
    }
    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface *>(this);
        return nullptr;
    }

    // "Press" is the clear name for a pick; "Toggle" is kept because it is what
    // clients find on Qt's list items, and it picks here too.
    QStringList actionNames() const override { return {pressAction(), toggleAction()}; }
    void doAction(const QString &name) override
    {
        if (isValid() && (name == pressAction() || name == toggleAction()))
            pickEntry(m_combo, m_row);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QPointer<QComboBox> m_combo;
    int m_row;
};

class EntryListInterface : public QAccessibleWidget
{
public:
    EntryListInterface(QComboBox *combo, QAbstractItemView *view)
        : QAccessibleWidget(view, QAccessible::List), m_combo(combo)
    { }
    ~EntryListInterface() override
    {
        for (QAccessible::Id id : std::as_const(m_entries))
            QAccessible::deleteAccessibleInterface(id);
    }

    bool isValid() const override { return QAccessibleWidget::isValid() && m_combo; }
    QAccessibleInterface *parent() const override
    {
        // The popup's frame is an implementation detail: the list belongs to
        // the combo box, as Qt's own list does.
        return QAccessible::queryAccessibleInterface(m_combo.data());
    }
    QString text(QAccessible::Text t) const override
    {
        // The list is the combo box's choice of liquid and bears its name.
        if (m_combo && t == QAccessible::Name)
            return m_combo->accessibleName();
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return m_combo ? m_combo->count() : 0; }
    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        if (const QAccessible::Id id = m_entries.value(index))
            return QAccessible::accessibleInterface(id);
        auto *entry = new EntryInterface(m_combo, index);
        m_entries.insert(index, QAccessible::registerAccessibleInterface(entry));
        return entry;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it) {
            if (QAccessible::accessibleInterface(it.value()) == child)
                return it.key();
        }
        return -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        for (int i = 0; i < childCount(); ++i) {
            if (child(i)->rect().contains(x, y))
                return child(i);
        }
        return nullptr;
    }

private:
    QPointer<QComboBox> m_combo;
    mutable QHash<int, QAccessible::Id> m_entries;
};

// The combo box whose popup list view is, if any.
QComboBox *popupOwner(QAbstractItemView *view)
{
    for (QWidget *w = view->parentWidget(); w; w = w->parentWidget()) {
        if (auto *combo = qobject_cast<QComboBox *>(w))
            return combo->view() == view ? combo : nullptr;
    }
    return nullptr;
}

} // namespace

QAccessibleInterface *entryListInterface(QObject *object)
{
    if (auto *view = qobject_cast<QAbstractItemView *>(object)) {
        if (QComboBox *combo = popupOwner(view))
            return new EntryListInterface(combo, view);
    }
    return nullptr;
}
