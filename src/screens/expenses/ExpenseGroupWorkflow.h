#pragma once

#include "db/SqlStatement.h"

#include <QString>

class ClinicContext;

// The expense groups: adding one under a name no other group has (letter case aside),
// renaming, searching and deleting.
class ExpenseGroupWorkflow
{
public:
    explicit ExpenseGroupWorkflow(ClinicContext &context)
        : m_context(context)
    {
    }

    // "EKLE"; true when added.
    bool add(const QString &name);
    // A name changed in the list; true when stored, false when refused (the user was told).
    bool rename(qint64 no, const QString &name);
    // Asks, then deletes the group; true when deleted.
    bool remove(qint64 no);
    SqlStatement listing(const QString &namePart) const;

private:
    ClinicContext &m_context;
};
