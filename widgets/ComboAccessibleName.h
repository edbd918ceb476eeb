#pragma once

#include <QString>

class QComboBox;

// On Linux a screen reader hears a combo box by the item it shows: Qt names the box by its
// value and leaves what it is for to a label. A box given a name here is heard by that name
// ("Time server"), the item it shows being its value, and opens its list as any combo box.
void NameComboByPurpose(QComboBox *box, const QString &name);
