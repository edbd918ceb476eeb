#include "widgets/SharpPictures.h"

#include <QImage>
#include <QImageReader>

#include <utility>

namespace {
// The name without its extension, and the extension with its dot (none when there is none).
std::pair<QString, QString> StemAndExtension(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const qsizetype slash = name.lastIndexOf(QLatin1Char('/'));
    if (dot <= slash)
        return {name, QString()};
    return {name.left(dot), name.mid(dot)};
}
} // namespace

QString TwiceSizeName(const QString &name)
{
    return StemAndExtension(name).first + QStringLiteral("@2x.png");
}

QString ShownSizeName(const QString &name, QSize shown)
{
    const auto [stem, extension] = StemAndExtension(name);
    return stem + QStringLiteral("-%1x%2").arg(shown.width()).arg(shown.height()) + extension;
}

QPixmap LoadSharpPicture(const QString &path, qreal devicePixelRatio)
{
    if (WantsTwiceSize(devicePixelRatio)) {
        // Read as images: QPixmap's own loading keeps each picture in the pixmap cache, long
        // after the window that showed it has closed.
        QImage large(TwiceSizeName(path), "PNG");
        if (!large.isNull()) {
            large.setDevicePixelRatio(2.0);
            return QPixmap::fromImage(std::move(large));
        }
    }
    return QPixmap::fromImage(QImage(path));
}

QPixmap ShownPicture(const QString &path, QSize shown, qreal devicePixelRatio,
                     Qt::AspectRatioMode aspect)
{
    if (devicePixelRatio == 1.0 || devicePixelRatio == 2.0) {
        QString readyName = ShownSizeName(path, shown);
        if (devicePixelRatio == 2.0)
            readyName = TwiceSizeName(readyName);
        QImageReader ready(readyName);
        if (ready.canRead()) {
            // Only the headers are read to compare the sizes.
            const QSize source = QImageReader(path).size();
            if (source.isValid()
                && ready.size() == source.scaled(shown * devicePixelRatio, aspect)) {
                QImage picture = ready.read();
                if (!picture.isNull()) {
                    picture.setDevicePixelRatio(devicePixelRatio);
                    return QPixmap::fromImage(std::move(picture));
                }
            }
        }
    }
    QImage picture(path);
    if (picture.isNull())
        return {};
    const QSize pixels = picture.size().scaled(shown * devicePixelRatio, aspect);
    if (picture.size() != pixels)
        picture = picture.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    picture.setDevicePixelRatio(devicePixelRatio);
    return QPixmap::fromImage(std::move(picture));
}
