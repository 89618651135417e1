#include "ClinicFixture.h"
#include "Workstation.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>

#include <memory>

// Several workstations on one clinic database, each a program of its own doing a clinic's day
// through the workflows the screens use, at the same time; then the rules a busy clinic must
// keep are read from the database. The second run kills a workstation at random moments and
// starts it again, as a power cut or a killed program would. KORVELA_HARNESS=long makes both
// runs long and prints their figures.

namespace {

// The steps of a round, as the workstation reports each one stored.
const QStringList Steps = {QStringLiteral("kayit"),  QStringLiteral("kabul"),
                           QStringLiteral("recete"), QStringLiteral("muayene"),
                           QStringLiteral("islem"),  QStringLiteral("odeme"),
                           QStringLiteral("mesaj")};

bool longRun()
{
    return qgetenv("KORVELA_HARNESS") == "long";
}

// How many rows each step writes, counted the way the step writes them.
QMap<QString, int> storedRows(const Database &db)
{
    const QMap<QString, QString> counts = {
        {QStringLiteral("kayit"), QStringLiteral("SELECT count(*) FROM \"Hastalar\"")},
        {QStringLiteral("kabul"), QStringLiteral("SELECT count(*) FROM \"Randevu\"")},
        {QStringLiteral("recete"), QStringLiteral("SELECT count(*) FROM \"ANA_Receteler\"")},
        {QStringLiteral("muayene"), QStringLiteral("SELECT count(*) FROM \"MUAYENE_TAKIP\"")},
        {QStringLiteral("islem"),
         QStringLiteral("SELECT count(*) FROM \"ODEME_CIZELGESI\" WHERE \"ISLEM_ADI\" <> ''")},
        {QStringLiteral("odeme"), QStringLiteral("SELECT count(*) FROM \"ODEME_CIZELGESI\" WHERE "
                                                 "\"ODEME_TURU\" = 'NAKİT'")},
        {QStringLiteral("mesaj"), QStringLiteral("SELECT count(*) FROM \"CHAT\"")}};
    QMap<QString, int> rows;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        rows[it.key()] = db.scalar(it.value()).toInt();
    return rows;
}

// The rules a busy clinic keeps: each query counts the rows breaking one.
const QList<std::pair<const char *, const char *>> Rules = {
    {"protocol number given twice",
     "SELECT count(*) FROM (SELECT \"PROTOKOL_NO\" FROM \"Randevu\" GROUP BY \"PROTOKOL_NO\" "
     "HAVING count(*) > 1) AS twice"},
    {"examination recorded twice",
     "SELECT count(*) FROM (SELECT \"PROTOKOL_NO\" FROM \"MUAYENE_TAKIP\" GROUP BY "
     "\"PROTOKOL_NO\" HAVING count(*) > 1) AS twice"},
    {"file number given twice",
     "SELECT count(*) FROM (SELECT \"DosyaNo\" FROM \"Hastalar\" GROUP BY \"DosyaNo\" "
     "HAVING count(*) > 1) AS twice"},
    {"prescription number given twice",
     "SELECT count(*) FROM (SELECT \"ReceteKodu\" FROM \"ANA_Receteler\" GROUP BY "
     "\"ReceteKodu\" HAVING count(*) > 1) AS twice"},
    {"queue position given twice in a day",
     "SELECT count(*) FROM (SELECT \"Tarih\", \"sira\" FROM \"Randevu\" GROUP BY \"Tarih\", "
     "\"sira\" HAVING count(*) > 1) AS twice"},
    {"examination without a diagnosis",
     "SELECT count(*) FROM \"MUAYENE_TAKIP\" m WHERE NOT EXISTS (SELECT 1 FROM \"ICD_MUAYENE\" "
     "i WHERE i.\"PROTOKOL_NO\" = m.\"PROTOKOL_NO\")"},
    {"examination whose admission is not done",
     "SELECT count(*) FROM \"MUAYENE_TAKIP\" m WHERE NOT EXISTS (SELECT 1 FROM \"Randevu\" r "
     "WHERE r.\"PROTOKOL_NO\" = m.\"PROTOKOL_NO\" AND r.\"Kabul\" = '1')"},
    {"diagnosis of another patient's examination",
     "SELECT count(*) FROM \"ICD_MUAYENE\" i JOIN \"MUAYENE_TAKIP\" m ON m.\"PROTOKOL_NO\" = "
     "i.\"PROTOKOL_NO\" WHERE i.\"Hasta_No\" <> m.\"HASTA_NO\""},
    {"prescription of another patient's visit",
     "SELECT count(*) FROM \"ANA_Receteler\" p JOIN \"Randevu\" r ON r.\"PROTOKOL_NO\" = "
     "p.\"PROTOKOL_NO\" WHERE p.\"MusteriNo\" <> CAST(r.\"MusteriNo\" AS VARCHAR(255))"},
    {"prescription without drug lines",
     "SELECT count(*) FROM \"ANA_Receteler\" p WHERE NOT EXISTS (SELECT 1 FROM \"Receteler\" l "
     "WHERE l.\"ReceteKodu\" = p.\"ReceteKodu\")"},
    {"balance other than charges less payments",
     "SELECT count(*) FROM \"Hastalar\" h WHERE coalesce(h.\"BEKLEYENODEME\", 0) <> (SELECT "
     "coalesce(sum(CASE WHEN o.\"ISLEM_ADI\" <> '' THEN o.\"TUTAR\" ELSE -coalesce(o.\"TUTAR\", "
     "0) END), 0) FROM \"ODEME_CIZELGESI\" o WHERE o.\"HASTA_NO\" = h.\"no\")"},
    {"day's totals other than its rows",
     "SELECT count(*) FROM \"GUNLUK_OZET\" o WHERE o.\"KABUL\" <> (SELECT count(*) FROM "
     "\"Randevu\" r WHERE coalesce(r.\"Tarih\", '') = o.\"TARIH\") OR o.\"KABUL_BITEN\" <> "
     "(SELECT count(*) FROM \"Randevu\" r WHERE coalesce(r.\"Tarih\", '') = o.\"TARIH\" AND "
     "r.\"Kabul\" = '1') OR o.\"MUAYENE\" <> (SELECT count(*) FROM \"MUAYENE_TAKIP\" m WHERE "
     "coalesce(m.\"TARIH\", '') = o.\"TARIH\") OR o.\"FATURA_TUTARI\" <> (SELECT "
     "coalesce(sum(m.\"FATURA_FIYATI\"), 0) FROM \"MUAYENE_TAKIP\" m WHERE coalesce(m.\"TARIH\", "
     "'') = o.\"TARIH\") OR o.\"RECETE\" <> (SELECT count(*) FROM \"ANA_Receteler\" p WHERE "
     "coalesce(p.\"Tarih\", '') = o.\"TARIH\")"}};

// The rules broken in the clinic's database, each with how many rows break it.
QStringList brokenRules(const Database &db)
{
    QStringList broken;
    for (const auto &[rule, sql] : Rules) {
        const int rows = db.scalar(QString::fromLatin1(sql)).toInt();
        if (rows != 0)
            broken << QStringLiteral("%1: %2").arg(QString::fromLatin1(rule)).arg(rows);
    }
    const QString damage = db.quickCheck();
    if (!damage.isEmpty())
        broken << damage;
    return broken;
}

// The workstations as processes of this program on one clinic, and what they reported.
class Workstations
{
public:
    // Starts stations workstations, each for rounds rounds (0: until killed).
    Workstations(Database &clinic, int stations, int rounds)
        : m_clinic(clinic)
        , m_rounds(rounds)
        , m_before(storedRows(clinic))
    {
        m_timer.start();
        for (int station = 0; station < stations; ++station)
            start(station);
    }
    ~Workstations()
    {
        for (const auto &process : m_processes)
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished();
            }
    }

    int count() const { return int(m_processes.size()); }

    // Kills station at once, as a power cut would, and takes what it reported before.
    void kill(int station)
    {
        QProcess &process = *m_processes[station];
        process.kill();
        process.waitForFinished();
        read(process);
        ++kills;
    }
    // Kills station and starts it again.
    void restart(int station)
    {
        kill(station);
        start(station);
    }

    // Waits for every station to end its rounds; true when all ended well in time.
    bool finish(int timeoutMs)
    {
        bool allWell = true;
        for (const auto &process : m_processes) {
            const int left = int(qMax<qint64>(1000, timeoutMs - m_timer.elapsed()));
            allWell = process->waitForFinished(left) &&
                      process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0 &&
                      allWell;
            read(*process);
        }
        return allWell;
    }

    // The rows each step wrote since the stations started.
    QMap<QString, int> newRows() const
    {
        QMap<QString, int> rows = storedRows(m_clinic);
        for (auto it = rows.begin(); it != rows.end(); ++it)
            it.value() -= m_before.value(it.key());
        return rows;
    }

    // What the stations stored and how long it took, for the log.
    QString figures() const
    {
        QStringList parts;
        for (const QString &step : Steps)
            parts << QStringLiteral("%1 %2").arg(step).arg(stored.value(step));
        return QStringLiteral("%1 workstations, %2 kills, %3 refusals: %4 in %5 s")
            .arg(count())
            .arg(kills)
            .arg(failures.size())
            .arg(parts.join(QStringLiteral(", ")))
            .arg(m_timer.elapsed() / 1000.0);
    }

    QMap<QString, int> stored;
    QStringList failures;
    int kills = 0;

private:
    void start(int station)
    {
        if (station >= count())
            m_processes.resize(station + 1);
        auto process = std::make_unique<QProcess>();
        QProcess *raw = process.get();
        QObject::connect(raw, &QProcess::readyReadStandardOutput, raw, [this, raw] { read(*raw); });
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(
            QCoreApplication::applicationFilePath(),
            Workstation::arguments(station, m_generation++, m_rounds, m_clinic.location()));
        m_processes[station] = std::move(process);
    }

    void read(QProcess &process)
    {
        while (process.canReadLine()) {
            const QString line = QString::fromUtf8(process.readLine()).trimmed();
            if (line.startsWith(QStringLiteral("hata ")))
                failures << line;
            else
                ++stored[line];
        }
    }

    Database &m_clinic;
    int m_rounds;
    QMap<QString, int> m_before;
    QElapsedTimer m_timer;
    std::vector<std::unique_ptr<QProcess>> m_processes;
    int m_generation = 0;
};

} // namespace

class TestManyWorkstations : public QObject
{
    Q_OBJECT

private slots:
    void busyDayKeepsTheRules()
    {
        const int rounds = longRun() ? 300 : 25;
        ClinicFixture clinic;
        Workstations workstations(clinic.db(), longRun() ? 4 : 3, rounds);
        QVERIFY(workstations.finish(longRun() ? 1800000 : 240000));
        QVERIFY2(workstations.failures.isEmpty(),
                 qPrintable(workstations.failures.mid(0, 5).join(u'\n')));

        // Every step each workstation was told was stored is in the database, and no more.
        const QMap<QString, int> rows = workstations.newRows();
        for (const QString &step : Steps) {
            QCOMPARE(workstations.stored.value(step), workstations.count() * rounds);
            QCOMPARE(rows.value(step), workstations.count() * rounds);
        }
        const QStringList broken = brokenRules(clinic.db());
        QVERIFY2(broken.isEmpty(), qPrintable(broken.join(u'\n')));
        qInfo("%s", qPrintable(workstations.figures()));
    }

    void killedWorkstationsKeepTheRules()
    {
        ClinicFixture clinic;
        Workstations workstations(clinic.db(), 3, 0);
        QRandomGenerator *random = QRandomGenerator::global();
        for (int kill = longRun() ? 150 : 20; kill > 0; --kill) {
            QTest::qWait(100 + random->bounded(400));
            workstations.restart(random->bounded(workstations.count()));
        }
        QTest::qWait(300);
        for (int station = 0; station < workstations.count(); ++station)
            workstations.kill(station);

        // A step stored and killed before it could say so is in the database; a step it said
        // was stored is never lost.
        const QMap<QString, int> rows = workstations.newRows();
        for (const QString &step : Steps) {
            const int reported = workstations.stored.value(step);
            QVERIFY2(rows.value(step) >= reported &&
                         rows.value(step) <= reported + workstations.kills,
                     qPrintable(QStringLiteral("%1: %2 rows, %3 reported, %4 kills")
                                    .arg(step)
                                    .arg(rows.value(step))
                                    .arg(reported)
                                    .arg(workstations.kills)));
        }
        QVERIFY(workstations.stored.value(QStringLiteral("muayene")) > 0);
        const QStringList broken = brokenRules(clinic.db());
        QVERIFY2(broken.isEmpty(), qPrintable(broken.join(u'\n')));
        qInfo("%s", qPrintable(workstations.figures()));
    }
};

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc == 6 || argc == 7) {
        if (qstrcmp(argv[1], Workstation::Flag) == 0)
            return Workstation::run(QCoreApplication::arguments());
    }
    TestManyWorkstations test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_manyworkstations.moc"
