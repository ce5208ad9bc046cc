// SPDX-License-Identifier: MIT
// An accessible interface that stands in front of Qt's own for the same
// object: what the program's class does not change is Qt's, handed on as it
// stands (name, states, children, place, relations, events), and the
// program's class adds only what the lesson needs. The factory gets Qt's
// interface by stepping aside while it asks Qt for one.
#pragma once

#include <QAccessible>
#include <QColor>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QRect>
#include <QString>

class QWindow;

class QtInterfaceWrapper : public QAccessibleInterface
{
public:
    QtInterfaceWrapper(QObject *object, QAccessibleInterface *qts)
        : m_object(object), m_qts(QAccessible::uniqueId(qts))
    { }

    bool isValid() const override { return qts() && qts()->isValid(); }
    QObject *object() const override { return m_object; }
    QWindow *window() const override { return qts() ? qts()->window() : nullptr; }
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        return qts() ? qts()->relations(match)
                     : QList<QPair<QAccessibleInterface *, QAccessible::Relation>>();
    }
    QAccessibleInterface *focusChild() const override
    {
        return qts() ? qts()->focusChild() : nullptr;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        return qts() ? qts()->childAt(x, y) : nullptr;
    }
    QAccessibleInterface *parent() const override { return qts() ? qts()->parent() : nullptr; }
    QAccessibleInterface *child(int index) const override
    {
        return qts() ? qts()->child(index) : nullptr;
    }
    int childCount() const override { return qts() ? qts()->childCount() : 0; }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return qts() ? qts()->indexOfChild(child) : -1;
    }
    QString text(QAccessible::Text t) const override { return qts() ? qts()->text(t) : QString(); }
    void setText(QAccessible::Text t, const QString &text) override
    {
        if (qts())
            qts()->setText(t, text);
    }
    QRect rect() const override { return qts() ? qts()->rect() : QRect(); }
    QAccessible::Role role() const override { return qts() ? qts()->role() : QAccessible::NoRole; }
    QAccessible::State state() const override
    {
        if (!qts()) {
            QAccessible::State s;
            s.invalid = true;
            return s;
        }
        return qts()->state();
    }
    QColor foregroundColor() const override { return qts() ? qts()->foregroundColor() : QColor(); }
    QColor backgroundColor() const override { return qts() ? qts()->backgroundColor() : QColor(); }
    void *interface_cast(QAccessible::InterfaceType t) override
    {
        return qts() ? qts()->interface_cast(t) : nullptr;
    }

protected:
    // Qt's interface belongs to Qt's cache, which ends it with the object; it
    // is looked up by its id, so a call after that finds nothing.
    QAccessibleInterface *qts() const
    {
        return m_object ? QAccessible::accessibleInterface(m_qts) : nullptr;
    }
    QAccessibleActionInterface *qtsActions() const
    {
        return qts() ? qts()->actionInterface() : nullptr;
    }

private:
    QPointer<QObject> m_object;
    QAccessible::Id m_qts;
};
