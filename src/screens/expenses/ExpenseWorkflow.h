#pragma once

#include "core/Money.h"
#include "db/ExpenseRepository.h"
#include "reports/ReportDocument.h"

#include <QDate>

#include <optional>

class ClinicContext;

// The expenses screen's actions: recording an expense under the signed-in account, the day's
// and the month's figures, the list's filter with its total, deleting, and the printed list.
class ExpenseWorkflow
{
public:
    static inline const QString Title = QStringLiteral("Masraflar & Giderler");

    // An expense as typed; an empty group is none.
    struct Input
    {
        QString amount;
        QString name;
        QString note;
        QString group;
    };

    // The entry box to put the focus in after a refusal.
    enum class Field
    {
        None,
        Amount,
        Name,
        Group,
        Start,
        End
    };

    explicit ExpenseWorkflow(ClinicContext &context);

    // Checks and stores an expense dated now; Field::None when stored (the filter is removed),
    // else the box to correct.
    Field save(const Input &input);

    // "Günlük Gider": today's expenses; "Aylık Gider": those of the last 30 days and today.
    ExpenseRepository::Filter dailyFilter() const;
    ExpenseRepository::Filter monthlyFilter() const;
    Money sum(const ExpenseRepository::Filter &filter) const;

    // "Filtrele": the period (and the group, when one is named); Field::None when the list is
    // filtered, else the date to correct.
    Field filterPeriod(const QDate &start, const QDate &end, const QString &group);
    // The group chosen in the filter row: that group's expenses of any date.
    void filterGroup(const QString &group);
    void setFilter(const ExpenseRepository::Filter &filter);
    // "Yenile": every expense, no total shown.
    void clearFilter();

    // What the list shows now.
    SqlStatement listing() const;
    // The total of the rows shown, while a period or group filter is on.
    std::optional<Money> shownTotal() const;

    // Asks, then deletes the expense; true when deleted (the filter is removed).
    bool remove(qint64 kimlik);

    // The rows the list shows, as printed; none when they could not be read (the user was
    // told why).
    std::optional<ReportDocument> report() const;

private:
    std::optional<ExpenseRepository::Filter> groupFilter(const QString &group) const;

    ClinicContext &m_context;
    ExpenseRepository::Filter m_filter;
    bool m_totalShown = false;
};
