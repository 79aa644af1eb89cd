/*
 * Drives the running program's Daily Intake page and its dialogs through real mouse and key input,
 * then checks the page's grids, the prompts, the intake rows in the database and the exported
 * files. Each test first adds users and intakes by SQL over a temporary program folder holding the
 * recipe food fixture, and only then calls start(). Modal dialogs are answered by handlers queued
 * on the ModalDialogDriver; each dialog that shows goes to the next handler in the queue, so a
 * test queues its handlers before the click that opens them. The stored outcome is read back with
 * logged(), which flattens one day of the log into text that can be compared exactly.
 */
#include "app/FormMain.h"
#include "app/Startup.h"
#include "foods/DataModuleFoods.h"
#include "foods/FoodMenu.h"
#include "personal/DailyIntakePage.h"
#include "personal/DataModulePersonal.h"
#include "personal/DialogAddDailyIntakeRecipe.h"
#include "personal/DialogDailyIntake.h"
#include "personal/FormAddIntakeDialog.h"
#include "recipes/RecipeMenu.h"
#include "store/DataSetModel.h"
#include "store/QueryView.h"
#include "support/FakePrinter.h"
#include "support/FakeSeams.h"
#include "support/FoodsPageProbe.h"
#include "support/ModalDialogDriver.h"
#include "support/ModuleViews.h"
#include "support/PdfText.h"
#include "support/PictureButtons.h"
#include "support/ScriptedPrompter.h"
#include "support/TempProgramDir.h"
#include "support/WidgetInput.h"
#include "widgets/AdvButton.h"
#include "widgets/MenuButton.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

// Readable strings in failure messages.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

using namespace WidgetInput;

// The FixedClock in the fixture reports this day as today, so the page opens on it and every
// default date or period below is counted from it.
const QDate Today(2026, 12, 10);
const QDate Yesterday = Today.addDays(-1);

// Clicks each tab whose text equals title, using a real mouse press at the tab's centre, then
// requires the current tab to carry that title. A title with no tab leaves the current tab
// unchanged and fails the check. Events posted by the click are processed before the caller reads
// the page.
void clickTab(QTabBar* tabs, const QString& title)
{
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i) == title)
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
    EXPECT_EQ(tabs->tabText(tabs->currentIndex()), title);
    QCoreApplication::processEvents();
}

// Casts a shown dialog to the Add/Edit Daily Intake dialog. A dialog of another type records a
// test failure, and the null result is returned as it is.
TDialogDailyIntake* intakeDialog(QWidget* dialog)
{
    auto* d = qobject_cast<TDialogDailyIntake*>(dialog);
    EXPECT_NE(d, nullptr);
    return d;
}

// The program on the recipe food fixture ("Apples, raw": cup, sliced 109 g, medium 182 g;
// "Cheese, cheddar": no measures; "Milk, whole": cup 240 g, fl oz 30.5 g, 3.3 g protein per
// 100 g here), with the users Ann and Bob and three recipes: Stew (4 serves, 2000 kcal and 120 g
// protein in all, type Main), Toast (0 serves) and Salad (serves not set). Today is 10 Dec 2026;
// start-up chooses Ann in the Select User dialog.
class DailyIntakeScreens : public ::testing::Test
{
protected:
    // Runs before any test starts the program, so these rows are already in the database when
    // start-up first reads it.
    void SetUp() override
    {
        // A temporary folder that could not be made stops the test here and prints its error.
        ASSERT_TRUE(dir.isValid()) << dir.error().toStdString();
        // Sets the protein (203) of food 1077, the milk, to 3.3 g per 100 g. Adds Stew with 4
        // serves, 2000 kcal (208) and 120 g protein in all, typed Main, plus Toast with 0 serves
        // and Salad with no serves. The recipe tests divide Stew's totals by 4 and refuse the
        // other two.
        for (const char* statement :
             {"UPDATE \"NUT_DATA.DB\" SET Nutr_Val = 3.3 WHERE NDB_No = 1077 AND Nutr_No = 203",
              "INSERT INTO \"Recipe_Des.DB\" (R_ID, \"Recipe Name\", \"Number of Serves\") "
              "VALUES (1, 'Stew', 4), (2, 'Toast', 0), (3, 'Salad', NULL)",
              "INSERT INTO \"Recipe_NUT_DATA.DB\" (R_ID, Nutr_No, Nutr_Val) VALUES (1, 208, "
              "2000), (1, 203, 120)",
              "INSERT INTO \"Recipe_Types.DB\" (RTYPE_ID, \"Recipe Type\") VALUES (1, 'Main')",
              "INSERT INTO \"Recipe_DesAndTypes.DB\" (RTYPE_ID, R_ID) VALUES (1, 1)"})
            ASSERT_TRUE(dir.exec(statement)) << statement;
    }

    // Every user gets the same gender, height, weights and metric system, so only the PID and the
    // name tell users apart.
    void addUser(int pid, const QString& name)
    {
        ASSERT_TRUE(dir.exec(QStringLiteral("INSERT INTO \"PersonInfo.db\" (PID, Name, Gender, "
                                            "Height, Weight, TargetWeight, "
                                            "MeasurementSystem_ID) VALUES (%1, '%2', 'Female', "
                                            "170, 70, 65, 'MET')")
                                 .arg(pid)
                                 .arg(name)));
    }
    // An intake of user pid on day with its nutrient amounts ("number=amount").
    void addIntake(int pid, const QDate& day, const QString& meal, const QString& food,
                   const QStringList& nutrients)
    {
        // Every intake added this way is 1 cup of food 1077, whatever name is given, so the grams
        // shown for it elsewhere are 240. Single quotes in the name are doubled so that names such
        // as "Bob's soup" survive the SQL text.
        ASSERT_TRUE(
            dir.exec(QStringLiteral("INSERT INTO \"DIntake.DB\" (PID, \"Food/Recipe\", "
                                    "\"Date\", MealType, Amount, Unit, NDB_ID) VALUES "
                                    "(%1, '%2', '%3', '%4', 1, 'cup', 1077)")
                         .arg(pid)
                         .arg(QString(food).replace("'", "''"), day.toString(Qt::ISODate), meal)));
        // Each nutrient row goes to the intake just inserted, found as the highest DIntake_ID.
        // "208=150" splits at its first '=' into nutrient 208 and amount 150. An empty list leaves
        // the intake without nutrient rows, and the day totals count such an intake as lacking a
        // value.
        for (const QString& n : nutrients)
            ASSERT_TRUE(dir.exec(QStringLiteral("INSERT INTO \"DI_Nutr.db\" (DIntake_ID, "
                                                "Nutr_No, Nutr_Val) VALUES ((SELECT "
                                                "MAX(DIntake_ID) FROM \"DIntake.DB\"), %1, %2)")
                                     .arg(n.section('=', 0, 0), n.section('=', 1))));
    }

    // Starts the program; with users stored, the Select User dialog is confirmed on Ann.
    void start()
    {
        // Builds the program on the temporary folder and the fakes. The window is shown before the
        // start-up steps run.
        startup.create();
        startup.mainWindow().show();
        // This single handler answers whatever dialog start-up shows. The Select User list is
        // confirmed with OK; anything else is cancelled, which with no users stored is the
        // new-user wizard.
        driver.whenShown([](QWidget* dialog) {
            if (dialog->objectName() == QLatin1String("DialogPeopleList"))
                PictureButtons::click(dialog, "BtnOk");
            else
                PictureButtons::click(dialog, "BtnCancel");
        });
        // The start-up steps open their dialogs modally, and the driver answers each one as it
        // shows.
        startup.mainWindow().runStartupSteps();
        // Exactly one dialog must have shown during start-up. Later counts of handled() in the
        // tests include this one.
        ASSERT_EQ(driver.handled(), 1);
    }

    TDailyIntakePage& page() const { return startup.dailyIntakePage(); }
    // The grid listing the chosen day's intakes. Its first column, the food or recipe name, is
    // what column() reads by default.
    QTableView* dayGrid() const { return page().grid(); }

    // Create New Daily Intake; each dialog it opens goes to the next handler.
    void pressNew(std::initializer_list<ModalDialogDriver::Handler> handlers)
    {
        // The handlers must be queued before the click, because the click opens the first dialog
        // modally. When the click returns, pending() must be 0, meaning each queued handler met a
        // dialog. A handler left over means a dialog never showed.
        for (const auto& handler : handlers)
            driver.whenShown(handler);
        PictureButtons::click(&startup.mainWindow(), "btnNewDailyIntake");
        EXPECT_EQ(driver.pending(), 0);
    }

    // One food of the food list logged with meal and amount, through the two dialogs.
    void logFood(const QString& food, const char* meal, const QString& amount)
    {
        // The first handler picks the food's row in the Add/Edit dialog and confirms, which opens
        // the meal and amount dialog that the second handler fills. meal is the object name of a
        // radio button, such as RadioButtonBreakfast. The measure is left on the one the dialog
        // offers first.
        pressNew({[&](QWidget* dialog) {
                      clickRow(child<QTableView>(dialog, "DBGridFoods"), food);
                      PictureButtons::click(dialog, "BtnOk");
                  },
                  [&](QWidget* dialog) {
                      clickRadio(dialog, meal);
                      QTest::keyClicks(child<QLineEdit>(dialog, "EditAmount"), amount);
                      PictureButtons::click(dialog, "BtnOk");
                  }});
    }

    // What the log holds: intakes and nutrient amounts of one day, one text per intake.
    QString logged(const QDate& day) const
    {
        // Gives one text per intake of the day for all users, in DIntake_ID order, joined by "; ".
        // Each text holds the PID, meal, name, amount, unit, the food id or '-', '/', the recipe
        // id or '-', then the nutrient rows sorted by number as "number=value" rounded to four
        // places. For example, 2 cups of milk at lunch for user 1 read "1 Lunch Milk, whole 2.0
        // cup 1077/- [203=15.84,...]". An intake without nutrient rows ends in "[]".
        return dir
            .scalar(QStringLiteral(
                        "SELECT group_concat(x, '; ') FROM (SELECT d.PID || ' ' || d.MealType || "
                        "' ' || d.\"Food/Recipe\" || ' ' || d.Amount || ' ' || d.Unit || ' ' || "
                        "ifnull(d.NDB_ID, '-') || '/' || ifnull(d.R_ID, '-') || ' [' || "
                        "ifnull((SELECT group_concat(n.Nutr_No || '=' || round(n.Nutr_Val, 4), "
                        "',') FROM (SELECT * FROM \"DI_Nutr.db\" WHERE DIntake_ID = d.DIntake_ID "
                        "ORDER BY Nutr_No) AS n), '') || ']' AS x FROM \"DIntake.DB\" AS d WHERE "
                        "d.\"Date\" = '%1' ORDER BY d.DIntake_ID)")
                        .arg(day.toString(Qt::ISODate)))
            .toString();
    }

    // Members are built in the order they are declared. Startup takes the folder's path and the
    // fakes, so dir and each fake must stay declared above startup.
    TempProgramDir dir{"sr-recipes"};
    // Records each prompt with its caption, text and icon. answer() sets the reply to the next
    // question.
    ScriptedPrompter prompter;
    // nextSave is the path the save dialog returns. saveRequests records each save dialog asked
    // for, with the file name it proposed.
    FakeFileChooser files;
    FakeDesktopOpener desktop;
    FixedClock clock{Today};
    // Records each print job's caption in captions and writes the printed pages to outputFile as
    // PDF, which the print test reads.
    FakePrinter printer;
    Startup startup{dir.path(), {prompter, files, desktop, clock, &printer}};
    // Answers each modal dialog as it shows with the next queued handler. handled() counts the
    // dialogs answered; pending() counts the handlers still waiting.
    ModalDialogDriver driver;
};

// Ann's today holds oats at breakfast and soup at lunch. Bob's lunch and Ann's fish of yesterday
// must stay out of her list until the user or the day changes.
TEST_F(DailyIntakeScreens, PageShowsTheChosenUsersDayAndFollowsDateMealAndUser)
{
    addUser(1, "Ann");
    addUser(2, "Bob");
    addIntake(1, Today, "Breakfast", "oats", {});
    addIntake(1, Today, "Lunch", "soup", {});
    addIntake(2, Today, "Lunch", "Bob's soup", {});
    addIntake(1, Yesterday, "Dinner", "fish", {});
    start();
    TFormMain& main = startup.mainWindow();
    // After start-up the program opens on the Daily Intake page, on today and on the All tab.
    EXPECT_EQ(main.currentPageName(), "DailyIntake");
    EXPECT_EQ(page().date(), Today);
    EXPECT_EQ(page().mealType(), "All");
    EXPECT_EQ(page().headerLabel()->text(), "Daily Intake for Ann");
    // The header label lives in the main window's header strip for this page, not on the page
    // itself.
    EXPECT_EQ(page().headerLabel()->parentWidget(), main.pageHeaderStrip("DailyIntake"));
    EXPECT_EQ(child<QWidget>(&main, "btnNewDailyIntake")->toolTip(), "Create New Daily Intake");
    EXPECT_EQ(child<QWidget>(&main, "btnDeleteDailyIntake")->toolTip(),
              "Delete Selected Daily Intake");
    QTableView* grid = dayGrid();
    QStringList titles;
    QList<int> widths;
    // Collects the title and the pixel width of each column of the day grid.
    for (int c = 0; c < grid->model()->columnCount(); ++c) {
        titles << grid->model()->headerData(c, Qt::Horizontal).toString();
        widths << grid->columnWidth(c);
    }
    EXPECT_EQ(titles, QStringList({"Food/Recipe", "MealType", "Amount", "Unit"}));
    // The food or recipe takes the room the others leave; the unit has room for "tablespoon".
    EXPECT_EQ(widths.mid(1), QList<int>({70, 60, 140}));
    EXPECT_EQ(grid->horizontalHeader()->sectionResizeMode(0), QHeaderView::Stretch);
    // The unit column's 140 pixels must fit the text "tablespoon, heaping" with 8 pixels to spare.
    EXPECT_LE(grid->fontMetrics().horizontalAdvance("tablespoon, heaping") + 8, widths[3]);
    QStringList tabs;
    for (int i = 0; i < page().tabSet()->count(); ++i)
        tabs << page().tabSet()->tabText(i);
    EXPECT_EQ(tabs, QStringList({"Breakfast", "Lunch", "Dinner", "Snacks", "All"}));
    // On the All tab, only Ann's two intakes of today are listed, in the order they were stored.
    EXPECT_EQ(column(grid), QStringList({"oats", "soup"}));

    // The meal tabs and the day.
    clickTab(page().tabSet(), "Lunch");
    EXPECT_EQ(column(grid), QStringList({"soup"}));
    clickTab(page().tabSet(), "All");
    auto* date = child<QDateEdit>(&main, "DailyIntakeDate");
    date->setFocus();
    date->setCurrentSection(QDateTimeEdit::DaySection);
    // Down on the day section moves the date one day back, and the list follows at once: yesterday
    // holds only fish.
    QTest::keyClick(date, Qt::Key_Down);
    EXPECT_EQ(page().date(), Yesterday);
    EXPECT_EQ(column(grid), QStringList({"fish"}));
    QTest::keyClick(date, Qt::Key_Up);
    EXPECT_EQ(column(grid), QStringList({"oats", "soup"}));

    // Another user chosen on the Personal Info page: that user's day.
    main.showPage("PersonalInfo");
    // The Select User dialog is answered by picking Bob's row. The Daily Intake page follows the
    // new user even though it is not the page being shown.
    driver.whenShown([](QWidget* dialog) {
        clickRow(child<QTableView>(dialog, "DBGridPeople"), "Bob");
        PictureButtons::click(dialog, "BtnOk");
    });
    PictureButtons::click(&main, "btnSelectUser");
    EXPECT_EQ(page().headerLabel()->text(), "Daily Intake for Bob");
    EXPECT_EQ(column(grid), QStringList({"Bob's soup"}));

    // Showing the page reads the day again.
    addIntake(2, Today, "Snacks", "Bob's nuts", {});
    // Bob's nuts were inserted directly into the database. Clicking the section button shows the
    // page and must read the day again, so the new row appears after the soup.
    QTest::mouseClick(main.sectionButton("DailyIntake"), Qt::LeftButton);
    EXPECT_EQ(main.currentPageName(), "DailyIntake");
    EXPECT_EQ(column(grid), QStringList({"Bob's soup", "Bob's nuts"}));
    // No message or question may have shown during the whole walk. If one did, the last prompt is
    // printed.
    EXPECT_TRUE(prompter.entries().isEmpty()) << prompter.last().toStdString();
}

TEST_F(DailyIntakeScreens, NothingIsAddedWithoutAUser)
{
    start(); // no user: the new-user wizard opens and is cancelled
    // With no user chosen, the button only says why. The header names nobody and the log stays
    // empty.
    PictureButtons::click(&startup.mainWindow(), "btnNewDailyIntake");
    EXPECT_EQ(prompter.messages(),
              QStringList({"Can't Add daily Intake when there is no User selected"}));
    EXPECT_EQ(page().headerLabel()->text(), "Daily Intake for ");
    EXPECT_EQ(dir.scalar("SELECT COUNT(*) FROM \"DIntake.DB\"").toInt(), 0);
}

TEST_F(DailyIntakeScreens, FoodFoundBySearchIsLoggedWithItsNutrientAmounts)
{
    addUser(1, "Ann");
    start();
    TDataModuleFoods& foods = startup.foods();
    // Checks the meal and amount dialog. Milk offers its two measures with cup first, and typing 2
    // with cup chosen shows 2 × 240 = 480 g at once.
    auto addFood = [&](QWidget* dialog) {
        EXPECT_EQ(qobject_cast<TFormTemplateDialog*>(dialog)->dialogTitle(),
                  "Add Daily Intake (Food)");
        EXPECT_EQ(child<QGroupBox>(dialog, "RadioGroupMealType")->title(), " Select Meal Type:");
        auto* measures = child<QComboBox>(dialog, "ComboBoxMeasures");
        ASSERT_EQ(measures->count(), 2);
        EXPECT_EQ(measures->currentText(), "cup");
        EXPECT_EQ(measures->itemText(1), "fl oz");
        auto* label = child<QLabel>(dialog, "LabelAmountIngram");
        EXPECT_EQ(label->text(), "Amount (g): ");
        clickRadio(dialog, "RadioButtonLunch");
        QTest::keyClicks(child<QLineEdit>(dialog, "EditAmount"), "2");
        EXPECT_EQ(label->text(), "Amount (g): 480");
        // The one gram amount of the program follows the dialog meanwhile.
        EXPECT_EQ(foods.MeasureGrams(), 480);
        // Return in the amount field confirms the dialog, as OK would.
        QTest::keyClick(child<QLineEdit>(dialog, "EditAmount"), Qt::Key_Return);
    };
    // A handler queued from inside another handler serves the dialogs that the outer handler's own
    // clicks open. Here that is first the search dialog, then the meal and amount dialog.
    pressNew({[&](QWidget* dialog) {
        TDialogDailyIntake* d = intakeDialog(dialog);
        EXPECT_EQ(d->dialogTitle(), "Add/Edit Daily Intake");
        EXPECT_EQ(d->pages()->tabText(d->pages()->currentIndex()), "From Foods");
        driver.whenShown([](QWidget* search) {
            auto* keyword = child<QLineEdit>(search, "EditSearchSimple");
            // The uppercase keyword MILK still finds Milk, whole, the one milk in the fixture.
            QTest::keyClicks(keyword, "MILK");
            QTest::keyClick(keyword, Qt::Key_Return);
        });
        chooseFromMenu(d->foodMenu(), "Simple Search");
        QTableView* list = child<QTableView>(dialog, "DBGridFoods");
        EXPECT_EQ(column(list), QStringList({"Milk, whole"}));
        clickRow(list, "Milk, whole");
        // Queued before OK, because OK opens the meal and amount dialog modally.
        driver.whenShown(addFood);
        PictureButtons::click(dialog, "BtnOk");
    }});
    // 2 cups of 240 g of a food with 3.3 g protein per 100 g: 15.84 g protein.
    EXPECT_EQ(logged(Today), "1 Lunch Milk, whole 2.0 cup 1077/- [203=15.84,204=15.6,208=292.8]");
    EXPECT_EQ(column(dayGrid()), QStringList({"Milk, whole"}));
    // Column 2 is Amount, shown as "2" although the log stores 2.0.
    EXPECT_EQ(column(dayGrid(), 2), QStringList({"2"}));
    // The Foods page shows the search result, and its own grams again: 1 cup. Its tree lists
    // the new keyword and has it selected, and its header names it.
    EXPECT_EQ(viewOf<QueryView>(foods, "qryFoodDescDisplay").rowCount(), 1);
    EXPECT_EQ(foods.MeasureGrams(), 240);
    EXPECT_EQ(FoodsPageProbe::entries(startup.foodsPage(), "Simple Search"),
              QStringList({"New Search", "Clear Search History", "MILK"}));
    EXPECT_EQ(FoodsPageProbe::current(startup.foodsPage()), "MILK");
    EXPECT_EQ(startup.foodsPage().headerText(), "Simple Search : MILK");
    EXPECT_TRUE(prompter.entries().isEmpty()) << prompter.last().toStdString();
}

TEST_F(DailyIntakeScreens, AddFoodChecksTheMealTheAmountAndTheMeasureInOrder)
{
    addUser(1, "Ann");
    start();
    TDataModuleFoods& foods = startup.foods();
    struct Case
    {
        const char* typed;
        const char* message;
    };
    // Each text is typed after a meal has been chosen. OK must show the message beside it, keep
    // the dialog open and put the focus back in the amount field.
    const Case refused[] = {
        {"", "Please Enter the Amount Value"},  {"0", "Can't have Zero value for Amount"},
        {"0.0", "Invalid number for amount"},   {"abc", "Invalid number for amount"},
        {" .", "Invalid number for amount"},    {"-2", "Invalid number for amount"},
        {"1e999", "Invalid number for amount"}, {"1e307", "Invalid number for amount"}};
    // Picks the milk row in the Add/Edit dialog and confirms, which opens the meal and amount
    // dialog.
    auto chooseMilk = [](QWidget* dialog) {
        clickRow(child<QTableView>(dialog, "DBGridFoods"), "Milk, whole");
        PictureButtons::click(dialog, "BtnOk");
    };
    pressNew({chooseMilk, [&](QWidget* dialog) {
                  auto* amount = child<QLineEdit>(dialog, "EditAmount");
                  QTest::keyClicks(amount, "2");
                  // An amount without a meal is refused first, and the focus moves into the meal
                  // group.
                  PictureButtons::click(dialog, "BtnOk");
                  EXPECT_EQ(prompter.last(), "Please Select a Meal type");
                  EXPECT_EQ(dialog->focusWidget()->parentWidget(),
                            child<QGroupBox>(dialog, "RadioGroupMealType"));
                  clickRadio(dialog, "RadioButtonBreakfast");
                  for (const Case& c : refused) {
                      SCOPED_TRACE(c.typed);
                      retype(amount, c.typed);
                      // The focus is moved off the amount field before each OK, so the check sees
                      // the refusal move it back.
                      dialog->setFocus();
                      PictureButtons::click(dialog, "BtnOk");
                      EXPECT_EQ(prompter.last(), c.message);
                      EXPECT_TRUE(dialog->isVisible());
                      EXPECT_EQ(dialog->focusWidget(), amount);
                  }
                  // Half a cup.
                  retype(amount, "0.5");
                  // 0.5 × 240 g = 120 g.
                  EXPECT_EQ(child<QLabel>(dialog, "LabelAmountIngram")->text(), "Amount (g): 120");
                  PictureButtons::click(dialog, "BtnOk");
              }});
    // What follows the number is not read: "2 cups" are 2 measures, here of 30.5 g.
    pressNew({chooseMilk, [&](QWidget* dialog) {
                  // A new dialog starts with no amount typed and no meal checked.
                  EXPECT_TRUE(child<QLineEdit>(dialog, "EditAmount")->text().isEmpty());
                  EXPECT_FALSE(child<QRadioButton>(dialog, "RadioButtonBreakfast")->isChecked());
                  clickRadio(dialog, "RadioButtonSnacks");
                  auto* measures = child<QComboBox>(dialog, "ComboBoxMeasures");
                  measures->setFocus();
                  // Down on the measures box moves from cup to fl oz.
                  QTest::keyClick(measures, Qt::Key_Down);
                  QTest::keyClicks(child<QLineEdit>(dialog, "EditAmount"), "2 cups");
                  // 2 × 30.5 g = 61 g.
                  EXPECT_EQ(child<QLabel>(dialog, "LabelAmountIngram")->text(), "Amount (g): 61");
                  PictureButtons::click(dialog, "BtnOk");
              }});
    // Half a cup is 120 g, so protein is 120 × 3.3 / 100 = 3.96 g. The 2 fl oz are 61 g, so
    // protein is 61 × 3.3 / 100 = 2.013 g. The measure is stored by its name and the amount as the
    // number read.
    EXPECT_EQ(logged(Today), "1 Breakfast Milk, whole 0.5 cup 1077/- [203=3.96,204=3.9,208=73.2]; "
                             "1 Snacks Milk, whole 2.0 fl oz 1077/- [203=2.013,204=1.9825,"
                             "208=37.21]");

    // Cancelled, the Foods page's own grams are back (1 cup of the food just chosen).
    pressNew({chooseMilk, [&](QWidget* dialog) {
                  // Keys only: the meal by arrow key and space, then the amount.
                  QWidget* focus = dialog->focusWidget();
                  // The dialog opens with the focus on the Breakfast radio button.
                  EXPECT_EQ(focus, child<QRadioButton>(dialog, "RadioButtonBreakfast"));
                  QTest::keyClick(focus, Qt::Key_Down);
                  QTest::keyClick(dialog->focusWidget(), Qt::Key_Space);
                  EXPECT_EQ(qobject_cast<TFormAddIntakeDialog*>(dialog)->mealType(), "Lunch");
                  QTest::keyClick(dialog->focusWidget(), Qt::Key_Tab);
                  QTest::keyClicks(dialog->focusWidget(), "3");
                  EXPECT_EQ(child<QLineEdit>(dialog, "EditAmount")->text(), "3");
                  // While the dialog is open, 3 cups give 720 g.
                  EXPECT_EQ(foods.MeasureGrams(), 720);
                  QTest::keyClick(dialog->focusWidget(), Qt::Key_Escape);
              }});
    // Escape cancels the dialog, and the grams are back at 240, which is 1 cup of the milk just
    // chosen.
    EXPECT_EQ(foods.MeasureGrams(), 240);

    // A food without measures cannot be logged; cancelled, the Foods page's grams are back.
    const int before = prompter.entries().size();
    // Set when cheddar is picked and before OK, so the value is the Foods page's grams for that
    // food.
    double pageGrams = -1;
    pressNew({[&](QWidget* dialog) {
                  clickRow(child<QTableView>(dialog, "DBGridFoods"), "Cheese, cheddar");
                  pageGrams = foods.MeasureGrams();
                  PictureButtons::click(dialog, "BtnOk");
              },
              [&](QWidget* dialog) {
                  // Cheddar has no measures, so the box is empty and no gram amount can be shown.
                  EXPECT_EQ(child<QComboBox>(dialog, "ComboBoxMeasures")->count(), 0);
                  clickRadio(dialog, "RadioButtonLunch");
                  QTest::keyClicks(child<QLineEdit>(dialog, "EditAmount"), "1");
                  EXPECT_EQ(child<QLabel>(dialog, "LabelAmountIngram")->text(), "Amount (g): ");
                  PictureButtons::click(dialog, "BtnOk");
                  EXPECT_EQ(prompter.last(), "No Measure to Select");
                  EXPECT_TRUE(dialog->isVisible());
                  PictureButtons::click(dialog, "BtnCancel");
              }});
    // Exactly one prompt was added: the measure refusal.
    EXPECT_EQ(prompter.entries().size(), before + 1);
    // Only the two milk intakes logged earlier are stored.
    EXPECT_EQ(dir.scalar("SELECT COUNT(*) FROM \"DIntake.DB\"").toInt(), 2);
    EXPECT_EQ(foods.MeasureGrams(), pageGrams);
    EXPECT_EQ(prompter.errors(), QStringList());
}

TEST_F(DailyIntakeScreens, RecipeIsLoggedByServesAndOneWithoutServesIsRefused)
{
    addUser(1, "Ann");
    start();
    // The dialog reopens on the tab used last; the recipe dialog keeps its meal and serves.
    auto chooseRecipe = [&](const QString& recipe, bool onRecipesTab) {
        // Returns a handler for the Add/Edit dialog. When onRecipesTab is false, the handler
        // switches to the recipes tab and lists all recipes. Later calls pass true because the
        // dialog reopens on that tab with its list kept.
        return [=, this](QWidget* dialog) {
            TDialogDailyIntake* d = intakeDialog(dialog);
            if (onRecipesTab) {
                EXPECT_EQ(d->activeTab(), TDialogDailyIntake::FromRecipes);
            } else {
                clickTab(d->pages()->tabBar(), "From Recipes");
                chooseFromMenu(d->recipeMenu(), "Display All Recipes");
            }
            QTableView* list = child<QTableView>(dialog, "DBGridRecipes");
            // All three recipes are listed by name.
            EXPECT_EQ(column(list), QStringList({"Salad", "Stew", "Toast"}));
            clickRow(list, recipe);
            PictureButtons::click(dialog, "BtnOk");
        };
    };
    // OK is refused with the no-serves message, the dialog stays open, and Cancel then closes it
    // without logging.
    auto refuse = [&](QWidget* dialog) {
        PictureButtons::click(dialog, "BtnOk");
        EXPECT_EQ(prompter.last(), TDialogAddDailyIntakeRecipe::NoServesMessage);
        EXPECT_TRUE(dialog->isVisible());
        PictureButtons::click(dialog, "BtnCancel");
    };
    // Toast has 0 serves. The Dinner and 1.5 typed here are kept by the recipe dialog for the
    // attempts that follow.
    pressNew({chooseRecipe("Toast", false), [&](QWidget* dialog) {
                  EXPECT_EQ(qobject_cast<TFormTemplateDialog*>(dialog)->dialogTitle(),
                            "Add Daily Intake (Recipe)");
                  clickRadio(dialog, "RadioButtonDinner");
                  QTest::keyClicks(child<QLineEdit>(dialog, "EditAmount"), "1.5");
                  refuse(dialog);
              }});
    // Salad, whose serves are not set, is refused the same way.
    pressNew({chooseRecipe("Salad", true), refuse});
    // Stew's dialog reopens with Dinner and 1.5 still filled in and is confirmed as it is.
    pressNew({chooseRecipe("Stew", true), [](QWidget* dialog) {
                  EXPECT_TRUE(child<QRadioButton>(dialog, "RadioButtonDinner")->isChecked());
                  EXPECT_EQ(child<QLineEdit>(dialog, "EditAmount")->text(), "1.5");
                  PictureButtons::click(dialog, "BtnOk");
              }});
    // 1.5 of the 4 serves of a recipe of 2000 kcal: 750 kcal.
    EXPECT_EQ(logged(Today), "1 Dinner Stew 1.5 serving -/1 [203=45.0,208=750.0]");
    // The first two messages come from the Toast refusal and then the Salad refusal.
    EXPECT_EQ(QStringList(prompter.messages().mid(0, 2)),
              QStringList(2, TDialogAddDailyIntakeRecipe::NoServesMessage));
}

TEST_F(DailyIntakeScreens, MenusFillTheSharedListsAndSearchEntriesRunTheirDialogs)
{
    addUser(1, "Ann");
    start();
    pressNew({[&](QWidget* dialog) {
        TDialogDailyIntake* d = intakeDialog(dialog);
        QStringList entries;
        // Lists the entries of both menu buttons, food menu first, and marks any hidden entry.
        // None may be hidden while the search runners from start-up are set.
        for (TMenuButton* menu :
             {static_cast<TMenuButton*>(d->foodMenu()), static_cast<TMenuButton*>(d->recipeMenu())})
            for (QAction* action : menu->popupMenu()->actions())
                entries << action->text() + (action->isVisible() ? "" : " (hidden)");
        EXPECT_EQ(entries,
                  QStringList({"Display All Foods", "Display by Food Group", "Simple Search",
                               "Advanced Search", "Display All Recipes", "Display by Recipe Type",
                               "Display by Cuisine", "Simple Search", "Advanced Search"}));
        EXPECT_EQ(d->foodMenu()->text(), "click here to seach for food");
        EXPECT_EQ(d->recipeMenu()->text(), "click here to seach for Recipe");

        // Foods by group, through the groups dialog in pick mode.
        driver.whenShown([](QWidget* groups) {
            // The fruit group holds only the apples in this fixture.
            clickRow(child<QTableView>(groups, "DBGrid1"), "Fruits and Fruit Juices");
            PictureButtons::click(groups, "BtnOk");
        });
        chooseFromMenu(d->foodMenu(), "Display by Food Group");
        EXPECT_EQ(column(child<QTableView>(dialog, "DBGridFoods")), QStringList({"Apples, raw"}));

        // Recipes by type, through the types dialog in pick mode.
        clickTab(d->pages()->tabBar(), "From Recipes");
        driver.whenShown([](QWidget* types) {
            // The types dialog opened in pick mode hides its create button.
            EXPECT_TRUE(child<QWidget>(types, "BtnCreate")->isHidden());
            clickRow(child<QTableView>(types, "DBGridRecipeTypes"), "Main");
            PictureButtons::click(types, "BtnOk");
        });
        chooseFromMenu(d->recipeMenu(), "Display by Recipe Type");
        EXPECT_EQ(column(child<QTableView>(dialog, "DBGridRecipes")), QStringList({"Stew"}));

        // The search entries run the recipe search dialogs that start-up handed over.
        driver.whenShown([](QWidget* search) {
            EXPECT_EQ(search->objectName(), "DialogRecipeSimpleSearch");
            QTest::keyClicks(child<QLineEdit>(search, "EditSearchSimple"), "stew");
            PictureButtons::click(search, "BtnOk");
        });
        // The keyword "stew" narrows the recipe list to Stew.
        chooseFromMenu(d->recipeMenu(), "Simple Search");
        EXPECT_EQ(column(child<QTableView>(dialog, "DBGridRecipes")), QStringList({"Stew"}));
        driver.whenShown([](QWidget* list) {
            EXPECT_EQ(list->objectName(), "DialogRecipeAdvancedSearchList");
            PictureButtons::click(list, "BtnCancel");
        });
        chooseFromMenu(d->recipeMenu(), "Advanced Search");
        // Without runners the entries are hidden.
        d->recipeMenu()->setSearchRunners({});
        QStringList hidden;
        for (QAction* action : d->recipeMenu()->popupMenu()->actions())
            if (!action->isVisible())
                hidden << action->text();
        EXPECT_EQ(hidden, QStringList({"Simple Search", "Advanced Search"}));
        // Cancel closes the Add/Edit dialog without logging anything.
        PictureButtons::click(dialog, "BtnCancel");
    }});
    // Cancelled: nothing logged.
    EXPECT_EQ(dir.scalar("SELECT COUNT(*) FROM \"DIntake.DB\"").toInt(), 0);
}

TEST_F(DailyIntakeScreens, YesterdayIsDuplicatedWhateverMealThePageShows)
{
    addUser(1, "Ann");
    addUser(2, "Bob");
    // Yesterday holds, in DIntake_ID order, Ann's oats, Ann's soup, Bob's soup and Ann's fish.
    // Bob's row must never be copied to Ann's day.
    addIntake(1, Yesterday, "Breakfast", "oats", {"208=150", "203=5.25"});
    addIntake(1, Yesterday, "Lunch", "soup", {"208=90"});
    addIntake(2, Yesterday, "Lunch", "Bob's soup", {"208=1"});
    addIntake(1, Yesterday, "Dinner", "fish", {"204=8.5", "208=200"});
    start();
    // The page shows only lunch, yet the whole day is duplicated.
    clickTab(page().tabSet(), "Lunch");

    // Switches to the duplicate tab only when the dialog did not already reopen on it.
    auto duplicateTab = [&](QWidget* dialog) {
        TDialogDailyIntake* d = intakeDialog(dialog);
        if (d->activeTab() != TDialogDailyIntake::Duplicate)
            clickTab(d->pages()->tabBar(), "Duplicate Daily Intake");
        return d;
    };
    pressNew({[&](QWidget* dialog) {
        duplicateTab(dialog);
        // The source day defaults to yesterday, and the list shows only Ann's three intakes.
        EXPECT_EQ(child<QDateEdit>(dialog, "DailyIntakeDate")->date(), Yesterday);
        EXPECT_EQ(column(child<QTableView>(dialog, "DBGridDailyIntakes")),
                  QStringList({"oats", "soup", "fish"}));
        EXPECT_TRUE(child<QRadioButton>(dialog, "RadioButtonDuplicateAll")->isChecked());
        PictureButtons::click(dialog, "BtnOk");
    }});
    // The whole day of Ann, nutrient amounts as they were; the page shows its lunch again.
    const QString yesterday = logged(Yesterday);
    // Sections 0, 1 and 3 of yesterday's text are Ann's oats, soup and fish. Section 2, Bob's
    // soup, is left out. The copies carry the same nutrient rows, so their texts match exactly.
    EXPECT_EQ(logged(Today), yesterday.section("; ", 0, 1) + "; " + yesterday.section("; ", 3, 3));
    // The page stays on the Lunch tab and shows only the soup copy.
    EXPECT_EQ(column(dayGrid()), QStringList({"soup"}));

    // Only the selected intake; from an empty day, nothing; cancelled, nothing.
    pressNew({[&](QWidget* dialog) {
        // The dialog reopens on the duplicate tab used last time.
        EXPECT_EQ(duplicateTab(dialog)->activeTab(), TDialogDailyIntake::Duplicate);
        clickRadio(dialog, "RadioButtonCopySelected");
        clickRow(child<QTableView>(dialog, "DBGridDailyIntakes"), "fish");
        PictureButtons::click(dialog, "BtnOk");
    }});
    pressNew({[&](QWidget* dialog) {
        duplicateTab(dialog);
        // The copy-selected choice made last time is kept.
        EXPECT_TRUE(child<QRadioButton>(dialog, "RadioButtonCopySelected")->isChecked());
        auto* date = child<QDateEdit>(dialog, "DailyIntakeDate");
        date->setFocus();
        date->setCurrentSection(QDateTimeEdit::DaySection);
        // Moves the source to the day before yesterday, which is empty. OK then copies nothing.
        QTest::keyClick(date, Qt::Key_Down);
        EXPECT_TRUE(column(child<QTableView>(dialog, "DBGridDailyIntakes")).isEmpty());
        PictureButtons::click(dialog, "BtnOk");
    }});
    pressNew({[&](QWidget* dialog) {
        duplicateTab(dialog);
        auto* date = child<QDateEdit>(dialog, "DailyIntakeDate");
        // The source day chosen last time is kept.
        EXPECT_EQ(date->date(), Yesterday.addDays(-1));
        QTest::keyClick(date, Qt::Key_Up);
        PictureButtons::click(dialog, "BtnCancel");
    }});
    clickTab(page().tabSet(), "All");
    // Today now holds the three whole-day copies plus the fish copied on its own.
    EXPECT_EQ(column(dayGrid()), QStringList({"oats", "soup", "fish", "fish"}));
    // Section 3 is that second fish, and it equals yesterday's fish.
    EXPECT_EQ(logged(Today).section("; ", 3, 3), yesterday.section("; ", 3, 3));
    EXPECT_TRUE(prompter.entries().isEmpty()) << prompter.last().toStdString();
}

TEST_F(DailyIntakeScreens, LunchTabDoesNotShowANewBreakfastUntilChosen)
{
    addUser(1, "Ann");
    start();
    clickTab(page().tabSet(), "Lunch");
    // Breakfast is logged while the Lunch tab shows. The apples' first measure, "cup, sliced", is
    // used.
    logFood("Apples, raw", "RadioButtonBreakfast", "1");
    EXPECT_EQ(dir.scalar("SELECT COUNT(*) FROM \"DIntake.DB\"").toInt(), 1);
    // The Lunch tab keeps filtering, so the new breakfast does not show.
    EXPECT_TRUE(column(dayGrid()).isEmpty());
    clickTab(page().tabSet(), "Breakfast");
    EXPECT_EQ(column(dayGrid()), QStringList({"Apples, raw"}));
    EXPECT_EQ(column(dayGrid(), 3), QStringList({"cup, sliced"}));
}

// Beside the day list, the whole day's totals of "My Nutrients" with the goals, whatever meal is
// shown; a total that lacks some intake's value is marked with the count in its tip. The totals
// follow the day chosen and every intake deleted.
TEST_F(DailyIntakeScreens, DayTotalsShowBesideTheListAndSayWhatIsMissing)
{
    addUser(1, "Ann");
    // "My Nutrients" are energy (208) and protein (203). Only energy gets a goal: 2000 for Ann.
    ASSERT_TRUE(dir.exec("INSERT INTO \"Nutr_Preference.DB\" (Nutr_No) VALUES (208), (203)"));
    ASSERT_TRUE(
        dir.exec("INSERT INTO \"P_NutrGoals.DB\" (Nutr_No, Goal, PID) VALUES (208, 2000, 1)"));
    addIntake(1, Today, "Lunch", "soup", {"208=90"});
    addIntake(1, Today, "Dinner", "bread", {"208=250", "203=9"});
    addIntake(1, Today.addDays(-1), "Lunch", "apple", {"208=50", "203=0"});
    start();
    clickTab(page().tabSet(), "Lunch");
    auto* totals = child<QTableView>(&page(), "DBGridDayTotals");
    // Turns each totals row into its cells joined by '|', with the note of the amount cell (column
    // 1) appended. The tooltip checked below carries the same text as that note.
    const auto shown = [totals] {
        QStringList rows;
        QAbstractItemModel* model = totals->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            QStringList cells;
            for (int c = 0; c < model->columnCount(); ++c)
                cells << model->index(row, c).data().toString();
            cells << model->index(row, 1).data(DataSetModel::NoteRole).toString();
            rows << cells.join('|');
        }
        return rows;
    };
    // The Lunch tab shows, yet the totals cover the whole day: energy is 90 + 250 = 340. Protein,
    // 9, comes from the bread only; the soup has no protein row, so it is counted as lacking a
    // value.
    EXPECT_EQ(shown(),
              QStringList({"Protein|9||g|no value for 1 of 2 intakes", "Energy|340|2000|kcal|"}));
    EXPECT_EQ(totals->model()->index(0, 1).data(Qt::ToolTipRole).toString(),
              "no value for 1 of 2 intakes");

    clickRow(dayGrid(), "soup");
    prompter.answer(true);
    // Deleting the soup leaves the bread alone: energy 250 and no missing protein.
    PictureButtons::click(&startup.mainWindow(), "btnDeleteDailyIntake");
    EXPECT_EQ(shown(), QStringList({"Protein|9||g|", "Energy|250|2000|kcal|"}));
    // Yesterday's apple has protein stored as 0. A stored zero is a value, so no note appears.
    page().setDate(Today.addDays(-1));
    EXPECT_EQ(shown(), QStringList({"Protein|0||g|", "Energy|50|2000|kcal|"}));
}

TEST_F(DailyIntakeScreens, SelectedIntakeIsDeletedWithItsAmountsAfterTheQuestion)
{
    addUser(1, "Ann");
    addIntake(1, Today, "Lunch", "soup", {"208=90"});
    addIntake(1, Today, "Lunch", "bread", {"208=250", "203=9"});
    start();
    TFormMain& main = startup.mainWindow();
    clickRow(dayGrid(), "bread");
    // A "no" answer to the question leaves both rows in place.
    prompter.answer(false);
    PictureButtons::click(&main, "btnDeleteDailyIntake");
    ASSERT_EQ(prompter.entries().size(), 1);
    EXPECT_EQ(prompter.entries().first().caption, "Confirmation");
    EXPECT_EQ(prompter.entries().first().text, "Are you sure, you want to delete [bread]");
    EXPECT_EQ(prompter.entries().first().icon, Prompter::Icon::None);
    EXPECT_EQ(column(dayGrid()), QStringList({"soup", "bread"}));

    prompter.answer(true);
    // With "yes", the bread is deleted together with both of its nutrient rows, leaving only the
    // soup's single row.
    PictureButtons::click(&main, "btnDeleteDailyIntake");
    EXPECT_EQ(column(dayGrid()), QStringList({"soup"}));
    EXPECT_EQ(logged(Today), "1 Lunch soup 1.0 cup 1077/- [208=90.0]");
    EXPECT_EQ(dir.scalar("SELECT COUNT(*) FROM \"DI_Nutr.db\"").toInt(), 1);

    prompter.answer(true);
    // The remaining soup is deleted the same way, with its nutrient row.
    PictureButtons::click(&main, "btnDeleteDailyIntake");
    // clear() empties the record so that, with the list now empty, the button's message stands
    // alone.
    prompter.clear();
    PictureButtons::click(&main, "btnDeleteDailyIntake");
    EXPECT_EQ(prompter.messages(), QStringList({"No DailyIntake record to delete"}));
    EXPECT_EQ(dir.scalar("SELECT COUNT(*) FROM \"DI_Nutr.db\"").toInt(), 0);
}

} // namespace

// Export the Diary: the period (31 days ending on the page's day, an end before the beginning
// refused), the nutrients and the totals are chosen in the dialog, the file in the save dialog;
// the current user's diary is written there.
TEST_F(DailyIntakeScreens, DiaryIsExportedForThePeriodChosen)
{
    addUser(1, "Ann");
    addUser(2, "Bob");
    addIntake(1, Today, "Lunch", "Milk, whole", {"203=7.92", "208=146.4"});
    // Ann's intake 31 days back falls one day before the default period starts, and Bob's intake
    // belongs to another user. Neither may be written.
    addIntake(1, Today.addDays(-31), "Lunch", "Milk, whole", {"208=1"});
    addIntake(2, Today, "Lunch", "Milk, whole", {"208=2"});
    ASSERT_TRUE(dir.exec("INSERT INTO \"Nutr_Preference.DB\" (Nutr_No) VALUES (208)"));
    start();
    QTemporaryDir out;
    // The save dialog will return this path.
    files.nextSave = out.filePath("diary.csv");

    driver.whenShown([&](QWidget* dialog) {
        auto* from = child<QDateEdit>(dialog, "DateFrom");
        auto* to = child<QDateEdit>(dialog, "DateTo");
        // The default period runs from 10 Nov to 10 Dec 2026: 31 days, counting both ends.
        EXPECT_EQ(from->date(), Today.addDays(-30));
        EXPECT_EQ(to->date(), Today);
        EXPECT_TRUE(child<QRadioButton>(dialog, "RadioMyNutrients")->isChecked());
        // An end before the beginning is refused, the dialog stays.
        to->setFocus();
        // An end 40 days back comes before the beginning. OK is refused and the dialog stays open.
        to->setDate(Today.addDays(-40));
        PictureButtons::click(dialog, "BtnOk");
        EXPECT_TRUE(dialog->isVisible());
        to->setDate(Today);
        // Ticks the day totals box.
        QTest::mouseClick(child<QCheckBox>(dialog, "CheckDayTotals"), Qt::LeftButton, {},
                          QPoint(6, 12));
        PictureButtons::click(dialog, "BtnOk");
    });
    PictureButtons::click(&startup.mainWindow(), "btnExportDiary");
    ASSERT_EQ(driver.handled(), 2); // Select User at start, then Export Diary

    EXPECT_EQ(files.saveRequests.size(), 1);
    // The save dialog proposes a file name built from the user and the period.
    EXPECT_EQ(files.saveRequests.value(0).fileName, "Diary of Ann, 2026-11-10 to 2026-12-10.csv");
    EXPECT_EQ(prompter.texts(),
              QStringList({"The period ends before it begins: choose a later end.",
                           "The diary of Ann from 10 Nov 2026 to 10 Dec 2026 (1 intake) was "
                           "written to " +
                               QDir::toNativeSeparators(files.nextSave) + "."}));
    QFile csv(files.nextSave);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // The first three bytes before the header row are left out of the comparison. Lines end with
    // CRLF, a name containing a comma is quoted, and the Serves column stays empty for a food.
    // With day totals ticked, the day adds a total row and a row counting the intakes that lack
    // each nutrient: here 146.4 kcal, with none lacking.
    EXPECT_EQ(QString::fromUtf8(csv.readAll().mid(3)),
              "Date,Meal,Food or recipe,Amount,Unit,Grams,Serves,Energy (kcal)\r\n"
              "2026-12-10,Lunch,\"Milk, whole\",1,cup,240,,146.4\r\n"
              "2026-12-10,Day total,,,,,,146.4\r\n"
              "2026-12-10,Intakes without a value,,,,,,0\r\n");
}

// Editing a logged food: the dialog shows its day, meal, amount and the measure it was logged
// with; the edited intake's rows are those that logging the new amount gives, and the day totals
// follow it to another day.
TEST_F(DailyIntakeScreens, AnEditedIntakeIsStoredAsLoggingItsNewAmountWould)
{
    addUser(1, "Ann");
    start();
    // Breakfast, 1 cup of milk.
    logFood("Milk, whole", "RadioButtonBreakfast", "1");
    // The same food logged as the edit will leave it: 2 fl oz at lunch.
    pressNew({[&](QWidget* dialog) {
                  clickRow(child<QTableView>(dialog, "DBGridFoods"), "Milk, whole");
                  PictureButtons::click(dialog, "BtnOk");
              },
              [&](QWidget* dialog) {
                  clickRadio(dialog, "RadioButtonLunch");
                  QTest::keyClicks(child<QLineEdit>(dialog, "EditAmount"), "2");
                  chooseByKeys(child<QComboBox>(dialog, "ComboBoxMeasures"), "fl oz");
                  PictureButtons::click(dialog, "BtnOk");
              }});
    // before holds the breakfast cup and the 2 fl oz lunch. The edit must turn the first into the
    // second.
    const QStringList before = logged(Today).split("; ");
    ASSERT_EQ(before.size(), 2);

    // Of the two milk rows, the dialog opens on the breakfast one, as its checks show.
    clickRow(dayGrid(), "Milk, whole");
    driver.whenShown([&](QWidget* dialog) {
        EXPECT_EQ(child<QLabel>(dialog, "LabelIntakeName")->text(), "Milk, whole");
        EXPECT_EQ(child<QDateEdit>(dialog, "DateIntake")->date(), Today);
        EXPECT_TRUE(child<QRadioButton>(dialog, "RadioButtonBreakfast")->isChecked());
        EXPECT_EQ(child<QLineEdit>(dialog, "EditAmount")->text(), "1");
        auto* measures = child<QComboBox>(dialog, "ComboBoxMeasures");
        EXPECT_EQ(measures->currentText(), "cup");
        // 1 cup = 240 g.
        EXPECT_EQ(child<QLabel>(dialog, "LabelAmountIngram")->text(), "Amount (g): 240");
        clickRadio(dialog, "RadioButtonLunch");
        retype(child<QLineEdit>(dialog, "EditAmount"), "2");
        chooseByKeys(measures, "fl oz");
        // 2 fl oz = 2 × 30.5 = 61 g.
        EXPECT_EQ(child<QLabel>(dialog, "LabelAmountIngram")->text(), "Amount (g): 61");
        PictureButtons::click(dialog, "BtnOk");
    });
    PictureButtons::click(&startup.mainWindow(), "btnEditDailyIntake");
    EXPECT_EQ(driver.handled(), 6); // Select User, two dialogs for each logging, the edit
    const QStringList after = logged(Today).split("; ");
    ASSERT_EQ(after.size(), 2);
    // Both intakes now read exactly like the logged 2 fl oz lunch, nutrient amounts included.
    EXPECT_EQ(after.first(), before.last());
    EXPECT_EQ(after.last(), before.last());

    // A double click edits too: moved to the day before, it leaves the day list, and both
    // days' totals are what their amounts add up to.
    const QPoint first = dayGrid()->visualRect(dayGrid()->model()->index(0, 0)).center();
    // Moves the intake one day back and confirms.
    driver.whenShown([&](QWidget* dialog) {
        auto* date = child<QDateEdit>(dialog, "DateIntake");
        date->setFocus();
        date->setCurrentSection(QDateTimeEdit::DaySection);
        QTest::keyClick(date, Qt::Key_Down);
        PictureButtons::click(dialog, "BtnOk");
    });
    // The first click of a double click chooses the row.
    QTest::mouseClick(dayGrid()->viewport(), Qt::LeftButton, {}, first);
    QTest::mouseDClick(dayGrid()->viewport(), Qt::LeftButton, {}, first);
    // Exactly one more dialog showed: the edit opened by the double click.
    EXPECT_EQ(driver.handled(), 7);
    EXPECT_EQ(column(dayGrid()), QStringList({"Milk, whole"}));
    // The moved intake is the only one on yesterday.
    EXPECT_EQ(logged(Yesterday), before.last());
    // dir.dayTotals() must equal the sums recomputed from the log for each user, day and nutrient,
    // along with the counts of values and of intakes. So the totals of both days follow the move.
    EXPECT_EQ(dir.dayTotals(),
              dir.scalar("SELECT group_concat(x, '; ') FROM (SELECT d.PID || ' ' || d.\"Date\" "
                         "|| ' ' || n.Nutr_No || ' ' || printf('%.9f', TOTAL(n.Nutr_Val)) || ' ' "
                         "|| COUNT(n.Nutr_Val) || ' ' || COUNT(*) AS x FROM \"DIntake.DB\" AS d "
                         "JOIN \"DI_Nutr.db\" AS n ON n.DIntake_ID = d.DIntake_ID GROUP BY "
                         "d.PID, d.\"Date\", n.Nutr_No ORDER BY d.PID, d.\"Date\", n.Nutr_No)")
                  .toString());
    EXPECT_TRUE(prompter.entries().isEmpty()) << prompter.last().toStdString();
}

// A recipe's serves are weighed against its own number of serves, as logging does; an intake
// whose recipe cannot be divided or whose food is gone is refused with nothing changed.
TEST_F(DailyIntakeScreens, EditingARecipeIntakeAndTheRefusals)
{
    addUser(1, "Ann");
    // Adds a 1-serving dinner today that carries only the recipe id and no nutrient rows.
    const auto addRecipeIntake = [&](int recipe, const QString& name) {
        ASSERT_TRUE(dir.exec(QStringLiteral("INSERT INTO \"DIntake.DB\" (PID, \"Food/Recipe\", "
                                            "\"Date\", MealType, Amount, Unit, R_ID) VALUES (1, "
                                            "'%1', '%2', 'Dinner', 1, 'serving', %3)")
                                 .arg(name, Today.toString(Qt::ISODate))
                                 .arg(recipe)));
    };
    addRecipeIntake(1, "Stew");
    addRecipeIntake(2, "Toast");
    // Food 99999 is not in the fixture, so this intake names a food that is no longer stored.
    ASSERT_TRUE(dir.exec("INSERT INTO \"DIntake.DB\" (PID, \"Food/Recipe\", \"Date\", MealType, "
                         "Amount, Unit, NDB_ID) VALUES (1, 'Gone food', '2026-12-10', 'Dinner', 1, "
                         "'cup', 99999)"));
    start();
    // Selects the row and edits its serves. A recipe intake shows no measures box.
    const auto edit = [&](const QString& row, const QString& serves) {
        clickRow(dayGrid(), row);
        driver.whenShown([&](QWidget* dialog) {
            EXPECT_FALSE(child<QComboBox>(dialog, "ComboBoxMeasures")->isVisible());
            retype(child<QLineEdit>(dialog, "EditAmount"), serves);
            PictureButtons::click(dialog, "BtnOk");
        });
        PictureButtons::click(&startup.mainWindow(), "btnEditDailyIntake");
    };
    // 1.5 of Stew's 4 serves gives the same rows that logging it gives.
    edit("Stew", "1.5");
    EXPECT_EQ(logged(Today).section("; ", 0, 0),
              "1 Dinner Stew 1.5 serving -/1 [203=45.0,208=750.0]");
    // Toast's dialog shows and is confirmed, but its 0 serves bring the no-serves message, and the
    // row stays as it was.
    edit("Toast", "2");
    // A food no longer stored is said before the dialog would show.
    clickRow(dayGrid(), "Gone food");
    PictureButtons::click(&startup.mainWindow(), "btnEditDailyIntake");
    EXPECT_EQ(driver.handled(), 3); // Select User, then the two edits
    EXPECT_EQ(prompter.messages(),
              QStringList({TDataModulePersonal::NoServesMessage,
                           "\"Gone food\" is no longer in the database, so this intake cannot be "
                           "computed again. Delete it and log what was eaten instead."}));
    // Toast and the gone food keep the amounts they were inserted with and still have no nutrient
    // rows.
    EXPECT_EQ(logged(Today).section("; ", 1), "1 Dinner Toast 1.0 serving -/2 []; 1 Dinner Gone "
                                              "food 1.0 cup 99999/- []");
}

// The page's day of the current user, every meal whatever the tab, with the day's totals of "My
// Nutrients" against the goals: saved as PDF and printed alike.
TEST_F(DailyIntakeScreens, TheDayIsSavedAsPdfAndPrintedWithItsTotals)
{
    addUser(1, "Ann");
    addIntake(1, Today, "Lunch", "soup", {"208=90"});
    addIntake(1, Today, "Breakfast", "Milk, whole", {"203=7.92", "208=146.4"});
    // Yesterday's bread must not appear in the output.
    addIntake(1, Today.addDays(-1), "Lunch", "Yesterday's bread", {"208=250"});
    // Fat is chosen but nothing of the day has a value for it.
    ASSERT_TRUE(
        dir.exec("INSERT INTO \"Nutr_Preference.DB\" (Nutr_No) VALUES (204), (208), (203)"));
    ASSERT_TRUE(
        dir.exec("INSERT INTO \"P_NutrGoals.DB\" (Nutr_No, Goal, PID) VALUES (208, 2000, 1)"));
    start();
    // The Lunch tab shows, yet every meal of the day is saved and printed.
    clickTab(page().tabSet(), "Lunch");
    QTemporaryDir out;
    files.nextSave = out.filePath("day.pdf");
    PictureButtons::click(&startup.mainWindow(), "btnSaveDayPdf");
    ASSERT_EQ(files.saveRequests.size(), 1);
    // The proposed file name carries the user and the day.
    EXPECT_EQ(files.saveRequests.first().fileName, "Daily Intake of Ann, 2026-12-10.pdf");
    EXPECT_EQ(prompter.messages(),
              QStringList({"The daily intake of Ann on 10 Dec 2026 was saved to " +
                           QDir::toNativeSeparators(files.nextSave) + "."}));
    // The printed pages go to this PDF, so they can be read back as text.
    printer.outputFile = out.filePath("printed.pdf");
    PictureButtons::click(&startup.mainWindow(), "btnPrintDay");
    EXPECT_EQ(printer.captions, QStringList({"Daily Intake of Ann, 10 Dec 2026"}));

    // Energy is 90 + 146.4 = 236.4 kcal, which is 11.82% of the 2000 goal and shown as 12%.
    // Protein is 7.92 g, with the soup lacking it. Fat is lacking in both intakes.
    for (const QString& file : {files.nextSave, printer.outputFile}) {
        const QString text = PdfText::text(file);
        // Breakfast before Lunch, as the meals go; a cup of whole milk weighs 240 g.
        for (const char* expected :
             {"Daily Intake of Ann", "10 December 2026", "Breakfast\\s+Food or recipe",
              "Milk, whole +1 +cup +240\\s+Lunch", "soup +1 +cup +240",
              "Protein +7.92 +g +1 of 2 intakes", "Energy +236.4 +2000 +12% +kcal",
              "Total lipid \\(fat\\) +g +2 of 2 intakes", "Day Totals against the Personal Goals"})
            EXPECT_TRUE(text.contains(QRegularExpression(expected)))
                << expected << " in " << text.toStdString();
        EXPECT_FALSE(text.contains("Yesterday"));
        // Neither file may contain an image.
        EXPECT_FALSE(PdfText::hasImages(file));
    }
}

// A day with nothing logged and an empty "My Nutrients" list say so, with the way to choose
// nutrients.
TEST_F(DailyIntakeScreens, AnEmptyDayWithoutMyNutrientsSaysSo)
{
    addUser(1, "Ann");
    start();
    QTemporaryDir out;
    files.nextSave = out.filePath("day.pdf");
    // The page's day is empty, and no nutrients are chosen.
    PictureButtons::click(&startup.mainWindow(), "btnSaveDayPdf");
    const QString text = PdfText::text(files.nextSave);
    EXPECT_TRUE(text.contains("Nothing was logged on this day.")) << text.toStdString();
    EXPECT_TRUE(text.contains("\"My Nutrients\" is empty: choose the nutrients to total with the"))
        << text.toStdString();
}

// A picture of the printed day for scripts/pictures.sh: day.pdf with a picture of each page, in
// KELORA_SHOTS_DIR (not a test: CTest leaves it out).
TEST_F(DailyIntakeScreens, DayPdfPictures)
{
    const QString shots = qEnvironmentVariable("KELORA_SHOTS_DIR");
    // Without the variable, the test fails at once with this message.
    ASSERT_FALSE(shots.isEmpty()) << "KELORA_SHOTS_DIR names the folder for the pictures";
    addUser(1, "Ann");
    addIntake(1, Today, "Breakfast", "Milk, whole", {"203=7.92", "208=146.4", "204=7.9"});
    addIntake(1, Today, "Breakfast", "Oats, regular and quick, not fortified, dry",
              {"203=13", "208=379"});
    addIntake(1, Today, "Lunch", "Stew", {"203=30", "208=500", "204=22"});
    addIntake(1, Today, "Dinner", "Apples, raw", {"203=0.3", "208=57"});
    addIntake(1, Today, "Snacks", "Cheese, cheddar", {"203=7", "208=113", "204=9.3"});
    ASSERT_TRUE(
        dir.exec("INSERT INTO \"Nutr_Preference.DB\" (Nutr_No) VALUES (203), (204), (208)"));
    ASSERT_TRUE(dir.exec(
        "INSERT INTO \"P_NutrGoals.DB\" (Nutr_No, Goal, PID) VALUES (208, 2000, 1), (203, 60, 1)"));
    start();
    files.nextSave = QDir(shots).filePath("day.pdf");
    PictureButtons::click(&startup.mainWindow(), "btnSaveDayPdf");
    // Writes a picture of each page of day.pdf, with names built from day-page, into the same
    // folder.
    PdfText::pictures(files.nextSave, QDir(shots).filePath("day-page"));
}
