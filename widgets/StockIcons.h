#pragma once

#include <QIcon>

class QStyle;

// The reload glyph of the Synch button: the desktop's icon theme's "view-refresh", or the
// style's own glyph where the desktop names no icon theme.
QIcon RefreshIcon(const QStyle &style);
