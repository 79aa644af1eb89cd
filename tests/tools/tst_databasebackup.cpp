/*
 * Tests the data tool's backup and restore paths: DatabaseBackup's write, daily, now and list, and
 * kelora-makedata's --backup, --restore and --check commands. Each test builds a fresh program
 * directory from the sr-small fixture and compares whole databases with everyRow, so a copy or
 * restore passes only if every table's rows match. Restores go through makedata, which returns the
 * exit code with both output streams, and the tests check the exact text. The Butter insert is the
 * single change used throughout to tell two states of a database apart.
 */
#include "BuiltProgramDir.h"
#include "store/DataFolderLock.h"
#include "store/Database.h"
#include "tools/DatabaseBackup.h"
#include "tools/MakedataCommand.h"
#include "tools/SqliteConnection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

namespace {

using AllRows = QMap<QString, QList<QStringList>>;

// One row in the simple-search table. Adding it makes a database differ from the fixture's build,
// so comparisons can tell which state a copy holds.
const QString Butter = "INSERT INTO \"Food_SimpleSearch.DB\" VALUES ('butter')";

// Keeps only the file names, in the order list returns them, so the rotation test can compare
// against fixed names whatever the temporary folder is.
QStringList names(const QList<DatabaseBackup::Copy>& copies)
{
    QStringList out;
    for (const DatabaseBackup::Copy& c : copies)
        out << QFileInfo(c.path).fileName();
    return out;
}

using Outcome = BuiltProgramDir::MakedataOutcome;

Outcome makedata(const QStringList& arguments)
{
    return BuiltProgramDir::makedata(arguments);
}

} // namespace

// A copy written while another connection is in the middle of a write holds what was committed;
// restored later, every row is as it was then, and the database it replaced is kept aside.
TEST(DatabaseBackup, CopyDuringAWriteHoldsTheCommittedRowsAndRestoresEveryOne)
{
    BuiltProgramDir dir(BuiltProgramDir::fixture("sr-small"));
    ASSERT_TRUE(dir.ok()) << dir.error().toStdString();
    // The rows as committed before any writer starts; the copy made during the open transaction
    // must equal exactly this.
    const AllRows committed = BuiltProgramDir::everyRow(dir.databasePath());

    SqliteConnection writer;
    QString error;
    ASSERT_TRUE(writer.openExisting(dir.databasePath(), &error));
    // BEGIN IMMEDIATE takes the write lock and the insert stays uncommitted while write runs. The
    // copy must therefore come from the committed state, neither including the pending row nor
    // waiting for the COMMIT that follows it.
    ASSERT_TRUE(writer.exec("BEGIN IMMEDIATE; " + Butter, &error)) << error.toStdString();
    const QString file = dir.path() + "/copy.db";
    ASSERT_TRUE(DatabaseBackup::write(dir.databasePath(), file, &error)) << error.toStdString();
    ASSERT_TRUE(writer.exec("COMMIT", &error));
    writer.close();
    EXPECT_EQ(BuiltProgramDir::everyRow(file), committed);
    // The finished copy must stand alone as one file, with no partial file of the write and no WAL
    // file beside it.
    EXPECT_FALSE(QFileInfo::exists(file + ".part"));
    EXPECT_FALSE(QFileInfo::exists(file + "-wal"));
    const AllRows withButter = BuiltProgramDir::everyRow(dir.databasePath());
    // Guards the test itself: if the commit had not changed any row, the restore checks below
    // could not tell the copy from the live database.
    ASSERT_NE(withButter, committed);

    const Outcome r = makedata({"--restore", dir.path(), file});
    ASSERT_EQ(r.code, MakedataCommand::Success) << r.err.toStdString();
    // The replaced database is kept beside it under a name carrying today's date in ISO form, for
    // example kelora.db.before-restore-2026-11-30.bak.
    const QString aside = dir.databasePath() + ".before-restore-" +
                          QDate::currentDate().toString(Qt::ISODate) + ".bak";
    EXPECT_EQ(r.out, "Restored " + QDir::toNativeSeparators(dir.databasePath()) + " from " +
                         QDir::toNativeSeparators(file) + "; the database it replaced is kept as " +
                         QDir::toNativeSeparators(aside) + "\n");
    EXPECT_EQ(BuiltProgramDir::everyRow(dir.databasePath()), committed);
    EXPECT_EQ(BuiltProgramDir::everyRow(aside), withButter);
    // After the restore, the database is back in WAL journal mode like the one it replaced.
    EXPECT_EQ(dir.scalar("PRAGMA journal_mode").toString(), "wal");
    EXPECT_EQ(makedata({"--check", dir.path()}).code, MakedataCommand::Success);
}

// A copy written by an earlier version of the program (an older layout) is brought up to date
// as it is restored: every row it holds comes back, in today's layout; the copy is not touched.
TEST(DatabaseBackup, CopyOfAnOlderLayoutIsBroughtUpToDateAsItIsRestored)
{
    BuiltProgramDir dir(BuiltProgramDir::fixture("sr-small"));
    ASSERT_TRUE(dir.ok()) << dir.error().toStdString();
    const QString old = dir.path() + "/old.db";
    // Starts from a current-layout copy made by --backup; the block below turns it into the older
    // layout.
    ASSERT_EQ(makedata({"--backup", dir.path(), old}).code, MakedataCommand::Success);
    {
        // The layout before the imported-food tables, with a row of its own.
        SqliteConnection db;
        QString error;
        ASSERT_TRUE(db.openExisting(old, &error));
        ASSERT_TRUE(db.exec(Butter, &error));
        // Every trigger is dropped, along with the two imported-food tables, and user_version is
        // set to 4, so the file looks like a layout-4 copy that still holds the Butter row. The
        // connection belongs to this block, so it is gone before the file's bytes are read.
        for (const QStringList& trigger :
             db.rows("SELECT name FROM sqlite_master WHERE type = 'trigger'", &error))
            ASSERT_TRUE(db.exec("DROP TRIGGER \"" + trigger.first() + "\"", &error));
        ASSERT_TRUE(db.exec("DROP TABLE \"FDC_FOOD.DB\"", &error));
        ASSERT_TRUE(db.exec("DROP TABLE \"KL_UserFoods.DB\"", &error));
        ASSERT_TRUE(db.exec("PRAGMA user_version = 4", &error));
    }
    QFile file(old);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The copy's bytes are recorded so the test can show afterwards that the restore only read it.
    const QByteArray bytes = file.readAll();
    file.close();

    const Outcome r = makedata({"--restore", dir.path(), old});
    ASSERT_EQ(r.code, MakedataCommand::Success) << r.err.toStdString();
    EXPECT_EQ(dir.scalar("PRAGMA user_version").toInt(), Database::SchemaVersion);
    const AllRows restored = BuiltProgramDir::everyRow(dir.databasePath());
    const AllRows kept = BuiltProgramDir::everyRow(old);
    // The comparison runs from the copy's side, table by table. The restored database also holds
    // the tables the upgrade re-adds, so the two maps as a whole could not be equal.
    for (auto table = kept.cbegin(); table != kept.cend(); ++table)
        EXPECT_EQ(restored.value(table.key()), table.value()) << table.key().toStdString();
    // One row: the Butter row added to the old copy came through the upgrade.
    EXPECT_EQ(restored.value("Food_SimpleSearch.DB").size(), 1);
    EXPECT_EQ(makedata({"--check", dir.path()}).code, MakedataCommand::Success);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), bytes);
}

// Daily copies over a month: the last seven days, and the newest copy of each of the four weeks
// before them. Back up now replaces the day's copy; other files in the folder stay.
TEST(DatabaseBackup, RotationKeepsSevenDailyAndFourWeeklyCopies)
{
    BuiltProgramDir dir(BuiltProgramDir::fixture("sr-small"));
    ASSERT_TRUE(dir.ok()) << dir.error().toStdString();
    const QString folder = DatabaseBackup::folder(dir.path());
    ASSERT_TRUE(QDir().mkpath(folder));
    // An unrelated file in the backup folder; rotation must leave it in place.
    QFile mine(folder + "/my-copy.db");
    ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
    mine.close();

    QString error;
    // 1 to 30 November 2026; the 30th is a Monday.
    for (QDate day(2026, 11, 1); day <= QDate(2026, 11, 30); day = day.addDays(1)) {
        bool made = false;
        ASSERT_TRUE(DatabaseBackup::daily(dir.path(), day, &made, &error)) << error.toStdString();
        EXPECT_TRUE(made);
        bool again = true;
        // A second call on the same day must report made as false.
        ASSERT_TRUE(DatabaseBackup::daily(dir.path(), day, &again, &error));
        EXPECT_FALSE(again) << "a second start on the same day makes no copy";
    }
    // Newest first. The seven daily copies run from the 30th back to the 24th. The 23rd, a Monday,
    // is the only day of that week older than the seven, and the 22nd, 15th and 8th are the
    // Sundays ending the three weeks before it. That makes 11 files in all.
    EXPECT_EQ(names(DatabaseBackup::list(dir.path())),
              QStringList({"kelora-2026-11-30.db", "kelora-2026-11-29.db", "kelora-2026-11-28.db",
                           "kelora-2026-11-27.db", "kelora-2026-11-26.db", "kelora-2026-11-25.db",
                           "kelora-2026-11-24.db",
                           // Weeks 48 (the Monday before), 47, 46 and 45.
                           "kelora-2026-11-23.db", "kelora-2026-11-22.db", "kelora-2026-11-15.db",
                           "kelora-2026-11-08.db"}));
    EXPECT_TRUE(QFileInfo::exists(folder + "/my-copy.db"));

    ASSERT_TRUE(dir.exec(Butter));
    QString file;
    // Backing up now on a day that already has a copy overwrites that file. The copy holds the
    // Butter row, and the count stays at 11.
    ASSERT_TRUE(DatabaseBackup::now(dir.path(), QDate(2026, 11, 30), &file, &error));
    EXPECT_EQ(QFileInfo(file).fileName(), "kelora-2026-11-30.db");
    EXPECT_EQ(BuiltProgramDir::everyRow(file), BuiltProgramDir::everyRow(dir.databasePath()));
    EXPECT_EQ(DatabaseBackup::list(dir.path()).size(), 11);
}

// A restore checks the copy first and changes nothing when it is damaged, not the program's,
// or while the program runs on the folder.
TEST(DatabaseBackup, RestoreIsRefusedForADamagedCopyAndWhileTheProgramRuns)
{
    BuiltProgramDir dir(BuiltProgramDir::fixture("sr-small"));
    ASSERT_TRUE(dir.ok()) << dir.error().toStdString();
    const QString good = dir.path() + "/good.db";
    ASSERT_EQ(makedata({"--backup", dir.path(), good}).code, MakedataCommand::Success);
    // The good copy predates the Butter row, so a restore that wrongly went through would show up
    // as a change in before.
    ASSERT_TRUE(dir.exec(Butter));
    const AllRows before = BuiltProgramDir::everyRow(dir.databasePath());

    const QString damaged = dir.path() + "/damaged.db";
    QFile::copy(good, damaged);
    QFile cut(damaged);
    // Truncated to half its length.
    ASSERT_TRUE(cut.resize(cut.size() / 2));
    const QString other = dir.path() + "/other.db";
    {
        SqliteConnection db;
        QString error;
        // A fresh SQLite file with one table. Its user_version keeps SQLite's default of 0, which
        // gives the "Layout version 0" refusal.
        ASSERT_TRUE(db.open(other, &error));
        ASSERT_TRUE(db.exec("CREATE TABLE t (x)", &error));
    }
    const QString shownData = QDir::toNativeSeparators(dir.dataDir());
    struct Case
    {
        const char* name;
        QString file;
        bool programRuns;
        QString error; // the start of the message after "kelora-makedata: "
    };
    // The last case uses the good copy, so the held folder lock is the only reason that restore
    // can fail.
    const Case cases[] = {
        {"half a file", damaged, false,
         "The backup " + QDir::toNativeSeparators(damaged) + " cannot be restored: "},
        {"not the program's", other, false,
         "The backup " + QDir::toNativeSeparators(other) +
             " cannot be restored: Layout version "
             "0: this program reads version 7 "
             "only"},
        {"no such file", dir.path() + "/none.db", false,
         "There is no backup " + QDir::toNativeSeparators(dir.path() + "/none.db") +
             "; nothing was changed"},
        {"the program runs", good, true,
         "The folder " + shownData +
             " is in use by a running Kelora or another kelora-makedata; "
             "close it and try again; nothing was changed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new lock object, but only the running-program case takes it.
        DataFolderLock running(dir.dataDir());
        if (c.programRuns) {
            ASSERT_EQ(running.tryLock(), DataFolderLock::Result::Locked);
        }
        const Outcome r = makedata({"--restore", dir.path(), c.file});
        EXPECT_EQ(r.code, MakedataCommand::Failure);
        // Messages are compared by their start, because for the half file the text after the colon
        // varies.
        EXPECT_TRUE(r.err.startsWith("kelora-makedata: " + c.error)) << r.err.toStdString();
        EXPECT_EQ(BuiltProgramDir::everyRow(dir.databasePath()), before);
        // A refused restore must also leave no kept-aside .bak file.
        EXPECT_EQ(QDir(dir.dataDir()).entryList({"*.bak"}), QStringList());
    }
}
