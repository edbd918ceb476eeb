#include "widgets/TabBarStyle.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>

TabBarStyle::TabBarStyle(int captionSpace)
    : QProxyStyle(QStyleFactory::create(QApplication::style()->name())),
      m_captionSpace(captionSpace)
{
}

int TabBarStyle::pixelMetric(PixelMetric metric, const QStyleOption *option,
                             const QWidget *widget) const
{
    if (metric == PM_TabBarTabHSpace && m_captionSpace >= 0)
        return m_captionSpace;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

void TabBarStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
                                QPainter *painter, const QWidget *widget) const
{
    if (element != PE_FrameFocusRect || !qobject_cast<const QTabBar *>(widget)) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    painter->save();
    QPen pen(option->palette.color(QPalette::WindowText), 1, Qt::DotLine);
    pen.setCosmetic(true);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5));
    painter->restore();
}

void UseTabBarStyle(QTabWidget *pages, int captionSpace)
{
    QTabBar *bar = pages->tabBar();
    auto *style = new TabBarStyle(captionSpace);
    style->setParent(bar);
    bar->setStyle(style);
}
