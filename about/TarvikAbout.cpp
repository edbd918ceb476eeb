#include "about/TarvikAbout.h"

#include "about/AboutUnit.h"
#include "widgets/WindowSystem.h"

#include <QGuiApplication>
#include <QWidget>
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
    // call ends. Under Wayland, where the compositor alone places windows, one that belongs
    // to none opens anywhere, even behind the window it blocks: there it belongs to the
    // window that holds this component.
    std::unique_ptr<TAboutForm> form;
    try {
        const auto *holder = qobject_cast<const QWidget *>(parent());
        form = std::make_unique<TAboutForm>(holder && CompositorPlacesWindows() ? holder->window()
                                                                                : nullptr);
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
