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
// of the small one. Neither is kept in the pixmap cache.
QPixmap LoadSharpPicture(const QString &path, qreal devicePixelRatio);

// "sun.png" shown at 109 × 102 -> "sun-109x102.png": the picture already made that size,
// shipped beside the large one with its twice-size copy "sun-109x102@2x.png".
QString ShownSizeName(const QString &name, QSize shown);

// The picture at `path` made the size it is shown at, `shown` in the window's own units, at
// the screen's pixel ratio: sharp where the screen scales up, and no larger in memory than
// what is drawn. Where a copy made at that size lies beside it (ShownSizeName, and its
// twice-size copy at a ratio of 2), the copy is read instead, so that the large picture is
// neither decoded nor scaled; at other ratios, or where the copy is missing or not of the
// size the large picture would be scaled to, the large one is scaled as before.
QPixmap ShownPicture(const QString &path, QSize shown, qreal devicePixelRatio,
                     Qt::AspectRatioMode aspect = Qt::IgnoreAspectRatio);
