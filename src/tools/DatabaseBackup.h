#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// Copies of a program directory's database in Data/Backups: one a day (kelora-YYYY-MM-DD.db),
// written with SQLite's online backup, so a copy is consistent even while the program writes;
// the last 7 daily copies and one copy of each of the 4 weeks before them are kept. A restore
// checks the copy as kelora-makedata --check does, keeps the current database aside and writes
// the copy into the database file through SQLite, so a running program's connection sees the
// restored rows and no stale write-ahead log is ever applied to them.
class DatabaseBackup
{
public:
    struct Copy
    {
        QString path;
        QDate day;
        qint64 size = 0;
    };

    static constexpr int DailyCopies = 7;
    static constexpr int WeeklyCopies = 4;

    // PROGRAM_DIR/Data/Backups.
    static QString folder(const QString& programDir);
    // The copy of day in folder.
    static QString copyPath(const QString& folder, const QDate& day);

    // Writes a consistent copy of the database at database into file (which it replaces), by way
    // of a temporary file beside it.
    static bool write(const QString& database, const QString& file, QString* error);

    // The copy of today, unless there is one already (*made false); then the rotation.
    static bool daily(const QString& programDir, const QDate& today, bool* made, QString* error);
    // The copy of today, written now (replacing one made earlier today); then the rotation.
    // *file is the copy written.
    static bool now(const QString& programDir, const QDate& today, QString* file, QString* error);
    // The copies in the folder, newest first. Files not named as copies are not listed.
    static QList<Copy> list(const QString& programDir);
    // Removes the copies the rotation does not keep: the DailyCopies newest, and the newest of
    // each of the WeeklyCopies ISO weeks before the oldest of those. Returns the removed paths.
    static QStringList rotate(const QString& programDir);

    // Replaces the rows of PROGRAM_DIR/Data/kelora.db with those of the copy file, after checking
    // the copy (layout, tables, integrity) and keeping the current database aside as
    // kelora.db.before-restore-YYYY-MM-DD.bak (*keptAside). A copy of an older layout (written
    // by an earlier version of the program) is brought up to date first, on a scratch copy, as
    // kelora-makedata --upgrade would: every row kept, the copy itself left as it is. Refused,
    // with nothing changed, for a copy that fails the check or is of a newer layout. It takes no
    // lock: kelora-makedata takes the Data folder's, the program holds it already.
    static bool restore(const QString& programDir, const QString& file, const QDate& today,
                        QString* keptAside, QString* error);
};
