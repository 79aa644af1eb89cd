#include "store/DayTotals.h"

#include <QRandomGenerator>
#include <QString>
#include <cmath>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// A private in-memory database with the day-total functions, for statements about packed days.
class DayTotalsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
        ASSERT_TRUE(DayTotals::installFunctions(db));
    }
    void TearDown() override { sqlite3_close(db); }

    // The first column of the first row as text ("NULL" for none), or "error: " and SQLite's
    // message.
    QString one(const QString& sql)
    {
        sqlite3_stmt* stmt = nullptr;
        const QByteArray utf8 = sql.toUtf8();
        if (sqlite3_prepare_v2(db, utf8.constData(), -1, &stmt, nullptr) != SQLITE_OK)
            return "error: " + QString::fromUtf8(sqlite3_errmsg(db));
        QString value;
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW)
            value = sqlite3_column_type(stmt, 0) == SQLITE_NULL
                        ? QStringLiteral("NULL")
                        : QString::fromUtf8(
                              reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        else if (rc != SQLITE_DONE)
            value = "error: " + QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_finalize(stmt);
        return value;
    }
    void exec(const QString& sql)
    {
        char* message = nullptr;
        ASSERT_EQ(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message), SQLITE_OK)
            << message;
    }

    sqlite3* db = nullptr;
};

// The days of a generated log, packed from their amounts, summed over a period: the same sums and
// counts as the statements over one row per day and nutrient give, the sums bit for bit.
TEST_F(DayTotalsTest, PackedDaysSumAsRowsPerDayAndNutrientDo)
{
    exec("CREATE TABLE a (day INTEGER, n INTEGER, v REAL)");
    QRandomGenerator random(20261213);
    const int nutrients[] = {203, 204, 208, 301, 601};
    exec("BEGIN");
    for (int day = 1; day <= 400; ++day)
        for (int n : nutrients) {
            // Some nutrients are missing on some days, some amounts are no number.
            if (random.bounded(6) == 0)
                continue;
            for (int k = random.bounded(1, 4); k > 0; --k) {
                const QString value =
                    random.bounded(7) == 0
                        ? QStringLiteral("NULL")
                        : QString::number(random.generateDouble() * std::pow(10, random.bounded(4)),
                                          'g', 17);
                exec(
                    QStringLiteral("INSERT INTO a VALUES (%1, %2, %3)").arg(day).arg(n).arg(value));
            }
        }
    exec("COMMIT");
    exec("CREATE TABLE d AS SELECT day, kl_day_amounts(n, v) AS t FROM a GROUP BY day");

    // Each day holds, per nutrient, the amounts' total, how many are numbers and how many there
    // are.
    EXPECT_EQ(one("SELECT COUNT(*) FROM (SELECT day, n, TOTAL(v) AS s, COUNT(v) AS c, COUNT(*) "
                  "AS k FROM a GROUP BY day, n) AS r JOIN d USING (day) WHERE "
                  "kl_day_field(d.t, r.n, 2) IS NOT r.k OR kl_day_field(d.t, r.n, 1) IS NOT r.c "
                  "OR abs(kl_day_field(d.t, r.n, 0) - r.s) > 1e-9 * abs(r.s)"),
              "0");
    EXPECT_EQ(one("SELECT SUM(length(t)) FROM d"),
              one("SELECT COUNT(*) * 20 FROM (SELECT DISTINCT day, n FROM a)"));

    // Over a period, each nutrient's sum of the days that have a number, and the counts.
    exec("CREATE TABLE r AS SELECT d.day, k.n, kl_day_field(d.t, k.n, 0) AS s, "
         "kl_day_field(d.t, k.n, 1) AS c FROM d, (SELECT DISTINCT n FROM a) AS k "
         "WHERE kl_day_field(d.t, k.n, 2) IS NOT NULL ORDER BY d.day");
    const QString period = "day BETWEEN 37 AND 351";
    const QString byRows = one(
        "SELECT group_concat(x, ' ') FROM (SELECT n || ':' || printf('%!.17g', SUM(CASE WHEN c > 0 "
        "THEN s END)) || '/' || COUNT(CASE WHEN c > 0 THEN 1 END) || '/' || COUNT(*) AS x FROM "
        "(SELECT * FROM r WHERE " +
        period + " ORDER BY day) GROUP BY n ORDER BY n)");
    const QString packed =
        one("SELECT group_concat(k.n || ':' || printf('%!.17g', kl_day_field(s.b, k.n, 0)) || "
            "'/' || kl_day_field(s.b, k.n, 1) || '/' || kl_day_field(s.b, k.n, 2), ' ') FROM "
            "(SELECT kl_day_sums(t) AS b FROM (SELECT t FROM d WHERE " +
            period + " ORDER BY day)) AS s, (SELECT DISTINCT n FROM a ORDER BY n) AS k");
    EXPECT_EQ(packed, byRows);
    EXPECT_FALSE(byRows.startsWith("error")) << byRows.toStdString();
    EXPECT_EQ(byRows.count(' '), 4);
}

// Adding to and taking from a day, case by case, and values that are not packed days.
TEST_F(DayTotalsTest, AmountsAddedAndTakenAndWhatIsRefused)
{
    const QString day = "kl_day_add(kl_day_add(NULL, 208, 52.5, 1, 1), 203, 1.25, 1, 1)";
    const struct
    {
        const char* name;
        QString sql;
        QString expected;
    } cases[] = {
        {"entries in nutrient order",
         "SELECT hex(substr(" + day + ", 1, 4)) || hex(substr(" + day + ", 21, 4))",
         "CB000000D0000000"},
        {"a nutrient's fields",
         "SELECT kl_day_field(" + day + ", 208, 0) || '/' || kl_day_field(" + day +
             ", 208, 1) || '/' || kl_day_field(" + day + ", 208, 2)",
         "52.5/1/1"},
        {"a nutrient of no entry", "SELECT kl_day_field(" + day + ", 204, 0)", "NULL"},
        {"amounts added to an entry",
         "SELECT kl_day_field(kl_day_add(" + day +
             ", 208, 10, 1, 2), 208, 0) || '/' || "
             "kl_day_field(kl_day_add(" +
             day + ", 208, 10, 1, 2), 208, 2)",
         "62.5/3"},
        {"taking from a nutrient of no entry changes nothing",
         "SELECT kl_day_add(" + day + ", 204, -1, -1, -1) = " + day, "1"},
        {"the last amount of a nutrient taken",
         "SELECT length(kl_day_add(" + day + ", 203, -1.25, -1, -1))", "20"},
        {"the last amounts of the day taken", "SELECT kl_day_merge(" + day + ", " + day + ", -1)",
         "NULL"},
        {"an entry left without numbers sums to 0",
         "SELECT kl_day_field(kl_day_add(kl_day_add(kl_day_add(NULL, 203, 0.1, 1, 1), 203, 0, 0, "
         "1), 203, -0.1, -1, -1), 203, 0)",
         "0.0"},
        {"a merge adds every entry",
         "SELECT kl_day_field(kl_day_merge(" + day + ", " + day + ", 1), 203, 0)", "2.5"},
        {"amounts of no nutrient are left out",
         "SELECT kl_day_amounts(n, v) FROM (SELECT NULL AS n, 1.0 AS v)", "NULL"},
        {"a value that is no packed day", "SELECT kl_day_add(x'0102', 203, 1, 1, 1)",
         "error: a day's totals are not in their packed form"},
        {"text is no packed day", "SELECT kl_day_merge(NULL, 'day', 1)",
         "error: a day's totals are not in their packed form"},
        {"a day of the wrong length in a sum", "SELECT kl_day_sums(x'01')",
         "error: a day's totals are not in their packed form"},
        {"a field of the wrong length", "SELECT kl_day_field(zeroblob(21), 0, 0)",
         "error: a day's totals are not in their packed form"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(one(c.sql), c.expected);
    }
    // The packed form as the program's code reads and writes it.
    QList<DayTotals::Entry> entries;
    ASSERT_TRUE(DayTotals::unpack(QByteArray::fromHex(one("SELECT hex(" + day + ")").toLatin1()),
                                  &entries));
    EXPECT_EQ(entries, (QList<DayTotals::Entry>{{203, 1.25, 1, 1}, {208, 52.5, 1, 1}}));
    EXPECT_EQ(DayTotals::pack(entries).toHex().toUpper(),
              one("SELECT hex(" + day + ")").toLatin1());
    EXPECT_FALSE(DayTotals::unpack(QByteArray(19, '\0'), &entries));
}

// The log's triggers run the functions even where SQLite does not trust the file's schema.
TEST_F(DayTotalsTest, RunInTriggersOfAnUntrustedSchema)
{
    exec("CREATE TABLE a (n INTEGER, v REAL); CREATE TABLE d (t BLOB); INSERT INTO d VALUES (NULL);"
         "CREATE TRIGGER a_in AFTER INSERT ON a BEGIN UPDATE d SET t = kl_day_merge(t, "
         "kl_day_add(NULL, NEW.n, NEW.v, 1, 1), 1); END;"
         "PRAGMA trusted_schema = OFF;"
         "INSERT INTO a VALUES (208, 52.5), (208, 1.5)");
    EXPECT_EQ(one("SELECT kl_day_field(t, 208, 0) FROM d"), "54.0");
}

} // namespace
