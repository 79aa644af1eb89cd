/*
 * Turns the command line of kelora-makedata into one of six actions (backup, restore, check,
 * upgrade, importing FoodData Central folders into an existing database, or building a new
 * database) and maps each outcome to an exit code. One pass over the arguments collects flags and
 * positional arguments. The combination checks that follow reject mixed modes before anything
 * touches a file. Each action hands its work to DatabaseBackup, DatabaseCheck, DatabaseUpgrade,
 * FdcImport or DatabaseBuilder. The import and build paths share a progress lambda and endProgress
 * through the captured lastStep and lastPercent. Results go to out, and every problem goes to err
 * prefixed with "kelora-makedata: ".
 */
#include "tools/MakedataCommand.h"

#include "store/DataFolderLock.h"
#include "store/Database.h"
#include "tools/DatabaseBackup.h"
#include "tools/DatabaseBuilder.h"
#include "tools/DatabaseCheck.h"
#include "tools/DatabaseUpgrade.h"
#include "tools/FdcImport.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTextStream>

QString MakedataCommand::usage()
{
    return QStringLiteral(
        "Usage: kelora-makedata [--usda DIR] [--fdc DIR]... [--force] PROGRAM_DIR\n"
        "       kelora-makedata --check PROGRAM_DIR\n"
        "       kelora-makedata --upgrade PROGRAM_DIR\n"
        "       kelora-makedata --backup PROGRAM_DIR FILE\n"
        "       kelora-makedata --restore PROGRAM_DIR FILE\n"
        "\n"
        "Creates PROGRAM_DIR/Data/kelora.db with every table of Kelora and the lists of\n"
        "genders and measurement systems.\n"
        "\n"
        "Options:\n"
        "  --usda DIR   load the food composition data from the USDA SR ASCII files in DIR\n"
        "               (FD_GROUP.txt, FOOD_DES.txt, NUTR_DEF.txt, NUT_DATA.txt, WEIGHT.txt;\n"
        "               any of them may be gzipped as NAME.txt.gz). Without it the food\n"
        "               tables stay empty.\n"
        "  --fdc DIR    import a USDA FoodData Central CSV release folder (food.csv,\n"
        "               nutrient.csv, food_nutrient.csv and the files its data types\n"
        "               need). May be given more than once: SR Legacy before Foundation\n"
        "               before Branded. Into a new database after --usda; into an\n"
        "               existing one (without --force) in one transaction that keeps\n"
        "               the user's own foods, recipes and logs as they are.\n"
        "  --force      replace an existing database (refused while Kelora runs on it)\n"
        "  --check      check PROGRAM_DIR/Data/kelora.db instead, with Kelora's own SQL\n"
        "               functions and name collation: layout version, table structure,\n"
        "               name collation and SQLite's integrity check. Changes nothing.\n"
        "               Exits with 0 when it is sound, 3 when it has an older layout\n"
        "               (see --upgrade), 1 otherwise.\n"
        "  --upgrade    bring PROGRAM_DIR/Data/kelora.db from an older layout up to\n"
        "               date, keeping every row: adds the tables and indexes it lacks,\n"
        "               rebuilds the name indexes and sets the layout version, in one\n"
        "               transaction, after keeping a copy of the old file beside it\n"
        "               (kelora.db.layoutN.bak). Refused while Kelora runs on it, for\n"
        "               a damaged file or a table whose fields differ, and for a newer\n"
        "               layout; a database already up to date is left untouched.\n"
        "  --backup     write a consistent copy of PROGRAM_DIR/Data/kelora.db to FILE,\n"
        "               also while Kelora runs on it.\n"
        "  --restore    replace the rows of PROGRAM_DIR/Data/kelora.db with those of the\n"
        "               copy FILE, after checking FILE as --check does and keeping the\n"
        "               current database aside (kelora.db.before-restore-DATE.bak).\n"
        "               Refused while Kelora runs on it.\n"
        "  -h, --help   show this text\n");
}

// The first usage problem returns UsageError at once, and -h stops parsing with Success, so
// "--help --bogus" prints the usage and exits 0 without ever seeing the unknown option.
int MakedataCommand::run(const QStringList& arguments, QTextStream& out, QTextStream& err,
                         bool interactive)
{
    DatabaseBuilder::Options options;
    bool check = false;
    bool upgrade = false;
    bool backup = false;
    bool restore = false;
    QStringList positional;
    bool optionsEnded = false;
    // Returns UsageError so each call site can simply write return usageError(...); the hint line
    // points to --help.
    const auto usageError = [&](const QString& message) {
        err << "kelora-makedata: " << message << "\nTry 'kelora-makedata --help'.\n";
        err.flush();
        return UsageError;
    };

    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments.at(i);
        // Everything after "--", and a lone "-", counts as positional, so a program directory
        // whose name starts with a dash can still be given after "--".
        if (optionsEnded || !arg.startsWith(QLatin1Char('-')) || arg == QLatin1String("-")) {
            positional << arg;
        } else if (arg == QLatin1String("--")) {
            optionsEnded = true;
        } else if (arg == QLatin1String("-h") || arg == QLatin1String("--help")) {
            out << usage();
            out.flush();
            return Success;
        } else if (arg == QLatin1String("--force")) {
            options.force = true;
        } else if (arg == QLatin1String("--check")) {
            check = true;
        } else if (arg == QLatin1String("--upgrade")) {
            upgrade = true;
        } else if (arg == QLatin1String("--backup")) {
            backup = true;
        } else if (arg == QLatin1String("--restore")) {
            restore = true;
        } else if (arg == QLatin1String("--fdc")) {
            // The next argument is taken as the folder whatever it looks like: "--fdc --force"
            // adds a folder named "--force". Repeated --fdc options append in the order given,
            // which is the order the imports run.
            if (i + 1 >= arguments.size())
                return usageError(QStringLiteral("--fdc needs a folder"));
            options.fdcDirs << arguments.at(++i);
        } else if (arg.startsWith(QLatin1String("--fdc="))) {
            // mid(6) drops the six characters of "--fdc="; an empty folder is appended first but
            // the error return makes that harmless.
            options.fdcDirs << arg.mid(6);
            if (options.fdcDirs.last().isEmpty())
                return usageError(QStringLiteral("--fdc needs a folder"));
        } else if (arg == QLatin1String("--usda")) {
            if (i + 1 >= arguments.size())
                return usageError(QStringLiteral("--usda needs a folder"));
            // A second --usda overwrites the first; only one SR folder is kept.
            options.usdaDir = arguments.at(++i);
        } else if (arg.startsWith(QLatin1String("--usda="))) {
            options.usdaDir = arg.mid(7);
            if (options.usdaDir.isEmpty())
                return usageError(QStringLiteral("--usda needs a folder"));
        } else {
            return usageError(QStringLiteral("unknown option %1").arg(arg));
        }
    }
    // Backup and restore are handled before the single-directory check because they take two
    // positionals: the program directory first, then the file.
    if (backup || restore) {
        const QString option = backup ? QStringLiteral("--backup") : QStringLiteral("--restore");
        if (backup && restore)
            return usageError(QStringLiteral("--backup and --restore go alone"));
        if (check || upgrade || options.force || !options.usdaDir.isEmpty() ||
            !options.fdcDirs.isEmpty())
            return usageError(option + QStringLiteral(" takes no other option"));
        if (positional.size() != 2)
            return usageError(option + QStringLiteral(" needs a program directory and a file"));
        return backup ? backUp(positional.at(0), positional.at(1), out, err)
                      : restoreFrom(positional.at(0), positional.at(1), out, err);
    }
    if (positional.isEmpty())
        return usageError(QStringLiteral("no program directory given"));
    if (positional.size() > 1)
        return usageError(QStringLiteral("only one program directory may be given"));
    const bool foodData = !options.usdaDir.isEmpty() || !options.fdcDirs.isEmpty();
    // --check together with --upgrade is caught here, so the upgrade test below only has to rule
    // out --force and food data.
    if (check && (upgrade || options.force || foodData))
        return usageError(QStringLiteral("--check takes no other option"));
    if (upgrade && (options.force || foodData))
        return usageError(QStringLiteral("--upgrade takes no other option"));

    if (check) {
        QString error;
        // Any error text is printed before the verdict is mapped, so a Faulty or OlderLayout
        // verdict can come with a message.
        const DatabaseCheck::Verdict verdict = DatabaseCheck::run(positional.first(), out, &error);
        if (!error.isEmpty()) {
            err << "kelora-makedata: " << error << '\n';
            err.flush();
        }
        // Sound maps to 0 and OlderLayout to 3; Faulty breaks out to the final return, which gives
        // 1.
        switch (verdict) {
        case DatabaseCheck::Verdict::Sound:
            return Success;
        case DatabaseCheck::Verdict::OlderLayout:
            return OlderLayout;
        case DatabaseCheck::Verdict::Faulty:
            break;
        }
        return Failure;
    }
    if (upgrade) {
        QString error;
        const DatabaseUpgrade::Result result =
            DatabaseUpgrade::run(positional.first(), out, &error);
        // Only Refused counts as failure; every other result, including a database that was
        // already up to date, exits 0. out is flushed first so the upgrade's own report precedes
        // the error.
        if (result == DatabaseUpgrade::Result::Refused) {
            out.flush();
            err << "kelora-makedata: " << error << ".\n";
            err.flush();
            return Failure;
        }
        return Success;
    }

    const QString programDir = positional.first();
    // The absolute path of PROGRAM_DIR/Data/kelora.db in native separators, used both for the
    // existence test and in every message.
    const QString target = QDir::toNativeSeparators(
        QDir(QFileInfo(programDir).absoluteFilePath()).filePath(QStringLiteral("Data/kelora.db")));
    // An existing file without --force must be imported into. With --usda as well that is a usage
    // error, and with no --fdc at all it is a plain failure (exit 1), so an existing database is
    // never rebuilt by accident.
    const bool intoExisting = QFileInfo::exists(target) && !options.force;
    if (intoExisting && !options.fdcDirs.isEmpty() && !options.usdaDir.isEmpty())
        return usageError(QStringLiteral("--usda builds a new database; give --force to replace "
                                         "%1, or leave out --usda to import into it")
                              .arg(target));
    if (intoExisting && options.fdcDirs.isEmpty()) {
        err << "kelora-makedata: " << target
            << " already exists; it was left unchanged. Use --force to replace it.\n";
        err.flush();
        return Failure;
    }

    // On a terminal one line per step is rewritten in place; in a log every quarter is a line.
    QString lastStep;
    int lastPercent = -1;
    // On a terminal, '\r' rewrites one line per step, with the step left-aligned in 20 columns and
    // the percent right-aligned in 3. A new step first ends the previous line. In a log, a line is
    // written when the step changes or the percent enters a new quarter: after 24, 25 prints
    // (24/25 is 0, 25/25 is 1) but 26 does not.
    options.progress = [&](const QString& step, int percent) {
        if (interactive) {
            if (step != lastStep && !lastStep.isEmpty())
                out << '\n';
            out << '\r' << qSetFieldWidth(20) << Qt::left << step << qSetFieldWidth(0) << ' '
                << qSetFieldWidth(3) << Qt::right << percent << qSetFieldWidth(0) << '%';
            out.flush();
        } else if (step != lastStep || percent / 25 != lastPercent / 25) {
            out << step << ' ' << percent << "%\n";
            out.flush();
        }
        lastStep = step;
        lastPercent = percent;
    };

    // Ends a line left open by '\r' so the report or error starts on its own line. Clearing
    // lastStep stops a later step from emitting an extra newline.
    const auto endProgress = [&] {
        if (interactive && !lastStep.isEmpty())
            out << '\n';
        lastStep.clear();
    };
    QElapsedTimer timer;
    timer.start();
    QString error;
    QStringList report;
    // Filled either by FdcImport::intoDatabase or by the builder through options.fdcReport, and
    // printed only after success.
    options.fdcReport = &report;

    if (intoExisting) {
        // Nobody else may write the database while the import runs.
        const QString dataDir = QFileInfo(target).absolutePath();
        // The lock lives until this block returns, so it covers the whole import. Only InUse
        // refuses; any other result of tryLock proceeds.
        DataFolderLock lock(dataDir);
        if (lock.tryLock() == DataFolderLock::Result::InUse) {
            err << "kelora-makedata: " << DatabaseBuilder::folderInUseMessage(dataDir)
                << "; the database was left unchanged.\n";
            err.flush();
            return Failure;
        }
        out << "Importing into " << target << '\n';
        out.flush();
        // The empty callable passed here gives the import no way to be cancelled.
        const bool ok =
            FdcImport::intoDatabase(target, options.fdcDirs, options.progress, {}, &report, &error);
        endProgress();
        if (!ok) {
            out.flush();
            err << "kelora-makedata: " << error << '\n';
            err << "kelora-makedata: the database was left unchanged.\n";
            err.flush();
            return Failure;
        }
        for (const QString& line : std::as_const(report))
            out << line << '\n';
        // Milliseconds shown as seconds with one decimal: 12345 ms prints "12.3 s".
        out << "Imported into " << target << " in "
            << QString::number(timer.elapsed() / 1000.0, 'f', 1) << " s\n";
        out.flush();
        return Success;
    }

    // The SR folder comes first, then the FDC folders in command-line order; with none, the line
    // says the database is built without food data.
    QStringList sources;
    if (!options.usdaDir.isEmpty())
        sources << QDir::toNativeSeparators(options.usdaDir);
    for (const QString& dir : std::as_const(options.fdcDirs))
        sources << QDir::toNativeSeparators(dir);
    out << "Building " << target
        << (sources.isEmpty() ? QStringLiteral(" without food data")
                              : QStringLiteral(" from %1").arg(sources.join(QStringLiteral(", "))))
        << '\n';
    out.flush();

    // Reached for a new database, or with --force for an existing one; the builder receives the
    // whole options, including force and progress.
    const bool ok = DatabaseBuilder::build(programDir, options, &error);
    endProgress();
    if (!ok) {
        out.flush();
        err << "kelora-makedata: " << error << '\n';
        err << "kelora-makedata: no database was created.\n";
        err.flush();
        return Failure;
    }
    for (const QString& line : std::as_const(report))
        out << line << '\n';
    out << "Created " << target << " in " << QString::number(timer.elapsed() / 1000.0, 'f', 1)
        << " s\n";
    out.flush();
    return Success;
}

int MakedataCommand::backUp(const QString& programDir, const QString& file, QTextStream& out,
                            QTextStream& err)
{
    // The database must exist as a regular file before a copy is attempted; otherwise the message
    // names the expected path.
    const QString database = Database::databasePath(QFileInfo(programDir).absoluteFilePath());
    QString error;
    if (!QFileInfo(database).isFile())
        error =
            QStringLiteral("There is no database at %1").arg(QDir::toNativeSeparators(database));
    else if (DatabaseBackup::write(database, file, &error)) {
        out << "Wrote a copy of " << QDir::toNativeSeparators(database) << " to "
            << QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath()) << '\n';
        out.flush();
        return Success;
    }
    err << "kelora-makedata: " << error << ".\n";
    err.flush();
    return Failure;
}

int MakedataCommand::restoreFrom(const QString& programDir, const QString& file, QTextStream& out,
                                 QTextStream& err)
{
    const QString program = QFileInfo(programDir).absoluteFilePath();
    const QString database = Database::databasePath(program);
    const QString dataDir = Database::dataDirectory(program);
    QString error;
    QString aside;
    // The lock is taken only once the database is known to exist, because the else-if chain stops
    // at the first problem. A database in use is refused before DatabaseBackup::restore can change
    // anything.
    DataFolderLock lock(dataDir);
    if (!QFileInfo(database).isFile())
        error =
            QStringLiteral("There is no database at %1").arg(QDir::toNativeSeparators(database));
    else if (lock.tryLock() == DataFolderLock::Result::InUse)
        error =
            DatabaseBuilder::folderInUseMessage(dataDir) + QStringLiteral("; nothing was changed");
    else if (DatabaseBackup::restore(program, file, QDate::currentDate(), &aside, &error)) {
        out << "Restored " << QDir::toNativeSeparators(database) << " from "
            << QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath())
            << "; the database it replaced is kept as " << QDir::toNativeSeparators(aside) << '\n';
        out.flush();
        return Success;
    }
    err << "kelora-makedata: " << error << ".\n";
    err.flush();
    return Failure;
}
