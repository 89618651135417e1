/*
 * Builds one staff list panel from a StaffListKind: the kind's titles, money columns and widths
 * set up a FormattedListModel behind a QTableView, and its captions decide which search boxes
 * appear. Every search edit, filter and refresh writes into the one m_filter and calls reload,
 * which hands the repository's listing statement for that filter to the model. The model's rows
 * carry one column past the titles, the row's no, which deleting reads. For documents the last
 * titled column holds the stored file path, used both by deleting and by a double click that opens
 * the file.
 */
#include "StaffListPanel.h"

#include "core/Clock.h"
#include "db/ClinicContext.h"
#include "db/SafeAction.h"
#include "screens/hr/StaffWorkflow.h"
#include "ui/ClinicGrid.h"
#include "ui/FormControls.h"
#include "ui/FormattedListModel.h"
#include "ui/InputRules.h"
#include "ui/TypedDateTimeEdit.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using Register = StaffRepository::Register;

// Staff members: one name search, the date filter's start picker on today, no money columns.
const StaffListKind StaffListKind::Members{
    Register::Members,
    QStringLiteral("calisanListesi"),
    {QStringLiteral("Başlangıç"), QStringLiteral("Adı Soyadı"), QStringLiteral("Çalışma Saatleri"),
     QStringLiteral("Ödeme Aralığı"), QStringLiteral("Telefon 1"), QStringLiteral("Adres"),
     QStringLiteral("Vergi No"), QStringLiteral("SGK No"), QStringLiteral("T.C No"),
     QStringLiteral("Kayıt Eden"), QStringLiteral("Cinsiyet"), QStringLiteral("Doğum Tarihi"),
     QStringLiteral("E-Mail"), QStringLiteral("Telefon 2"), QStringLiteral("Adres 2")},
    QStringLiteral("Personel Adı Soyadı :"),
    QString(),
    0,
    {},
    {{5, 14, 12}, 5}};

// Payments: columns 5, 6 and 7 of the titles (Toplam Ödenen, Kesinti, Net Ödenen) are shown as
// money; the start picker starts on today.
const StaffListKind StaffListKind::Payments{
    Register::Payments,
    QStringLiteral("odemeListesi"),
    {QStringLiteral("Personel"), QStringLiteral("Ödeme Tipi"), QStringLiteral("Ödeme Tarihi"),
     QStringLiteral("Hesap No"), QStringLiteral("Not"), QStringLiteral("Toplam Ödenen"),
     QStringLiteral("Kesinti"), QStringLiteral("Net Ödenen")},
    QStringLiteral("Personel Adı Soyadı :"),
    QString(),
    0,
    {5, 6, 7},
    {{4, 3}, 4}};

// Documents: a second search box by the document's name, and a start picker 30 days before today;
// the last title, BELGE KONUMU at index 4, is the stored path that removeCurrent and openCurrent
// read.
const StaffListKind StaffListKind::Documents{
    Register::Documents,
    QStringLiteral("belgeListesi"),
    {QStringLiteral("TARİH"), QStringLiteral("PERSONEL ADI"), QStringLiteral("BELGE ADI"),
     QStringLiteral("BELGE NOTU"), QStringLiteral("BELGE KONUMU")},
    QStringLiteral("Personel Adı :"),
    QStringLiteral("Belge Adı :"),
    30,
    {},
    {{3, 4}, 3}};

namespace {

// The Down arrow in a search box moves to the list, onto its first row.
class DownToList : public QObject
{
public:
    // Parented to the search box, so the filter is destroyed along with the box.
    DownToList(QLineEdit *box, QTableView *list)
        : QObject(box)
        , m_list(list)
    {
        box->installEventFilter(this);
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        // Every other key and every other event passes through to the box.
        if (event->type() != QEvent::KeyPress ||
            static_cast<QKeyEvent *>(event)->key() != Qt::Key_Down)
            return false;
        m_list->setFocus();
        // A row the list already has stays current; only an empty current index moves to row 0,
        // and an empty list just takes the focus.
        if (!m_list->currentIndex().isValid() && m_list->model()->rowCount() > 0)
            m_list->selectRow(0);
        // Returning true keeps the Down key from reaching the box.
        return true;
    }

private:
    QTableView *m_list;
};

} // namespace

StaffListPanel::StaffListPanel(ClinicContext &ctx, StaffWorkflow &workflow,
                               const StaffListKind &kind, ReportViewer viewer, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_workflow(workflow)
    , m_kind(kind)
    , m_viewer(std::move(viewer))
    , m_model(new FormattedListModel(this))
{
    setObjectName(kind.gridName + QStringLiteral("Panel"));
    m_model->setTitles(kind.titles);
    // Indices point into the titles; for Payments these are 5, 6 and 7.
    for (int column : kind.moneyColumns)
        m_model->setFormat(column, FormattedListModel::Format::Money);
    m_grid = new QTableView;
    m_grid->setObjectName(kind.gridName);
    m_grid->setModel(m_model);
    ClinicGrid::setUp(m_grid);
    ClinicGrid::fitWidth(m_grid, kind.widths);
    auto *removal = new QAction(QStringLiteral("Delete"), m_grid);
    removal->setObjectName(QStringLiteral("deleteAction"));
    removal->setShortcut(QKeySequence::Delete);
    connect(removal, &QAction::triggered, this, &StaffListPanel::removeCurrent);
    ClinicGrid::addRowActions(m_grid, {removal});
    // Only documents open on a double click; the other lists have no file.
    if (kind.which == Register::Documents)
        connect(m_grid, &QTableView::doubleClicked, this, &StaffListPanel::openCurrent);
    // Read errors of the paged model are shown through the prompter, so the list does not come up
    // short without a word.
    connect(m_model, &PagedQueryModel::readFailed, this,
            [this](const QString &message) { SafeAction::report(m_ctx.prompter(), {}, message); });

    const QDate today = ctx.clock().today();
    // Object names are built from the grid name, e.g. calisanListesiBaslangic, which keeps the
    // three panels' controls apart.
    m_start = FormControls::datePicker(kind.gridName + QStringLiteral("Baslangic"),
                                       today.addDays(-kind.startDaysBack),
                                       QStringLiteral("Başlangıç Tarihi"));
    m_end = FormControls::datePicker(kind.gridName + QStringLiteral("Bitis"), today,
                                     QStringLiteral("Bitiş Tarihi"));
    auto *filter = FormControls::button(QStringLiteral("Filtrele"),
                                        kind.gridName + QStringLiteral("Filtrele"));
    auto *refresh =
        FormControls::button(QStringLiteral("Yenile"), kind.gridName + QStringLiteral("Yenile"));
    auto *report =
        FormControls::button(QStringLiteral("Raporla"), kind.gridName + QStringLiteral("Raporla"));
    // The documents list has no print; StaffWorkflow::report gives nothing for it anyway.
    report->setVisible(kind.which != Register::Documents);
    connect(filter, &QPushButton::clicked, this, [this] {
        // The dates enter the filter only when InputRules accepts the panel's inputs; a refused
        // entry leaves the filter and the rows as they were.
        if (!InputRules::accepted(m_ctx.prompter(), this))
            return;
        m_filter.from = m_start->date();
        m_filter.to = m_end->date();
        reload();
    });
    connect(refresh, &QPushButton::clicked, this, [this] {
        // Yenile drops only the date bounds; the name search already typed stays in force.
        m_filter.from.reset();
        m_filter.to.reset();
        reload();
    });
    connect(report, &QPushButton::clicked, this, [this] {
        // None when the rows could not be read, and the viewer is then not called.
        if (const auto document = m_workflow.report(m_kind.which, m_filter))
            m_viewer(*document);
    });

    auto *searches = new QHBoxLayout;
    searches->addWidget(new QLabel(kind.nameCaption));
    searches->addWidget(searchBox(kind.gridName + QStringLiteral("Ad"), false), 1);
    if (!kind.documentNameCaption.isEmpty()) {
        searches->addWidget(new QLabel(kind.documentNameCaption));
        searches->addWidget(searchBox(kind.gridName + QStringLiteral("BelgeAdi"), true), 1);
    }
    searches->addSpacing(20);
    searches->addWidget(m_start);
    searches->addWidget(m_end);
    searches->addWidget(filter);
    searches->addWidget(refresh);
    searches->addStretch();
    searches->addWidget(report);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(searches);
    layout->addWidget(m_grid, 1);
    // The first read happens here, so the list is filled as soon as the panel exists.
    reload();
    // The column past the titles holds the row's no, which removeCurrent reads but the user never
    // sees.
    m_grid->setColumnHidden(int(kind.titles.size()), true);
}

QLineEdit *StaffListPanel::searchBox(const QString &name, bool byDocumentName)
{
    auto *box = new QLineEdit;
    box->setObjectName(name);
    // textEdited fires on typing only, not on changes made in code. With two boxes the filter
    // holds a single name part, so the box edited last decides both the text and which field it
    // matches.
    connect(box, &QLineEdit::textEdited, this, [this, byDocumentName](const QString &text) {
        m_filter.namePart = text;
        m_filter.byDocumentName = byDocumentName;
        reload();
    });
    new DownToList(box, m_grid);
    return box;
}

void StaffListPanel::reload()
{
    // A failing read is reported through SafeAction::run with the prompter.
    SafeAction::run(m_ctx.prompter(), [&] {
        m_model->setStatement(m_ctx.db(),
                              StaffRepository(m_ctx.db()).listing(m_kind.which, m_filter));
    });
}

QString StaffListPanel::currentText(int column) const
{
    const QModelIndex current = m_grid->currentIndex();
    // Empty when no row is current.
    return current.isValid() ? m_model->value(current.row(), column).toString() : QString();
}

void StaffListPanel::removeCurrent()
{
    const QModelIndex current = m_grid->currentIndex();
    if (!current.isValid())
        return;
    // The no comes from the hidden column; for a document the stored path is passed too, so the
    // workflow can delete its file.
    const qint64 no = m_model->value(current.row(), int(m_kind.titles.size())).toLongLong();
    // The document's copy is the list's last shown column.
    const QString file = m_kind.which == Register::Documents
                             ? currentText(int(m_kind.titles.size()) - 1)
                             : QString();
    // remove asks first; a refusal or a failure leaves the list untouched and emits nothing.
    if (m_workflow.remove(m_kind.which, no, file)) {
        reload();
        // Listeners, such as the form that refreshes its staff names, learn of the deletion after
        // the list has been read again.
        emit rowRemoved();
    }
}

void StaffListPanel::openCurrent()
{
    const QString file = currentText(int(m_kind.titles.size()) - 1);
    // A row without a stored path opens nothing.
    if (!file.isEmpty())
        m_workflow.openDocument(file);
}
