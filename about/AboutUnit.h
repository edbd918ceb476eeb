#pragma once

#include "about/AboutTexts.h"

#include <QDialog>
#include <QUrl>
#include <functional>

class QFrame;
class QLabel;
class QPushButton;

// The about window: a banner, the product name, version, copyright line and comment on a
// bevelled panel, an OK button and a button that opens the web site. `TTarvikAbout::Execute`
// builds one, fills it with `setCaptions` and shows it modally.
class TAboutForm : public QDialog
{
    Q_OBJECT
public:
    explicit TAboutForm(QWidget *parent = nullptr);

    // Writes the captions and the window title.
    void setCaptions(const AboutCaptions &captions);

    QFrame *Panel1 = nullptr;
    QLabel *Image1 = nullptr;
    QLabel *Product_Name = nullptr;
    QLabel *Version = nullptr;
    QLabel *Copyright = nullptr;
    QLabel *Comment = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QPushButton *WebButton = nullptr;

    // Hands an address to the desktop's browser; false when none could be started.
    std::function<bool(const QUrl &)> openUrl;
    // Caption of the message shown when the browser cannot be started.
    QString messageCaption;

public slots:
    void WebButtonClick();

protected:
    void showEvent(QShowEvent *event) override;
};
