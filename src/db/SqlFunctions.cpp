#include "SqlFunctions.h"

#include "core/TurkishText.h"
#include "db/DatabaseError.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QStringView>
#include <QVariant>

#include <sqlite3.h>

namespace {

QStringView textOf(sqlite3_value *value)
{
    const auto *data = static_cast<const char16_t *>(sqlite3_value_text16(value));
    if (!data)
        return {};
    return QStringView(data, sqlite3_value_bytes16(value) / 2);
}

void trContains(sqlite3_context *context, int, sqlite3_value **args)
{
    if (sqlite3_value_type(args[0]) == SQLITE_NULL) {
        sqlite3_result_int(context, 0);
        return;
    }
    // Read the needle first: converting one value to UTF-16 never moves the other's text.
    const QString needle = textOf(args[1]).toString();
    sqlite3_result_int(context, TurkishText::contains(textOf(args[0]), needle) ? 1 : 0);
}

} // namespace

void registerSqlFunctions(const QSqlDatabase &db)
{
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        throw DatabaseError(QStringLiteral("Veritabanı sürücüsü beklenen türde değil."));
    sqlite3 *connection = *static_cast<sqlite3 *const *>(handle.data());
    const int rc =
        sqlite3_create_function_v2(connection, "trcontains", 2, SQLITE_UTF16 | SQLITE_DETERMINISTIC,
                                   nullptr, trContains, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        throw DatabaseError(QStringLiteral("Veritabanı işlevleri tanımlanamadı: %1")
                                .arg(QString::fromUtf8(sqlite3_errstr(rc))));
}
