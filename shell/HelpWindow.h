#pragma once

#include <QDialog>

class QTextBrowser;

// The help file, by its bare name: found as the other side files are, in the working
// directory or else among the installed files (FindDataFile).
inline constexpr char HelpFileName[] = "meridane-help.html";

// The help window: the help document in a browser whose internal links scroll to their
// sections and whose web and mail links open in the desktop's own programs. It is not
// modal, so the main window stays in use beside it; Esc or Close hides it.
class THelpWindow : public QDialog
{
    Q_OBJECT
public:
    explicit THelpWindow(QWidget *parent = nullptr);

    // Reads the help file again. A file that is missing, unreadable or empty leaves a short
    // page in its place that says where the file belongs; the window is never blank.
    void LoadDocument();

    // Whether the window shows that page instead of the help file.
    bool ShowsFallback() const { return m_fallback; }

    QTextBrowser *HelpText = nullptr;

private:
    bool m_fallback = false;
};

// Help > Contents and F1: shows the one help window of the program, creating it on the first
// call and bringing it forward on later ones. A window that had to show the fallback page
// looks for the file again, so a help file put in place meanwhile is found.
THelpWindow *ShowHelpContents(QWidget *parent);
