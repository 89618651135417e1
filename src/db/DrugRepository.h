#pragma once

#include "core/DrugSafety.h"
#include "db/SqlStatement.h"

#include <QString>

#include <optional>

class Database;

// One drug of the catalogue (ilacListesi) with what the prescription's warnings need.
struct CatalogDrug
{
    qint64 no = 0;
    QString ilacAdi;
    QString etkenMadde;
    QString ilacSinifi;
    DrugSafety::Pregnancy gebelikUyarisi = DrugSafety::Pregnancy::None;

    DrugSafety::Drug safety() const { return {ilacAdi, etkenMadde, ilacSinifi, gebelikUyarisi}; }
};

// The drug catalogue's rows one at a time: read for a prescription's warnings, listed, added
// and changed by the drug editors.
class DrugRepository
{
public:
    explicit DrugRepository(Database &db)
        : m_db(db)
    {
    }

    std::optional<CatalogDrug> find(qint64 no) const;
    // The first drug of the catalogue with this name.
    std::optional<CatalogDrug> findByName(const QString &name) const;

    // A new drug (not a favourite); returns its number.
    qint64 add(const CatalogDrug &drug);
    // Changes the drug's name, ingredient, class and pregnancy warning; false when it is gone.
    bool change(const CatalogDrug &drug);

    // The drugs whose names contain text (all for an empty one) in the Turkish alphabet's order.
    // Columns: ilacAdi, etkenMadde, ilacSinifi, gebelikUyarisi, no.
    static SqlStatement listQuery(const QString &text);

private:
    std::optional<CatalogDrug> first(const QString &where, const QVariant &value) const;

    Database &m_db;
};
