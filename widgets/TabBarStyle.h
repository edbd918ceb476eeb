#pragma once

#include <QProxyStyle>

class QTabWidget;

// The desktop's style with two changes to tab bars: a focus mark that can be seen (a line
// in the tabs' text colour around the current caption, where the desktop's own mark may be
// a faint tint) and, where asked, tabs with less room around their captions.
class TabBarStyle : public QProxyStyle
{
    Q_OBJECT
public:
    // `captionRoom` is the room in pixels beside a caption (both sides together) and above
    // and below it; an empty size keeps the desktop style's.
    explicit TabBarStyle(QSize captionRoom = QSize());

    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;

private:
    QSize m_captionRoom;
};

// Gives the tab bar of `pages` a style of its own, owned by the bar.
void UseTabBarStyle(QTabWidget *pages, QSize captionRoom = QSize());
