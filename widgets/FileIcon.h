#pragma once

#include <QIcon>
#include <QList>
#include <QSize>
#include <QString>

// An icon whose pictures stay in their files until a size of it is drawn. A plain QIcon
// decodes every file it is given at once and keeps the pictures for good, though most
// windows draw one size of it once (the window manager and the tray keep their own copy).
struct IconFile {
    QSize size;
    QString path;
};
QIcon FileIcon(const QList<IconFile> &files);
