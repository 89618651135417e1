// korvela_bench_report: turns benchmark runs of one clinic (one per database engine) into
// bench/results/latest.json and the markdown table (case, each run's median, target,
// verdict); see README.md.
//
//   korvela_bench_report --run LABEL=GB.json [--run LABEL=GB.json ...]
//                        --generator generator.json [--program program.json]
//                        --json OUT.json --markdown OUT.md

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <QThread>

#include <cstdio>

namespace {

struct Row
{
    QString name;
    QStringList shown; // each run's median as shown, or its error; empty when not measured
    QString target;
    QString verdict;
    QJsonObject json;
};

// One benchmark run: its label in the table (the engine) and Google Benchmark's output.
struct Run
{
    QString label;
    QJsonObject results;
};

QJsonObject readObject(const QString &file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    // Google Benchmark writes a bare NaN for the spread of a counter that stays 0, which is
    // not JSON.
    static const QRegularExpression notANumber(QStringLiteral(":\\s*-?(nan|inf)\\b"),
                                               QRegularExpression::CaseInsensitiveOption);
    QString text = QString::fromUtf8(in.readAll());
    text.replace(notANumber, QStringLiteral(": null"));
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

bool writeFile(const QString &file, const QByteArray &bytes)
{
    QFile out(file);
    return out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(bytes) == bytes.size();
}

QString number(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

QString milliseconds(double ms)
{
    return number(ms, ms < 1 ? 3 : ms < 10 ? 2 : 1) + QStringLiteral(" ms");
}

// A case's median in one run (or, from a single run, its time); an error instead when the case
// failed there.
struct Measure
{
    double ms = -1;
    double target = 0;
    QString error;
    QJsonObject counters;
};

QList<std::pair<QString, Measure>> measures(const QJsonObject &results)
{
    QList<std::pair<QString, Measure>> list;
    QHash<QString, qsizetype> byName;
    for (const QJsonValue &value : results.value(QStringLiteral("benchmarks")).toArray()) {
        const QJsonObject run = value.toObject();
        QString name = run.value(QStringLiteral("run_name")).toString();
        name.remove(QStringLiteral("/real_time"));
        const bool median =
            run.value(QStringLiteral("aggregate_name")).toString() == QLatin1String("median");
        const bool iteration =
            run.value(QStringLiteral("run_type")).toString() == QLatin1String("iteration");
        if (!median && !iteration)
            continue;
        if (!byName.contains(name)) {
            byName.insert(name, list.size());
            list.append({name, Measure()});
        }
        Measure &measure = list[byName.value(name)].second;
        measure.target = run.value(QStringLiteral("target_ms")).toDouble();
        if (run.value(QStringLiteral("error_occurred")).toBool()) {
            measure.error = run.value(QStringLiteral("error_message")).toString();
            continue;
        }
        // A median outranks the single runs it was taken from.
        if (!median && measure.ms >= 0)
            continue;
        measure.ms = run.value(QStringLiteral("real_time")).toDouble();
        for (const char *counter : {"rows", "diagnoses"})
            if (run.contains(QLatin1String(counter)))
                measure.counters.insert(QLatin1String(counter), run.value(QLatin1String(counter)));
    }
    return list;
}

// The cases in the order the first run ran them, with every run's median side by side; a case
// is ok when it kept its target in every run.
QList<Row> benchmarkRows(const QList<Run> &runs)
{
    QList<Row> rows;
    QHash<QString, qsizetype> byName;
    for (qsizetype r = 0; r < runs.size(); ++r) {
        for (const auto &[name, measure] : measures(runs[r].results)) {
            if (!byName.contains(name)) {
                byName.insert(name, rows.size());
                rows.append(Row{name, QStringList(runs.size(), QString()), {}, {}, {}});
                rows.last().json = QJsonObject{{QStringLiteral("name"), name},
                                               {QStringLiteral("target_ms"), measure.target}};
            }
            Row &row = rows[byName.value(name)];
            if (measure.target > 0)
                row.target = QStringLiteral("≤ %1 ms").arg(measure.target);
            QJsonObject result = measure.counters;
            if (!measure.error.isEmpty()) {
                row.shown[r] = measure.error;
                result.insert(QStringLiteral("error"), measure.error);
            } else {
                row.shown[r] = milliseconds(measure.ms);
                result.insert(QStringLiteral("median_ms"), measure.ms);
            }
            const bool kept =
                measure.error.isEmpty() && (measure.target <= 0 || measure.ms <= measure.target);
            if (!kept)
                row.verdict +=
                    (row.verdict.isEmpty() ? QStringLiteral("MISSED: ") : QStringLiteral(", ")) +
                    runs[r].label;
            QJsonObject byRun = row.json.value(QStringLiteral("runs")).toObject();
            byRun.insert(runs[r].label, result);
            row.json.insert(QStringLiteral("runs"), byRun);
        }
    }
    for (Row &row : rows) {
        if (row.verdict.isEmpty())
            row.verdict = QStringLiteral("ok");
        row.json.insert(QStringLiteral("verdict"), row.verdict);
    }
    return rows;
}

// The real program measured from outside (bench/program-startup).
QList<Row> programRows(const QJsonObject &program)
{
    if (program.isEmpty())
        return {};
    const auto row = [](const QString &name, double value, double target, const QString &unit) {
        const QString shown = number(value, unit == QLatin1String("MB") ? 1 : 0) + u' ' + unit;
        const QString verdict = value <= target ? QStringLiteral("ok") : QStringLiteral("MISSED");
        return Row{name,
                   {shown},
                   QStringLiteral("≤ %1 %2").arg(target).arg(unit),
                   verdict,
                   QJsonObject{{QStringLiteral("name"), name},
                               {QStringLiteral("median"), value},
                               {QStringLiteral("unit"), unit},
                               {QStringLiteral("target"), target},
                               {QStringLiteral("verdict"), verdict}}};
    };
    const double kbPerMb = 1024.0;
    return {
        row(QStringLiteral("Program: start to login window on screen (wall)"),
            program.value(QStringLiteral("window_ms")).toDouble(), 1000, QStringLiteral("ms")),
        row(QStringLiteral("Program: CPU time of the window thread until idle at the login window"),
            program.value(QStringLiteral("cpu_ms")).toDouble(), 1000, QStringLiteral("ms")),
        row(QStringLiteral("Program: CPU time in all until then, with the file's quick check on "
                           "its own thread"),
            program.value(QStringLiteral("cpu_all_ms")).toDouble(), 2000, QStringLiteral("ms")),
        row(QStringLiteral("Program: resident memory at the login window (VmRSS)"),
            program.value(QStringLiteral("rss_kb")).toDouble() / kbPerMb, 150,
            QStringLiteral("MB")),
        row(QStringLiteral("Program: resident memory, polyclinic screen open (VmRSS)"),
            program.value(QStringLiteral("polyclinic_rss_kb")).toDouble() / kbPerMb, 150,
            QStringLiteral("MB")),
        row(QStringLiteral("Program: peak resident memory until then (VmHWM)"),
            program.value(QStringLiteral("polyclinic_hwm_kb")).toDouble() / kbPerMb, 150,
            QStringLiteral("MB")),
    };
}

QString markdown(const QList<Row> &rows, const QJsonObject &generator, const QList<Run> &runs,
                 const QJsonObject &program)
{
    const QLocale english(QLocale::English);
    const auto count = [&](const char *key) {
        return english.toString(generator.value(QLatin1String(key)).toInteger());
    };
    QString text;
    text += QStringLiteral("# Benchmark results\n\n");
    for (const Run &run : runs) {
        const QJsonObject context = run.results.value(QStringLiteral("context")).toObject();
        text += QStringLiteral("%1: run %2 on %3 (`nproc` = %4, %5 MHz), benchmarks built in "
                               "Release.\n\n")
                    .arg(run.label, context.value(QStringLiteral("date")).toString(),
                         context.value(QStringLiteral("host_name")).toString())
                    .arg(QThread::idealThreadCount())
                    .arg(context.value(QStringLiteral("mhz_per_cpu")).toInt());
    }
    text += QStringLiteral("Clinic: scale %1, %2 years up to %3 (seed %4), generated in %5 s: "
                           "%6 patients, %7 admissions (%8 on the last day), %9 examinations, ")
                .arg(generator.value(QStringLiteral("scale")).toDouble())
                .arg(generator.value(QStringLiteral("years")).toInt())
                .arg(generator.value(QStringLiteral("lastDay")).toString(),
                     generator.value(QStringLiteral("seed")).toString(),
                     number(generator.value(QStringLiteral("seconds")).toDouble(), 1),
                     count("patients"), count("admissions"), count("lastDayAdmissions"),
                     count("examinations"));
    text += QStringLiteral("%1 diagnoses, %2 prescriptions with %3 lines, %4 ledger rows, "
                           "%5 epicrises, %6 detailed ultrasound reports, %7 appointments, %8 "
                           "chat messages, %9 catalogue codes.\n\n")
                .arg(count("diagnoses"), count("prescriptions"), count("prescriptionLines"),
                     count("ledgerRows"), count("epicrises"), count("ultrasounds"),
                     count("appointments"), count("chatMessages"), count("catalogueCodes"));
    if (!program.isEmpty())
        text += QStringLiteral("Program rows: the real korvelaklinik on a copy of this clinic in "
                               "a virtual X display, measured from outside "
                               "(bench/program-startup), median of %1 starts; after the login "
                               "window it logs in and opens the polyclinic screen.\n\n")
                    .arg(program.value(QStringLiteral("runs")).toInt());
    QStringList labels;
    for (const Run &run : runs)
        labels << run.label;
    const QStringList empty(labels.size(), QString());
    text +=
        QStringLiteral("Each run's median; a case is ok when it kept its target in every run.\n\n");
    text += QStringLiteral("| Case | %1 | Target | Verdict |\n|---|%2---:|---|\n")
                .arg(labels.join(QStringLiteral(" | ")),
                     QStringLiteral("---:|").repeated(labels.size()));
    for (const Row &row : rows) {
        QStringList shown = row.shown + empty.mid(row.shown.size());
        for (QString &cell : shown)
            if (cell.isEmpty())
                cell = QStringLiteral("—");
        text += QStringLiteral("| %1 | %2 | %3 | %4 |\n")
                    .arg(row.name, shown.join(QStringLiteral(" | ")), row.target, row.verdict);
    }
    return text;
}

int fail(const QString &text)
{
    std::fprintf(stderr, "%s\n", qPrintable(text));
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption benchmarks(
        QStringLiteral("run"),
        QStringLiteral("A run: its label in the table and Google Benchmark's JSON output."),
        QStringLiteral("LABEL=FILE"));
    const QCommandLineOption generator(QStringLiteral("generator"),
                                       QStringLiteral("The clinic's generator.json."),
                                       QStringLiteral("FILE"));
    const QCommandLineOption program(QStringLiteral("program"),
                                     QStringLiteral("Measurements of the real program."),
                                     QStringLiteral("FILE"));
    const QCommandLineOption json(QStringLiteral("json"), QStringLiteral("Combined results."),
                                  QStringLiteral("FILE"));
    const QCommandLineOption table(QStringLiteral("markdown"), QStringLiteral("Results table."),
                                   QStringLiteral("FILE"));
    parser.addOptions({benchmarks, generator, program, json, table});
    parser.process(app);
    if (!parser.isSet(benchmarks) || !parser.isSet(generator) || !parser.isSet(json) ||
        !parser.isSet(table))
        return fail(parser.helpText());

    QList<Run> runs;
    QJsonObject results;
    for (const QString &value : parser.values(benchmarks)) {
        const qsizetype split = value.indexOf(u'=');
        const Run run{value.left(split), readObject(value.mid(split + 1))};
        if (split <= 0 || run.results.isEmpty())
            return fail(QStringLiteral("Benchmark results missing: %1").arg(value));
        runs.append(run);
        results.insert(run.label, run.results);
    }
    const QJsonObject clinic = readObject(parser.value(generator));
    const QJsonObject measured =
        parser.isSet(program) ? readObject(parser.value(program)) : QJsonObject();
    if (clinic.isEmpty())
        return fail(QStringLiteral("Generator results missing."));

    const QList<Row> rows = benchmarkRows(runs) + programRows(measured);
    QJsonArray cases;
    for (const Row &row : rows)
        cases.append(row.json);
    const QJsonObject combined{
        {QStringLiteral("nproc"), QThread::idealThreadCount()},
        {QStringLiteral("generator"), clinic},
        {QStringLiteral("cases"), cases},
        {QStringLiteral("program"), measured},
        {QStringLiteral("googleBenchmark"), results},
    };
    const QString text = markdown(rows, clinic, runs, measured);
    if (!writeFile(parser.value(json), QJsonDocument(combined).toJson()) ||
        !writeFile(parser.value(table), text.toUtf8()))
        return fail(QStringLiteral("Cannot write the results."));
    std::printf("%s", text.toUtf8().constData());
    return 0;
}
