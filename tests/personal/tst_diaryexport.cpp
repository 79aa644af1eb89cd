/*
 * Checks the diary export against a small stored diary. SetUp writes two users, the "My Nutrients"
 * list, six intakes and their nutrient values into a temporary program folder. It then defines the
 * database on that folder, and TearDown undefines it so the next test can define it again. Each
 * test exports Ann's period, either to a file through DiaryExport::write or to text through
 * DiaryExport::csv. It then compares the file, the lines or the error message with what is
 * expected.
 */
#include "personal/DiaryExport.h"
#include "store/Database.h"
#include "support/TempProgramDir.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Reads the whole file as bytes. A file that cannot be opened gives an empty array, so a missing
// export fails the comparison instead of the helper.
QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Ann's diary of 9 and 10 December 2026 on the recipe fixture's foods, with an intake of
// another user and one outside the period, and "My Nutrients" Energy, then Protein.
class DiaryExportTest : public ::testing::Test
{
protected:
    // The rows go in through dir before Database::define, so the database is defined on a folder
    // that already holds them.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid()) << dir.error().toStdString();
        for (const char* sql :
             {R"(INSERT INTO "PersonInfo.db" (PID, Name) VALUES (1, 'Ann'), (2, 'Bob'))",
              R"(INSERT INTO "Nutr_Preference.DB" (Nutr_No) VALUES (208), (203))",
              R"(INSERT INTO "DIntake.DB" (DIntake_ID, PID, "Food/Recipe", "Date", MealType,)"
              R"( Amount, Unit, NDB_ID, R_ID) VALUES)"
              R"( (1, 1, 'Milk, whole', '2026-12-09', 'Breakfast', 2, 'cup', 1077, NULL),)"
              R"( (2, 1, 'Stew, "Mom''s", hot', '2026-12-09', 'Lunch', 1.5, 'serving', NULL, 1),)"
              R"( (3, 2, 'Milk, whole', '2026-12-09', 'Lunch', 1, 'cup', 1077, NULL),)"
              R"( (4, 1, 'Crème brûlée, café', '2026-12-10', 'Dinner', 3, 'slice', 1077, NULL),)"
              R"( (5, 1, 'Apples raw', '2026-12-10', 'Snacks', 0.5, 'medium', 9003, NULL),)"
              R"( (6, 1, 'Milk, whole', '2026-12-11', 'Lunch', 1, 'cup', 1077, NULL))",
              R"(INSERT INTO "DI_Nutr.db" (DIntake_ID, Nutr_No, Nutr_Val) VALUES)"
              R"( (1, 203, 6.6), (1, 204, 7.8), (1, 208, 146.4), (2, 208, 750), (3, 208, 73.2),)"
              R"( (4, 203, 0), (5, 208, 47.5), (5, 203, 0.13), (6, 208, 73.2))"})
            ASSERT_TRUE(dir.exec(sql)) << sql;
        QString error;
        ASSERT_TRUE(Database::define(dir.path(), &error)) << error.toStdString();
    }
    void TearDown() override { Database::undefine(); }

    TempProgramDir dir{"sr-recipes"};
    // User 1 (Ann) and the period from 9 to 10 December. In that period, intakes 1, 2, 4 and 5 are
    // hers; 3 belongs to Bob and 6 falls on the 11th. EveryNutrientAndNoTotalsByChoice changes the
    // two flags by name.
    DiaryExport::Options ann{1, QDate(2026, 12, 9), QDate(2026, 12, 10), false, true};
};

} // namespace

// Quoting, UTF-8 names, empty values, grams from the measure and serves of a recipe, and the
// day totals, compared with a file written by hand.
TEST_F(DiaryExportTest, DiaryOfAPeriodIsTheExpectedFile)
{
    QTemporaryDir out;
    const QString file = out.filePath("diary.csv");
    int intakes = 0;
    QString error;
    ASSERT_TRUE(DiaryExport::write(ann, file, &intakes, &error)) << error.toStdString();
    // Four intakes counted: 1, 2, 4 and 5.
    EXPECT_EQ(intakes, 4);
    EXPECT_EQ(contents(file),
              contents(QString(KELORA_TEST_DATA_DIR) + "/diary-export/expected.csv"));
}

TEST_F(DiaryExportTest, EveryNutrientAndNoTotalsByChoice)
{
    ann.allNutrients = true;
    ann.dayTotals = false;
    QString csv;
    int intakes = 0;
    QString error;
    ASSERT_TRUE(DiaryExport::csv(ann, &csv, &intakes, &error)) << error.toStdString();
    // The CRLF split drops the empty piece after the last line break, so the 5 lines are the
    // header and Ann's four intakes, with no total rows.
    const QStringList lines = csv.split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 5);
    // Every nutrient found in the intakes' values becomes a column: 203, 204 and 208, in that
    // order of their numbers.
    EXPECT_EQ(lines.at(0), "Date,Meal,Food or recipe,Amount,Unit,Grams,Serves,Protein (g),"
                           "Total lipid (fat) (g),Energy (kcal)");
    // "Milk, whole" is quoted because of its comma. 2 cups give 480 grams (240 per cup), and
    // Serves is empty because the intake is a food, not a recipe.
    EXPECT_EQ(lines.at(1), "2026-12-09,Breakfast,\"Milk, whole\",2,cup,480,,6.6,7.8,146.4");
}

TEST_F(DiaryExportTest, AFileThatCannotBeWrittenIsNamed)
{
    QTemporaryDir out;
    // The parent folder does not exist, so the file cannot be opened for writing.
    const QString file = out.filePath("no such folder/diary.csv");
    int intakes = 0;
    QString error;
    EXPECT_FALSE(DiaryExport::write(ann, file, &intakes, &error));
    // The message begins with the path in native separators, followed by the reason after ": ".
    EXPECT_TRUE(error.startsWith("Cannot write " + QDir::toNativeSeparators(file) + ": "))
        << error.toStdString();
    // A failed write leaves no file behind.
    EXPECT_FALSE(QFile::exists(file));
}
