#include "widgets/ProgramIcon.h"

#include "widgets/FileIcon.h"

// The pictures are compiled into a static library, whose resources the linker keeps only
// when something refers to them.
static void LoadIconPictures()
{
    Q_INIT_RESOURCE(icons);
}

QIcon ProgramIcon()
{
    LoadIconPictures();
    QList<IconFile> files;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        files.append({QSize(size, size), QStringLiteral(":/icons/meridane-%1.png").arg(size)});
    return FileIcon(files);
}
