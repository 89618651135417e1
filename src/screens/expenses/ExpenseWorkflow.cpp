/*
 * Holds the expense screen's logic behind the form: checking and writing a typed expense, the day
 * and month ranges, and the list's current filter. m_filter and m_totalShown are the shared state.
 * setFilter switches the total on, and clearFilter resets both. listing, shownTotal and report all
 * read m_filter, so the list, its total and the printed report use the same filter. A successful
 * save or deletion clears the filter. Database work runs inside SafeAction::run, and each refusal
 * returns the Field whose box should take the focus.
 */
#include "ExpenseWorkflow.h"

#include "core/Clock.h"
#include "core/MoneyInput.h"
#include "core/Prompter.h"
#include "core/SignedInAccount.h"
#include "db/ClinicContext.h"
#include "db/SafeAction.h"
#include "reports/ClinicIdentity.h"
#include "reports/ExpenseReport.h"

namespace {

// A group chosen from a list that another workstation deleted meanwhile.
QString groupGone(const QString &group)
{
    // The group's name is quoted into the message. Both save and groupFilter use it when a named
    // group is not found.
    return QStringLiteral("\"%1\" grubu artık kayıtlı değil. Lütfen grubu yeniden seçiniz.")
        .arg(group);
}

} // namespace

ExpenseWorkflow::ExpenseWorkflow(ClinicContext &context)
    : m_context(context)
{
}

ExpenseWorkflow::Field ExpenseWorkflow::save(const Input &input)
{
    Prompter &prompter = m_context.prompter();
    const QString amountText = input.amount.trimmed();
    // Checks run in box order: amount empty, amount unparsable, amount zero, then name. The first
    // one that fails decides the message and the returned Field.
    if (amountText.isEmpty()) {
        prompter.inform(QStringLiteral("LÜTFEN TUTARI BOŞ BIRAKMAYINIZ."));
        return Field::Amount;
    }
    const std::optional<Money> amount = MoneyInput::parse(amountText);
    if (!amount) {
        prompter.warn(MoneyInput::invalidText(QStringLiteral("Tutar"), amountText));
        return Field::Amount;
    }
    if (amount->isZero()) {
        prompter.inform(MoneyInput::zeroText(QStringLiteral("Tutar")));
        return Field::Amount;
    }
    if (input.name.trimmed().isEmpty()) {
        prompter.inform(QStringLiteral("LÜTFEN GİDERİN NE OLDUĞUNU BOŞ BIRAKMAYINIZ."));
        return Field::Name;
    }
    // Set inside the transaction when the named group is missing. The early return from the
    // transaction lambda then skips expenses.add.
    Field refused = Field::None;
    const bool done = SafeAction::run(prompter, [&] {
        Database &db = m_context.db();
        ExpenseRepository expenses(db);
        db.transaction([&] {
            Expense expense;
            expense.GiderAdi = input.name.trimmed();
            expense.GiderAciklamasi = input.note;
            expense.Miktar = *amount;
            // A single clock reading supplies both the date and the time, so the two columns
            // cannot fall on either side of midnight.
            const QDateTime now = m_context.clock().now();
            expense.Tarih = now.date();
            expense.DetayliTarih = now.time();
            if (!input.group.isEmpty()) {
                // Looked up with the write: another workstation may have deleted the group.
                const std::optional<ExpenseGroup> group = expenses.groupNamed(input.group);
                if (!group) {
                    refused = Field::Group;
                    return;
                }
                expense.GrupAdi = group->GrupAdi;
                expense.GrupNo = group->no;
            }
            // The account is read from settings at save time, so the expense carries whoever is
            // signed in at that moment.
            const SignedInAccount account = SignedInAccount::read(m_context.settings());
            expense.KullaniciTuru = account.type;
            expense.KullaniciAdi = account.name;
            expenses.add(expense);
        });
    });
    // A database action that did not finish sends the user back to the amount box.
    if (!done)
        return Field::Amount;
    // Checked after SafeAction::run returns, so the warning appears once the transaction is over.
    if (refused == Field::Group) {
        prompter.warn(groupGone(input.group));
        return Field::Group;
    }
    prompter.inform(QStringLiteral("YENİ GİDER BAŞARIYLA KAYDEDİLDİ."));
    // With the filter cleared, the list shows every expense, including the new one, and the total
    // is hidden.
    clearFilter();
    return Field::None;
}

ExpenseRepository::Filter ExpenseWorkflow::dailyFilter() const
{
    const QDate today = m_context.clock().today();
    // Start and end are both today, a one-day range, and no group is set.
    return {today, today, std::nullopt};
}

ExpenseRepository::Filter ExpenseWorkflow::monthlyFilter() const
{
    // Only a start bound is set, at today minus 30 days. With no end bound, the range reaches
    // through today.
    return {m_context.clock().today().addDays(-30), std::nullopt, std::nullopt};
}

Money ExpenseWorkflow::sum(const ExpenseRepository::Filter &filter) const
{
    return ExpenseRepository(m_context.db()).sum(filter);
}

ExpenseWorkflow::Field ExpenseWorkflow::filterPeriod(const QDate &start, const QDate &end,
                                                     const QString &group)
{
    Prompter &prompter = m_context.prompter();
    // Dates up to tomorrow pass, and only a date two or more days ahead is refused. For example,
    // with today the 10th, an end on the 11th passes and the 12th is refused.
    const QDate tomorrow = m_context.clock().today().addDays(1);
    if (start > tomorrow) {
        prompter.inform(QStringLiteral("Başlangıç Tarihi Gelecek bir tarih olamaz. Lütfen "
                                       "düzeltip tekrar deneyiniz."));
        return Field::Start;
    }
    if (end > tomorrow) {
        prompter.inform(QStringLiteral("Bitiş Tarihi Gelecek bir tarih olamaz. Lütfen düzeltip "
                                       "tekrar deneyiniz ."));
        return Field::End;
    }
    // A reversed range is blamed on the end box.
    if (start > end) {
        prompter.inform(QStringLiteral("Başlangıç Tarihi Bitiş tarihinden sonra olamaz. Lütfen "
                                       "düzeltip tekrar deneyiniz ."));
        return Field::End;
    }
    // Only groupFilter's group number is taken. Its empty date bounds would otherwise replace the
    // period.
    ExpenseRepository::Filter filter{start, end, std::nullopt};
    if (!group.isEmpty()) {
        const std::optional<ExpenseRepository::Filter> byGroup = groupFilter(group);
        // groupFilter has already warned the user, so no further message is needed here.
        if (!byGroup)
            return Field::Group;
        filter.groupNo = byGroup->groupNo;
    }
    setFilter(filter);
    return Field::None;
}

void ExpenseWorkflow::filterGroup(const QString &group)
{
    // When the group is missing or cannot be read, m_filter is left as it was.
    if (const std::optional<ExpenseRepository::Filter> filter = groupFilter(group))
        setFilter(*filter);
}

// Turns a group name into a filter with only the group number set. A name no longer stored gives a
// warning and no filter, and so does a read that did not finish.
std::optional<ExpenseRepository::Filter> ExpenseWorkflow::groupFilter(const QString &group) const
{
    std::optional<ExpenseGroup> found;
    if (!SafeAction::run(m_context.prompter(),
                         [&] { found = ExpenseRepository(m_context.db()).groupNamed(group); }))
        return std::nullopt;
    if (!found) {
        m_context.prompter().warn(groupGone(group));
        return std::nullopt;
    }
    return ExpenseRepository::Filter{std::nullopt, std::nullopt, found->no};
}

void ExpenseWorkflow::setFilter(const ExpenseRepository::Filter &filter)
{
    m_filter = filter;
    // Every filter set here shows its total, including the ranges applied from the day and month
    // figures.
    m_totalShown = true;
}

void ExpenseWorkflow::clearFilter()
{
    // A default Filter has no bounds and no group, so the list shows every expense.
    m_filter = {};
    m_totalShown = false;
}

SqlStatement ExpenseWorkflow::listing() const
{
    return ExpenseRepository(m_context.db()).listing(m_filter);
}

std::optional<Money> ExpenseWorkflow::shownTotal() const
{
    // There is no total until a filter has been set. After that, sum runs on the same filter the
    // listing uses.
    if (!m_totalShown)
        return std::nullopt;
    return sum(m_filter);
}

bool ExpenseWorkflow::remove(qint64 kimlik)
{
    Prompter &prompter = m_context.prompter();
    if (!prompter.ask(QStringLiteral("Seçili Kaydı Silmek İstediğinizden Emin misiniz ?"), Title))
        return false;
    const bool removed =
        SafeAction::run(prompter, [&] { ExpenseRepository(m_context.db()).remove(kimlik); });
    // The filter is dropped only when the deletion went through.
    if (removed)
        clearFilter();
    return removed;
}

std::optional<ReportDocument> ExpenseWorkflow::report() const
{
    // Stays empty when SafeAction::run does not finish the build.
    std::optional<ReportDocument> document;
    SafeAction::run(m_context.prompter(), [&] {
        Database &db = m_context.db();
        document =
            ExpenseReport::build(ClinicIdentity::load(db), ExpenseRepository(db).expenses(m_filter),
                                 m_context.clock().now());
    });
    return document;
}
