#pragma once

#include "core/DateText.h"
#include "db/Admission.h"
#include "db/AdmissionRepository.h"
#include "db/Database.h"
#include "db/PatientRepository.h"

// Small helpers that write the records a test starts from: patients, admissions, examinations.
namespace ClinicRecords {

// A registered patient, AYŞE YILMAZ (T.C. 12345678901) born 01.01.1990 unless the test says
// otherwise; a test sets the fields it is about before writing it.
inline Patient registered(const QString &name = QStringLiteral("AYŞE"),
                          const QString &tc = QStringLiteral("12345678901"),
                          const QDate &birth = QDate(1990, 1, 1))
{
    Patient p;
    p.Adi = name;
    p.Soyadi = QStringLiteral("YILMAZ");
    p.TCNo = tc;
    p.DogumTarihi = birth;
    return p;
}

inline qint64 patient(Database &db, const Patient &p)
{
    return PatientRepository(db).insert(p);
}

inline qint64 patient(Database &db, const QString &name, const QString &tc,
                      const QDate &birth = QDate(1990, 1, 1))
{
    return patient(db, registered(name, tc, birth));
}

struct AdmissionRow
{
    qint64 patientNo = 0;
    QString name;
    QString tc;
    QDate day;
    QString status = Admission::Waiting;
    QString protocolNo;
    QString service = QStringLiteral("Poliklinik Muayene");
    qint64 billedMarker = 0; // Randevu.FATURALI
    qint64 control = 0;
    qint64 kind = 1;
    QString complaint;
    qint64 queue = 1;
    QString age; // Randevu.HastaYasi, as written at admission
};

inline qint64 admission(Database &db, const AdmissionRow &visit)
{
    static const QHash<QString, QString> codes{{QStringLiteral("Bekliyor"), QStringLiteral("0")},
                                               {QStringLiteral("Kontrol"), QStringLiteral("0")},
                                               {QStringLiteral("Bitti"), QStringLiteral("1")},
                                               {QStringLiteral("Gelmedi"), QStringLiteral("2")},
                                               {QStringLiteral("İptal"), QStringLiteral("3")}};
    Admission a;
    a.MusteriNo = visit.patientNo;
    a.AdiSoyadi = visit.name;
    a.TCNo = visit.tc;
    a.Tarih = visit.day;
    a.Saat = QTime(9, 0);
    a.Sonuc = visit.status;
    a.Kabul = codes.value(visit.status);
    a.PROTOKOL_NO = visit.protocolNo;
    a.islem = visit.service;
    a.FATURALI = visit.billedMarker;
    a.KONTROL = visit.control;
    a.Gebelik = visit.kind;
    a.NOT = visit.complaint;
    a.sira = visit.queue;
    a.HastaYasi = visit.age;
    return AdmissionRepository(db).insert(a);
}

// AYŞE YILMAZ (T.C. 12345678901), registered and waiting on day under protocol 7000000001;
// the admission row as written.
inline AdmissionRow waitingVisit(Database &db, const QDate &day)
{
    AdmissionRow visit;
    visit.tc = QStringLiteral("12345678901");
    visit.patientNo = patient(db, QStringLiteral("AYŞE"), visit.tc);
    visit.name = QStringLiteral("AYŞE YILMAZ");
    visit.day = day;
    visit.protocolNo = QStringLiteral("7000000001");
    admission(db, visit);
    return visit;
}

inline qint64 examination(Database &db, const Database::Fields &fields)
{
    return db.insert(QStringLiteral("MUAYENE_TAKIP"), fields);
}

} // namespace ClinicRecords
