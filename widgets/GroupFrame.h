#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

class QGroupBox;

// The windows were laid out on a desktop that draws a group's caption on its frame line, a
// little in from the corner, and measures the children from the group's corner. A Qt style
// draws the caption above the frame and leaves a contents rectangle of its own below it, so
// children placed at the layout's positions would cover the frame and the caption.

// Gives `group` a style that sets its caption in from the frame's corner, as the layout's
// desktop did, rather than against the group's (and often the window's) edge.
void IndentGroupTitle(QGroupBox *group);

// The width a caption of `group` may take, set in as IndentGroupTitle sets it, without
// running past the frame's far corner into whatever stands beside the group.
int GroupTitleRoom(const QGroupBox *group);

// How far the layout's children of `group` must move, together, for the topmost and the
// leftmost of `geometries` to stand inside the contents rectangle the group's style leaves.
// Never negative: children already inside stay where the layout puts them.
QPoint FrameShift(const QGroupBox *group, const QList<QRect> &geometries);

// Indents the group's caption and moves its children, placed at the layout's positions,
// together by the group's FrameShift, so that they keep their places relative to one another.
// Call it once the group has its font and all its children. Returns the smallest size that
// holds them all inside the frame: the group must be at least that large.
QSize PlaceInFrame(QGroupBox *group);
