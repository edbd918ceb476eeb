#include "about/AboutBanner.h"

#include "widgets/Fonts.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

namespace {
const QColor deepBlue(0x0a, 0x1a, 0x3f);
const QColor oceanBlue(0x1d, 0x55, 0x9a);
const QColor lineBlue(0xc8, 0xe8, 0xff);
const QColor accentCyan(0x38, 0xc6, 0xe8);
const QColor navy(0x00, 0x00, 0x80);

// A globe of meridians and parallels; light lines over a lit sphere.
void paintGlobe(QPainter &painter, const QPointF &centre, qreal radius, qreal lineWidth)
{
    painter.save();
    QRadialGradient sphere(centre - QPointF(radius * 0.35, radius * 0.4), radius * 1.4);
    sphere.setColorAt(0.0, QColor(0x4f, 0xa8, 0xf0));
    sphere.setColorAt(0.55, QColor(0x1f, 0x64, 0xb8));
    sphere.setColorAt(1.0, QColor(0x0c, 0x2c, 0x66));
    painter.setPen(Qt::NoPen);
    painter.setBrush(sphere);
    painter.drawEllipse(centre, radius, radius);

    QPainterPath clip;
    clip.addEllipse(centre, radius, radius);
    painter.setClipPath(clip);
    QColor grid = lineBlue;
    grid.setAlpha(150);
    painter.setPen(QPen(grid, lineWidth));
    painter.setBrush(Qt::NoBrush);
    for (qreal f : {0.38, 0.75})
        painter.drawEllipse(centre, radius * f, radius);
    painter.drawLine(QPointF(centre.x(), centre.y() - radius),
                     QPointF(centre.x(), centre.y() + radius));
    for (qreal f : {-0.55, 0.0, 0.55}) {
        const qreal y = centre.y() + radius * f;
        const qreal half = radius * qSqrt(1.0 - f * f);
        painter.drawLine(QPointF(centre.x() - half, y), QPointF(centre.x() + half, y));
    }
    painter.setClipping(false);
    painter.setPen(QPen(lineBlue, lineWidth));
    painter.drawEllipse(centre, radius, radius);
    painter.restore();
}

// A white clock face at ten past ten, the hands' most legible angle.
void paintClock(QPainter &painter, const QPointF &centre, qreal radius)
{
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 70));
    painter.drawEllipse(centre + QPointF(1.0, 1.5), radius, radius);
    painter.setBrush(Qt::white);
    painter.setPen(QPen(accentCyan, 2.0));
    painter.drawEllipse(centre, radius, radius);

    painter.setPen(QPen(deepBlue, 1.0));
    for (int hour = 0; hour < 12; hour += 3) {
        const qreal angle = qDegreesToRadians(hour * 30.0);
        const QPointF direction(qSin(angle), -qCos(angle));
        painter.drawLine(centre + direction * radius * 0.72, centre + direction * radius * 0.88);
    }
    painter.setPen(QPen(navy, 1.8, Qt::SolidLine, Qt::RoundCap));
    const auto hand = [&](qreal degrees, qreal length) {
        const qreal angle = qDegreesToRadians(degrees);
        painter.drawLine(centre, centre + QPointF(qSin(angle), -qCos(angle)) * radius * length);
    };
    hand(305.0, 0.5); // hour hand a little past ten
    hand(60.0, 0.72); // minute hand on ten past
    painter.setPen(Qt::NoPen);
    painter.setBrush(navy);
    painter.drawEllipse(centre, 1.6, 1.6);
    painter.restore();
}
} // namespace

int AboutBannerLightBand(int height)
{
    return height * 15 / 79;
}

QPixmap PaintAboutBanner(const QSize &size, qreal devicePixelRatio)
{
    QPixmap banner(size * devicePixelRatio);
    banner.setDevicePixelRatio(devicePixelRatio);
    banner.fill(Qt::white);

    const qreal width = size.width();
    const qreal dark = size.height() - AboutBannerLightBand(size.height());
    QPainter painter(&banner);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    QLinearGradient ground(0, 0, width, dark);
    ground.setColorAt(0.0, deepBlue);
    ground.setColorAt(1.0, oceanBlue);
    painter.fillRect(QRectF(0, 0, width, dark), ground);

    // Faint meridians sweeping across the right-hand side.
    painter.save();
    painter.setClipRect(QRectF(0, 0, width, dark));
    QColor faint = lineBlue;
    faint.setAlpha(28);
    painter.setPen(QPen(faint, 1.0));
    const QPointF pole(width * 1.05, dark * 0.5);
    for (int i = 1; i <= 7; ++i)
        painter.drawEllipse(pole, width * 0.07 * i, dark * 0.9);
    painter.restore();

    // A thin accent line where the dark ground ends.
    QLinearGradient accent(0, 0, width, 0);
    accent.setColorAt(0.0, accentCyan);
    accent.setColorAt(0.6, QColor(accentCyan.red(), accentCyan.green(), accentCyan.blue(), 90));
    accent.setColorAt(1.0, QColor(accentCyan.red(), accentCyan.green(), accentCyan.blue(), 0));
    painter.fillRect(QRectF(0, dark, width, 2.0), accent);

    const qreal globeRadius = dark * 0.36;
    const QPointF globeCentre(dark * 0.56, dark * 0.47);
    paintGlobe(painter, globeCentre, globeRadius, 1.0);
    const qreal clockRadius = dark * 0.2;
    paintClock(painter, globeCentre + QPointF(globeRadius * 0.78, globeRadius * 0.62), clockRadius);

    const qreal textLeft = globeCentre.x() + globeRadius + dark * 0.42;
    QFont nameFont = ArialFont(qRound(dark * 0.42), true);
    nameFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    painter.setFont(nameFont);
    painter.setPen(Qt::white);
    const qreal nameBaseline = dark * 0.52;
    painter.drawText(QPointF(textLeft, nameBaseline), QStringLiteral("Meridane"));

    QFont tagFont = ArialFont(qMax(8, qRound(dark * 0.15)), true);
    tagFont.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    painter.setFont(tagFont);
    painter.setPen(QColor(0x9f, 0xd6, 0xff));
    painter.drawText(QPointF(textLeft + 1.0, nameBaseline + dark * 0.26),
                     QStringLiteral("WORLD TIME  \u00b7  INTERNET TIME"));
    return banner;
}

QIcon WebSiteGlyph()
{
    QIcon icon;
    for (int side : {16, 32}) {
        QPixmap glyph(side, side);
        glyph.fill(Qt::transparent);
        QPainter painter(&glyph);
        painter.setRenderHint(QPainter::Antialiasing);
        paintGlobe(painter, QPointF(side / 2.0, side / 2.0), side / 2.0 - 1.0, side / 16.0);
        painter.end();
        icon.addPixmap(glyph);
    }
    return icon;
}
