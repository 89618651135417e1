#pragma once

#include "db/Service.h"

#include <QList>

#include <optional>

class Database;

// The services the clinic sells, with prices and worklist colours.
class ServiceRepository
{
public:
    explicit ServiceRepository(Database &db)
        : m_db(db)
    {
    }

    // Every service, by number.
    QList<Service> all() const;
    // The service of that exact name (admissions refer to services by name).
    std::optional<Service> findByName(const QString &name) const;

private:
    Database &m_db;
};
