#pragma once

#include <QApplication>
#include <QColor>
#include <QPalette>

// The palettes a desktop hands to Qt, for the tests that look at a window in a light and a
// dark theme.

// A dark desktop's palette, as a GTK dark theme hands it to Qt.
inline QPalette DarkDesktopPalette()
{
    const QColor face(53, 53, 53), field(45, 45, 45), text(238, 238, 236);
    QPalette dark(face);
    dark.setColor(QPalette::Window, face);
    dark.setColor(QPalette::Button, face);
    dark.setColor(QPalette::Base, field);
    dark.setColor(QPalette::AlternateBase, face);
    for (const auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text,
                            QPalette::BrightText, QPalette::ToolTipText})
        dark.setColor(role, text);
    dark.setColor(QPalette::Highlight, QColor(21, 83, 158));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    dark.setColor(QPalette::Link, QColor(138, 180, 248));
    dark.setColor(QPalette::LinkVisited, QColor(197, 138, 249));
    return dark;
}

// A light desktop's palette, as the GTK theme Adwaita hands it to Qt: its face is not the
// classic silver.
inline QPalette LightDesktopPalette()
{
    QPalette light(QColor(236, 236, 236));
    light.setColor(QPalette::Window, QColor(236, 236, 236));
    light.setColor(QPalette::Button, QColor(236, 236, 236));
    light.setColor(QPalette::Base, Qt::white);
    for (const auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        light.setColor(role, QColor(46, 52, 54));
    return light;
}

// A palette set for the whole application while this lives; the one before comes back after.
class ScopedAppPalette
{
public:
    explicit ScopedAppPalette(const QPalette &palette) : m_kept(QApplication::palette())
    {
        QApplication::setPalette(palette);
    }
    ~ScopedAppPalette() { QApplication::setPalette(m_kept); }
    ScopedAppPalette(const ScopedAppPalette &) = delete;
    ScopedAppPalette &operator=(const ScopedAppPalette &) = delete;

private:
    QPalette m_kept;
};
