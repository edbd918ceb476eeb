#pragma once

#include <QStringList>

#include <array>

// The meteor-shower tabs of the astronomy page, in tab order. `tag` is the month of the
// shower's peak; `lines` is the memo text, the blank lines at the end included, because the
// memo shows them as scroll room.
struct MeteorShower {
    const char *name;     // the tab's object name
    const char *caption;  // the tab's caption
    int tag;              // month of the peak, 1..12
    const char *memoName; // the memo's object name
    int fontPixels;       // the memo's font size in pixels
    QStringList lines;
};

const std::array<MeteorShower, 10> &MeteorShowers();

// The tab to open in `month` (1..12): the next shower still to come that year, that is the
// first tab whose month is not before it. Past the last one the page wraps round to the
// first tab.
int MeteorTabForMonth(int month);
