/*
 * Generates a synthetic gynaecology clinic from a seed into a new database. generate creates and
 * opens the database, relaxes SQLite durability for the bulk load, and runs a Generator. The
 * Generator first plans everything in memory (working days with growth weights, patients with
 * registration days, visits with services and statuses, then the shape of the last day) and only
 * afterwards writes: settings and catalogue in one transaction, the visit timeline one transaction
 * per year, then patients, calendar bookings and chat in a final one. All chance comes from one
 * Dice, so adding or moving a single draw changes every row after it.
 */
#include "SyntheticClinic.h"

#include "ClinicVocabulary.h"
#include "RowWriter.h"
#include "core/AgeText.h"
#include "core/DateText.h"
#include "core/FetalBiometry.h"
#include "core/FileNumber.h"
#include "core/Money.h"
#include "core/TurkishText.h"
#include "db/Database.h"

#include <QDir>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QSqlQuery>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

namespace V = ClinicVocabulary;

// A seeded source of chance. The engine is fully specified by the standard and the
// distributions are our own, so one seed gives the same clinic everywhere.
class Dice
{
public:
    // The same seed always gives the same sequence, which is what makes a generated clinic
    // reproducible.
    explicit Dice(quint64 seed)
        : m_engine(seed)
    {
    }
    // A whole number from low to high, both included.
    qint64 between(qint64 low, qint64 high)
    {
        // Takes the engine's output modulo the width of the range; high must not be below low. For
        // between(1, 6) the width is 6 and the result is 1 plus the output mod 6.
        return low + qint64(m_engine() % quint64(high - low + 1));
    }
    // Keeps the top 53 bits and scales them by 2^-53, giving a double in [0, 1) that can never
    // reach 1.
    double unit() { return double(m_engine() >> 11) * 0x1.0p-53; }
    bool chance(double probability) { return unit() < probability; }
    template <typename List>
    const auto &pick(const List &list)
    {
        // The list must not be empty, since the range 0 to size-1 would then have no width.
        return list[between(0, list.size() - 1)];
    }
    // Index into weights, chosen with the weights' odds.
    int weighted(std::initializer_list<std::pair<int, int>> choices)
    {
        int total = 0;
        for (const auto &[value, weight] : choices)
            total += weight;
        qint64 roll = between(0, total - 1);
        for (const auto &[value, weight] : choices) {
            if (roll < weight)
                return value;
            roll -= weight;
        }
        // Unreachable because every roll is below the sum of the weights.
        Q_UNREACHABLE();
    }
    // The low 32 bits are used only as a random sort key for a visit's place in its day's queue.
    quint32 key() { return quint32(m_engine()); }

private:
    std::mt19937_64 m_engine;
};

// Service indexes into ClinicVocabulary::services().
enum ServiceIndex
{
    // Position here plus one is the service number written to the database, matching the order of
    // ClinicVocabulary::services.
    Muayene,
    Kontrol,
    GebelikTakibi,
    Jinekolojik,
    DetayliUsg,
    Smear,
    Nst,
    Spiral
};

// writeVisit turns each status into the admission's Sonuc text and Kabul code.
enum class Status
{
    Done,
    Absent,
    Cancelled,
    Waiting
};

struct Visit
{
    // Patient numbers in the database are this index plus one, so index 0 is patient 1.
    int patient = 0; // index of the patient: patient number - 1
    int day = 0;     // index into the working days
    int service = Muayene;
    bool first = false;
    // About one visit in ten is left unbilled; unbilled visits never get a charge in the ledger.
    bool billed = true;
    Status status = Status::Done;
    // Only used to break ties in the sort, so each day's queue gets a random order.
    quint32 order = 0; // place in the day's queue
};

struct Person
{
    QString adi, soyadi, babaAdi, anneAdi, tc, telefon, telefon2, adres, email, kanGrubu;
    QString medeniHali, meslek, referans, boy, kilo, esKanGrubu, esMeslek, alerji, sigara;
    QString aileviHastaliklar, gecirmisHastaliklar, gecirmisAmeliyatlar, kullandigiIlaclar;
    QDate birth;
    QDate lmp; // last menstrual period of her pregnancy; invalid when none
    QDateTime registered;
    int gravida = 0;
    int parity = 0;
    int abortus = 0;
    qint64 balance = 0; // ten-thousandths

    // Used wherever a row needs the patient's whole name, so all tables spell it the same way.
    QString fullName() const { return adi + u' ' + soyadi; }
    // G, P, Ö, Y, D/C, A and EXU, as the patient row and each examination keep them.
    QVariantList obstetricCounts() const
    {
        // Y repeats parity, and O, D/C and EXU are always "0", so the seven values stay consistent
        // with gravida = parity + abortus.
        return {QString::number(gravida), QString::number(parity), QStringLiteral("0"),
                QString::number(parity),  QStringLiteral("0"),     QString::number(abortus),
                QStringLiteral("0")};
    }
    bool pregnantOn(const QDate &day) const
    {
        // Pregnant from the LMP day up to 289 days after it; with no LMP never pregnant.
        return lmp.isValid() && day >= lmp && lmp.daysTo(day) < 290;
    }
};

// The patient-row spelling; examinations convert it with examinationSpelling.
const QStringList patientBloodGroups = {QStringLiteral("A RH (+)"),  QStringLiteral("A RH (-)"),
                                        QStringLiteral("B RH (+)"),  QStringLiteral("B RH (-)"),
                                        QStringLiteral("AB RH (+)"), QStringLiteral("AB RH (-)"),
                                        QStringLiteral("0 RH (+)"),  QStringLiteral("0 RH (-)")};
// The examination screen spells blood groups its own way: "A RH (+)" there is "A Rh +".
QString examinationSpelling(const QString &bloodGroup)
{
    QString text = bloodGroup;
    // "A RH (+)" becomes "A Rh +)" and then "A Rh +"; an empty spouse group stays empty.
    return text.replace(QStringLiteral(" RH ("), QStringLiteral(" Rh ")).remove(u')');
}

QString upper(const QString &text)
{
    // Turkish rules matter here: a plain upper-case conversion would turn "i" into "I" instead of
    // "İ".
    return TurkishText::toUpper(text);
}

// The letters of an e-mail address made from a name.
QString asciiLower(const QString &text)
{
    static const QString turkish = QStringLiteral("çğıöşü");
    static const QString plain = QStringLiteral("cgiosu");
    QString result;
    // Lowered by Turkish rules first, so "I" becomes "ı" and then "i"; Turkish letters map to
    // plain ones and everything else outside a-z, such as blanks, is dropped.
    for (const QChar c : TurkishText::toLower(text)) {
        if (const qsizetype at = turkish.indexOf(c); at >= 0)
            result += plain[at];
        else if (c.unicode() >= u'a' && c.unicode() <= u'z')
            result += c;
    }
    return result;
}

// Eleven digits that pass the identity number checks, one stem per patient: the multiplier
// shares no factor with 900 000 000, so different patients never share a number.
QString identityNumber(qint64 index, quint64 seed)
{
    // The stem always has nine digits, from 100000000 to 999999999, so the first digit is never
    // zero.
    const quint64 stem = 100000000ULL + (quint64(index) * 777767777ULL + seed) % 900000000ULL;
    const QString digits = QString::number(stem);
    int d[10];
    for (int i = 0; i < 9; ++i)
        d[i] = digits[i].digitValue();
    const int odd = d[0] + d[2] + d[4] + d[6] + d[8];
    const int even = d[1] + d[3] + d[5] + d[7];
    // The tenth digit is seven times the sum of the odd positions minus the sum of the even ones,
    // wrapped into 0..9 even when negative: odd 20 and even 15 give 125, so 5.
    d[9] = ((odd * 7 - even) % 10 + 10) % 10;
    int sum = 0;
    for (int digit : d)
        sum += digit;
    // The eleventh digit is the sum of the first ten digits mod 10.
    return digits + QString::number(d[9]) + QString::number(sum % 10);
}

QString phone(Dice &dice)
{
    // "05", two digits from 30 to 59 and seven zero-padded digits make an eleven-digit number such
    // as 05320001234.
    return QStringLiteral("05%1%2")
        .arg(dice.between(30, 59))
        .arg(dice.between(0, 9999999), 7, 10, QLatin1Char('0'));
}

class Generator
{
public:
    // The Dice is seeded from the options, so every run with the same options gives the same
    // clinic.
    Generator(Database &db, const QString &folder, const SyntheticClinic::Options &options)
        : m_db(db)
        , m_folder(folder)
        , m_options(options)
        , m_dice(options.seed)
    {
    }

    SyntheticClinic::Counts run()
    {
        // Each planning step reads what the one before built: patients need the day weights,
        // visits the registration days, and the last day the visit statuses.
        planDays();
        planPatients();
        planVisits();
        planLastDay();
        // The catalogue is written before the timeline because it also fills the diagnosis pools
        // each examination draws from.
        m_db.transaction([this] {
            writeSettings();
            writeCatalogue();
        });
        writeTimeline();
        // Patients are written after the timeline because writeCharge changes each patient's
        // balance as it goes.
        m_db.transaction([this] {
            writePatients();
            writeAppointments();
            writeChat();
        });
        return m_counts;
    }

private:
    // Never below one: a scale of 0.01 turns 50000 patients into 500, and 0.00001 into 1 rather
    // than 0.
    qint64 scaled(qint64 count) const { return qMax<qint64>(1, qRound64(count * m_options.scale)); }
    const QDate &dayOf(int index) const { return m_days[std::size_t(index)]; }

    // The working days (every day but Sunday) of the clinic's years, oldest first, and the
    // clinic's growth: later days bring more patients.
    void planDays()
    {
        // One day after lastDay minus the years, so the calendar covers exactly that many years
        // and ends on the last day.
        m_firstCalendarDay = m_options.lastDay.addYears(-m_options.years).addDays(1);
        for (QDate day = m_firstCalendarDay; day <= m_options.lastDay; day = day.addDays(1)) {
            // Recorded before a working day is added, so a Sunday maps to the index the following
            // Monday will take.
            m_dayIndex.push_back(int(m_days.size()));
            if (day.dayOfWeek() != Qt::Sunday)
                m_days.push_back(day);
        }
        // Patient 1 needs a different working day for each long-standing examination, and the last
        // day must itself be a working day.
        if (m_days.size() < std::size_t(SyntheticClinic::LongStandingExaminations) ||
            m_days.back() != m_options.lastDay)
            throw DatabaseError(QStringLiteral("Son gün bir çalışma günü olmalı ve en az %1 "
                                               "çalışma günü üretilmeli.")
                                    .arg(SyntheticClinic::LongStandingExaminations));
        double total = 0;
        for (std::size_t i = 0; i < m_days.size(); ++i) {
            // Growth rises linearly from 0.6 on the first day towards 1.4 on the last, and each
            // day is shaken by a factor between 0.8 and 1.2.
            const double growth = 0.6 + 0.8 * double(i) / double(m_days.size());
            total += growth * (0.8 + 0.4 * m_dice.unit());
            m_cumulativeWeight.push_back(total);
        }
    }

    // The working day on or after day; one past the last when day lies beyond it.
    int workingDayFrom(const QDate &day) const
    {
        const qint64 offset = m_firstCalendarDay.daysTo(day);
        // Days before the first calendar day map to the first working day.
        if (offset < 0)
            return 0;
        // Days past the last calendar day give one past the last working day, which callers treat
        // as out of range.
        if (offset >= qint64(m_dayIndex.size()))
            return int(m_days.size());
        return m_dayIndex[std::size_t(offset)];
    }

    void planPatients()
    {
        const qint64 count = scaled(50000);
        m_people.reserve(std::size_t(count));
        const double total = m_cumulativeWeight.back();
        for (qint64 i = 0; i < count; ++i) {
            // Registrations follow the clinic's growth; patient 1 came on the first day.
            int day = 0;
            if (i > 0) {
                // Patient i gets a point inside the i-th equal slice of the total weight, so
                // registration days never decrease with the patient number; writeAppointments
                // relies on that order for its binary search.
                const double at = (double(i) + m_dice.unit()) / double(count) * total;
                day =
                    int(std::lower_bound(m_cumulativeWeight.begin(), m_cumulativeWeight.end(), at) -
                        m_cumulativeWeight.begin());
                // Guards against a point at the very end of the total, where lower_bound could
                // return one past the last day.
                day = std::min(day, int(m_days.size()) - 1);
            }
            m_registrationDay.push_back(day);
            m_people.push_back(person(i, dayOf(day)));
        }
    }

    Person person(qint64 index, const QDate &registered)
    {
        Person p;
        p.adi = upper(m_dice.pick(V::womenNames));
        // About one patient in ten gets a second given name.
        if (m_dice.chance(0.1))
            p.adi += u' ' + upper(m_dice.pick(V::womenNames));
        p.soyadi = upper(m_dice.pick(V::surnames));
        p.babaAdi = upper(m_dice.pick(V::menNames));
        p.anneAdi = upper(m_dice.pick(V::womenNames));
        // Raising the roll to 1.4 skews ages young within 17..47: a roll of 0.5 gives 0.5^1.4 ≈
        // 0.38, so 17 + 11.7 and age 28.
        const int age = int(17 + 31 * std::pow(m_dice.unit(), 1.4));
        // Birth is counted back from the registration day, so the age is as it was at
        // registration.
        p.birth = registered.addYears(-age).addDays(-m_dice.between(0, 364));
        p.tc = identityNumber(index, m_options.seed);
        p.telefon = phone(m_dice);
        if (m_dice.chance(0.6))
            p.telefon2 = phone(m_dice);
        p.adres = QStringLiteral("%1 No:%2 D:%3 %4")
                      .arg(m_dice.pick(V::streets))
                      .arg(m_dice.between(1, 120))
                      .arg(m_dice.between(1, 24))
                      .arg(m_dice.pick(V::districts));
        // Only the first given name goes into the address, so double names do not lengthen it.
        if (m_dice.chance(0.3))
            p.email = asciiLower(p.adi.section(u' ', 0, 0)) + u'.' + asciiLower(p.soyadi) +
                      QString::number(m_dice.between(1, 99)) + QStringLiteral("@gmail.com");
        p.kanGrubu = m_dice.pick(patientBloodGroups);
        p.esKanGrubu = m_dice.chance(0.5) ? m_dice.pick(patientBloodGroups) : QString();
        // Married is 0, and only married patients get a spouse occupation and any pregnancies
        // below.
        const int marital = m_dice.weighted({{0, 80}, {1, 15}, {2, 3}, {3, 2}});
        p.medeniHali = QStringList{QStringLiteral("Evli"), QStringLiteral("Bekar"),
                                   QStringLiteral("Nişanlı"), QStringLiteral("Sözlü")}[marital];
        p.meslek = m_dice.pick(V::occupations);
        p.esMeslek = marital == 0 ? m_dice.pick(V::occupations) : QString();
        p.referans = m_dice.pick(V::referralSources);
        p.boy = QString::number(m_dice.between(150, 180));
        p.kilo = QString::number(m_dice.between(48, 95));
        p.sigara = m_dice.chance(0.2) ? QStringLiteral("Var") : QStringLiteral("Yok");
        p.alerji = m_dice.chance(0.1) ? QStringLiteral("Penisilin") : QStringLiteral("Yok");
        p.aileviHastaliklar = m_dice.chance(0.3)
                                  ? QStringLiteral("Annede diyabet, babada hipertansiyon")
                                  : QStringLiteral("Yok");
        p.gecirmisHastaliklar =
            m_dice.chance(0.2) ? QStringLiteral("Hipotiroidi") : QStringLiteral("Yok");
        p.gecirmisAmeliyatlar =
            m_dice.chance(0.2) ? QStringLiteral("Apendektomi, sezaryen") : QStringLiteral("Yok");
        p.kullandigiIlaclar =
            m_dice.chance(0.15) ? QStringLiteral("Levotiroksin 50 mcg") : QStringLiteral("Yok");
        p.gravida = marital == 0 ? int(m_dice.between(0, 4)) : 0;
        // Parity is at most gravida and abortus is the rest, so the three always add up.
        p.parity = p.gravida > 0 ? int(m_dice.between(0, p.gravida)) : 0;
        p.abortus = p.gravida - p.parity;
        // Half of those under 44 register 35 to 150 days after their LMP, so they are pregnant on
        // registration.
        if (age < 44 && m_dice.chance(0.5))
            p.lmp = registered.addDays(-m_dice.between(35, 150));
        // Registration falls between 08:30 and 16:30 on the registration day.
        p.registered = QDateTime(registered, QTime(8, 30).addSecs(m_dice.between(0, 8 * 3600)));
        return p;
    }

    void planVisits()
    {
        const int lastDay = int(m_days.size()) - 1;
        // Patient 1 comes back regularly over all the years, the last time today.
        for (int j = 0; j < SyntheticClinic::LongStandingExaminations; ++j) {
            Visit visit;
            visit.patient = 0;
            // Spread evenly so the first visit is on day 0 and the last on the last working day;
            // with 10 examinations over working days 0..600, visit j falls on j*600/9.
            visit.day = int(qint64(j) * lastDay / (SyntheticClinic::LongStandingExaminations - 1));
            visit.first = j == 0;
            visit.order = m_dice.key();
            m_visits.push_back(visit);
        }
        // Everyone else: a first visit and on average four or five follow-ups a few weeks apart.
        for (int patient = 1; patient < int(m_people.size()); ++patient) {
            int day = m_registrationDay[std::size_t(patient)];
            Visit visit;
            visit.patient = patient;
            visit.day = day;
            visit.first = true;
            visit.order = m_dice.key();
            m_visits.push_back(visit);
            int followUps = 0;
            // Each step stops with chance 0.19, so follow-ups average about four, capped at 24.
            while (followUps < 24 && !m_dice.chance(0.19))
                ++followUps;
            for (int k = 0; k < followUps; ++k) {
                // Each follow-up is 14 to 56 calendar days after the previous visit, moved forward
                // to a working day.
                day = workingDayFrom(dayOf(day).addDays(m_dice.between(14, 56)));
                // A follow-up past the last day ends the patient's series.
                if (day > lastDay)
                    break;
                visit.day = day;
                visit.first = false;
                visit.order = m_dice.key();
                m_visits.push_back(visit);
            }
        }
        // Today is a busy day even in a small clinic.
        const qint64 busyDay = std::max<qint64>(12, scaled(100));
        qint64 today = std::count_if(m_visits.begin(), m_visits.end(),
                                     [lastDay](const Visit &v) { return v.day == lastDay; });
        while (today < busyDay) {
            Visit visit;
            // Patient 1 is left out because her visits are already fixed.
            visit.patient = int(m_dice.between(1, qint64(m_people.size()) - 1));
            visit.day = lastDay;
            visit.order = m_dice.key();
            const bool already =
                std::any_of(m_visits.begin(), m_visits.end(), [&visit](const Visit &v) {
                    return v.day == visit.day && v.patient == visit.patient;
                });
            // A patient already coming today is skipped, so no patient has two admissions on the
            // last day.
            if (already || m_registrationDay[std::size_t(visit.patient)] == lastDay)
                continue;
            m_visits.push_back(visit);
            ++today;
        }
        // The queue of each day; patient 1 is examined first today.
        std::sort(m_visits.begin(), m_visits.end(), [](const Visit &a, const Visit &b) {
            if (a.day != b.day)
                return a.day < b.day;
            if ((a.patient == 0) != (b.patient == 0))
                return a.patient == 0;
            return a.order < b.order;
        });
        for (Visit &visit : m_visits) {
            const Person &p = m_people[std::size_t(visit.patient)];
            // Services are chosen after sorting so that the draws happen in the final visit order.
            visit.service = serviceFor(p, dayOf(visit.day), visit.first);
            if (visit.patient == 0) {
                // Patient 1's visits are always completed, so her examinations run over every
                // year.
                visit.status = Status::Done;
            } else {
                // Out of 1000: 800 completed, 90 absent, 65 cancelled and 45 still waiting;
                // planLastDay then overrides the statuses of today's visits.
                switch (m_dice.weighted({{0, 800}, {1, 90}, {2, 65}, {3, 45}})) {
                case 0:
                    visit.status = Status::Done;
                    break;
                case 1:
                    visit.status = Status::Absent;
                    break;
                case 2:
                    visit.status = Status::Cancelled;
                    break;
                default:
                    visit.status = Status::Waiting;
                    break;
                }
            }
            visit.billed = !m_dice.chance(0.1);
        }
    }

    int serviceFor(const Person &p, const QDate &day, bool first)
    {
        // A follow-up has a 35% chance of being a control visit; first visits never are.
        if (!first && m_dice.chance(0.35))
            return Kontrol;
        if (p.pregnantOn(day))
            return m_dice.weighted(
                {{GebelikTakibi, 45}, {Muayene, 30}, {DetayliUsg, 15}, {Nst, 10}});
        return m_dice.weighted({{Muayene, 45}, {Jinekolojik, 35}, {Smear, 12}, {Spiral, 8}});
    }

    // Today: the first half examined, a few who did not come or cancelled, the rest waiting,
    // among them an ordinary visit and a control visit of a patient examined before.
    void planLastDay()
    {
        const int lastDay = int(m_days.size()) - 1;
        std::vector<Visit *> today;
        for (Visit &visit : m_visits)
            if (visit.day == lastDay)
                today.push_back(&visit);
        // With 100 visits today, 55 are completed, 5 absent, 3 cancelled and the remaining 37
        // wait; absent and cancelled are at least one each.
        const std::size_t count = today.size();
        const std::size_t done = count * 55 / 100;
        const std::size_t absent = done + std::max<std::size_t>(1, count * 5 / 100);
        const std::size_t cancelled = absent + std::max<std::size_t>(1, count * 3 / 100);
        // Patient 1 sorts first today, so she is always among the completed visits.
        for (std::size_t i = 0; i < count; ++i)
            today[i]->status = i < done        ? Status::Done
                               : i < absent    ? Status::Absent
                               : i < cancelled ? Status::Cancelled
                                               : Status::Waiting;

        // Who has been examined before today (the visits are in day order).
        std::vector<bool> examined(m_people.size(), false);
        // Statuses before today are already final here, so this marks everyone with an earlier
        // completed visit.
        for (const Visit &visit : m_visits)
            if (visit.day < lastDay && visit.status == Status::Done)
                examined[std::size_t(visit.patient)] = true;
        Visit *control = nullptr;
        Visit *ordinary = nullptr;
        // The first pass looks among the waiting visits for a control visit of a patient seen
        // before and for any non-control visit.
        for (std::size_t i = cancelled; i < count; ++i) {
            Visit *visit = today[i];
            if (!control && visit->service == Kontrol && examined[std::size_t(visit->patient)])
                control = visit;
            else if (!ordinary && visit->service != Kontrol)
                ordinary = visit;
        }
        // Without such a control visit, a waiting patient seen before is turned into one.
        for (std::size_t i = cancelled; i < count && !control; ++i)
            if (today[i] != ordinary && examined[std::size_t(today[i]->patient)]) {
                control = today[i];
                control->service = Kontrol;
                control->first = false;
            }
        // Without an ordinary visit, any other waiting visit is made an ordinary examination.
        for (std::size_t i = cancelled; i < count && !ordinary; ++i)
            if (today[i] != control) {
                ordinary = today[i];
                ordinary->service = Muayene;
            }
        // BenchClinic looks for exactly these two waiting visits, so a clinic without them is
        // refused here.
        if (!control || !ordinary)
            throw DatabaseError(QStringLiteral("Son gün bekleyen bir muayene ve bir kontrol "
                                               "hastası üretilemedi."));
    }

    void writeSettings()
    {
        // The logo is drawn into the clinic's folder, and its absolute path is stored in all three
        // logo columns.
        const QString logo = QDir(m_folder).absoluteFilePath(QStringLiteral("klinik-logo.png"));
        drawLogo(logo);
        RowWriter(m_db, QStringLiteral("Ayarlar"),
                  QStringLiteral("AYAR_NO UNVAN DOKTOR_ADI MESLEK_ADI TELEFON ADRES WEBSITE "
                                 "ANASAYFA_LOGO GIRIS_LOGO CIKTI_KARE_LOGO"))
            .write({1, QStringLiteral("ÖZEL KORVELA KADIN DOĞUM POLİKLİNİĞİ"),
                    QStringLiteral("Op. Dr. Ayşe YILMAZ"),
                    QStringLiteral("Kadın Hastalıkları ve Doğum Uzmanı"),
                    QStringLiteral("0312 555 12 34"),
                    QStringLiteral("Atatürk Bulvarı No:112 Kat:3 Çankaya/Ankara"),
                    QStringLiteral("www.korvelaklinik.com.tr"), logo, logo, logo});
        RowWriter(m_db, QStringLiteral("SMS_AYARI"),
                  QStringLiteral("NO ORGINATOR SMS_RANDEVU_KAYIT SMS_RANDEVU_YAKLASTI AKTIFLIK"))
            .write({1, QStringLiteral("KORVELA"),
                    QStringLiteral("Sayın {isim}, randevunuz {tarih} tarihinde oluşturuldu."),
                    QStringLiteral("Sayın {isim}, randevunuz iptal edildi."), 0});

        // The two services of a new database get their fixed dates; the rest are added.
        const QString opened = DateText::toSqlDate(dayOf(0)).toString();
        const QList<V::ServiceDefinition> &services = V::services;
        RowWriter addService(
            m_db, QStringLiteral("MUAYENE_ISLEM_TANIMLARI"),
            QStringLiteral(
                "HIZMET_NO HIZMETIN_TANIMI HIZMETIN_FIYATI EKLENME_TARIHI DUZENLEME_TARIHI RENK"));
        for (qsizetype i = 0; i < services.size(); ++i) {
            const V::ServiceDefinition &service = services[i];
            const QVariantList values{
                i + 1,  service.name, Money::fromLira(service.priceLira).units(),
                opened, opened,       service.colour.isEmpty() ? QVariant() : service.colour};
            // A new database already has the first services, so those are updated in place and
            // only the rest are inserted; an empty colour is stored as NULL.
            if (m_db.scalar(QStringLiteral("SELECT 1 FROM MUAYENE_ISLEM_TANIMLARI WHERE "
                                           "HIZMET_NO = ?"),
                            {i + 1})
                    .isValid())
                m_db.update(QStringLiteral("MUAYENE_ISLEM_TANIMLARI"),
                            {{QStringLiteral("HIZMETIN_TANIMI"), values[1]},
                             {QStringLiteral("HIZMETIN_FIYATI"), values[2]},
                             {QStringLiteral("EKLENME_TARIHI"), values[3]},
                             {QStringLiteral("DUZENLEME_TARIHI"), values[4]},
                             {QStringLiteral("RENK"), values[5]}},
                            QStringLiteral("HIZMET_NO = ?"), {i + 1});
            else
                addService.write(values);
        }

        RowWriter dose(m_db, QStringLiteral("RECETEADETISIMLERI"), QStringLiteral("AdetAdı"));
        for (const QString &text : V::doses)
            dose.write({text});
        RowWriter usage(m_db, QStringLiteral("RECETEKULLANIMSEKLIISIMLERI"),
                        QStringLiteral("KullanimSekliAdı"));
        for (const QString &text : V::usages)
            usage.write({text});
        RowWriter drug(m_db, QStringLiteral("ilacListesi"),
                       QStringLiteral("ilacAdi etkenMadde favori"));
        for (qsizetype i = 0; i < V::drugs.size(); ++i) {
            const QString &name = V::drugs[i];
            // The drug name is upper-cased, its first word is kept as the active ingredient in its
            // own spelling, and the first ten are favourites while the rest get NULL.
            drug.write({upper(name), name.section(u' ', 0, 0), i < 10 ? QVariant(1) : QVariant()});
        }
    }

    void drawLogo(const QString &file)
    {
        // A 760×240 image: a gradient band along the bottom, a ring on the left and two lines of
        // text beside it.
        QImage image(760, 240, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        QLinearGradient band(0, 0, 760, 0);
        band.setColorAt(0, QColor(0x1E, 0x88, 0x8C));
        band.setColorAt(1, QColor(0x9F, 0xD8, 0xD3));
        painter.fillRect(QRect(0, 190, 760, 50), band);
        painter.setBrush(QColor(0x1E, 0x88, 0x8C));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QPoint(120, 95), 80, 80);
        painter.setBrush(Qt::white);
        painter.drawEllipse(QPoint(120, 95), 45, 45);
        painter.setPen(QColor(0x1E, 0x88, 0x8C));
        QFont font = painter.font();
        font.setPixelSize(54);
        font.setBold(true);
        painter.setFont(font);
        painter.drawText(QRect(230, 30, 520, 80), Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("KORVELA"));
        font.setPixelSize(26);
        font.setBold(false);
        painter.setFont(font);
        painter.drawText(QRect(230, 105, 520, 50), Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("Kadın Doğum Polikliniği"));
        painter.end();
        // A logo that cannot be saved stops generation, since the settings row points at this
        // file.
        if (!image.save(file, "PNG"))
            throw DatabaseError(QStringLiteral("Logo yazılamadı: %1").arg(file));
    }

    // The catalogue a new database brings along is kept; an empty one gets ours.
    void writeCatalogue()
    {
        // An existing catalogue is kept in its stored order.
        QSqlQuery existing = m_db.exec(QStringLiteral("SELECT kod, tanim FROM ICDtaniListesi "
                                                      "ORDER BY no"));
        while (existing.next())
            m_catalogue.push_back({existing.value(0).toString(), existing.value(1).toString()});
        if (m_catalogue.empty()) {
            RowWriter writer(m_db, QStringLiteral("ICDtaniListesi"),
                             QStringLiteral("kod tanim favori"));
            for (qsizetype i = 0; i < V::diagnoses.size(); ++i) {
                const V::Diagnosis &diagnosis = V::diagnoses[i];
                // Every fifth code is marked favourite.
                writer.write({diagnosis.code, diagnosis.description,
                              i % 5 == 0 ? QVariant(1) : QVariant(0)});
                m_catalogue.push_back(diagnosis);
            }
        }
        for (const V::Diagnosis &diagnosis : m_catalogue) {
            // Codes beginning with "O" or "Z3" go to the pool drawn for pregnant patients, all
            // others to the gynaecology pool.
            const bool obstetric =
                diagnosis.code.startsWith(u'O') || diagnosis.code.startsWith(QStringLiteral("Z3"));
            (obstetric ? m_obstetricCodes : m_gynaecologyCodes).push_back(diagnosis);
        }
        // If either pool is empty it falls back to the whole catalogue, so drawing diagnoses never
        // meets an empty pool.
        if (m_obstetricCodes.empty())
            m_obstetricCodes = m_catalogue;
        if (m_gynaecologyCodes.empty())
            m_gynaecologyCodes = m_catalogue;
        m_counts.catalogueCodes = qint64(m_catalogue.size());
    }

    // Admissions day by day with what each completed visit left behind, one transaction a year.
    void writeTimeline()
    {
        // Only completed, billed, non-control visits can get a charge.
        std::size_t eligible = 0;
        for (const Visit &visit : m_visits)
            eligible +=
                visit.status == Status::Done && visit.billed && visit.service != Kontrol ? 1 : 0;
        // A charge writes two ledger rows and is mostly paid at once: about three rows each.
        m_chargeChance =
            std::min(1.0, double(scaled(100000)) / (2.95 * double(qMax<std::size_t>(1, eligible))));
        Writers writers(m_db);
        std::size_t i = 0;
        while (i < m_visits.size()) {
            const int year = dayOf(m_visits[i].day).year();
            // One transaction per calendar year; visits are in day order, so each year is one
            // unbroken run.
            m_db.transaction([&] {
                while (i < m_visits.size() && dayOf(m_visits[i].day).year() == year) {
                    std::size_t end = i;
                    // Each day's run of visits is found first, so every visit knows its place in
                    // the queue and the queue's length.
                    while (end < m_visits.size() && m_visits[end].day == m_visits[i].day)
                        ++end;
                    for (std::size_t k = i; k < end; ++k)
                        writeVisit(writers, m_visits[k], int(k - i) + 1, int(end - i));
                    i = end;
                }
            });
        }
    }

    // Each table's prepared insert is made once and reused for every visit.
    struct Writers
    {
        explicit Writers(Database &db)
            : admission(
                  db, QStringLiteral("Randevu"),
                  QStringLiteral("sira TCNo DosyaNo islem Tarih Saat Kayit MusteriNo Sonuc NOT "
                                 "Kabul AdiSoyadi HastaYasi FATURALI PROTOKOL_NO KONTROL Gebelik"))
            , examination(
                  db, QStringLiteral("MUAYENE_TAKIP"),
                  QStringLiteral(
                      "HASTA_NO HASTA_ADI HASTA_SOYADI HASTA_TC TARIH SAAT MUAYENE_NOT "
                      "SIKAYET_HIKAYESI HASTA_G HASTA_P HASTA_O HASTA_Y HASTA_DC HASTA_A HASTA_EXU "
                      "HASTA_TA HASTA_KILO HASTA_KADINKANGRUBU HASTA_ERKEKKANGRUBU HASTA_SAT "
                      "HASTA_ADETDUZENI HASTA_KORUNMAYONTEMI HASTA_AILEVIHASTALIKLAR "
                      "HASTA_GECIRDIGIHASTALIKLAR HASTA_OPERASYONLAR HASTA_KULLANDIGIILACLAR "
                      "HASTA_FIZIKMUAYENE HASTA_VAJEN HASTA_SERVIKS HASTA_UTERUS HASTA_ADNEKSLER "
                      "HASTA_USG HASTA_NST HASTA_TEDAVI HASTA_ENSONDOGUMSEKLI FATURALI FATURA_TIPI "
                      "FATURA_FIYATI FATURA_HIZMET_NO PROTOKOL_NO KONTROL GEBELIK_RUTINLERI "
                      "JMUAYENE JUSG JSONUC Gebelik"))
            , diagnosis(db, QStringLiteral("ICD_MUAYENE"),
                        QStringLiteral("ICD_kodu ICD_aciklama Hasta_No Hasta_AdiSoyadi Muayene_No "
                                       "Tarih Saat Kayit PROTOKOL_NO"))
            , prescription(db, QStringLiteral("ANA_Receteler"),
                           QStringLiteral("MusteriNo ReceteKodu ReceteTarihi not "
                                          "Musteri_AdiSoyadi Muayene_No Tarih Saat Kayit "
                                          "PROTOKOL_NO TANI"))
            , prescriptionLine(
                  db, QStringLiteral("Receteler"),
                  QStringLiteral("MusteriNo ReceteKodu ReceteTarihi not Musteri_AdiSoyadi "
                                 "Muayene_No Tarih Saat Kayit ILAC_ADI ILAC_ADET ILAC_KULLANIM "
                                 "HASTA_TC HASTA_DOSYANO HASTA_TANI1 HASTA_TANI2 HASTA_TANI3 "
                                 "HASTA_TANI4 HASTA_TANI5 HASTA_TANI6 PROTOKOL_NO"))
            , ledger(db, QStringLiteral("ODEME_CIZELGESI"),
                     QStringLiteral("HASTA_NO HASTA_ADI ISLEM_ADI TUTAR ODEME_TURU ACIKLAMA TARIH"))
            , epicrisis(db, QStringLiteral("EPIKRIZ"),
                        QStringLiteral("SIKAYET OZGECMIS SOYGECMIS KULLANDIGIILACLAR "
                                       "MUAYENEBULGULARI KLINIK_IZLEM KARARSONUC ONERILER TARIH "
                                       "ENSON_DUZENLEMETARIHI HASTA_NO MUAYENE_NO HASTA_ADISOYADI "
                                       "PROTOKOL_NO"))
            , ultrasound(db, QStringLiteral("DETAYLI_USG"),
                         QStringLiteral("HASTA_NO HASTA_ADI TARIH SAT HAFTA TERMIN BPD HC AC FL "
                                        "EFW CRL NORMAL_BULGULAR PROTOKOL_NO"))
        {
        }
        RowWriter admission;
        RowWriter examination;
        RowWriter diagnosis;
        RowWriter prescription;
        RowWriter prescriptionLine;
        RowWriter ledger;
        RowWriter epicrisis;
        RowWriter ultrasound;
    };

    void writeVisit(Writers &w, const Visit &visit, int sira, int queueLength)
    {
        Person &p = m_people[std::size_t(visit.patient)];
        const qint64 patientNo = visit.patient + 1;
        const QDate day = dayOf(visit.day);
        // The day's queue spreads from 09:00 to 17:00.
        const int slot = 8 * 3600 / queueLength;
        const QTime admitted =
            QTime(9, 0).addSecs((sira - 1) * slot + int(m_dice.between(0, qMax(0, slot - 1))));
        const QDateTime stamp(day, admitted);
        const V::ServiceDefinition &service = V::services[visit.service];
        const bool control = visit.service == Kontrol;
        const bool pregnant = p.pregnantOn(day);
        // 3 for a detailed ultrasound, otherwise 1 when the patient is pregnant that day and 2
        // when not; written to the Gebelik columns.
        const qint64 kind = visit.service == DetayliUsg ? 3 : pregnant ? 1 : 2;
        // Every admission takes the next protocol number, whatever its status.
        const QString protocol = QString::number(m_nextProtocol++);
        const QString complaint = m_dice.chance(0.7) ? m_dice.pick(V::complaints) : QString();

        QString sonuc;
        QString kabul;
        switch (visit.status) {
        case Status::Done:
            sonuc = QStringLiteral("Bitti");
            kabul = QStringLiteral("1");
            break;
        case Status::Absent:
            sonuc = QStringLiteral("Gelmedi");
            kabul = QStringLiteral("2");
            break;
        case Status::Cancelled:
            sonuc = QStringLiteral("İptal");
            kabul = QStringLiteral("3");
            break;
        case Status::Waiting:
            // A waiting control visit is marked "Kontrol" and an ordinary one "Bekliyor";
            // BenchClinic looks for these values.
            sonuc = control ? QStringLiteral("Kontrol") : QStringLiteral("Bekliyor");
            kabul = QStringLiteral("0");
            break;
        }
        const bool unbilled = visit.status == Status::Done && !visit.billed;
        // The file number comes from the patient number through FileNumber::forPatient, as in the
        // patient row.
        w.admission.write({sira, p.tc, QString::number(FileNumber::forPatient(patientNo)),
                           service.name, DateText::toSqlDate(day), DateText::toSqlTime(admitted),
                           DateText::toSqlStamp(stamp), patientNo, sonuc, complaint, kabul,
                           p.fullName(), AgeText::between(p.birth, day), unbilled ? 1 : 0, protocol,
                           control ? 1 : 0, kind});
        ++m_counts.admissions;
        if (visit.day == int(m_days.size()) - 1)
            ++m_counts.lastDayAdmissions;
        // Only completed visits leave an examination, diagnoses, prescriptions and charges.
        if (visit.status != Status::Done)
            return;

        // The examination starts 10 to 80 minutes after admission.
        const QDateTime examined = stamp.addSecs(m_dice.between(10 * 60, 80 * 60));
        const QVariant date = DateText::toSqlDate(day);
        const QVariant time = DateText::toSqlTime(examined.time());
        const QVariant moment = DateText::toSqlStamp(examined);
        // Control visits are free; others use the service's price converted from lira.
        const qint64 price = control ? 0 : Money::fromLira(service.priceLira).units();
        // An admission without a complaint still gets one for its examination.
        const QString sikayet = complaint.isEmpty() ? m_dice.pick(V::complaints) : complaint;
        const QString tedavi = m_dice.pick(V::treatments);
        // One statement per part, so that the dice are thrown in the same order everywhere.
        QVariantList values{patientNo,
                            p.adi,
                            p.soyadi,
                            p.tc,
                            date,
                            time,
                            m_dice.chance(0.6) ? m_dice.pick(V::notes) : QString(),
                            sikayet};
        values += p.obstetricCounts();
        values += QVariantList{
            QStringLiteral("%1/%2").arg(m_dice.between(10, 13) * 10).arg(m_dice.between(6, 8) * 10),
            p.kilo,
            examinationSpelling(p.kanGrubu),
            examinationSpelling(p.esKanGrubu),
            pregnant ? DateText::toText(p.lmp) : QString(),
            pregnant
                ? QString()
                : (m_dice.chance(0.8) ? QStringLiteral("Düzenli") : QStringLiteral("Düzensiz")),
            pregnant ? QString() : m_dice.pick(V::contraceptions),
            p.aileviHastaliklar,
            p.gecirmisHastaliklar,
            p.gecirmisAmeliyatlar,
            p.kullandigiIlaclar,
            pregnant ? m_dice.pick(V::pregnancyFindings) : QString(),
            pregnant ? QString() : QStringLiteral("Doğal"),
            pregnant ? QString() : m_dice.pick(V::cervixFindings),
            pregnant ? QString() : QStringLiteral("AV, normal boyutta"),
            pregnant ? QString() : QStringLiteral("Bilateral doğal"),
            pregnant ? m_dice.pick(V::pregnancyUltrasounds) : QString(),
            pregnant && visit.service == Nst ? QStringLiteral("Reaktif NST") : QString(),
            pregnant ? tedavi : QString(),
            p.parity > 0
                ? (m_dice.chance(0.5) ? QStringLiteral("Normal Doğum") : QStringLiteral("Sezeryan"))
                : QString(),
            visit.billed ? 1 : 0,
            control ? V::services[Kontrol].name : service.name,
            price,
            control ? Kontrol + 1 : visit.service + 1,
            protocol,
            control ? 1 : 0,
            pregnant ? QStringLiteral("Hemogram, TİT, kan şekeri istendi") : QString(),
            pregnant ? QString() : QStringLiteral("Spekulum ile bakıldı, akıntı yok."),
            pregnant ? QString() : m_dice.pick(V::gynaecologyUltrasounds),
            pregnant ? QString() : tedavi,
            kind};
        // The examination number comes from the insert and ties the diagnoses, epicrisis and
        // prescription to it.
        const qint64 examinationNo = w.examination.write(values);
        ++m_counts.examinations;

        // One to three diagnoses, attached in the order the doctor chose them.
        const std::vector<V::Diagnosis> &pool = pregnant ? m_obstetricCodes : m_gynaecologyCodes;
        // Between one and three, but never more than the pool holds, so the loop below can always
        // find that many distinct codes.
        const int diagnosisCount = int(m_dice.between(1, std::min<qint64>(3, qint64(pool.size()))));
        std::vector<const V::Diagnosis *> chosen;
        while (int(chosen.size()) < diagnosisCount) {
            const V::Diagnosis *candidate = &m_dice.pick(pool);
            // Codes are compared by address, so duplicates are rejected.
            if (std::find(chosen.begin(), chosen.end(), candidate) == chosen.end())
                chosen.push_back(candidate);
        }
        for (std::size_t k = 0; k < chosen.size(); ++k) {
            w.diagnosis.write({chosen[k]->code, chosen[k]->description, patientNo, p.fullName(),
                               qint64(k + 1), date, time, moment, protocol});
            ++m_counts.diagnoses;
        }

        // Every eighth examination has an epicrisis; every detailed ultrasound of a pregnancy
        // its report. Neither throws the dice, so the rest of the clinic stays as it was.
        if (examinationNo % 8 == 0) {
            w.epicrisis.write({sikayet,
                               QStringLiteral("Geçirdiği Hastalıklar : ") + p.gecirmisHastaliklar +
                                   QStringLiteral("\r\nGeçirdiği Ameliyatlar : ") +
                                   p.gecirmisAmeliyatlar,
                               p.aileviHastaliklar, p.kullandigiIlaclar, QString(),
                               QStringLiteral("Kontrole çağrıldı."), tedavi, QString(), date,
                               moment, patientNo, examinationNo, p.fullName(), protocol});
            ++m_counts.epicrises;
        }
        if (pregnant && visit.service == DetayliUsg) {
            writeUltrasound(w, p, patientNo, day, protocol);
            ++m_counts.ultrasounds;
        }
        // About three examinations in four get a prescription.
        if (m_dice.chance(0.75))
            writePrescription(w, p, patientNo, examinationNo, examined, protocol, chosen);
        if (visit.billed && !control && m_dice.chance(m_chargeChance))
            writeCharge(w, p, patientNo, service, examined);
    }

    // Measurements that grow with the pregnancy along the middle of the usual curves.
    void writeUltrasound(Writers &w, const Person &p, qint64 patientNo, const QDate &day,
                         const QString &protocol)
    {
        // Pregnant patients have a valid LMP, so the days count from it.
        const qint64 days = p.lmp.daysTo(day);
        const double weeks = days / 7.0;
        const auto mm = [](double value) { return QString::number(std::lround(value)); };
        QString bpd, hc, ac, fl, efw, crl;
        if (weeks < 14) {
            // Before 14 weeks only CRL is given; on day 70, (70 - 23.73) / 8.052 ≈ 5.75, squared
            // about 33 mm, and a negative root leaves it empty.
            const double root = (days - 23.73) / 8.052;
            crl = root > 0 ? mm(root * root) : QString();
        } else {
            // From 14 weeks the measurements are linear in the weeks: at 20 weeks BPD 48, HC 174,
            // AC 174 and FL 36.
            const FetalBiometry::Measurements m{2.5 * weeks - 2, 9 * weeks - 6, 9.2 * weeks - 10,
                                                2 * weeks - 4, std::nullopt};
            bpd = mm(*m.bpd);
            hc = mm(*m.hc);
            ac = mm(*m.ac);
            fl = mm(*m.fl);
            if (const auto weight = FetalBiometry::estimatedWeight(m))
                efw = mm(*weight);
        }
        // 150 days are written as "21 Haftalık 3 Günlük ", and the expected day of birth is the
        // LMP plus 280 days.
        w.ultrasound.write({patientNo, p.fullName(), DateText::toSqlDate(day),
                            DateText::toSqlDate(p.lmp),
                            QStringLiteral("%1 Haftalık %2 Günlük ").arg(days / 7).arg(days % 7),
                            DateText::toText(p.lmp.addDays(280)), bpd, hc, ac, fl, efw, crl,
                            QStringLiteral("Fetal organlar normal sınırlar içinde "
                                           "değerlendirilmiştir."),
                            protocol});
    }

    void writePrescription(Writers &w, const Person &p, qint64 patientNo, qint64 examinationNo,
                           const QDateTime &examined, const QString &protocol,
                           const std::vector<const V::Diagnosis *> &diagnoses)
    {
        // Written one to ten minutes after the examination.
        const QDateTime written = examined.addSecs(m_dice.between(60, 600));
        const QVariant date = DateText::toSqlDate(written.date());
        const QVariant time = DateText::toSqlTime(written.time());
        const QVariant moment = DateText::toSqlStamp(written);
        // The code follows the last drug line written, as the prescription screen makes it.
        const QString code =
            QStringLiteral("1%1").arg(m_counts.prescriptionLines + 1, 9, 10, QLatin1Char('0'));
        const QString note = m_dice.chance(0.3) ? m_dice.pick(V::notes) : QString();
        w.prescription.write({QString::number(patientNo), code, date, note, p.fullName(),
                              examinationNo, date, time, moment, protocol,
                              diagnoses.front()->description});
        ++m_counts.prescriptions;
        QStringList lines;
        for (const V::Diagnosis *diagnosis : diagnoses)
            lines << diagnosis->code + u' ' + diagnosis->description;
        // Padded to six, because each line has six diagnosis columns.
        while (lines.size() < 6)
            lines << QString();
        const int drugCount = int(m_dice.between(1, 4));
        QStringList drugs;
        // Draws until one to four different drug names are chosen.
        while (drugs.size() < drugCount) {
            const QString drug = upper(m_dice.pick(V::drugs));
            if (!drugs.contains(drug))
                drugs << drug;
        }
        for (const QString &drug : drugs) {
            w.prescriptionLine.write({QString::number(patientNo),
                                      code,
                                      date,
                                      note,
                                      p.fullName(),
                                      examinationNo,
                                      date,
                                      time,
                                      moment,
                                      drug,
                                      m_dice.pick(V::doses),
                                      m_dice.pick(V::usages),
                                      p.tc,
                                      QString::number(FileNumber::forPatient(patientNo)),
                                      lines[0],
                                      lines[1],
                                      lines[2],
                                      lines[3],
                                      lines[4],
                                      lines[5],
                                      protocol});
            ++m_counts.prescriptionLines;
        }
    }

    // A charge at the desk: two ledger rows, then most often one payment in full.
    void writeCharge(Writers &w, Person &p, qint64 patientNo, const V::ServiceDefinition &service,
                     const QDateTime &examined)
    {
        // Charged 5 to 30 minutes after the examination; 15% of charges get 50 to 200 lira off.
        const QDateTime at = examined.addSecs(m_dice.between(300, 1800));
        const Money price = Money::fromLira(service.priceLira);
        const Money discount =
            m_dice.chance(0.15) ? Money::fromLira(50 * m_dice.between(1, 4)) : Money();
        const Money total = price - discount;
        const QString description = QStringLiteral("İşlem Adı:") + service.name +
                                    QStringLiteral(" Tutar:") + total.toDisplay() +
                                    QStringLiteral(" İndirim: ") + discount.toDisplay();
        const QVariant moment = DateText::toSqlStamp(at);
        w.ledger.write({patientNo, p.fullName(), service.name, total.units(), QVariant(),
                        description, moment});
        // The second row repeats the description with no amount.
        w.ledger.write(
            {patientNo, p.fullName(), QVariant(), QVariant(), QVariant(), description, moment});
        m_counts.ledgerRows += 2;
        // The balance grows by the charge and falls by what is paid, so it ends as what is still
        // owed.
        p.balance += total.units();

        // 85% pay in full, 10% pay half now, and 5% pay nothing yet.
        const int payment = m_dice.weighted({{0, 85}, {1, 10}, {2, 5}});
        if (payment == 2)
            return;
        // With units in ten-thousandths, units/20000 is half the amount in whole lira: a 1500 lira
        // total pays 750.
        const Money paid = payment == 0 ? total : Money::fromLira(total.units() / 20000);
        // The payment is dated one minute after the charge.
        w.ledger.write({patientNo, p.fullName(), QVariant(), paid.units(),
                        m_dice.pick(V::paymentTypes),
                        payment == 0 ? QStringLiteral("Muayene ücreti")
                                     : QStringLiteral("Kalanı sonra ödenecek"),
                        DateText::toSqlStamp(at.addSecs(60))});
        ++m_counts.ledgerRows;
        p.balance -= paid.units();
    }

    void writePatients()
    {
        RowWriter writer(
            m_db, QStringLiteral("Hastalar"),
            QStringLiteral("no Adi Soyadi BabaAdi AnneAdi DogumTarihi DosyaNo Telefon Adres "
                           "Telefon2 E-Mail KanGrubu Sigara Alkol Boy Kilo Alerji HepatitB HIV "
                           "Diyabet AileviHastaliklar GecirmisOlduguHastaliklar "
                           "GecirmisOlduguAmeliyatlar KullandigiIlaclar NeredenDuydun Meslek "
                           "Gebelik GebelikTarihi MedeniHali TCNo Kayit HASTA_G HASTA_P HASTA_O "
                           "HASTA_Y HASTA_DC HASTA_A HASTA_EXU HASTA_TA ES_KANGRUBU ES_MESLEK "
                           "BEKLEYENODEME"));
        // Pregnancy on the patient row is judged on the last day, not on the registration day.
        const QDate lastDay = m_options.lastDay;
        for (std::size_t i = 0; i < m_people.size(); ++i) {
            const Person &p = m_people[i];
            const qint64 no = qint64(i) + 1;
            const bool pregnant = p.pregnantOn(lastDay);
            // The balance is written last, after the timeline has applied every charge and
            // payment.
            writer.write(
                QVariantList{no,
                             p.adi,
                             p.soyadi,
                             p.babaAdi,
                             p.anneAdi,
                             DateText::toSqlDate(p.birth),
                             FileNumber::forPatient(no),
                             p.telefon,
                             p.adres,
                             p.telefon2,
                             p.email,
                             p.kanGrubu,
                             p.sigara,
                             QStringLiteral("Yok"),
                             p.boy,
                             p.kilo,
                             p.alerji,
                             QStringLiteral("Negatif"),
                             QStringLiteral("Negatif"),
                             QStringLiteral("Yok"),
                             p.aileviHastaliklar,
                             p.gecirmisHastaliklar,
                             p.gecirmisAmeliyatlar,
                             p.kullandigiIlaclar,
                             p.referans,
                             p.meslek,
                             pregnant ? QStringLiteral("Gebelik Mevcut")
                                      : QStringLiteral("Gebelik Yok"),
                             DateText::toSqlDate(p.lmp),
                             p.medeniHali,
                             p.tc,
                             DateText::toSqlStamp(p.registered)} +
                p.obstetricCounts() +
                QVariantList{QStringLiteral("110/70"), p.esKanGrubu, p.esMeslek, p.balance});
        }
        m_counts.patients = qint64(m_people.size());
    }

    // Bookings in the calendar, also for the month ahead; most for patients already known.
    void writeAppointments()
    {
        RowWriter writer(m_db, QStringLiteral("RANDEVUGERCEK"),
                         QStringLiteral("HastaAdISOYADI SAAT TARIH TELEFON ACIKLAMA SIKAYET "
                                        "AKTIFLIK"));
        const qint64 count = scaled(20000);
        // Days run from the first working day to 30 days past the last day; a Sunday moves to the
        // Monday after it.
        const qint64 span = dayOf(0).daysTo(m_options.lastDay) + 30;
        for (qint64 i = 0; i < count; ++i) {
            QDate day = dayOf(0).addDays(m_dice.between(0, span));
            if (day.dayOfWeek() == Qt::Sunday)
                day = day.addDays(1);
            QString name;
            QString telephone;
            // The working day index of the booking; a booking past the last day gets one past the
            // last index, so all patients count as known.
            const int known = workingDayFrom(day);
            if (m_dice.chance(0.7) && known > 0) {
                // Registration days are sorted, so this counts the patients registered by that
                // day, and one of them is booked.
                const auto registered =
                    std::upper_bound(m_registrationDay.begin(), m_registrationDay.end(), known);
                const Person &p = m_people[std::size_t(m_dice.between(
                    0, qMax<qint64>(0, registered - m_registrationDay.begin() - 1)))];
                name = p.fullName();
                telephone = p.telefon;
            } else {
                name = upper(m_dice.pick(V::womenNames));
                name += u' ' + upper(m_dice.pick(V::surnames));
                telephone = phone(m_dice);
            }
            // Both draws run before weighted chooses, so the number of draws stays the same: 90%
            // fall between 09:00 and 17:30 and 10% between 08:00 and 21:30.
            const int halfHour = m_dice.weighted(
                {{int(m_dice.between(2, 19)), 90}, {int(m_dice.between(0, 27)), 10}});
            // Half-hour 5 gives "10:30".
            writer.write({name,
                          QStringLiteral("%1:%2")
                              .arg(8 + halfHour / 2, 2, 10, QLatin1Char('0'))
                              .arg(halfHour % 2 ? 30 : 0, 2, 10, QLatin1Char('0')),
                          DateText::toSqlDate(day), telephone,
                          m_dice.chance(0.5) ? QStringLiteral("Kontrol randevusu") : QString(),
                          m_dice.pick(V::complaints), 1});
        }
        m_counts.appointments = count;
    }

    // The two workstations ("1" at reception, "2" in the examination room) chat through the
    // day; the last messages to reception today are still unread.
    void writeChat()
    {
        RowWriter writer(m_db, QStringLiteral("CHAT"),
                         QStringLiteral("GONDEREN_ID ALICI_ID TARIH Okundu MESAJ"));
        const qint64 count = scaled(30000);
        std::vector<QDateTime> moments;
        moments.reserve(std::size_t(count));
        // All but three messages are read and fall between 09:00 and 17:00 on random working days;
        // sorting them keeps their row numbers in time order.
        for (qint64 i = 0; i < count - 3; ++i) {
            const QDate day = m_dice.pick(m_days);
            moments.push_back(QDateTime(day, QTime(9, 0).addSecs(m_dice.between(0, 8 * 3600))));
        }
        std::sort(moments.begin(), moments.end());
        for (const QDateTime &moment : moments) {
            const bool fromReception = m_dice.chance(0.5);
            writer.write({fromReception ? QStringLiteral("1") : QStringLiteral("2"),
                          fromReception ? QStringLiteral("2") : QStringLiteral("1"),
                          DateText::toSqlStamp(moment), 1, m_dice.pick(V::chatMessages)});
        }
        // The three unread messages go from "2" to "1" at 17:02, 17:05 and 17:09 on the last day,
        // before the benchmark clock's 17:30.
        for (int minute : {2, 5, 9})
            writer.write({QStringLiteral("2"), QStringLiteral("1"),
                          DateText::toSqlStamp(QDateTime(m_options.lastDay, QTime(17, minute))), 0,
                          m_dice.pick(V::chatMessages)});
        m_counts.chatMessages = count;
    }

    Database &m_db;
    QString m_folder;
    SyntheticClinic::Options m_options;
    Dice m_dice;
    SyntheticClinic::Counts m_counts;

    QDate m_firstCalendarDay;
    std::vector<QDate> m_days;
    std::vector<int> m_dayIndex; // days since m_firstCalendarDay -> working day index
    std::vector<double> m_cumulativeWeight;
    std::vector<Person> m_people;
    std::vector<int> m_registrationDay;
    std::vector<Visit> m_visits;
    std::vector<V::Diagnosis> m_catalogue;
    std::vector<V::Diagnosis> m_obstetricCodes;
    std::vector<V::Diagnosis> m_gynaecologyCodes;
    // Protocol numbers are given out one per admission in timeline order, counting up from this
    // value.
    qint64 m_nextProtocol = 7000000001;
    double m_chargeChance = 0;
};

} // namespace

SyntheticClinic::Counts SyntheticClinic::generate(const QString &folder, const Options &options)
{
    // A new database is created in the folder and then opened to be filled.
    Database::create(folder);
    Database db;
    db.open(folder, false);
    // Filling a new file in bulk: nothing to protect yet, so no syncing, and a large cache.
    db.exec(QStringLiteral("PRAGMA synchronous=OFF"));
    db.exec(QStringLiteral("PRAGMA journal_mode=MEMORY"));
    // A negative cache_size is in KiB in SQLite, so this asks for 262144 KiB, which is 256 MiB.
    db.exec(QStringLiteral("PRAGMA cache_size=-262144"));
    return Generator(db, folder, options).run();
}
