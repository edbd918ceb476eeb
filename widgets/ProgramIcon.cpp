#include "widgets/ProgramIcon.h"

#include "widgets/FileIcon.h"

#include <iterator>

// The pictures are compiled into a static library, whose resources the linker keeps only
// when something refers to them.
static void LoadIconPictures()
{
    Q_INIT_RESOURCE(icons);
}

namespace {
constexpr int Sizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

QIcon IconUpTo(int largest)
{
    LoadIconPictures();
    QList<IconFile> files;
    for (int size : Sizes)
        if (size <= largest)
            files.append({QSize(size, size), QStringLiteral(":/icons/meridane-%1.png").arg(size)});
    return FileIcon(files);
}
} // namespace

QIcon ProgramIcon()
{
    return IconUpTo(Sizes[std::size(Sizes) - 1]);
}

QIcon ProgramWindowIcon()
{
    return IconUpTo(128);
}
