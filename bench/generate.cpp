// korvela_bench_generate: writes a synthetic clinic for the benchmarks; see README.md.

#include "SyntheticClinic.h"
#include "db/DatabaseError.h"

#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

namespace {

// Builds the JSON summary that main writes to generator.json: the options the clinic was generated
// with, the generation time in seconds and every field of Counts.
QJsonObject describe(const SyntheticClinic::Options &options, const SyntheticClinic::Counts &counts,
                     double seconds)
{
    // The seed is stored as a decimal string because a JSON number is a double, which would lose
    // digits of a quint64 seed above 2^53; the date goes in ISO form, for example "2026-03-10".
    return QJsonObject{
        {QStringLiteral("scale"), options.scale},
        {QStringLiteral("years"), options.years},
        {QStringLiteral("seed"), QString::number(options.seed)},
        {QStringLiteral("lastDay"), options.lastDay.toString(Qt::ISODate)},
        {QStringLiteral("seconds"), seconds},
        {QStringLiteral("patients"), counts.patients},
        {QStringLiteral("admissions"), counts.admissions},
        {QStringLiteral("lastDayAdmissions"), counts.lastDayAdmissions},
        {QStringLiteral("examinations"), counts.examinations},
        {QStringLiteral("diagnoses"), counts.diagnoses},
        {QStringLiteral("prescriptions"), counts.prescriptions},
        {QStringLiteral("prescriptionLines"), counts.prescriptionLines},
        {QStringLiteral("ledgerRows"), counts.ledgerRows},
        {QStringLiteral("epicrises"), counts.epicrises},
        {QStringLiteral("ultrasounds"), counts.ultrasounds},
        {QStringLiteral("appointments"), counts.appointments},
        {QStringLiteral("chatMessages"), counts.chatMessages},
        {QStringLiteral("catalogueCodes"), counts.catalogueCodes},
    };
}

// Prints text on stderr and returns 1, so that main can return the call directly as its exit
// status.
int fail(const QString &text)
{
    std::fprintf(stderr, "%s\n", qPrintable(text));
    return 1;
}

} // namespace

// Parses and checks the options, generates the clinic, times the generation, writes
// FOLDER/generator.json and prints a one-line tally on stdout.
int main(int argc, char *argv[])
{
    // The logo is drawn with QPainter, which needs a GUI application (without a display).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Constructed only after QT_QPA_PLATFORM is set, because the platform plugin is chosen here;
    // an offscreen value already set by the caller is kept.
    QGuiApplication app(argc, argv);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Writes a synthetic clinic into FOLDER, then FOLDER/generator.json."));
    parser.addHelpOption();
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("New clinic folder."),
                                 QStringLiteral("FOLDER"));
    const QCommandLineOption scale(QStringLiteral("scale"),
                                   QStringLiteral("Clinic size; 1 is 50 000 patients and about "
                                                  "250 000 admissions in ten years."),
                                   QStringLiteral("FACTOR"), QStringLiteral("1"));
    const QCommandLineOption years(QStringLiteral("years"), QStringLiteral("Years of records."),
                                   QStringLiteral("N"), QStringLiteral("10"));
    const QCommandLineOption seed(QStringLiteral("seed"), QStringLiteral("Seed of the clinic."),
                                  QStringLiteral("N"), QStringLiteral("20260310"));
    const QCommandLineOption lastDay(QStringLiteral("last-day"),
                                     QStringLiteral("The clinic's today (not a Sunday)."),
                                     QStringLiteral("yyyy-MM-dd"), QStringLiteral("2026-03-10"));
    parser.addOptions({out, scale, years, seed, lastDay});
    // Handles --help and unknown options itself and ends the process in those cases.
    parser.process(app);

    SyntheticClinic::Options options;
    bool scaleOk = false;
    bool yearsOk = false;
    bool seedOk = false;
    // Each conversion sets its flag to false on text that is not a number, for example "--scale
    // abc"; an option left out yields its default text, so "1", "10" and "20260310" are converted.
    options.scale = parser.value(scale).toDouble(&scaleOk);
    options.years = parser.value(years).toInt(&yearsOk);
    options.seed = parser.value(seed).toULongLong(&seedOk);
    // A text that is not a real ISO date, for example "2026-02-30", gives an invalid QDate and is
    // rejected below; whether the day is a Sunday is not checked here.
    options.lastDay = QDate::fromString(parser.value(lastDay), Qt::ISODate);
    // --out has no default, so leaving it out yields an empty folder and the usage message.
    const QString folder = parser.value(out);
    // Scale must be positive and years at least 1; any failed check prints the usage line and
    // exits with status 1.
    if (folder.isEmpty() || !scaleOk || options.scale <= 0 || !yearsOk || options.years < 1 ||
        !seedOk || !options.lastDay.isValid())
        return fail(QStringLiteral("Usage: korvela_bench_generate --out FOLDER [--scale FACTOR] "
                                   "[--years N] [--seed N] [--last-day yyyy-MM-dd]"));

    // Only the generation is timed; writing the summary file is not.
    QElapsedTimer timer;
    timer.start();
    SyntheticClinic::Counts counts;
    // Only DatabaseError is caught: its message goes to stderr and the exit status is 1.
    try {
        counts = SyntheticClinic::generate(folder, options);
    } catch (const DatabaseError &error) {
        return fail(error.message());
    }
    // Milliseconds to seconds, for example 12345 ms becomes 12.345.
    const double seconds = double(timer.elapsed()) / 1000.0;

    QFile summary(QDir(folder).filePath(QStringLiteral("generator.json")));
    // The write is only tried once the file is open; a negative result means the write failed.
    if (!summary.open(QIODevice::WriteOnly) ||
        summary.write(QJsonDocument(describe(options, counts, seconds)).toJson()) < 0)
        return fail(QStringLiteral("Cannot write %1").arg(summary.fileName()));
    // Seconds are printed with one decimal, so 12.345 appears as 12.3.
    std::printf("%s\n", qPrintable(QStringLiteral("%1 hasta, %2 kabul (%3 bugün), %4 muayene, "
                                                  "%5 reçete, %6 cari satırı: %7 s")
                                       .arg(counts.patients)
                                       .arg(counts.admissions)
                                       .arg(counts.lastDayAdmissions)
                                       .arg(counts.examinations)
                                       .arg(counts.prescriptions)
                                       .arg(counts.ledgerRows)
                                       .arg(seconds, 0, 'f', 1)));
    // Status 0 only when both the clinic and generator.json were written.
    return 0;
}
