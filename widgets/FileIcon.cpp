#include "widgets/FileIcon.h"

#include <QApplication>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>

#include <algorithm>
#include <map>
#include <memory>

namespace
{
class FileIconEngine : public QIconEngine
{
public:
    explicit FileIconEngine(QList<IconFile> files) : m_files(std::move(files))
    {
        std::sort(m_files.begin(), m_files.end(), [](const IconFile &a, const IconFile &b) {
            return a.size.width() < b.size.width();
        });
    }

    QIconEngine *clone() const override { return new FileIconEngine(m_files); }
    QString key() const override { return QStringLiteral("FileIconEngine"); }
    bool isNull() override { return m_files.isEmpty(); }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (const IconFile &file : m_files)
            sizes.append(file.size);
        return sizes;
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        const IconFile *file = closest(size);
        return file ? file->size.scaled(size, Qt::KeepAspectRatio).boundedTo(file->size) : QSize();
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State) override
    {
        const IconFile *file = closest(size);
        if (!file)
            return {};
        const QSize wanted = file->size.scaled(size, Qt::KeepAspectRatio).boundedTo(file->size);
        // A window's icon is handed over at every size, and more than once while the window
        // is made: what was read stays until the event loop runs again, and no longer.
        const auto key = std::make_pair(wanted.width(), wanted.height());
        QPixmap picture;
        if (const auto kept = m_recent->find(key); kept != m_recent->end()) {
            picture = kept->second;
        } else {
            picture = read(*file, wanted);
            if (picture.isNull())
                return {}; // perhaps there later: asked again, it is read again
            if (m_recent->empty()) {
                QTimer::singleShot(0, [recent = std::weak_ptr<Recent>(m_recent)] {
                    if (const auto alive = recent.lock())
                        alive->clear();
                });
            }
            (*m_recent)[key] = picture;
        }
        if (!picture.isNull() && mode != QIcon::Normal &&
            qobject_cast<QApplication *>(QCoreApplication::instance())) {
            QStyleOption option;
            option.palette = QApplication::palette();
            picture = QApplication::style()->generatedIconPixmap(mode, picture, &option);
        }
        return picture;
    }

    static QPixmap read(const IconFile &file, QSize wanted)
    {
        // Read through QImage: QPixmap's own loading would keep a copy in the pixmap cache.
        QImage image(file.path);
        if (image.isNull())
            return {};
        if (image.size() != wanted)
            image = image.scaled(wanted, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        return QPixmap::fromImage(std::move(image));
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap picture = pixmap(rect.size() * ratio, mode, state);
        if (picture.isNull())
            return;
        picture.setDevicePixelRatio(ratio);
        QRect target(QPoint(), picture.deviceIndependentSize().toSize());
        target.moveCenter(rect.center());
        painter->drawPixmap(target, picture);
    }

private:
    // The smallest picture at least as large as `size`; the largest where none is.
    const IconFile *closest(const QSize &size) const
    {
        if (m_files.isEmpty())
            return nullptr;
        for (const IconFile &file : m_files) {
            if (file.size.width() >= size.width() && file.size.height() >= size.height())
                return &file;
        }
        return &m_files.last();
    }

    using Recent = std::map<std::pair<int, int>, QPixmap>;
    QList<IconFile> m_files;
    std::shared_ptr<Recent> m_recent = std::make_shared<Recent>();
};
} // namespace

QIcon FileIcon(const QList<IconFile> &files)
{
    return QIcon(new FileIconEngine(files));
}
