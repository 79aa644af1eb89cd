/*
 * Builds a fresh program database in a temporary directory and gives tests direct SQL access to
 * it. Every query opens its own SQLite connection under a name made unique with a UUID and
 * prepared with the program's connection setup. The connection runs one callback and is removed
 * again before the call returns, so test connections never collide or linger. The destructor
 * undefines the program's database whether or not the build succeeded.
 */
#include "TempProgramDir.h"

#include "store/Database.h"
#include "store/DayTotals.h"
#include "tools/DatabaseBuilder.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QUuid>
#include <QVariant>

TempProgramDir::TempProgramDir(const QString& usdaFixture)
{
    DatabaseBuilder::Options options;
    // The fixture folder is taken under the test data directory fixed at build time by
    // KELORA_TEST_DATA_DIR.
    if (!usdaFixture.isEmpty())
        options.usdaDir = QStringLiteral(KELORA_TEST_DATA_DIR) + "/" + usdaFixture;
    // Short-circuits: when the temporary directory could not be made, no build is attempted and
    // m_ok is false.
    m_ok = m_dir.isValid() && DatabaseBuilder::build(m_dir.path(), options, &m_error);
}

TempProgramDir::~TempProgramDir()
{
    Database::undefine();
}

QString TempProgramDir::databasePath() const
{
    return Database::databasePath(m_dir.path());
}

namespace {
template <typename F> auto withConnection(const QString& path, F f)
{
    const QString name = "kl_test_" + QUuid::createUuid().toString(QUuid::Id128);
    // The result has whatever type the callback returns, so that type must be
    // default-constructible.
    decltype(f(std::declval<QSqlDatabase&>())) result;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name);
        db.setDatabaseName(path);
        db.open();
        // The test's own connection needs the program's name collation to write food names.
        QString error;
        Database::prepareConnection(db, &error);
        result = f(db);
        // The QSqlDatabase handle must leave its scope before removeDatabase; otherwise Qt warns
        // that the connection is still in use.
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return result;
}
} // namespace

bool TempProgramDir::exec(const QString& sql) const
{
    return withConnection(databasePath(), [&](QSqlDatabase& db) {
        QSqlQuery q(db);
        return q.exec(sql);
    });
}

QVariant TempProgramDir::scalar(const QString& sql) const
{
    return withConnection(databasePath(), [&](QSqlDatabase& db) {
        QSqlQuery q(db);
        // Only the first column of the first row; a failed query or an empty result yields an
        // invalid QVariant.
        if (q.exec(sql) && q.next())
            return q.value(0);
        return QVariant();
    });
}

QString TempProgramDir::dayTotalsOf(const QString& databasePath)
{
    return withConnection(databasePath, [&](QSqlDatabase& db) {
        QStringList entries;
        QSqlQuery q(db);
        // A missing table or failed query returns its error text in place of the entries.
        if (!q.exec(R"(SELECT PID, "Date", Totals FROM "DI_DayTotals.db" ORDER BY PID, "Date")"))
            return QStringLiteral("no day totals: ") + q.lastError().text();
        while (q.next()) {
            QList<DayTotals::Entry> day;
            // A blob that fails to unpack, or unpacks to no entries, adds one "unreadable" entry
            // for its row.
            if (!DayTotals::unpack(q.value(2).toByteArray(), &day) || day.isEmpty())
                entries << QStringLiteral("unreadable");
            for (const DayTotals::Entry& e : day)
                entries << QStringLiteral("%1 %2 %3 %4 %5 %6")
                               .arg(q.value(0).toString(), q.value(1).toString())
                               .arg(e.nutrient)
                               .arg(e.sum, 0, 'f', 9)
                               .arg(e.values)
                               .arg(e.rows);
        }
        return entries.join(QStringLiteral("; "));
    });
}
