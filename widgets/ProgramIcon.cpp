#include "widgets/ProgramIcon.h"

// The pictures are compiled into a static library, whose resources the linker keeps only
// when something refers to them.
static void LoadIconPictures()
{
    Q_INIT_RESOURCE(icons);
}

QIcon ProgramIcon()
{
    LoadIconPictures();
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/meridane-%1.png").arg(size), QSize(size, size));
    return icon;
}
