#pragma once

#include <QString>

// The four texts an about box shows. Any of them may be left empty; `ApplyAboutDefaults`
// fills the ones that have a default.
struct AboutProperties {
    QString ProductName;
    QString Version;
    QString Copyright;
    QString Comments;

    friend bool operator==(const AboutProperties &, const AboutProperties &) = default;
};

// What the about window shows for a set of properties.
struct AboutCaptions {
    QString windowTitle;
    QString productName;
    QString version;
    QString copyright;
    QString comment;
};

// The copyright line a component shows when its owner gives none.
QString DefaultAboutCopyright();
// The comment a component shows when its owner gives none.
QString DefaultAboutComments();
// Where the web button sends the user.
QString MakerWebAddress();

// The texts the main window's about box carries.
AboutProperties MeridaneAboutProperties();

// An empty product name becomes the application's title, and an empty copyright line and
// comment their defaults. The version has no default: an empty one stays empty. Only empty
// texts are replaced; a text of spaces is the owner's choice and stays.
void ApplyAboutDefaults(AboutProperties &properties, const QString &applicationTitle);

// The captions for the properties as they stand; no defaults are applied here.
AboutCaptions AboutCaptionsFor(const AboutProperties &properties);

// The three-line message shown when no browser could be started for `address`.
QString BrowserFailureMessage(const QString &address);
