#include "timezones/PlanHourMarks.h"

#include "timezones/PlanTexts.h"

#include <QPainter>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <algorithm>

TPlanHourMarks::TPlanHourMarks(const QSlider *slider, QWidget *parent)
    : QWidget(parent), m_slider(slider)
{
    setObjectName(QStringLiteral("PlanHourMarks"));
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    setFont(small);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TPlanHourMarks::paintEvent(QPaintEvent *)
{
    // The same option the slider paints with, so the numbers stand where its ticks do.
    QStyleOptionSlider option;
    option.initFrom(m_slider);
    option.orientation = m_slider->orientation();
    option.minimum = m_slider->minimum();
    option.maximum = m_slider->maximum();
    option.tickPosition = m_slider->tickPosition();
    option.tickInterval = m_slider->tickInterval();
    option.upsideDown = m_slider->invertedAppearance() != (layoutDirection() == Qt::RightToLeft);
    const QStyle *style = m_slider->style();
    const int length = style->pixelMetric(QStyle::PM_SliderLength, &option, m_slider);
    const int room = style->pixelMetric(QStyle::PM_SliderSpaceAvailable, &option, m_slider);

    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    const int interval = m_slider->tickInterval();
    const int left = m_slider->x() - x();
    for (int value = option.minimum; interval > 0 && value <= option.maximum; value += interval) {
        const int centre = left + length / 2 +
                           QStyle::sliderPositionFromValue(option.minimum, option.maximum, value,
                                                           room, option.upsideDown);
        const bool end = value == option.minimum || value == option.maximum;
        const QString text = HourMarkText(value / 60, end);
        const int width = fontMetrics().horizontalAdvance(text);
        // The end marks stay inside the widget: they lean inwards from their ticks.
        int textLeft = centre - width / 2;
        textLeft = std::clamp(textLeft, 0, std::max(0, this->width() - width));
        painter.drawText(QRect(textLeft, 0, width, height()), Qt::AlignCenter, text);
    }
}
