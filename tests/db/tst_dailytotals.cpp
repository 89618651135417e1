#include "ClinicFixture.h"
#include "SummaryRecount.h"
#include "core/Money.h"
#include "db/GeneralSummaryRepository.h"
#include "db/Migrations.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

const QDate First(2026, 3, 1);
constexpr int Days = 6;

// The periods the summary is asked for: all time, bounded on both sides, on one side only,
// one day, and days without rows.
const QList<std::pair<const char *, DatePeriod>> Periods = {
    {"tüm zamanlar", {}},
    {"aralık", {First.addDays(1), First.addDays(4)}},
    {"başlangıçtan", {First.addDays(3), std::nullopt}},
    {"sona kadar", {std::nullopt, First.addDays(2)}},
    {"tek gün", {First.addDays(5), First.addDays(5)}},
    {"satırsız", {First.addDays(30), First.addDays(40)}},
};

// The summary's figures for every period, as kept and as counted again, side by side.
void compareWithRecount(const Database &db, const char *when)
{
    for (const auto &[name, period] : Periods) {
        const QStringList kept =
            SummaryRecount::described(GeneralSummaryRepository(db).figures(period));
        const QStringList counted = SummaryRecount::recounted(db, period);
        QVERIFY2(kept == counted,
                 qPrintable(QStringLiteral("%1, %2: kept %3, counted %4")
                                .arg(QString::fromLatin1(when), QString::fromLatin1(name),
                                     kept.join(u' '), counted.join(u' '))));
    }
}

// Writes rows of the three counted tables, changes and deletes them at random (seeded), with
// what the program writes and what an older program or a hand may have left: days without a
// date, examinations without a service or with one that is gone, flags left empty.
class RandomWrites
{
public:
    RandomWrites(Database &db, quint32 seed)
        : m_db(db)
        , m_random(seed)
    {
    }

    void step()
    {
        switch (m_random.bounded(9)) {
        case 0:
        case 1:
            m_admissions << m_db.insert(
                QStringLiteral("Randevu"),
                {{QStringLiteral("Tarih"), day()}, {QStringLiteral("Kabul"), admissionCode()}});
            break;
        case 2:
        case 3:
            m_examinations << m_db.insert(QStringLiteral("MUAYENE_TAKIP"),
                                          {{QStringLiteral("TARIH"), day()},
                                           {QStringLiteral("FATURA_HIZMET_NO"), service()},
                                           {QStringLiteral("FATURA_FIYATI"), price()},
                                           {QStringLiteral("FATURALI"), flag()},
                                           {QStringLiteral("KONTROL"), flag()}});
            break;
        case 4:
            m_prescriptions << m_db.insert(QStringLiteral("ANA_Receteler"),
                                           {{QStringLiteral("Tarih"), day()}});
            break;
        case 5:
            change(QStringLiteral("Randevu"), QStringLiteral("no"), m_admissions,
                   {{QStringLiteral("Tarih"), day()}, {QStringLiteral("Kabul"), admissionCode()}});
            break;
        case 6:
            change(QStringLiteral("MUAYENE_TAKIP"), QStringLiteral("MUAYENE_NO"), m_examinations,
                   {{QStringLiteral("TARIH"), day()},
                    {QStringLiteral("FATURA_HIZMET_NO"), service()},
                    {QStringLiteral("FATURA_FIYATI"), price()},
                    {QStringLiteral("FATURALI"), flag()},
                    {QStringLiteral("KONTROL"), flag()},
                    {QStringLiteral("MUAYENE_NOT"), QStringLiteral("not")}});
            break;
        case 7:
            change(
                QStringLiteral("ANA_Receteler"), QStringLiteral("no"), m_prescriptions,
                {{QStringLiteral("Tarih"), day()}, {QStringLiteral("not"), QStringLiteral("x")}});
            break;
        default:
            remove();
        }
    }

private:
    QVariant day()
    {
        const int pick = m_random.bounded(Days + 1);
        return pick == Days ? QVariant() : QVariant(DateText::toSqlDate(First.addDays(pick)));
    }
    QVariant admissionCode()
    {
        static const QVariantList codes{"0", "1", "2", "3", "1", QVariant()};
        return codes[m_random.bounded(int(codes.size()))];
    }
    QVariant service()
    {
        static const QVariantList services{10, 11, 11, 99, QVariant()};
        return services[m_random.bounded(int(services.size()))];
    }
    QVariant price()
    {
        return m_random.bounded(8) == 0 ? QVariant()
                                        : QVariant(Money::fromLira(m_random.bounded(2000)).units());
    }
    QVariant flag()
    {
        static const QVariantList flags{0, 1, 1, QVariant()};
        return flags[m_random.bounded(int(flags.size()))];
    }
    // Some of the fields, picked at random, of a row picked at random.
    void change(const QString &table, const QString &key, const QList<qint64> &keys,
                const Database::Fields &fields)
    {
        if (keys.isEmpty())
            return;
        Database::Fields some;
        for (const auto &field : fields)
            if (m_random.bounded(2) == 0)
                some << field;
        if (some.isEmpty())
            some << fields.first();
        m_db.update(table, some, Database::quoted(key) + QStringLiteral(" = ?"),
                    {keys[m_random.bounded(int(keys.size()))]});
    }
    void remove()
    {
        const std::pair<QString, QList<qint64> *> tables[] = {
            {QStringLiteral("Randevu"), &m_admissions},
            {QStringLiteral("MUAYENE_TAKIP"), &m_examinations},
            {QStringLiteral("ANA_Receteler"), &m_prescriptions}};
        const auto &[table, keys] = tables[m_random.bounded(3)];
        if (keys->isEmpty())
            return;
        const qint64 key = keys->takeAt(m_random.bounded(int(keys->size())));
        const QString column = table == QLatin1String("MUAYENE_TAKIP")
                                   ? QStringLiteral("MUAYENE_NO")
                                   : QStringLiteral("no");
        m_db.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                      .arg(Database::quoted(table), Database::quoted(column)),
                  {key});
    }

    Database &m_db;
    QRandomGenerator m_random;
    QList<qint64> m_admissions;
    QList<qint64> m_examinations;
    QList<qint64> m_prescriptions;
};

// Services 10 (1.000 TL) and 11 (500 TL); 99 does not exist.
void addServices(Database &db)
{
    for (const auto &[no, lira] : {std::pair{10, 1000}, std::pair{11, 500}})
        db.insert(QStringLiteral("MUAYENE_ISLEM_TANIMLARI"),
                  {{QStringLiteral("HIZMET_NO"), no},
                   {QStringLiteral("HIZMETIN_FIYATI"), Money::fromLira(lira).units()}});
}

// Takes the totals out of db, as a clinic of the version before them has it.
void removeTotals(Database &db)
{
    if (db.dialect().engine() == SqlDialect::Engine::Postgres) {
        for (const QString &function :
             TestSql::joined(db, QStringLiteral("SELECT proname FROM pg_proc WHERE proname LIKE "
                                                "'%\\_ozet'"))
                 .split(u',', Qt::SkipEmptyParts))
            db.exec(QStringLiteral("DROP FUNCTION %1() CASCADE").arg(Database::quoted(function)));
    } else {
        for (const QString &trigger :
             TestSql::joined(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = "
                                                "'trigger' AND name LIKE '%\\_ozet\\_%' ESCAPE "
                                                "'\\'"))
                 .split(u',', Qt::SkipEmptyParts))
            db.exec(QStringLiteral("DROP TRIGGER %1").arg(Database::quoted(trigger)));
    }
    db.exec(QStringLiteral("DROP TABLE \"GUNLUK_OZET\""));
    db.exec(QStringLiteral("DROP TABLE \"GUNLUK_OZET_HIZMET\""));
    TestSql::removeLedgerCancellations(db);
    TestSql::removePrescribingWarnings(db);
    db.dialect().setSchemaVersion(db, 10);
}

} // namespace

class TestDailyTotals : public QObject
{
    Q_OBJECT

private slots:
    // Whatever is written, changed or deleted, by the program's statements or by hand, the
    // totals add up to what the rows count; what a transaction rolled back leaves no trace.
    void keptThroughEveryWrite()
    {
        ClinicFixture clinic;
        Database &db = clinic.db();
        addServices(db);
        RandomWrites writes(db, 20261214);
        for (int round = 0; round < 6; ++round) {
            db.transaction([&] {
                for (int i = 0; i < 60; ++i)
                    writes.step();
            });
            compareWithRecount(db, "yazıldı");
        }
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, db.transaction([&] {
            for (int i = 0; i < 40; ++i)
                writes.step();
            throw std::runtime_error("geri alındı");
        }));
        compareWithRecount(db, "geri alındı");
        // The list prices are the services' prices as they stand now.
        db.exec(QStringLiteral("UPDATE \"MUAYENE_ISLEM_TANIMLARI\" SET \"HIZMETIN_FIYATI\" = ? "
                               "WHERE \"HIZMET_NO\" = 11"),
                {Money::fromLira(650).units()});
        db.exec(QStringLiteral("DELETE FROM \"MUAYENE_ISLEM_TANIMLARI\" WHERE \"HIZMET_NO\" = 10"));
        compareWithRecount(db, "fiyatlar değişti");
    }

    // A clinic that had rows before the totals gets them filled from its rows when it is
    // brought up to date, and kept from then on.
    void migrationFillsTheTotalsFromTheRows()
    {
        ClinicFixture clinic;
        Database &db = clinic.db();
        addServices(db);
        RandomWrites writes(db, 7);
        db.transaction([&] {
            removeTotals(db);
            for (int i = 0; i < 200; ++i)
                writes.step();
        });
        QCOMPARE(db.dialect().schemaVersion(db), std::optional<int>(10));

        Migrations::migrate(db);
        QCOMPARE(db.dialect().schemaVersion(db), std::optional<int>(Database::SchemaVersion));
        compareWithRecount(db, "yükseltildi");
        db.transaction([&] {
            for (int i = 0; i < 60; ++i)
                writes.step();
        });
        compareWithRecount(db, "yükseltildikten sonra yazıldı");
    }
};

QTEST_GUILESS_MAIN(TestDailyTotals)
#include "tst_dailytotals.moc"
