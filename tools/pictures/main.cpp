// Draws the pictures Meridane ships: the moon phases in data/ and the
// built-in pictures under pages/pictures/. Run it from the build directory
// with the repository's root as argument; see README.md.

#include "bodies.h"
#include "coastlines.h"
#include "eclipse.h"
#include "maps.h"
#include "quantize.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>
#include <exception>
#include <initializer_list>
#include <tuple>
#include <stdexcept>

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

void writeResourceFile(const QString &dir, const QStringList &names)
{
    QFile file(dir + QStringLiteral("/pictures.qrc"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        throw std::runtime_error("cannot write " + file.fileName().toStdString());
    QTextStream out(&file);
    out << "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/pictures\">\n";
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
    parser.addPositionalArgument(QStringLiteral("root"), QStringLiteral("The repository's top directory."));
    parser.process(app);
    // Both eclipses, searched from before first contact to after last.
    // TT - UT was 64 s in both years.
    const double aug1999 = julianDay(1999, 8, 11);
    const SolarEclipse total(aug1999 + 7.5 / 24, aug1999 + 14.5 / 24, 64.0);
    const double dec2000 = julianDay(2000, 12, 25);
    const SolarEclipse partial(dec2000 + 14.0 / 24, dec2000 + 21.5 / 24, 64.2);

    if (parser.isSet(checkOption)) {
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
        if (!root.exists(QStringLiteral("pages")))
            throw std::runtime_error("no pages/ under " + root.absolutePath().toStdString());
        root.mkpath(QStringLiteral("data"));
        root.mkpath(QStringLiteral("pages/pictures"));
        const QString data = root.absoluteFilePath(QStringLiteral("data"));
        const QString pictures = root.absoluteFilePath(QStringLiteral("pages/pictures"));

        // One picture per eighth of the month, drawn at the middle of it.
        const MoonPainter moon;
        for (int k = 0; k < 8; ++k)
            save(moon.draw(22.5 + 45.0 * k, 100), QStringLiteral("%1/MOON%2.bmp").arg(data).arg(k), "BMP");
        save(moon.draw(180.0, 100), pictures + QStringLiteral("/moon.png"), "PNG");

        const QImage sun = drawSun(250);
        save(toIndexed(sun, medianCutPalette(sun, 256)), pictures + QStringLiteral("/sun.png"), "PNG");

        const QList<Shoreline> shores = readShorelines(parser.value(coastOption));
        const QString source = QStringLiteral("Coastlines: GSHHG 2.3.7, low resolution (LGPL 3)");

        save(drawTotalEclipseMap(shores, total, QSize(624, 440),
                                 {QStringLiteral("Total solar eclipse, 11 August 1999: path of totality"), source}),
             pictures + QStringLiteral("/total-eclipse.png"), "PNG");

        save(drawPartialEclipseMap(shores, partial, QSize(630, 444),
                                   {QStringLiteral("Partial solar eclipse, 25 December 2000: where it was seen"),
                                    source}),
             pictures + QStringLiteral("/partial-eclipse.png"), "PNG");

        writeResourceFile(pictures, {QStringLiteral("moon.png"), QStringLiteral("sun.png"),
                                     QStringLiteral("total-eclipse.png"), QStringLiteral("partial-eclipse.png")});
    } catch (const std::exception &e) {
        std::fprintf(stderr, "drawpictures: %s\n", e.what());
        return 1;
    }
    return 0;
}
