/*
 * Keeps the detailed ultrasound tab in step with the examination state. The constructor pairs each
 * report column with its box, gives the six measurement boxes their input rules, and makes every
 * measurement or date change redraw the computed reading. showCalled fills the boxes from the
 * visit's stored or carried report and gathers the patient's other reports. onScreen then reads
 * the boxes back into a report, which showReading, fillComputed and save all start from. Saving
 * and printing go through DetailedUltrasoundWorkflow, and the panel only refreshes the save
 * caption after a save that stored.
 */
#include "DetailedUltrasoundPanel.h"

#include "ui_ExtraDetailTab.h"

#include "core/PregnancyDating.h"
#include "core/Prompter.h"
#include "db/ClinicContext.h"
#include "db/DetailedUltrasoundRepository.h"
#include "db/SafeAction.h"
#include "screens/polyclinic/DetailedUltrasoundWorkflow.h"
#include "screens/polyclinic/ExaminationState.h"
#include "ui/InputRules.h"
#include "ui/MeasurementEdit.h"
#include "ui/ReportPreviewDialog.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include <algorithm>
#include <cmath>

namespace {

// Reads a box of m_boxes. Any widget that is not a QLineEdit is taken to be a QPlainTextEdit, so
// only those two kinds may be listed there.
QString textOf(const QWidget *box)
{
    if (const auto *edit = qobject_cast<const QLineEdit *>(box))
        return edit->text();
    return static_cast<const QPlainTextEdit *>(box)->toPlainText();
}

void setTextOf(QWidget *box, const QString &text)
{
    if (auto *edit = qobject_cast<QLineEdit *>(box)) {
        edit->setText(text);
        // A finding longer than its box is read from its beginning.
        edit->setCursorPosition(0);
    } else
        static_cast<QPlainTextEdit *>(box)->setPlainText(text);
}

// Sets the label's text and, when warning is true, the bold warning style. Otherwise the style is
// cleared, so a label that warned before returns to normal.
void showWarning(QLabel *label, const QString &text, bool warning)
{
    label->setText(text);
    label->setStyleSheet(warning ? QStringLiteral("color: #B01E2D; font-weight: bold;")
                                 : QString());
}

} // namespace

DetailedUltrasoundPanel::DetailedUltrasoundPanel(ClinicContext &context, ExaminationState &state,
                                                 Ui::ExtraDetailTab &ui, QWidget *screen)
    : QObject(screen)
    , m_context(context)
    , m_state(state)
    , m_ui(ui)
    , m_screen(screen)
{
    // Maps each column name to its box. showCalled and onScreen walk this list, and the saved
    // report is built from onScreen, so a column left out here is neither shown nor stored.
    m_boxes = {{QStringLiteral("HAFTA"), ui.sEdit54},
               {QStringLiteral("TERMIN"), ui.sEdit77},
               {QStringLiteral("BPD"), ui.sEdit76},
               {QStringLiteral("HC"), ui.sEdit75},
               {QStringLiteral("AC"), ui.sEdit74},
               {QStringLiteral("FL"), ui.sEdit68},
               {QStringLiteral("EFW"), ui.sEdit73},
               {QStringLiteral("CRL"), ui.sEdit63},
               {QStringLiteral("BEYIN"), ui.sEdit83},
               {QStringLiteral("KAFA"), ui.sEdit82},
               {QStringLiteral("DUDAK"), ui.sEdit79},
               {QStringLiteral("BURUN"), ui.sEdit78},
               {QStringLiteral("KALP"), ui.sEdit80},
               {QStringLiteral("AKCIGER"), ui.sEdit81},
               {QStringLiteral("ABDOMEN"), ui.sEdit84},
               {QStringLiteral("OMURGA"), ui.sEdit85},
               {QStringLiteral("EKSTREMITE"), ui.sEdit86},
               {QStringLiteral("GENITAL"), ui.sEdit87},
               {QStringLiteral("PLASENTA_LOKALIZOSYONU"), ui.sEdit89},
               {QStringLiteral("PLASENTA_GRADE"), ui.sEdit88},
               {QStringLiteral("AFI"), ui.sEdit90},
               {QStringLiteral("RISK"), ui.sEdit92},
               {QStringLiteral("ANOMALILER"), ui.sEdit91},
               {QStringLiteral("IKIZCOGUL_GEBELIK"), ui.sEdit93},
               {QStringLiteral("NORMAL_BULGULAR"), ui.sMemo16},
               {QStringLiteral("ANORMAL_BULGULAR"), ui.sMemo17},
               {QStringLiteral("GENEL_DEGERLENDIRME"), ui.sMemo18},
               {QStringLiteral("TAKIP_PLANI"), ui.sMemo19},
               {QStringLiteral("HASTA_BILGILENDIRME"), ui.sMemo20},
               {QStringLiteral("ACIKLAMA"), ui.sMemo21}};
    using namespace MeasurementInput;
    // The six measurement boxes with their input rules. This order is also the order
    // measurementsAccepted checks them in, so the first refused box gets the focus.
    const std::pair<MeasurementEdit *, Rule> measurements[] = {
        {ui.sEdit76, Bpd}, {ui.sEdit75, Hc},  {ui.sEdit74, Ac},
        {ui.sEdit68, Fl},  {ui.sEdit73, Efw}, {ui.sEdit63, Crl}};
    for (const auto &[box, rule] : measurements) {
        box->setRule(rule);
        m_measurements.append(box);
        // Every keystroke in a measurement redraws the ages, weight, warnings and chart.
        connect(box, &QLineEdit::textChanged, this, &DetailedUltrasoundPanel::showReading);
    }
    // The pickers' dates reach the examination state first (the screen connected them
    // earlier); the reading follows them.
    for (BlankableDateEdit *picker : {ui.DateTimePicker8, ui.DateTimePicker10}) {
        connect(picker, &BlankableDateEdit::dateChanged, this,
                &DetailedUltrasoundPanel::showReading);
        connect(picker, &BlankableDateEdit::shownChanged, this,
                &DetailedUltrasoundPanel::showReading);
    }
    // Hesapla fills the computed texts; sButton6 saves and sButton5 prints.
    connect(ui.usgHesaplaButton, &QPushButton::clicked, this,
            &DetailedUltrasoundPanel::fillComputed);
    connect(ui.sButton6, &QPushButton::clicked, this, &DetailedUltrasoundPanel::save);
    connect(ui.sButton5, &QPushButton::clicked, this, &DetailedUltrasoundPanel::print);
}

void DetailedUltrasoundPanel::showCalled()
{
    // The caption comes from the state, so it reflects whether the visit already has a stored
    // report.
    m_ui.sButton6->setText(m_state.ultrasoundCaption());
    // The visit's own stored report is used first, then the report carried from a previous visit,
    // then an empty one, which blanks every box.
    const DetailedUltrasound stored =
        m_state.storedUltrasound ? *m_state.storedUltrasound
                                 : m_state.carriedUltrasound.value_or(DetailedUltrasound());
    for (const Box &box : m_boxes)
        // The week and due date texts are the examination form's; the call set them.
        if (box.widget != m_ui.sEdit54 && box.widget != m_ui.sEdit77)
            setTextOf(box.widget, stored.text(box.column));
    // Cleared first, so with nobody called the chart gets no earlier points.
    m_otherReports.clear();
    if (m_state.HastaSecildi)
        SafeAction::run(m_context.prompter(), [this, &stored] {
            for (const DetailedUltrasound &report :
                 DetailedUltrasoundRepository(m_context.db()).allOf(m_state.patientNo))
                // The report on the tab is drawn as the visit's own point.
                if (report.PROTOKOL_NO != m_state.protocolNo && report.ID != stored.ID)
                    m_otherReports << report;
        });
    // Drawn only after both the boxes and m_otherReports are set, because the reading and the
    // chart read both.
    showReading();
}

DetailedUltrasound DetailedUltrasoundPanel::onScreen() const
{
    // The patient and visit fields stay default; the workflows add them from the state.
    DetailedUltrasound ultrasound;
    ultrasound.TARIH = m_state.ultrasoundReportDate;
    // A blank S.A.T picker gives a null QDate.
    ultrasound.SAT = m_state.ultrasoundSat.date.value_or(QDate());
    // Includes the week and due date boxes, so the texts the form set are stored with the report.
    for (const Box &box : m_boxes)
        ultrasound.texts.insert(box.column, textOf(box.widget));
    return ultrasound;
}

void DetailedUltrasoundPanel::showReading()
{
    const DetailedUltrasound ultrasound = onScreen();
    const FetalBiometry::Reading reading = ultrasound.reading();
    const std::pair<QLabel *, const std::optional<double> *> ages[] = {
        {m_ui.usgBpdHaftasi, &reading.bpdWeeks},
        {m_ui.usgHcHaftasi, &reading.hcWeeks},
        {m_ui.usgAcHaftasi, &reading.acWeeks},
        {m_ui.usgFlHaftasi, &reading.flWeeks},
        {m_ui.usgCrlHaftasi, &reading.crlWeeks}};
    // A label stays empty when its measurement gives no age.
    for (const auto &[label, weeks] : ages)
        label->setText(*weeks ? FetalBiometry::weeksText(**weeks) : QString());
    // The EFW percentile is highlighted outside 10–90: 8 or 95 warns, 50 does not. With no
    // percentile, the label shows percentileText without the warning style.
    showWarning(m_ui.usgEfwPersentili, reading.percentileText(),
                reading.percentile && (*reading.percentile < 10 || *reading.percentile > 90));

    QStringList computed;
    // The composite age is preferred. The average age is shown only when there is no CRL age.
    if (reading.compositeWeeks)
        computed << QStringLiteral("Bileşik yaş ") +
                        FetalBiometry::weeksText(*reading.compositeWeeks);
    else if (reading.ultrasoundWeeks && !reading.crlWeeks)
        computed << QStringLiteral("Ortalama yaş ") +
                        FetalBiometry::weeksText(*reading.ultrasoundWeeks);
    // Rounded to whole grams, so 1234.6 gives "Hesaplanan EFW 1235 g".
    if (reading.weight)
        computed << QStringLiteral("Hesaplanan EFW %1 g").arg(std::lround(*reading.weight));
    m_ui.usgBilesikHafta->setText(computed.join(QStringLiteral("  ·  ")));

    QString advice;
    if (reading.redating) {
        // Relies on a redating reading having both a CRL age and an age by dates, since both are
        // dereferenced.
        const long days = FetalBiometry::daysApart(*reading.crlWeeks, *ultrasound.weeksByDates());
        // Two lines of their own, wrapped further where the tab is narrow.
        advice = QStringLiteral("CRL'ye göre gebelik yaşı S.A.T'ye göre olandan %1 gün farklı:\n"
                                "ultrason ile yeniden tarihlendirme önerilir.")
                     .arg(days);
    }
    // An empty advice with no style clears an earlier warning.
    showWarning(m_ui.usgTarihlendirmeUyarisi, advice, reading.redating);

    // The other reports are placed against this report's S.A.T. The visit's own point, marked
    // true, is added only when both an age by dates and a weight exist.
    QList<GrowthPoint> points = GrowthChart::pointsOf(m_otherReports, ultrasound.SAT);
    const std::optional<double> weeks = ultrasound.weeksByDates();
    const std::optional<double> typed = ultrasound.typedWeight();
    // A typed EFW is plotted in preference to the computed one.
    const std::optional<double> weight = typed ? typed : reading.weight;
    if (weeks && weight)
        points.append({*weeks, *weight, true});
    m_ui.usgBuyumeGrafigi->setPoints(points);
}

void DetailedUltrasoundPanel::fillComputed()
{
    // A refused measurement stops here, after the warning and the focus move.
    if (!measurementsAccepted())
        return;
    const FetalBiometry::Reading reading = onScreen().reading();
    // Nothing is computable. The message says whether measurements were typed but gave no age, or
    // none was typed at all.
    if (!reading.weight && !reading.ultrasoundWeeks) {
        const bool typed = std::any_of(
            m_measurements.cbegin(), m_measurements.cend(),
            [](const MeasurementEdit *box) { return !textOf(box).trimmed().isEmpty(); });
        m_context.prompter().inform(
            typed ? QStringLiteral("Yazılan ölçümlerden gebelik yaşı hesaplanamadı: CRL 10–84 mm "
                                   "arasında, BPD, HC, AC ve FL 14. ile 42. haftaların ölçüleri "
                                   "olarak hesaplanır.")
                  : QStringLiteral("Hesaplanacak ölçüm yok. BPD, HC, AC, FL veya CRL alanlarına "
                                   "milimetre olarak bir sayı yazınız (örnek: 45 veya 45,5)."));
        return;
    }
    if (reading.weight)
        offerText(m_ui.sEdit73, QStringLiteral("EFW"),
                  QString::number(std::lround(*reading.weight)));
    if (reading.ultrasoundWeeks) {
        // Whole days are split into weeks and days, so 145 days gives 20 weeks and 5 days. The
        // Dating carries no date; only its week text is used.
        const long days = FetalBiometry::wholeDays(*reading.ultrasoundWeeks);
        const PregnancyDating::Dating dating{days / 7, days % 7, QDate()};
        offerText(m_ui.sEdit54, QStringLiteral("Gebelik Haftası"), dating.weekText());
    }
}

bool DetailedUltrasoundPanel::measurementsAccepted()
{
    // Checked in the constructor's order BPD, HC, AC, FL, EFW, CRL, stopping at the first refusal.
    for (MeasurementEdit *box : std::as_const(m_measurements)) {
        if (const QString refusal = box->refusal(); !refusal.isEmpty()) {
            m_context.prompter().warn(refusal);
            box->setFocus();
            return false;
        }
    }
    return true;
}

void DetailedUltrasoundPanel::offerText(QWidget *box, const QString &name, const QString &text)
{
    const QString typed = textOf(box).trimmed();
    // No question is asked when the box is empty or already holds the same text after trimming.
    // Declining leaves the typed text as it is.
    if (!typed.isEmpty() && typed != text.trimmed() &&
        !m_context.prompter().ask(
            QStringLiteral("%1 alanında \"%2\" yazılı. Hesaplanan \"%3\" yazılsın mı?")
                .arg(name, typed, text.trimmed())))
        return;
    // The computed text is written untrimmed.
    setTextOf(box, text);
}

void DetailedUltrasoundPanel::save()
{
    // The two date pickers are checked before the measurements, and either refusal stops the save.
    if (!InputRules::accepted(m_context.prompter(),
                              {m_ui.DateTimePicker8, m_ui.DateTimePicker10}) ||
        !measurementsAccepted())
        return;
    // The caption changes only after a save that stored, since the workflow then sets
    // storedUltrasound.
    if (DetailedUltrasoundWorkflow(m_context, m_state).save(onScreen()))
        m_ui.sButton6->setText(m_state.ultrasoundCaption());
}

void DetailedUltrasoundPanel::print()
{
    // The workflow has already told the user when no document comes back, so nothing is previewed
    // then.
    if (const std::optional<ReportDocument> document =
            DetailedUltrasoundWorkflow(m_context, m_state).document())
        ReportPreviewDialog::preview(*document, m_context.choosers(), m_context.prompter(),
                                     m_screen);
}
