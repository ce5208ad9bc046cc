#include "access/accessibility.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QComboBox>
#include <QHash>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>
#include <QPointer>
#include <QSlider>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>

#include "model/number_text.h"
#include "model/pressure.h"
#include "access/access_keys.h"
#include "access/bus_reach.h"
#include "access/bus_text_calls.h"
#include "lesson/depthgauge.h"
#include "lesson/drawn_controls.h"
#include "access/edit_and_list_interfaces.h"
#include "access/spoken_results.h"

namespace {

using BusReach::runAnswered;
using BusReach::userCanReach;

// ----- The drawing -----

// Shapes and pictures are plain widgets to Qt, which shows them as nameless
// fillers. Here the drawing area is one picture, named in the stored layout
// and described in words by the display, and the pictures painted on it are
// its parts: the container, the depth scale, the manometer and the two level
// bars. They are found by their names, so that an interface asked for while
// the window is still being built is the right one from the start.
constexpr QLatin1StringView kDrawingArea("Shape1");
constexpr QLatin1StringView kDrawingParts[] = {
        QLatin1StringView("imContainer"), QLatin1StringView("Shape2"),
        QLatin1StringView("imManometer"), QLatin1StringView("shDown"),
        QLatin1StringView("shUp"),
};

bool isDrawingPart(const QObject *object)
{
    return std::find(std::begin(kDrawingParts), std::end(kDrawingParts), object->objectName())
            != std::end(kDrawingParts);
}

QWidget *sibling(const QWidget *widget, QLatin1StringView name)
{
    QWidget *parent = widget->parentWidget();
    return parent ? parent->findChild<QWidget *>(name, Qt::FindDirectChildrenOnly) : nullptr;
}

// A parent's accessible children are built from a list of its widgets.
int indexIn(const QList<QWidget *> &widgets, const QAccessibleInterface *child)
{
    return child ? widgets.indexOf(qobject_cast<QWidget *>(child->object())) : -1;
}
QAccessibleInterface *childIn(const QList<QWidget *> &widgets, int index)
{
    if (index < 0 || index >= widgets.size())
        return nullptr;
    return QAccessible::queryAccessibleInterface(widgets.at(index));
}

class DrawingInterface : public QAccessibleWidget
{
public:
    explicit DrawingInterface(QWidget *area) : QAccessibleWidget(area, QAccessible::Graphic) { }

    int childCount() const override { return parts().size(); }
    QAccessibleInterface *child(int index) const override { return childIn(parts(), index); }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return indexIn(parts(), child);
    }

private:
    QList<QWidget *> parts() const
    {
        QList<QWidget *> found;
        for (QLatin1StringView name : kDrawingParts) {
            if (QWidget *part = sibling(widget(), name))
                found << part;
        }
        return found;
    }
};

class DrawingPartInterface : public QAccessibleWidget
{
public:
    explicit DrawingPartInterface(QWidget *part) : QAccessibleWidget(part, QAccessible::Graphic) { }

    QAccessibleInterface *parent() const override
    {
        if (QWidget *area = sibling(widget(), kDrawingArea))
            return QAccessible::queryAccessibleInterface(area);
        return QAccessibleWidget::parent();
    }
};

// The window's central widget holds every control; the drawing's parts are
// shown under the drawing area instead, and only there.
class ControlsInterface : public QAccessibleWidget
{
public:
    explicit ControlsInterface(QWidget *holder) : QAccessibleWidget(holder) { }

    int childCount() const override { return controls().size(); }
    QAccessibleInterface *child(int index) const override { return childIn(controls(), index); }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return indexIn(controls(), child);
    }

private:
    QList<QWidget *> controls() const
    {
        QList<QWidget *> found;
        for (QObject *child : widget()->children()) {
            auto *control = qobject_cast<QWidget *>(child);
            if (control && !control->isWindow() && !isDrawingPart(control))
                found << control;
        }
        return found;
    }
};

QAccessibleInterface *drawingInterface(QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget)
        return nullptr;
    if (qobject_cast<Shape *>(object) || qobject_cast<Picture *>(object)) {
        if (object->objectName() == kDrawingArea)
            return new DrawingInterface(widget);
        if (isDrawingPart(object))
            return new DrawingPartInterface(widget);
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    }
    if (object->objectName() == QLatin1StringView("centralwidget")
        && qobject_cast<TfDepthgauge *>(object->parent()))
        return new ControlsInterface(widget);
    return nullptr;
}

// ----- The access keys -----

// A control's access key moves the focus to it, so it is the key binding of
// its focus action, which is the first action Qt's controls offer and the
// one a screen reader reads the key from.
QStringList accessKeyBindings(const QWidget *control, const QString &action)
{
    const QString key = AccessKeys::keyFor(control);
    if (key.isEmpty() || action != QAccessibleActionInterface::setFocusAction())
        return {};
    return {key};
}

// ----- The depth slider -----

QString depthText(double depth);

// The value a drag would reach for the value a client asks for: anything
// beyond an end of the range, an infinity included, stops at that end. A
// value that is no number reaches nothing.
std::optional<double> valueWithin(const QVariant &asked, double minimum, double maximum)
{
    bool isNumber = false;
    const double value = asked.toDouble(&isNumber);
    if (!isNumber || std::isnan(value))
        return std::nullopt;
    return std::clamp(value, minimum, maximum);
}

// Qt's slider moves inside the assistive technology's call. Here the move
// is queued, so the caller has its answer at once: the move may end in a
// modal message box (the range warning), whose loop would otherwise hold
// the answer back until the box is closed.
//
// Qt 6.4 gives a screen reader the value as a number only, which Orca reads
// as "0.00" on focus and as a share of the range ("2 percent") in flat
// review. The slider's text is its value with the unit ("0.10 cm"): flat
// review reads a control's text where it has one. On focus and in "where am
// I" Orca reads the description after the value, and the layout's
// description begins with the unit.
class SliderInterface : public QAccessibleWidget,
                        public QAccessibleValueInterface,
                        public QAccessibleTextInterface
{
public:
    explicit SliderInterface(QSlider *slider) : QAccessibleWidget(slider, QAccessible::Slider) { }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return valueText();
        return QAccessibleWidget::text(t);
    }

    // The text: the value with its unit, read only, one run, no caret.
    QString text(int startOffset, int endOffset) const override
    {
        const QString all = valueText();
        startOffset = std::clamp(startOffset, 0, int(all.size()));
        endOffset = endOffset < 0 ? int(all.size())
                                  : std::clamp(endOffset, startOffset, int(all.size()));
        return all.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(valueText().size()); }
    QString attributes(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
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
    // Flat review places the text by its characters: here they share the
    // slider's width, on the screen.
    QRect characterRect(int offset) const override
    {
        const int count = characterCount();
        if (offset < 0 || offset >= count)
            return QRect();
        const QRect whole = rect();
        const int left = whole.left() + whole.width() * offset / count;
        const int right = whole.left() + whole.width() * (offset + 1) / count;
        return QRect(left, whole.top(), std::max(1, right - left), whole.height());
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        const QRect whole = rect();
        if (!whole.contains(point) || whole.width() <= 0)
            return -1;
        return (point.x() - whole.left()) * characterCount() / whole.width();
    }
    void scrollToSubstring(int, int) override { }
    void doAction(const QString &name) override
    {
        if (userCanReach(slider()))
            QAccessibleWidget::doAction(name);
    }

    // In centimetres, the lesson's unit, with the slider's step of 0.01 cm:
    // a screen reader reads the value with as many decimals as the step has
    // ("2.50"), where positions would be read as a count ("250").
    QVariant currentValue() const override { return centimetres(slider()->value()); }
    void setCurrentValue(const QVariant &value) override
    {
        // Clamped to the range this interface gives, in its own units, as a
        // drag stops at the ends; and never cast through an integer before,
        // where 1e300 or 2^31 would wrap round to the other end.
        const std::optional<double> wanted
                = valueWithin(value, minimumValue().toDouble(), maximumValue().toDouble());
        if (!wanted)
            return;
        QSlider *target = slider();
        const int position = positionFor(*wanted);
        runAnswered(
                target, [target] { return userCanReach(target); },
                [target, position] { target->setValue(position); });
    }
    QVariant maximumValue() const override { return centimetres(slider()->maximum()); }
    QVariant minimumValue() const override { return centimetres(slider()->minimum()); }
    QVariant minimumStepSize() const override { return centimetres(slider()->singleStep()); }

    QStringList keyBindingsForAction(const QString &action) const override
    {
        return accessKeyBindings(widget(), action);
    }

private:
    QString valueText() const
    {
        return depthText(centimetres(slider()->value())) + QStringLiteral(" cm");
    }
    static constexpr double kPositionsPerCm = 100; // one position is 0.01 cm
    static double centimetres(int position) { return position / kPositionsPerCm; }
    QSlider *slider() const { return static_cast<QSlider *>(widget()); }
    // The slider's position for a depth within the range: the nearest step
    // (ties to even, as everywhere in the program).
    static int positionFor(double depth)
    {
        return static_cast<int>(std::nearbyint(depth * kPositionsPerCm));
    }
};

// ----- The menu items -----

// Qt's menu items run their command inside the assistive technology's call,
// and a command that opens a modal box (About, a data error, the error
// report) holds the call's answer back until the box is closed: the client
// waits, or gives up. These items queue the command, and are otherwise what
// Qt's are: name, check mark, focus, place and submenu.
QWidget *ownerOf(QAction *action)
{
    for (QObject *object : action->associatedObjects()) {
        auto *widget = qobject_cast<QWidget *>(object);
        if ((qobject_cast<QMenu *>(widget) || qobject_cast<QMenuBar *>(widget))
            && widget->actions().contains(action))
            return widget;
    }
    return nullptr;
}

// A menu item is within a user's reach while it is enabled and shown and its
// menu bar is within reach: closed or open, its menu opens from there.
bool userCanReach(QAction *item)
{
    if (!item || !item->isEnabled() || !item->isVisible())
        return false;
    QWidget *bar = ownerOf(item);
    while (qobject_cast<QMenu *>(bar) && bar->parentWidget())
        bar = bar->parentWidget();
    return userCanReach(bar);
}

// Qt 6.4 tells assistive technology that an item is checked, but not that
// it could be: Orca says "checked" of a marked item and nothing of an
// unmarked one, whose name alone sounds like a command. An item that can be
// marked and is not says so in its description, which Orca reads after the
// name ("Use trackbar", "not checked").
QString markWords(const QAction *item)
{
    return item->isCheckable() && !item->isChecked() ? QStringLiteral("not checked") : QString();
}

class MenuItemInterface : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    explicit MenuItemInterface(QAction *action) : m_action(action) { }

    bool isValid() const override { return m_action && owner(); }
    QObject *object() const override { return m_action; }
    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(owner());
    }
    int childCount() const override { return m_action && m_action->menu() ? 1 : 0; }
    QAccessibleInterface *child(int index) const override
    {
        if (index == 0 && childCount() == 1)
            return QAccessible::queryAccessibleInterface(m_action->menu());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child && childCount() == 1 && child->object() == m_action->menu() ? 0 : -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        QAccessibleInterface *submenu = child(0);
        return submenu && submenu->rect().contains(x, y) ? submenu : nullptr;
    }
    QString text(QAccessible::Text t) const override
    {
        if (!m_action)
            return QString();
        if (t == QAccessible::Description)
            return markWords(m_action);
        if (t != QAccessible::Name)
            return QString();
        QString name = m_action->text();
        name.remove(QLatin1Char('&')); // no caption marks an accelerator
        return name;
    }
    void setText(QAccessible::Text, const QString &) override { }
    QRect rect() const override
    {
        QWidget *widget = owner();
        if (!widget)
            return QRect();
        QRect place;
        if (auto *menu = qobject_cast<QMenu *>(widget))
            place = menu->actionGeometry(m_action);
        else if (auto *bar = qobject_cast<QMenuBar *>(widget))
            place = bar->actionGeometry(m_action);
        return place.translated(widget->mapToGlobal(QPoint(0, 0)));
    }
    QAccessible::Role role() const override
    {
        return m_action && m_action->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        QWidget *widget = owner();
        if (!m_action || !widget) {
            s.invalid = true;
            return s;
        }
        s.invisible = !widget->isVisible() || !m_action->isVisible();
        QAction *active = nullptr;
        if (auto *menu = qobject_cast<QMenu *>(widget))
            active = menu->activeAction();
        else if (auto *bar = qobject_cast<QMenuBar *>(widget))
            active = bar->activeAction();
        s.focused = active == m_action;
        s.disabled = m_action->isSeparator() || !m_action->isEnabled();
        s.checkable = m_action->isCheckable();
        s.checked = m_action->isChecked();
        s.hasPopup = m_action->menu() != nullptr;
        return s;
    }
    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface *>(this);
        return nullptr;
    }

    QStringList actionNames() const override
    {
        if (!m_action || m_action->isSeparator())
            return {};
        return {m_action->menu() ? showMenuAction() : pressAction()};
    }
    void doAction(const QString &name) override
    {
        if (!userCanReach(m_action))
            return;
        if (name == pressAction() && !m_action->menu()) {
            QPointer<QAction> item = m_action;
            runAnswered(
                    item, [item] { return userCanReach(item); }, [item] { item->trigger(); });
        } else if (name == showMenuAction() && m_action->menu()) {
            // Opening or closing a menu runs no command: done at once, as Qt does.
            if (m_action->menu()->isVisible()) {
                m_action->menu()->hide();
            } else if (auto *menu = qobject_cast<QMenu *>(owner())) {
                menu->setActiveAction(m_action);
            } else if (auto *bar = qobject_cast<QMenuBar *>(owner())) {
                bar->setActiveAction(m_action);
            }
        }
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QWidget *owner() const { return m_action ? ownerOf(m_action) : nullptr; }

    QPointer<QAction> m_action;
};

QAccessibleInterface *menuItemInterface(QObject *object)
{
    auto *action = qobject_cast<QAction *>(object);
    return action && ownerOf(action) ? new MenuItemInterface(action) : nullptr;
}

// ----- The Calculate button -----

// Qt's own interface of a button clicks whatever the button's state: hidden,
// disabled or behind an open box. Here one stands in front of Qt's: reading
// is Qt's as it stands (name, states, key bindings, events), and every action
// is first held against the user's reach. The click is queued as the menu
// commands are, since Calculate may open a modal box.
class ButtonInterface : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    ButtonInterface(QAbstractButton *button, QAccessibleInterface *qts)
        : m_button(button), m_qts(QAccessible::uniqueId(qts))
    { }

    bool isValid() const override { return qts() && qts()->isValid(); }
    QObject *object() const override { return m_button; }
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
    // A button's name and description are the program's.
    void setText(QAccessible::Text, const QString &) override { }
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
        if (!qts())
            return nullptr;
        if (t == QAccessible::ActionInterface)
            return qts()->actionInterface() ? static_cast<QAccessibleActionInterface *>(this)
                                            : nullptr;
        return qts()->interface_cast(t);
    }

    QStringList actionNames() const override
    {
        return actions() ? actions()->actionNames() : QStringList();
    }
    QString localizedActionName(const QString &name) const override
    {
        return actions() ? actions()->localizedActionName(name) : QString();
    }
    QString localizedActionDescription(const QString &name) const override
    {
        return actions() ? actions()->localizedActionDescription(name) : QString();
    }
    void doAction(const QString &name) override
    {
        if (!actions() || !userCanReach(m_button))
            return;
        if (name == pressAction()) {
            // Qt's press clicks a tenth of a second later, from a timer that
            // would fire inside any box opened meanwhile.
            QPointer<QAbstractButton> target = m_button;
            runAnswered(
                    target, [target] { return userCanReach(target); },
                    [target] { target->click(); });
            return;
        }
        actions()->doAction(name);
    }
    QStringList keyBindingsForAction(const QString &name) const override
    {
        return actions() ? actions()->keyBindingsForAction(name) : QStringList();
    }

private:
    // Qt's interface belongs to Qt's cache, which ends it with the button; it
    // is looked up by its id, so a call after that finds nothing.
    QAccessibleInterface *qts() const
    {
        return m_button ? QAccessible::accessibleInterface(m_qts) : nullptr;
    }
    QAccessibleActionInterface *actions() const
    {
        return qts() ? qts()->actionInterface() : nullptr;
    }

    QPointer<QAbstractButton> m_button;
    QAccessible::Id m_qts;
};

// Set while Qt makes its own interface of a button, so that the factory
// leaves that one to Qt.
bool makingQtsOwn = false;

QAccessibleInterface *buttonInterface(QObject *object)
{
    auto *button = qobject_cast<QAbstractButton *>(object);
    // Only the window's own buttons: a message box's are Qt's.
    if (makingQtsOwn || !button || !qobject_cast<TfDepthgauge *>(button->window()))
        return nullptr;
    makingQtsOwn = true;
    QAccessibleInterface *qts = QAccessible::queryAccessibleInterface(object);
    makingQtsOwn = false;
    return qts ? new ButtonInterface(button, qts) : nullptr;
}

// ----- The liquid list's popup -----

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

QAccessibleInterface *factory(const QString &, QObject *object)
{
    if (QAccessibleInterface *drawing = drawingInterface(object))
        return drawing;
    if (QAccessibleInterface *spoken = SpokenResults::interfaceFor(object))
        return spoken;
    if (auto *slider = qobject_cast<QSlider *>(object))
        return new SliderInterface(slider);
    if (QAccessibleInterface *keyed = editOrListInterface(object))
        return keyed;
    if (QAccessibleInterface *item = menuItemInterface(object))
        return item;
    if (auto *view = qobject_cast<QAbstractItemView *>(object)) {
        if (QComboBox *combo = popupOwner(view))
            return new EntryListInterface(combo, view);
    }
    if (QAccessibleInterface *button = buttonInterface(object))
        return button;
    return nullptr;
}

// ----- The drawing area's words -----

QString depthText(double depth)
{
    return QString::fromStdString(FixedNumberText(depth, 2));
}

// The pressure as the pressure box shows it: in the unit beside the box, to
// the window's decimals.
QString pressureText(const TfDepthgauge &window, double pressure)
{
    const double shown = ConvertPressure(pressure, kUnitHPa, window.sPUnit);
    return QString::fromStdString(RFormat(shown, window.iDecimals) + ' ' + window.sPUnit);
}

// What the display last drew while measuring, so that the words can follow
// a change of unit or decimals; the picture itself keeps its pressure.
struct Measured
{
    bool shown = false;
    double depth = 0;
    double pressure = 0; // [hPa]
    int levelShift = 0;
};
Measured lastMeasured;

void describeDrawing(const QString &text)
{
    // Qt tells assistive technology of a new description, and of nothing when
    // the words stay the same (the nested reset, a unit switch).
    if (TfDepthgauge *window = fDepthgauge)
        window->Shape1->setAccessibleDescription(text);
}

} // namespace

void installAccessibility()
{
    // Qt keeps a factory once, however often it is installed.
    QAccessible::installFactory(factory);
    guardBusTextCalls();
}

void tellMenuMarks(QWidget *window)
{
    for (QAction *item : window->findChildren<QAction *>()) {
        if (!item->isCheckable())
            continue;
        // A screen reader keeps what it has read of an item; a new mark, and
        // the words that go with it, are told, as Qt tells its own states.
        QObject::connect(item, &QAction::toggled, item, [item] {
            if (!ownerOf(item))
                return;
            QAccessible::State changed;
            changed.checked = true;
            QAccessibleStateChangeEvent mark(item, changed);
            QAccessible::updateAccessibility(&mark);
            QAccessibleEvent words(item, QAccessible::DescriptionChanged);
            QAccessible::updateAccessibility(&words);
        });
    }
}

QString drawingAtRestText()
{
    return QStringLiteral("The manometer's probe hangs above the liquid. "
                          "The levels in the U-tube stand at the zero line.");
}

QString drawingMeasuringText(double depth, const QString &pressure, bool levelsMoved)
{
    const QString probe
            = QStringLiteral("The manometer's probe is %1 cm below the liquid surface. ")
                      .arg(depthText(depth));
    if (!levelsMoved)
        return probe
                + QStringLiteral("The U-tube shows %1, too little to move its levels "
                                 "from the zero line.")
                          .arg(pressure);
    return probe
            + QStringLiteral("The U-tube shows %1: its left level is pushed below the zero "
                             "line, its right level rises above it.")
                      .arg(pressure);
}

QString drawingOverRangeText(double depth)
{
    return QStringLiteral("The manometer's probe is %1 cm below the liquid surface. "
                          "The pressure is beyond the manometer's range: "
                          "the levels in the U-tube are not shown.")
            .arg(depthText(depth));
}

void describeDrawingAtRest()
{
    lastMeasured.shown = false;
    describeDrawing(drawingAtRestText());
}

void describeDrawingMeasuring(double depth, double pressure, int levelShift)
{
    lastMeasured = {true, depth, pressure, levelShift};
    if (TfDepthgauge *window = fDepthgauge)
        describeDrawing(
                drawingMeasuringText(depth, pressureText(*window, pressure), levelShift != 0));
}

void describeDrawingOverRange(double depth)
{
    lastMeasured.shown = false;
    describeDrawing(drawingOverRangeText(depth));
}

void describeDrawingAgain()
{
    if (lastMeasured.shown)
        describeDrawingMeasuring(lastMeasured.depth, lastMeasured.pressure,
                                 lastMeasured.levelShift);
}
