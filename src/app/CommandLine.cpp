/*
 * Answers --version and --help on the given stream before the program starts; any other result
 * lets start-up go on.
 */
#include "app/CommandLine.h"

#include "app/FormMain.h"

#include <QTextStream>

std::optional<int> CommandLine::answer(const QStringList& arguments, QTextStream& out)
{
    // The program name is skipped. The first of these options found decides, and other arguments
    // are ignored, so "kelora foo --help" still prints the help.
    for (const QString& argument : arguments.mid(1)) {
        if (argument == QLatin1String("--version")) {
            // The version constant's first character is dropped before printing.
            out << "kelora " << QString::fromLatin1(TFormMain::Version).mid(1) << '\n';
            out.flush();
            return 0;
        }
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            out << "Usage: kelora [--version] [--help]\n"
                   "\n"
                   "Kelora, nutrition analysis: foods, recipes, daily intake and reports.\n"
                   "Run from a program directory, it keeps its data in the Data folder beside\n"
                   "the program. Installed, it keeps each user's data in\n"
                   "$XDG_DATA_HOME/kelora (~/.local/share/kelora when that is unset), started\n"
                   "from the shipped database on the first run. The data tool kelora-makedata\n"
                   "builds, checks and upgrades a database.\n"
                   "\n"
                   "Options:\n"
                   "  --version    print the version and exit\n"
                   "  -h, --help   print this text and exit\n";
            out.flush();
            return 0;
        }
    }
    // No option was answered, so the caller starts the program.
    return std::nullopt;
}
