#pragma once

#include <QWidget>

// A dotted frame just inside a control that draws no focus of its own (a clock display),
// shown while the control has the keyboard focus. It is drawn in the control's own text
// colour over its own background, so the display keeps its colours and the mark stands out
// wherever the text does. It costs nothing while the control has no focus.
class FocusMark : public QWidget
{
    Q_OBJECT
public:
    // Marks `control`, which becomes the mark's parent.
    explicit FocusMark(QWidget *control);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};
