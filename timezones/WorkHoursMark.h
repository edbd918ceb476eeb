#pragma once

#include <QWidget>

// The mark beside a zone clock that tells whether the moment it shows is inside working
// hours there: a filled disc inside, an open ring outside, drawn in the text colour of the
// window's theme, so it reads in light and dark themes alike and never touches the clock's
// own colours. Its accessible name says the same in words.
class TWorkHoursMark : public QWidget
{
    Q_OBJECT
public:
    explicit TWorkHoursMark(QWidget *parent = nullptr);

    void SetWorking(bool working);
    bool working() const { return m_working; }

    QSize sizeHint() const override { return {16, 16}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_working = false;
    bool m_shown = false; // nothing is drawn before the first state
};
