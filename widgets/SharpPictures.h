#pragma once

#include <QPixmap>
#include <QString>

// Pictures drawn at twice their size lie beside the ones the windows are laid out for, as
// "name@2x.png" beside "name.bmp" or "name.png". Where the screen scales up (by 1.5 or 2),
// the larger one is shown at the same size, so that it stays sharp.

// "MOON3.bmp" -> "MOON3@2x.png".
QString TwiceSizeName(const QString &name);

// True where a screen of this device pixel ratio wants the larger picture.
inline bool WantsTwiceSize(qreal devicePixelRatio) { return devicePixelRatio > 1.0; }

// The picture at `path` (a resource or a file), or its twice-size copy where the screen
// scales up and the copy can be read; the copy's pixel ratio is 2, so it takes the place
// of the small one.
QPixmap LoadSharpPicture(const QString &path, qreal devicePixelRatio);
