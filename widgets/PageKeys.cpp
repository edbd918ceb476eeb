#include "widgets/PageKeys.h"

#include <QApplication>
#include <QKeySequence>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>

namespace {
void Turn(QTabWidget *pages, int step)
{
    const int count = pages->count();
    int page = pages->currentIndex();
    for (int tried = 1; tried < count; ++tried) {
        page = (page + step + count) % count;
        if (pages->isTabEnabled(page)) {
            pages->setCurrentIndex(page);
            break;
        }
    }
    const QWidget *focus = QApplication::focusWidget();
    if (!focus || !pages->isAncestorOf(focus))
        pages->tabBar()->setFocus(Qt::ShortcutFocusReason);
}
} // namespace

void TurnPagesFromAnywhere(QTabWidget *pages)
{
    const struct {
        QKeySequence keys;
        int step;
    } turns[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1},
    };
    for (const auto &turn : turns) {
        auto *shortcut = new QShortcut(turn.keys, pages->window());
        const int step = turn.step;
        QObject::connect(shortcut, &QShortcut::activated, pages, [pages, step] { Turn(pages, step); });
    }
}
