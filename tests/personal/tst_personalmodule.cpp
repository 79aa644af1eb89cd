/*
 * Drives the personal data module from start to finish against a temporary program directory that
 * holds a small food database. The areas covered are users, their weight history and nutrient
 * goals, the daily intake log with its per-nutrient amounts, and the report views built on day
 * totals. Each test seeds rows with raw SQL before open() runs DataModuleCreate, then calls the
 * module's Begin, Post, Save, Discard, Log and Show methods. It checks the outcome in the database
 * through stored() and everything(). The ScriptedPrompter records every message and supplies the
 * yes or no answers, while FixedClock sets the date given to weight entries. Store failures come
 * from triggers that abort with a message.
 */
#include "personal/DataModulePersonal.h"
#include "store/QueryView.h"
#include "store/TableView.h"
#include "support/FakeSeams.h"
#include "support/ModuleViews.h"
#include "support/ScriptedPrompter.h"
#include "support/TempProgramDir.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

// Readable strings in failure messages.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// The fixed today of every test. SaveUser dates weight entries with this day unless a test assigns
// another to clock.day.
const QDate Day1(2026, 3, 1);

// The personal data module on the small food fixture; users and intakes are written into the
// database before the module opens it (fixture()).
class PersonalModuleTest : public ::testing::Test
{
protected:
    // A temporary directory that could not be set up stops the test here, with its reason, before
    // any helper touches the database.
    void SetUp() override { ASSERT_TRUE(dir.isValid()) << dir.error().toStdString(); }

    void open()
    {
        // DataModuleCreate reads the program directory, so every row a test wants the module to
        // see from the start must be written before this call.
        ASSERT_TRUE(module.DataModuleCreate(dir.path()));
        // Opening must leave the prompter silent. Any message raised while the module reads its
        // tables fails here, showing the last one.
        ASSERT_TRUE(prompter.entries().isEmpty()) << prompter.last().toStdString();
    }

    void sql(const QString& statement)
    {
        // Every statement must succeed. A failing one fails the test and prints the statement
        // itself.
        ASSERT_TRUE(dir.exec(statement)) << statement.toStdString();
    }

    void addUserRow(int pid, const QString& name)
    {
        // The name goes into the statement unquoted apart from the surrounding quotes, so callers
        // pass names without apostrophes. Every row gets the same metric body data.
        sql(QStringLiteral("INSERT INTO \"PersonInfo.db\" (PID, Name, Gender, Height, Weight, "
                           "TargetWeight, MeasurementSystem_ID) VALUES (%1, '%2', 'Female', "
                           "170, 70, 65, 'MET')")
                .arg(pid)
                .arg(name));
    }
    // The store refuses the statements of event ("INSERT ON ...", "DELETE ON ... WHEN ..."),
    // as a full disk would.
    void refuseWhen(const QString& event)
    {
        // A BEFORE trigger named refuse that raises ABORT makes the store fail the statement with
        // "disk full", which tests then expect among the prompter's errors. Dropping the trigger
        // by this name makes the store accept the statement again.
        sql("CREATE TRIGGER refuse BEFORE " + event +
            " BEGIN SELECT RAISE(ABORT, 'disk full'); "
            "END");
    }
    // The recipe "Stew" (R_ID 1) of 4 serves with 2000 kcal in all.
    void addStew()
    {
        sql("INSERT INTO \"Recipe_Des.DB\" (R_ID, \"Recipe Name\", \"Number of Serves\") "
            "VALUES (1, 'Stew', 4)");
        // Nutrient 208 is the one the goals list shows as Energy in kcal. 2000 for 4 serves is 500
        // per serve, so logging 1.5 serves gives 750.
        sql("INSERT INTO \"Recipe_NUT_DATA.DB\" (R_ID, Nutr_No, Nutr_Val) VALUES (1, 208, 2000)");
    }
    // An intake of user pid on day with its nutrient amounts ("number=amount").
    void addIntake(int id, int pid, const QDate& day, const QString& meal, const QString& food,
                   const QStringList& nutrients)
    {
        // Apostrophes in the food name are doubled so that a name such as "Bob's apple" stays one
        // SQL string. Every intake is one cup of food 1001, whatever its name.
        sql(QStringLiteral("INSERT INTO \"DIntake.DB\" (DIntake_ID, PID, \"Food/Recipe\", "
                           "\"Date\", MealType, Amount, Unit, NDB_ID) VALUES (%1, %2, '%3', "
                           "'%4', '%5', 1, 'cup', 1001)")
                .arg(id)
                .arg(pid)
                .arg(QString(food).replace("'", "''"), day.toString(Qt::ISODate), meal));
        // Each "number=amount" text is split at its first '='. The amount goes in unquoted, so
        // "NULL" stores an empty amount. An empty list writes an intake with no amounts.
        for (const QString& n : nutrients)
            sql(QStringLiteral("INSERT INTO \"DI_Nutr.db\" (DIntake_ID, Nutr_No, Nutr_Val) "
                               "VALUES (%1, %2, %3)")
                    .arg(id)
                    .arg(n.section('=', 0, 0), n.section('=', 1)));
    }

    // What the database holds, one text per row.
    QString stored(const QString& select) const
    {
        // group_concat joins column x of every row with '; '. With no rows it yields NULL, which
        // reads as an empty string, so an empty table compares equal to "".
        return dir.scalar("SELECT group_concat(x, '; ') FROM (" + select + ")").toString();
    }
    QString weightHistory(int pid) const
    {
        // Entries come in WID order, each as date and weight, for example "2026-03-01 82.5".
        return stored(QStringLiteral("SELECT \"Date Entered\" || ' ' || Weight AS x FROM "
                                     "\"P_WeightHistory.DB\" WHERE PID = %1 ORDER BY WID")
                          .arg(pid));
    }
    QString goals(int pid) const
    {
        // Goal is stored as a real, so a goal of 2000 reads "208=2000.0".
        return stored(QStringLiteral("SELECT Nutr_No || '=' || Goal AS x FROM \"P_NutrGoals.DB\" "
                                     "WHERE PID = %1 ORDER BY NG_ID")
                          .arg(pid));
    }
    QString everything() const
    {
        QStringList parts;
        // Builds one text per table in this fixed order, joined by " | ". Five empty tables give "
        // |  |  |  | ", and equal results before and after a step show that none of the five
        // tables changed.
        for (const char* select :
             {"SELECT PID || Name AS x FROM \"PersonInfo.db\"",
              "SELECT PID || \"Date Entered\" || Weight AS x FROM \"P_WeightHistory.DB\"",
              "SELECT PID || ':' || Nutr_No || '=' || Goal AS x FROM \"P_NutrGoals.DB\"",
              "SELECT DIntake_ID || ':' || PID AS x FROM \"DIntake.DB\"",
              "SELECT DIntake_ID || ':' || Nutr_No || '=' || Nutr_Val AS x FROM \"DI_Nutr.db\""})
            parts << stored(select);
        return parts.join(" | ");
    }
    QStringList dayList() const
    {
        QStringList out;
        // The list shows the user, day and meal last passed to ShowDailyIntakes; this returns its
        // Food/Recipe column in row order.
        const QueryView& list = viewOf<QueryView>(module, "qryDailyIntakesDisplay");
        for (int row = 0; row < list.rowCount(); ++row)
            out << list.valueAt(row, "Food/Recipe").toString();
        return out;
    }

    // A new user typed in as the wizard does, then stored.
    bool addUser(const QString& name, double weight)
    {
        // BeginNewUser opens a fresh row that takes its PID from NewPersonID, then the caller sets
        // the fields and SaveUser stores them. A refused begin returns false before any field is
        // set.
        if (!module.BeginNewUser())
            return false;
        TableView& people = module.tblPersonalInfo();
        people.setValue("Name", name);
        people.setValue("Gender", "Male");
        people.setValue("MeasurementSystem_ID", "MET");
        people.setValue("Height", 180);
        people.setValue("Weight", weight);
        people.setValue("TargetWeight", 75);
        return module.SaveUser();
    }
    bool editWeight(double weight)
    {
        // Edits the current user. SaveUser is where the weight history gets its entry for the
        // clock's day.
        if (!module.BeginEditUser())
            return false;
        module.tblPersonalInfo().setValue("Weight", weight);
        return module.SaveUser();
    }

    // gtest builds a new fixture object for each test, so each test gets its own directory and its
    // rows never reach another test.
    TempProgramDir dir{"sr-foods"};
    ScriptedPrompter prompter;
    // Tests move today by assigning clock.day between steps.
    FixedClock clock{Day1};
    // Members are built in declaration order, so the prompter and the clock exist before the
    // module that takes them in its constructor.
    TDataModulePersonal module{prompter, clock};
};

TEST_F(PersonalModuleTest, NewPersonIdIsTheLargestStoredPlusOneAndIsGivenAgainAfterADelete)
{
    open();
    EXPECT_FALSE(module.hasUsers());
    // With no users stored, the next ID is 1.
    EXPECT_EQ(module.NewPersonID(), 1);

    addUserRow(1, "Ann");
    addUserRow(2, "Bob");
    addUserRow(5, "Eve");
    // The stored IDs are 1, 2 and 5, so the next is 5 + 1 = 6. The gap at 3 and 4 is not filled.
    EXPECT_EQ(module.NewPersonID(), 6);
    // The rows were written by SQL after open(), so the people view is refreshed before a user is
    // added through it.
    module.tblPersonalInfo().refresh();
    ASSERT_TRUE(addUser("Fay", 60));
    EXPECT_EQ(module.currentPersonID(), 6);
    EXPECT_EQ(module.currentPersonName(), "Fay");
    prompter.answer(true);
    module.DeleteUser();
    // Deleting Fay (6) leaves 5 as the largest ID, so 6 is given again.
    EXPECT_EQ(module.NewPersonID(), 6);
}

TEST_F(PersonalModuleTest, AddedUserIsStoredWithOneWeightEntryOfTodayAndBecomesCurrent)
{
    addUserRow(3, "Ann");
    open();
    ASSERT_TRUE(module.BeginNewUser());
    // Ann holds PID 3, so the new row gets 4 before anything is saved.
    EXPECT_EQ(module.tblPersonalInfo().asInteger("PID"), 4);
    // Goals typed for the new user belong to it.
    ASSERT_TRUE(module.BeginNewGoal(208));
    module.tblPersonalNutrGoals().setValue("Goal", 2000);
    ASSERT_TRUE(module.PostGoal());
    TableView& people = module.tblPersonalInfo();
    people.setValue("Name", "Bob");
    people.setValue("Weight", 82.5);
    ASSERT_TRUE(module.SaveUser());

    EXPECT_EQ(stored("SELECT PID || ' ' || Name AS x FROM \"PersonInfo.db\" ORDER BY PID"),
              "3 Ann; 4 Bob");
    // There is one weight entry, dated by the clock (Day1), with the weight typed in.
    EXPECT_EQ(weightHistory(4), "2026-03-01 82.5");
    EXPECT_EQ(goals(4), "208=2000.0");
    EXPECT_EQ(module.currentPersonID(), 4);
    EXPECT_EQ(viewOf<QueryView>(module, "qryWeightHistoryDisplay").rowCount(), 1);
    EXPECT_EQ(module.tblPersonalNutrGoals().rowCount(), 1);
    EXPECT_TRUE(prompter.entries().isEmpty()) << prompter.last().toStdString();
}

TEST_F(PersonalModuleTest, DiscardedUserAndGoalChangesLeaveNothingBehind)
{
    addUserRow(1, "Ann");
    sql("INSERT INTO \"P_NutrGoals.DB\" (Nutr_No, Goal, PID) VALUES (203, 50, 1), (208, 1800, 1)");
    open();
    const QString before = everything();

    // A new user with a goal, cancelled.
    ASSERT_TRUE(module.BeginNewUser());
    module.tblPersonalInfo().setValue("Name", "Draft");
    ASSERT_TRUE(module.BeginNewGoal(204));
    ASSERT_TRUE(module.PostGoal());
    // DiscardUser drops the new row and its posted goal, and the user that was current before
    // becomes current again.
    module.DiscardUser();
    EXPECT_EQ(module.currentPersonName(), "Ann");
    EXPECT_EQ(module.tblPersonalInfo().rowCount(), 1);

    // An edit that adds one goal and removes another, cancelled.
    ASSERT_TRUE(module.BeginEditUser());
    module.tblPersonalInfo().setValue("Name", "Anna");
    ASSERT_TRUE(module.BeginNewGoal(301));
    ASSERT_TRUE(module.PostGoal());
    module.tblPersonalNutrGoals().first();
    // The first goal row (203) is removed within the edit only. After the discard both stored
    // goals are back, as the shown list proves.
    module.RemoveGoal();
    module.DiscardUser();

    EXPECT_EQ(everything(), before);
    EXPECT_EQ(module.currentPersonName(), "Ann");
    QStringList shown;
    const TableView& g = module.tblPersonalNutrGoals();
    for (int row = 0; row < g.rowCount(); ++row)
        shown << g.valueAt(row, "Nutrients").toString() + " " + g.valueAt(row, "Units").toString();
    // Goals show in NG_ID order with the nutrient's name and unit: 203 as Protein in g, 208 as
    // Energy in kcal.
    EXPECT_EQ(shown, QStringList({"Protein g", "Energy kcal"}));
}

TEST_F(PersonalModuleTest, WeightHistoryKeepsOneEntryPerUserAndDay)
{
    open();
    ASSERT_TRUE(addUser("Ann", 80));
    const int ann = module.currentPersonID();
    ASSERT_TRUE(addUser("Bob", 90));
    // Adding Bob made him current, so Ann is selected again before her weight is edited.
    ASSERT_TRUE(module.SelectUser(ann));

    struct Step
    {
        QDate day;
        double weight;
        const char* history;
    };
    const Step steps[] = {
        // Two edits on the day the user was added: today's entry takes the latest weight.
        {Day1, 79, "2026-03-01 79.0"},
        {Day1, 78.5, "2026-03-01 78.5"},
        // A later day with the weight unchanged adds nothing; a changed weight adds one entry.
        {Day1.addDays(2), 78.5, "2026-03-01 78.5"},
        {Day1.addDays(3), 77, "2026-03-01 78.5; 2026-03-04 77.0"},
        {Day1.addDays(3), 76, "2026-03-01 78.5; 2026-03-04 76.0"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.history);
        // The clock moves first, so SaveUser dates the entry, or finds today's entry, by the
        // step's day.
        clock.day = s.day;
        ASSERT_TRUE(editWeight(s.weight));
        EXPECT_EQ(weightHistory(ann), s.history);
    }
    // The other user's history is untouched.
    EXPECT_EQ(weightHistory(module.tblPersonalInfo().valueAt(1, "PID").toInt()), "2026-03-01 90.0");

    // A user without any entry gets one on the next confirmed edit, even with the weight
    // unchanged.
    addUserRow(7, "Cid");
    // Cid was inserted by SQL after open(), so the view is refreshed before he can be selected.
    module.tblPersonalInfo().refresh();
    ASSERT_TRUE(module.SelectUser(7));
    ASSERT_TRUE(editWeight(70));
    // The clock still stands at Day1 + 3 from the last step, so Cid's first entry is dated
    // 2026-03-04 with weight 70.
    EXPECT_EQ(weightHistory(7), "2026-03-04 70.0");
    EXPECT_TRUE(prompter.entries().isEmpty()) << prompter.last().toStdString();
}

TEST_F(PersonalModuleTest, StoreFailureWhileConfirmingWritesNothingAndKeepsEverythingPending)
{
    open();
    // Only the weight history refuses inserts. everything() then shows that neither the person row
    // nor the goal stayed either.
    refuseWhen("INSERT ON \"P_WeightHistory.DB\"");
    ASSERT_TRUE(module.BeginNewUser());
    module.tblPersonalInfo().setValue("Name", "Ann");
    module.tblPersonalInfo().setValue("Weight", 60);
    ASSERT_TRUE(module.BeginNewGoal(203));
    module.tblPersonalNutrGoals().setValue("Goal", 50);
    ASSERT_TRUE(module.PostGoal());
    EXPECT_FALSE(module.SaveUser());
    EXPECT_EQ(prompter.errors(), QStringList({"disk full"}));
    EXPECT_EQ(everything(), " |  |  |  | ");
    // Both views keep their unsaved rows, so the same SaveUser can be called again without
    // anything being typed anew.
    EXPECT_TRUE(module.tblPersonalInfo().updatesPending());
    EXPECT_TRUE(module.tblPersonalNutrGoals().updatesPending());

    // Mended, the same pending user is stored whole, once.
    sql("DROP TRIGGER refuse");
    ASSERT_TRUE(module.SaveUser());
    // One person, one history entry dated Day1 and one goal, with nothing doubled by the failed
    // attempt. The intake tables stay empty.
    EXPECT_EQ(everything(), "1Ann | 12026-03-0160.0 | 1:203=50.0 |  | ");
}

TEST_F(PersonalModuleTest, DeletingAUserRemovesEverythingTheUserOwnsAndNothingElse)
{
    addUserRow(1, "Ann");
    addUserRow(2, "Bob");
    addUserRow(3, "Cid");
    sql("INSERT INTO \"P_WeightHistory.DB\" (PID, \"Date Entered\", Weight) VALUES "
        "(1, '2026-01-01', 70), (2, '2026-01-01', 80), (2, '2026-01-02', 79)");
    sql("INSERT INTO \"P_NutrGoals.DB\" (Nutr_No, Goal, PID) VALUES (203, 50, 2), (208, 1800, 1)");
    addIntake(1, 2, Day1, "Lunch", "Bob's apple", {"208=52"});
    addIntake(2, 1, Day1, "Lunch", "Ann's apple", {"208=52", "203=1"});
    addIntake(3, 2, Day1, "Dinner", "Bob's butter", {"204=8", "208=71"});
    open();
    ASSERT_TRUE(module.SelectUser(2));

    // A No answer leaves every table as it was.
    prompter.answer(false);
    module.DeleteUser();
    // The prompt is a plain confirmation with No preset, and it names the user.
    EXPECT_EQ(prompter.entries().first().caption, "Confirmation");
    EXPECT_EQ(prompter.entries().first().icon, Prompter::Icon::None);
    EXPECT_EQ(prompter.entries().first().preset, Prompter::Preset::No);
    EXPECT_EQ(prompter.last(), "Are you sure, you want to delete [Bob]");
    const QString before = everything();
    EXPECT_EQ(module.currentPersonName(), "Bob");

    prompter.answer(true);
    module.DeleteUser();
    // Bob's row, both his history entries, his goal, intakes 1 and 3 and their amounts are gone.
    // Ann's and Cid's rows and Ann's intake 2 stay.
    EXPECT_EQ(everything(),
              "1Ann; 3Cid | 12026-01-0170.0 | 1:208=1800.0 | 2:1 | 2:208=52.0; 2:203=1.0");
    EXPECT_NE(everything(), before);
    // The user's day totals went at once, the others' stayed, and the mark that told the log's
    // triggers so went with the transaction's end.
    const QString day = Day1.toString(Qt::ISODate);
    // Totals read "PID date nutrient total values rows". Only Ann's intake 2 remains, with 203 = 1
    // and 208 = 52.
    EXPECT_EQ(dir.dayTotals(),
              "1 " + day + " 203 1.000000000 1 1; 1 " + day + " 208 52.000000000 1 1");
    EXPECT_EQ(stored("SELECT \"Item\" AS x FROM \"KL_Info.DB\" WHERE \"Item\" = "
                     "'DayTotalsTaken'"),
              "");
    // A deletion of the log's rows afterwards takes from the day totals as before.
    sql("DELETE FROM \"DI_Nutr.db\" WHERE DIntake_ID = 2 AND Nutr_No = 203");
    EXPECT_EQ(dir.dayTotals(), "1 " + day + " 208 52.000000000 1 1");
    // The next remaining user is current, with its own goals and history.
    EXPECT_EQ(module.currentPersonName(), "Cid");
    EXPECT_EQ(module.tblPersonalNutrGoals().rowCount(), 0);
    EXPECT_EQ(viewOf<QueryView>(module, "qryWeightHistoryDisplay").rowCount(), 0);
    EXPECT_EQ(prompter.errors(), QStringList());
}

TEST_F(PersonalModuleTest, FailureWhileDeletingAUserLeavesEverythingAsItWas)
{
    addUserRow(1, "Ann");
    addUserRow(2, "Bob");
    sql("INSERT INTO \"P_WeightHistory.DB\" (PID, \"Date Entered\", Weight) VALUES "
        "(2, '2026-01-01', 80)");
    sql("INSERT INTO \"P_NutrGoals.DB\" (Nutr_No, Goal, PID) VALUES (203, 50, 2)");
    addIntake(1, 2, Day1, "Lunch", "Bob's apple", {"208=52"});
    // The store refuses the last step, after the history, goals and intake nutrients went.
    sql("CREATE TRIGGER refuse BEFORE DELETE ON \"DIntake.DB\" "
        "BEGIN SELECT RAISE(ABORT, 'locked'); END");
    open();
    ASSERT_TRUE(module.SelectUser(2));
    const QString before = everything();

    // The day totals are read before the delete so that the rollback can be checked against them.
    const QString totals = dir.dayTotals();

    prompter.answer(true);
    module.DeleteUser();
    EXPECT_EQ(prompter.errors(), QStringList({"locked"}));
    // The refused last step undoes the history, goal and amount deletes made before it, so all
    // five tables match the earlier state.
    EXPECT_EQ(everything(), before);
    EXPECT_EQ(dir.dayTotals(), totals);
    EXPECT_EQ(totals, "2 " + Day1.toString(Qt::ISODate) + " 208 52.000000000 1 1");
    EXPECT_EQ(stored("SELECT \"Item\" AS x FROM \"KL_Info.DB\" WHERE \"Item\" = "
                     "'DayTotalsTaken'"),
              "");
    EXPECT_EQ(module.currentPersonName(), "Bob");
    EXPECT_EQ(module.tblPersonalInfo().rowCount(), 2);
    // Bob stays current, his views are as before, and the people view holds no pending edit.
    EXPECT_FALSE(module.tblPersonalInfo().updatesPending());
    EXPECT_EQ(module.tblPersonalNutrGoals().rowCount(), 1);
    EXPECT_EQ(viewOf<QueryView>(module, "qryWeightHistoryDisplay").rowCount(), 1);
}

TEST_F(PersonalModuleTest, NoUserToEditOrDeleteIsSaid)
{
    open();
    EXPECT_FALSE(module.BeginEditUser());
    module.DeleteUser();
    // With no users, both actions only report it, one message each in call order. Editing also
    // returns false.
    EXPECT_EQ(prompter.messages(), QStringList({"No User in the database to Edit",
                                                "No User in the database to delete"}));
}

TEST_F(PersonalModuleTest, DayListShowsOneUsersIntakesOfOneDayAndMeal)
{
    addUserRow(1, "Ann");
    addUserRow(2, "Bob");
    addIntake(1, 1, Day1, "Breakfast", "oats", {});
    addIntake(2, 1, Day1, "Lunch", "soup", {});
    addIntake(3, 1, Day1, "Dinner", "fish", {});
    addIntake(4, 1, Day1, "Snacks", "nuts", {});
    addIntake(5, 2, Day1, "Snacks", "Bob's chips", {});
    // An intake of another user and one of the next day, so the list must filter by both user and
    // day.
    addIntake(6, 1, Day1.addDays(1), "Snacks", "next day's nuts", {});
    open();
    // Nothing is listed until ShowDailyIntakes chooses a user, day and meal.
    EXPECT_TRUE(dayList().isEmpty());

    // "All" lists every meal of the day in intake order, and any other text matches one meal type
    // exactly. A text with quotes and an OR clause matches no meal.
    const std::pair<const char*, QStringList> cases[] = {
        {"All", {"oats", "soup", "fish", "nuts"}},
        {"Snacks", {"nuts"}},
        {"Lunch", {"soup"}},
        // A meal text is a value, never part of the statement.
        {"Lunch\") OR (\"1\"=\"1", {}},
    };
    for (const auto& [meal, expected] : cases) {
        SCOPED_TRACE(meal);
        module.ShowDailyIntakes(1, meal, Day1);
        EXPECT_EQ(dayList(), expected);
    }
    module.ShowDailyIntakes(2, "All", Day1);
    // Bob's list for the same day holds only his own intake.
    EXPECT_EQ(dayList(), QStringList({"Bob's chips"}));
    EXPECT_TRUE(prompter.entries().isEmpty()) << prompter.last().toStdString();
}

TEST_F(PersonalModuleTest, DeletingAnIntakeTakesItsNutrientRowsAndRereadsTheDay)
{
    addUserRow(1, "Ann");
    addIntake(1, 1, Day1, "Lunch", "soup", {"208=100", "203=4"});
    addIntake(2, 1, Day1, "Lunch", "bread", {"208=200"});
    open();
    module.ShowDailyIntakes(1, "All", Day1);
    // Row 0 is soup, the first intake. Selecting it shows its two amounts.
    viewOf<QueryView>(module, "qryDailyIntakesDisplay").moveTo(0);
    EXPECT_EQ(viewOf(module, "tblDailyIntakeNutrientsDisplay").rowCount(), 2);
    // Deleting takes soup's amounts with it and rereads the list, leaving bread and its one
    // amount.
    module.DeleteDailyIntake();
    EXPECT_EQ(dayList(), QStringList({"bread"}));
    EXPECT_EQ(stored("SELECT DIntake_ID || ':' || Nutr_No AS x FROM \"DI_Nutr.db\""), "2:208");

    // The intake went away behind the list's back.
    sql("DELETE FROM \"DIntake.DB\" WHERE DIntake_ID = 2");
    // The selected row names an intake that no longer exists. The module reports this and deletes
    // none of the remaining amounts.
    module.DeleteDailyIntake();
    EXPECT_EQ(prompter.messages(),
              QStringList({"Internal Error: \"Delete Daily Intake\" can't locate the physical "
                           "record"}));
    EXPECT_EQ(stored("SELECT DIntake_ID || ':' || Nutr_No AS x FROM \"DI_Nutr.db\""), "2:208");
}

TEST_F(PersonalModuleTest, LoggedIntakesStoreTheirNutrientAmountsAndCopiesKeepThem)
{
    addUserRow(1, "Ann");
    addStew();
    open();
    module.ShowDailyIntakes(1, "All", Day1);
    // Two cups of 244 g of a food with 0.2 g protein per 100 g.
    const int food = module.LogFoodIntake(1, Day1, "Lunch", 9002, "Applesauce", 2, "cup", 244);
    ASSERT_GT(food, 0);
    const int recipe = module.LogRecipeIntake(1, Day1, "Dinner", 1, "Stew", 1.5, 4);
    ASSERT_GT(recipe, 0);
    EXPECT_EQ(dayList(), QStringList({"Applesauce", "Stew"}));
    // Protein (203): 2 cups × 244 g = 488 g, and 488 × 0.2 / 100 = 0.976.
    EXPECT_DOUBLE_EQ(dir.scalar(QStringLiteral("SELECT Nutr_Val FROM \"DI_Nutr.db\" WHERE "
                                               "DIntake_ID = %1 AND Nutr_No = 203")
                                    .arg(food))
                         .toDouble(),
                     0.976);
    // The recipe's only amount: 2000 kcal for 4 serves, so 1.5 serves give 2000 / 4 × 1.5 = 750.
    EXPECT_DOUBLE_EQ(dir.scalar(QStringLiteral("SELECT Nutr_Val FROM \"DI_Nutr.db\" WHERE "
                                               "DIntake_ID = %1")
                                    .arg(recipe))
                         .toDouble(),
                     750);
    // A food intake keeps its unit and NDB_ID with no R_ID. A recipe intake is logged as "serving"
    // with only R_ID.
    EXPECT_EQ(stored("SELECT Unit || '/' || ifnull(NDB_ID, '-') || '/' || ifnull(R_ID, '-') "
                     "AS x FROM \"DIntake.DB\" ORDER BY DIntake_ID"),
              "cup/9002/-; serving/-/1");

    // The whole day copied onto the next day: same intakes, same amounts.
    const QDate next = Day1.addDays(1);
    // Reads every intake of the shown day as copies dated next. The recipe copy carries NDB_ID -1
    // where a food would have its number.
    const DailyIntakesT copies = module.ReadDailyIntakes(false, 1, next);
    ASSERT_EQ(copies.size(), 2);
    EXPECT_EQ(copies[1].NDB_ID, -1);
    EXPECT_EQ(copies[1].R_ID, 1);
    ASSERT_TRUE(module.AddDailyIntakes(copies));
    module.ShowDailyIntakes(1, "All", next);
    EXPECT_EQ(dayList(), QStringList({"Applesauce", "Stew"}));
    auto amounts = [this](const QDate& day) {
        return stored("SELECT d.\"Food/Recipe\" || ' ' || n.Nutr_No || '=' || n.Nutr_Val AS x "
                      "FROM \"DIntake.DB\" d JOIN \"DI_Nutr.db\" n USING (DIntake_ID) WHERE "
                      "d.\"Date\" = '" +
                      day.toString(Qt::ISODate) + "' ORDER BY d.DIntake_ID, n.Nutr_No");
    };
    // Copies bring their stored amounts rather than recomputing them, so the two days match row
    // for row.
    EXPECT_EQ(amounts(next), amounts(Day1));
    EXPECT_FALSE(amounts(next).isEmpty());
}

TEST_F(PersonalModuleTest, LoggedAmountsStayAsLoggedWhateverBecomesOfTheFoodOrRecipe)
{
    addUserRow(1, "Ann");
    // A food with no nutrient values at all.
    sql("INSERT INTO \"FOOD_DES.DB\" (NDB_No, FdGrp_Cd, \"Desc\") VALUES (9999, 900, 'Water')");
    addStew();
    open();
    module.ShowDailyIntakes(1, "All", Day1);
    const int water = module.LogFoodIntake(1, Day1, "Lunch", 9999, "Water", 1, "cup", 237);
    ASSERT_GT(water, 0);
    // A food with no nutrient rows logs an intake with no amounts.
    EXPECT_EQ(dir.scalar(QStringLiteral("SELECT COUNT(*) FROM \"DI_Nutr.db\" WHERE DIntake_ID = "
                                        "%1")
                             .arg(water))
                  .toInt(),
              0);
    // Half a tablespoon of butter: every value the food has, per 100 g x 7.1 g.
    ASSERT_GT(module.LogFoodIntake(1, Day1, "Lunch", 1001, "Butter, salted", 0.5, "tbsp", 14.2), 0);
    ASSERT_GT(module.LogRecipeIntake(1, Day1, "Dinner", 1, "Stew", 1.5, 4), 0);
    EXPECT_EQ(dayList(), QStringList({"Water", "Butter, salted", "Stew"}));
    const QString logged = stored("SELECT DIntake_ID || ':' || Nutr_No || '=' || "
                                  "round(Nutr_Val, 4) AS x FROM \"DI_Nutr.db\" ORDER BY DINutr_ID");
    // Butter's values per 100 g are scaled by 7.1 / 100, since 0.5 of a 14.2 g tablespoon is 7.1
    // g. The recipe row is the same 750 as before, and Water, intake 1, has no rows.
    EXPECT_EQ(logged, "2:203=0.0604; 2:204=5.7588; 2:208=50.907; 3:208=750.0");

    // The food's values edited, the food and the recipe deleted: the log keeps what was eaten.
    sql("UPDATE \"NUT_DATA.DB\" SET Nutr_Val = Nutr_Val * 2 WHERE NDB_No = 1001");
    sql("DELETE FROM \"Recipe_NUT_DATA.DB\"");
    sql("DELETE FROM \"Recipe_Des.DB\"");
    sql("DELETE FROM \"FOOD_DES.DB\" WHERE NDB_No = 1001");
    EXPECT_EQ(stored("SELECT DIntake_ID || ':' || Nutr_No || '=' || round(Nutr_Val, 4) AS x "
                     "FROM \"DI_Nutr.db\" ORDER BY DINutr_ID"),
              logged);
    EXPECT_EQ(prompter.entries().size(), 0);
}

TEST_F(PersonalModuleTest, FailureWhileLoggingOrCopyingLeavesNoHalfIntake)
{
    addUserRow(1, "Ann");
    addIntake(1, 1, Day1, "Lunch", "soup", {"203=4"});
    addIntake(2, 1, Day1, "Dinner", "fish", {"204=8", "208=200"});
    // The store refuses a fat amount, after the intake row and the protein amount were written.
    refuseWhen("INSERT ON \"DI_Nutr.db\" WHEN NEW.Nutr_No = 204");
    open();
    module.ShowDailyIntakes(1, "All", Day1);
    const QString before = everything();

    // -1 means nothing was logged. The intake row and the protein amount written before the
    // refusal are undone.
    EXPECT_EQ(module.LogFoodIntake(1, Day1, "Lunch", 1001, "Butter, salted", 1, "tbsp", 14.2), -1);
    EXPECT_EQ(everything(), before);
    // Copying the day: the first copy is whole, the second is refused; neither stays.
    const QDate next = Day1.addDays(1);
    const DailyIntakesT copies = module.ReadDailyIntakes(false, 1, next);
    ASSERT_EQ(copies.size(), 2);
    // Soup's copy alone would succeed, but fish's copy has fat (204) and is refused. Neither is
    // kept.
    EXPECT_FALSE(module.AddDailyIntakes(copies));
    EXPECT_EQ(everything(), before);
    // One message per refused attempt: first the log, then the copy.
    EXPECT_EQ(prompter.errors(), QStringList({"disk full", "disk full"}));
    EXPECT_EQ(dayList(), QStringList({"soup", "fish"}));
}

TEST_F(PersonalModuleTest, CopiesAreReadWholeBeforeAnyIsWritten)
{
    addUserRow(1, "Ann");
    addIntake(1, 1, Day1, "Breakfast", "oats", {"208=150"});
    addIntake(2, 1, Day1, "Lunch", "soup", {"203=4", "208=90"});
    open();

    // A day copied onto itself doubles: the copies are not read again as sources.
    module.ShowDailyIntakes(1, "All", Day1);
    // All copies are read before AddDailyIntakes writes any, so a day copied onto itself ends with
    // exactly two of each intake.
    ASSERT_TRUE(module.AddDailyIntakes(module.ReadDailyIntakes(false, 1, Day1)));
    EXPECT_EQ(dayList(), QStringList({"oats", "soup", "oats", "soup"}));
    // The day's amounts are 150 + 4 + 90 = 244, doubled to 488.
    EXPECT_EQ(dir.scalar("SELECT SUM(Nutr_Val) FROM \"DI_Nutr.db\"").toDouble(), 2 * 244.0);

    // Only the selected intake; and from an empty day, nothing.
    viewOf<QueryView>(module, "qryDailyIntakesDisplay").moveTo(1);
    const DailyIntakesT one = module.ReadDailyIntakes(true, 1, Day1.addDays(3));
    ASSERT_EQ(one.size(), 1);
    EXPECT_EQ(one[0].FoodRecipe, "soup");
    EXPECT_EQ(one[0].Date, Day1.addDays(3));
    EXPECT_EQ(one[0].Nutrients.size(), 2);
    module.ShowDailyIntakes(1, "All", Day1.addDays(5));
    // The shown day is the source, so an empty day yields nothing, whichever date the copies would
    // take.
    EXPECT_TRUE(module.ReadDailyIntakes(true, 1, Day1).isEmpty());
    EXPECT_TRUE(module.ReadDailyIntakes(false, 1, Day1).isEmpty());

    // Amounts that cannot be read copy nothing, with the store's message.
    module.ShowDailyIntakes(1, "All", Day1);
    // Renaming the amounts table makes the read fail. The store's message names the table.
    sql("ALTER TABLE \"DI_Nutr.db\" RENAME TO \"DI_Nutr_gone\"");
    EXPECT_TRUE(module.ReadDailyIntakes(false, 1, Day1.addDays(1)).isEmpty());
    ASSERT_EQ(prompter.errors().size(), 1);
    EXPECT_TRUE(prompter.errors().first().contains("DI_Nutr")) << prompter.last().toStdString();
}

TEST_F(PersonalModuleTest, AverageDailyIntakeCountsTheUsersOwnDaysAndPreferredNutrientsOnly)
{
    addUserRow(1, "Ann");
    addUserRow(2, "Bob");
    // Only nutrients in Nutr_Preference appear in the report, so fat (204) is logged but left out.
    sql("INSERT INTO \"Nutr_Preference.DB\" (Nutr_No) VALUES (208), (203)");
    // Ann has two Energy goals, and the report shows the first, 1800. Bob's goal is not hers.
    sql("INSERT INTO \"P_NutrGoals.DB\" (Nutr_No, Goal, PID) VALUES (208, 1800, 1), "
        "(208, 2500, 1), (208, 3000, 2)");
    addIntake(1, 1, Day1, "Lunch", "a", {"208=1200", "204=10"});
    addIntake(2, 1, Day1, "Dinner", "b", {"208=800"});
    addIntake(3, 1, Day1.addDays(2), "Lunch", "c", {"208=1500", "203=30"});
    // Another user's day in the period changes nothing for Ann.
    addIntake(4, 2, Day1.addDays(1), "Lunch", "d", {"208=999"});
    // Outside the period.
    addIntake(5, 1, Day1.addDays(5), "Lunch", "e", {"208=5000"});
    open();
    module.OpenReportViews();
    module.ShowAverageDailyIntake(Day1, Day1.addDays(2));

    // Ann's days with intakes in the period are Day1 and Day1 + 2. Bob's day and Day1 + 5 do not
    // count.
    EXPECT_EQ(viewOf<QueryView>(module, "qryDICountDays").valueAt(0, "COUNT OF Date").toInt(), 2);
    const QueryView& sums = viewOf<QueryView>(module, "qryReportDINutrientSum");
    // Energy sums to 1200 + 800 + 1500 = 3500 over 2 days, 1750 a day. Protein is 30 / 2 = 15; it
    // has no goal, so an empty goal column leaves two spaces.
    QStringList rows;
    for (int row = 0; row < sums.rowCount(); ++row)
        rows << QStringList{sums.valueAt(row, "Nutr_Desc").toString(),
                            sums.valueAt(row, "SUM OF Nutr_Val").toString(),
                            sums.valueAt(row, "DailyAvg").toString(),
                            sums.valueAt(row, "Nutr_Goal").toString(),
                            sums.valueAt(row, "Units").toString()}
                    .join(' ');
    // The first goal of the nutrient; no goal shows empty.
    EXPECT_EQ(rows, QStringList({"Protein 30 15  g", "Energy 3500 1750 1800 kcal"}));

    module.CloseReportViews();
    // Closing leaves the report views inactive.
    EXPECT_FALSE(viewOf(module, "tblReportWeightHistory").isActive());
    EXPECT_FALSE(viewOf<QueryView>(module, "qryReportDINutrientSum").isActive());
}

// The day totals the report reads follow every change of the log, in whichever order an intake
// and its amounts are written or deleted: after each step they hold what summing the log gives.
TEST_F(PersonalModuleTest, DayTotalsFollowEveryChangeOfTheLog)
{
    // The expected day totals, computed from the log for each user, day and nutrient. Each holds
    // the sum printed to 9 decimals, the count of amounts with a value, and the count of amount
    // rows.
    const QString summed = QStringLiteral(
        "SELECT d.PID || ' ' || d.\"Date\" || ' ' || n.Nutr_No || ' ' || "
        "printf('%.9f', TOTAL(n.Nutr_Val)) || ' ' || COUNT(n.Nutr_Val) || ' ' || COUNT(*) AS x "
        "FROM \"DIntake.DB\" AS d JOIN \"DI_Nutr.db\" AS n ON n.DIntake_ID = d.DIntake_ID "
        "GROUP BY d.PID, d.\"Date\", n.Nutr_No ORDER BY d.PID, d.\"Date\", n.Nutr_No");
    const QString day2 = Day1.addDays(1).toString(Qt::ISODate);
    // Each step changes the log by plain SQL, bypassing the module, so only the database itself
    // can keep the totals right.
    const struct
    {
        const char* name;
        std::function<void()> change;
    } steps[] = {
        {"an intake with its amounts",
         [&] {
             addIntake(1, 1, Day1, "Lunch", "a", {"208=100.1", "203=4.2"});
         }},
        {"a second intake of the day, one amount no number",
         [&] {
             // A NULL amount adds a row but no value, so the count of values and the count of rows
             // differ.
             addIntake(2, 1, Day1, "Dinner", "b", {"208=0.2", "203=NULL"});
         }},
        {"amounts written before their intake",
         [&] {
             // Amount 208 of intake 3 is written before intake 3 exists. It must be counted once
             // the intake row arrives.
             sql("INSERT INTO \"DI_Nutr.db\" (DIntake_ID, Nutr_No, Nutr_Val) VALUES (3, 208, 7)");
             addIntake(3, 1, Day1.addDays(1), "Lunch", "c", {"204=1.5"});
         }},
        {"an amount deleted",
         [&] {
             sql("DELETE FROM \"DI_Nutr.db\" WHERE DIntake_ID = 1 AND "
                 "Nutr_No = 203");
         }},
        {"an amount changed",
         [&] {
             sql("UPDATE \"DI_Nutr.db\" SET Nutr_Val = 50.25 WHERE "
                 "DIntake_ID = 2 AND Nutr_No = 208");
         }},
        {"an amount that was no number given one",
         [&] {
             sql("UPDATE \"DI_Nutr.db\" SET Nutr_Val = 3 WHERE DIntake_ID = 2 AND "
                 "Nutr_No = 203");
         }},
        {"an amount moved to another nutrient",
         [&] {
             sql("UPDATE \"DI_Nutr.db\" SET Nutr_No = 204 WHERE DIntake_ID = 2 AND "
                 "Nutr_No = 203");
         }},
        {"an intake moved to another day and user",
         [&] {
             sql("UPDATE \"DIntake.DB\" SET PID = 2, \"Date\" = '" + day2 +
                 "' WHERE DIntake_ID = 2");
         }},
        {"an intake deleted before its amounts",
         [&] {
             sql("DELETE FROM \"DIntake.DB\" WHERE DIntake_ID = 1");
             sql("DELETE FROM \"DI_Nutr.db\" WHERE DIntake_ID = 1");
         }},
        {"amounts deleted before their intake",
         [&] {
             sql("DELETE FROM \"DI_Nutr.db\" WHERE DIntake_ID = 3");
             sql("DELETE FROM \"DIntake.DB\" WHERE DIntake_ID = 3");
         }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        // After each step the kept totals must equal the ones summed from the log.
        EXPECT_EQ(dir.dayTotals(), stored(summed));
    }
    // What is left is intake 2, moved to user 2 on day2. Its 208 amount became 50.25, and its
    // former 203 amount, set to 3, moved to 204.
    EXPECT_EQ(dir.dayTotals(),
              "2 " + day2 + " 204 3.000000000 1 1; 2 " + day2 + " 208 50.250000000 1 1");
}

// The report over day totals gives what summing every logged amount of the period gives, after
// the module has logged, copied and deleted intakes over many days.
TEST_F(PersonalModuleTest, AverageDailyIntakeEqualsTheSumOfTheLoggedAmounts)
{
    addUserRow(1, "Ann");
    sql("INSERT INTO \"Nutr_Preference.DB\" (Nutr_No) VALUES (208), (203), (204)");
    // Deterministic amounts with many decimals, over 40 days, three intakes a day.
    unsigned seed = 7;
    // A linear congruential step from a fixed seed, so every run logs the same amounts. Bits above
    // the lowest eight are folded into 0 to 99999.
    const auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % 100000;
    };
    int id = 0;
    for (int day = 0; day < 40; ++day)
        for (const char* meal : {"Breakfast", "Lunch", "Dinner"}) {
            ++id;
            // Intake IDs 1 to 120 run in day order, then meal order. Seventeen significant digits
            // write each double's exact value into the statement.
            addIntake(id, 1, Day1.addDays(day), meal, QString::number(id),
                      {"208=" + QString::number(next() / 37.0, 'g', 17),
                       "203=" + QString::number(next() / 1000.0, 'g', 17),
                       "204=" + QString::number(next() / 3.0, 'g', 17)});
        }
    open();
    // Copies of a day, and deletes of single intakes.
    module.ShowDailyIntakes(1, "All", Day1.addDays(3));
    // Day1 + 3's three intakes are copied to Day1 + 50 and to Day1 + 5. Then the second intake of
    // days 5, 10 and 11 is deleted.
    ASSERT_TRUE(module.AddDailyIntakes(module.ReadDailyIntakes(false, 1, Day1.addDays(50))));
    ASSERT_TRUE(module.AddDailyIntakes(module.ReadDailyIntakes(false, 1, Day1.addDays(5))));
    for (int day : {5, 10, 11}) {
        module.ShowDailyIntakes(1, "All", Day1.addDays(day));
        viewOf<QueryView>(module, "qryDailyIntakesDisplay").moveTo(1);
        module.DeleteDailyIntake();
    }
    ASSERT_TRUE(prompter.entries().isEmpty()) << prompter.last().toStdString();

    module.OpenReportViews();
    // The periods cover the whole log, a single day, a span with copies and deletes, and one that
    // runs past the last logged day.
    for (const auto& [from, to] : {std::pair{0, 60}, {5, 5}, {4, 12}, {30, 70}}) {
        SCOPED_TRACE(from);
        const QString start = Day1.addDays(from).toString(Qt::ISODate);
        const QString end = Day1.addDays(to).toString(Qt::ISODate);
        module.ShowAverageDailyIntake(Day1.addDays(from), Day1.addDays(to));
        const QueryView& sums = viewOf<QueryView>(module, "qryReportDINutrientSum");
        // Reference sums come straight from the log, at six decimals, and the report's sums are
        // printed at the same precision.
        const QString plain =
            QStringLiteral(
                "SELECT n.Nutr_No || '=' || printf('%.6f', SUM(n.Nutr_Val)) AS x FROM "
                "\"DIntake.DB\" "
                "AS d JOIN \"DI_Nutr.db\" AS n ON n.DIntake_ID = d.DIntake_ID WHERE d.PID = 1 AND "
                "d.\"Date\" >= '%1' AND d.\"Date\" <= '%2' GROUP BY n.Nutr_No ORDER BY n.Nutr_No")
                .arg(start, end);
        QStringList rows;
        for (int row = 0; row < sums.rowCount(); ++row)
            rows << sums.valueAt(row, "Nutr_No").toString() + '=' +
                        QString::number(sums.valueAt(row, "SUM OF Nutr_Val").toDouble(), 'f', 6);
        EXPECT_EQ(rows.join("; "), stored(plain));
    }
}

TEST_F(PersonalModuleTest, ReportWeightHistoryKeepsTheCurrentUsersEntriesOfThePeriod)
{
    addUserRow(1, "Ann");
    addUserRow(2, "Bob");
    sql("INSERT INTO \"P_WeightHistory.DB\" (PID, \"Date Entered\", Weight) VALUES "
        "(1, '2026-02-28', 71), (1, '2026-03-01', 70), (2, '2026-03-02', 90), "
        "(1, '2026-03-03', 69), (1, '2026-03-04', 68)");
    open();
    ASSERT_TRUE(module.SelectUser(1));
    module.OpenReportViews();
    // Day1 to Day1 + 2 keeps only Ann's entries of 03-01 and 03-03. The 02-28 and 03-04 entries
    // fall outside the period, and the 03-02 entry is Bob's.
    module.ShowReportWeightHistory(Day1, Day1.addDays(2));
    const TableView& report = viewOf(module, "tblReportWeightHistory");
    QStringList rows;
    for (int row = 0; row < report.rowCount(); ++row)
        rows << report.valueAt(row, "Weight").toString() + " " +
                    report.valueAt(row, "Unit").toString();
    EXPECT_EQ(rows, QStringList({"70 kg", "69 kg"}));
}

// The weight history shown is the selected user's, in the order entered, however long: a
// history of a thousand days (read a page at a time) lists every entry, and selecting another
// user shows that user's.
TEST_F(PersonalModuleTest, ShownWeightHistoryIsTheSelectedUsersWhole)
{
    addUserRow(1, "Ann");
    addUserRow(2, "Bob");
    // A recursive query writes 1000 daily entries for Ann, from 60.00 up in steps of 0.01. Bob's
    // entry and an earlier-dated one of Ann's are written after them.
    sql("WITH RECURSIVE k(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM k WHERE i < 999) "
        "INSERT INTO \"P_WeightHistory.DB\" (PID, \"Date Entered\", Weight) SELECT 1, "
        "date('2020-01-01', '+' || i || ' days'), 60 + i * 0.01 FROM k");
    sql("INSERT INTO \"P_WeightHistory.DB\" (PID, \"Date Entered\", Weight) VALUES "
        "(2, '2026-03-02', 90), (1, '2019-12-31', 59)");
    open();
    const QueryView& shown = viewOf<QueryView>(module, "qryWeightHistoryDisplay");
    ASSERT_TRUE(module.SelectUser(1));
    ASSERT_EQ(shown.rowCount(), 1001);
    // Rows spread over the list, including each side of 256, must hold the entry written at that
    // position.
    for (int row : {0, 255, 256, 700, 999})
        EXPECT_DOUBLE_EQ(shown.valueAt(row, "Weight").toDouble(), 60 + row * 0.01) << row;
    // The 2019 entry was written last, so in entry order it is row 1000 even though its date is
    // the earliest.
    EXPECT_EQ(shown.valueAt(1000, "Date Entered").toString(), "2019-12-31");
    EXPECT_EQ(shown.valueAt(1000, "Unit").toString(), "kg");

    ASSERT_TRUE(module.SelectUser(2));
    ASSERT_EQ(shown.rowCount(), 1);
    EXPECT_EQ(shown.valueAt(0, "Weight").toDouble(), 90);
}

// A personal table that fails to open, the people table working: users can still be chosen, and
// every action that needs the failed table says so instead of doing nothing without a word.
TEST_F(PersonalModuleTest, ActionsOnATableThatFailedToOpenSaySoAndStop)
{
    addUserRow(1, "Ann");
    addIntake(1, 1, Day1, "Lunch", "soup", {"203=4"});
    // Renaming the amount column leaves the table present but not usable. DataModuleCreate then
    // fails with one error naming it.
    sql("ALTER TABLE \"DI_Nutr.db\" RENAME COLUMN Nutr_Val TO Amount");
    EXPECT_FALSE(module.DataModuleCreate(dir.path()));
    ASSERT_EQ(prompter.errors().size(), 1);
    const QString why = prompter.errors().first();
    EXPECT_TRUE(why.contains("DI_Nutr.db")) << why.toStdString();
    // The people table still opened, so users can still be chosen.
    EXPECT_TRUE(module.peopleOpen());
    EXPECT_TRUE(module.hasUsers());
    const QString before = everything();

    const QString refused = "This cannot be done: a table it needs could not be opened.\n" + why;
    // Each action that needs the amounts table must refuse with the same text, with the opening
    // error appended, and must change no table.
    const std::vector<std::pair<const char*, std::function<void()>>> actions = {
        {"log a food",
         [&] {
             EXPECT_EQ(module.LogFoodIntake(1, Day1, "Lunch", 1001, "Butter", 1, "tbsp", 14.2), -1);
         }},
        {"log a recipe",
         [&] { EXPECT_EQ(module.LogRecipeIntake(1, Day1, "Lunch", 1, "Soup", 1, 4), -1); }},
        {"delete an intake", [&] { module.DeleteDailyIntake(); }},
        {"copy a day", [&] { EXPECT_TRUE(module.ReadDailyIntakes(false, 1, Day1).isEmpty()); }},
        {"add copies", [&] { EXPECT_FALSE(module.AddDailyIntakes({DailyIntakeT{}})); }},
        {"delete the user", [&] { module.DeleteUser(); }},
    };
    for (const auto& [name, act] : actions) {
        // Cleared before each action so that exactly one error is expected from it.
        prompter.clear();
        act();
        EXPECT_EQ(prompter.errors(), QStringList{refused}) << name;
        EXPECT_EQ(everything(), before) << name;
    }
}

// On a damaged table an amount stored as text or left empty would be copied as 0.
TEST_F(PersonalModuleTest, CopyingADayWithAnAmountThatIsNoNumberCopiesNothing)
{
    addUserRow(1, "Ann");
    addIntake(1, 1, Day1, "Lunch", "soup", {"203=4"});
    addIntake(2, 1, Day1, "Dinner", "fish", {"204=8"});
    // A text amount and an empty amount are each tried. The module is opened again on each pass so
    // that it reads the damaged row.
    for (const char* amount : {"'a cup'", "NULL"}) {
        SCOPED_TRACE(amount);
        sql(QStringLiteral("UPDATE \"DIntake.DB\" SET Amount = %1 WHERE DIntake_ID = 2")
                .arg(amount));
        open();
        module.ShowDailyIntakes(1, "All", Day1);
        EXPECT_TRUE(module.ReadDailyIntakes(false, 1, Day1.addDays(1)).isEmpty());
        // An empty amount shows as "" in the message, a text amount as itself.
        const QString shown = QString(amount) == "NULL" ? "" : "a cup";
        EXPECT_EQ(prompter.errors(),
                  QStringList{"The amount of the intake \"fish\" is not a number (\"" + shown +
                              "\"): the stored data is damaged, so nothing was copied."});
        // open() requires a silent prompter, so this pass's error is cleared before the next pass
        // opens the module.
        prompter.clear();
    }
}

// The store refuses the intake row after its nutrient rows went: both stay, as the list shows.
TEST_F(PersonalModuleTest, DeletingAnIntakeThatTheStoreRefusesKeepsItWhole)
{
    addUserRow(1, "Ann");
    addIntake(1, 1, Day1, "Lunch", "soup", {"208=100", "203=4"});
    // Deleting the intake row fails after its amounts were deleted. The rollback restores the
    // amounts, so the list and the amounts view still show both.
    refuseWhen("DELETE ON \"DIntake.DB\"");
    open();
    module.ShowDailyIntakes(1, "All", Day1);
    const QString before = everything();
    module.DeleteDailyIntake();
    EXPECT_EQ(prompter.errors(), QStringList{"disk full"});
    EXPECT_EQ(everything(), before);
    EXPECT_EQ(dayList(), QStringList{"soup"});
    EXPECT_EQ(viewOf(module, "tblDailyIntakeNutrientsDisplay").rowCount(), 2);
}

// Amounts so large that their grams or a nutrient amount overflow would store infinities and
// empty amounts, blanking every average of the period: refused, and nothing is stored.
TEST_F(PersonalModuleTest, IntakesWhoseAmountsOverflowAreRefused)
{
    addUserRow(1, "Ann");
    addStew();
    open();
    const QString before = everything();
    struct Case
    {
        const char* what;
        std::function<int()> log;
    };
    const Case cases[] = {
        {"1e308 g of butter: 580 kcal per 100 g overflows",
         [&] { return module.LogFoodIntake(1, Day1, "Lunch", 1001, "Butter", 1e308, "g", 1); }},
        {"1e307 cups: the grams overflow",
         [&] { return module.LogFoodIntake(1, Day1, "Lunch", 1001, "Butter", 1e307, "cup", 240); }},
        {"1e308 serves of a recipe of 0.25 serves",
         [&] { return module.LogRecipeIntake(1, Day1, "Lunch", 1, "Stew", 1e308, 0.25); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prompter.clear();
        // Each overflow is refused before anything is written, with the same message.
        EXPECT_EQ(c.log(), -1);
        EXPECT_EQ(prompter.messages(), QStringList{"Invalid number for amount"});
        EXPECT_EQ(everything(), before);
    }
    // The largest amounts that stay finite are logged.
    EXPECT_GT(module.LogFoodIntake(1, Day1, "Lunch", 1001, "Butter", 1e300, "cup", 240), 0);
}

} // namespace

// A day's total counts the day's intakes with no value for the nutrient (no row, or an empty
// one; a stored zero is a value); the average over a period counts the days with intakes on
// which none of them has a value. Ann's three days: on the first Energy is everywhere and
// Protein in one intake of two; on the second only fat, stored empty, and a Protein of 0; on the
// third Energy only.
TEST_F(PersonalModuleTest, TotalsCountThePartsThatHaveNoValue)
{
    addUserRow(1, "Ann");
    addUserRow(2, "Bob");
    sql("INSERT INTO \"Nutr_Preference.DB\" (Nutr_No) VALUES (208), (203), (204)");
    addIntake(1, 1, Day1, "Lunch", "a", {"208=1200", "203=10"});
    addIntake(2, 1, Day1, "Dinner", "b", {"208=800"});
    // Fat stored as NULL counts as missing, while a Protein of 0 is a value.
    addIntake(3, 1, Day1.addDays(1), "Lunch", "c", {"204=NULL", "203=0"});
    addIntake(4, 1, Day1.addDays(2), "Lunch", "d", {"208=500"});
    addIntake(5, 1, Day1.addDays(2), "Snacks", "e", {"208=100"});
    // Bob's intake on Ann's second day lacks nothing of Ann's.
    addIntake(6, 2, Day1.addDays(1), "Lunch", "f", {"208=1", "203=1", "204=1"});
    open();
    ASSERT_TRUE(module.SelectUser(1));

    struct DayCase
    {
        int day;
        QString expected; // nutrient: missing of intakes, in number order
    };
    // Day 0: Protein is only in a, so 1 of 2 intakes lack it, and neither has fat. Day 1: c lacks
    // Energy and its fat is empty. Day 3 has no intakes, so it reads 0/0.
    for (const DayCase& c : QList<DayCase>{
             {0, "Protein 1/2; Total lipid 2/2; Energy 0/2"},
             {1, "Protein 0/1; Total lipid 1/1; Energy 1/1"},
             {2, "Protein 2/2; Total lipid 2/2; Energy 0/2"},
             {3, "Protein 0/0; Total lipid 0/0; Energy 0/0"},
         }) {
        SCOPED_TRACE(c.day);
        DayReport report;
        // The report covers the selected user (Ann), so Bob's intake f on day 1 does not fill her
        // gaps.
        ASSERT_TRUE(module.ReadDayReport(Day1.addDays(c.day), &report));
        QStringList shown;
        for (const DayReport::Total& t : report.totals)
            shown << QStringLiteral("%1 %2/%3")
                         .arg(t.nutrient.section(" (", 0, 0))
                         .arg(t.missing.missing)
                         .arg(t.missing.of);
        EXPECT_EQ(shown.join("; "), c.expected);
    }

    struct PeriodCase
    {
        int from, to;
        QString expected; // nutrient: days without a value of days with intakes
    };
    module.OpenReportViews();
    // Over days 0 to 2, Protein lacks a value on Day1 + 2, fat on every day and Energy on Day1 +
    // 1. A nutrient with no amount row in the period is left out, and its note is empty when no
    // day lacks it.
    for (const PeriodCase& c : QList<PeriodCase>{
             {0, 2,
              "Protein 1/3 no value for 1 of 3 days; Total lipid 3/3 no value for 3 of 3 days; "
              "Energy 1/3 no value for 1 of 3 days"},
             {0, 0, "Protein 0/1 ; Energy 0/1 "},
             {1, 1, "Protein 0/1 ; Total lipid 1/1 no value for 1 of 1 day"},
             {2, 3, "Energy 0/1 "},
         }) {
        SCOPED_TRACE(c.expected.toStdString());
        module.ShowAverageDailyIntake(Day1.addDays(c.from), Day1.addDays(c.to));
        QStringList shown;
        const QueryView& sums = viewOf<QueryView>(module, "qryReportDINutrientSum");
        // averageIntakeRows must give one row for each row of the query view, in the same order.
        const QList<AverageIntakeRow> rows = module.averageIntakeRows();
        ASSERT_EQ(rows.size(), sums.rowCount());
        for (int row = 0; row < sums.rowCount(); ++row) {
            const AverageIntakeRow& r = rows.at(row);
            shown << QStringLiteral("%1 %2/%3 %4")
                         .arg(r.nutrient.section(" (", 0, 0))
                         .arg(r.missingDays.missing)
                         .arg(r.missingDays.of)
                         .arg(sums.valueAt(row, "Missing_Note").toString());
        }
        EXPECT_EQ(shown.join("; "), c.expected);
    }
}
