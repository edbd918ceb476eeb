#pragma once

#include "timezones/ZoneFinder.h"

#include <QComboBox>
#include <QFrame>

class QLineEdit;
class QListView;
class TZoneResultsModel;

// The drop-down of a zone list: a search field over the zones it finds, each with its
// offsets from UTC and from the PC's clock as they are when the list is shown. With the
// field empty it lists every zone, the list's own selection current.
//
// Keys go to the field; Up, Down, Page Up and Page Down move through the zones, Enter picks
// the current one, Tab and Shift+Tab pick it and move the focus on from the list, and Escape
// closes without a change. A click picks the zone clicked; a
// click elsewhere closes without a change.
class TZoneSearchPopup : public QFrame
{
    Q_OBJECT
public:
    TZoneSearchPopup(TZoneFinder &finder, QWidget *parent);

    // Shows the popup under (or, without room there, over) `anchor`, a rectangle in
    // global coordinates, with `query` in its field. `selectedRow` is the list's current
    // item, made current while the query is empty.
    void Open(const QString &query, int selectedRow, const QRect &anchor);

    QLineEdit *SearchField = nullptr;
    QListView *Results = nullptr;

    // The text each result shows, and its offsets (for the delegate and tests).
    static constexpr int OffsetsRole = Qt::UserRole + 10;
    static constexpr int RowRole = Qt::UserRole + 11;

signals:
    // The user chose the zone at `row` of the zone list.
    void picked(int row);
    // Tab (`forwards`) or Shift+Tab closed the popup, after picking the zone highlighted:
    // the focus is to move on from the list.
    void tabbedAway(bool forwards);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void search();
    void pickCurrent();

    TZoneFinder &m_finder;
    TZoneResultsModel *m_results = nullptr;
    int m_selectedRow = -1;
};

// A zone list whose drop-down is the search popup. Typing a letter into the closed list
// opens it with that letter searched; the selection changes only when a zone is picked.
// Everything else (items, indexes, texts, signals) is the QComboBox the others know.
class TZoneList : public QComboBox
{
    Q_OBJECT
public:
    TZoneList(TZoneFinder &finder, QWidget *parent = nullptr);

    void showPopup() override;
    void hidePopup() override;

    // Opens the popup with `query` already typed.
    void OpenSearch(const QString &query);

    // The popup, once it has been opened; nullptr before.
    TZoneSearchPopup *searchPopup() const { return m_popup; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void pick(int row);

    TZoneFinder &m_finder;
    TZoneSearchPopup *m_popup = nullptr;
};
