#include "widgets/TabBarStyle.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>

TabBarStyle::TabBarStyle(QSize captionRoom)
    : QProxyStyle(QStyleFactory::create(QApplication::style()->name())),
      m_captionRoom(captionRoom)
{
}

int TabBarStyle::pixelMetric(PixelMetric metric, const QStyleOption *option,
                             const QWidget *widget) const
{
    if (metric == PM_TabBarTabHSpace && !m_captionRoom.isEmpty())
        return m_captionRoom.width();
    if (metric == PM_TabBarTabVSpace && !m_captionRoom.isEmpty())
        return m_captionRoom.height();
    return QProxyStyle::pixelMetric(metric, option, widget);
}

void TabBarStyle::drawControl(ControlElement element, const QStyleOption *option,
                              QPainter *painter, const QWidget *widget) const
{
    const auto *tab = qstyleoption_cast<const QStyleOptionTab *>(option);
    if (element != CE_TabBarTabLabel || !tab || !(tab->state & State_HasFocus)) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    // The caption as without the focus, then the mark of our own inside the tab's edges.
    QStyleOptionTab caption(*tab);
    caption.state &= ~State_HasFocus;
    QProxyStyle::drawControl(element, &caption, painter, widget);
    painter->save();
    QPen pen(tab->palette.color(QPalette::WindowText), 1);
    pen.setCosmetic(true);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(QRectF(tab->rect).adjusted(3.5, 3.5, -3.5, -3.5));
    painter->restore();
}

void UseTabBarStyle(QTabWidget *pages, QSize captionRoom)
{
    QTabBar *bar = pages->tabBar();
    auto *style = new TabBarStyle(captionRoom);
    style->setParent(bar);
    bar->setStyle(style);
}
