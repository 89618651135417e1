// korvela_bench: the program's hot paths, timed on a generated clinic; see README.md.
//
// Each case runs the repository and workflow code its screen runs, and reads rows the way the
// screen's model does. Times are wall-clock milliseconds; every case carries its target in the
// counter target_ms, which bench/run compares the median with.

#include "BenchClinic.h"
#include "Laps.h"
#include "app/DatabaseFolderWorkflow.h"
#include "app/TMdiForm.h"
#include "core/ClinicPaths.h"
#include "core/DateText.h"
#include "core/UserSettings.h"
#include "db/AdmissionRepository.h"
#include "db/AppointmentRepository.h"
#include "db/CatalogRepository.h"
#include "db/ClinicPoller.h"
#include "db/ClinicSettingsRepository.h"
#include "db/ConnectionGuard.h"
#include "db/DiagnosisRepository.h"
#include "db/ExaminationRepository.h"
#include "db/LedgerRepository.h"
#include "db/PagedQueryModel.h"
#include "db/PatientRepository.h"
#include "reports/ReportPaginator.h"
#include "screens/accounts/LedgerModel.h"
#include "screens/appointments/AppointmentWorkflow.h"
#include "screens/clinical/DiagnosisSearchWorkflow.h"
#include "screens/clinical/PrescriptionWorkflow.h"
#include "screens/patients/PatientListModel.h"
#include "screens/patients/PatientListReports.h"
#include "screens/polyclinic/CallWorkflow.h"
#include "screens/polyclinic/ExaminationForm.h"
#include "screens/polyclinic/ExaminationSaveWorkflow.h"
#include "screens/polyclinic/ExaminationState.h"
#include "screens/polyclinic/VisitListModel.h"
#include "screens/summary/GeneralSummaryWorkflow.h"

#include "Workstation.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

constexpr double StartupMs = 1000;
// One frame at 60 Hz on the default clinic; a four times larger clinic may take 20 ms.
constexpr double InteractiveMs = 16;
// A search through the search index: three characters or more of a name or a number.
constexpr double IndexedSearchMs = 5;
constexpr double TickMs = 2;
constexpr double AllTimeSummaryMs = 150;
// A printed list of every patient of the clinic, built and laid out on its pages.
constexpr double WholeClinicReportMs = 3000;

using Body = std::function<void(benchmark::State &)>;

// The cases timed a second time while another workstation writes: the lists and searches a
// doctor and a receptionist use while the other one works, and the call.
const std::set<std::string> CasesUnderLoad = {
    "Worklist/All",           "Worklist/Waiting",         "PatientSearch/Name:ay",
    "PatientSearch/Name:ayş", "AllExaminations/Name:AYŞ", "Call/Waiting",
};

struct Case
{
    std::string name;
    double targetMs;
    Body body;
};

// Those cases, registered after every other: the rows the other workstation writes would
// change what the others read.
std::vector<Case> &casesUnderLoad()
{
    static std::vector<Case> cases;
    return cases;
}

void registerCase(const std::string &name, double targetMs, Body body)
{
    benchmark::RegisterBenchmark(name.c_str(),
                                 [targetMs, body](benchmark::State &state) {
                                     state.counters["target_ms"] = targetMs;
                                     body(state);
                                 })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

void add(const std::string &name, double targetMs, Body body)
{
    registerCase(name, targetMs, body);
    if (CasesUnderLoad.contains(name))
        casesUnderLoad().push_back({name, targetMs, body});
}

// A second workstation writing without pause: a process of this program doing the busy
// workstation's rounds of a clinic's day on the working copy (a new patient registered,
// admitted, called, prescribed for and examined, a charge and a payment, a chat message), from
// the first case under load to the end of the run.
class SecondWorkstation
{
public:
    explicit SecondWorkstation(BenchClinic &clinic)
        : m_location(clinic.db().location())
        , m_log(QDir(clinic.folder()).filePath(QStringLiteral("ikinci-istasyon.log")))
    {
    }
    ~SecondWorkstation()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    // What it reported stored and refused so far.
    struct Progress
    {
        int examinations = 0;
        int refusals = 0;
    };
    Progress progress() const
    {
        Progress progress;
        QFile log(m_log);
        if (!log.open(QIODevice::ReadOnly))
            return progress;
        while (!log.atEnd()) {
            const QByteArray line = log.readLine().trimmed();
            if (line == "muayene")
                ++progress.examinations;
            else if (line.startsWith("hata "))
                ++progress.refusals;
        }
        return progress;
    }

    // Starts it unless it runs, and waits for its first examination saved: false when it did
    // not get that far.
    bool start()
    {
        if (m_process.state() == QProcess::NotRunning) {
            m_process.setStandardOutputFile(m_log, QIODevice::Append);
            m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            m_process.start(QCoreApplication::applicationFilePath(),
                            Workstation::arguments(9, m_starts++, 0, m_location));
        }
        QElapsedTimer waited;
        waited.start();
        while (progress().examinations == 0) {
            if (m_process.waitForFinished(50) || waited.elapsed() > 60000)
                return false;
        }
        return true;
    }

private:
    DatabaseLocation m_location;
    QString m_log;
    QProcess m_process;
    int m_starts = 1;
};

// body, timed while the second workstation writes; beside its times, how many examinations the
// other workstation saved a second meanwhile and how many of its steps were refused.
Body underLoad(SecondWorkstation &other, const Body &body)
{
    return [&other, body](benchmark::State &state) {
        if (!other.start()) {
            state.SkipWithError("the second workstation did not start writing");
            return;
        }
        const SecondWorkstation::Progress before = other.progress();
        QElapsedTimer timer;
        timer.start();
        body(state);
        const qint64 elapsed = std::max<qint64>(1, timer.elapsed());
        const SecondWorkstation::Progress after = other.progress();
        state.counters["other_examinations_per_s"] =
            (after.examinations - before.examinations) * 1000.0 / double(elapsed);
        state.counters["other_refusals"] = after.refusals - before.refusals;
    };
}

// Stops the case when a workflow showed a warning: the action failed and its time means nothing.
bool failed(benchmark::State &state, AnsweringPrompter &prompter)
{
    if (prompter.warnings.isEmpty())
        return false;
    state.SkipWithError(prompter.warnings.first().toStdString().c_str());
    prompter.warnings.clear();
    return true;
}

void addStartup(BenchClinic &clinic)
{
    // Opening the database and reading what the login window shows: the theme and database
    // folder settings, the login picture's path and the picture.
    add("Startup/DatabaseAndLoginData", StartupMs, [&clinic](benchmark::State &state) {
        Laps laps(state);
        for (auto _ : laps) {
            std::unique_ptr<ClinicContext> ctx = clinic.openContext();
            benchmark::DoNotOptimize(ctx->settings().text(SettingKeys::TEMA));
            benchmark::DoNotOptimize(
                DatabaseFolderWorkflow(*ctx).choose(ClinicPaths::clinicFolder()).folder);
            const QString logo =
                ClinicSettingsRepository(ctx->db()).logoPath(ClinicSettingsRepository::Logo::Login);
            benchmark::DoNotOptimize(QImage(logo).size());
        }
    });
    // The same, and the login window itself built and shown (offscreen).
    add("Startup/LoginWindowShown", StartupMs, [&clinic](benchmark::State &state) {
        Laps laps(state);
        for (auto _ : laps) {
            std::unique_ptr<ClinicContext> ctx = clinic.openContext();
            TMdiForm login(*ctx);
            login.show();
            // The window finishes its set-up (folder choice, picture) once it is on screen.
            QCoreApplication::processEvents();
            if (failed(state, clinic.prompter))
                break;
        }
    });
}

void addPatientSearch(BenchClinic &clinic)
{
    using Column = PatientRepository::SearchColumn;
    const BenchClinic::Facts &facts = clinic.facts();
    const struct
    {
        std::string name;
        Column column;
        QString text;
        double targetMs;
    } searches[] = {
        {"PatientSearch/Name:a", Column::Adi, QStringLiteral("a"), InteractiveMs},
        {"PatientSearch/Name:ay", Column::Adi, QStringLiteral("ay"), InteractiveMs},
        {"PatientSearch/Name:ayş", Column::Adi, QStringLiteral("ayş"), IndexedSearchMs},
        {"PatientSearch/TcPrefix", Column::TCNo, facts.identityPrefix, IndexedSearchMs},
        {"PatientSearch/FileNumber", Column::DosyaNo, facts.fileNumber, IndexedSearchMs},
    };
    for (const auto &search : searches) {
        add(search.name, search.targetMs, [&clinic, search](benchmark::State &state) {
            // The registry's list: the model reads the first screenful (or all, when fewer).
            PatientListModel model(clinic.db(), PatientRepository::ListOrder::NewestFirst);
            Laps laps(state);
            for (auto _ : laps)
                model.search(search.column, search.text);
            state.counters["rows"] = model.rowCount();
        });
    }
}

void addWorklist(BenchClinic &clinic)
{
    using View = WorklistFilter::View;
    const auto view = [](View view) {
        WorklistFilter filter;
        filter.view = view;
        return filter;
    };
    WorklistFilter pastDay;
    pastDay.day = clinic.facts().lastDay.addDays(-28);
    WorklistFilter byName = view(View::All);
    byName.name = QStringLiteral("ay");
    const std::pair<std::string, WorklistFilter> lists[] = {
        {"Worklist/All", view(View::All)},
        {"Worklist/Waiting", view(View::Waiting)},
        {"Worklist/Examined", view(View::Examined)},
        {"Worklist/LastTenDays", view(View::LastTenDays)},
        {"Worklist/Day", pastDay},
        {"Worklist/NameSearch", byName},
    };
    for (const auto &[name, filter] : lists) {
        add(name, InteractiveMs, [&clinic, filter = filter](benchmark::State &state) {
            // The polyclinic's worklist model reads every row, with the services' colours.
            VisitListModel model({1, 7, 8}, {});
            Laps laps(state);
            for (auto _ : laps) {
                model.show(
                    AdmissionRepository(clinic.db()).worklistQuery(filter, clinic.clock.today()),
                    clinic.db(), PagedQueryModel::Reading::Whole);
            }
            state.counters["rows"] = model.rowCount();
        });
    }
}

void addAllExaminations(BenchClinic &clinic)
{
    // The polyclinic's list of every examination: read when the screen opens, and searched
    // by its four boxes on every keystroke.
    using Search = ExaminationRepository::Search;
    const struct
    {
        std::string name;
        Search search;
        QString text;
        double targetMs;
    } lists[] = {
        {"AllExaminations/Open", Search::None, QString(), InteractiveMs},
        {"AllExaminations/Name:ay", Search::Adi, QStringLiteral("ay"), InteractiveMs},
        {"AllExaminations/Name:AYŞ", Search::Adi, QStringLiteral("AYŞ"), IndexedSearchMs},
        {"AllExaminations/TcPart", Search::TC, clinic.facts().identityPrefix, IndexedSearchMs},
        {"AllExaminations/ProtocolNumber", Search::ProtocolNo, QStringLiteral("7000123456"),
         IndexedSearchMs},
    };
    for (const auto &list : lists) {
        add(list.name, list.targetMs, [&clinic, list](benchmark::State &state) {
            VisitListModel model({-1, 7, 8}, {});
            Laps laps(state);
            for (auto _ : laps)
                model.show(
                    ExaminationRepository(clinic.db()).allQuery(list.search, list.text, false),
                    clinic.db());
            state.counters["rows"] = model.rowCount();
        });
    }
}

void addTick(BenchClinic &clinic)
{
    // The background poll, once a second: the probe and the two counts.
    add("Poller/Tick", TickMs, [&clinic](benchmark::State &state) {
        ClinicContext &ctx = clinic.context();
        int waiting = 0;
        Laps laps(state);
        for (auto _ : laps) {
            if (!ctx.db().probe())
                break;
            waiting = ClinicPoller::read(ctx.db(), ctx.clock(), ctx.chatOwnId).waiting.value_or(-1);
        }
        failed(state, clinic.prompter);
        state.counters["rows"] = waiting;
    });
}

void addAdmission(BenchClinic &clinic)
{
    // A reception admission of a patient not yet admitted today; the rows are removed again
    // afterwards so that the later cases see the clinic as generated.
    add("Admission/Admit", InteractiveMs, [&clinic](benchmark::State &state) {
        Database &db = clinic.db();
        const qint64 before = db.scalar(QStringLiteral("SELECT max(no) FROM Randevu")).toLongLong();
        const std::vector<AdmissionRequest> &requests = clinic.facts().admissions;
        AdmissionWorkflow workflow(clinic.context(), AdmissionWorkflow::Kind::Reception);
        std::size_t next = 0;
        Laps laps(state);
        for (auto _ : laps) {
            if (next == requests.size()) {
                state.SkipWithError("more admissions than fresh patients");
                break;
            }
            if (workflow.admit(requests[next++]) != AdmissionWorkflow::Outcome::Admitted) {
                if (!failed(state, clinic.prompter))
                    state.SkipWithError("admission refused");
                break;
            }
        }
        db.exec(QStringLiteral("DELETE FROM Randevu WHERE no > ?"), {before});
    });
}

// What the polyclinic's side panel shows after a patient is called or an examination opened:
// the draft diagnoses and the patient's past examinations.
struct SidePanelLists
{
    PagedQueryModel diagnoses;
    VisitListModel past{{-1, 5, 6}, {}};

    void show(ClinicContext &ctx, qint64 patientNo)
    {
        diagnoses.setStatement(ctx.db(),
                               DiagnosisRepository(ctx.db(), ctx.workstationId).draftsQuery());
        past.show(ExaminationRepository(ctx.db()).pastQuery(patientNo, ctx.billedOnly().isOn()),
                  ctx.db());
    }
};

void addCalls(BenchClinic &clinic)
{
    // Bringing a patient onto the polyclinic screen: calling an admission, or opening a stored
    // examination by a double click; then the side panel's lists are shown.
    using Outcome = CallWorkflow::Outcome;
    using Bring = std::function<Outcome(CallWorkflow &, ExaminationState &)>;
    const auto calling = [](qint64 admission) -> Bring {
        return [admission](CallWorkflow &call, ExaminationState &) { return call.call(admission); };
    };
    const BenchClinic::Facts &facts = clinic.facts();
    const qint64 earliest = facts.firstExaminationOfMostSeen;
    const std::pair<std::string, Bring> cases[] = {
        {"Call/Waiting", calling(facts.waitingAdmission)},
        {"Call/ControlVisit", calling(facts.controlAdmission)},
        {"Call/CompletedVisit", calling(facts.completedAdmission)},
        // The earliest visit of the most seen patient: its record, diagnoses, epicrisis and
        // ultrasound report loaded.
        {"PastExamination/Open",
         [earliest](CallWorkflow &call, ExaminationState &examination) {
             examination.HastaSecildi = false; // no unsaved-patient question in between
             return call.open(earliest, QStringLiteral("P0049"));
         }},
    };
    for (const auto &[name, bring] : cases) {
        add(name, InteractiveMs, [&clinic, bring = bring](benchmark::State &state) {
            ClinicContext &ctx = clinic.context();
            ExaminationState examination;
            ExaminationForm form;
            CallWorkflow call(ctx, examination, form);
            SidePanelLists lists;
            Laps laps(state);
            for (auto _ : laps) {
                if (bring(call, examination) != Outcome::Called)
                    break;
                lists.show(ctx, examination.patientNo);
            }
            failed(state, clinic.prompter);
            call.clear();
            state.counters["rows"] = lists.past.rowCount();
            state.counters["diagnoses"] = lists.diagnoses.rowCount();
        });
    }
}

void addCatalogueSearch(BenchClinic &clinic)
{
    // One keystroke in a catalogue's search screen: the query read the way its grid model reads
    // it. Each iteration is the next keystroke of a name and of the second column.
    using Listing = CatalogRepository::Listing;
    using Keystrokes = std::vector<std::pair<Listing, QString>>;
    const std::tuple<std::string, const CatalogRepository::Catalog *, Keystrokes> catalogues[] = {
        {"IcdCatalogue/SearchPerKeystroke",
         &CatalogRepository::Diagnoses,
         {{Listing::ByName, QStringLiteral("g")},
          {Listing::ByName, QStringLiteral("ge")},
          {Listing::ByName, QStringLiteral("geb")},
          {Listing::ByDetail, QStringLiteral("O2")},
          {Listing::ByDetail, QStringLiteral("O24")},
          {Listing::Favourites, QString()}}},
        {"DrugCatalogue/SearchPerKeystroke",
         &CatalogRepository::Drugs,
         {{Listing::ByName, QStringLiteral("f")},
          {Listing::ByName, QStringLiteral("fo")},
          {Listing::ByName, QStringLiteral("fol")},
          {Listing::ByDetail, QStringLiteral("me")},
          {Listing::ByDetail, QStringLiteral("met")},
          {Listing::Favourites, QString()}}},
    };
    for (const auto &[name, catalog, keystrokes] : catalogues)
        add(name, InteractiveMs,
            [&clinic, catalog = catalog, keystrokes = keystrokes](benchmark::State &state) {
                CatalogRepository catalogue(clinic.db(), *catalog);
                PagedQueryModel model;
                std::size_t next = 0;
                Laps laps(state);
                for (auto _ : laps) {
                    const auto &[listing, text] = keystrokes[next++ % keystrokes.size()];
                    model.setStatement(clinic.db(), catalogue.query(listing, text));
                }
                state.counters["rows"] = model.rowCount();
            });
}

void addPrescriptionSave(BenchClinic &clinic)
{
    // "REÇETEYİ KAYDET" on a prescription of three drugs for the called waiting visit: the
    // code taken, the lines and the header written in one transaction, the drafts emptied.
    // Composing the lines is not timed; each prescription is deleted again afterwards.
    add("Prescription/Save", InteractiveMs, [&clinic](benchmark::State &state) {
        ClinicContext &ctx = clinic.context();
        Database &db = ctx.db();
        ExaminationState examination;
        ExaminationForm form;
        CallWorkflow(ctx, examination, form).call(clinic.facts().waitingAdmission);
        DiagnosisSearchWorkflow(ctx, examination)
            .attach(QStringLiteral("Z34.0"), QStringLiteral("Normal ilk gebeliğin takibi"));
        PrescriptionWorkflow prescriptions(ctx, examination);
        std::optional<Prescription> prescription = prescriptions.startNew();
        if (!prescription) {
            failed(state, clinic.prompter);
            return;
        }
        const qint64 lastLine =
            db.scalar(QStringLiteral("SELECT coalesce(max(no), 0) FROM Receteler")).toLongLong();
        Laps laps(state);
        for (auto _ : laps) {
            laps.pause();
            for (const char *drug : {"Folik Asit 5 mg Tablet", "Demir Sülfat 80 mg Tablet",
                                     "Progesteron 200 mg Vajinal Kapsül"})
                prescriptions.addLine(QString::fromUtf8(drug), *prescription);
            laps.resume();
            if (!prescriptions.save(*prescription)) {
                if (!failed(state, clinic.prompter))
                    state.SkipWithError("the prescription was not saved");
                break;
            }
        }
        db.exec(QStringLiteral("DELETE FROM ANA_Receteler WHERE ReceteKodu IN (SELECT ReceteKodu "
                               "FROM Receteler WHERE no > ?)"),
                {lastLine});
        db.exec(QStringLiteral("DELETE FROM Receteler WHERE no > ?"), {lastLine});
        CallWorkflow(ctx, examination, form).clear();
    });
}

void addExaminationSave(BenchClinic &clinic)
{
    // Saving the waiting visit's examination ("Kaydet") and correcting it ("Güncelle"): the
    // record, its diagnoses, the patient's fields and the admission in one transaction each.
    // The call and the diagnosis before each save are not timed; afterwards the visit is put
    // back as generated.
    const auto saveCase = [&clinic](bool update) {
        return [&clinic, update](benchmark::State &state) {
            ClinicContext &ctx = clinic.context();
            Database &db = ctx.db();
            const qint64 admission = clinic.facts().waitingAdmission;
            const QString protocol =
                db.scalar(QStringLiteral("SELECT PROTOKOL_NO FROM Randevu WHERE no = ?"),
                          {admission})
                    .toString();
            const auto restore = [&db, admission, protocol] {
                db.exec(QStringLiteral("DELETE FROM MUAYENE_TAKIP WHERE PROTOKOL_NO = ?"),
                        {protocol});
                db.exec(QStringLiteral("DELETE FROM ICD_MUAYENE WHERE PROTOKOL_NO = ?"),
                        {protocol});
                db.exec(QStringLiteral("UPDATE Randevu SET Sonuc = 'Bekliyor', Kabul = '0', "
                                       "FATURALI = 0 WHERE no = ?"),
                        {admission});
            };
            ExaminationState examination;
            ExaminationForm form;
            const auto callWithDiagnosis = [&] {
                CallWorkflow(ctx, examination, form).call(admission);
                if (DiagnosisRepository(db, ctx.workstationId).draftCount() == 0)
                    DiagnosisSearchWorkflow(ctx, examination)
                        .attach(QStringLiteral("Z34.0"),
                                QStringLiteral("Normal ilk gebeliğin takibi"));
            };
            Laps laps(state);
            for (auto _ : laps) {
                laps.pause();
                restore();
                callWithDiagnosis();
                if (update) {
                    ExaminationSaveWorkflow(ctx, examination, form).save();
                    callWithDiagnosis();
                }
                laps.resume();
                if (ExaminationSaveWorkflow(ctx, examination, form).save() !=
                    ExaminationSaveWorkflow::Outcome::Saved) {
                    if (!failed(state, clinic.prompter))
                        state.SkipWithError("the examination was not saved");
                    break;
                }
            }
            restore();
            CallWorkflow(ctx, examination, form).clear();
        };
    };
    add("Examination/Save", InteractiveMs, saveCase(false));
    add("Examination/Update", InteractiveMs, saveCase(true));
}

void addLedger(BenchClinic &clinic)
{
    // Opening the ledger of the patient with the most examinations: the patient, the account
    // and visit figures and the first page of payments, read as the ledger screen reads them.
    add("Ledger/OpenBusiestPatient", InteractiveMs, [&clinic](benchmark::State &state) {
        Database &db = clinic.db();
        const qint64 patientNo =
            db.scalar(QStringLiteral("SELECT HASTA_NO FROM MUAYENE_TAKIP GROUP BY HASTA_NO "
                                     "ORDER BY count(*) DESC LIMIT 1"))
                .toLongLong();
        LedgerModel payments;
        LedgerFigures figures;
        Laps laps(state);
        for (auto _ : laps) {
            benchmark::DoNotOptimize(PatientRepository(db).findByNo(patientNo));
            figures = LedgerRepository(db).figures(patientNo);
            payments.setStatement(db, LedgerRepository(db).paymentsQuery(patientNo));
        }
        state.counters["examinations"] = figures.examinations;
        state.counters["rows"] = payments.rowCount();
    });
}

void addAppointments(BenchClinic &clinic)
{
    // Drawing one day of the appointment calendar: the day's bookings put into the 28 slots.
    // The busiest day of the book is drawn.
    add("Appointments/ShowDay", InteractiveMs, [&clinic](benchmark::State &state) {
        Database &db = clinic.db();
        const QDate day = DateText::fromSqlDate(
            db.scalar(QStringLiteral("SELECT TARIH FROM RANDEVUGERCEK GROUP BY TARIH ORDER BY "
                                     "count(*) DESC LIMIT 1")));
        int booked = 0;
        Laps laps(state);
        for (auto _ : laps) {
            const QList<AppointmentWorkflow::Slot> shownSlots =
                AppointmentWorkflow::daySlots(AppointmentRepository(db).day(day));
            booked = int(
                std::count_if(shownSlots.begin(), shownSlots.end(),
                              [](const AppointmentWorkflow::Slot &slot) { return slot.id != 0; }));
        }
        state.counters["booked"] = booked;
    });
}

void addSummary(BenchClinic &clinic)
{
    using Period = GeneralSummaryWorkflow::Period;
    const std::tuple<std::string, Period, double> periods[] = {
        {"Summary/Today", Period::Today, InteractiveMs},
        {"Summary/LastMonth", Period::LastMonth, InteractiveMs},
        {"Summary/AllTime", Period::AllTime, AllTimeSummaryMs},
    };
    for (const auto &[name, period, target] : periods) {
        add(name, target, [&clinic, period = period](benchmark::State &state) {
            GeneralSummaryWorkflow summary(clinic.context());
            Laps laps(state);
            for (auto _ : laps)
                if (!summary.showPeriod(period))
                    break;
            failed(state, clinic.prompter);
        });
    }
}

void addPatientReports(BenchClinic &clinic)
{
    // The registry's two printed lists for its whole, unsearched list: every patient, and every
    // patient's payments with the grand totals, built and paginated as the preview does.
    using Build = std::optional<ReportDocument> (*)(ClinicContext &, const SqlStatement &);
    const std::pair<std::string, Build> reports[] = {
        {"PatientReports/List", PatientListReports::patientList},
        {"PatientReports/Payments", PatientListReports::payments},
    };
    for (const auto &[name, build] : reports) {
        add(name, WholeClinicReportMs, [&clinic, build = build](benchmark::State &state) {
            const SqlStatement everyone =
                PatientRepository(clinic.db())
                    .reportQuery(PatientRepository::SearchColumn::Adi, QString());
            qsizetype pages = 0;
            Laps laps(state);
            for (auto _ : laps) {
                const std::optional<ReportDocument> document = build(clinic.context(), everyone);
                if (!document)
                    break;
                pages = ReportPaginator::paginate(*document).pages.size();
            }
            state.counters["pages"] = double(pages);
            failed(state, clinic.prompter);
        });
    }
}

// The console report, noting the cases that failed so that the program can end with an error
// when one did.
class CheckingReporter final : public benchmark::ConsoleReporter
{
public:
    CheckingReporter()
        : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular)
    {
    }

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            if (run.error_occurred)
                failures.push_back(run.benchmark_name() + ": " + run.error_message);
        ConsoleReporter::ReportRuns(runs);
    }

    std::vector<std::string> failures;
};

int usage()
{
    std::fprintf(stderr, "Usage: korvela_bench --clinic=FOLDER [--benchmark_...]\n"
                         "FOLDER holds a clinic written by korvela_bench_generate. With\n"
                         "KORVELA_TEST_ENGINE=postgres the cases run on a copy of it on the\n"
                         "server KORVELA_TEST_POSTGRES names.\n");
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    // The login window case shows a real window; no display is needed for it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], Workstation::Flag) == 0)
        return Workstation::run(QCoreApplication::arguments());
    benchmark::Initialize(&argc, argv);
    QString folder;
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        if (!argument.startsWith(QStringLiteral("--clinic=")))
            return usage();
        folder = argument.mid(9);
    }
    if (folder.isEmpty())
        return usage();

    try {
        BenchClinic clinic(folder);
        addStartup(clinic);
        addPatientSearch(clinic);
        addWorklist(clinic);
        addAllExaminations(clinic);
        addTick(clinic);
        addCalls(clinic);
        addCatalogueSearch(clinic);
        addPrescriptionSave(clinic);
        addExaminationSave(clinic);
        addSummary(clinic);
        addLedger(clinic);
        addAppointments(clinic);
        addAdmission(clinic);
        addPatientReports(clinic);
        SecondWorkstation other(clinic);
        for (const Case &loaded : casesUnderLoad())
            registerCase("Loaded/" + loaded.name, loaded.targetMs, underLoad(other, loaded.body));
        CheckingReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        benchmark::Shutdown();
        for (const std::string &failure : reporter.failures)
            std::fprintf(stderr, "failed: %s\n", failure.c_str());
        return reporter.failures.empty() ? 0 : 1;
    } catch (const DatabaseError &error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.message()));
        return 1;
    }
}
