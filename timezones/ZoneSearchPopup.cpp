#include "timezones/ZoneSearchPopup.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

// The zones a search found, as the popup lists them.
class TZoneResultsModel : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;

    void SetEntries(QList<TZoneFinder::Entry> entries)
    {
        beginResetModel();
        m_entries = std::move(entries);
        endResetModel();
    }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_entries.size());
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_entries.size())
            return {};
        const TZoneFinder::Entry &entry = m_entries[index.row()];
        const QString shown = entry.foundBy.isEmpty()
                                  ? entry.text
                                  : entry.text + QStringLiteral(" \u2014 ") + entry.foundBy;
        switch (role) {
        case Qt::DisplayRole:
            return shown;
        case Qt::ToolTipRole:
        case Qt::AccessibleTextRole:
            return entry.offsets.isEmpty() ? shown : shown + QStringLiteral("; ") + entry.offsets;
        case TZoneSearchPopup::OffsetsRole:
            return entry.offsets;
        case TZoneSearchPopup::RowRole:
            return entry.row;
        default:
            return {};
        }
    }

private:
    QList<TZoneFinder::Entry> m_entries;
};

namespace {

// Draws a result's name on the left and its offsets on the right, the name shortened
// rather than the offsets.
class OffsetsDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        QStyleOptionViewItem item(option);
        initStyleOption(&item, index);
        const QString offsets = index.data(TZoneSearchPopup::OffsetsRole).toString();
        const int gap = item.fontMetrics.horizontalAdvance(QLatin1Char('M'));
        const int offsetsWidth =
            offsets.isEmpty() ? 0 : item.fontMetrics.horizontalAdvance(offsets) + gap;
        item.text = item.fontMetrics.elidedText(item.text, Qt::ElideRight,
                                                item.rect.width() - offsetsWidth - gap);
        const QWidget *view = option.widget;
        QStyle *style = view ? view->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &item, painter, view);
        if (offsets.isEmpty())
            return;
        painter->save();
        const bool selected = item.state & QStyle::State_Selected;
        painter->setPen(item.palette.color(selected ? QPalette::HighlightedText
                                                    : QPalette::PlaceholderText));
        painter->drawText(item.rect.adjusted(0, 0, -gap / 2, 0), Qt::AlignRight | Qt::AlignVCenter,
                          offsets);
        painter->restore();
    }
};

constexpr int popupWidth = 520;
constexpr int popupHeight = 320;

} // namespace

// ---- the popup -----------------------------------------------------------------------

TZoneSearchPopup::TZoneSearchPopup(TZoneFinder &finder, QWidget *parent)
    : QFrame(parent, Qt::Popup), m_finder(finder), m_results(new TZoneResultsModel(this))
{
    setObjectName(QStringLiteral("ZoneSearch"));
    setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);

    SearchField = new QLineEdit(this);
    SearchField->setObjectName(QStringLiteral("ZoneSearchField"));
    SearchField->setPlaceholderText(QStringLiteral("City, country, zone or abbreviation"));
    SearchField->setClearButtonEnabled(true);
    SearchField->installEventFilter(this);
    layout->addWidget(SearchField);

    Results = new QListView(this);
    Results->setObjectName(QStringLiteral("ZoneSearchResults"));
    Results->setModel(m_results);
    Results->setItemDelegate(new OffsetsDelegate(Results));
    Results->setUniformItemSizes(true);
    Results->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Results->setSelectionMode(QAbstractItemView::SingleSelection);
    // The field keeps the keyboard; the list follows it.
    Results->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(Results);

    connect(SearchField, &QLineEdit::textChanged, this, &TZoneSearchPopup::search);
    connect(Results, &QListView::clicked, this, &TZoneSearchPopup::pickCurrent);
}

void TZoneSearchPopup::Open(const QString &query, int selectedRow, const QRect &anchor)
{
    m_selectedRow = selectedRow;
    // The same text again would not signal a change: the offsets must be read anew anyway.
    const QSignalBlocker quiet(SearchField);
    SearchField->setText(query);
    search();

    QSize size(std::max(anchor.width(), popupWidth), popupHeight);
    QPoint at = anchor.bottomLeft() + QPoint(0, 1);
    if (const QScreen *screen = QGuiApplication::screenAt(anchor.center())) {
        const QRect room = screen->availableGeometry();
        size = size.boundedTo(room.size());
        if (at.y() + size.height() > room.bottom() && anchor.top() - size.height() >= room.top())
            at.setY(anchor.top() - size.height() - 1);
        at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - size.width())));
    }
    setGeometry(QRect(at, size));
    show();
    SearchField->setFocus(Qt::PopupFocusReason);
}

void TZoneSearchPopup::search()
{
    const QString query = SearchField->text();
    m_results->SetEntries(m_finder.Find(query));
    int current = 0;
    if (query.trimmed().isEmpty() && m_selectedRow >= 0 && m_selectedRow < m_results->rowCount())
        current = m_selectedRow; // all zones listed, in list order: rows are the list's
    if (m_results->rowCount() > 0) {
        const QModelIndex index = m_results->index(current);
        Results->setCurrentIndex(index);
        Results->scrollTo(index, QAbstractItemView::PositionAtCenter);
    }
}

void TZoneSearchPopup::pickCurrent()
{
    const QModelIndex current = Results->currentIndex();
    if (!current.isValid())
        return; // nothing found: Enter does nothing, the popup stays for another try
    hide();
    emit picked(current.data(RowRole).toInt());
}

bool TZoneSearchPopup::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == SearchField && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            QCoreApplication::sendEvent(Results, key);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            pickCurrent();
            return true;
        case Qt::Key_Escape:
            hide();
            return true;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            // As in a combo box's open list: the zone highlighted is taken, and the focus goes
            // on to the next control (the one before with Shift). With nothing found the list
            // keeps its zone.
            if (!(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
                const bool forwards =
                    key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
                if (Results->currentIndex().isValid())
                    pickCurrent();
                else
                    hide();
                emit tabbedAway(forwards);
                return true;
            }
            break;
        default:
            break;
        }
    }
    return QFrame::eventFilter(watched, event);
}

// ---- the list ------------------------------------------------------------------------

TZoneList::TZoneList(TZoneFinder &finder, QWidget *parent) : QComboBox(parent), m_finder(finder)
{
}

void TZoneList::showPopup()
{
    OpenSearch(QString());
}

void TZoneList::hidePopup()
{
    if (m_popup)
        m_popup->hide();
}

void TZoneList::OpenSearch(const QString &query)
{
    if (!m_popup) {
        m_popup = new TZoneSearchPopup(m_finder, this);
        connect(m_popup, &TZoneSearchPopup::picked, this, &TZoneList::pick);
        connect(m_popup, &TZoneSearchPopup::tabbedAway, this, [this](bool forwards) {
            // Tab moves the focus on from the list, where the closed popup gave it back.
            setFocus(Qt::PopupFocusReason);
            focusNextPrevChild(forwards);
        });
    }
    m_popup->setFont(font());
    m_popup->Open(query, currentIndex(), QRect(mapToGlobal(QPoint(0, 0)), size()));
}

void TZoneList::keyPressEvent(QKeyEvent *event)
{
    // A typed character starts a search instead of jumping to the first item it begins.
    const QString text = event->text();
    const bool typed = !text.isEmpty() && text[0].isPrint() && !text[0].isSpace() &&
                       !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier |
                                               Qt::MetaModifier));
    if (typed && count() > 0) {
        OpenSearch(text);
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void TZoneList::pick(int row)
{
    if (row < 0 || row >= count())
        return;
    setCurrentIndex(row);
    emit activated(row);
    emit textActivated(itemText(row));
}
