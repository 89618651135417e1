#pragma once

#include "db/Admission.h"

#include "db/SqlStatement.h"

#include <QSqlQuery>

#include <optional>

class Database;

// What the polyclinic worklist shows: one of its four views (or a chosen day), narrowed by
// the two live searches.
struct WorklistFilter
{
    enum class View
    {
        All = 1,
        Waiting = 2,
        Examined = 3,
        LastTenDays = 4
    };

    View view = View::Waiting;
    // A day picked with the date picker replaces the view's own condition.
    std::optional<QDate> day;
    QString name;
    QString tcNo;
    // Billed-only mode: admissions whose examination was saved as not billed stay hidden
    // (the waiting view is the same in both modes).
    bool billedOnly = false;
};

// The admission queue (Randevu).
class AdmissionRepository
{
public:
    // The columns of the admission lists (worklistQuery, waitingQuery), in order.
    enum ListColumn
    {
        No,
        Sonuc,
        Sira,
        AdiSoyadi,
        HastaYasi,
        TCNo,
        Tarih, // "dd.MM.yyyy"
        Kontrol,
        Islem,
        Kabul
    };

    explicit AdmissionRepository(Database &db)
        : m_db(db)
    {
    }

    // An admission of that patient on day that still waits as "Bekliyor".
    bool waitsOn(const QDate &day, const QString &tcNo) const;
    // Any admission of that patient dated from (and including) day.
    bool admittedSince(const QDate &day, const QString &tcNo) const;
    // An admission of that patient dated from day on that still waits as "Bekliyor".
    bool waitsSince(const QDate &day, const QString &tcNo) const;
    // Every admission of that day, whatever its state.
    int countOn(const QDate &day) const;
    // Whether any examination has been recorded yet.
    bool anyExamination() const;

    qint64 insert(const Admission &admission);

    std::optional<Admission> findByNo(qint64 no) const;
    // The admission's examination was saved: done, and not billed when unbilledMarker is 1.
    void markExamined(qint64 no, qint64 unbilledMarker);
    // Sets the status word and its code together (cancelled "İptal" "3", not come "Gelmedi"
    // "2", waiting "Bekliyor" "0"). False when the admission no longer exists.
    bool setStatus(qint64 no, const QString &sonuc, const QString &kabul);
    // The admission's visit has an examination record, whatever the billed-only mode shows.
    bool isExamined(qint64 no) const;

    enum class Removal
    {
        Removed,
        Examined, // refused: the visit has an examination record
        Missing
    };
    // Deletes an admission whose visit has no examination record, checked inside the write so
    // that an examination saved meanwhile on another workstation is never orphaned.
    Removal removeUnexamined(qint64 no);
    // Admissions of that day still waiting to be called.
    int waitingCountOn(const QDate &day) const;
    // The worklist rows, read afresh, in ListColumn order.
    SqlStatement worklistQuery(const WorklistFilter &filter, const QDate &today) const;
    // Every admission still waiting, whatever its day, newest first, in ListColumn order.
    SqlStatement waitingQuery() const;

private:
    Database &m_db;
};
