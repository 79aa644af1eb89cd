/*
 * Supplies the benchmarks with a prompter that needs no user, and prepares their database.
 * Messages and errors go to stderr, questions are refused, file dialogs return no name and opening
 * reports success. buildUsdaDatabase either copies a kept database in or builds one from the SR28
 * files in a forked child. In the child it may multiply the foods with multiplyFoods by the factor
 * scale reads. It then tells main either to go on or which exit code to return.
 */
#include "BenchSupport.h"

#include "store/Database.h"
#include "tools/DatabaseBuilder.h"
#include "tools/FdcImport.h"
#include "tools/SqliteConnection.h"
#include "tools/UsdaImporter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

void BenchSupport::message(const QString& text)
{
    std::fprintf(stderr, "%s\n", qPrintable(text));
}

bool BenchSupport::question(const QString&, const QString&, Icon, Preset)
{
    // Every question is answered No, so a step that asks for confirmation does not go ahead;
    // PersonalBench's Seams overrides this to agree.
    return false;
}

void BenchSupport::error(const QString& text)
{
    std::fprintf(stderr, "%s\n", qPrintable(text));
}

QString BenchSupport::openFileName(const QString&, const QString&, const QString&)
{
    return {};
}

QString BenchSupport::saveFileName(const QString&, const QString&, const QString&)
{
    return {};
}

bool BenchSupport::open(const QString&)
{
    return true;
}

QDate BenchSupport::today() const
{
    return QDate::currentDate();
}

QString BenchSupport::findUsdaDir()
{
    QStringList candidates;
    // The environment's folder is tried first. The first candidate with none of the importer's
    // files missing wins, as an absolute path; an empty string means neither is complete.
    if (!qEnvironmentVariableIsEmpty("KELORA_USDA_DIR"))
        candidates << qEnvironmentVariable("KELORA_USDA_DIR");
    candidates << QStringLiteral(KELORA_SOURCE_DIR "/resources/usda-sr28");
    for (const QString& dir : candidates)
        if (UsdaImporter::missingFiles(dir).isEmpty())
            return QDir(dir).absolutePath();
    return QString();
}

int BenchSupport::scale()
{
    bool number = false;
    const int n = qEnvironmentVariableIntValue("KELORA_BENCH_SCALE", &number);
    // Unset, non-numeric, zero, negative and 1 all give 1, meaning no multiplication;
    // KELORA_BENCH_SCALE=5 gives 5.
    return number && n > 1 ? n : 1;
}

namespace {

// Multiplies the SR28 foods of the database in programDir to scale times as many (see
// buildUsdaDatabase), in one transaction; false after the error went to stderr.
bool multiplyFoods(const QString& programDir, int scale, const char* benchmark)
{
    SqliteConnection db;
    QString error;
    // k counts from 1 to scale - 1, one row per extra copy. With scale 3, k holds 1 and 2, so food
    // 1001 gains 101001 ("..., lot 1") and 201001 ("..., lot 2"), and its nutrient and weight rows
    // follow with the same numbers.
    const QString copies = QStringLiteral(
        "WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < %1) ");
    // Journaling and syncing are off and the cache is large only for this bulk load. ANALYZE
    // refreshes the planner's statistics for the larger tables, and WAL mode is set back at the
    // end. The NDB_No < 100000 filter reads only the original rows, never earlier copies.
    const QStringList statements = {
        "PRAGMA journal_mode=OFF",
        "PRAGMA synchronous=OFF",
        "PRAGMA cache_size=-262144",
        "BEGIN",
        copies.arg(scale - 1) +
            "INSERT INTO \"FOOD_DES.DB\" (NDB_No, FdGrp_Cd, \"Desc\") SELECT f.NDB_No + "
            "k.i * 100000, f.FdGrp_Cd, f.\"Desc\" || ', lot ' || k.i FROM k, "
            "(SELECT * FROM \"FOOD_DES.DB\" WHERE NDB_No < 100000) AS f",
        copies.arg(scale - 1) +
            "INSERT INTO \"NUT_DATA.DB\" (NDB_No, Nutr_No, Nutr_Val) SELECT n.NDB_No + "
            "k.i * 100000, n.Nutr_No, n.Nutr_Val FROM k, (SELECT * FROM \"NUT_DATA.DB\" WHERE "
            "NDB_No < 100000) AS n",
        copies.arg(scale - 1) +
            "INSERT INTO \"WEIGHT.DB\" (NDB_No, Amount, Msre_Desc, Gm_Wgt) SELECT w.NDB_No + "
            "k.i * 100000, w.Amount, w.Msre_Desc, w.Gm_Wgt FROM k, (SELECT * FROM \"WEIGHT.DB\" "
            "WHERE NDB_No < 100000) AS w",
        "COMMIT",
        "ANALYZE",
        "PRAGMA journal_mode=WAL",
    };
    if (!db.openExisting(Database::databasePath(programDir), &error) ||
        !Database::installFunctions(db.handle(), &error)) {
        std::fprintf(stderr, "%s: %s\n", benchmark, qPrintable(error));
        return false;
    }
    // Statements run in order and stop at the first failure, which is printed together with the
    // failing SQL.
    for (const QString& sql : statements)
        if (!db.exec(sql, &error)) {
            std::fprintf(stderr, "%s: %s\n%s\n", benchmark, qPrintable(error), qPrintable(sql));
            return false;
        }
    return true;
}

} // namespace

// Returns nullopt when the database is in place and the benchmark should go on, 0 when no SR data
// exists (skipped), and 1 on any failure.
std::optional<int> BenchSupport::buildUsdaDatabase(const QString& programDir, const char* benchmark)
{
    // KELORA_BENCH_DB=<file>: a database kept from an earlier run (KELORA_BENCH_KEEP_DB) is
    // copied in instead of building one, so a benchmark at 50 times SR28 starts in seconds.
    if (const QString kept = qEnvironmentVariable("KELORA_BENCH_DB"); !kept.isEmpty()) {
        QDir().mkpath(Database::dataDirectory(programDir));
        // QFile::copy does not overwrite an existing file, so the data folder must not hold a
        // database yet.
        if (!QFile::copy(kept, Database::databasePath(programDir))) {
            std::fprintf(stderr, "%s: cannot copy %s\n", benchmark, qPrintable(kept));
            return 1;
        }
        ::sync();
        return std::nullopt;
    }
    const QString usdaDir = findUsdaDir();
    if (usdaDir.isEmpty()) {
        std::printf("%s: no USDA SR data found (set KELORA_USDA_DIR); skipped.\n", benchmark);
        return 0;
    }
    // Buffered output is flushed before forking so the child does not print it a second time.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) {
        std::perror(benchmark);
        return 1;
    }
    // The child builds the database, so the build's memory stays out of the parent's own peak
    // (getrusage with RUSAGE_SELF in FoodsBench). The child reports back only through its exit
    // status.
    if (child == 0) {
        DatabaseBuilder::Options options;
        options.usdaDir = usdaDir;
        QString error;
        bool built = DatabaseBuilder::build(programDir, options, &error);
        if (!built)
            std::fprintf(stderr, "%s: %s\n", benchmark, qPrintable(error));
        else if (scale() > 1)
            built = multiplyFoods(programDir, scale(), benchmark);
        // A FoodData Central release imported on top, as a user would.
        const QString release = qEnvironmentVariable("KELORA_BENCH_FDC_IMPORT");
        if (built && !release.isEmpty()) {
            built = FdcImport::intoDatabase(Database::databasePath(programDir), {release}, {}, {},
                                            nullptr, &error);
            if (!built)
                std::fprintf(stderr, "%s: %s\n", benchmark, qPrintable(error));
        }
        // _exit skips stdio flushing and exit handlers, so output is flushed by hand first.
        std::fflush(nullptr);
        ::_exit(built ? 0 : 1);
    }
    int status = 0;
    // A failed wait, a child killed by a signal, or a nonzero exit all count as failure.
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return 1;
    // The system writes the new database out before the timings start, not during them.
    ::sync();
    return std::nullopt;
}
