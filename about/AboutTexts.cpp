#include "about/AboutTexts.h"

QString DefaultAboutCopyright()
{
    return QStringLiteral("Copyright (C) 1995-1999 The Meridane developers");
}

QString DefaultAboutComments()
{
    return QStringLiteral("Another Cool Program");
}

QString MakerWebAddress()
{
    // A reserved example domain: the program has no web site of its own to point at.
    return QStringLiteral("https://meridane.example.org/");
}

AboutProperties MeridaneAboutProperties()
{
    return {
        QStringLiteral("Meridane"),
        QStringLiteral("2.2"),
        QStringLiteral("Copyright (C) 2026 The Meridane developers"),
        QStringLiteral("The Meridane and Internet Time synchronizer"),
    };
}

void ApplyAboutDefaults(AboutProperties &properties, const QString &applicationTitle)
{
    if (properties.ProductName.isEmpty())
        properties.ProductName = applicationTitle;
    if (properties.Copyright.isEmpty())
        properties.Copyright = DefaultAboutCopyright();
    if (properties.Comments.isEmpty())
        properties.Comments = DefaultAboutComments();
}

AboutCaptions AboutCaptionsFor(const AboutProperties &properties)
{
    return {
        QStringLiteral("About ") + properties.ProductName,
        properties.ProductName,
        // The leading space is part of the caption as the box has always shown it; with no
        // version the caption is " Version " alone.
        QStringLiteral(" Version ") + properties.Version,
        properties.Copyright,
        properties.Comments,
    };
}

QString BrowserFailureMessage(const QString &address)
{
    return QStringLiteral("Could not execute Browser properly\r\n"
                          "Please start your web browser and\r\n"
                          "visit ") +
           address + QLatin1Char(' ');
}
