#include "widgets/WindowSystem.h"

#include <QGuiApplication>

bool CompositorPlacesWindows()
{
    // "wayland", "wayland-egl" and the like: every Wayland platform plugin of Qt.
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}
