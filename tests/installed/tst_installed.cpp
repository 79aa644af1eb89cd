#include "app/FormMain.h"
#include "app/ProgramFolders.h"
#include "app/Startup.h"
#include "personal/DailyIntakePage.h"
#include "store/Database.h"
#include "support/FakeSeams.h"
#include "support/ModalDialogDriver.h"
#include "support/PictureButtons.h"
#include "support/ScriptedPrompter.h"
#include "support/WidgetInput.h"
#include "tools/SqliteConnection.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcessEnvironment>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace WidgetInput;

namespace {

const QDate Today(2026, 12, 10);

// One line of text per row of sql on the database at path, fields joined by " | ".
QStringList rows(const QString& path, const QString& sql)
{
    SqliteConnection db;
    QString error;
    EXPECT_TRUE(db.openExisting(path, &error)) << error.toStdString();
    QStringList out;
    for (const QStringList& row : db.rows(sql, &error))
        out << row.join(" | ");
    EXPECT_EQ(error, QString());
    return out;
}

struct Seams
{
    ScriptedPrompter prompter;
    FakeFileChooser files;
    FakeDesktopOpener desktop;
    FixedClock clock{Today};
    Startup::Seams seams() { return {prompter, files, desktop, clock}; }
};

// The first user, typed into the new-user wizard that the first start opens.
void addFirstUser(QWidget* wizard)
{
    QTest::mouseClick(child<QLabel>(wizard, "lblGeneralProfile"), Qt::LeftButton);
    retype(child<QLineEdit>(wizard, "DBEditName"), "Ann Lee");
    chooseByKeys(child<QComboBox>(wizard, "DBLookupComboBoxGender"), "Female");
    chooseByKeys(child<QComboBox>(wizard, "DBLookupComboBoxMeasureSystem"), "Metric");
    retype(child<QLineEdit>(wizard, "DBEditHeight"), "165");
    QTest::mouseClick(child<QLabel>(wizard, "lblWeightGoal"), Qt::LeftButton);
    retype(child<QLineEdit>(wizard, "DBEditWeight"), "62.5");
    retype(child<QLineEdit>(wizard, "DBEditTargetWeight"), "58");
    PictureButtons::click(wizard, "BtnOk");
}

} // namespace

// The package as scripts/test-package.sh leaves it: installed with its binary in
// $KELORA_INSTALLED_BINARY_DIR, and the installed program started once with this process's HOME,
// which made the user's data folder. The program's start-up, given that binary folder and this
// environment, finds the shipped files and that folder; a user, a food and an intake saved there
// are read back by a second start.
TEST(InstalledPackage, UsersFolderKeepsAUserAFoodAndAnIntakeForTheNextStart)
{
    const QString bin = qEnvironmentVariable("KELORA_INSTALLED_BINARY_DIR");
    ASSERT_FALSE(bin.isEmpty())
        << "KELORA_INSTALLED_BINARY_DIR names the installed binary's folder";
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const ProgramFolders folders = ProgramFolders::locate(bin, environment);
    ASSERT_TRUE(folders.installed());
    EXPECT_EQ(folders.shared(), QDir::cleanPath(bin + "/../share/kelora"));
    EXPECT_EQ(folders.data(), ProgramFolders::userDataFolder(environment));
    EXPECT_TRUE(folders.data().startsWith(environment.value("HOME") + "/"));
    const QString database = Database::databasePath(folders.data());
    ASSERT_TRUE(QFileInfo(database).isFile()) << "the installed program made no user database";

    {
        Seams s;
        Startup startup(folders, s.seams());
        ASSERT_TRUE(startup.create());
        startup.mainWindow().show();
        ModalDialogDriver driver;
        driver.whenShown(addFirstUser);
        startup.mainWindow().runStartupSteps();
        ASSERT_EQ(driver.handled(), 1);

        // A food of the user's own, through the food wizard.
        startup.mainWindow().showPage("Foods");
        driver.whenShown([&](QWidget* wizard) {
            QTest::mouseClick(child<QLabel>(wizard, "lblFoodNameAndGroup"), Qt::LeftButton);
            retype(child<QLineEdit>(wizard, "DBEditFoodName"), "Oat bread, home-baked");
            chooseByKeys(child<QComboBox>(wizard, "DBLookupComboBoxFoodGroup"), "Baked Products");
            PictureButtons::click(wizard, "BtnOk");
        });
        PictureButtons::click(&startup.mainWindow(), "BtnNewFood");
        ASSERT_EQ(driver.handled(), 2);

        // An intake of a shipped food, through the two dialogs of the Daily Intake page.
        startup.mainWindow().showPage("DailyIntake");
        driver.whenShown([](QWidget* dialog) {
            clickRow(child<QTableView>(dialog, "DBGridFoods"), "Butter, salted");
            PictureButtons::click(dialog, "BtnOk");
        });
        driver.whenShown([](QWidget* dialog) {
            clickRadio(dialog, "RadioButtonBreakfast");
            QTest::keyClicks(child<QLineEdit>(dialog, "EditAmount"), "2");
            PictureButtons::click(dialog, "BtnOk");
        });
        PictureButtons::click(&startup.mainWindow(), "btnNewDailyIntake");
        ASSERT_EQ(driver.handled(), 4);
        EXPECT_TRUE(s.prompter.entries().isEmpty()) << s.prompter.last().toStdString();
    }
    Database::undefine();

    EXPECT_EQ(rows(database, "SELECT Name, Gender, Height, Weight FROM \"PersonInfo.db\""),
              QStringList{"Ann Lee | Female | 165.0 | 62.5"});
    EXPECT_EQ(rows(database, "SELECT g.FdGrp_Desc FROM \"FOOD_DES.DB\" AS f JOIN "
                             "\"FD_GROUP.DB\" AS g USING (FdGrp_Cd) WHERE f.\"Desc\" = "
                             "'Oat bread, home-baked'"),
              QStringList{"Baked Products"});
    EXPECT_EQ(rows(database, "SELECT \"Food/Recipe\", \"Date\", MealType, Amount, (SELECT "
                             "COUNT(*) > 50 FROM \"DI_Nutr.db\" AS n WHERE n.DIntake_ID = "
                             "d.DIntake_ID) FROM \"DIntake.DB\" AS d"),
              QStringList{"Butter, salted | 2026-12-10 | Breakfast | 2.0 | 1"});

    // The next start chooses Ann and shows her day.
    {
        Seams s;
        Startup startup(folders, s.seams());
        ASSERT_TRUE(startup.create());
        startup.mainWindow().show();
        ModalDialogDriver driver;
        driver.whenShown([](QWidget* dialog) { PictureButtons::click(dialog, "BtnOk"); });
        startup.mainWindow().runStartupSteps();
        ASSERT_EQ(driver.handled(), 1);
        EXPECT_EQ(column(startup.dailyIntakePage().grid()), QStringList{"Butter, salted"});
        EXPECT_TRUE(s.prompter.entries().isEmpty()) << s.prompter.last().toStdString();
    }
    Database::undefine();
}
