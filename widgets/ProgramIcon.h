#pragma once

#include <QIcon>

// The program's icon, a globe with a small clock face, at every size it is drawn in.
QIcon ProgramIcon();

// The icon every window of the program carries. A window hands the X server its icon at each
// of the icon's sizes as it is created, and window managers draw it at 128 pixels at most;
// the 256-pixel picture alone would be two thirds of that data and of the pictures decoded
// before the first frame.
QIcon ProgramWindowIcon();
