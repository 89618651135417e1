// korvela_bench_report: turns benchmark runs (one per database engine and clinic scale) into
// bench/results/latest.json and the markdown table (case, each run's median and 95th
// percentile, each larger clinic's growth, target, verdict); see README.md.
//
//   korvela_bench_report --run ENGINE@SCALE=GB.json [--run ...]
//                        --generator generator.json [--generator ...] [--program program.json]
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
    QStringList shown; // a cell per column: a run's median, or its error; a growth factor
    QString target;
    QString verdict;
    QJsonObject json;
};

// One benchmark run: the engine, the clinic's scale and Google Benchmark's output.
struct Run
{
    QString engine;
    double scale = 1;
    QJsonObject results;

    // Gives the column heading and the key under which this run appears in the JSON "runs" and
    // "googleBenchmark" objects. Engine "E" at scale 4 gives "E ×4", and scale 1.5 gives "E ×1.5".
    QString label() const { return QStringLiteral("%1 ×%2").arg(engine).arg(scale); }
};

// An interactive case: at a larger clinic it may take this long, and at most this many times
// its time on the default clinic.
constexpr double InteractiveMs = 20;
// Used both in the growth check in benchmarkRows and in the explanatory sentence of the markdown.
constexpr double InteractiveGrowth = 2;

// Returns an empty object if the file cannot be opened, does not parse, or has no object at top
// level; main treats an empty result as a missing file.
QJsonObject readObject(const QString &file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    // Google Benchmark writes a bare NaN for the spread of a counter that stays 0, which is
    // not JSON.
    static const QRegularExpression notANumber(QStringLiteral(":\\s*-?(nan|inf)\\b"),
                                               QRegularExpression::CaseInsensitiveOption);
    // The substitution runs on the raw text before parsing. For example `"x": -nan,` becomes `"x":
    // null,`, which Qt's parser accepts.
    QString text = QString::fromUtf8(in.readAll());
    text.replace(notANumber, QStringLiteral(": null"));
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

// Succeeds only when the open works and every byte is written. Truncate keeps an older, longer
// report from leaving its tail behind.
bool writeFile(const QString &file, const QByteArray &bytes)
{
    QFile out(file);
    return out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(bytes) == bytes.size();
}

QString number(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

// The decimals shrink as the value grows: 0.4567 gives "0.457 ms", 3.14159 gives "3.14 ms", and
// 42.34 gives "42.3 ms".
QString milliseconds(double ms)
{
    return number(ms, ms < 1 ? 3 : ms < 10 ? 2 : 1) + QStringLiteral(" ms");
}

// A case's median in one run (or, from a single run, its time); an error instead when the case
// failed there.
struct Measure
{
    // -1 means no time was recorded. The growth pass and the ok check rely on this, and a
    // default-constructed Measure for a case a run lacks also keeps -1.
    double ms = -1;
    double p95 = -1; // the 95th percentile of single passes, when the case times them
    // 0 means the case has no target, so its time never makes it miss.
    double target = 0;
    // Timed while a second workstation wrote: the examinations it saved a second meanwhile,
    // and its steps refused.
    double otherPerSecond = -1;
    // Stays 0 unless the entry carries other_examinations_per_s; only a positive count is shown in
    // the cell.
    int otherRefusals = 0;
    QString error;
    // Copied into the case's per-run JSON entry, so whichever of the four keys the benchmark
    // reported appear there unchanged.
    QJsonObject counters;
};

// Keeps only the entries whose aggregate is the median and the plain iteration entries; means,
// deviations and other aggregates are skipped. Stripping "/real_time" lets the repetitions and the
// aggregates of one case share one name. The list keeps each case in the order it first appears,
// and byName holds its index.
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
        // The reference stays valid for the rest of this pass, because nothing is appended to the
        // list until the next entry.
        Measure &measure = list[byName.value(name)].second;
        // Every kept entry overwrites the target, so the last entry's target_ms wins; a missing
        // key gives 0.
        measure.target = run.value(QStringLiteral("target_ms")).toDouble();
        // The error is kept once set, even if a later median supplies a time, so benchmarkRows
        // shows the error.
        if (run.value(QStringLiteral("error_occurred")).toBool()) {
            measure.error = run.value(QStringLiteral("error_message")).toString();
            continue;
        }
        // A median outranks the single runs it was taken from.
        if (!median && measure.ms >= 0)
            continue;
        // The median wins in either order. If an iteration (5.1) comes first, the median (4.9)
        // replaces it; if the median comes first, the later iterations are skipped because ms is
        // already set.
        measure.ms = run.value(QStringLiteral("real_time")).toDouble();
        if (run.contains(QLatin1String("p95_ms")))
            measure.p95 = run.value(QLatin1String("p95_ms")).toDouble();
        if (run.contains(QLatin1String("other_examinations_per_s"))) {
            measure.otherPerSecond =
                run.value(QLatin1String("other_examinations_per_s")).toDouble();
            measure.otherRefusals = run.value(QLatin1String("other_refusals")).toInt();
        }
        // Each counter is copied only when the entry has it.
        for (const char *counter :
             {"rows", "diagnoses", "other_examinations_per_s", "other_refusals"})
            if (run.contains(QLatin1String(counter)))
                measure.counters.insert(QLatin1String(counter), run.value(QLatin1String(counter)));
    }
    return list;
}

// The growth columns: for each engine run on the default clinic and on a larger one, the
// larger run against the default one (indexes into runs).
QList<std::pair<qsizetype, qsizetype>> growths(const QList<Run> &runs)
{
    QList<std::pair<qsizetype, qsizetype>> pairs;
    // Every scale-1 run is paired with every larger run of the same engine, in the order of the
    // base run and then the grown run. With runs E×1, F×1, E×4 this gives only (0, 2).
    for (qsizetype base = 0; base < runs.size(); ++base)
        for (qsizetype grown = 0; grown < runs.size(); ++grown)
            if (runs[base].scale == 1 && runs[grown].scale > 1 &&
                runs[grown].engine == runs[base].engine)
                pairs.append({base, grown});
    return pairs;
}

// Run labels come first, in run order, followed by the growth columns in the order of growths.
// benchmarkRows writes to shown[r] for runs and to shown[runs.size() + g] for growths, so it
// depends on this layout. Runs E×1 and E×4 give "E ×1", "E ×4", "E ×4/×1".
QStringList columns(const QList<Run> &runs)
{
    QStringList names;
    for (const Run &run : runs)
        names << run.label();
    for (const auto &[base, grown] : growths(runs))
        names << QStringLiteral("%1 ×%2/×1").arg(runs[grown].engine).arg(runs[grown].scale);
    return names;
}

// The cases in the order the first run ran them, with every run's median (and 95th percentile)
// side by side and each larger clinic's growth. A case is ok when it kept its target in every
// run; on a larger clinic an interactive case may take up to 20 ms, but no more than twice its
// time on the default clinic.
QList<Row> benchmarkRows(const QList<Run> &runs)
{
    QList<Row> rows;
    QHash<QString, qsizetype> byName;
    // Each run's measures by case name, kept for the growth pass once every run has been read.
    QList<QHash<QString, Measure>> measured(runs.size());
    // The first reason is prefixed with "MISSED: " and later ones are joined by commas, for
    // example "MISSED: E ×1, E ×4 grew ×2.5".
    const auto missed = [](Row &row, const QString &why) {
        row.verdict +=
            (row.verdict.isEmpty() ? QStringLiteral("MISSED: ") : QStringLiteral(", ")) + why;
    };
    // Cases first seen in a later run are appended after those of earlier runs.
    for (qsizetype r = 0; r < runs.size(); ++r) {
        const Run &run = runs[r];
        for (const auto &[name, measure] : measures(run.results)) {
            measured[r].insert(name, measure);
            if (!byName.contains(name)) {
                byName.insert(name, rows.size());
                // Every cell starts empty, so the index writes below stay in range and a case
                // missing from a run shows "—" in the markdown.
                rows.append(Row{name, QStringList(columns(runs).size(), QString()), {}, {}, {}});
                // target_ms in the JSON comes from the first run that had the case. The shown
                // Target text instead follows the latest run with a positive target.
                rows.last().json = QJsonObject{{QStringLiteral("name"), name},
                                               {QStringLiteral("target_ms"), measure.target}};
            }
            Row &row = rows[byName.value(name)];
            if (measure.target > 0)
                row.target = QStringLiteral("≤ %1 ms").arg(measure.target);
            // A case is interactive when its target lies in (0, 20] ms. On a larger clinic it is
            // then held to 20 ms instead of its own target. A 5 ms case taking 12 ms at ×4 passes
            // this check, and the growth pass judges it against ×1. A 50 ms case keeps 50 ms at
            // every scale.
            const bool interactive = measure.target > 0 && measure.target <= InteractiveMs;
            const double target = run.scale > 1 && interactive ? InteractiveMs : measure.target;
            QJsonObject result = measure.counters;
            // A failed case counts as missed in that run, whatever its target.
            if (!measure.error.isEmpty()) {
                row.shown[r] = measure.error;
                result.insert(QStringLiteral("error"), measure.error);
                missed(row, run.label());
            } else {
                row.shown[r] = milliseconds(measure.ms);
                if (measure.p95 >= 0)
                    row.shown[r] += QStringLiteral(" (p95 %1)").arg(milliseconds(measure.p95));
                if (measure.otherPerSecond >= 0)
                    row.shown[r] +=
                        QStringLiteral("; other %1 exam/s%2")
                            .arg(number(measure.otherPerSecond, 1),
                                 measure.otherRefusals > 0
                                     ? QStringLiteral(", %1 refused").arg(measure.otherRefusals)
                                     : QString());
                result.insert(QStringLiteral("median_ms"), measure.ms);
                if (measure.p95 >= 0)
                    result.insert(QStringLiteral("p95_ms"), measure.p95);
                if (target > 0 && measure.ms > target)
                    missed(row, run.label());
            }
            // The runs object is read out, extended and stored back, because value() returns a
            // copy.
            QJsonObject byRun = row.json.value(QStringLiteral("runs")).toObject();
            byRun.insert(run.label(), result);
            row.json.insert(QStringLiteral("runs"), byRun);
        }
    }
    const QList<std::pair<qsizetype, qsizetype>> pairs = growths(runs);
    for (qsizetype g = 0; g < pairs.size(); ++g) {
        const auto [base, grown] = pairs[g];
        for (Row &row : rows) {
            const Measure before = measured[base].value(row.name);
            const Measure after = measured[grown].value(row.name);
            // Without a positive default-clinic time or any larger-clinic time there is no factor.
            // The cell stays empty, and no growth miss is recorded.
            if (before.ms <= 0 || after.ms < 0)
                continue;
            // A case taking 3 ms at ×1 and 7.5 ms at ×4 shows "×2.50". If its target makes it
            // interactive, it is missed with "E ×4 grew ×2.5".
            const double factor = after.ms / before.ms;
            row.shown[runs.size() + g] = QStringLiteral("×%1").arg(number(factor, 2));
            const bool interactive = after.target > 0 && after.target <= InteractiveMs;
            if (interactive && factor > InteractiveGrowth)
                missed(row,
                       QStringLiteral("%1 grew ×%2").arg(runs[grown].label(), number(factor, 1)));
        }
    }
    // Any row that gathered no reason is marked ok, and every verdict is copied into the JSON.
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
    // main passes an empty object when --program is absent or its file cannot be read, and then
    // there are no program rows.
    if (program.isEmpty())
        return {};
    // A program row has a single cell; the markdown pads the rest with dashes. The comparison is
    // inclusive, and the verdict carries no reason. A key absent from the program JSON reads as 0
    // and so is ok.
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
    // Kilobytes become megabytes by dividing by 1024: 153600 kB gives 150.0 MB, which meets the
    // 150 MB target.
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

// The clinic one generator.json describes, in a sentence.
QString clinicText(const QJsonObject &generator)
{
    // An English locale groups thousands, so 1234567 is shown as "1,234,567".
    const QLocale english(QLocale::English);
    const auto count = [&](const char *key) {
        return english.toString(generator.value(QLatin1String(key)).toInteger());
    };
    // The two numeric arg() calls fill %1 and %2, and the multi-argument call fills %3 to %9. The
    // second literal has its own %1 to %9, filled by its own call.
    return QStringLiteral("Clinic ×%1: %2 years up to %3 (seed %4), generated in %5 s: "
                          "%6 patients, %7 admissions (%8 on the last day), %9 examinations, ")
               .arg(generator.value(QStringLiteral("scale")).toDouble())
               .arg(generator.value(QStringLiteral("years")).toInt())
               .arg(generator.value(QStringLiteral("lastDay")).toString(),
                    generator.value(QStringLiteral("seed")).toString(),
                    number(generator.value(QStringLiteral("seconds")).toDouble(), 1),
                    count("patients"), count("admissions"), count("lastDayAdmissions"),
                    count("examinations")) +
           QStringLiteral("%1 diagnoses, %2 prescriptions with %3 lines, %4 ledger rows, "
                          "%5 epicrises, %6 detailed ultrasound reports, %7 appointments, %8 "
                          "chat messages, %9 catalogue codes.\n\n")
               .arg(count("diagnoses"), count("prescriptions"), count("prescriptionLines"),
                    count("ledgerRows"), count("epicrises"), count("ultrasounds"),
                    count("appointments"), count("chatMessages"), count("catalogueCodes"));
}

QString markdown(const QList<Row> &rows, const QList<QJsonObject> &generators,
                 const QList<Run> &runs, const QJsonObject &program)
{
    QString text;
    text += QStringLiteral("# Benchmark results\n\n");
    for (const Run &run : runs) {
        const QJsonObject context = run.results.value(QStringLiteral("context")).toObject();
        // The date, host and MHz come from each run's context. The nproc figure is this machine's
        // idealThreadCount at report time.
        text += QStringLiteral("%1: run %2 on %3 (`nproc` = %4, %5 MHz), benchmarks built in "
                               "Release.\n\n")
                    .arg(run.label(), context.value(QStringLiteral("date")).toString(),
                         context.value(QStringLiteral("host_name")).toString())
                    .arg(QThread::idealThreadCount())
                    .arg(context.value(QStringLiteral("mhz_per_cpu")).toInt());
    }
    for (const QJsonObject &generator : generators)
        text += clinicText(generator);
    if (!program.isEmpty())
        text += QStringLiteral("Program rows: the real korvelaklinik on a copy of the default "
                               "clinic in a virtual X display, measured from outside "
                               "(bench/program-startup), median of %1 starts; after the login "
                               "window it logs in and opens the polyclinic screen.\n\n")
                    .arg(program.value(QStringLiteral("runs")).toInt());
    const QStringList names = columns(runs);
    text += QStringLiteral("Each run's median, with the 95th percentile of single actions; a case "
                           "is ok when it kept its target in every run, and on a larger clinic "
                           "an interactive case (target ≤ %1 ms) may take %1 ms but no more "
                           "than ×%2 its time on the default clinic.\n\n")
                .arg(InteractiveMs)
                .arg(InteractiveGrowth);
    text += QStringLiteral("Loaded/ cases: the same case again while a second workstation (a "
                           "process of its own) does a clinic's visits without pause on the same "
                           "database: a patient registered, admitted, called, prescribed for and "
                           "examined, a charge, a payment and a chat message a round; beside the "
                           "times, the examinations it saved a second meanwhile.\n\n");
    // The header has one right-aligned "---:|" per column, after the left-aligned Case column.
    text +=
        QStringLiteral("| Case | %1 | Target | Verdict |\n|---|%2---:|---|\n")
            .arg(names.join(QStringLiteral(" | ")), QStringLiteral("---:|").repeated(names.size()));
    for (const Row &row : rows) {
        // Pads shorter rows, such as the one-cell program rows, with empty cells up to the column
        // count. Any empty cell is then shown as a dash.
        QStringList shown = row.shown + QStringList(names.size(), QString()).mid(row.shown.size());
        for (QString &cell : shown)
            if (cell.isEmpty())
                cell = QStringLiteral("—");
        text += QStringLiteral("| %1 | %2 | %3 | %4 |\n")
                    .arg(row.name, shown.join(QStringLiteral(" | ")), row.target, row.verdict);
    }
    return text;
}

// Prints the text to stderr and returns exit code 1 for main to return.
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
        QStringLiteral("A run: its engine, the clinic's scale and Google Benchmark's JSON output."),
        QStringLiteral("ENGINE@SCALE=FILE"));
    const QCommandLineOption generator(QStringLiteral("generator"),
                                       QStringLiteral("A clinic's generator.json (one per scale)."),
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
    // --program is optional; --run, --generator, --json and --markdown are required.
    if (!parser.isSet(benchmarks) || !parser.isSet(generator) || !parser.isSet(json) ||
        !parser.isSet(table))
        return fail(parser.helpText());

    // ENGINE@SCALE=FILE
    static const QRegularExpression runPattern(QStringLiteral("^([^@=]+)@([0-9.]+)=(.+)$"));
    QList<Run> runs;
    QJsonObject results;
    for (const QString &value : parser.values(benchmarks)) {
        // The Run is built before the match is checked. A failed match captures empty strings, so
        // readObject gets an empty path and returns an empty object. "E@4=out.json" gives engine
        // E, scale 4, file out.json.
        const QRegularExpressionMatch given = runPattern.match(value);
        const Run run{given.captured(1), given.captured(2).toDouble(),
                      readObject(given.captured(3))};
        if (!given.hasMatch() || run.results.isEmpty())
            return fail(QStringLiteral("Benchmark results missing: %1").arg(value));
        runs.append(run);
        // Each run's raw benchmark output is kept in the combined JSON under its label.
        results.insert(run.label(), run.results);
    }
    QList<QJsonObject> clinics;
    QJsonArray clinicList;
    for (const QString &file : parser.values(generator)) {
        clinics.append(readObject(file));
        // Every generator file must parse to a non-empty object, or the report stops.
        if (clinics.last().isEmpty())
            return fail(QStringLiteral("Generator results missing: %1").arg(file));
        clinicList.append(clinics.last());
    }
    // An unreadable program file is not an error here: the empty object simply drops the program
    // rows and the program paragraph.
    const QJsonObject measured =
        parser.isSet(program) ? readObject(parser.value(program)) : QJsonObject();

    // The benchmark cases come first and the program rows after them, in both outputs.
    const QList<Row> rows = benchmarkRows(runs) + programRows(measured);
    QJsonArray cases;
    for (const Row &row : rows)
        cases.append(row.json);
    const QJsonObject combined{
        {QStringLiteral("nproc"), QThread::idealThreadCount()},
        {QStringLiteral("generators"), clinicList},
        {QStringLiteral("cases"), cases},
        {QStringLiteral("program"), measured},
        {QStringLiteral("googleBenchmark"), results},
    };
    const QString text = markdown(rows, clinics, runs, measured);
    // The JSON is written before the markdown; if either write fails, the exit code is 1 and
    // nothing is printed.
    if (!writeFile(parser.value(json), QJsonDocument(combined).toJson()) ||
        !writeFile(parser.value(table), text.toUtf8()))
        return fail(QStringLiteral("Cannot write the results."));
    // On success, the same markdown is also printed to stdout.
    std::printf("%s", text.toUtf8().constData());
    return 0;
}
