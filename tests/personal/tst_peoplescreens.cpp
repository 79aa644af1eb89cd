/*
 * Drives the Personal Info screens through their real widgets, on the small food fixture in a
 * temporary program folder. Each test stores users with SQL before start(), then starts the
 * program with a scripted prompter, a fake file chooser and desktop opener and a fixed clock.
 * Every modal dialog is answered by a handler queued on the ModalDialogDriver before the action
 * that opens it; handlers run in the order queued, and handled() counts the dialogs answered. The
 * results are read back from the store with dir.scalar, and from the labels and grids of the
 * Personal Info page.
 */
#include "app/FormMain.h"
#include "app/Startup.h"
#include "foods/DataModuleFoods.h"
#include "personal/DataModulePersonal.h"
#include "personal/DialogPeopleList.h"
#include "personal/DialogPersonalInfo.h"
#include "personal/PersonalInfoPage.h"
#include "preferences/DialogPreference.h"
#include "store/TableView.h"
#include "support/FakeSeams.h"
#include "support/ModalDialogDriver.h"
#include "support/ModuleViews.h"
#include "support/PictureButtons.h"
#include "support/ScriptedPrompter.h"
#include "support/TempProgramDir.h"
#include "support/WidgetInput.h"
#include "widgets/AdvButton.h"
#include "widgets/ElidedLabel.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

// Readable strings in failure messages.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

using namespace WidgetInput;

// The fixed clock's day, so weight entries made by the wizard are dated "2026-12-10" in the
// checks.
const QDate Today(2026, 12, 10);

// A click on a menu link of the wizard.
void link(QWidget* wizard, const char* label)
{
    // The wizard's menu entries are labels; a click on one switches the wizard's page, as the
    // currentPage checks show.
    QTest::mouseClick(child<QLabel>(wizard, label), Qt::LeftButton);
}

// Clicks the tab bar at the centre of the matching tab, so the switch goes through mouse handling
// as a user's would. If no tab has the title, nothing is clicked and the check below fails.
void clickTab(QTabWidget* tabs, const QString& title)
{
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i) == title)
            QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {},
                              tabs->tabBar()->tabRect(i).center());
    EXPECT_EQ(tabs->tabText(tabs->currentIndex()), title);
    // The page just shown is laid out before anything on it is clicked.
    QCoreApplication::processEvents();
}

// The object name of the wizard's shown page, such as "Overview", "GeneralProfile" or
// "WeightGoal".
QString currentPage(const QWidget* wizard)
{
    return child<QStackedWidget>(wizard, "nbPersonalInfoPages")->currentWidget()->objectName();
}

// The program started on the small food fixture; users written by a test before start() are
// there from the beginning.
class PeopleScreens : public ::testing::Test
{
protected:
    // SetUp only checks the folder; the program is started later by start(), after a test has
    // stored its users.
    void SetUp() override { ASSERT_TRUE(dir.isValid()) << dir.error().toStdString(); }

    // Every user is Female, 170 high, weighing 70 with a target of 65; only the measurement system
    // ("MET" or "IMP") varies. Later checks such as "170.0 70.0 65.0 IMP" rely on these numbers.
    void addUser(int pid, const QString& name, const QString& system = "MET")
    {
        ASSERT_TRUE(dir.exec(QStringLiteral("INSERT INTO \"PersonInfo.db\" (PID, Name, Gender, "
                                            "Height, Weight, TargetWeight, "
                                            "MeasurementSystem_ID) VALUES (%1, '%2', 'Female', "
                                            "170, 70, 65, '%3')")
                                 .arg(pid)
                                 .arg(name, system)));
    }

    // Starts the program; the dialog its start-up steps open goes to atStart.
    void start(ModalDialogDriver::Handler atStart, const std::function<void()>& created = {})
    {
        // The created callback runs after create() and before the start-up steps. A test can
        // therefore attach to objects that exist only after create(), such as the userSelected
        // spy, and still catch what the start-up emits.
        startup.create();
        if (created)
            created();
        startup.mainWindow().show();
        // Queued before runStartupSteps because the dialog those steps open is modal; the driver
        // answers it while it is shown.
        driver.whenShown(std::move(atStart));
        startup.mainWindow().runStartupSteps();
        // Start-up opens exactly one dialog: the new-user wizard when no user is stored, or Select
        // User otherwise.
        ASSERT_EQ(driver.handled(), 1);
        // Every test works from the Personal Info page, whose header holds the buttons that
        // press() clicks.
        startup.mainWindow().showPage("PersonalInfo");
    }
    // Starts with users stored: the Select User dialog is confirmed on the first user.
    void startOnFirstUser()
    {
        // Select User opens on the first user, and OK keeps that row.
        start([](QWidget* dialog) {
            ASSERT_TRUE(qobject_cast<TDialogPeopleList*>(dialog));
            PictureButtons::click(dialog, "BtnOk");
        });
    }

    // Presses a header button of the Personal Info page; the dialog it opens goes to handler.
    void press(const char* button, ModalDialogDriver::Handler handler = {})
    {
        // The handler is optional because some buttons open no dialog. With no user stored, edit
        // and delete only show a message.
        if (handler)
            driver.whenShown(std::move(handler));
        PictureButtons::click(&startup.mainWindow(), button);
    }

    // The whole profile typed in the wizard.
    static void typeProfile(QWidget* wizard, const QString& name, const QString& gender,
                            const QString& system, const QString& height, const QString& weight,
                            const QString& target)
    {
        // The profile fields lie on two wizard pages, so each group is typed after its link
        // switches to that page.
        link(wizard, "lblGeneralProfile");
        retype(child<QLineEdit>(wizard, "DBEditName"), name);
        chooseByKeys(child<QComboBox>(wizard, "DBLookupComboBoxGender"), gender);
        chooseByKeys(child<QComboBox>(wizard, "DBLookupComboBoxMeasureSystem"), system);
        retype(child<QLineEdit>(wizard, "DBEditHeight"), height);
        link(wizard, "lblWeightGoal");
        retype(child<QLineEdit>(wizard, "DBEditWeight"), weight);
        retype(child<QLineEdit>(wizard, "DBEditTargetWeight"), target);
    }

    // The text of a label on the Personal Info page.
    QString shown(const char* label) const
    {
        return child<QLabel>(&startup.personalInfoPage(), label)->text();
    }
    // The user's entries in insertion order (WID) as "date weight" pairs joined by "; ", such as
    // "2026-12-01 70.0; 2026-12-10 68.5". With no rows, group_concat gives NULL, which reads as an
    // empty string.
    QString weightHistory(int pid) const
    {
        return dir
            .scalar(QStringLiteral("SELECT group_concat(\"Date Entered\" || ' ' || Weight, '; ') "
                                   "FROM (SELECT * FROM \"P_WeightHistory.DB\" WHERE PID = %1 "
                                   "ORDER BY WID)")
                        .arg(pid))
            .toString();
    }
    // The user's goals as "Nutr_No=Goal" pairs in NG_ID order; a NULL goal shows as nothing after
    // "=". A user with no goals reads as an empty string.
    QString goals(int pid) const
    {
        return dir
            .scalar(QStringLiteral("SELECT group_concat(Nutr_No || '=' || ifnull(Goal, ''), "
                                   "'; ') FROM (SELECT * FROM \"P_NutrGoals.DB\" WHERE PID = %1 "
                                   "ORDER BY NG_ID)")
                        .arg(pid))
            .toString();
    }

    // Declared before startup, which takes dir.path(): members are built in declaration order.
    TempProgramDir dir{"sr-foods"};
    ScriptedPrompter prompter;
    FakeFileChooser files;
    FakeDesktopOpener desktop;
    FixedClock clock{Today};
    // The seams are declared before startup, so they are built before it and destroyed after it.
    Startup startup{dir.path(), {prompter, files, desktop, clock}};
    ModalDialogDriver driver;
};

TEST_F(PeopleScreens, FirstStartAddsUserOneWithOneWeightEntryOfToday)
{
    start([this](QWidget* dialog) {
        auto* wizard = qobject_cast<TDialogPersonalInfo*>(dialog);
        ASSERT_TRUE(wizard);
        EXPECT_EQ(wizard->dialogTitle(), "Add/Edit User's Information");
        EXPECT_EQ(currentPage(dialog), "Overview");
        // The new user already has PID 1 while the wizard first shows, before anything is typed.
        EXPECT_EQ(startup.personal().tblPersonalInfo().asInteger("PID"), 1);
        typeProfile(dialog, "Ann Lee", "Female", "Metric", "165", "62.5", "58");
        // Metric labels height in cm and weight in kg.
        EXPECT_EQ(child<QLabel>(dialog, "lblHeightUnit")->text(), "cm");
        EXPECT_EQ(child<QLabel>(dialog, "lblWeightUnit")->text(), "kg");
        PictureButtons::click(dialog, "BtnOk");
        EXPECT_FALSE(dialog->isVisible());
    });
    EXPECT_TRUE(prompter.entries().isEmpty()) << prompter.last().toStdString();
    // Numbers are stored as reals (165 reads as "165.0"), "Metric" is stored as "MET", and an
    // untouched birthday stays NULL.
    EXPECT_EQ(dir.scalar("SELECT PID || ' ' || Name || ' ' || Gender || ' ' || Height || ' ' || "
                         "Weight || ' ' || TargetWeight || ' ' || MeasurementSystem_ID || ' ' || "
                         "ifnull(BirthDay, 'none') FROM \"PersonInfo.db\"")
                  .toString(),
              "1 Ann Lee Female 165.0 62.5 58.0 MET none");
    // One weight entry, dated by the fixed clock and holding the wizard's weight.
    EXPECT_EQ(weightHistory(1), "2026-12-10 62.5");
    // The page shows the new user; the date picker was never changed, so no date of birth.
    EXPECT_EQ(shown("DBTextName"), "Ann Lee");
    EXPECT_EQ(shown("DBTextBirthDay"), "");
    // The page drops a ".0" and adds the unit: the stored 165.0 is shown as "165 cm".
    EXPECT_EQ(shown("DBTextHeight"), "165 cm");
    EXPECT_EQ(shown("DBTextWeight"), "62.5 kg");
    EXPECT_EQ(shown("DBTextTargetWeight"), "58 kg");
    // Column 1 of the weight history grid holds the weight.
    EXPECT_EQ(column(child<QTableView>(&startup.personalInfoPage(), "DBGridWeightHistory"), 1),
              QStringList({"62.5"}));
}

TEST_F(PeopleScreens, CancelledFirstUserLeavesNoUser)
{
    start([](QWidget* dialog) {
        link(dialog, "lblGeneralProfile");
        QTest::keyClicks(child<QLineEdit>(dialog, "DBEditName"), "Draft");
        // Cancelled after typing a name, so the name must not be stored.
        PictureButtons::click(dialog, "BtnCancel");
    });
    EXPECT_EQ(dir.scalar("SELECT COUNT(*) FROM \"PersonInfo.db\"").toInt(), 0);
    EXPECT_EQ(dir.scalar("SELECT COUNT(*) FROM \"P_WeightHistory.DB\"").toInt(), 0);
    EXPECT_FALSE(startup.personal().hasUsers());
    EXPECT_EQ(shown("DBTextName"), "");

    // With no user, edit and delete only say so.
    press("btnEditPerson");
    press("btnDeletePerson");
    // Both messages are recorded, in the order the buttons were pressed.
    EXPECT_EQ(prompter.messages(), QStringList({"No User in the database to Edit",
                                                "No User in the database to delete"}));
}

TEST_F(PeopleScreens, WizardRefusedByTheStoreOpensAgainWithWhatWasTyped)
{
    addUser(1, "Ann");
    startOnFirstUser();
    // The trigger makes every insert into the weight history fail with "disk full". The PersonInfo
    // count staying at 1 shows that Bob's profile row is not kept either.
    ASSERT_TRUE(dir.exec("CREATE TRIGGER refuse BEFORE INSERT ON \"P_WeightHistory.DB\" "
                         "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    driver.whenShown([](QWidget* dialog) {
        typeProfile(dialog, "Bob", "Male", "Metric", "180", "80", "75");
        PictureButtons::click(dialog, "BtnOk");
    });
    // The store's message, nothing written, and the wizard again with everything typed.
    driver.whenShown([this](QWidget* dialog) {
        EXPECT_EQ(prompter.errors(), QStringList({"disk full"}));
        EXPECT_EQ(dir.scalar("SELECT COUNT(*) FROM \"PersonInfo.db\"").toInt(), 1);
        EXPECT_EQ(child<QLineEdit>(dialog, "DBEditName")->text(), "Bob");
        EXPECT_EQ(child<QLineEdit>(dialog, "DBEditWeight")->text(), "80");
        // The trigger is dropped inside the handler, so this second OK succeeds.
        ASSERT_TRUE(dir.exec("DROP TRIGGER refuse"));
        PictureButtons::click(dialog, "BtnOk");
    });
    press("btnAddPerson");
    // Both queued handlers were used: the wizard opened exactly twice.
    EXPECT_EQ(driver.pending(), 0);
    // Bob is given PID 2, the next one after Ann's.
    EXPECT_EQ(dir.scalar("SELECT group_concat(PID || Name) FROM \"PersonInfo.db\"").toString(),
              "1Ann,2Bob");
    EXPECT_EQ(weightHistory(2), "2026-12-10 80.0");
    EXPECT_EQ(shown("DBTextName"), "Bob");
}

// Each step supplies the value that the previous step's message asked for, so OK then stops at the
// next check. Eleven checks run in order, each naming its field, showing that field's page and
// focusing it.
TEST_F(PeopleScreens, ChecksRunInOrderShowingThePageAndFocusingTheBox)
{
    start([this](QWidget* dialog) {
        auto* name = child<QLineEdit>(dialog, "DBEditName");
        auto* gender = child<QComboBox>(dialog, "DBLookupComboBoxGender");
        auto* system = child<QComboBox>(dialog, "DBLookupComboBoxMeasureSystem");
        auto* height = child<QLineEdit>(dialog, "DBEditHeight");
        auto* weight = child<QLineEdit>(dialog, "DBEditWeight");
        auto* target = child<QLineEdit>(dialog, "DBEditTargetWeight");
        // The number boxes take only what a number is made of.
        QTest::keyClicks(height, "1a7b0");
        EXPECT_EQ(height->text(), "170");
        retype(height, "");

        struct Step
        {
            std::function<void()> input; // typed before OK
            QString message;
            QString page;
            QWidget* focus;
        };
        const Step steps[] = {
            {[] {}, "Missing User Name, Please Enter a name", "GeneralProfile", name},
            {[&] { QTest::keyClicks(name, "Bo"); }, "Missing User's Gender, Please Select Gender",
             "GeneralProfile", gender},
            {[&] { chooseByKeys(gender, "Male"); },
             "Missing Measurement System, Please Select Your Prefered System", "GeneralProfile",
             system},
            {[&] { chooseByKeys(system, "Imperial"); }, "Missing Height, Please Enter the Height",
             "GeneralProfile", height},
            {[&] { QTest::keyClicks(height, "7e"); }, "Please enter a number for the Height",
             "GeneralProfile", height},
            {[&] { retype(height, "0"); }, "The Height must be a number above 0", "GeneralProfile",
             height},
            {[&] { retype(height, "70"); }, "Missing Current Weight, Please Enter Current Weight",
             "WeightGoal", weight},
            {[&] { QTest::keyClicks(weight, "-5"); }, "The Current Weight must be a number above 0",
             "WeightGoal", weight},
            {[&] { retype(weight, "1e308"); }, "The Current Weight must be a number above 0",
             "WeightGoal", weight},
            {[&] { retype(weight, "180"); }, "Missing Target Weight, Please Enter Target Weight",
             "WeightGoal", target},
            {[&] { QTest::keyClicks(target, "0"); }, "The Target Weight must be a number above 0",
             "WeightGoal", target},
        };
        for (const Step& step : steps) {
            SCOPED_TRACE(step.message.toStdString());
            step.input();
            // Switching to Diet Goals before each OK shows that a failing check brings back the
            // page of its own field.
            link(dialog, "lblDietGoals");
            PictureButtons::click(dialog, "BtnOk");
            EXPECT_EQ(prompter.last(), step.message);
            EXPECT_TRUE(dialog->isVisible());
            EXPECT_EQ(currentPage(dialog), step.page);
            EXPECT_EQ(dialog->focusWidget(), step.focus);
        }
        retype(target, "170");
        PictureButtons::click(dialog, "BtnOk");
        EXPECT_FALSE(dialog->isVisible());
    });
    // One message for each of the 11 steps; the final OK shows none.
    EXPECT_EQ(prompter.messages().size(), 11);
    // Imperial is stored as "IMP". A target of 170 is accepted even though it is below the current
    // weight of 180.
    EXPECT_EQ(dir.scalar("SELECT Name || ' ' || Height || ' ' || Weight || ' ' || TargetWeight "
                         "|| ' ' || MeasurementSystem_ID FROM \"PersonInfo.db\"")
                  .toString(),
              "Bo 70.0 180.0 170.0 IMP");
    // Imperial labels the height in inches.
    EXPECT_EQ(shown("DBTextHeight"), "70 in");
}

TEST_F(PeopleScreens, EditingKeepsOneWeightEntryPerDay)
{
    addUser(1, "Ann");
    // An earlier entry of the user's, which no edit should change.
    ASSERT_TRUE(dir.exec("INSERT INTO \"P_WeightHistory.DB\" (PID, \"Date Entered\", Weight) "
                         "VALUES (1, '2026-12-01', 70)"));
    startOnFirstUser();
    auto editWeight = [this](const QString& weight) {
        press("btnEditPerson", [weight](QWidget* dialog) {
            link(dialog, "lblWeightGoal");
            EXPECT_EQ(dialog->focusWidget(), child<QLineEdit>(dialog, "DBEditWeight"));
            retype(child<QLineEdit>(dialog, "DBEditWeight"), weight);
            PictureButtons::click(dialog, "BtnOk");
        });
    };
    editWeight("69");
    editWeight("68.5");
    // Both edits on the same day leave one entry for today, holding the later weight of 68.5.
    EXPECT_EQ(weightHistory(1), "2026-12-01 70.0; 2026-12-10 68.5");
    clock.day = Today.addDays(1);
    editWeight("68.5");
    // An edit on the next day with the same weight adds no entry.
    EXPECT_EQ(weightHistory(1), "2026-12-01 70.0; 2026-12-10 68.5");
    clock.day = Today.addDays(2);
    editWeight("68");
    // A changed weight two days on adds a new entry dated the 12th.
    EXPECT_EQ(weightHistory(1), "2026-12-01 70.0; 2026-12-10 68.5; 2026-12-12 68.0");
    EXPECT_EQ(column(child<QTableView>(&startup.personalInfoPage(), "DBGridWeightHistory"), 1),
              QStringList({"70", "68.5", "68"}));
    EXPECT_EQ(shown("DBTextWeight"), "68 kg");
    EXPECT_TRUE(prompter.entries().isEmpty()) << prompter.last().toStdString();
}

TEST_F(PeopleScreens, SelectUserMakesTheChosenNameCurrentHoweverItCloses)
{
    addUser(1, "Ann");
    addUser(2, "Bob");
    // Created in the created callback, because personalInfoPage exists only after create().
    std::unique_ptr<QSignalSpy> selected;
    start(
        [](QWidget* dialog) {
            ASSERT_TRUE(qobject_cast<TDialogPeopleList*>(dialog));
            EXPECT_EQ(static_cast<TFormTemplateDialog*>(dialog)->dialogTitle(), "Select User");
            // Select User at start offers no Cancel: a user has to be chosen.
            EXPECT_FALSE(child<QWidget>(dialog, "BtnCancel")->isVisible());
            auto* grid = child<QTableView>(dialog, "DBGridPeople");
            EXPECT_EQ(column(grid), QStringList({"Ann", "Bob"}));
            // Down arrow moves the current row from Ann to Bob.
            QTest::keyClick(grid, Qt::Key_Down);
            // Closed with the exit button: Bob stays chosen.
            PictureButtons::click(dialog, "ButtonExit");
        },
        [&] {
            selected = std::make_unique<QSignalSpy>(&startup.personalInfoPage(),
                                                    &TPersonalInfoPage::userSelected);
        });
    EXPECT_EQ(startup.personal().currentPersonName(), "Bob");
    EXPECT_EQ(shown("DBTextName"), "Bob");
    // The selection made at start emitted the signal once.
    EXPECT_EQ(selected->count(), 1);

    press("btnSelectUser", [](QWidget* dialog) {
        auto* grid = child<QTableView>(dialog, "DBGridPeople");
        clickRow(grid, "Ann");
        // Return in the grid closes the dialog and selects Ann, emitting the second signal.
        QTest::keyClick(grid, Qt::Key_Return);
        EXPECT_FALSE(dialog->isVisible());
    });
    EXPECT_EQ(startup.personal().currentPersonName(), "Ann");
    EXPECT_EQ(selected->count(), 2);

    // Leaving for the Personal Info page closes the report views.
    startup.personal().OpenReportViews();
    QTest::mouseClick(startup.mainWindow().sectionButton("Foods"), Qt::LeftButton);
    // Going to the Foods section closed the views opened just before.
    EXPECT_TRUE(viewOf(startup.personal(), "tblReportWeightHistory").isActive() == false);
    startup.personal().OpenReportViews();
    QTest::mouseClick(startup.mainWindow().sectionButton("PersonalInfo"), Qt::LeftButton);
    EXPECT_EQ(startup.mainWindow().currentPageName(), "PersonalInfo");
    EXPECT_FALSE(viewOf(startup.personal(), "tblReportWeightHistory").isActive());
}

TEST_F(PeopleScreens, DeletingTheCurrentUserAsksThenShowsTheNextUser)
{
    addUser(1, "Ann");
    addUser(2, "Bob");
    ASSERT_TRUE(dir.exec("INSERT INTO \"P_NutrGoals.DB\" (Nutr_No, Goal, PID) VALUES "
                         "(208, 1800, 1), (203, 50, 2)"));
    startOnFirstUser();
    // The prompter's next answer declines, so Ann stays and remains shown.
    prompter.answer(false);
    press("btnDeletePerson");
    EXPECT_EQ(prompter.last(), "Are you sure, you want to delete [Ann]");
    EXPECT_EQ(shown("DBTextName"), "Ann");
    prompter.answer(true);
    press("btnDeletePerson");
    EXPECT_EQ(dir.scalar("SELECT group_concat(Name) FROM \"PersonInfo.db\"").toString(), "Bob");
    // Ann's goals are deleted with her, while Bob's goal for 203 stays.
    EXPECT_EQ(goals(1), "");
    EXPECT_EQ(goals(2), "203=50.0");
    EXPECT_EQ(shown("DBTextName"), "Bob");
    // The page now shows Bob and his one goal, Protein (203).
    EXPECT_EQ(column(child<QTableView>(&startup.personalInfoPage(), "DBGridNutrientGoals")),
              QStringList({"Protein"}));
}

// A name as long as the field allows (longer typing stops at 255 characters) leaves the page as
// it is laid out: the header and the name are cut with an ellipsis, their beginnings showing.
TEST_F(PeopleScreens, LongNamesStopAtTheFieldSizeAndAreCutOnThePage)
{
    // "Bartholomew-" repeated to at least 300 characters and cut to exactly 300, which is more
    // than the field takes.
    QString typed;
    while (typed.size() < 300)
        typed += "Bartholomew-";
    typed.truncate(300);
    start([&](QWidget* wizard) {
        typeProfile(wizard, typed, "Female", "Metric", "165", "62.5", "58");
        PictureButtons::click(wizard, "BtnOk");
    });
    startup.mainWindow().resize(800, 600);
    QCoreApplication::processEvents();
    const QString stored = dir.scalar("SELECT Name FROM \"PersonInfo.db\"").toString();
    // Only the first 255 characters reach the store.
    EXPECT_EQ(stored, typed.left(255));

    auto* header = child<TElidedLabel>(&startup.mainWindow(), "LabelHeaderDescriptionPersonalInfo");
    // The header's full text holds the whole stored name; only what it shows is cut.
    EXPECT_EQ(header->text(), "Personal Info for " + stored);
    EXPECT_TRUE(header->shownText().startsWith("Personal Info for Bartholomew"));
    // U+2026 is the ellipsis that ends the cut text.
    EXPECT_TRUE(header->shownText().endsWith(QChar(0x2026)));
    auto* name = child<TElidedLabel>(&startup.personalInfoPage(), "DBTextName");
    EXPECT_TRUE(name->shownText().endsWith(QChar(0x2026)));
    // The cut name takes at most half the page, leaving the goals grid at least 250 wide.
    EXPECT_LE(name->width(), startup.personalInfoPage().width() / 2);
    EXPECT_GE(child<QTableView>(&startup.personalInfoPage(), "DBGridNutrientGoals")->width(), 250);

    prompter.answer(false);
    press("btnDeletePerson");
    // The delete question quotes the whole stored name, not the cut one.
    EXPECT_EQ(prompter.last(), "Are you sure, you want to delete [" + stored + "]");
}

TEST_F(PeopleScreens, GoalsChangedInACancelledWizardStayAsTheyWere)
{
    addUser(1, "Ann");
    ASSERT_TRUE(
        dir.exec("INSERT INTO \"P_NutrGoals.DB\" (Nutr_No, Goal, PID) VALUES (208, 1800, 1)"));
    ASSERT_TRUE(dir.exec("INSERT INTO \"Nutr_Preference.DB\" (Nutr_No) VALUES (301)"));
    startOnFirstUser();

    // The same edits are made twice, cancelled and then confirmed. Both rounds start from Energy =
    // 1800, because the cancelled round must leave the goals as they were.
    for (const bool confirm : {false, true}) {
        SCOPED_TRACE(confirm);
        press("btnEditPerson", [this, confirm](QWidget* dialog) {
            link(dialog, "lblDietGoals");
            auto* tabs = child<QTabWidget>(dialog, "NutrientTabs");
            auto* goalsGrid = child<QTableView>(dialog, "DBGridNutrientGoals");
            // Energy (208) is Ann's only goal.
            EXPECT_EQ(column(goalsGrid), QStringList({"Energy"}));

            // Protein from All Nutrients, with the add button and Enter in the goal box.
            clickTab(tabs, "All Nutrients");
            clickRow(child<QTableView>(dialog, "DBGridAllNutrients"), "Protein");
            // Queued before the add button, because the goal dialog it opens is modal.
            driver.whenShown([this](QWidget* goal) {
                EXPECT_EQ(static_cast<TFormTemplateDialog*>(goal)->dialogTitle(),
                          "New Nutrient Goal");
                EXPECT_EQ(child<QLabel>(goal, "lblNutrientDesc")->text(),
                          "Enter Nutrient Value for Protein");
                EXPECT_EQ(child<QLabel>(goal, "lblUnits")->text(), "g");
                auto* edit = child<QLineEdit>(goal, "DBEditValue");
                // A negative goal would be drawn left of the chart's zero.
                QTest::keyClicks(edit, "-50");
                QTest::keyClick(edit, Qt::Key_Return);
                // -50 is refused with a message and the dialog stays open; 55 is then accepted
                // with Enter.
                EXPECT_EQ(prompter.last(), "The goal of a nutrient can't be negative");
                EXPECT_TRUE(goal->isVisible());
                retype(edit, "55");
                QTest::keyClick(edit, Qt::Key_Return);
            });
            PictureButtons::click(dialog, "btnAddNutrient");
            // Calcium from My Nutrients by a double click; its goal dialog is cancelled.
            clickTab(tabs, "My Nutrients");
            auto* mine = child<QTableView>(dialog, "DBGridMyNutrients");
            driver.whenShown([](QWidget* goal) {
                // Escape cancels Calcium's goal dialog, so no goal is added for it.
                QTest::keyClick(child<QLineEdit>(goal, "DBEditValue"), Qt::Key_Escape);
            });
            // Counts dialogs before the double click, so the check below shows it opened exactly
            // one.
            const int handled = driver.handled();
            // Row 0 of My Nutrients is Calcium, the only nutrient (301) in the preference list.
            const QPoint calcium = mine->visualRect(mine->model()->index(0, 0)).center();
            // The first click of a double click chooses the row.
            QTest::mouseClick(mine->viewport(), Qt::LeftButton, {}, calcium);
            QTest::mouseDClick(mine->viewport(), Qt::LeftButton, {}, calcium);
            EXPECT_EQ(driver.handled(), handled + 1);
            EXPECT_EQ(column(goalsGrid), QStringList({"Energy", "Protein"}));
            // Column 1 holds the goals: Energy keeps 1800 and Protein gets 55.
            EXPECT_EQ(column(goalsGrid, 1), QStringList({"1800", "55"}));

            // Energy removed after the question.
            clickRow(goalsGrid, "Energy");
            // Removal asks first; the yes is queued before the click.
            prompter.answer(true);
            PictureButtons::click(dialog, "btnRemoveNutrient");
            EXPECT_EQ(prompter.last(), "Are you sure you want to delete Meaure [Energy]");
            EXPECT_EQ(column(goalsGrid), QStringList({"Protein"}));
            // Stored, the goals are offered to "My Nutrients", which lacks Protein.
            if (confirm)
                prompter.answer(true);
            PictureButtons::click(dialog, confirm ? "BtnOk" : "BtnCancel");
        });
        // Cancel keeps 208=1800. OK stores only Protein's 55, since Energy was removed and
        // Calcium's dialog was cancelled.
        EXPECT_EQ(goals(1), confirm ? "203=55.0" : "208=1800.0");
        EXPECT_EQ(
            dir.scalar("SELECT group_concat(Nutr_No, ' ') FROM \"Nutr_Preference.DB\"").toString(),
            confirm ? "301 203" : "301");
        if (confirm) {
            EXPECT_EQ(prompter.last(), "Add the nutrients with goals to \"My Nutrients\" "
                                       "(Protein)? The reports and the day totals list the "
                                       "nutrients of that list.");
        }
        EXPECT_EQ(column(child<QTableView>(&startup.personalInfoPage(), "DBGridNutrientGoals")),
                  QStringList({confirm ? "Protein" : "Energy"}));
    }
    // Neither round showed an error.
    EXPECT_EQ(prompter.errors(), QStringList());
}

TEST_F(PeopleScreens, OnlyAChangedDatePickerStoresADateOfBirth)
{
    addUser(1, "Ann");
    startOnFirstUser();
    auto birthDay = [this](int pid) {
        return dir
            .scalar(QStringLiteral("SELECT ifnull(BirthDay, 'none') FROM "
                                   "\"PersonInfo.db\" WHERE PID = %1")
                        .arg(pid))
            .toString();
    };
    press("btnEditPerson", [](QWidget* dialog) {
        link(dialog, "lblGeneralProfile");
        auto* picker = child<QDateEdit>(dialog, "DateofBirth");
        // The picker opens on 6 January 1970 when no birthday is stored; leaving it untouched
        // stores nothing.
        EXPECT_EQ(picker->date(), QDate(1970, 1, 6));
        PictureButtons::click(dialog, "BtnOk");
    });
    EXPECT_EQ(birthDay(1), "none");

    // A day up in the picker is stored, and shown on the page.
    press("btnEditPerson", [](QWidget* dialog) {
        link(dialog, "lblGeneralProfile");
        auto* picker = child<QDateEdit>(dialog, "DateofBirth");
        picker->setFocus();
        // Focusing the picker and choosing the day section makes Up add one day.
        picker->setCurrentSection(QDateTimeEdit::DaySection);
        QTest::keyClick(picker, Qt::Key_Up);
        EXPECT_EQ(picker->date(), QDate(1970, 1, 7));
        PictureButtons::click(dialog, "BtnOk");
    });
    EXPECT_EQ(birthDay(1), "1970-01-07");
    EXPECT_FALSE(shown("DBTextBirthDay").isEmpty());

    // A new user finds the picker on the date it showed last, but stores none.
    press("btnAddPerson", [](QWidget* dialog) {
        typeProfile(dialog, "Bob", "Male", "Metric", "180", "80", "75");
        link(dialog, "lblGeneralProfile");
        // The picker keeps the last date shown, but for a new user that unchanged date is not
        // stored.
        EXPECT_EQ(child<QDateEdit>(dialog, "DateofBirth")->date(), QDate(1970, 1, 7));
        PictureButtons::click(dialog, "BtnOk");
    });
    EXPECT_EQ(birthDay(2), "none");
    EXPECT_EQ(shown("DBTextName"), "Bob");
    EXPECT_EQ(shown("DBTextBirthDay"), "");
}

TEST_F(PeopleScreens, AnotherMeasurementSystemRelabelsWithoutConverting)
{
    addUser(1, "Ann");
    ASSERT_TRUE(dir.exec("INSERT INTO \"P_WeightHistory.DB\" (PID, \"Date Entered\", Weight) "
                         "VALUES (1, '2026-12-01', 70)"));
    startOnFirstUser();
    press("btnEditPerson", [](QWidget* dialog) {
        link(dialog, "lblGeneralProfile");
        chooseByKeys(child<QComboBox>(dialog, "DBLookupComboBoxMeasureSystem"), "Imperial");
        // Imperial changes only the units; the height stays 170.
        EXPECT_EQ(child<QLabel>(dialog, "lblHeightUnit")->text(), "in");
        EXPECT_EQ(child<QLineEdit>(dialog, "DBEditHeight")->text(), "170");
        link(dialog, "lblWeightGoal");
        EXPECT_EQ(child<QLabel>(dialog, "lblWeightUnit")->text(), "lb");
        EXPECT_EQ(child<QLabel>(dialog, "lblTargetWeightUnit")->text(), "lb");
        EXPECT_EQ(child<QLineEdit>(dialog, "DBEditWeight")->text(), "70");
        // Column 2 of the wizard's weight history grid holds the unit, now lb.
        EXPECT_EQ(column(child<QTableView>(dialog, "DBGridWeightHistory"), 2), QStringList({"lb"}));
        PictureButtons::click(dialog, "BtnOk");
    });
    // The numbers stay the same and only the system becomes IMP.
    EXPECT_EQ(dir.scalar("SELECT Height || ' ' || Weight || ' ' || TargetWeight || ' ' || "
                         "MeasurementSystem_ID FROM \"PersonInfo.db\"")
                  .toString(),
              "170.0 70.0 65.0 IMP");
    EXPECT_EQ(shown("DBTextHeight"), "170 in");
    EXPECT_EQ(shown("DBTextWeight"), "70 lb");
    // The history entry keeps 70, with no conversion.
    EXPECT_EQ(weightHistory(1), "2026-12-01 70.0");
}

TEST_F(PeopleScreens, PreferenceLinkOfTheGoalsPageEditsMyNutrients)
{
    addUser(1, "Ann");
    startOnFirstUser();
    press("btnEditPerson", [this](QWidget* dialog) {
        link(dialog, "lblDietGoals");
        clickTab(child<QTabWidget>(dialog, "NutrientTabs"), "My Nutrients");
        auto* mine = child<QTableView>(dialog, "DBGridMyNutrients");
        // The fixture's preference list is empty, so My Nutrients starts with no rows.
        EXPECT_EQ(mine->model()->rowCount(), 0);
        auto* preferenceLink = child<QLabel>(dialog, "lblSetPreference");
        EXPECT_EQ(preferenceLink->text(), "Click Here to Set My Nutrients Preference");
        EXPECT_TRUE(preferenceLink->font().italic());
        EXPECT_TRUE(preferenceLink->font().underline());
        // The preference dialog's add button adds a nutrient, which the check below shows is
        // Protein.
        driver.whenShown([](QWidget* preferences) {
            ASSERT_TRUE(qobject_cast<TDialogPreference*>(preferences));
            PictureButtons::click(preferences, "btnAddNutrient");
            PictureButtons::click(preferences, "BtnOk");
        });
        QTest::mouseClick(preferenceLink, Qt::LeftButton);
        EXPECT_EQ(column(mine), QStringList({"Protein"}));
        // The wizard is cancelled, yet the preference stays: the preference dialog stored it
        // itself.
        PictureButtons::click(dialog, "BtnCancel");
    });
    // Three dialogs: Select User, the wizard and the preference dialog.
    EXPECT_EQ(driver.handled(), 3);
    // The group_concat of one row is just "203".
    EXPECT_EQ(dir.scalar("SELECT group_concat(Nutr_No) FROM \"Nutr_Preference.DB\"").toInt(), 203);
}

} // namespace

// Export the Weight History: the file from the save dialog, the current user's entries by date
// with the weight in the user's unit; another user's entries are left out.
TEST_F(PeopleScreens, WeightHistoryIsExportedInTheUsersUnit)
{
    // Ann uses IMP, so her export reads pounds; Bob's entry must be left out.
    addUser(1, "Ann", "IMP");
    addUser(2, "Bob");
    ASSERT_TRUE(dir.exec("INSERT INTO \"P_WeightHistory.DB\" (PID, \"Date Entered\", Weight) "
                         "VALUES (1, '2026-12-10', 151.5), (2, '2026-12-01', 80), "
                         "(1, '2026-11-01', 154)"));
    startOnFirstUser();
    QTemporaryDir out;
    // The fake save dialog returns this path.
    files.nextSave = out.filePath("weights.csv");
    PictureButtons::click(&startup.mainWindow(), "btnExportWeightHistory");

    // The suggested file name includes the user's name.
    EXPECT_EQ(files.saveRequests.value(0).fileName, "Weight history of Ann.csv");
    // Two entries, because Bob's is left out.
    EXPECT_EQ(prompter.texts(),
              QStringList{"The weight history of Ann (2 entries) was written to " +
                          QDir::toNativeSeparators(files.nextSave) + "."});
    QFile csv(files.nextSave);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // Rows come in date order though they were inserted out of order, weights have no trailing
    // ".0", and lines end with CRLF.
    EXPECT_EQ(csv.readAll(), "\xEF\xBB\xBF"
                             "Date,Weight (lb)\r\n"
                             "2026-11-01,154\r\n"
                             "2026-12-10,151.5\r\n");
}

// An entry of the weight history is corrected in Edit Weight Entry with the wizard's checks of a
// weight; a day that already has an entry is refused and the dialog comes back with what was
// typed. Deleting asks first; Enter and Delete on the grid do the same as the buttons.
TEST_F(PeopleScreens, WeightEntriesAreEditedAndDeletedKeepingOneEntryPerDay)
{
    addUser(1, "Ann");
    ASSERT_TRUE(dir.exec("INSERT INTO \"P_WeightHistory.DB\" (PID, \"Date Entered\", Weight) "
                         "VALUES (1, '2026-12-01', 80), (1, '2026-12-05', 79), "
                         "(1, '2026-12-10', 78)"));
    startOnFirstUser();
    QTableView* grid = child<QTableView>(&startup.personalInfoPage(), "DBGridWeightHistory");
    // The grid shows dates as "5 Dec 2026".
    clickRow(grid, "5 Dec 2026");
    const auto day = [](QWidget* dialog) { return child<QDateEdit>(dialog, "DateEntered"); };
    const auto weight = [](QWidget* dialog) { return child<QLineEdit>(dialog, "EditWeight"); };
    driver.whenShown([&](QWidget* dialog) {
        EXPECT_EQ(day(dialog)->date(), QDate(2026, 12, 5));
        EXPECT_EQ(weight(dialog)->text(), "79");
        EXPECT_EQ(child<QLabel>(dialog, "LabelWeightUnit")->text(), "kg");
        // Each bad weight keeps the dialog open and adds a message, checked below.
        for (const char* typed : {"heavy", "0", "-2"}) {
            retype(weight(dialog), typed);
            PictureButtons::click(dialog, "BtnOk");
            EXPECT_TRUE(dialog->isVisible()) << typed;
        }
        retype(weight(dialog), "78.5");
        // 1 December already has an entry, so this save is refused.
        day(dialog)->setDate(QDate(2026, 12, 1));
        PictureButtons::click(dialog, "BtnOk");
    });
    // Refused by the one-entry-per-day rule: shown again as it was left, then moved a day on.
    driver.whenShown([&](QWidget* dialog) {
        EXPECT_EQ(day(dialog)->date(), QDate(2026, 12, 1));
        EXPECT_EQ(weight(dialog)->text(), "78.5");
        // 6 December is free, so the corrected entry is saved there.
        day(dialog)->setDate(QDate(2026, 12, 6));
        PictureButtons::click(dialog, "BtnOk");
    });
    QTest::mouseClick(child<QPushButton>(&startup.personalInfoPage(), "BtnEditWeightEntry"),
                      Qt::LeftButton);
    // Three dialogs: Select User and the two Edit Weight Entry dialogs.
    EXPECT_EQ(driver.handled(), 3);
    EXPECT_EQ(
        prompter.messages(),
        QStringList({"Please enter a number for the weight", "The weight must be a number above 0",
                     "The weight must be a number above 0",
                     "There is already a weight entry on 1 Dec 2026: a day has one entry."}));
    // The 5 December entry moved to the 6th with 78.5, and the others stay as they were.
    EXPECT_EQ(weightHistory(1), "2026-12-01 80.0; 2026-12-06 78.5; 2026-12-10 78.0");
    EXPECT_EQ(column(grid), QStringList({"1 Dec 2026", "6 Dec 2026", "10 Dec 2026"}));
    // The profile's current weight is the wizard's.
    EXPECT_EQ(shown("DBTextWeight"), "70 kg");

    // Cleared so only the delete question is counted below.
    prompter.clear();
    clickRow(grid, "1 Dec 2026");
    prompter.answer(false);
    // The Delete key asks the same question as the button; declined, nothing is removed.
    QTest::keyClick(grid, Qt::Key_Delete);
    ASSERT_EQ(prompter.entries().size(), 1);
    EXPECT_EQ(prompter.entries().first().caption, "Confirmation!");
    EXPECT_EQ(prompter.entries().first().text,
              "Are you sure you want to delete [ 1 Dec 2026, 80 kg ]");
    EXPECT_EQ(weightHistory(1), "2026-12-01 80.0; 2026-12-06 78.5; 2026-12-10 78.0");
    prompter.answer(true);
    // After a yes, the button removes the 1 December entry.
    QTest::mouseClick(child<QPushButton>(&startup.personalInfoPage(), "BtnDeleteWeightEntry"),
                      Qt::LeftButton);
    EXPECT_EQ(weightHistory(1), "2026-12-06 78.5; 2026-12-10 78.0");

    // Enter on an entry edits it.
    clickRow(grid, "10 Dec 2026");
    driver.whenShown([&](QWidget* dialog) {
        EXPECT_EQ(day(dialog)->date(), QDate(2026, 12, 10));
        PictureButtons::click(dialog, "BtnCancel");
    });
    QTest::keyClick(grid, Qt::Key_Return);
    // The fourth dialog is the edit opened by Return.
    EXPECT_EQ(driver.handled(), 4);
}

// The user chosen last is offered first at the next start: Enter goes on with them. A user
// added in the wizard counts as chosen; one deleted since is not offered.
TEST_F(PeopleScreens, SelectUserOpensOnTheUserChosenLastAfterARestart)
{
    addUser(1, "Ann");
    addUser(2, "Bob");
    addUser(3, "Cy");
    // A separate Startup on the same folder for each run, with its own driver. It checks the row
    // offered first, picks the chosen user if that differs, and goes on with Return.
    const auto runOnce = [&](const QString& offered, const QString& chosen) {
        Startup earlier(dir.path(), {prompter, files, desktop, clock});
        ASSERT_TRUE(earlier.create());
        earlier.mainWindow().show();
        ModalDialogDriver atStart;
        atStart.whenShown([&](QWidget* dialog) {
            auto* grid = child<QTableView>(dialog, "DBGridPeople");
            EXPECT_EQ(grid->currentIndex().data().toString(), offered);
            if (chosen != offered)
                clickRow(grid, chosen);
            QTest::keyClick(grid, Qt::Key_Return);
        });
        earlier.mainWindow().runStartupSteps();
        EXPECT_EQ(atStart.handled(), 1);
        EXPECT_EQ(earlier.personal().currentPersonName(), chosen);
    };
    runOnce("Ann", "Bob");
    // The choice is stored as Bob's PID, read here as the text "2".
    EXPECT_EQ(dir.scalar("SELECT Value FROM \"KL_Info.DB\" WHERE Item = 'LastUser'").toString(),
              "2");
    runOnce("Bob", "Bob");
    runOnce("Bob", "Cy");
    ASSERT_TRUE(dir.exec("DELETE FROM \"PersonInfo.db\" WHERE PID = 3"));
    // With Cy, the last one chosen, deleted, the first user, Ann, is offered.
    runOnce("Ann", "Ann");

    // The fixture's own startup now runs on the same folder and offers Ann, the last one chosen.
    start([](QWidget* dialog) {
        auto* grid = child<QTableView>(dialog, "DBGridPeople");
        EXPECT_EQ(grid->currentIndex().data().toString(), "Ann");
        QTest::keyClick(grid, Qt::Key_Return);
    });
    EXPECT_EQ(shown("DBTextName"), "Ann");
    press("btnAddPerson", [](QWidget* wizard) {
        typeProfile(wizard, "Dee", "Female", "Metric", "160", "60", "58");
        PictureButtons::click(wizard, "BtnOk");
    });
    EXPECT_EQ(shown("DBTextName"), "Dee");
    // Adding Dee stored her PID as the last user.
    EXPECT_EQ(dir.scalar("SELECT Value FROM \"KL_Info.DB\" WHERE Item = 'LastUser'").toString(),
              dir.scalar("SELECT PID FROM \"PersonInfo.db\" WHERE Name = 'Dee'").toString());
    EXPECT_TRUE(prompter.entries().isEmpty()) << prompter.last().toStdString();
}
