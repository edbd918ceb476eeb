#include "widgets/WindowSystem.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

bool CompositorPlacesWindows()
{
    // "wayland", "wayland-egl" and the like: every Wayland platform plugin of Qt.
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void SendWindowSystemRequests()
{
#if QT_CONFIG(xcb)
    if (const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
        if (xcb_connection_t *connection = x11->connection())
            xcb_flush(connection);
#endif
}
