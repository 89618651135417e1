/*
 * Runs one test binary as two processes on one clinic folder. main() looks at its arguments: with
 * the holder flag and a folder, it becomes the other workstation, which opens the patient and
 * examination lists, prints their row counts and waits on standard input. Otherwise it runs
 * TestWorkstations. The test fills the clinic, starts that process on the folder and waits for its
 * counts. It then registers, admits, calls, diagnoses and saves an examination while those lists
 * stay open, and finally releases the other process with a line on its input.
 */
#include "ClinicFixture.h"
#include "db/ExaminationRepository.h"
#include "db/PatientRepository.h"
#include "screens/clinical/DiagnosisSearchWorkflow.h"
#include "screens/patients/AdmissionWorkflow.h"
#include "screens/patients/PatientListModel.h"
#include "screens/patients/PatientRegistryWorkflow.h"
#include "screens/polyclinic/CallWorkflow.h"
#include "screens/polyclinic/ExaminationForm.h"
#include "screens/polyclinic/ExaminationSaveWorkflow.h"
#include "screens/polyclinic/ExaminationState.h"
#include "screens/polyclinic/VisitListModel.h"

#include <QApplication>
#include <QProcess>
#include <QTest>

#include <cstdio>
#include <iostream>
#include <string>

// Two workstations on one clinic file, as two programs: one keeps the registry's patient list
// and the polyclinic's list of every examination open, the other admits, registers and
// examines meanwhile.

namespace {

// main() and the test both use this flag, so the child is recognised by exactly the argument the
// parent passes.
const char *holderFlag = "--listeleri-acik-tut";

// The other workstation: opens the long lists, says so, and keeps them until told to stop.
int holdLists(const QString &folder)
{
    Database db;
    db.open(folder, false);
    PatientListModel patients(db, PatientRepository::ListOrder::NewestFirst);
    patients.showAll();
    VisitListModel examinations({-1, 7, 8}, {});
    examinations.show(
        ExaminationRepository(db).allQuery(ExaminationRepository::Search::None, QString(), false),
        db);
    // Flushes because stdout to a pipe is buffered; without the flush, the parent's
    // waitForReadyRead would get nothing until this process ended.
    std::printf("%d %d\n", patients.rowCount(), examinations.rowCount());
    std::fflush(stdout);
    std::string line;
    // Blocks until the parent writes a line, keeping both lists open meanwhile; the end of input
    // also returns.
    std::getline(std::cin, line);
    return 0;
}

void addClinic(Database &db, int patients, int examinations)
{
    // One transaction for all 1400 inserts. Patient i gets T.C. 20000000000 + i, and examination i
    // gets protocol 6000000000 + i, for example 6000000001 for the first.
    db.transaction([&] {
        for (int i = 1; i <= patients; ++i)
            db.insert(QStringLiteral("Hastalar"),
                      {{QStringLiteral("Adi"), QStringLiteral("HASTA %1").arg(i)},
                       {QStringLiteral("Soyadi"), QStringLiteral("ESKİ")},
                       {QStringLiteral("TCNo"), QString::number(20000000000LL + i)}});
        for (int i = 1; i <= examinations; ++i)
            db.insert(QStringLiteral("MUAYENE_TAKIP"),
                      {{QStringLiteral("HASTA_NO"), i},
                       {QStringLiteral("HASTA_ADI"), QStringLiteral("HASTA %1").arg(i)},
                       {QStringLiteral("TARIH"), QStringLiteral("2025-01-01")},
                       {QStringLiteral("PROTOKOL_NO"), QString::number(6000000000LL + i)}});
    });
}

} // namespace

class TestWorkstations : public QObject
{
    Q_OBJECT

private slots:
    void writesGoOnWhileTheOtherHoldsItsLists()
    {
        // A write held by an open read of the other program would fail after 100 ms.
        ClinicFixture clinic(100);
        addClinic(clinic.db(), 1000, 400);

        QProcess other;
        // Starts this same executable with the flag and the folder, which main() turns into
        // holdLists.
        other.start(QCoreApplication::applicationFilePath(),
                    {QString::fromLatin1(holderFlag), clinic.folder()});
        QVERIFY(other.waitForStarted());
        QVERIFY(other.waitForReadyRead(20000));
        // 256 rows each, fewer than the 1000 patients and 400 examinations added, so both lists
        // report before having read all their rows.
        QCOMPARE(QString::fromLatin1(other.readLine()).trimmed(), QStringLiteral("256 256"));

        ClinicContext &ctx = clinic.context();
        PatientRegistryWorkflow registry(ctx);
        PatientEntry entry;
        entry.patient.TCNo = QStringLiteral("12345678901");
        entry.patient.Adi = QStringLiteral("AYŞE");
        entry.patient.Soyadi = QStringLiteral("YILMAZ");
        entry.patient.DogumTarihi = QDate(1990, 5, 6);
        entry.birthDateChosen = true;
        entry.phoneText = QStringLiteral("05321234567");
        QVERIFY(registry.save(entry).saved);
        const Patient patient = *registry.loadedPatient();

        AdmissionRequest request;
        request.patientNo = patient.no;
        request.fullName = patient.fullName();
        request.tcNo = patient.TCNo;
        request.fileNumber = QString::number(patient.DosyaNo);
        request.service = QStringLiteral("Poliklinik Muayene");
        request.visitType = QStringLiteral("JİNEKOLOJİK");
        AdmissionWorkflow admission(ctx, AdmissionWorkflow::Kind::Reception);
        QCOMPARE(admission.admit(request), AdmissionWorkflow::Outcome::Admitted);

        ExaminationState state;
        ExaminationForm form;
        // The highest number in Randevu, taken as the admission made just above.
        const qint64 admissionNo =
            clinic.db().scalar(QStringLiteral("SELECT max(no) FROM Randevu")).toLongLong();
        QCOMPARE(CallWorkflow(ctx, state, form).call(admissionNo), CallWorkflow::Outcome::Called);
        QVERIFY(DiagnosisSearchWorkflow(ctx, state)
                    .attach(QStringLiteral("N76.0"), QStringLiteral("Akut vajinit")));
        // One Yes for the save's confirmation, which is the third text checked below.
        clinic.prompter.answer({true});
        QCOMPARE(ExaminationSaveWorkflow(ctx, state, form).save(),
                 ExaminationSaveWorkflow::Outcome::Saved);

        QCOMPARE(clinic.prompter.texts(),
                 QStringList({QStringLiteral("Hasta Başarılı bir şekilde kayıt edildi."),
                              QStringLiteral("Hasta Kabulu Başarıyla Alındı."),
                              QStringLiteral("MUAYENEYİ KAYDETMEK ÜZERESİNİZ, DEVAM ETMEK "
                                             "İSTİYOR MUSUNUZ ?")}));
        // Exactly one examination of this patient joins a diagnosis row by protocol number, so the
        // save wrote both.
        QCOMPARE(
            clinic.db()
                .scalar(QStringLiteral("SELECT count(*) FROM MUAYENE_TAKIP m JOIN ICD_MUAYENE i "
                                       "ON i.PROTOKOL_NO = m.PROTOKOL_NO WHERE m.HASTA_NO = ?"),
                        {patient.no})
                .toInt(),
            1);

        // Ends the child's getline; it must exit within 10 s with code 0.
        other.write("bitti\n");
        QVERIFY(other.waitForFinished(10000));
        QCOMPARE(other.exitCode(), 0);
    }
};

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Child mode needs exactly the flag and a folder; any other command line runs the tests with
    // QTest's argument handling.
    if (argc == 3 && qstrcmp(argv[1], holderFlag) == 0)
        return holdLists(QString::fromLocal8Bit(argv[2]));
    TestWorkstations test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_workstations.moc"
