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

// Fits the columns of a list to its visible width whenever the rows are read again and when the
// list is resized.
class WidthFitter : public QObject
{
public:
    WidthFitter(QTableView *view, WidthRules rules)
        : QObject(view)
        , m_view(view)
        , m_rules(std::move(rules))
    {
        view->viewport()->installEventFilter(this);
        connect(view->model(), &QAbstractItemModel::modelReset, this, &WidthFitter::fit);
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
    int headerWidth(int column) const
    {
        return m_view->horizontalHeader()->sectionSizeHint(column);
    }

    int naturalWidth(int column) const
    {
        // QTableView hides the public width hint of its base.
        const QAbstractItemView *view = m_view;
        return std::max(view->sizeHintForColumn(column), headerWidth(column));
    }

    void fit()
    {
        QHeaderView *header = m_view->horizontalHeader();
        // Before the model has its columns there is nothing to fit.
        if (header->count() == 0)
            return;
        // Every shown column at its natural width first, measured once.
        QList<int> natural(header->count(), 0);
        int excess = -m_view->viewport()->width();
        for (int section = 0; section < header->count(); ++section) {
            if (header->isSectionHidden(section))
                continue;
            natural[section] = naturalWidth(section);
            header->resizeSection(section, natural[section]);
            excess += natural[section];
        }
        // The yielding columns give up width in proportion to what each can give.
        int slack = 0;
        for (int column : m_rules.yielding)
            slack += natural[column] - headerWidth(column);
        const int owed = std::clamp(excess, 0, slack);
        for (int column : m_rules.yielding) {
            const int room = natural[column] - headerWidth(column);
            // Rounded up, so that the shares cover what is owed.
            const int given = owed > 0 ? int((qint64(owed) * room + slack - 1) / slack) : 0;
            header->resizeSection(column, natural[column] - std::min(given, room));
        }
        excess -= owed;
        // The filling column may have yielded too: it grows from what it was left.
        if (m_rules.filling >= 0)
            header->resizeSection(m_rules.filling,
                                  header->sectionSize(m_rules.filling) + std::max(0, -excess));
    }

    bool showWholeText(QHelpEvent *event)
    {
        const QModelIndex index = m_view->indexAt(event->pos());
        if (!m_rules.yielding.contains(index.column()))
            return false;
        const bool cut = m_view->sizeHintForIndex(index).width() >
                         m_view->horizontalHeader()->sectionSize(index.column());
        if (cut)
            QToolTip::showText(event->globalPos(), index.data().toString(), m_view->viewport());
        else
            QToolTip::hideText();
        return true;
    }

    QTableView *m_view;
    WidthRules m_rules;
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

void fitWidth(QTableView *view, const WidthRules &rules)
{
    // The fitter sizes the last column itself.
    view->horizontalHeader()->setStretchLastSection(false);
    new WidthFitter(view, rules);
}

} // namespace ClinicGrid
