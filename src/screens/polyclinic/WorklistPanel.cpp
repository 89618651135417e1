/*
 * Keeps a WorklistFilter built from the view buttons, the day picker and the name and TC searches,
 * and turns each change into a read of the whole worklist through AdmissionRepository into a
 * VisitListModel. Nothing is read until attach supplies the clinic context; each read then takes
 * the billed-only setting afresh, hides the bookkeeping columns, places the date column for the
 * ten-day view and shows the row count. A failed read keeps the previous rows and warns with the
 * error code of whatever started it.
 */
#include "WorklistPanel.h"

#include "core/BilledOnlyMode.h"
#include "core/Clock.h"
#include "core/ErrorText.h"
#include "core/Prompter.h"
#include "db/ClinicContext.h"
#include "screens/polyclinic/VisitListModel.h"
#include "ui/ClinicGrid.h"

#include <QHeaderView>

namespace {

using enum AdmissionRepository::ListColumn;

// Picks the error code reported when a read for the given view fails; refresh uses the same code
// for the current view.
const char *viewErrorCode(WorklistFilter::View view)
{
    switch (view) {
    case WorklistFilter::View::All:
        return "P000-1";
    case WorklistFilter::View::Waiting:
        return "P0019";
    case WorklistFilter::View::Examined:
        return "P0020";
    case WorklistFilter::View::LastTenDays:
        return "P0028";
    }
    Q_UNREACHABLE();
}

} // namespace

WorklistPanel::WorklistPanel(QWidget *parent)
    : FormWidget(parent)
    , m_model(new VisitListModel({Sonuc, Kontrol, Islem},
                                 {QString(), QStringLiteral("DURUM"), QStringLiteral("SIRA"),
                                  QStringLiteral("ADI SOYADI"), QStringLiteral("YAŞI"),
                                  QStringLiteral("T.C KİMLİK NO"), QStringLiteral("TARİH")},
                                 this))
{
    ui().DBGrid6->setModel(m_model);
    ClinicGrid::setUp(ui().DBGrid6);
    ClinicGrid::fitWidth(ui().DBGrid6, {{AdiSoyadi, HastaYasi}, Tarih});

    using View = WorklistFilter::View;
    for (BadgeButton *button : {ui().bekleyenButton, ui().chatButton})
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    const std::pair<QAbstractButton *, View> views[] = {{ui().tumButton, View::All},
                                                        {ui().bekleyenButton, View::Waiting},
                                                        {ui().edilenButton, View::Examined},
                                                        {ui().onGunButton, View::LastTenDays}};
    for (const auto &[button, view] : views)
        connect(button, &QAbstractButton::clicked, this, [this, view = view] { showView(view); });
    connect(ui().tarihSecici, &DateEdit::dateChanged, this, &WorklistPanel::showDay);
    connect(ui().adSoyadArama, &QLineEdit::textEdited, this, [this](const QString &text) {
        // Each keystroke narrows the list at once, keeping the view and any day already chosen.
        m_filter.name = text;
        read(QStringLiteral("P0010"));
    });
    connect(ui().tcArama, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_filter.tcNo = text;
        read(QStringLiteral("P0011"));
    });
    connect(ui().DBGrid6, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        // The admission number comes from the hidden No column of the clicked row, not from the
        // cell clicked.
        emit admissionActivated(m_model->data(m_model->index(index.row(), No)).toLongLong());
    });
}

std::optional<qint64> WorklistPanel::currentAdmissionNo() const
{
    const QModelIndex current = ui().DBGrid6->currentIndex();
    if (!current.isValid())
        return std::nullopt;
    return m_model->data(m_model->index(current.row(), No)).toLongLong();
}

void WorklistPanel::attach(ClinicContext &context, std::function<bool()> connectionCheck)
{
    m_context = &context;
    m_connectionCheck = std::move(connectionCheck);
    // Blocked so setting today's date does not fire showDay and read the list before a view is
    // chosen.
    const QSignalBlocker blocker(ui().tarihSecici);
    ui().tarihSecici->setDate(context.clock().today());
}

void WorklistPanel::showView(WorklistFilter::View view)
{
    if (m_connectionCheck && !m_connectionCheck())
        return;
    m_filter.view = view;
    // Choosing a view drops a day picked earlier, so the view's own dates apply again.
    m_filter.day.reset();
    read(QString::fromLatin1(viewErrorCode(view)));
    const QList<QCheckBox *> boxes{ui().CheckBox1, ui().CheckBox2, ui().CheckBox3, ui().CheckBox4};
    for (int i = 0; i < boxes.size(); ++i)
        boxes[i]->setChecked(i + 1 == int(view));
}

void WorklistPanel::showDay(const QDate &day)
{
    m_filter.day = day;
    read(QStringLiteral("P0056"));
}

void WorklistPanel::refresh()
{
    read(QString::fromLatin1(viewErrorCode(m_filter.view)));
}

void WorklistPanel::read(const QString &errorCode)
{
    // Before attach there is no context, so searches and clicks read nothing.
    if (!m_context)
        return;
    m_filter.billedOnly = m_context->billedOnly().isOn();
    try {
        // A few days' visits at most: read whole, in one statement.
        m_model->show(AdmissionRepository(m_context->db())
                          .worklistQuery(m_filter, m_context->clock().today()),
                      m_context->db(), PagedQueryModel::Reading::Whole);
    } catch (const DatabaseError &error) {
        m_context->prompter().warn(ErrorText::trapped(errorCode, error.message()));
        return;
    }
    QTableView *grid = ui().DBGrid6;
    for (int column : {No, Kontrol, Islem, Kabul})
        grid->setColumnHidden(column, true);
    // The ten-day view shows the date second and the queue position last.
    QHeaderView *header = grid->horizontalHeader();
    const bool tenDays = !m_filter.day && m_filter.view == WorklistFilter::View::LastTenDays;
    // visualIndex(Tarih) == Sira tells whether the date already sits at the queue column's own
    // position; the sections are swapped only when that differs from the wanted layout, so
    // repeated reads never flip them back.
    if ((header->visualIndex(Tarih) == Sira) != tenDays)
        header->swapSections(header->visualIndex(Sira), header->visualIndex(Tarih));
    ui().satirSayisi->setText(QString::number(m_model->rowCount()));
}

int WorklistPanel::rowCount() const
{
    return m_model->rowCount();
}

namespace {
void showCount(BadgeButton *button, int count)
{
    if (count > 0)
        button->showBadge(QString::number(count));
    else
        button->hideBadge();
}
} // namespace

void WorklistPanel::setWaitingCount(int count)
{
    showCount(ui().bekleyenButton, count);
}

void WorklistPanel::setUnreadCount(int count)
{
    showCount(ui().chatButton, count);
}
