#include "about/TarvikAbout.h"

#include "about/AboutUnit.h"

#include <QGuiApplication>
#include <memory>

TTarvikAbout::TTarvikAbout(QObject *parent)
    : QObject(parent), applicationTitle([] { return QGuiApplication::applicationDisplayName(); })
{
}

void TTarvikAbout::setProperties(const AboutProperties &properties)
{
    static_cast<AboutProperties &>(*this) = properties;
}

bool TTarvikAbout::Execute()
{
    // The window belongs to no other window, and the unique_ptr destroys it however the
    // call ends.
    std::unique_ptr<TAboutForm> form;
    try {
        form = std::make_unique<TAboutForm>();
        const QString title = applicationTitle ? applicationTitle() : QString();
        ApplyAboutDefaults(*this, title);
        form->setCaptions(AboutCaptionsFor(*this));
        form->messageCaption = title;
        return form->exec() == QDialog::Accepted;
    } catch (...) {
        // An about box that fails is simply not shown; there is nothing the user could do.
        return false;
    }
}
