// Draws the pictures Meridane ships: the moon phases in data/, the
// built-in pictures under pages/pictures/ and the program's icons under
// widgets/icons/. Run it from the build directory with the repository's root
// as argument; see README.md.

#include "bodies.h"
#include "coastlines.h"
#include "eclipse.h"
#include "icon.h"
#include "maps.h"
#include "quantize.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>
#include <exception>
#include <initializer_list>
#include <tuple>
#include <stdexcept>
#include <string>

namespace {

void save(const QImage &image, const QString &path, const char *format)
{
    if (!image.save(path, format))
        throw std::runtime_error("cannot write " + path.toStdString());
    std::printf("%s\n", qPrintable(QDir::current().relativeFilePath(path)));
}

// Julian day at 0h UT of a date in the Gregorian calendar.
double julianDay(int year, int month, int day)
{
    if (month <= 2) {
        year -= 1;
        month += 12;
    }
    const int a = year / 100;
    const int b = 2 - a + a / 4;
    return int(365.25 * (year + 4716)) + int(30.6001 * (month + 1)) + day + b - 1524.5;
}

void writeResourceFile(const QString &path, const QString &prefix, const QStringList &names)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        throw std::runtime_error("cannot write " + file.fileName().toStdString());
    QTextStream out(&file);
    out << "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"" << prefix << "\">\n";
    for (const QString &name : names)
        out << "    <file alias=\"" << name << "\">" << name << "</file>\n";
    out << "</qresource>\n</RCC>\n";
    std::printf("%s\n", qPrintable(QDir::current().relativeFilePath(file.fileName())));
}

// Places whose circumstances are in every eclipse almanac: if these come
// out right, so does the rest of the map.
void printLandmarks(const SolarEclipse &eclipse, double dayStart,
                    std::initializer_list<std::tuple<const char *, double, double>> places)
{
    for (const auto &[name, lat, lon] : places) {
        double when = 0.0;
        const double magnitude = eclipse.magnitude(lat, lon, &when);
        const int seconds = int((when - dayStart) * 86400.0 + 0.5);
        std::printf("  %-28s magnitude %.3f at %02d:%02d:%02d UT%s\n", name, magnitude, seconds / 3600,
                    seconds / 60 % 60, seconds % 60, eclipse.totalMargin(lat, lon) > 0 ? ", total" : "");
    }
}

// The icon at every size a desktop asks for, and the turning globe the
// tray shows while the clock synchronises. The tray frames turn the way
// the Earth does seen from above the equator: land moves to the right.
void drawIcons(const QList<Shoreline> &shores, const QString &dir)
{
    const GlobeIcon icon(shores);
    QStringList names;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        names.append(QStringLiteral("meridane-%1.png").arg(size));
        save(icon.raster(size), dir + QLatin1Char('/') + names.last(), "PNG");
    }
    constexpr int kFrames = 16;
    for (int k = 0; k < kFrames; ++k) {
        names.append(QStringLiteral("globe-%1.png").arg(k, 2, 10, QLatin1Char('0')));
        save(icon.raster(32, kIconLongitude - 360.0 / kFrames * k), dir + QLatin1Char('/') + names.last(), "PNG");
    }
    names.append(QStringLiteral("meridane.svg"));
    QFile svg(dir + QLatin1Char('/') + names.last());
    if (!svg.open(QIODevice::WriteOnly | QIODevice::Truncate) || svg.write(icon.svg()) < 0)
        throw std::runtime_error("cannot write " + svg.fileName().toStdString());
    std::printf("%s\n", qPrintable(QDir::current().relativeFilePath(svg.fileName())));
    writeResourceFile(dir + QStringLiteral("/icons.qrc"), QStringLiteral("/icons"), names);
}

// The large pictures a window shows smaller, with the size it shows them at (in the
// window's units) and how they are fitted into it.
struct ShownCopy {
    const char *name;
    QSize shown;
    Qt::AspectRatioMode aspect;
};
constexpr ShownCopy kShownCopies[] = {
    {"sun.png", QSize(109, 102), Qt::IgnoreAspectRatio},       // the Solar page
    {"total-eclipse.png", QSize(30, 21), Qt::KeepAspectRatio}, // the eclipse map buttons' glyph
};

QString shownCopyName(const ShownCopy &copy, int scale)
{
    const QString name = QLatin1String(copy.name);
    return name.left(name.lastIndexOf(QLatin1Char('.')))
           + QStringLiteral("-%1x%2").arg(copy.shown.width()).arg(copy.shown.height())
           + (scale == 1 ? QStringLiteral(".png") : QStringLiteral("@2x.png"));
}

// Each of them made the size it is shown at, once and twice: scaled from the picture as
// written, the way the program would scale it at start, so that the program reads these
// small copies and shows the same pixels without decoding the large one.
void drawShownCopies(const QString &pictures)
{
    for (const ShownCopy &copy : kShownCopies) {
        const QImage large(pictures + QLatin1Char('/') + QLatin1String(copy.name));
        if (large.isNull())
            throw std::runtime_error(std::string("cannot read ") + copy.name);
        for (const int scale : {1, 2}) {
            const QSize pixels = large.size().scaled(copy.shown * scale, copy.aspect);
            save(large.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
                 pictures + QLatin1Char('/') + shownCopyName(copy, scale), "PNG");
        }
    }
}

QStringList pictureResources()
{
    QStringList names{QStringLiteral("moon.png"),
                      QStringLiteral("moon@2x.png"),
                      QStringLiteral("sun.png"),
                      QStringLiteral("total-eclipse.png"),
                      QStringLiteral("total-eclipse@2x.png"),
                      QStringLiteral("partial-eclipse.png"),
                      QStringLiteral("partial-eclipse@2x.png")};
    for (const ShownCopy &copy : kShownCopies)
        names << shownCopyName(copy, 1) << shownCopyName(copy, 2);
    return names;
}

} // namespace

int main(int argc, char **argv)
{
    // Fonts need a GUI application, not a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Draws Meridane's pictures into a source tree."));
    parser.addHelpOption();
    const QCommandLineOption coastOption(QStringLiteral("coastlines"),
                                         QStringLiteral("GSHHG binned netCDF file to take shorelines from."),
                                         QStringLiteral("file"),
                                         QStringLiteral("/usr/share/gmt-gshhg/binned_GSHHS_l.nc"));
    parser.addOption(coastOption);
    const QCommandLineOption checkOption(QStringLiteral("check"),
                                         QStringLiteral("Print the eclipses' circumstances at a few known places."));
    parser.addOption(checkOption);
    const QCommandLineOption iconsOption(QStringLiteral("icons-only"),
                                         QStringLiteral("Draw only the program's icons (quick: no eclipse maps)."));
    parser.addOption(iconsOption);
    const QCommandLineOption shownOption(
        QStringLiteral("shown-only"),
        QStringLiteral("Only make the small copies of the pictures already drawn (quick)."));
    parser.addOption(shownOption);
    parser.addPositionalArgument(QStringLiteral("root"), QStringLiteral("The repository's top directory."));
    parser.process(app);
    // Both eclipses, searched from before first contact to after last.
    // TT - UT was 64 s in both years. Built only when needed: they take
    // seconds, which the icons alone should not wait for.
    const double aug1999 = julianDay(1999, 8, 11);
    const auto totalEclipse = [&] { return SolarEclipse(aug1999 + 7.5 / 24, aug1999 + 14.5 / 24, 64.0); };
    const double dec2000 = julianDay(2000, 12, 25);
    const auto partialEclipse = [&] { return SolarEclipse(dec2000 + 14.0 / 24, dec2000 + 21.5 / 24, 64.2); };

    if (parser.isSet(checkOption)) {
        const SolarEclipse total = totalEclipse();
        const SolarEclipse partial = partialEclipse();
        std::printf("11 August 1999\n");
        printLandmarks(total, aug1999,
                       {{"Falmouth", 50.15, -5.07}, {"Paris", 48.86, 2.35}, {"Munich", 48.14, 11.58},
                        {"Ramnicu Valcea", 45.10, 24.37}, {"Esfahan", 32.65, 51.67}});
        std::printf("25 December 2000\n");
        printLandmarks(partial, dec2000,
                       {{"66.2 N 72.8 W", 66.2, -72.8}, {"New York", 40.71, -74.01}, {"Mexico City", 19.43, -99.13},
                        {"Caracas", 10.49, -66.88}, {"Honolulu", 21.31, -157.86}});
        return 0;
    }
    if (parser.positionalArguments().size() != 1)
        parser.showHelp(2);

    try {
        const QDir root(parser.positionalArguments().first());
        if (parser.isSet(shownOption)) {
            const QString pictures = root.absoluteFilePath(QStringLiteral("pages/pictures"));
            drawShownCopies(pictures);
            writeResourceFile(pictures + QStringLiteral("/pictures.qrc"), QStringLiteral("/pictures"),
                              pictureResources());
            return 0;
        }
        for (const QString &dir : {QStringLiteral("pages"), QStringLiteral("widgets")}) {
            if (!root.exists(dir))
                throw std::runtime_error("no " + dir.toStdString() + "/ under " + root.absolutePath().toStdString());
        }
        root.mkpath(QStringLiteral("widgets/icons"));
        const QList<Shoreline> shores = readShorelines(parser.value(coastOption));
        drawIcons(shores, root.absoluteFilePath(QStringLiteral("widgets/icons")));
        if (parser.isSet(iconsOption))
            return 0;

        root.mkpath(QStringLiteral("data"));
        root.mkpath(QStringLiteral("pages/pictures"));
        const QString data = root.absoluteFilePath(QStringLiteral("data"));
        const QString pictures = root.absoluteFilePath(QStringLiteral("pages/pictures"));

        // One picture per eighth of the month, drawn at the middle of it.
        const MoonPainter moon;
        // Each also at twice the size, for screens that scale by two (or by 1.5, where the
        // larger picture is scaled down rather than the smaller one up).
        for (int k = 0; k < 8; ++k) {
            save(moon.draw(22.5 + 45.0 * k, 100), QStringLiteral("%1/MOON%2.bmp").arg(data).arg(k), "BMP");
            save(moon.draw(22.5 + 45.0 * k, 200), QStringLiteral("%1/MOON%2@2x.png").arg(data).arg(k), "PNG");
        }
        save(moon.draw(180.0, 100), pictures + QStringLiteral("/moon.png"), "PNG");
        save(moon.draw(180.0, 200), pictures + QStringLiteral("/moon@2x.png"), "PNG");

        const QImage sun = drawSun(250);
        save(toIndexed(sun, medianCutPalette(sun, 256)), pictures + QStringLiteral("/sun.png"), "PNG");

        const QString source = QStringLiteral("Coastlines: GSHHG 2.3.7, low resolution (LGPL 3)");
        const SolarEclipse total = totalEclipse();
        const SolarEclipse partial = partialEclipse();

        const EclipseMapText totalText{QStringLiteral("Total solar eclipse, 11 August 1999: path of totality"),
                                       source};
        const EclipseMapText partialText{
            QStringLiteral("Partial solar eclipse, 25 December 2000: where it was seen"), source};
        for (const int scale : {1, 2}) {
            const QString suffix = scale == 1 ? QStringLiteral(".png") : QStringLiteral("@2x.png");
            save(drawTotalEclipseMap(shores, total, QSize(624, 440), totalText, scale),
                 pictures + QStringLiteral("/total-eclipse") + suffix, "PNG");
            save(drawPartialEclipseMap(shores, partial, QSize(630, 444), partialText, scale),
                 pictures + QStringLiteral("/partial-eclipse") + suffix, "PNG");
        }

        drawShownCopies(pictures);
        writeResourceFile(pictures + QStringLiteral("/pictures.qrc"), QStringLiteral("/pictures"),
                          pictureResources());
    } catch (const std::exception &e) {
        std::fprintf(stderr, "drawpictures: %s\n", e.what());
        return 1;
    }
    return 0;
}
