#pragma once

#include <QImage>
#include <QList>
#include <QRgb>

// Median cut: a colour table of at most `colours` entries that follows the
// image's own colours, so smooth shading survives the trip to 8 bits.
QList<QRgb> medianCutPalette(const QImage &image, int colours);

// Each pixel takes the nearest table colour; no dithering, because the
// pictures are small and scattered dots show more than banding at this size.
QImage toIndexed(const QImage &image, const QList<QRgb> &table);
