#include "widgets/SharpPictures.h"

QString TwiceSizeName(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const qsizetype slash = name.lastIndexOf(QLatin1Char('/'));
    const QString stem = dot > slash ? name.left(dot) : name;
    return stem + QStringLiteral("@2x.png");
}

QPixmap LoadSharpPicture(const QString &path, qreal devicePixelRatio)
{
    if (WantsTwiceSize(devicePixelRatio)) {
        QPixmap large;
        if (large.load(TwiceSizeName(path), "PNG")) {
            large.setDevicePixelRatio(2.0);
            return large;
        }
    }
    return QPixmap(path);
}
