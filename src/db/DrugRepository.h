#pragma once

#include "core/DrugSafety.h"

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

// The drug catalogue's rows one at a time, as a prescription's warnings read them.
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

private:
    std::optional<CatalogDrug> first(const QString &where, const QVariant &value) const;

    Database &m_db;
};
