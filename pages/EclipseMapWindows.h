#pragma once

#include <QDialog>
#include <QLabel>

// A window that shows one eclipse map, stretched to its 632 × 448 client area. It has no
// buttons: the user closes it with the title bar.
class TEclipseMapWindow : public QDialog
{
    Q_OBJECT
public:
    QLabel *Image1 = nullptr;

protected:
    TEclipseMapWindow(const char *objectName, const QString &title, const QString &picture,
                      QWidget *parent);
};

// The map of the total solar eclipse of 11 August 1999.
class TForm1 : public TEclipseMapWindow
{
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);
};

// The map of a partial solar eclipse of the year 2000.
class TForm2 : public TEclipseMapWindow
{
    Q_OBJECT
public:
    explicit TForm2(QWidget *parent = nullptr);
};
