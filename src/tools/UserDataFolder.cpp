#include "tools/UserDataFolder.h"

#include "store/DataFolderLock.h"
#include "store/Database.h"
#include "tools/DatabaseUpgrade.h"
#include "tools/SqliteConnection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace {

const QString TemplateFolder = QStringLiteral("SaveHTML Templates");

// Files copied from the package are the user's own: readable and writable by them, whatever
// the shipped file's permissions were.
const QFile::Permissions OwnFile = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser |
                                   QFile::WriteUser | QFile::ReadGroup | QFile::ReadOther;

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// Copies from to to through a temporary name beside it, so a copy cut short never leaves a
// file under the final name.
bool copyFile(const QString& from, const QString& to, QString* error)
{
    const QString part = to + QStringLiteral(".part");
    QFile::remove(part);
    QFile source(from);
    if (!source.copy(part)) {
        *error = QStringLiteral("Cannot copy %1 to %2: %3")
                     .arg(shown(from), shown(to), source.errorString());
        QFile::remove(part);
        return false;
    }
    QFile copy(part);
    if (!copy.setPermissions(OwnFile) || !copy.rename(to)) {
        *error = QStringLiteral("Cannot write %1: %2").arg(shown(to), copy.errorString());
        QFile::remove(part);
        return false;
    }
    return true;
}

bool copyTemplates(const QString& shared, const QString& folder, QString* error)
{
    const QDir from(QDir(shared).filePath(TemplateFolder));
    const QString to = QDir(folder).filePath(TemplateFolder);
    if (QFileInfo::exists(to) || !from.exists())
        return true;
    if (!QDir().mkpath(to)) {
        *error = QStringLiteral("Cannot create the folder %1.").arg(shown(to));
        return false;
    }
    for (const QString& name : from.entryList(QDir::Files, QDir::Name)) {
        if (!copyFile(from.filePath(name), QDir(to).filePath(name), error)) {
            // Copied again, whole, at the next start.
            QDir(to).removeRecursively();
            return false;
        }
    }
    return true;
}

// The layout version of the database at path, or 0 when it cannot be read (the program's own
// opening then says why).
int layoutOf(const QString& path)
{
    SqliteConnection db;
    QString error;
    if (!db.openExisting(path, &error))
        return 0;
    return db.rows(QStringLiteral("PRAGMA user_version"), &error).value(0).value(0).toInt();
}

} // namespace

bool UserDataFolder::prepare(const QString& shared, const QString& folder, QString* notice,
                             QString* error)
{
    const QString dataDir = Database::dataDirectory(folder);
    const QString database = Database::databasePath(folder);
    if (!QDir().mkpath(dataDir)) {
        *error = QStringLiteral("Cannot create the folder %1 for your data.").arg(shown(dataDir));
        return false;
    }
    {
        // A program already running on the folder made it ready; it says so itself.
        DataFolderLock lock(dataDir);
        if (lock.tryLock() == DataFolderLock::Result::InUse)
            return true;
        if (!QFileInfo::exists(database) &&
            !copyFile(Database::databasePath(shared), database, error))
            return false;
        if (!copyTemplates(shared, folder, error))
            return false;
    }

    const int layout = layoutOf(database);
    if (layout < 1 || layout >= Database::SchemaVersion)
        return true;
    QString report;
    QTextStream out(&report);
    QString backup;
    QString reason;
    if (DatabaseUpgrade::run(folder, out, &reason, &backup) == DatabaseUpgrade::Result::Refused) {
        *error = QStringLiteral("Your database could not be brought up to this version of "
                                "Kelora: %1.")
                     .arg(reason);
        return false;
    }
    *notice = QStringLiteral("Your database %1 was brought up to this version of Kelora; every "
                             "record was kept. A copy of the old file is kept as %2.")
                  .arg(shown(database), shown(backup));
    return true;
}
