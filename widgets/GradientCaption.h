#pragma once

#include "widgets/ChangedText.h"

#include <QWidget>
#include <optional>

// The caption strip at the top of the main window: a gradient from black with the caption
// text in bold italic lime. It shows the ticking clock text while the window's own title
// stays "Meridane".
class GradientCaption : public QWidget
{
    Q_OBJECT
public:
    explicit GradientCaption(QWidget *parent = nullptr);

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRect textArea() const;
    std::optional<QRect> changedArea(const QString &before, const QString &after);

    std::optional<TextWidths> m_widths; // for the font the caption had when last measured

    QString m_caption = QStringLiteral("Meridane");
};
