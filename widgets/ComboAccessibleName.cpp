#include "widgets/ComboAccessibleName.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>

namespace {
// Marks a box that is named by its purpose; the factory answers for those alone.
const char namedByPurpose[] = "meridaneNamedByPurpose";

// The box, named by its name, with the item it shows as its value and as its text: the
// bus of a Linux desktop carries no value text of a combo box, and a reader takes what a
// combo box shows from its text.
class PurposeNamedCombo : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit PurposeNamedCombo(QComboBox *box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return shown();
        return QAccessibleWidget::text(t); // Name: the name given, not the item
    }

    // The text: the item shown, read only.
    QString text(int startOffset, int endOffset) const override
    {
        return shown().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(shown().size()); }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    int selectionCount() const override { return 0; }
    void selection(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
    }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return QString();
    }

    // The list the box opens, as Qt's own combo box has it: the items a reader browses.
    int childCount() const override { return box()->view() ? 1 : 0; }
    QAccessibleInterface *child(int index) const override
    {
        return index == 0 && box()->view() ? QAccessible::queryAccessibleInterface(box()->view())
                                           : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child && box()->view() && child->object() == box()->view() ? 0 : -1;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        const bool open = box()->view() && box()->view()->isVisible();
        s.expanded = open;
        s.collapsed = !open;
        s.editable = box()->isEditable();
        return s;
    }

    QStringList actionNames() const override
    {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString &name) override
    {
        if (name == showMenuAction() || name == pressAction()) {
            if (box()->view() && box()->view()->isVisible())
                box()->hidePopup();
            else
                box()->showPopup();
            return;
        }
        QAccessibleWidget::doAction(name);
    }

private:
    QComboBox *box() const { return static_cast<QComboBox *>(widget()); }
    QString shown() const
    {
        const QComboBox *list = box();
        return list->isEditable() && list->lineEdit() ? list->lineEdit()->text()
                                                      : list->currentText();
    }
};

QAccessibleInterface *purposeNamedFactory(const QString &, QObject *object)
{
    if (auto *box = qobject_cast<QComboBox *>(object); box && box->property(namedByPurpose).toBool())
        return new PurposeNamedCombo(box);
    return nullptr;
}
} // namespace

void NameComboByPurpose(QComboBox *box, const QString &name)
{
    static const bool installed = [] {
        QAccessible::installFactory(purposeNamedFactory);
        return true;
    }();
    Q_UNUSED(installed);
    // Marked before it is named: naming it makes its interface, which is kept from then on.
    box->setProperty(namedByPurpose, true);
    box->setAccessibleName(name);
}
