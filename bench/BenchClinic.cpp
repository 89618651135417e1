/*
 * Builds a private working copy of a generated clinic for the benchmarks and reads the facts the
 * cases act on. The constructor checks the source folder, copies the clinic either as a file into
 * the temporary folder or into a new database on the test server, opens a ClinicContext on that
 * copy with the scripted desktop members, and then reads Facts through that context. The clock is
 * moved to the last day only at the end, because that day is read from the data. The destructor
 * drops the context before the server database, and openContext can give further contexts on the
 * same copy.
 */
#include "BenchClinic.h"

#include "TestServer.h"
#include "core/ClinicPaths.h"
#include "core/DateText.h"
#include "core/UserSettings.h"
#include "db/ClinicCopy.h"
#include "db/Database.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlQuery>

#include <unistd.h>

namespace {
// Late in the afternoon: the day's admissions are all made, some still wait.
const QTime benchTime(17, 30);
// Enough fresh patients for every admission a benchmark run makes.
constexpr int AdmissionCandidates = 20000;
// Puts a freshly written copy on disk before anything is timed: otherwise the first commits
// wait for hundreds of megabytes of the copy to be written out, which a clinic's long-lived
// database file never has pending.
void settle(const QString &file)
{
    // Opening read-write gives a descriptor that fsync can flush; a failed open or a failed sync
    // both raise DatabaseError naming the file.
    QFile written(file);
    if (!written.open(QIODevice::ReadWrite) || ::fsync(written.handle()) != 0)
        throw DatabaseError(QStringLiteral("Klinik kopyası diske yazılamadı: %1").arg(file));
}

} // namespace

// The clock needs a time before the desktop members that use it exist; it starts on a fixed early
// day and is moved to the clinic's last day once readFacts has found it.
BenchClinic::BenchClinic(const QString &generatedFolder)
    : clock(QDateTime(QDate(2000, 1, 1), benchTime))
{
    // QTemporaryDir makes its folder when constructed; everything after this writes into that
    // folder, so a failure here stops construction.
    if (!m_copy.isValid())
        throw DatabaseError(QStringLiteral("Geçici klasör oluşturulamadı."));
    // Checked before any copying, so a wrong folder gives a message naming the expected database
    // file rather than a copy or open error.
    if (!QFile::exists(ClinicPaths::databaseFile(generatedFolder)))
        throw DatabaseError(QStringLiteral("Üretilmiş klinik bulunamadı: %1")
                                .arg(ClinicPaths::databaseFile(generatedFolder)));
    // Both branches fill m_location, which openContext reads, so this choice must come before the
    // context is opened.
    if (TestServer::enginePostgres())
        copyOntoServer(generatedFolder);
    else
        copyFile(generatedFolder);
    m_context = openContext();
    // These are the ids the generator uses for its two workstations, so the unread messages it
    // writes to "1" are this context's own.
    m_context->chatOwnId = QStringLiteral("1");
    m_context->chatOtherId = QStringLiteral("2");
    // readFacts queries through m_context, so it has to follow openContext.
    readFacts();
    clock.set(QDateTime(m_facts.lastDay, benchTime));
}

BenchClinic::~BenchClinic()
{
    // The context and its database go first, so nothing of this object still holds the server
    // database when it is dropped.
    m_context.reset();
    // Empty for a file copy, so only a server copy is dropped.
    if (!m_serverDatabase.isEmpty())
        TestServer::dropDatabase(m_serverDatabase);
}

void BenchClinic::copyFile(const QString &generatedFolder)
{
    const QString source = ClinicPaths::databaseFile(generatedFolder);
    const QString copy = ClinicPaths::databaseFile(folder());
    if (!QFile::copy(source, copy))
        throw DatabaseError(QStringLiteral("Klinik kopyalanamadı: %1").arg(source));
    // Flushes the fresh copy to disk before any case is timed.
    settle(copy);
    // No server address: the database is the file inside the copy's folder.
    m_location = {folder(), std::nullopt, QString()};
}

void BenchClinic::copyOntoServer(const QString &generatedFolder)
{
    // The process id keeps concurrent benchmark runs on one server from sharing a database name.
    m_serverDatabase = QStringLiteral("korvela_bench_%1").arg(QCoreApplication::applicationPid());
    const std::optional<ServerAddress> server = TestServer::freshDatabase(m_serverDatabase);
    if (!server)
        throw DatabaseError(QStringLiteral("Sunucuda kıyaslama veritabanı oluşturulamadı "
                                           "(KORVELA_TEST_POSTGRES)."));
    Database source;
    // The generated clinic is only read here; the benchmarks write into the new server database.
    source.open(generatedFolder, false);
    Database target;
    // createOnServer hands the newly made, empty database to the lambda, which fills it from the
    // generated clinic.
    target.createOnServer(*server, QString(),
                          [&](Database &empty) { ClinicCopy::copy(source, empty); });
    // The folder still holds the copy's attached files even though the database lives on the
    // server.
    m_location = {folder(), server, QString()};
}

QString BenchClinic::settingsFolder() const
{
    // Per-user settings are kept inside the temporary copy, so the benchmarks never read or change
    // a real user's settings.
    return QDir(folder()).filePath(QStringLiteral("ayarlar"));
}

std::unique_ptr<ClinicContext> BenchClinic::openContext()
{
    // Each call opens its own Database on m_location, so a second context does not share a
    // connection with context().
    auto database = std::make_unique<Database>();
    database->open(m_location, false);
    return std::make_unique<ClinicContext>(
        std::move(database), std::make_unique<UserSettings>(settingsFolder()),
        ClinicContext::Desktop{prompter, choosers, shell, clock, background});
}

void BenchClinic::readFacts()
{
    Database &db = m_context->db();
    // The newest admission date is taken as the last day; the final check rejects an invalid
    // result.
    m_facts.lastDay =
        DateText::fromSqlDate(db.scalar(QStringLiteral("SELECT max(Tarih) FROM Randevu")));
    // Converted once and bound into every query below that is restricted to today.
    const QVariant today = DateText::toSqlDate(m_facts.lastDay);
    // The first in the queue; a control visit's patient has been examined before.
    const auto firstWaiting = [&](const QString &status, const QString &condition) {
        // The extra condition is spliced into the text, while day and status are bound; ordering
        // by sira gives the first in the queue, and a result of 0 is what the final check treats
        // as not found.
        return db
            .scalar(QStringLiteral("SELECT r.no FROM Randevu r WHERE r.Tarih = ? AND r.Sonuc = ? "
                                   "%1 ORDER BY r.sira LIMIT 1")
                        .arg(condition),
                    {today, status})
            .toLongLong();
    };
    m_facts.waitingAdmission = firstWaiting(QStringLiteral("Bekliyor"), QString());
    // A waiting control visit whose patient already has examination rows, so cases on it find
    // history to show.
    m_facts.controlAdmission =
        firstWaiting(QStringLiteral("Kontrol"), QStringLiteral("AND EXISTS (SELECT 1 FROM "
                                                               "MUAYENE_TAKIP m WHERE m.HASTA_NO "
                                                               "= r.MusteriNo)"));
    // Among today's completed admissions (Kabul '1'), the one whose patient has the most
    // examinations; in a generated clinic that is patient 1, whose visits run over all its years
    // and end today.
    QSqlQuery completed =
        db.exec(QStringLiteral("SELECT r.no, (SELECT count(*) FROM MUAYENE_TAKIP m "
                               "WHERE m.HASTA_NO = r.MusteriNo) AS seen FROM Randevu r "
                               "WHERE r.Tarih = ? AND r.Kabul = '1' ORDER BY seen DESC LIMIT 1"),
                {today});
    if (completed.next()) {
        m_facts.completedAdmission = completed.value(0).toLongLong();
        m_facts.completedPatientExaminations = completed.value(1).toLongLong();
        // The join goes from the admission to its patient, and min takes that patient's earliest
        // examination number.
        m_facts.firstExaminationOfMostSeen =
            db.scalar(QStringLiteral("SELECT min(m.MUAYENE_NO) FROM MUAYENE_TAKIP m "
                                     "JOIN Randevu r ON r.MusteriNo = m.HASTA_NO WHERE r.no = ?"),
                      {m_facts.completedAdmission})
                .toLongLong();
    }
    // A patient near the middle of the numbers: with a highest no of 50000, middle is 25000 and
    // the first patient at or above it is used.
    const qint64 middle =
        db.scalar(QStringLiteral("SELECT max(no) / 2 FROM Hastalar")).toLongLong();
    QSqlQuery patient = db.exec(
        QStringLiteral("SELECT TCNo, DosyaNo FROM Hastalar WHERE no >= ? ORDER BY no LIMIT 1"),
        {middle});
    if (patient.next()) {
        // Five characters of the identity number are kept for prefix searches, and the whole file
        // number is kept for exact ones.
        m_facts.identityPrefix = patient.value(0).toString().left(5);
        m_facts.fileNumber = patient.value(1).toString();
    }
    // Patients with no admission today, highest numbers first, at most AdmissionCandidates of
    // them, so each admission a case makes is a new one for the day.
    QSqlQuery fresh =
        db.exec(QStringLiteral("SELECT no, Adi || ' ' || Soyadi, TCNo, DosyaNo FROM Hastalar "
                               "WHERE no NOT IN (SELECT MusteriNo FROM Randevu WHERE Tarih = ?) "
                               "ORDER BY no DESC LIMIT ?"),
                {today, AdmissionCandidates});
    // Every candidate gets the same service, visit type and complaint; only the patient fields
    // differ.
    while (fresh.next()) {
        AdmissionRequest request;
        request.patientNo = fresh.value(0).toLongLong();
        request.fullName = fresh.value(1).toString();
        request.tcNo = fresh.value(2).toString();
        request.fileNumber = fresh.value(3).toString();
        request.service = QStringLiteral("Poliklinik Muayene");
        request.visitType = QStringLiteral("JİNEKOLOJİK");
        request.complaint = QStringLiteral("Kasık ağrısı");
        m_facts.admissions.push_back(request);
    }
    // Any missing fact makes the folder unusable for the cases; fileNumber and
    // completedPatientExaminations are not part of this check.
    if (!m_facts.lastDay.isValid() || !m_facts.waitingAdmission || !m_facts.controlAdmission ||
        !m_facts.completedAdmission || !m_facts.firstExaminationOfMostSeen ||
        m_facts.identityPrefix.isEmpty() || m_facts.admissions.empty())
        throw DatabaseError(
            QStringLiteral("%1 bir kıyaslama kliniği değil (son gün, bekleyen, kontrol ve "
                           "tamamlanmış kabuller bulunamadı).")
                .arg(folder()));
}
