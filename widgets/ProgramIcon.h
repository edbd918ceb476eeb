#pragma once

#include <QIcon>

// The program's icon, a globe with a small clock face, at every size it is drawn in. Every
// window of the program carries it.
QIcon ProgramIcon();
