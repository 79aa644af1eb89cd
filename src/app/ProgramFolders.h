#pragma once

#include <QString>

class QProcessEnvironment;

// Where the program finds its files. Run from a program directory, as the build lays it out,
// everything lies in that directory: the Data folder, the templates, the help page and the
// internet shortcuts. Installed under a prefix (the binary in PREFIX/bin, the shipped files in
// PREFIX/share/kelora), the shipped files are only read and each user's data lies in
// $XDG_DATA_HOME/kelora (~/.local/share/kelora when that is unset), which the shipped files
// start.
class ProgramFolders
{
public:
    // The folders of the program whose binary lies in binaryDir. A binaryDir with a Data folder
    // of its own is a program directory, whatever else is installed around it.
    static ProgramFolders locate(const QString& binaryDir, const QProcessEnvironment& environment);
    // Everything in dir, as in a program directory.
    static ProgramFolders programDirectory(const QString& dir);
    // Installed: the shipped files in shared, the user's data in data.
    static ProgramFolders installedAt(const QString& shared, const QString& data);

    // The folder of a user's data under the environment's XDG_DATA_HOME (when it is an absolute
    // path, as the XDG base directory rules ask) or HOME.
    static QString userDataFolder(const QProcessEnvironment& environment);

    bool installed() const { return m_installed; }
    // The folder that holds Data/, the templates and the preview pages: the program writes here.
    QString data() const { return m_data; }
    // The folder that holds help/ and the internet shortcuts: only read. Installed, also the
    // shipped Data/kelora.db and templates a user's data folder starts from.
    QString shared() const { return m_shared; }

private:
    ProgramFolders(const QString& data, const QString& shared, bool installed);

    QString m_data;
    QString m_shared;
    bool m_installed = false;
};
