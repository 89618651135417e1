#include "ClinicGrid.h"

#include <QAction>
#include <QEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QMenu>
#include <QTableView>
#include <QToolTip>

#include <algorithm>

namespace ClinicGrid {

namespace {

// Keeps one column of a list within the visible width: refitted when the rows are read again
// and when the list is resized.
class WidthYielder : public QObject
{
public:
    WidthYielder(QTableView *view, int column)
        : QObject(view)
        , m_view(view)
        , m_column(column)
    {
        view->viewport()->installEventFilter(this);
        connect(view->model(), &QAbstractItemModel::modelReset, this, &WidthYielder::fit);
        fit();
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            fit();
        else if (event->type() == QEvent::ToolTip)
            return showWholeText(static_cast<QHelpEvent *>(event));
        return false;
    }

private:
    int naturalWidth(int column) const
    {
        // QTableView hides the public width hint of its base.
        const QAbstractItemView *view = m_view;
        return std::max(view->sizeHintForColumn(column),
                        m_view->horizontalHeader()->sectionSizeHint(column));
    }

    void fit()
    {
        QHeaderView *header = m_view->horizontalHeader();
        int others = 0;
        for (int section = 0; section < header->count(); ++section)
            if (section != m_column && !header->isSectionHidden(section))
                others += naturalWidth(section);
        const int room = m_view->viewport()->width() - others;
        header->resizeSection(m_column, std::clamp(room, header->sectionSizeHint(m_column),
                                                   std::max(header->sectionSizeHint(m_column),
                                                            naturalWidth(m_column))));
    }

    bool showWholeText(QHelpEvent *event)
    {
        const QModelIndex index = m_view->indexAt(event->pos());
        if (index.column() != m_column)
            return false;
        const QString text = index.data().toString();
        const bool cut = m_view->sizeHintForIndex(index).width() >
                         m_view->horizontalHeader()->sectionSize(m_column);
        if (cut)
            QToolTip::showText(event->globalPos(), text, m_view->viewport());
        else
            QToolTip::hideText();
        return true;
    }

    QTableView *m_view;
    int m_column;
};

} // namespace

void setUp(QTableView *view)
{
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setAlternatingRowColors(true);
    view->verticalHeader()->hide();
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 8);
    view->horizontalHeader()->setHighlightSections(false);
    view->horizontalHeader()->setStretchLastSection(true);
    view->setWordWrap(false);
    QPalette palette = view->palette();
    // Dark navy with white text: unlike every status and service colour a row may have, so the
    // chosen row never looks like a finished ("Bitti") one.
    const QColor selected(24, 38, 92);
    palette.setColor(QPalette::Active, QPalette::Highlight, selected);
    palette.setColor(QPalette::Inactive, QPalette::Highlight, selected);
    palette.setColor(QPalette::Active, QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::white);
    view->setPalette(palette);
    if (QAbstractItemModel *model = view->model()) {
        QObject::connect(model, &QAbstractItemModel::modelReset, view,
                         [view] { view->resizeColumnsToContents(); });
        view->resizeColumnsToContents();
    }
}

void addRowActions(QTableView *view, const QList<QAction *> &actions)
{
    for (QAction *action : actions)
        action->setShortcutContext(Qt::WidgetShortcut);
    view->addActions(actions);
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(view, &QWidget::customContextMenuRequested, view, [view](const QPoint &at) {
        const QModelIndex index = view->indexAt(at);
        if (!index.isValid())
            return;
        view->setCurrentIndex(index);
        QMenu menu(view);
        menu.addActions(view->actions());
        menu.exec(view->viewport()->mapToGlobal(at));
    });
}

void yieldWidth(QTableView *view, int column)
{
    new WidthYielder(view, column);
}

} // namespace ClinicGrid
