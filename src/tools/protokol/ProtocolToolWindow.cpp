/*
 * Lays out the protocol-number change tool in code: a patient list with four search boxes, an
 * examination list, and a row with the new number, the date and the change button. Control runs
 * one way. Double-clicking a patient locks the patient grid and lists that patient's examinations.
 * Double-clicking an examination locks that grid and fills the hidden old-number label, the
 * new-number box and the date. The change button then validates through ProtocolChange, asks for
 * confirmation and applies the change. The chosen patient, examination and old number live in the
 * window and are reset by clear, which also runs at construction and after each successful change.
 * Every list read goes through read, which turns a DatabaseError into a warning.
 */
#include "ProtocolToolWindow.h"

#include "core/Prompter.h"
#include "db/PagedQueryModel.h"
#include "tools/protokol/ProtocolChange.h"
#include "ui/InputRules.h"
#include "ui/TypedDateTimeEdit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Makes a read-only grid that selects one whole row at a time, under the given objectName.
QTableView *grid(const char *name, QWidget *parent)
{
    auto *view = new QTableView(parent);
    view->setObjectName(QLatin1String(name));
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->hide();
    view->horizontalHeader()->setStretchLastSection(true);
    // No column narrower than its title, whatever rows come.
    QObject::connect(view->horizontalHeader(), &QHeaderView::sectionCountChanged, view, [view] {
        QHeaderView *header = view->horizontalHeader();
        for (int column = 0; column < header->count(); ++column)
            header->resizeSection(
                column, std::max(header->sectionSize(column), header->sectionSizeHint(column)));
    });
    return view;
}

QLineEdit *edit(const char *name, QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

} // namespace

ProtocolToolWindow::ProtocolToolWindow(Database &db, Prompter &prompter, QWidget *parent)
    : QWidget(parent)
    , m_db(db)
    , m_prompter(prompter)
    , m_protocolSearch(edit("Edit5", this))
    , m_newNo(edit("Edit6", this))
    , m_date(new DateEdit(this))
    , m_oldNo(new QLabel(this))
    , m_patients(grid("DBGrid1", this))
    , m_examinations(grid("DBGrid2", this))
    , m_patientModel(new PagedQueryModel(this))
    , m_examinationModel(new PagedQueryModel(this))
{
    setObjectName(QStringLiteral("TForm1"));
    setWindowTitle(QStringLiteral("PROTOKOL NUMARASI DEĞİŞTİRME"));
    m_oldNo->setObjectName(QStringLiteral("PROTOKOLNO"));
    // The old number is kept in a hidden label. Its text is the number the examination carried
    // when chosen, and an empty text means nothing is chosen, which refusal reports.
    m_oldNo->hide();
    // Titles for the patient columns in query order; only the patient model is given titles here.
    m_patientModel->setTitles({QStringLiteral("no"), QStringLiteral("TCNo"), QStringLiteral("Adi"),
                               QStringLiteral("Soyadi"), QStringLiteral("DosyaNo"),
                               QStringLiteral("DogumTarihi"), QStringLiteral("Telefon")});
    m_patients->setModel(m_patientModel);
    m_examinations->setModel(m_examinationModel);

    auto *patientsBox = new QGroupBox(QStringLiteral("HASTA LİSTESİ"), this);
    auto *searches = new QGridLayout;
    const std::pair<const char *, const char *> boxes[] = {
        {"T.C NO", "Edit1"}, {"ADI", "Edit2"}, {"SOYADI", "Edit3"}, {"DOSYA NO", "Edit4"}};
    // Index i doubles as the PatientSearch value, so these boxes must stay in the enum's order:
    // T.C. number, name, surname, file number.
    for (int i = 0; i < 4; ++i) {
        QLineEdit *box = edit(boxes[i].second, patientsBox);
        m_patientSearches << box;
        searches->addWidget(new QLabel(QString::fromUtf8(boxes[i].first), patientsBox), 0, i);
        searches->addWidget(box, 1, i);
        // textEdited fires only on typing, not on clear() or setText, so clearing the boxes starts
        // no searches.
        connect(box, &QLineEdit::textEdited, this,
                [this, i](const QString &text) { searchPatients(i, text); });
    }
    auto *clearButton = new QPushButton(QStringLiteral("TEMİZLE"), patientsBox);
    clearButton->setObjectName(QStringLiteral("temizleButton"));
    searches->addWidget(clearButton, 1, 4);
    auto *patientsLayout = new QVBoxLayout(patientsBox);
    patientsLayout->addLayout(searches);
    patientsLayout->addWidget(m_patients);

    auto *examinationsBox = new QGroupBox(QStringLiteral("MUAYENE LİSTESİ"), this);
    auto *allButton =
        new QPushButton(QStringLiteral("TÜM MUAYENE LİSTESİNİ GETİR"), examinationsBox);
    allButton->setObjectName(QStringLiteral("tumButton"));
    auto *examinationSearch = new QHBoxLayout;
    examinationSearch->addWidget(
        new QLabel(QStringLiteral("MUAYENEDEN PROTOKOL NO İLE ARA"), examinationsBox));
    examinationSearch->addWidget(m_protocolSearch, 1);
    examinationSearch->addWidget(allButton);
    auto *examinationsLayout = new QVBoxLayout(examinationsBox);
    examinationsLayout->addLayout(examinationSearch);
    examinationsLayout->addWidget(m_examinations);

    // Allows digits only, including an empty box; length and a leading zero are left to refusal
    // through ProtocolNumber.
    m_newNo->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), m_newNo));
    m_date->setObjectName(QStringLiteral("DateTimePicker1"));
    m_date->setAccessibleName(QStringLiteral("Muayene Tarihi"));
    auto *changeButton = new QPushButton(QStringLiteral("PROTOKOL NO DEĞİŞTİR VE KAYDET"), this);
    changeButton->setObjectName(QStringLiteral("kaydetButton"));
    auto *changeRow = new QHBoxLayout;
    changeRow->addWidget(new QLabel(QStringLiteral("PROTOKOL NO"), this));
    changeRow->addWidget(m_newNo, 1);
    changeRow->addWidget(m_date);
    changeRow->addWidget(changeButton);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(patientsBox, 1);
    layout->addWidget(examinationsBox, 1);
    layout->addLayout(changeRow);
    layout->addWidget(
        new QLabel(QStringLiteral("NOT: İşlemlerinizi Seçmek için Çift Tıklayınız..."), this));
    resize(1100, 720);

    connect(clearButton, &QPushButton::clicked, this, &ProtocolToolWindow::clear);
    connect(allButton, &QPushButton::clicked, this, [this] {
        // Drops the chosen patient so the list covers every patient's examinations; the patient
        // grid's enabled state is not changed.
        m_patientNo.reset();
        showExaminations();
    });
    // Filters within the current patient if one is chosen, so typing narrows either one patient's
    // examinations or all of them.
    connect(m_protocolSearch, &QLineEdit::textEdited, this,
            [this](const QString &text) { showExaminations(text); });
    connect(m_patients, &QTableView::doubleClicked, this,
            [this](const QModelIndex &index) { choosePatient(index.row()); });
    connect(m_examinations, &QTableView::doubleClicked, this,
            [this](const QModelIndex &index) { chooseExamination(index.row()); });
    connect(changeButton, &QPushButton::clicked, this, &ProtocolToolWindow::change);
    // Puts the window in its start state and runs the first queries.
    clear();
}

void ProtocolToolWindow::read(PagedQueryModel *model, const SqlStatement &statement)
{
    // setStatement may throw; catching here keeps a failed list read from propagating out of the
    // slot.
    try {
        model->setStatement(m_db, statement);
    } catch (const DatabaseError &error) {
        m_prompter.warn(QStringLiteral("Liste okunamadı: ") + error.message());
    }
}

void ProtocolToolWindow::clear()
{
    for (QLineEdit *box : m_patientSearches)
        box->clear();
    m_protocolSearch->clear();
    m_newNo->clear();
    m_oldNo->clear();
    // Reset together with the old-number label, whose empty text makes refusal stop a change
    // first.
    m_examinationNo = 0;
    // Uses the system date, not a clinic clock.
    m_date->setDate(QDate::currentDate());
    m_patients->setEnabled(true);
    m_examinations->setEnabled(true);
    m_patientNo.reset();
    // An empty text lists every patient newest first, so the search kind does not matter here.
    read(m_patientModel, ProtocolChange::patientsQuery(ProtocolChange::PatientSearch::TCNo, {}));
    // No examination is listed until a patient is chosen or all are asked for.
    read(m_examinationModel, ProtocolChange::noExaminationsQuery());
}

void ProtocolToolWindow::searchPatients(int search, const QString &text)
{
    read(m_patientModel,
         ProtocolChange::patientsQuery(ProtocolChange::PatientSearch(search), text));
}

void ProtocolToolWindow::choosePatient(int row)
{
    // Column 0 is the patient number. The patient grid is then disabled, so the choice cannot
    // change until clear.
    m_patientNo = m_patientModel->value(row, 0).toLongLong();
    m_patients->setEnabled(false);
    // Keeps any protocol filter already typed.
    showExaminations(m_protocolSearch->text());
}

void ProtocolToolWindow::showExaminations(const QString &protocolPart)
{
    read(m_examinationModel, ProtocolChange::examinationsQuery(m_patientNo, protocolPart));
}

void ProtocolToolWindow::chooseExamination(int row)
{
    // Columns 8 and 9 are PROTOKOL_NO and MUAYENE_NO in the examination query's column order.
    const QString protocolNo = m_examinationModel->value(row, 8).toString();
    m_examinationNo = m_examinationModel->value(row, 9).toLongLong();
    m_oldNo->setText(protocolNo);
    // The new number starts equal to the old one, which refusal turns down until it is edited.
    m_newNo->setText(protocolNo);
    // TARIH arrives as text in column 1 and is parsed with the day.month.year pattern, so the
    // picker starts at the examination's own date.
    m_date->setDate(QDate::fromString(m_examinationModel->value(row, 1).toString(),
                                      QStringLiteral("dd.MM.yyyy")));
    m_examinations->setEnabled(false);
}

void ProtocolToolWindow::change()
{
    const QString oldNo = m_oldNo->text();
    // Trimmed here, so refusal checks and compares the number without surrounding spaces.
    const QString newNo = m_newNo->text().trimmed();
    // The date picker is checked before any database work.
    if (!InputRules::accepted(m_prompter, {m_date}))
        return;
    try {
        ProtocolChange protocol(m_db);
        // This pre-check runs outside any transaction, so the user gets the reason before any
        // question; apply repeats it inside the write.
        if (const std::optional<QString> refused = protocol.refusal(oldNo, newNo)) {
            m_prompter.inform(*refused);
            return;
        }
        QStringList moving;
        // Only tables with at least one row are named; two such tables give a two-line list in the
        // question.
        for (const ProtocolChange::Count &count : protocol.countsOf(oldNo))
            if (count.rows > 0)
                moving << QStringLiteral("%1: %2 kayıt").arg(count.table).arg(count.rows);
        if (!m_prompter.ask(QStringLiteral("%1 protokol numaralı vizitenin kayıtları %2 "
                                           "numarasına ve %3 tarihine taşınacak:\n%4\nDevam "
                                           "edilsin mi?")
                                .arg(oldNo, newNo,
                                     m_date->date().toString(QStringLiteral("dd.MM.yyyy")),
                                     moving.join(u'\n'))))
            return;
        // A second question, asked only after the move was confirmed; either answer goes on to
        // apply.
        const bool billed =
            m_prompter.ask(QStringLiteral("HASTA FATURALI OLARAK KAYDEDİLSİN Mİ ?"));
        // Throws DatabaseError with refusal's text or the stale-selection message; the catch below
        // reports it, and the transaction leaves every table unchanged.
        protocol.apply(m_examinationNo, oldNo, newNo, m_date->date(), billed);
    } catch (const DatabaseError &error) {
        m_prompter.warn(QStringLiteral("Protokol numarası değiştirilemedi; hiçbir kayıt "
                                       "değişmedi: ") +
                        error.message());
        // On failure the selections and locked grids stay as they are, so the number can be edited
        // and the change retried.
        return;
    }
    m_prompter.inform(QStringLiteral("İŞLEMİNİZİ BAŞARIYLA GERÇEKLEŞTRİDİK."));
    // Success resets everything: both grids are unlocked and the patient list is reloaded.
    clear();
}
