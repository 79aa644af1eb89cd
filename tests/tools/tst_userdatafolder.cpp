/*
 * Tests that UserDataFolder::prepare readies a per-user data folder from a shipped one. On a first
 * start it copies the database and templates, on later starts it keeps the user's copies, it
 * upgrades an older schema while keeping a backup, and it reports what it cannot do. Shipped
 * builds a read-only shipped tree from a fixture database. scalar and exec open a database file
 * directly to read or change it, and prepare gathers the call's result, notice and error into one
 * value. Each test uses its own QTemporaryDir as the home folder.
 */
#include "BuiltProgramDir.h"
#include "store/DataFolderLock.h"
#include "store/Database.h"
#include "tools/SqliteConnection.h"
#include "tools/UserDataFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Folder name shared by the shipped tree and the user's folder, so both template paths end in the
// same relative path.
const QString Templates = QStringLiteral("SaveHTML Templates");

bool writeFile(const QString& path, const QByteArray& bytes)
{
    // Creates the parent folders first so a template can be written into a new subfolder; a
    // failure here shows up as the open failing.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // Succeeds only if every byte was written, so a short write counts as a failure.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray contents(const QString& path)
{
    QFile f(path);
    // A missing or unreadable file reads as empty, so two missing files would compare equal.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What a package ships under PREFIX/share/kelora: the food database, built from the small SR
// fixture, and a template, all read-only as the package installs them.
class Shipped
{
public:
    // The template is written before the permissions drop, because a read-only file could no
    // longer be written.
    Shipped() : db(BuiltProgramDir::fixture("sr-foods"))
    {
        EXPECT_TRUE(db.ok()) << db.error().toStdString();
        EXPECT_TRUE(writeFile(templatePath(), "<html>##RecipeName##</html>"));
        // Read bits for owner, group and others and no write bits, as a package installs them.
        const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
        QFile::setPermissions(db.databasePath(), readOnly);
        QFile::setPermissions(templatePath(), readOnly);
    }
    QString path() const { return db.path(); }
    QString templatePath() const { return db.path() + "/" + Templates + "/Recipe Card.rht"; }

    BuiltProgramDir db;
};

// The first field of the first row of sql on the database at path, as text.
QString scalar(const QString& path, const QString& sql)
{
    // A failed open is recorded with EXPECT rather than ending the test; with no rows,
    // value(0).value(0) yields an empty string.
    SqliteConnection db;
    QString error;
    EXPECT_TRUE(db.openExisting(path, &error)) << error.toStdString();
    const QList<QStringList> rows = db.rows(sql, &error);
    EXPECT_EQ(error, QString());
    return rows.value(0).value(0);
}

bool exec(const QString& path, const QString& sql)
{
    SqliteConnection db;
    QString error;
    // The statement runs only after the open and Database::installFunctions both succeed; the
    // first failure leaves its message in error.
    const bool ok = db.openExisting(path, &error) &&
                    Database::installFunctions(db.handle(), &error) && db.exec(sql, &error);
    EXPECT_TRUE(ok) << error.toStdString();
    return ok;
}

struct Prepared
{
    bool ok;
    QString notice;
    QString error;
};

// notice and error stay empty unless prepare writes them.
Prepared prepare(const QString& shared, const QString& folder)
{
    Prepared r;
    r.ok = UserDataFolder::prepare(shared, folder, &r.notice, &r.error);
    return r;
}

} // namespace

TEST(UserDataFolder, FirstStartCopiesTheShippedFilesAndLaterStartsNeverReplaceTheUsers)
{
    Shipped shipped;
    QTemporaryDir home;
    // The nested path means prepare must create the missing parent folders itself.
    const QString folder = home.path() + "/.local/share/kelora";
    const QString database = folder + "/Data/kelora.db";
    const QString card = folder + "/" + Templates + "/Recipe Card.rht";

    Prepared first = prepare(shipped.path(), folder);
    ASSERT_TRUE(first.ok) << first.error.toStdString();
    EXPECT_EQ(first.notice, QString());
    EXPECT_EQ(contents(database), contents(shipped.db.databasePath()));
    EXPECT_EQ(contents(card), contents(shipped.templatePath()));
    // The copies are the user's to change, though the shipped files are read-only.
    EXPECT_TRUE(QFileInfo(database).isWritable());
    EXPECT_TRUE(QFileInfo(card).isWritable());
    // Only the database is left in Data, with no backup or temporary file.
    EXPECT_EQ(QDir(folder + "/Data").entryList(QDir::Files), QStringList{"kelora.db"});

    // The user's own food and template; then a newer package ships other foods and templates.
    ASSERT_TRUE(exec(database, "INSERT INTO \"FOOD_DES.DB\" VALUES (900001, 100, 'My bread')"));
    ASSERT_TRUE(writeFile(card, "<html>mine</html>"));
    // The shipped files are made writable for a moment to stand for a newer package with other
    // contents.
    QFile::setPermissions(shipped.db.databasePath(), QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(exec(shipped.db.databasePath(),
                     "INSERT INTO \"FOOD_DES.DB\" VALUES (9100, 900, 'Shipped later')"));
    QFile::setPermissions(shipped.templatePath(), QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(writeFile(shipped.templatePath(), "<html>new</html>"));

    Prepared again = prepare(shipped.path(), folder);
    ASSERT_TRUE(again.ok) << again.error.toStdString();
    EXPECT_EQ(again.notice, QString());
    EXPECT_EQ(scalar(database, "SELECT \"Desc\" FROM \"FOOD_DES.DB\" WHERE NDB_No = 900001"),
              "My bread");
    // This is the same count the upgrade test finds after adding only My bread, so the row shipped
    // later was not merged into the user's database.
    EXPECT_EQ(scalar(database, "SELECT COUNT(*) FROM \"FOOD_DES.DB\""), "5");
    EXPECT_EQ(contents(card), "<html>mine</html>");
}

// The folder is first prepared normally, then set back to layout 4 by hand so the next prepare has
// to upgrade it.
TEST(UserDataFolder, OlderLayoutIsUpgradedKeepingEveryRecordAndACopyOfTheOldFile)
{
    Shipped shipped;
    QTemporaryDir home;
    const QString folder = home.path() + "/kelora";
    const QString database = folder + "/Data/kelora.db";
    ASSERT_TRUE(prepare(shipped.path(), folder).ok);

    // The user's database as the layout before the imported-food tables left it, with a food of
    // the user's own.
    ASSERT_TRUE(exec(database, "INSERT INTO \"FOOD_DES.DB\" VALUES (900001, 100, 'My bread')"));
    SqliteConnection db;
    QString error;
    ASSERT_TRUE(db.openExisting(database, &error));
    // All triggers are dropped, then the two newer tables, and user_version is set to 4 to match
    // the older layout.
    for (const QStringList& trigger :
         db.rows("SELECT name FROM sqlite_master WHERE type = 'trigger'", &error))
        ASSERT_TRUE(db.exec("DROP TRIGGER \"" + trigger.first() + "\"", &error));
    ASSERT_TRUE(db.exec("DROP TABLE \"FDC_FOOD.DB\"", &error));
    ASSERT_TRUE(db.exec("DROP TABLE \"KL_UserFoods.DB\"", &error));
    ASSERT_TRUE(db.exec("PRAGMA user_version = 4", &error));
    // The connection is closed before the bytes are read, so old holds the file as it is on disk.
    db.close();
    const QByteArray old = contents(database);

    const Prepared r = prepare(shipped.path(), folder);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    // The backup name carries the old layout number, here 4.
    const QString backup = database + ".layout4.bak";
    EXPECT_EQ(r.notice,
              QStringLiteral("Your database %1 was brought up to this version of "
                             "Kelora; every record was kept. A copy of the old file is "
                             "kept as %2.")
                  .arg(QDir::toNativeSeparators(database), QDir::toNativeSeparators(backup)));
    EXPECT_EQ(scalar(database, "PRAGMA user_version"), QString::number(Database::SchemaVersion));
    EXPECT_EQ(scalar(database, "SELECT \"Desc\" FROM \"FOOD_DES.DB\" WHERE NDB_No = 900001"),
              "My bread");
    EXPECT_EQ(scalar(backup, "PRAGMA user_version"), "4");
    EXPECT_EQ(scalar(backup, "SELECT COUNT(*) FROM \"FOOD_DES.DB\""), "5");
    // The changed bytes show the upgrade rewrote the file in place, while the backup keeps version
    // 4 and its five rows.
    EXPECT_NE(contents(database), old);
}

// Each block has its own trace and home folder, so a failure names its case.
TEST(UserDataFolder, WhatCannotBeMadeReadyIsReportedAndNothingHalfMadeIsLeft)
{
    Shipped shipped;
    {
        SCOPED_TRACE("the shipped database is missing");
        QTemporaryDir home;
        const QString folder = home.path() + "/kelora";
        // A shared root that does not exist, so the copy of its database fails.
        const QString from = home.path() + "/nothing";
        const Prepared r = prepare(from, folder);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.error.startsWith("Cannot copy " +
                                       QDir::toNativeSeparators(from + "/Data/kelora.db") + " to " +
                                       QDir::toNativeSeparators(folder + "/Data/kelora.db") + ": "))
            << r.error.toStdString();
        // No partial copy is left in Data after the failed copy.
        EXPECT_EQ(QDir(folder + "/Data").entryList(QDir::Files), QStringList());
    }
    {
        SCOPED_TRACE("the folder cannot be created");
        QTemporaryDir home;
        // A plain file stands where a folder is needed, so the folder under it cannot be made.
        ASSERT_TRUE(writeFile(home.path() + "/file", "x"));
        const QString folder = home.path() + "/file/kelora";
        const Prepared r = prepare(shipped.path(), folder);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error, "Cannot create the folder " +
                               QDir::toNativeSeparators(folder + "/Data") + " for your data.");
    }
    {
        SCOPED_TRACE("a newer layout is left for the program to refuse");
        QTemporaryDir home;
        const QString folder = home.path() + "/kelora";
        ASSERT_TRUE(prepare(shipped.path(), folder).ok);
        const QString database = folder + "/Data/kelora.db";
        // 99 is above the schema this program knows; prepare still succeeds, gives no notice and
        // leaves the bytes untouched.
        ASSERT_TRUE(exec(database, "PRAGMA user_version = 99"));
        const QByteArray before = contents(database);
        const Prepared r = prepare(shipped.path(), folder);
        EXPECT_TRUE(r.ok);
        EXPECT_EQ(r.notice, QString());
        EXPECT_EQ(contents(database), before);
    }
    {
        SCOPED_TRACE("another program holds the folder: it was made ready by that one");
        QTemporaryDir home;
        const QString folder = home.path() + "/kelora";
        ASSERT_TRUE(QDir().mkpath(folder + "/Data"));
        // While another holder has the lock on Data, prepare returns success without copying
        // anything.
        DataFolderLock running(folder + "/Data");
        ASSERT_EQ(running.tryLock(), DataFolderLock::Result::Locked);
        const Prepared r = prepare(shipped.path(), folder);
        EXPECT_TRUE(r.ok);
        EXPECT_FALSE(QFileInfo::exists(folder + "/Data/kelora.db"));
    }
}
