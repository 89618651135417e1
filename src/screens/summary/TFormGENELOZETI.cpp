/*
 * Builds the general summary dialog around a GeneralSummaryWorkflow. Six period buttons call the
 * workflow's showPeriod, after which loadFigures copies the workflow's title and twelve values
 * into labels. The figure labels are created in code as two columns of six caption/value pairs and
 * kept in two lists indexed by Figure, so loadFigures and applyBilledOnly can address them by enum
 * value. Billed-only mode hides the billed and unbilled rows and follows later changes through the
 * mode's changed signal. The report button hands the workflow's document to a replaceable viewer,
 * which is the print preview unless setReportViewer swaps it.
 */
#include "TFormGENELOZETI.h"

#include "db/ClinicContext.h"
#include "ui/InputRules.h"
#include "ui/ReportPreviewDialog.h"
#include "ui/ScreenLauncher.h"
#include "ui_TFormGENELOZETI.h"

#include <QGridLayout>
#include <QLabel>

namespace {

using Figure = GeneralSummaryWorkflow::Figure;

// objectNames of the figure rows, in figure order: "caption…" and "value…".
constexpr std::array<const char *, GeneralSummaryWorkflow::FigureCount> FigureNames = {
    "Admissions",    "Examinations", "ControlExaminations",
    "Prescriptions", "Charged",      "Discount",
    "Billed",        "Unbilled",     "Finished",
    "Waiting",       "Cancelled",    "Absent"};

// Six figures to a column.
constexpr int FiguresPerColumn = 6;

} // namespace

TFormGENELOZETI::TFormGENELOZETI(ClinicContext &ctx)
    : m_ctx(ctx)
    , m_ui(std::make_unique<Ui::TFormGENELOZETI>())
    , m_workflow(ctx)
{
    m_ui->setupUi(this);
    m_ui->startDate->setDate(m_workflow.rangeStart());
    m_ui->endDate->setDate(m_workflow.rangeEnd());
    QFont titleFont = m_ui->periodTitle->font();
    // The title font grows by half, so 10 pt becomes 15 pt.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
    titleFont.setBold(true);
    m_ui->periodTitle->setFont(titleFont);
    QFont reportFont = m_ui->reportButton->font();
    reportFont.setBold(true);
    m_ui->reportButton->setFont(reportFont);
    // Must run before loadFigures and applyBilledOnly, which index m_values and m_captions; both
    // lists are empty until then.
    buildFigures();
    // Shows the workflow's initial state: an empty title and every value "0".
    loadFigures();
    // Applies the mode once at start; the connection below catches only later changes.
    applyBilledOnly(ctx.billedOnly().isOn());

    m_viewer = [this](const ReportDocument &document) {
        ReportPreviewDialog::preview(document, m_ctx.choosers(), m_ctx.prompter(), this);
    };
    const auto periodButton = [this](QPushButton *button, Period period) {
        // period is captured by value, so each button keeps its own period.
        connect(button, &QPushButton::clicked, this, [this, period] { showPeriod(period); });
    };
    periodButton(m_ui->todayButton, Period::Today);
    periodButton(m_ui->yesterdayButton, Period::Yesterday);
    periodButton(m_ui->weekButton, Period::LastWeek);
    periodButton(m_ui->monthButton, Period::LastMonth);
    periodButton(m_ui->allTimeButton, Period::AllTime);
    periodButton(m_ui->rangeButton, Period::Range);
    connect(m_ui->reportButton, &QPushButton::clicked, this, &TFormGENELOZETI::printReport);
    connect(&ctx.billedOnly(), &BilledOnlyMode::changed, this, &TFormGENELOZETI::applyBilledOnly);
    // Designed at 1335 pixels of screen width, whatever the width band.
    ScreenLauncher::scaleToScreen(this, {1335, 1335, 1335});
}

TFormGENELOZETI::~TFormGENELOZETI() = default;

TFormGENELOZETI *TFormGENELOZETI::open(ClinicContext &ctx, QWidget *opener)
{
    auto *screen = new TFormGENELOZETI(ctx);
    ScreenLauncher::open(screen, opener, ScreenLauncher::Show::Centered);
    return screen;
}

void TFormGENELOZETI::buildFigures()
{
    // The layout is parented to the designer's panel, which takes ownership of it and of the
    // labels added to it.
    auto *grid = new QGridLayout(m_ui->figuresPanel);
    grid->setContentsMargins(18, 14, 18, 14);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(12);
    // Column 2 stays empty and forms a 30-pixel gap between the two caption/value pairs.
    grid->setColumnMinimumWidth(2, 30);
    QFont valueFont = font();
    valueFont.setPointSizeF(valueFont.pointSizeF() * 1.15);
    valueFont.setBold(true);
    for (int i = 0; i < GeneralSummaryWorkflow::FigureCount; ++i) {
        const QString name = QString::fromLatin1(FigureNames[std::size_t(i)]);
        auto *caption = new QLabel(GeneralSummaryWorkflow::caption(Figure(i)));
        caption->setObjectName(QStringLiteral("caption") + name);
        auto *value = new QLabel;
        value->setObjectName(QStringLiteral("value") + name);
        value->setFont(valueFont);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setFrameShape(QFrame::StyledPanel);
        value->setMargin(4);
        value->setMinimumSize(150, 32);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // Figure i goes to row i mod 6 and column (i div 6) times 3. For example, figure 7
        // (Unbilled) lands at row 1, column 3, with its value in column 4.
        const int row = i % FiguresPerColumn;
        const int column = i / FiguresPerColumn * 3;
        grid->addWidget(caption, row, column);
        grid->addWidget(value, row, column + 1);
        // Appended in figure order, so a list index equals the Figure value.
        m_captions << caption;
        m_values << value;
    }
}

void TFormGENELOZETI::showPeriod(Period period)
{
    // Only the range checks the pickers through InputRules; the other periods ignore them.
    if (period == Period::Range &&
        !InputRules::accepted(m_ctx.prompter(), {m_ui->startDate, m_ui->endDate}))
        return;
    // The result is ignored: on failure the workflow has already warned and kept its old figures,
    // so reloading shows the same values.
    m_workflow.showPeriod(period, m_ui->startDate->date(), m_ui->endDate->date());
    loadFigures();
}

void TFormGENELOZETI::loadFigures()
{
    m_ui->periodTitle->setText(m_workflow.title());
    for (int i = 0; i < GeneralSummaryWorkflow::FigureCount; ++i)
        m_values[i]->setText(m_workflow.value(Figure(i)));
}

void TFormGENELOZETI::applyBilledOnly(bool on)
{
    for (int i = 0; i < GeneralSummaryWorkflow::FigureCount; ++i) {
        // Only visibility changes. The values stay loaded, so turning the mode off shows them
        // again without a new query.
        if (GeneralSummaryWorkflow::isBilledFigure(Figure(i))) {
            m_captions[i]->setVisible(!on);
            m_values[i]->setVisible(!on);
        }
    }
}

void TFormGENELOZETI::printReport()
{
    // A null result means the workflow has already warned, so nothing is shown.
    if (const auto document = m_workflow.report())
        m_viewer(*document);
}
