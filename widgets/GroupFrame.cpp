#include "widgets/GroupFrame.h"

#include <QApplication>
#include <QGroupBox>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionComplex>

#include <algorithm>
#include <limits>

namespace
{
// The caption's indent from the frame's corner on the layout's desktop.
constexpr int titleIndent = 8;

class IndentedTitleStyle : public QProxyStyle
{
public:
    IndentedTitleStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl part,
                         const QWidget *widget) const override
    {
        QRect rect = QProxyStyle::subControlRect(control, option, part, widget);
        const bool caption = part == SC_GroupBoxLabel || part == SC_GroupBoxCheckBox;
        if (control != CC_GroupBox || !caption || !option)
            return rect;
        // Only a caption the style set against the left edge; a centred or right-aligned one
        // already stands clear of the corner.
        if (rect.left() - option->rect.left() >= titleIndent)
            return rect;
        return rect.translated(titleIndent, 0);
    }
};
} // namespace

void IndentGroupTitle(QGroupBox *group)
{
    if (dynamic_cast<IndentedTitleStyle *>(group->style()))
        return;
    auto *style = new IndentedTitleStyle;
    style->setParent(group);
    // A style set on one widget is not passed on to its children: only the frame and caption
    // change.
    group->setStyle(style);
}

int GroupTitleRoom(const QGroupBox *group)
{
    // The style draws a caption a pixel or so wider than its text; keep that inside too.
    constexpr int captionPadding = 2;
    return std::max(0, group->width() - 2 * titleIndent - captionPadding);
}

QPoint FrameShift(const QGroupBox *group, const QList<QRect> &geometries)
{
    if (geometries.isEmpty())
        return {};
    int left = std::numeric_limits<int>::max();
    int top = std::numeric_limits<int>::max();
    for (const QRect &geometry : geometries) {
        left = std::min(left, geometry.left());
        top = std::min(top, geometry.top());
    }
    const QRect contents = group->contentsRect();
    return {std::max(0, contents.left() - left), std::max(0, contents.top() - top)};
}

QSize PlaceInFrame(QGroupBox *group)
{
    IndentGroupTitle(group);
    QList<QWidget *> children;
    QList<QRect> geometries;
    for (QWidget *child : group->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow())
            continue;
        children.append(child);
        geometries.append(child->geometry());
    }
    const QPoint shift = FrameShift(group, geometries);
    QRect held;
    for (QWidget *child : children) {
        child->move(child->pos() + shift);
        held |= child->geometry();
    }
    // The frame's own margins below and right of the contents, as the style leaves them.
    const QRect contents = group->contentsRect();
    const QSize margins(group->width() - 1 - contents.right(),
                        group->height() - 1 - contents.bottom());
    if (held.isEmpty())
        return group->minimumSize();
    return {held.right() + 1 + margins.width(), held.bottom() + 1 + margins.height()};
}
