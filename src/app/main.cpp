#include "app/CommandLine.h"
#include "app/ProgramFolders.h"
#include "app/Startup.h"

#include <QApplication>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTextStream>
#include <cstdio>

// The program's files are found from the folder that holds the binary: a program directory
// holds everything, an installed program keeps each user's data in their own folder.
// --version and --help are answered before the toolkit starts, without a window or a display.
int main(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QTextStream out(stdout);
    if (const std::optional<int> code = CommandLine::answer(arguments, out))
        return *code;
    QApplication app(argc, argv);
    return Startup::run(app, ProgramFolders::locate(QApplication::applicationDirPath(),
                                                    QProcessEnvironment::systemEnvironment()));
}
