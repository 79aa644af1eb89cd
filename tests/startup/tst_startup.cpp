/*
 * Tests the whole program start-up end to end. Each test builds a Startup on a temporary program
 * folder, usually copied from the small food fixture, and hands it fake seams for prompts, file
 * choosing, desktop opening and the clock. Tests follow one order: create(), then show the main
 * window, then runStartupSteps(), and only then drive pages, links and dialogs. Modal dialogs are
 * answered by ModalDialogDriver handlers that are registered before the call that shows them.
 * Tests that build their own Startup let it go out of scope and then call Database::undefine(), so
 * the process-wide database definition does not reach the next test.
 */
#include "app/FormMain.h"
#include "app/ProgramFolders.h"
#include "app/Startup.h"
#include "foods/DataModuleFoods.h"
#include "foods/DialogFood.h"
#include "foods/FoodsPage.h"
#include "personal/DataModulePersonal.h"
#include "preferences/DialogPreference.h"
#include "recipes/DataModuleRecipes.h"
#include "store/Database.h"
#include "store/QueryView.h"
#include "support/FakeSeams.h"
#include "support/ModalDialogDriver.h"
#include "support/ModuleViews.h"
#include "support/PictureButtons.h"
#include "support/ScriptedPrompter.h"
#include "support/TempProgramDir.h"
#include "support/TreeInput.h"
#include "support/WidgetInput.h"
#include "tools/DatabaseBackup.h"
#include "widgets/AdvButton.h"
#include "widgets/FormListDialog.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace WidgetInput;

namespace {

// Holds the four fakes one Startup is given. The test then reads these same members to see what
// start-up asked, reported or opened.
struct Seams
{
    // Records every question, message, text and error start-up shows. Answers are queued with
    // answer() before the call that asks.
    ScriptedPrompter prompter;
    FakeFileChooser files;
    FakeDesktopOpener desktop;
    // Gives start-up a fixed day, so the daily backup and the restore's aside file get names the
    // tests can spell out in full.
    FixedClock clock;
    Startup::Seams seams() { return {prompter, files, desktop, clock}; }
};

// Runs the main window's start-up steps; the new-user wizard that they open on a database
// without users is cancelled. Without the people table no wizard opens.
void runStartupStepsCancellingTheUserWizard(Startup& startup)
{
    // The handler has to be registered before runStartupSteps(), because the wizard it answers is
    // shown from inside that call.
    ModalDialogDriver driver;
    // The people table is the only thing that decides whether the wizard opens. If it failed, no
    // handler is registered, so there is none left waiting for a dialog that never comes.
    if (startup.personal().peopleOpen())
        driver.whenShown([](QWidget* wizard) { PictureButtons::click(wizard, "BtnCancel"); });
    startup.mainWindow().runStartupSteps();
}

// The program started on the small food fixture, its window shown and its start-up steps run.
class StartedProgram : public ::testing::Test
{
protected:
    // An ASSERT failing here ends SetUp, and gtest then skips the test body, so no test runs on a
    // half-started program.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid()) << dir.error().toStdString();
        startup.create();
        startup.mainWindow().show();
        // No user is stored: start-up opens the new-user wizard, which is cancelled here.
        ModalDialogDriver driver;
        driver.whenShown([](QWidget* wizard) { PictureButtons::click(wizard, "BtnCancel"); });
        startup.mainWindow().runStartupSteps();
        // Exactly one dialog was answered, which shows that start-up opened the new-user wizard
        // once and that cancelling it let the steps finish.
        ASSERT_EQ(driver.handled(), 1);
    }

    // The members must stay in this order: C++ initializes them in declaration order, and
    // startup's initializer reads dir.path() and s.seams(). Destruction runs in reverse, so
    // startup goes before the fakes and the folder.
    TempProgramDir dir{"sr-foods"};
    Seams s;
    Startup startup{dir.path(), s.seams()};
};

// Returns the first-column texts of the direct children, in tree order. A null item gives an empty
// list because the loop condition checks it first.
QStringList children(QTreeWidgetItem* item)
{
    QStringList out;
    for (int i = 0; item && i < item->childCount(); ++i)
        out << item->child(i)->text(0);
    return out;
}

TEST_F(StartedProgram, OpensOnDailyIntakeWithTheFoodTreeBuiltAndAllFoodsListed)
{

    // A clean start on a valid fixture shows no prompt of any kind; only the cancelled wizard
    // appeared.
    EXPECT_TRUE(s.prompter.entries().isEmpty());
    // The later modules found the database name defined by the food module and reuse it.
    EXPECT_TRUE(startup.recipes().isOpen());
    EXPECT_TRUE(startup.personal().isOpen());
    // The stored directory is the absolute form of the temporary path, so a relative or
    // differently spelled path would fail this comparison.
    EXPECT_EQ(Database::programDirectory(), QDir(dir.path()).absolutePath());
    EXPECT_EQ(startup.mainWindow().currentPageName(), "DailyIntake");
    EXPECT_TRUE(startup.mainWindow().sectionButton("DailyIntake")->isDown());

    TFoodsPage& page = startup.foodsPage();
    QTreeWidget* tree = page.tree();
    // The top-level branch at index 1 is not checked here; only branches 0, 2 and 3 are.
    ASSERT_EQ(tree->topLevelItemCount(), 4);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), "Food Groups");
    EXPECT_EQ(children(tree->topLevelItem(0)),
              QStringList({"New Food Group", "Edit Food Groups", "Dairy and Egg Products",
                           "Fruits and Fruit Juices", "New Search"}));
    EXPECT_EQ(children(tree->topLevelItem(2)), QStringList({"New Search"}));
    EXPECT_EQ(children(tree->topLevelItem(3)), QStringList({"New Search", "Edit Advanced Search"}));
    EXPECT_EQ(tree->currentItem()->text(0), "View All Foods");
    EXPECT_EQ(page.headerText(), "View All Foods");
    // The fixture holds four foods, so with "View All Foods" current the list shows all four.
    EXPECT_EQ(viewOf<QueryView>(startup.foods(), "qryFoodDescDisplay").rowCount(), 4);
    // The Foods page's header items sit on the main window's page header strip.
    EXPECT_EQ(page.headerLabel()->parentWidget(), startup.mainWindow().pageHeaderStrip("Foods"));
}

// The folder is empty, so there is no Data folder and no database. The program must report one
// error naming Data, must not create the folder, and must still switch pages, with an empty food
// list.
TEST(Startup, MissingDatabaseIsReportedAndTheWindowStaysUsable)
{
    QTemporaryDir empty;
    Seams s;
    {
        Startup startup(empty.path(), s.seams());
        startup.create();
        startup.mainWindow().show();
        startup.mainWindow().runStartupSteps();
        ASSERT_EQ(s.prompter.errors().size(), 1);
        EXPECT_TRUE(s.prompter.errors().first().contains("Data"))
            << s.prompter.last().toStdString();
        EXPECT_FALSE(QFileInfo::exists(empty.path() + "/Data"));
        startup.mainWindow().showPage("Foods");
        EXPECT_EQ(startup.mainWindow().currentPageName(), "Foods");
        EXPECT_EQ(viewOf<QueryView>(startup.foods(), "qryFoodDescDisplay").rowCount(), 0);
    }
    // Called after the inner scope, so the Startup is destroyed before the shared definition is
    // cleared.
    Database::undefine();
}

TEST(Startup, DatabaseOfAnotherVersionIsRefused)
{
    TempProgramDir dir("sr-foods");
    // Only the database's user_version is changed. create() must then report exactly one error
    // that names the version it found.
    ASSERT_TRUE(dir.exec("PRAGMA user_version = 99"));
    Seams s;
    {
        Startup startup(dir.path(), s.seams());
        startup.create();
        ASSERT_EQ(s.prompter.errors().size(), 1);
        EXPECT_TRUE(s.prompter.errors().first().contains("version 99"));
    }
    Database::undefine();
}

// Each case damages one table of a fresh fixture copy. Start-up must report exactly that table's
// error and still return true from create(). The foods module stays closed, and the Foods page can
// still be shown.
TEST(Startup, TableOfAnotherStructureIsReportedAsTheStoresErrorAndTheProgramGoesOn)
{
    struct Case
    {
        QStringList sql;
        QString error;
    };
    // %1 takes the table name and %2 the reason, which matches how each expected message below is
    // built.
    const QString wrong = "Table \"%1\" does not have the structure this program needs: %2.";
    // The five cases are a renamed field, a field of the wrong type, an extra field, a table
    // rebuilt without the two-field key, and a dropped table. A dropped table gives a message of
    // its own rather than the structure template.
    const Case cases[] = {
        {{R"(ALTER TABLE "FOOD_DES.DB" RENAME COLUMN "Desc" TO "Description")"},
         wrong.arg("FOOD_DES.DB", "the field \"Desc\" is missing")},
        {{R"(DROP TABLE "Nutr_Preference.DB")",
          R"(CREATE TABLE "Nutr_Preference.DB" ("Nutr_No" TEXT))"},
         wrong.arg("Nutr_Preference.DB",
                   "the field \"Nutr_No\" is of type TEXT instead of INTEGER")},
        {{R"(ALTER TABLE "Food_SimpleSearch.DB" ADD COLUMN "Note" TEXT)"},
         wrong.arg("Food_SimpleSearch.DB", "the field \"Note\" is not one of its fields")},
        {{R"(DROP TABLE "NUT_DATA.DB")",
          R"(CREATE TABLE "NUT_DATA.DB" ("NDB_No" INTEGER, "Nutr_No" INTEGER, "Nutr_Val" REAL))"},
         wrong.arg("NUT_DATA.DB", "its key is not NDB_No, Nutr_No")},
        {{R"(DROP TABLE "WEIGHT.DB")"}, "Table \"WEIGHT.DB\" does not exist in the database."},
    };
    for (const Case& c : cases) {
        // Labels every failure with the expected message, so one failing case can be told apart
        // from the others.
        SCOPED_TRACE(c.error.toStdString());
        TempProgramDir dir("sr-foods");
        for (const QString& sql : c.sql)
            ASSERT_TRUE(dir.exec(sql)) << sql.toStdString();
        Seams s;
        {
            Startup startup(dir.path(), s.seams());
            ASSERT_TRUE(startup.create());
            startup.mainWindow().show();
            // Uses the helper because the wizard only opens when the people table did.
            runStartupStepsCancellingTheUserWizard(startup);
            // A QStringList holding only the expected message, so both a second error and a wrong
            // wording fail.
            EXPECT_EQ(s.prompter.errors(), QStringList{c.error})
                << s.prompter.errors().join('\n').toStdString();
            EXPECT_FALSE(startup.foods().isOpen());
            startup.mainWindow().showPage("Foods");
            EXPECT_EQ(startup.mainWindow().currentPageName(), "Foods");
        }
        Database::undefine();
    }
}

// Another personal table that fails to open is reported once; the people table works, so the
// new-user wizard still opens.
TEST(Startup, PersonalTableThatFailsToOpenStillLetsAUserBeMade)
{
    TempProgramDir dir("sr-foods");
    // Breaks a personal table other than the people table. The error must appear once, and the
    // wizard must still open (handled == 1).
    ASSERT_TRUE(dir.exec(R"(ALTER TABLE "DI_Nutr.db" RENAME COLUMN "Nutr_Val" TO "Amount")"));
    Seams s;
    {
        Startup startup(dir.path(), s.seams());
        ASSERT_TRUE(startup.create());
        startup.mainWindow().show();
        ModalDialogDriver driver;
        driver.whenShown([](QWidget* wizard) { PictureButtons::click(wizard, "BtnCancel"); });
        startup.mainWindow().runStartupSteps();
        EXPECT_EQ(driver.handled(), 1);
        EXPECT_EQ(s.prompter.errors(),
                  QStringList{"Table \"DI_Nutr.db\" does not have the structure this program "
                              "needs: the field \"Nutr_Val\" is missing."});
    }
    Database::undefine();
}

TEST(Startup, ReadOnlyDatabaseIsBrowsedWithANoticeAndASaveSaysItCannot)
{
    TempProgramDir dir("sr-foods");
    // The original permissions are kept so they can be put back after the Startup is gone, before
    // the database is read again.
    const QFile::Permissions writable = QFile::permissions(dir.databasePath());
    // Only read bits are set, so opening the database for writing fails and start-up must fall
    // back to browsing it.
    ASSERT_TRUE(QFile::setPermissions(dir.databasePath(), QFile::ReadOwner | QFile::ReadGroup));
    Seams s;
    {
        Startup startup(dir.path(), s.seams());
        ASSERT_TRUE(startup.create());
        startup.mainWindow().show();
        runStartupStepsCancellingTheUserWizard(startup);
        // The read-only case is announced as exactly one plain text notice, not as an error.
        EXPECT_EQ(s.prompter.texts(), QStringList{Database::readOnlyNotice()});
        EXPECT_EQ(viewOf<QueryView>(startup.foods(), "qryFoodDescDisplay").rowCount(), 4);

        // "My Nutrients" confirmed: the save is refused with the reason, the dialog comes back
        // and is cancelled.
        ModalDialogDriver driver;
        // Handlers run in the order they were registered. The first showing adds a nutrient and
        // presses OK. The refused save brings the same dialog back, and the second handler cancels
        // it.
        driver.whenShown([](QWidget* dialog) {
            auto* preferences = qobject_cast<TDialogPreference*>(dialog);
            preferences->btnAddNutrientClick();
            preferences->btnOkClick();
        });
        driver.whenShown(
            [](QWidget* dialog) { qobject_cast<TDialogPreference*>(dialog)->btnCancelClick(); });
        QTest::mouseClick(startup.mainWindow().findChild<QLabel*>("btnPreference"), Qt::LeftButton);
        // Two dialogs handled means the preference dialog really was shown again after the
        // refusal.
        EXPECT_EQ(driver.handled(), 2);
        EXPECT_EQ(s.prompter.errors(),
                  QStringList{QStringLiteral("The database \"%1\" is read-only: changes cannot "
                                             "be saved.")
                                  .arg(QDir::toNativeSeparators(dir.databasePath()))});
        // After the refused save and the cancel, no nutrient filter is left in force.
        EXPECT_EQ(startup.foods().nutrientFilter(), "");
    }
    Database::undefine();
    QFile::setPermissions(dir.databasePath(), writable);
    // Read after the write permission is restored. Zero stored rows shows that the refused save
    // wrote nothing.
    EXPECT_EQ(dir.scalar("SELECT COUNT(*) FROM \"Nutr_Preference.DB\"").toInt(), 0);
}

TEST(Startup, SecondCopyOnTheSameDataFolderSaysOneIsAlreadyRunning)
{
    TempProgramDir dir("sr-foods");
    Seams first;
    // The first copy stays alive for the whole test, so it still holds the data folder when the
    // second one starts.
    Startup running(dir.path(), first.seams());
    ASSERT_TRUE(running.create());

    Seams second;
    {
        Startup again(dir.path(), second.seams());
        // create() returns false for the second copy on the same data folder. The error names the
        // absolute Data folder with native separators.
        EXPECT_FALSE(again.create());
    }
    EXPECT_EQ(
        second.prompter.errors(),
        QStringList{QStringLiteral("Kelora is already running with the data in \"%1\".")
                        .arg(QDir::toNativeSeparators(QDir(dir.path()).absoluteFilePath("Data")))});
    // The running copy keeps its database.
    EXPECT_TRUE(Database::connection().isOpen());
    // The refused second start must not disturb the first: its connection stays open and its list
    // still shows four foods.
    EXPECT_EQ(viewOf<QueryView>(running.foods(), "qryFoodDescDisplay").rowCount(), 4);
}

// The first start of a day copies the database into Data/Backups; the Backups link lists the
// copies, writes one now and restores the chosen one after a question, keeping the data as it
// was aside; then the program is to end.
TEST_F(StartedProgram, DailyCopyAndTheBackupsDialogBackUpAndRestore)
{
    // Waits until the daily copy has been written; the file name below comes from the fixed
    // clock's day.
    ASSERT_TRUE(startup.waitForDailyBackup());
    const QString copy = dir.path() + "/Data/Backups/kelora-2026-12-10.db";
    ASSERT_TRUE(QFileInfo::exists(copy));
    // Lets any report posted after the copy be delivered before the prompter is checked for
    // silence.
    QCoreApplication::processEvents();
    EXPECT_TRUE(s.prompter.entries().isEmpty()) << s.prompter.last().toStdString();
    // Something the copy does not hold.
    ASSERT_TRUE(dir.exec("INSERT INTO \"Food_SimpleSearch.DB\" VALUES ('after the copy')"));

    bool ended = false;
    // The hook run after a restore only records that it ran, so the test process is not ended.
    startup.setAfterRestore([&] { ended = true; });
    ModalDialogDriver driver;
    driver.whenShown([&](QWidget* dialog) {
        auto* grid = child<QTableView>(dialog, "GridBackups");
        EXPECT_EQ(column(grid), QStringList{"Thu 10 Dec 2026"});
        clickRow(grid, "Thu 10 Dec 2026");
        // The yes answer is queued before the restore button is clicked, so it answers the
        // confirmation question that the click asks.
        s.prompter.answer(true);
        PictureButtons::click(dialog, "BtnRestore");
    });
    QTest::mouseClick(startup.mainWindow().findChild<QLabel*>("btnBackups"), Qt::LeftButton);
    ASSERT_EQ(driver.handled(), 1);

    const QString aside = dir.databasePath() + ".before-restore-2026-12-10.bak";
    // Exactly two entries: the confirmation question and the message saying the restore was done.
    ASSERT_EQ(s.prompter.entries().size(), 2) << s.prompter.last().toStdString();
    EXPECT_EQ(s.prompter.entries().at(0).text,
              "Replace your data with the copy of Thu 10 Dec 2026? Your data as it is now is kept "
              "aside first. Kelora closes afterwards; start it again to go on with the restored "
              "data.");
    // The question defaults to No, so dismissing it without a choice does not restore.
    EXPECT_EQ(s.prompter.entries().at(0).preset, Prompter::Preset::No);
    EXPECT_EQ(s.prompter.messages(),
              QStringList{"The copy of Thu 10 Dec 2026 was restored. Your data as it was is kept "
                          "as " +
                          QDir::toNativeSeparators(aside) +
                          ". Kelora closes now; start it again."});
    EXPECT_TRUE(ended);
    EXPECT_EQ(dir.scalar("SELECT COUNT(*) FROM \"Food_SimpleSearch.DB\"").toInt(), 0);

    // Back up now writes the day's copy again, with what the database holds now.
    s.prompter.clear();
    ASSERT_TRUE(dir.exec("INSERT INTO \"Food_SimpleSearch.DB\" VALUES ('later')"));
    // The driver is reused. This handler answers the next showing of the backups dialog: it writes
    // a copy and closes with OK.
    driver.whenShown([&](QWidget* dialog) {
        PictureButtons::click(dialog, "BtnBackupNow");
        PictureButtons::click(dialog, "BtnOk");
    });
    QTest::mouseClick(startup.mainWindow().findChild<QLabel*>("btnBackups"), Qt::LeftButton);
    EXPECT_EQ(s.prompter.messages(), QStringList{"A copy of your data was written to " +
                                                 QDir::toNativeSeparators(copy) + "."});
    // Still one backup: a copy made on the same day rewrites that day's file instead of adding
    // another.
    EXPECT_EQ(DatabaseBackup::list(dir.path()).size(), 1);
}

TEST(Startup, DailyCopyThatCannotBeWrittenIsSaidOnceAndTheProgramGoesOn)
{
    TempProgramDir dir("sr-foods");
    // A plain file is placed where the Backups folder should be, so the folder cannot be created
    // and the daily copy fails.
    QFile blocker(dir.path() + "/Data/Backups");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Seams s;
    {
        Startup startup(dir.path(), s.seams());
        ASSERT_TRUE(startup.create());
        startup.mainWindow().show();
        runStartupStepsCancellingTheUserWizard(startup);
        ASSERT_TRUE(startup.waitForDailyBackup());
        QCoreApplication::processEvents();
        // The failure is reported once, as the single error. The food list below shows that
        // start-up went on regardless.
        EXPECT_EQ(s.prompter.errors(),
                  QStringList{
                      "Today's backup of your data could not be written: Cannot write "
                      "the backup " +
                      QDir::toNativeSeparators(dir.path() + "/Data/Backups/kelora-2026-12-10.db") +
                      ": its folder cannot be created. Kelora goes on without it."});
        EXPECT_EQ(viewOf<QueryView>(startup.foods(), "qryFoodDescDisplay").rowCount(), 4);
    }
    Database::undefine();
}

// Installed: the user's data folder is started from the shipped files, which are only read;
// the lock and the help page work from their own folders.
TEST(Startup, InstalledProgramKeepsItsDataInTheUsersFolderAndOnlyReadsTheShippedFiles)
{
    TempProgramDir shipped("sr-foods");
    ASSERT_TRUE(shipped.isValid()) << shipped.error().toStdString();
    ASSERT_TRUE(QDir().mkpath(shipped.path() + "/help"));
    QFile help(shipped.path() + "/help/help.htm");
    ASSERT_TRUE(help.open(QIODevice::WriteOnly));
    help.close();
    // Keeps the shipped database's bytes (empty if unreadable) to check at the end that the
    // installed run never wrote to it.
    const QByteArray before = [&] {
        QFile f(shipped.databasePath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    QTemporaryDir home;
    const QString data = home.path() + "/.local/share/kelora";
    // The program folder holds the shipped files and help; the data folder lies under a temporary
    // home and starts out missing.
    const ProgramFolders folders = ProgramFolders::installedAt(shipped.path(), data);

    Seams s;
    {
        Startup startup(folders, s.seams());
        ASSERT_TRUE(startup.create());
        startup.mainWindow().show();
        runStartupStepsCancellingTheUserWizard(startup);
        EXPECT_TRUE(s.prompter.entries().isEmpty()) << s.prompter.last().toStdString();
        // Databases are now resolved against the user's data folder, not the shipped folder.
        EXPECT_EQ(Database::programDirectory(), QDir(data).absolutePath());
        EXPECT_EQ(viewOf<QueryView>(startup.foods(), "qryFoodDescDisplay").rowCount(), 4);

        QTest::mouseClick(startup.mainWindow().findChild<QLabel*>("btnHelp"), Qt::LeftButton);
        // Help opens the page in the shipped folder, passed to the desktop fake as its full path.
        EXPECT_EQ(s.desktop.opened, QStringList{QDir(shipped.path()).filePath("help/help.htm")});

        Seams second;
        {
            Startup again(folders, second.seams());
            // The lock lives with the data folder, so a second copy on the same folders is refused
            // with that folder named.
            EXPECT_FALSE(again.create());
        }
        EXPECT_EQ(second.prompter.errors(),
                  QStringList{QStringLiteral("Kelora is already running with the data in \"%1\".")
                                  .arg(QDir::toNativeSeparators(data + "/Data"))});
    }
    Database::undefine();
    QFile after(shipped.databasePath());
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    // Compared after undefine() and the Startup's scope end, so everything that could write has
    // finished.
    EXPECT_EQ(after.readAll(), before);
}

// Every list of named rows (food groups, recipe types, cuisines, both advanced search lists)
// stacks its row buttons in one order.
TEST_F(StartedProgram, ListDialogsStackTheirRowButtonsInOneOrder)
{
    // Builds every dialog up front so that findChildren on the main window can reach each list
    // dialog.
    startup.makeAllDialogs();
    const auto lists = startup.mainWindow().findChildren<TFormListDialog*>();
    QStringList titles;
    for (const TFormListDialog* list : lists) {
        // Lists that only let the user choose a row have no row buttons to compare.
        if (!list->findChild<QWidget*>("BtnCreate"))
            continue; // a list to choose from only (Select User)
        titles << list->dialogTitle();
        QList<const QWidget*> buttons;
        for (const char* name : {"BtnCreate", "BtnDelete", "BtnEdit"})
            buttons << list->findChild<QWidget*>(name);
        ASSERT_FALSE(buttons.contains(nullptr)) << list->dialogTitle().toStdString();
        // The y positions must strictly increase, so Create sits above Delete and Delete sits
        // above Edit.
        EXPECT_LT(buttons[0]->y(), buttons[1]->y()) << list->dialogTitle().toStdString();
        EXPECT_LT(buttons[1]->y(), buttons[2]->y()) << list->dialogTitle().toStdString();
    }
    // Sorted so the order of findChildren does not matter. The two advanced search lists share one
    // title, so it appears twice.
    titles.sort();
    EXPECT_EQ(titles, QStringList({"Advanced Search List", "Advanced Search List", "Cuisines",
                                   "Food Groups", "Recipe Types"}));
}

TEST_F(StartedProgram, PreferenceLinkStoresTheListOnOkAndRestoresItOnCancel)
{
    auto* link = startup.mainWindow().findChild<QLabel*>("btnPreference");
    ASSERT_TRUE(link);
    auto storedPreferences = [&] {
        return dir.scalar("SELECT COUNT(*) FROM \"Nutr_Preference.DB\"").toInt();
    };

    // Cancel runs first, while the table is still untouched; confirm then stores exactly one row.
    for (const bool confirm : {false, true}) {
        SCOPED_TRACE(confirm);
        ModalDialogDriver driver;
        driver.whenShown([&](QWidget* dialog) {
            auto* preferences = qobject_cast<TDialogPreference*>(dialog);
            ASSERT_TRUE(preferences);
            preferences->btnAddNutrientClick();
            // The new filter takes effect while the dialog is still open, before it is confirmed
            // or cancelled.
            EXPECT_EQ(startup.foods().nutrientFilter(), "Nutr_No=203");
            if (confirm)
                preferences->btnOkClick();
            else
                preferences->btnCancelClick();
        });
        QTest::mouseClick(link, Qt::LeftButton);
        EXPECT_EQ(driver.handled(), 1);
        EXPECT_EQ(storedPreferences(), confirm ? 1 : 0);
        // Cancel puts the filter back to empty; OK keeps the one added while the dialog was open.
        EXPECT_EQ(startup.foods().nutrientFilter(), confirm ? "Nutr_No=203" : "");
    }
}

TEST_F(StartedProgram, NewFoodMadeInTheWizardIsStoredWholeAndListed)
{
    startup.mainWindow().showPage("Foods");

    ModalDialogDriver driver;
    driver.whenShown([&](QWidget* dialog) {
        auto* wizard = qobject_cast<TDialogFood*>(dialog);
        ASSERT_TRUE(wizard);
        wizard->ShowFoodNamePage();
        QTest::keyClicks(dialog->findChild<QLineEdit*>("DBEditFoodName"), "Pear, raw");
        auto* groups = dialog->findChild<QComboBox*>("DBLookupComboBoxFoodGroup");
        groups->setFocus();
        // Moves down with the keyboard until the wanted group is shown, or until the last item, so
        // the loop always ends.
        while (groups->currentText() != "Fruits and Fruit Juices" &&
               groups->currentIndex() < groups->count() - 1)
            QTest::keyClick(groups, Qt::Key_Down);
        wizard->ShowNutrientValuesPage();
        dialog->findChild<QTabWidget*>("NutrientTabs")->setCurrentIndex(0); // All Nutrients
        // Registered inside the wizard's handler, before btnAddNutrientClick(), because that call
        // shows the value dialog modally.
        driver.whenShown([](QWidget* value) {
            QTest::keyClicks(value->findChild<QLineEdit*>("DBEditValue"), "0.36");
            PictureButtons::click(value, "BtnOk");
        });
        wizard->btnAddNutrientClick();
        PictureButtons::click(dialog, "BtnOk");
    });
    PictureButtons::click(&startup.mainWindow(), "BtnNewFood");

    // Two dialogs handled: the new-food wizard and the nutrient value dialog opened from it.
    EXPECT_EQ(driver.handled(), 2);
    EXPECT_TRUE(s.prompter.entries().isEmpty()) << s.prompter.last().toStdString();
    // The food's group code and its nutrient row are read straight from the tables, so both the
    // food and its value must have been stored.
    EXPECT_EQ(
        dir.scalar("SELECT FdGrp_Cd FROM \"FOOD_DES.DB\" WHERE \"Desc\" = 'Pear, raw'").toInt(),
        900);
    EXPECT_DOUBLE_EQ(
        dir.scalar("SELECT Nutr_Val FROM \"NUT_DATA.DB\" WHERE NDB_No = 9003 AND Nutr_No = 203")
            .toDouble(),
        0.36);
    QueryView& list = viewOf<QueryView>(startup.foods(), "qryFoodDescDisplay");
    // The list grows from four to five and selects the new food at row 0.
    EXPECT_EQ(list.rowCount(), 5);
    EXPECT_EQ(list.currentRow(), 0);
}

TEST_F(StartedProgram, TreeCommandsRunTheirDialogsAndSelectWhatWasMade)
{
    startup.mainWindow().showPage("Foods");
    TFoodsPage& page = startup.foodsPage();
    QTreeWidget* tree = page.tree();

    // "New Food Group" clicked, the name typed, OK clicked.
    ModalDialogDriver driver;
    driver.whenShown([](QWidget* dialog) {
        QTest::keyClicks(dialog->findChild<QLineEdit*>("DBEditFoodGroup"), "Nuts");
        PictureButtons::click(dialog, "BtnOk");
    });
    // Clicking the command entry opens the name dialog. After OK, the new group becomes the only
    // highlighted entry and the current one.
    TreeInput::click(tree, page.childEntry("Food Groups", "New Food Group"));
    EXPECT_EQ(TreeInput::highlighted(tree), QStringList{"Nuts"});
    EXPECT_EQ(tree->currentItem()->text(0), "Nuts");
    EXPECT_EQ(page.headerText(), "Food Group: Nuts");
    // The new group holds no foods, so the list is empty; the stored code is read back from the
    // table.
    EXPECT_EQ(viewOf<QueryView>(startup.foods(), "qryFoodDescDisplay").rowCount(), 0);
    EXPECT_EQ(dir.scalar("SELECT FdGrp_Cd FROM \"FD_GROUP.DB\" WHERE FdGrp_Desc = 'Nuts'").toInt(),
              1101);

    // "New Search" of the simple search reached by keys, the keyword typed, Enter.
    driver.whenShown([](QWidget* dialog) {
        auto* edit = dialog->findChild<QLineEdit*>("EditSearchSimple");
        QTest::keyClicks(edit, "APPLE");
        QTest::keyClick(edit, Qt::Key_Return);
    });
    TreeInput::click(tree, page.topEntry("Simple Search"));
    // Right opens the branch and Down moves to "New Search". Reaching that entry runs its dialog,
    // as the handled count of 2 below shows.
    TreeInput::key(tree, Qt::Key_Right); // opens the branch
    TreeInput::key(tree, Qt::Key_Down);  // "New Search"
    EXPECT_EQ(TreeInput::highlighted(tree), QStringList{"APPLE"});
    EXPECT_EQ(tree->currentItem()->text(0), "APPLE");
    EXPECT_EQ(page.headerText(), "Simple Search : APPLE");
    // Two fixture foods match the keyword, and they become the listed result.
    EXPECT_EQ(viewOf<QueryView>(startup.foods(), "qryFoodDescDisplay").rowCount(), 2);
    EXPECT_EQ(driver.handled(), 2);
    EXPECT_TRUE(s.prompter.entries().isEmpty()) << s.prompter.last().toStdString();
}

} // namespace
