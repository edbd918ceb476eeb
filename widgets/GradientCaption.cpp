#include "widgets/GradientCaption.h"

#include "widgets/ChangedText.h"
#include "widgets/Fonts.h"

#include <QAccessible>
#include <QLinearGradient>
#include <QPainter>

GradientCaption::GradientCaption(QWidget *parent) : QWidget(parent)
{
    setFont(ArialFont(13, true, true));
    // It paints every pixel of itself, so nothing under it need be painted first: a new
    // second repaints the caption's changed digits and nothing else.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(m_caption);
    setFixedHeight(sizeHint().height());
}

void GradientCaption::setCaption(const QString &caption)
{
    if (caption == m_caption)
        return;
    const std::optional<QRect> changed = changedArea(m_caption, caption);
    m_caption = caption;
    setAccessibleName(caption);
    if (changed)
        update(*changed);
    else
        update();
}

QRect GradientCaption::textArea() const
{
    return rect().adjusted(4, 0, -4, 0);
}

std::optional<QRect> GradientCaption::changedArea(const QString &before, const QString &after)
{
    // Only the characters that changed are drawn again (over the same gradient), unless the
    // text is cut short at the right, where the ellipsis moves.
    if (!m_widths || m_widths->font() != font())
        m_widths.emplace(font());
    const QRect area = textArea();
    if (m_widths->width(before) > area.width() || m_widths->width(after) > area.width())
        return std::nullopt;
    return ChangedTextArea(*m_widths, before, after, area, GlyphSlack(m_widths->metrics()));
}

QSize GradientCaption::sizeHint() const
{
    return {200, fontMetrics().height() + 6};
}

void GradientCaption::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Painted the same whether or not the window is active.
    QLinearGradient gradient(0, 0, width(), 0);
    gradient.setColorAt(0, Qt::black);
    gradient.setColorAt(1, QColor(0, 0, 128));
    painter.fillRect(rect(), gradient);

    painter.setPen(QColor(0, 255, 0));
    const QRect area = textArea();
    // Text that does not fit is hidden from the right.
    const QString shown = fontMetrics().elidedText(m_caption, Qt::ElideRight, area.width());
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, shown);
}
