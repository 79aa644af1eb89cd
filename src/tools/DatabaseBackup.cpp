/*
 * Makes, lists, thins out and restores dated copies of the program's database, kept in a Backups
 * folder in its data directory. write copies every page through SQLite's online backup API into a
 * ".part" file and only renames it to its final name once it is finished. daily writes today's
 * copy when it is missing, while now always writes it again; both then call rotate, which keeps
 * the newest DailyCopies copies and, before them, the newest copy of each of up to WeeklyCopies
 * weeks. restore checks a copy, first bringing an older layout up to date in a temporary
 * directory, writes the current database aside with write, and then copies the backup's pages over
 * the database.
 */
#include "tools/DatabaseBackup.h"

#include "store/Database.h"
#include "tools/DatabaseCheck.h"
#include "tools/DatabaseUpgrade.h"
#include "tools/SqliteConnection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>
#include <sqlite3.h>

namespace {

// Copies are named "kelora-" plus the ISO day plus ".db"; dayOf's pattern has to agree with these
// two.
const QString Prefix = QStringLiteral("kelora-");
const QString Suffix = QStringLiteral(".db");

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// The day a copy's file name gives, or an invalid date for another file.
QDate dayOf(const QString& name)
{
    static const QRegularExpression pattern(QStringLiteral("^kelora-(\\d{4}-\\d{2}-\\d{2})\\.db$"));
    const QRegularExpressionMatch match = pattern.match(name);
    // A name that matches but holds no real day gives an invalid date, and list() skips it.
    return match.hasMatch() ? QDate::fromString(match.captured(1), Qt::ISODate) : QDate();
}

// Copies every page of from's main database into to's, in one step. SQLite reads the source as
// one transaction (rows still in its write-ahead log included) and writes the destination as one.
bool copyPages(sqlite3* from, sqlite3* to, QString* error)
{
    sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
    if (!backup) {
        *error = QString::fromUtf8(sqlite3_errmsg(to));
        return false;
    }
    // A count of -1 copies every remaining page in one step. finish is called even after a failed
    // step so the backup object is always released; the step's error is reported ahead of
    // finish's.
    const int stepped = sqlite3_backup_step(backup, -1);
    const int finished = sqlite3_backup_finish(backup);
    if (stepped != SQLITE_DONE || finished != SQLITE_OK) {
        *error = QString::fromUtf8(sqlite3_errstr(stepped != SQLITE_DONE ? stepped : finished));
        return false;
    }
    return true;
}

// A copy of an older layout brought up to date in scratch (its own program directory), as an
// upgrade of the program's database would be; *upgraded is the file to restore from.
bool upgradedCopy(const QString& file, const QTemporaryDir& scratch, QString* upgraded,
                  QString* error)
{
    // The scratch directory is laid out like a program directory (Data/kelora.db), because
    // DatabaseUpgrade::run is given a program directory.
    const QString data = scratch.filePath(QStringLiteral("Data"));
    const QString copy = QDir(data).filePath(QStringLiteral("kelora.db"));
    if (!scratch.isValid() || !QDir().mkpath(data) || !QFile::copy(file, copy) ||
        !QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner)) {
        *error = QStringLiteral("its older layout could not be brought up to date (no room for "
                                "a working copy)");
        return false;
    }
    QString report;
    QTextStream out(&report);
    QString reason;
    // Any result other than Upgraded, including one that left the file as it was, refuses the
    // copy.
    if (DatabaseUpgrade::run(scratch.path(), out, &reason) != DatabaseUpgrade::Result::Upgraded) {
        *error = QStringLiteral("its older layout could not be brought up to date: %1").arg(reason);
        return false;
    }
    *upgraded = copy;
    return true;
}

} // namespace

QString DatabaseBackup::folder(const QString& programDir)
{
    return QDir(Database::dataDirectory(programDir)).filePath(QStringLiteral("Backups"));
}

QString DatabaseBackup::copyPath(const QString& folder, const QDate& day)
{
    return QDir(folder).filePath(Prefix + day.toString(Qt::ISODate) + Suffix);
}

bool DatabaseBackup::write(const QString& database, const QString& file, QString* error)
{
    const QString part = file + QStringLiteral(".part");
    // A ".part" file left over from an earlier attempt is removed first; fail removes it again on
    // every error.
    QFile::remove(part);
    const auto fail = [&](const QString& reason) {
        *error = QStringLiteral("Cannot write the backup %1: %2").arg(shown(file), reason);
        QFile::remove(part);
        return false;
    };
    if (!QDir().mkpath(QFileInfo(file).absolutePath()))
        return fail(QStringLiteral("its folder cannot be created"));
    SqliteConnection source;
    SqliteConnection copy;
    QString reason;
    // The source must already exist; the destination ".part" file is created.
    if (!source.openExisting(database, &reason) || !copy.open(part, &reason) ||
        !copyPages(source.handle(), copy.handle(), &reason))
        return fail(reason);
    // The copy stands alone: its pages hold everything, no log file is left beside it.
    if (!copy.exec(QStringLiteral("PRAGMA journal_mode=DELETE"), &reason))
        return fail(reason);
    // Both connections are closed before the rename, so the file is complete on disk and no longer
    // held open.
    copy.close();
    source.close();
    // QFile::rename does not replace an existing file, so an older copy under the same name is
    // removed first.
    QFile::remove(file);
    if (!QFile::rename(part, file))
        return fail(QStringLiteral("the finished copy cannot be renamed"));
    return true;
}

bool DatabaseBackup::daily(const QString& programDir, const QDate& today, bool* made,
                           QString* error)
{
    *made = false;
    const QString file = copyPath(folder(programDir), today);
    // One copy per day: when today's exists, nothing is written and *made stays false, but
    // rotation still runs.
    if (!QFileInfo::exists(file)) {
        if (!write(Database::databasePath(programDir), file, error))
            return false;
        *made = true;
    }
    rotate(programDir);
    return true;
}

bool DatabaseBackup::now(const QString& programDir, const QDate& today, QString* file,
                         QString* error)
{
    *file = copyPath(folder(programDir), today);
    // Unlike daily, this replaces any copy already made today.
    if (!write(Database::databasePath(programDir), *file, error))
        return false;
    rotate(programDir);
    return true;
}

QList<DatabaseBackup::Copy> DatabaseBackup::list(const QString& programDir)
{
    QList<Copy> copies;
    const QDir dir(folder(programDir));
    // Names sort in descending order, and ISO days sort like dates, so the list is newest first.
    for (const QFileInfo& info : dir.entryInfoList(QDir::Files, QDir::Name | QDir::Reversed)) {
        const QDate day = dayOf(info.fileName());
        if (day.isValid())
            copies << Copy{info.absoluteFilePath(), day, info.size()};
    }
    return copies;
}

QStringList DatabaseBackup::rotate(const QString& programDir)
{
    const QList<Copy> copies = list(programDir);
    QStringList removed;
    QSet<int> weeks;
    // The first DailyCopies entries are always kept. weekNumber gives the ISO week together with
    // its own year, so week 52 of year y keys as y*100+52, and days at a year's edge fall into the
    // right week.
    for (qsizetype i = DailyCopies; i < copies.size(); ++i) {
        int year = 0;
        const int week = copies.at(i).day.weekNumber(&year);
        const int key = year * 100 + week;
        // The newest copy of each week before the daily ones, for so many weeks.
        if (!weeks.contains(key) && weeks.size() < WeeklyCopies) {
            weeks.insert(key);
            continue;
        }
        // Since the list is newest first, the first copy met in a week is the one kept; the rest
        // of that week, and every copy past WeeklyCopies weeks, is removed. Files that cannot be
        // removed are left off the returned list.
        if (QFile::remove(copies.at(i).path))
            removed << copies.at(i).path;
    }
    return removed;
}

bool DatabaseBackup::restore(const QString& programDir, const QString& file, const QDate& today,
                             QString* keptAside, QString* error)
{
    const QString database = Database::databasePath(programDir);
    const QString unchanged = QStringLiteral("; nothing was changed");
    if (!QFileInfo(file).isFile()) {
        *error = QStringLiteral("There is no backup %1").arg(shown(file)) + unchanged;
        return false;
    }
    QString report;
    QTextStream out(&report);
    QString reason;
    DatabaseCheck::Verdict verdict = DatabaseCheck::checkFile(file, out, &reason);
    QTemporaryDir scratch;
    QString source = file;
    // source points into scratch, which lives until the function returns. The report is cleared so
    // any findings come only from checking the upgraded copy.
    if (verdict == DatabaseCheck::Verdict::OlderLayout) {
        if (!upgradedCopy(file, scratch, &source, &reason)) {
            *error =
                QStringLiteral("The backup %1 cannot be restored: %2").arg(shown(file), reason) +
                unchanged;
            return false;
        }
        report.clear();
        verdict = DatabaseCheck::checkFile(source, out, &reason);
    }
    if (verdict != DatabaseCheck::Verdict::Sound) {
        // When the check gives no reason, the reason is built from its report lines other than
        // "Checking" headers and lines ending ": ok".
        if (reason.isEmpty()) {
            QStringList findings;
            for (const QString& line : report.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
                if (!line.startsWith(QLatin1String("Checking ")) &&
                    !line.endsWith(QLatin1String(": ok")))
                    findings << line;
            reason = findings.join(QStringLiteral("; "));
        }
        *error = QStringLiteral("The backup %1 cannot be restored: %2").arg(shown(file), reason) +
                 unchanged;
        return false;
    }

    // The current database, kept aside first: never overwriting an earlier one.
    QString aside =
        QStringLiteral("%1.before-restore-%2.bak").arg(database, today.toString(Qt::ISODate));
    // A set-aside copy already made today is never overwritten: the next free number, starting at
    // 2, is added to the name.
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = QStringLiteral("%1.before-restore-%2.%3.bak")
                    .arg(database, today.toString(Qt::ISODate))
                    .arg(n);
    // The current database is set aside through write, so that copy stands alone, with no log file
    // beside it.
    if (!write(database, aside, &reason)) {
        *error = reason + unchanged;
        return false;
    }

    SqliteConnection copy;
    SqliteConnection target;
    if (!copy.openExisting(source, &reason) || !target.openExisting(database, &reason) ||
        !copyPages(copy.handle(), target.handle(), &reason)) {
        *error = QStringLiteral("Cannot restore %1 from %2: %3")
                     .arg(shown(database), shown(file), reason) +
                 unchanged;
        // On failure the set-aside copy is removed, and the error says nothing was changed.
        QFile::remove(aside);
        return false;
    }
    *keptAside = aside;
    return true;
}
