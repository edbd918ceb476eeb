#pragma once

#include "about/AboutTexts.h"

#include <QObject>
#include <functional>

// The about box as a component a window holds: it carries the four texts and, on `Execute`,
// builds the about window, fills it, shows it modally and destroys it again.
class TTarvikAbout : public QObject, public AboutProperties
{
    Q_OBJECT
    Q_PROPERTY(QString ProductName MEMBER ProductName)
    Q_PROPERTY(QString Version MEMBER Version)
    Q_PROPERTY(QString Copyright MEMBER Copyright)
    Q_PROPERTY(QString Comments MEMBER Comments)
public:
    explicit TTarvikAbout(QObject *parent = nullptr);

    void setProperties(const AboutProperties &properties);

    // True when the user closed the window with OK. Empty texts get their defaults first,
    // and keep them afterwards. A failure while the window is built or shown makes the
    // result false and is not reported.
    bool Execute();

    // The application's title: the product name of a component that has none, and the
    // caption of the about window's messages. By default the application's display name.
    std::function<QString()> applicationTitle;
};
