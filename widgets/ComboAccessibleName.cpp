#include "widgets/ComboAccessibleName.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>

namespace {
// Marks a box that is named by its purpose; the factory answers for those alone.
const char namedByPurpose[] = "meridaneNamedByPurpose";

class PurposeNamedCombo : public QAccessibleWidget
{
public:
    explicit PurposeNamedCombo(QComboBox *box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value) {
            const QComboBox *shown = box();
            return shown->isEditable() && shown->lineEdit() ? shown->lineEdit()->text()
                                                            : shown->currentText();
        }
        return QAccessibleWidget::text(t); // Name: the name given, not the item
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
