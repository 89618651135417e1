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
    // The service of that number.
    std::optional<Service> find(qint64 serviceNo) const;
    // The service of that exact name (admissions refer to services by name).
    std::optional<Service> findByName(const QString &name) const;

    // Adds a service with its name, price, colour and dates; returns its number.
    qint64 add(const Service &service);
    // Writes the name, price and change date of the service service.HIZMET_NO, and its colour
    // when writeColour is set. False when no such service exists (any more).
    bool update(const Service &service, bool writeColour);
    // Sets the colour of a service ("" for none). False when no such service exists.
    bool setColour(qint64 serviceNo, const QString &colour);
    // Deletes a service; false when there was none of that number.
    bool remove(qint64 serviceNo);

private:
    Database &m_db;
};
