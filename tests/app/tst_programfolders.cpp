/*
 * Tests how ProgramFolders::locate decides, from the folder of a binary and a given environment,
 * whether the program runs from its own folder or from an installation, and where its data and
 * shared files are. Each case builds a fake prefix inside a fresh temporary folder and then checks
 * installed(), data() and shared() against paths under that folder.
 */
#include "app/ProgramFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Creates the parent folders and an empty file; true when the file could be opened for writing.
bool touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly);
}

} // namespace

// Where the program's files are found, from the folder of its binary and the environment.
TEST(ProgramFolders, ProgramDirectoryOrInstalledWithTheUsersDataFolder)
{
    struct Case
    {
        const char* name;
        bool dataBesideBinary;   // PREFIX/bin/Data exists
        bool shippedDatabase;    // PREFIX/share/kelora/Data/kelora.db exists
        const char* xdgDataHome; // nullptr: unset
        bool installed;
        const char* data; // relative to the temporary folder; "bin" is PREFIX/bin
    };
    // A Data folder beside the binary wins even when a shipped database exists. Only the shipped
    // database without it means installed, with data under an absolute XDG_DATA_HOME, otherwise
    // under HOME/.local/share. An empty or relative XDG_DATA_HOME falls back to HOME. With neither
    // folder, the binary's folder is used, not installed.
    const Case cases[] = {
        {"built program directory", true, false, nullptr, false, "prefix/bin"},
        {"a Data folder wins over an installation", true, true, "/xdg", false, "prefix/bin"},
        {"installed, XDG_DATA_HOME set", false, true, "XDG", true, "xdg/kelora"},
        {"installed, XDG_DATA_HOME unset", false, true, nullptr, true, "home/.local/share/kelora"},
        {"installed, XDG_DATA_HOME empty", false, true, "", true, "home/.local/share/kelora"},
        {"installed, XDG_DATA_HOME relative is ignored", false, true, "rel/xdg", true,
         "home/.local/share/kelora"},
        {"nothing around the binary", false, false, nullptr, false, "prefix/bin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir tmp;
        // Canonical, so the string comparisons below don't depend on symlinks in the temporary
        // folder's path.
        const QString root = QDir(tmp.path()).canonicalPath();
        const QString bin = root + "/prefix/bin";
        ASSERT_TRUE(QDir().mkpath(bin));
        if (c.dataBesideBinary) {
            ASSERT_TRUE(QDir().mkpath(bin + "/Data"));
        }
        if (c.shippedDatabase) {
            ASSERT_TRUE(touch(root + "/prefix/share/kelora/Data/kelora.db"));
        }
        // A default-constructed environment is empty, so locate sees only HOME and possibly
        // XDG_DATA_HOME, never the real environment of the test run.
        QProcessEnvironment env;
        env.insert("HOME", root + "/home");
        if (c.xdgDataHome)
            env.insert("XDG_DATA_HOME",
                       QString(c.xdgDataHome) == "XDG" ? root + "/xdg" : c.xdgDataHome);

        const ProgramFolders folders = ProgramFolders::locate(bin, env);
        EXPECT_EQ(folders.installed(), c.installed);
        EXPECT_EQ(folders.data(), root + "/" + c.data);
        // Shared files come from prefix/share/kelora only when installed, otherwise from the
        // binary's folder.
        EXPECT_EQ(folders.shared(), c.installed ? root + "/prefix/share/kelora" : bin);
    }
}
