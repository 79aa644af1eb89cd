/*
 * Wraps a temporary program directory whose database DatabaseBuilder builds from an SR-format
 * folder. Queries go through short-lived SQLite connections with unique names. Static helpers
 * prepare input files and check results: they copy fixture folders, replace one line of a CRLF
 * text file, and gzip a file in place. They also dump every table with sorted rows for comparing
 * two databases, and run the makedata command while capturing its output streams and exit code.
 */
#include "BuiltProgramDir.h"

#include "store/Database.h"
#include "store/Schema.h"
#include "tools/DatabaseBuilder.h"
#include "tools/MakedataCommand.h"
#include "tools/SqliteConnection.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTextStream>
#include <QUuid>
#include <algorithm>
#include <gtest/gtest.h>
#include <zlib.h>

namespace {
// Unlike exec, this connection skips the program's connection setup, and the callback runs only
// when the file opened.
template <typename F> void withConnection(const QString& path, F f)
{
    const QString name = "kl_makedata_" + QUuid::createUuid().toString(QUuid::Id128);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name);
        db.setDatabaseName(path);
        if (db.open())
            f(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}
} // namespace

BuiltProgramDir::BuiltProgramDir(const QString& usdaDir, bool buildNow)
{
    // Without buildNow nothing is built here; the test calls build itself, for instance to pass
    // force.
    if (buildNow)
        m_ok = build(usdaDir, false, &m_error);
}

bool BuiltProgramDir::build(const QString& usdaDir, bool force, QString* error) const
{
    DatabaseBuilder::Options options;
    options.usdaDir = usdaDir;
    options.force = force;
    return DatabaseBuilder::build(m_dir.path(), options, error);
}

QVariant BuiltProgramDir::scalar(const QString& sql) const
{
    const QList<QVariantList> all = rows(sql);
    // A failed query or an empty result yields an invalid QVariant.
    return all.isEmpty() || all.first().isEmpty() ? QVariant() : all.first().first();
}

QList<QVariantList> BuiltProgramDir::rows(const QString& sql) const
{
    QList<QVariantList> out;
    withConnection(databasePath(), [&](QSqlDatabase& db) {
        QSqlQuery q(db);
        // A failed query leaves out empty, which looks the same as a query with no rows.
        if (!q.exec(sql))
            return;
        while (q.next()) {
            QVariantList row;
            for (int i = 0; i < q.record().count(); ++i)
                row << q.value(i);
            out << row;
        }
    });
    return out;
}

bool BuiltProgramDir::exec(const QString& sql) const
{
    bool ok = false;
    const QString name = "kl_makedata_" + QUuid::createUuid().toString(QUuid::Id128);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name);
        db.setDatabaseName(databasePath());
        // The log's triggers keep the day totals with the program's functions.
        QString error;
        // Each step runs only if the one before succeeded; ok is false on any failure, and
        // prepareConnection's message is dropped.
        ok = db.open() && Database::prepareConnection(db, &error) && QSqlQuery(db).exec(sql);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

QString BuiltProgramDir::fixture(const QString& name)
{
    return QStringLiteral(KELORA_TEST_DATA_DIR) + "/" + name;
}

bool BuiltProgramDir::copyFolder(const QString& from, const QString& to)
{
    // mkpath also succeeds when the folder already exists. QFile::copy, however, fails for a file
    // already present at the destination.
    if (!QDir().mkpath(to))
        return false;
    for (const QString& f : QDir(from).entryList(QDir::Files))
        if (!QFile::copy(from + "/" + f, to + "/" + f))
            return false;
    return true;
}

bool BuiltProgramDir::replaceLine(const QString& file, int lineNumber, const QByteArray& line)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // Splitting on \n keeps each line's \r. With a trailing newline "a\r\nb\r\n" splits into
    // "a\r", "b\r", "", so lineNumber 3 is still accepted.
    QList<QByteArray> lines = f.readAll().split('\n');
    f.close();
    if (lineNumber < 1 || lineNumber > lines.size())
        return false;
    // The added \r keeps the replaced line in the file's CRLF form.
    lines[lineNumber - 1] = line + "\r";
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(lines.join('\n')) >= 0;
}

bool BuiltProgramDir::gzip(const QString& path)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = in.readAll();
    in.close();
    // Writes path.gz beside the file; the original is removed only after writing and closing both
    // succeeded.
    gzFile out = gzopen(QFile::encodeName(path + ".gz").constData(), "wb");
    if (!out)
        return false;
    // gzwrite returns the number of uncompressed bytes taken, or 0 on error, so a short write
    // fails the comparison.
    const bool written = gzwrite(out, data.constData(), unsigned(data.size())) == data.size();
    return gzclose(out) == Z_OK && written && QFile::remove(path);
}

QMap<QString, QList<QStringList>> BuiltProgramDir::everyRow(const QString& path)
{
    QMap<QString, QList<QStringList>> all;
    SqliteConnection db;
    QString error;
    EXPECT_TRUE(db.openExisting(path, &error)) << error.toStdString();
    // Tables named like sqlite% or FOOD_DES.DB.Names% are left out of the dump.
    for (const QStringList& table :
         db.rows("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                 "'sqlite%' AND name NOT LIKE 'FOOD_DES.DB.Names%'",
                 &error)) {
        QList<QStringList> rows = db.rows("SELECT * FROM " + Schema::quoted(table.first()), &error);
        // Sorted rows make two databases compare equal whatever order their rows were inserted in.
        std::sort(rows.begin(), rows.end());
        all[table.first()] = rows;
    }
    // An error text left after the queries fails the test.
    EXPECT_EQ(error, QString());
    return all;
}

BuiltProgramDir::MakedataOutcome BuiltProgramDir::makedata(const QStringList& arguments)
{
    MakedataOutcome r;
    QTextStream out(&r.out);
    QTextStream err(&r.err);
    // code holds makedata's exit status; what it writes to out and err lands in r.out and r.err.
    r.code = MakedataCommand::run(arguments, out, err);
    return r;
}
