/*
 * Decides where the program reads its shipped files and where it writes user data. locate first
 * looks for a Data folder beside the binary, then for an installed layout with the shipped
 * database under ../share/kelora, and otherwise falls back to the binary's own directory.
 */
#include "app/ProgramFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QProcessEnvironment>

ProgramFolders::ProgramFolders(const QString& data, const QString& shared, bool installed)
    : m_data(data), m_shared(shared), m_installed(installed)
{}

ProgramFolders ProgramFolders::programDirectory(const QString& dir)
{
    return ProgramFolders(dir, dir, false);
}

ProgramFolders ProgramFolders::installedAt(const QString& shared, const QString& data)
{
    // The argument order is the reverse of the constructor's (data, shared).
    return ProgramFolders(data, shared, true);
}

QString ProgramFolders::userDataFolder(const QProcessEnvironment& environment)
{
    QString base = environment.value(QStringLiteral("XDG_DATA_HOME"));
    // A relative XDG_DATA_HOME is ignored like an unset one. An empty HOME falls back to
    // QDir::homePath(). Example: HOME=/home/u with XDG_DATA_HOME unset gives
    // /home/u/.local/share/kelora.
    if (base.isEmpty() || QDir::isRelativePath(base)) {
        QString home = environment.value(QStringLiteral("HOME"));
        if (home.isEmpty())
            home = QDir::homePath();
        base = QDir(home).filePath(QStringLiteral(".local/share"));
    }
    return QDir::cleanPath(QDir(base).filePath(QStringLiteral("kelora")));
}

ProgramFolders ProgramFolders::locate(const QString& binaryDir,
                                      const QProcessEnvironment& environment)
{
    const QDir bin(binaryDir);
    if (QFileInfo(bin.filePath(QStringLiteral("Data"))).isDir())
        return programDirectory(binaryDir);
    // Installed: PREFIX/bin/kelora beside PREFIX/share/kelora with the shipped database.
    const QString shared = QDir::cleanPath(bin.filePath(QStringLiteral("../share/kelora")));
    // A share folder without the shipped database file does not count as an installation, and
    // locate falls back to a program directory.
    if (QFileInfo(QDir(shared).filePath(QStringLiteral("Data/kelora.db"))).isFile())
        return installedAt(shared, userDataFolder(environment));
    return programDirectory(binaryDir);
}
