#pragma once

#include <QImage>

#include <vector>

// The Moon as seen from the northern hemisphere, lit for a phase angle in
// degrees counted from new moon (0) through full (180) back to new (360):
// waxing light comes from the right, waning light from the left. The
// unlit part keeps a trace of earthshine.
class MoonPainter
{
public:
    MoonPainter();
    QImage draw(double phaseDeg, int size) const;

private:
    // Surface brightness and height at disc coordinates (x right, y up,
    // both -1..1), sampled once and shared by every phase.
    static constexpr int kMapSize = 480;
    float albedoAt(double x, double y) const;
    float heightAt(double x, double y) const;
    std::vector<float> m_albedoMap;
    std::vector<float> m_heightMap;
};

// The Sun in white light: limb darkening, a few spot groups, a soft glow.
QImage drawSun(int size);
