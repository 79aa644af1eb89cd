/*
 * Builds the personal subject: each dialog gets a factory lambda holding references to the data
 * modules, the services and the owner, and is created only when its lazy holder is first used. The
 * Personal Info page reaches its dialogs through runner lambdas that go through those holders. The
 * Daily Intake page is given the holders themselves, and the Reports page is given the services
 * directly. Signals then link the pages: a saved user may lead to an offer to extend "My
 * Nutrients", and a newly selected user makes the Daily Intake page load its day again.
 */
#include "personal/PersonalSubject.h"

#include "foods/DataModuleFoods.h"
#include "foods/FoodsSubject.h"
#include "personal/DailyIntakePage.h"
#include "personal/DataModulePersonal.h"
#include "personal/DialogAddDailyIntakeFood.h"
#include "personal/DialogAddDailyIntakeRecipe.h"
#include "personal/DialogDailyIntake.h"
#include "personal/DialogEditDailyIntake.h"
#include "personal/DialogExportDiary.h"
#include "personal/DialogPeopleList.h"
#include "personal/DialogPersonalInfo.h"
#include "personal/DialogWeightEntry.h"
#include "personal/PersonalInfoPage.h"
#include "personal/ReportsPage.h"
#include "recipes/RecipesSubject.h"
#include "store/Prompter.h"

namespace {

// A user saved with goals for nutrients "My Nutrients" leaves out: the list is offered them,
// since the reports and the day totals list only its nutrients.
void offerGoalNutrients(const TDataModulePersonal& personal, TDataModuleFoods& foods,
                        Prompter& prompter)
{
    // Numbers and names are kept in step by index, and numbers doubles as the list of nutrients
    // already seen. If goalNutrients() yields number 5 twice, it is offered once, and a number
    // already in "My Nutrients" is never offered.
    QList<int> numbers;
    QStringList names;
    for (const auto& [number, name] : personal.goalNutrients()) {
        if (!foods.isPreferredNutrient(number) && !numbers.contains(number)) {
            numbers.append(number);
            names.append(name);
        }
    }
    // The question is asked only when at least one nutrient would be added; an empty list or any
    // answer but yes leaves the preferences untouched.
    if (numbers.isEmpty() ||
        !prompter.question("My Nutrients",
                           QStringLiteral("Add the nutrients with goals to \"My Nutrients\" "
                                          "(%1)? The reports and the day totals list the "
                                          "nutrients of that list.")
                               .arg(names.join(", ")),
                           Prompter::Icon::Question, Prompter::Preset::Yes))
        return;
    // Every offered number is added before a single save; if that save fails, DiscardPreferences
    // is called so the added numbers are not kept unsaved.
    for (int number : std::as_const(numbers))
        foods.AddPreferredNutrient(number);
    if (!foods.SavePreferences())
        foods.DiscardPreferences();
}

} // namespace

TPersonalSubject::TPersonalSubject(TDataModulePersonal& personal, TDataModuleFoods& foods,
                                   TDataModuleRecipes& recipes, TFoodsSubject& foodsSubject,
                                   TRecipesSubject& recipesSubject,
                                   const TFormImageContainer& images, const Services& services,
                                   QWidget* owner)
{
    // The lambdas below capture the objects these references name, not the Services struct, so
    // they do not depend on that struct after the constructor returns; runPreferences is copied
    // into the wizard factory for the same reason.
    Prompter& prompter = services.prompter;
    Clock& clock = services.clock;
    m_personalInfo.setFactory(
        [&personal, &foods, &images, &prompter, owner, run = services.runPreferences] {
            auto wizard =
                std::make_unique<TDialogPersonalInfo>(personal, foods, images, prompter, owner);
            wizard->setPreferenceRunner(run);
            return wizard;
        });
    m_dailyIntake.setFactory(
        [&personal, &foods, &recipes, &foodsSubject, &recipesSubject, &clock, &images, owner] {
            auto intake = std::make_unique<TDialogDailyIntake>(
                personal, foods, recipes, foodsSubject.foodGroups(), recipesSubject.recipeTypes(),
                recipesSubject.recipeCuisines(), clock, images, owner);
            // As soon as an intake dialog is made, and before any caller gets it, its food and
            // recipe menus are handed to the foods and recipes subjects.
            foodsSubject.followFoodMenu(intake->foodMenu());
            recipesSubject.followRecipeMenu(intake->recipeMenu());
            return intake;
        });
    m_addIntakeFood.setFactory([&foods, &prompter, &images, owner] {
        return std::make_unique<TDialogAddDailyIntakeFood>(foods, prompter, images, owner);
    });
    m_addIntakeRecipe.setFactory([&recipes, &prompter, &images, owner] {
        return std::make_unique<TDialogAddDailyIntakeRecipe>(recipes, prompter, images, owner);
    });
    m_exportDiary.setFactory([&prompter, &images, owner] {
        return std::make_unique<TDialogExportDiary>(prompter, images, owner);
    });
    m_editIntake.setFactory([&prompter, &images, owner] {
        return std::make_unique<TDialogEditDailyIntake>(prompter, images, owner);
    });
    m_weightEntry.setFactory([&prompter, &images, owner] {
        return std::make_unique<TDialogWeightEntry>(prompter, images, owner);
    });
    m_peopleList.setFactory([&personal, &images, owner] {
        return std::make_unique<TDialogPeopleList>(personal, images, owner);
    });

    m_personalInfoPage = new TPersonalInfoPage(personal, prompter, services.fileChooser, images);
    TPersonalInfoPage::DialogRunners people;
    // The runners capture this, so a holder is reached only when a button runs it, and a dialog is
    // first made at that moment.
    people.personalInfo = [this] { return m_personalInfo->execConfirmed(); };
    people.peopleList = [this] { return m_peopleList->execConfirmed(); };
    // A confirmed entry keeps the original WID and takes the day and weight from the dialog; a
    // cancelled dialog yields no entry, so the page changes nothing.
    people.weightEntry = [this](const WeightEntryT& entry,
                                const QString& unit) -> std::optional<WeightEntryT> {
        if (!m_weightEntry->ask(entry, unit))
            return std::nullopt;
        return WeightEntryT{entry.WID, m_weightEntry->day(), m_weightEntry->weight()};
    };
    m_personalInfoPage->setDialogRunners(people);
    // The page is also the context object, so this connection ends when the page is destroyed by
    // its host.
    QObject::connect(
        m_personalInfoPage, &TPersonalInfoPage::userSaved, m_personalInfoPage,
        [&personal, &foods, &prompter] { offerGoalNutrients(personal, foods, prompter); });

    m_dailyIntakePage = new TDailyIntakePage(
        personal, foods, recipes, m_dailyIntake, m_addIntakeFood, m_addIntakeRecipe, m_exportDiary,
        m_editIntake, prompter, services.fileChooser, services.printer, images);
    // Another user chosen: the day list is the new user's.
    QObject::connect(m_personalInfoPage, &TPersonalInfoPage::userSelected, m_dailyIntakePage,
                     &TDailyIntakePage::DailyIntakeDateChange);

    // The report views are open only while the Reports page is shown.
    m_reportsPage = new TReportsPage(personal, foods, prompter, services.fileChooser,
                                     services.printer, images, services.runPreferences);
}

TPersonalSubject::~TPersonalSubject() = default;

void TPersonalSubject::makeAllDialogs()
{
    m_personalInfo.get();
    m_dailyIntake.get();
    m_addIntakeFood.get();
    m_exportDiary.get();
    m_editIntake.get();
    m_weightEntry.get();
    m_addIntakeRecipe.get();
    m_peopleList.get();
}

TDialogDailyIntake& TPersonalSubject::dailyIntakeDialog()
{
    return *m_dailyIntake;
}
