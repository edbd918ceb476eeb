#pragma once

#include <QProxyStyle>

class QTabWidget;

// The desktop's style with two changes to tab bars: a focus mark that can be seen (a dotted
// line in the tabs' text colour around the current caption, as on the classic desktop,
// where the desktop's own mark may be a faint tint) and, where asked, tabs with less room
// beside their captions.
class TabBarStyle : public QProxyStyle
{
    Q_OBJECT
public:
    // `captionSpace` is the room in pixels beside a caption, both sides together; -1 keeps
    // the desktop style's.
    explicit TabBarStyle(int captionSpace = -1);

    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;

private:
    int m_captionSpace;
};

// Gives the tab bar of `pages` a style of its own, owned by the bar.
void UseTabBarStyle(QTabWidget *pages, int captionSpace = -1);
