#include "SqlFunctions.h"

#include "core/TurkishText.h"
#include "db/DatabaseError.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QStringView>
#include <QVariant>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>
#include <thread>

namespace {

QStringView textOf(sqlite3_value *value)
{
    const auto *data = static_cast<const char16_t *>(sqlite3_value_text16(value));
    if (!data)
        return {};
    return QStringView(data, sqlite3_value_bytes16(value) / 2);
}

// The search text of one statement, prepared once: a live search tests it against every row.
struct Needle
{
    explicit Needle(QStringView text)
        : lowered(TurkishText::toLower(text))
    {
        // Digits, blanks and signs have no letter case, so their stored bytes can be compared
        // as they are, without turning every row's text into UTF-16 first.
        caseless = std::all_of(text.begin(), text.end(),
                               [](QChar c) { return c.unicode() < 0x80 && !c.isLetter(); });
        if (caseless)
            bytes = text.toUtf8();
    }

    QString lowered;
    QByteArray bytes;
    bool caseless = false;
};

void deleteNeedle(void *needle)
{
    delete static_cast<Needle *>(needle);
}

void trContains(sqlite3_context *context, int, sqlite3_value **args)
{
    if (sqlite3_value_type(args[0]) == SQLITE_NULL) {
        sqlite3_result_int(context, 0);
        return;
    }
    // The needle is a bound value, the same for every row: SQLite keeps it with the statement.
    // Reading it first also keeps its text in place while the haystack is converted.
    auto *needle = static_cast<const Needle *>(sqlite3_get_auxdata(context, 1));
    std::optional<Needle> unsaved;
    if (!needle) {
        sqlite3_set_auxdata(context, 1, new Needle(textOf(args[1])), deleteNeedle);
        needle = static_cast<const Needle *>(sqlite3_get_auxdata(context, 1));
        if (!needle)
            needle = &unsaved.emplace(textOf(args[1]));
    }
    bool found = false;
    if (needle->caseless) {
        // A stored text is read in place (the clinic database keeps UTF-8); a number is
        // turned into its text first.
        const void *bytes = sqlite3_value_type(args[0]) == SQLITE_TEXT
                                ? sqlite3_value_blob(args[0])
                                : sqlite3_value_text(args[0]);
        const std::string_view text(static_cast<const char *>(bytes),
                                    bytes ? std::size_t(sqlite3_value_bytes(args[0])) : 0);
        found = text.find(std::string_view(needle->bytes.constData(),
                                           std::size_t(needle->bytes.size()))) !=
                std::string_view::npos;
    } else {
        found = TurkishText::containsLowered(textOf(args[0]), needle->lowered);
    }
    sqlite3_result_int(context, found ? 1 : 0);
}

// The text lower-cased by Turkish rules, kept in the search index; a number becomes its text.
void trLower(sqlite3_context *context, int, sqlite3_value **args)
{
    if (sqlite3_value_type(args[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const QString lowered = TurkishText::toLower(textOf(args[0]));
    sqlite3_result_text16(context, lowered.utf16(), int(lowered.size() * 2), SQLITE_TRANSIENT);
}

int turkishOrder(void *, int leftBytes, const void *left, int rightBytes, const void *right)
{
    return TurkishText::compare(QStringView(static_cast<const char16_t *>(left), leftBytes / 2),
                                QStringView(static_cast<const char16_t *>(right), rightBytes / 2));
}

// Another connection's lock is tried again every quarter millisecond until the timeout that
// context carries (in milliseconds) has passed. SQLite's own handler waits 1, 2, 5, 10 … 100 ms
// between tries, so a reader behind a commit of two milliseconds often waited twenty.
int waitForLock(void *context, int tries)
{
    using Clock = std::chrono::steady_clock;
    // One connection waits for one lock at a time, on the thread it is used on.
    thread_local Clock::time_point since;
    if (tries == 0)
        since = Clock::now();
    const auto timeout = std::chrono::milliseconds(reinterpret_cast<std::intptr_t>(context));
    if (Clock::now() - since >= timeout)
        return 0;
    std::this_thread::sleep_for(std::chrono::microseconds(250));
    return 1;
}

sqlite3 *sqliteHandle(const QSqlDatabase &db)
{
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        throw DatabaseError(QStringLiteral("Veritabanı sürücüsü beklenen türde değil."));
    return *static_cast<sqlite3 *const *>(handle.data());
}

} // namespace

void waitForLocks(const QSqlDatabase &db, int timeoutMs)
{
    sqlite3_busy_handler(sqliteHandle(db), waitForLock,
                         reinterpret_cast<void *>(std::intptr_t(timeoutMs)));
}

void registerSqlFunctions(const QSqlDatabase &db)
{
    sqlite3 *connection = sqliteHandle(db);
    // The functions go onto Qt's own SQLite handle through the system's SQLite library: both
    // must be the same library, or the handle means something else to each.
    QSqlQuery version(db);
    if (!version.exec(QStringLiteral("SELECT sqlite_version()")) || !version.next() ||
        version.value(0).toString() != QLatin1String(sqlite3_libversion()))
        throw DatabaseError(
            QStringLiteral("Qt'nin SQLite sürücüsü (%1) programın SQLite "
                           "kitaplığıyla (%2) aynı değil.")
                .arg(version.value(0).toString(), QLatin1String(sqlite3_libversion())));
    version.finish();
    // Innocuous: the search index's triggers call trlower, and a schema's triggers may call only
    // functions without side effects when the connection does not trust the schema.
    constexpr int pure = SQLITE_UTF16 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    for (const int rc : {
             sqlite3_create_function_v2(connection, "trcontains", 2, pure, nullptr, trContains,
                                        nullptr, nullptr, nullptr),
             sqlite3_create_function_v2(connection, "trlower", 1, pure, nullptr, trLower, nullptr,
                                        nullptr, nullptr),
             sqlite3_create_collation_v2(connection, "TURKCE", SQLITE_UTF16_ALIGNED, nullptr,
                                         turkishOrder, nullptr),
         }) {
        if (rc != SQLITE_OK)
            throw DatabaseError(QStringLiteral("Veritabanı işlevleri tanımlanamadı: %1")
                                    .arg(QString::fromUtf8(sqlite3_errstr(rc))));
    }
}
