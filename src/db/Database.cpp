#include "Database.h"

#include "core/ClinicPaths.h"
#include "core/DateText.h"
#include "core/Log.h"
#include "core/Money.h"
#include "core/ServerAddress.h"
#include "db/Migrations.h"
#include "db/PostgresDialect.h"
#include "db/ServerDump.h"
#include "db/SqlFunctions.h"
#include "db/SqliteDialect.h"
#include "db/StarterData.h"

#include <QAtomicInteger>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QUrl>

namespace {

QString nativePath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// mode=rw opens an existing file only, so a vanished file is never silently recreated empty.
QString connectionUri(const QString &file, const char *mode)
{
    // The URI form needs the QSQLITE_OPEN_URI option that openConnection sets. The mode is "ro"
    // for a read-only connection and "rwc" only when create builds its temporary file.
    return QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()).toString(QUrl::FullyEncoded) +
           QStringLiteral("?mode=") + QLatin1String(mode);
}

QString nextConnectionName()
{
    // Each Database gets its own Qt connection name: korvela-0, korvela-1 and so on. The counter
    // is atomic, so objects made on different threads never share a name.
    static QAtomicInteger<int> counter;
    return QStringLiteral("korvela-%1").arg(counter.fetchAndAddRelaxed(1));
}

} // namespace

QString Database::quoted(const QString &identifier)
{
    QString result = identifier;
    // Inner quotes are doubled, so a"b becomes "a""b".
    result.replace(u'"', QStringLiteral("\"\""));
    return u'"' + result + u'"';
}

const QString Database::ClosedText =
    QStringLiteral("Veritabanı bağlantısı kapalı. Bağlantı yeniden kurulduğunda işlemi "
                   "tekrarlayınız.");

Database::Database(int busyTimeoutMs)
    : m_busyTimeoutMs(busyTimeoutMs)
    , m_connectionName(nextConnectionName())
    , m_dialect(std::make_shared<SqliteDialect>())
    , m_db(QSqlDatabase::addDatabase(m_dialect->driverName(), m_connectionName))
{
}

Database::~Database()
{
    // The handle must be released before removeDatabase, or Qt sees the connection as still in
    // use.
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
}

QString Database::filePath() const
{
    // Empty when no folder is set or the data is on a server.
    return m_location.folder.isEmpty() || m_location.onServer()
               ? QString()
               : ClinicPaths::databaseFile(m_location.folder);
}

void Database::useDialect(std::shared_ptr<const SqlDialect> dialect)
{
    // Cached limits belong to the previous schema. A change of driver needs a new Qt connection
    // under the same name, after this object's handle is dropped.
    m_textLimits.clear();
    const bool sameDriver = m_dialect->driverName() == dialect->driverName();
    m_dialect = std::move(dialect);
    if (sameDriver)
        return;
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
    m_db = QSqlDatabase::addDatabase(m_dialect->driverName(), m_connectionName);
}

void Database::open(const QString &folder, bool createIfMissing)
{
    // Every folder open starts closed and on the SQLite dialect, even after a server connection.
    close();
    useDialect(std::make_shared<SqliteDialect>());
    const QString file = ClinicPaths::databaseFile(folder);
    if (!QFileInfo::exists(file)) {
        if (!createIfMissing)
            throw DatabaseError(
                QStringLiteral("Veritabanı dosyası bulunamadı: %1").arg(nativePath(file)));
        // create can fail because another workstation made the file at that moment. In that case
        // the existing file is opened instead.
        try {
            create(folder);
        } catch (const DatabaseError &) {
            // Another workstation may have created it at the same moment.
            if (!QFileInfo::exists(file))
                throw;
        }
    }
    // Set before connecting, so filePath and the messages of the verification name this folder.
    m_location = DatabaseLocation{folder, std::nullopt, QString()};
    openConnection(connectionUri(file, m_readOnly ? "ro" : "rw"));
    try {
        // A database that fails verification is left closed before the error propagates.
        verifyClinicDatabase();
    } catch (...) {
        close();
        throw;
    }
}

void Database::connectServer(const ServerAddress &address, const QString &password)
{
    close();
    useDialect(std::make_shared<PostgresDialect>());
    // Stored before the driver check, so reopen retries the same server.
    m_location = DatabaseLocation{QString(), address, password};
    if (!m_db.isValid())
        throw DatabaseError(QStringLiteral("PostgreSQL sürücüsü (libqt6sql6-psql) kurulu değil; "
                                           "veritabanı sunucusuna bağlanılamaz."));
    m_db.setHostName(address.host);
    m_db.setPort(address.port);
    m_db.setDatabaseName(address.database);
    m_db.setUserName(address.user);
    m_db.setPassword(password);
    // A writer waits for the clinic's write lock as long as SQLite's would for the file.
    QString options = QStringLiteral("-clock_timeout=%1").arg(m_busyTimeoutMs);
    if (m_readOnly)
        options += QStringLiteral(" -cdefault_transaction_read_only=on");
    m_db.setConnectOptions(
        QStringLiteral("connect_timeout=10;application_name=korvelaklinik;options='%1'")
            .arg(options));
    if (!m_db.open()) {
        const QSqlError error = m_db.lastError();
        qCWarning(lcDb).noquote() << "server connection failed:" << address.toString()
                                  << error.databaseText().trimmed();
        throw DatabaseError(
            QStringLiteral("Veritabanı sunucusuna bağlanılamadı (%1): %2")
                .arg(address.toString(), PostgresDialect::connectionFailure(error)));
    }
}

bool Database::serverDatabaseEmpty() const
{
    // 0 tables in the current schema means the database is empty.
    return scalar(QStringLiteral("SELECT count(*) FROM information_schema.tables WHERE "
                                 "table_schema = current_schema()"))
               .toInt() == 0;
}

void Database::openServer(const ServerAddress &address, const QString &password, bool createIfEmpty)
{
    connectServer(address, password);
    try {
        // No stored schema version: an empty database gets the schema only when creation is
        // allowed, and anything else is refused untouched.
        if (!m_dialect->schemaVersion(*this)) {
            if (!createIfEmpty || !serverDatabaseEmpty())
                throw DatabaseError(
                    QStringLiteral("%1 bir KORVELA klinik veritabanı değil; dokunulmadı.")
                        .arg(address.toString()));
            createSchema(*this);
        }
        verifyClinicDatabase();
    } catch (...) {
        close();
        throw;
    }
}

void Database::createOnServer(const ServerAddress &address, const QString &password,
                              const std::function<void(Database &)> &fill)
{
    connectServer(address, password);
    try {
        // Filling runs after the schema, inside the same transaction.
        if (!serverDatabaseEmpty())
            throw DatabaseError(
                QStringLiteral("%1 boş değil; klinik yalnızca içinde hiçbir tablo olmayan bir "
                               "veritabanına taşınır. Veritabanına dokunulmadı.")
                    .arg(address.toString()));
        // The server changes its tables inside a transaction too: a failure leaves it empty.
        transaction([&] {
            createSchema(*this);
            if (fill)
                fill(*this);
        });
        // Rows written in bulk leave their search index entries in the indexes' pending lists,
        // which every search would read through until the server cleans them up in its own
        // time; one vacuum now merges them and lets the first searches read the indexes alone.
        if (fill)
            exec(QStringLiteral("VACUUM ANALYZE"));
        verifyClinicDatabase();
    } catch (...) {
        close();
        throw;
    }
}

void Database::open(const DatabaseLocation &location, bool createIfMissing)
{
    if (location.server)
        openServer(*location.server, location.password, createIfMissing);
    else
        open(location.folder, createIfMissing);
    // The folder is kept for a server location too, since openServer cleared it. filePath still
    // gives nothing for a server.
    m_location.folder = location.folder;
}

void Database::reopen()
{
    // Passed as a copy because open overwrites m_location and still reads location.folder
    // afterwards. With createIfMissing false, a vanished file is never made again.
    open(DatabaseLocation(m_location), false);
}

void Database::setReadOnly(bool readOnly)
{
    if (m_readOnly == readOnly)
        return;
    m_readOnly = readOnly;
    // The new mode takes effect by reopening: "ro" or "rw" for a file, the read-only option for a
    // server.
    if (isOpen())
        reopen();
}

void Database::openConnection(const QString &uri)
{
    m_db.close();
    m_db.setDatabaseName(uri);
    m_db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI"));
    if (!m_db.open()) {
        qCWarning(lcDb) << "open failed:" << m_db.lastError().text();
        throw DatabaseError(
            QStringLiteral("Veritabanı açılamadı: %1").arg(m_dialect->message(m_db.lastError())));
    }
    // Set on each newly opened connection, after the open succeeds.
    registerSqlFunctions(m_db);
    waitForLocks(m_db, m_busyTimeoutMs);
    m_textLimits.clear();
}

void Database::verifyClinicDatabase()
{
    const bool sqlite = m_dialect->engine() == SqlDialect::Engine::Sqlite;
    const QString file = sqlite ? nativePath(filePath()) : QStringLiteral("Sunucudaki veritabanı");
    const DatabaseError notClinic(
        QStringLiteral("%1 bir KORVELA klinik veritabanı değil; açılmadı ve dosyaya dokunulmadı.")
            .arg(file));
    const std::optional<int> stored = m_dialect->schemaVersion(*this);
    // A file without a schema version is not a clinic database. A stored version above
    // SchemaVersion, for example 12 against 11, is refused with the stored number.
    if (!stored)
        throw notClinic;
    int version = *stored;
    if (version > SchemaVersion)
        throw DatabaseError(QStringLiteral("%1 programın daha yeni bir sürümüyle oluşturulmuş "
                                           "(veritabanı sürümü %2). Lütfen programı güncelleyiniz.")
                                .arg(file)
                                .arg(version));
    // A rollback journal, not WAL: WAL needs shared memory, which network folders lack.
    if (!m_readOnly) {
        if (sqlite) {
            exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
            exec(QStringLiteral("PRAGMA synchronous=FULL"));
        }
        // A read-only connection reads an older schema as it is; a writing one brings it up to
        // date before anything else touches the file.
        if (version < SchemaVersion) {
            try {
                // A migration error is rewrapped with the file's name and the original message.
                Migrations::migrate(*this);
            } catch (const DatabaseError &error) {
                throw DatabaseError(QStringLiteral("%1 programın bu sürümüne yükseltilemedi; "
                                                   "dosya olduğu gibi bırakıldı. (%2)")
                                        .arg(file, error.message()));
            }
            // A migration may change column sizes, so cached limits are dropped.
            m_textLimits.clear();
            version = SchemaVersion;
        }
    }
    // A read-only connection records the older version it found.
    m_schemaVersion = version;
    // Room for the indexes that the lists and live searches walk (about 32 MB): searching years
    // of rows then reads the file's pages once rather than on every keystroke.
    if (sqlite)
        exec(QStringLiteral("PRAGMA cache_size=-32768"));
}

void Database::create(const QString &folder)
{
    if (!QDir().mkpath(folder))
        throw DatabaseError(QStringLiteral("Klasör oluşturulamadı: %1").arg(nativePath(folder)));
    const QString target = ClinicPaths::databaseFile(folder);
    const DatabaseError exists(
        QStringLiteral("Bu klasörde zaten bir veritabanı var: %1. Dosyaya dokunulmadı.")
            .arg(nativePath(target)));
    // Checked early for a clear message. The rename below still guards against a file that appears
    // later.
    if (QFileInfo::exists(target))
        throw exists;

    // Build the new database under a temporary name and move it into place only when it is
    // complete, without replacing a file that appeared meanwhile.
    const QString temp = QDir(folder).filePath(
        QStringLiteral(".veritabani-%1.yeni").arg(QRandomGenerator::global()->generate()));
    {
        // A separate object builds the file, and its Qt connection is removed when the block ends,
        // before the rename.
        Database db;
        db.m_location.folder = folder;
        try {
            db.openConnection(connectionUri(temp, "rwc"));
            createSchema(db);
        } catch (...) {
            db.close();
            QFile::remove(temp);
            throw;
        }
        db.close();
    }
    // QFile::rename does not replace an existing file, so one that appeared meanwhile is kept and
    // reported.
    if (!QFile::rename(temp, target)) {
        QFile::remove(temp);
        if (QFileInfo::exists(target))
            throw exists;
        throw DatabaseError(
            QStringLiteral("Veritabanı dosyası oluşturulamadı: %1").arg(nativePath(target)));
    }
}

void Database::createSchema(Database &db)
{
    // SQLite cannot change the journal mode inside a transaction, so this runs first.
    if (db.m_dialect->engine() == SqlDialect::Engine::Sqlite)
        db.exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
    // Everything, including the schema version set last, is in one transaction. A failure
    // therefore leaves no half-built database that carries a version.
    db.transaction([&db] {
        for (const QString &statement : db.m_dialect->schemaStatements())
            db.exec(statement);
        // The control visit (service 2) is relied on from the first day.
        const QVariant today = DateText::toSqlDate(QDate::currentDate());
        for (const QString &name :
             {QStringLiteral("Poliklinik Muayene"), QStringLiteral("Poliklinik Kontrol")}) {
            db.insert(QStringLiteral("MUAYENE_ISLEM_TANIMLARI"),
                      {{QStringLiteral("HIZMETIN_TANIMI"), name},
                       {QStringLiteral("HIZMETIN_FIYATI"), Money().units()},
                       {QStringLiteral("EKLENME_TARIHI"), today},
                       {QStringLiteral("DUZENLEME_TARIHI"), today}});
        }
        StarterData::loadDiagnoses(db);
        StarterData::loadDrugs(db);
        StarterData::classifyDrugs(db);
        StarterData::loadPrescriptionWordings(db);
        db.m_dialect->setSchemaVersion(db, SchemaVersion);
    });
}

bool Database::isOpen() const
{
    return m_db.isOpen();
}

void Database::close()
{
    m_db.close();
    // Depth is reset, so the next Transaction begins a new one on the next connection.
    m_transactionDepth = 0;
}

namespace {

// The head of a statement names it in the log; its parameters (names, codes) never go there.
QString statementName(const QString &sql)
{
    // The first 90 characters with whitespace collapsed.
    return sql.simplified().left(90);
}

DatabaseError failure(const SqlDialect &dialect, const QString &sql, const QSqlError &error)
{
    qCWarning(lcDb).noquote() << "statement failed:" << statementName(sql) << "--" << error.text();
    // A busy error gets its own message and the extra flag; a read-only error gets its own
    // message; any other error takes the dialect's text.
    if (dialect.isBusy(error))
        return DatabaseError(
            QStringLiteral("Veritabanı şu anda başka bir iş istasyonunun "
                           "kaydıyla meşgul; lütfen biraz sonra tekrar deneyiniz."),
            true);
    if (dialect.isReadOnly(error))
        return DatabaseError(
            QStringLiteral("Veritabanı salt okunur açık; değişiklik kaydedilemez."));
    return DatabaseError(dialect.message(error));
}

} // namespace

bool Database::probe()
{
    // False when closed or when the folder's file is gone. A busy error still counts as reachable,
    // because the file or server answered with its lock.
    if (!m_db.isOpen() || (!m_location.onServer() && !QFileInfo::exists(filePath())))
        return false;
    // Starting a read touches the file (or the server), so an unreachable one shows up here.
    QSqlQuery query(m_db);
    if (query.exec(m_dialect->probeStatement()))
        return true;
    return m_dialect->isBusy(query.lastError());
}

QString Database::quickCheck() const
{
    return m_dialect->damage(*this);
}

QSqlQuery Database::exec(const QString &sql, const QVariantList &params) const
{
    if (!m_db.isOpen())
        throw DatabaseError(ClosedText);
    QSqlQuery query(m_db);
    // Results are read once front to back.
    query.setForwardOnly(true);
    const QString text = m_dialect->statement(sql);
    // A statement without parameters runs as it is: PostgreSQL prepares neither the statements
    // of a transaction nor those that change the schema.
    if (params.isEmpty()) {
        if (!query.exec(text))
            throw failure(*m_dialect, sql, query.lastError());
        return query;
    }
    // Parameters bind to the ? marks in order.
    if (!query.prepare(text))
        throw failure(*m_dialect, sql, query.lastError());
    for (const QVariant &param : params)
        query.addBindValue(param);
    if (!query.exec())
        throw failure(*m_dialect, sql, query.lastError());
    return query;
}

void Database::checkEnd(const QSqlQuery &query)
{
    // An error after exec, met while reading rows, would otherwise look like the end of the
    // result.
    if (query.lastError().isValid()) {
        // A static check has no connection at hand: the query's driver tells the engine.
        static const SqliteDialect sqlite;
        static const PostgresDialect postgres;
        // A query without a driver is read as SQLite.
        const bool onServer =
            query.driver() && query.driver()->dbmsType() == QSqlDriver::PostgreSQL;
        throw failure(onServer ? static_cast<const SqlDialect &>(postgres) : sqlite,
                      query.lastQuery(), query.lastError());
    }
}

QVariant Database::scalar(const QString &sql, const QVariantList &params) const
{
    QSqlQuery query = exec(sql, params);
    // A null QVariant when there is no row.
    if (query.next())
        return query.value(0);
    checkEnd(query);
    return QVariant();
}

QList<QSqlRecord> Database::records(const QString &sql, const QVariantList &params) const
{
    QSqlQuery query = exec(sql, params);
    QList<QSqlRecord> rows;
    while (query.next())
        rows.append(query.record());
    checkEnd(query);
    return rows;
}

Database::Rows Database::readRows(const SqlStatement &statement, int limit, int offset) const
{
    QVariantList params = statement.params;
    QString sql = statement.sql;
    // A negative limit reads every row. A limit of 50 at offset 100 appends LIMIT ? OFFSET ? with
    // 50 and 100 after the statement's own parameters.
    if (limit >= 0) {
        sql += QStringLiteral(" LIMIT ? OFFSET ?");
        params << limit << offset;
    }
    QSqlQuery query = exec(sql, params);
    Rows rows;
    // Column names come from the record before any row, so an empty result still has its columns.
    const QSqlRecord record = query.record();
    for (int i = 0; i < record.count(); ++i)
        rows.columns << record.fieldName(i);
    while (query.next()) {
        QVariantList values;
        values.reserve(record.count());
        for (int i = 0; i < record.count(); ++i)
            values << query.value(i);
        rows.values.append(std::move(values));
    }
    checkEnd(query);
    return rows;
}

void Database::checkTextLengths(const QString &table, const Fields &fields)
{
    // Limits are read once per table and cached until the dialect changes, the connection reopens
    // or a migration runs.
    auto limits = m_textLimits.find(table);
    if (limits == m_textLimits.end())
        limits = m_textLimits.insert(table, m_dialect->textLimits(*this, table));
    for (const auto &[column, value] : fields) {
        // -1 means no limit is known, and only string values are measured. With a limit of 50, a
        // 63-character text throws a message quoting 50 and 63.
        const int limit = limits->value(SqlDialect::folded(column), -1);
        if (limit < 0 || value.typeId() != QMetaType::QString || value.toString().size() <= limit)
            continue;
        // The boxes take no more than their fields hold, so this is a text put together from
        // several (a name and a surname); the message cannot name a box, the log names the field.
        qCWarning(lcDb).noquote() << "text of" << value.toString().size() << "characters for"
                                  << table + u'.' + column << "limited to" << limit;
        throw DatabaseError(QStringLiteral("Yazılan bir metin kaydedileceği alana sığmıyor: en "
                                           "fazla %1 karakter yazılabilir (yazılan: %2 karakter). "
                                           "Lütfen metni kısaltınız.")
                                .arg(limit)
                                .arg(value.toString().size()));
    }
}

qint64 Database::insert(const QString &table, const Fields &fields)
{
    checkTextLengths(table, fields);
    QStringList columns;
    QVariantList params;
    for (const auto &[column, value] : fields) {
        columns << quoted(column);
        params << value;
    }
    QSqlQuery query = exec(m_dialect->insertStatement(*this, table, columns), params);
    // The dialect reads the new row's key from the query.
    return m_dialect->insertedKey(query);
}

int Database::update(const QString &table, const Fields &fields, const QString &where,
                     const QVariantList &whereParams)
{
    // An empty field list runs no statement and reports 0 rows.
    if (fields.isEmpty())
        return 0;
    checkTextLengths(table, fields);
    QStringList assignments;
    QVariantList params;
    for (const auto &[column, value] : fields) {
        assignments << quoted(column) + QStringLiteral("=?");
        params << value;
    }
    // The SET values bind before the WHERE values, matching the order of their ? marks.
    params += whereParams;
    return exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                    .arg(quoted(table), assignments.join(u','), where),
                params)
        .numRowsAffected();
}

QString Database::backupWorkFile(const QString &targetFile)
{
    return targetFile + QStringLiteral(".yeni");
}

QString Database::backupSuffix() const
{
    return m_location.onServer() ? QStringLiteral(".dump") : QStringLiteral(".db");
}

qint64 Database::storedBytes() const
{
    if (!m_location.onServer())
        return QFileInfo(filePath()).size();
    // On a file this is the file's size; on a server it is the size the server reports for the
    // current database.
    return scalar(QStringLiteral("SELECT pg_database_size(current_database())")).toLongLong();
}

void Database::backupTo(const QString &targetFile, const std::function<void()> &copied) const
{
    // Replacing the file in use would cut every workstation off its data.
    const QFileInfo target(targetFile);
    // canonicalFilePath is empty for a missing file, so the target's existence is checked first.
    if (!m_location.onServer() && target.exists() &&
        target.canonicalFilePath() == QFileInfo(filePath()).canonicalFilePath())
        throw DatabaseError(QStringLiteral("Yedek, kullanılan veritabanının üzerine yazılamaz: %1")
                                .arg(nativePath(targetFile)));
    const QString temp = backupWorkFile(targetFile);
    // A work file left by an earlier attempt is removed first.
    QFile::remove(temp);
    try {
        if (m_location.onServer())
            ServerDump::write(m_location, temp);
        else // VACUUM INTO reads one consistent snapshot and writes a compact, complete copy.
            exec(QStringLiteral("VACUUM INTO ?"), {temp});
    } catch (const DatabaseError &) {
        QFile::remove(temp);
        throw;
    }
    // Runs after the copy is written and before it is checked.
    if (copied)
        copied();
    // A copy that cannot be read back whole is no backup.
    QString problems;
    if (m_location.onServer()) {
        try {
            ServerDump::check(temp);
        } catch (const DatabaseError &error) {
            problems = error.message();
        }
    } else {
        // A separate read-only connection opens the copy. integrity_check(20) reports at most 20
        // problems and a single "ok" row when the copy is sound.
        Database copy(m_busyTimeoutMs);
        copy.m_location.folder = QFileInfo(temp).absolutePath();
        try {
            copy.openConnection(connectionUri(temp, "ro"));
            for (const QSqlRecord &row : copy.records(QStringLiteral("PRAGMA integrity_check(20)")))
                if (const QString line = row.value(0).toString(); line != QLatin1String("ok"))
                    problems += line + u'\n';
        } catch (const DatabaseError &error) {
            problems = error.message();
        }
        copy.close();
    }
    if (!problems.isEmpty()) {
        QFile::remove(temp);
        throw DatabaseError(
            QStringLiteral("Yedek dosyası denetimden geçmedi: %1").arg(problems.trimmed()));
    }
    // The old target is removed only after the copy passed its check. Removal comes first because
    // rename does not replace a file.
    if (QFileInfo::exists(targetFile) && !QFile::remove(targetFile)) {
        QFile::remove(temp);
        throw DatabaseError(
            QStringLiteral("Hedef dosya değiştirilemiyor: %1").arg(nativePath(targetFile)));
    }
    if (!QFile::rename(temp, targetFile)) {
        QFile::remove(temp);
        throw DatabaseError(
            QStringLiteral("Yedek dosyası yazılamadı: %1").arg(nativePath(targetFile)));
    }
}

Database::Transaction::Transaction(Database &db)
    : m_db(db)
{
    // Only the outermost transaction begins one and resets the rollback-only mark.
    if (m_db.m_transactionDepth == 0) {
        // The write lock is taken at once, so two workstations queue up here instead of
        // failing halfway through.
        try {
            for (const QString &statement : m_db.m_dialect->beginWrite())
                m_db.exec(statement);
        } catch (const DatabaseError &) {
            // A raw query, so a failed rollback cannot throw over the original error.
            QSqlQuery(m_db.m_db).exec(QStringLiteral("ROLLBACK"));
            throw;
        }
        m_db.m_rollbackOnly = false;
    }
    ++m_db.m_transactionDepth;
}

Database::Transaction::~Transaction()
{
    // After commit nothing is left to undo. The outermost transaction rolls back, and an inner one
    // marks the whole as rollback-only. For example, an inner failure takes the depth from 2 to 1
    // and sets the mark, the outer commit then throws, and the outer destructor takes the depth to
    // 0 and rolls back.
    if (m_done)
        return;
    if (--m_db.m_transactionDepth == 0) {
        // A raw query, so a destructor never throws.
        QSqlQuery rollback(m_db.m_db);
        rollback.exec(QStringLiteral("ROLLBACK"));
    } else {
        m_db.m_rollbackOnly = true;
    }
}

void Database::Transaction::commit()
{
    // An inner commit only lowers the depth. If COMMIT itself throws, m_done stays false and the
    // destructor rolls back.
    if (m_db.m_transactionDepth == 1) {
        if (m_db.m_rollbackOnly)
            throw DatabaseError(QStringLiteral("İşlemin bir bölümü başarısız oldu; hiçbir "
                                               "değişiklik kaydedilmedi."));
        m_db.exec(QStringLiteral("COMMIT"));
    }
    --m_db.m_transactionDepth;
    m_done = true;
}
