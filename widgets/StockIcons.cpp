#include "widgets/StockIcons.h"

#include <QStyle>

QIcon RefreshIcon(const QStyle &style)
{
    // Where the desktop names no icon theme, Qt's is "hicolor", the common fallback, which
    // holds programs' own icons and none of the stock ones: the style asks it anyway and
    // reads its 3,800-line index to find nothing (about 10 ms before the first frame), then
    // draws its own glyph. That glyph is taken straight here; should this Qt lack it, the
    // style is asked as before.
    if (QIcon::themeName() == QLatin1String("hicolor")) {
        QIcon own;
        for (const int size : {24, 32})
            own.addFile(QStringLiteral(":/qt-project.org/styles/commonstyle/images/refresh-%1.png")
                            .arg(size),
                        QSize(size, size));
        if (!own.isNull())
            return own;
    }
    return style.standardIcon(QStyle::SP_BrowserReload);
}
