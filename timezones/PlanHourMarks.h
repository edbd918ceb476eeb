#pragma once

#include <QWidget>

class QSlider;

// The hours written under the planner slider's ticks ("-24 h" ... "0" ... "+24 h"), each
// centred on its tick as the slider's style draws it. It lies under the slider, as wide.
class TPlanHourMarks : public QWidget
{
    Q_OBJECT
public:
    explicit TPlanHourMarks(const QSlider *slider, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const QSlider *m_slider;
};
