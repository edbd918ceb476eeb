#pragma once

class QTabWidget;

// Ctrl+Tab and Ctrl+Page Down turn `pages` to the next page, Ctrl+Shift+Tab and Ctrl+Page Up
// to the one before (from the last round to the first and back), wherever the focus is in
// their window. Qt's tab widget turns only for a focus inside it, and not from a control that
// keeps the keys for itself (an editable list, a text box), so a keyboard user on the tool
// bar, a zone list or a memo could not turn the page that way. A focus left outside the pages
// moves to their tab bar, so that a screen reader says which page came to the front.
void TurnPagesFromAnywhere(QTabWidget *pages);
