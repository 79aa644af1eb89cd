/*
 * Builds the Recipes page and connects it to ten recipe dialogs held in TLazy members, to the
 * foods data module and to the foods subject. The constructor gives each lazy a factory. Factories
 * that need another dialog dereference that member, so asking for the recipe wizard also brings in
 * the types list, its edit dialog and the ingredient link dialog. The page gets runners that reach
 * each dialog through its lazy only when they run. followRecipeMenu lends the same search dialogs
 * to other subjects' recipe menus, and the accessors and makeAllDialogs bring dialogs in on
 * demand.
 */
#include "recipes/RecipesSubject.h"

#include "foods/DataModuleFoods.h"
#include "foods/FoodsPage.h"
#include "foods/FoodsSubject.h"
#include "recipes/DataModuleRecipes.h"
#include "recipes/DialogRecipe.h"
#include "recipes/DialogRecipeAdvancedSearch.h"
#include "recipes/DialogRecipeAdvancedSearchList.h"
#include "recipes/DialogRecipeCuisineEdit.h"
#include "recipes/DialogRecipeCuisines.h"
#include "recipes/DialogRecipeIngredientLink.h"
#include "recipes/DialogRecipeSimpleSearch.h"
#include "recipes/DialogRecipeTypeEdit.h"
#include "recipes/DialogRecipeTypes.h"
#include "recipes/DialogSaveHTM.h"
#include "recipes/RecipeMenu.h"
#include "recipes/RecipesPage.h"

TRecipesSubject::TRecipesSubject(TDataModuleRecipes& recipes, TRecipeFiles& files,
                                 TDataModuleFoods& foods, TFoodsSubject& foodsSubject,
                                 const TFormImageContainer& images, const Services& services,
                                 QWidget* owner)
    : m_page(new TRecipesPage(recipes, files, images, services.prompter, services.desktop)),
      m_recipes(recipes)
{
    // After a recipe is saved the Foods page's tree lists its own entry again.
    m_page->setFoodTree(foodsSubject.page()->tree());
    // The factories below outlive this constructor, so they capture the Prompter object by
    // reference rather than the Services argument.
    Prompter& prompter = services.prompter;
    // The page's notice follows "My Nutrients"; its button opens the preferences.
    const auto showNotice = [this, &foods] {
        // The notice shows only while the foods module reports no preferred nutrients.
        m_page->showMyNutrientsNotice(!foods.hasPreferredNutrients());
    };
    // With m_page as the context object, Qt drops this connection when the page is destroyed.
    QObject::connect(&foods, &TDataModuleFoods::preferredNutrientsChanged, m_page, showNotice);
    // Run once now so the notice is right before any change signal arrives.
    showNotice();
    QObject::connect(m_page, &TRecipesPage::myNutrientsRequested, m_page,
                     [run = services.runPreferences] {
                         // runPreferences may be left empty, and calling an empty std::function
                         // throws, so an empty one makes the button do nothing.
                         if (run)
                             run();
                     });

    // Cuisines and types, each list after the edit dialog it opens; the ingredient link dialog
    // over the food list and the food pickers; the wizard after the types list and the link
    // dialog it opens; the searches, each list after the search dialog it opens.
    m_cuisineEdit.setFactory([&recipes, &images, &prompter, owner] {
        return std::make_unique<TDialogRecipeCuisineEdit>(recipes, images, prompter, owner);
    });
    m_cuisines.setFactory([this, &recipes, &images, owner] {
        // Dereferencing m_cuisineEdit here makes the edit dialog first when it is not made yet, so
        // the list is built with the dialog it opens.
        return std::make_unique<TDialogRecipeCuisines>(recipes, *m_cuisineEdit, images, owner);
    });
    m_typeEdit.setFactory([&recipes, &images, &prompter, owner] {
        return std::make_unique<TDialogRecipeTypeEdit>(recipes, images, prompter, owner);
    });
    m_types.setFactory([this, &recipes, &images, owner] {
        return std::make_unique<TDialogRecipeTypes>(recipes, *m_typeEdit, images, owner);
    });
    m_ingredientLink.setFactory([&recipes, &foods, &foodsSubject, &images, owner] {
        auto link = std::make_unique<TDialogRecipeIngredientLink>(
            recipes, foods, foodsSubject.foodGroups(), images, owner);
        // The link dialog's food menu button is handed to the foods subject before the dialog is
        // returned, so the link dialog uses the foods subject's food menu.
        foodsSubject.followFoodMenu(link->foodMenuButton());
        return link;
    });
    m_wizard.setFactory([this, &recipes, &foods, &images, &prompter, owner] {
        // Needs both the types list and the link dialog, so the first use of the wizard makes
        // those, and the type edit dialog behind the list, first.
        return std::make_unique<TDialogRecipe>(recipes, foods, *m_types, *m_ingredientLink, images,
                                               prompter, owner);
    });
    m_simpleSearch.setFactory([&recipes, &images, owner] {
        return std::make_unique<TDialogRecipeSimpleSearch>(recipes, images, owner);
    });
    m_advancedSearch.setFactory([&recipes, &foods, &images, &prompter, owner] {
        return std::make_unique<TDialogRecipeAdvancedSearch>(recipes, foods, images, prompter,
                                                             owner);
    });
    m_advancedSearchList.setFactory([this, &recipes, &images, owner] {
        // Built over the advanced search dialog, which this dereference makes first if needed.
        return std::make_unique<TDialogRecipeAdvancedSearchList>(recipes, *m_advancedSearch, images,
                                                                 owner);
    });
    // services is captured by copy here, so the file chooser, prompter and program folder stay
    // reachable after the caller's Services is gone.
    m_saveHtm.setFactory([&files, services, &images, owner] {
        return std::make_unique<TDialogSaveHTM>(files, services.fileChooser, services.prompter,
                                                services.programDir, images, owner);
    });

    // Each runner dereferences its lazy only when called, so a page action makes just the dialogs
    // it opens.
    TRecipesPage::DialogRunners runners;
    runners.recipeWizard = [this] { return m_wizard->execConfirmed(); };
    runners.cuisineEdit = [this] { return m_cuisineEdit->execConfirmed(); };
    runners.cuisines = [this] {
        // Set on every run from the page, because the same dialog is also handed out by
        // recipeCuisines().
        m_cuisines->setListButtonsVisible(true);
        return m_cuisines->execConfirmed();
    };
    runners.typeEdit = [this] { return m_typeEdit->execConfirmed(); };
    runners.types = [this] {
        m_types->setListButtonsVisible(true);
        return m_types->execConfirmed();
    };
    // The HTML view's result is not passed back to the page.
    runners.htmlView = [this] { m_saveHtm->execDialog(); };
    runners.simpleSearch = [this] { return m_simpleSearch->execConfirmed(); };
    runners.advancedSearch = [this] { return m_advancedSearch->execConfirmed(); };
    runners.advancedSearchList = [this] { return m_advancedSearchList->execConfirmed(); };
    m_page->setDialogRunners(runners);
}

// Defaulted here, where every dialog type is complete; the header only declares them.
TRecipesSubject::~TRecipesSubject() = default;

void TRecipesSubject::followRecipeMenu(TRecipeMenu* menu)
{
    // The keyword just entered is searched; searches made in the list are stored when it is
    // confirmed (and the chosen one runs) or dropped when it is cancelled. Either way the
    // Recipes page's tree then shows the keywords and searches as they are now.
    menu->setSearchRunners(
        {[this] {
             // Stays empty when the search is cancelled, so the menu gets an empty keyword for no
             // search.
             QString keyword;
             if (m_simpleSearch->execConfirmed()) {
                 keyword = m_simpleSearch->keyword();
                 m_recipes.ShowRecipesByName(keyword);
             }
             // Refreshed whether or not the search was confirmed.
             m_page->refreshSearchNodes();
             return keyword;
         },
         [this] {
             // The list hands each chosen search name to this callback, which runs it through the
             // recipes data module; the name it returns goes back to the menu.
             const QString ran = m_advancedSearchList->runChosenSearch(
                 [this](const QString& name) { m_recipes.RunRecipeAdvancedSearch(name); });
             m_page->refreshSearchNodes();
             return ran;
         }});
    QObject::connect(menu, &TRecipeMenu::listed, m_page, &TRecipesPage::showMenuListing);
}

void TRecipesSubject::makeAllDialogs()
{
    // Called in dependency order, though each factory would make what it dereferences anyway.
    m_cuisineEdit.get();
    m_cuisines.get();
    m_typeEdit.get();
    m_types.get();
    m_ingredientLink.get();
    m_wizard.get();
    m_simpleSearch.get();
    m_advancedSearch.get();
    m_advancedSearchList.get();
    m_saveHtm.get();
}

TDialogRecipeTypes& TRecipesSubject::recipeTypes()
{
    // The first call makes the types list together with its edit dialog.
    return *m_types;
}

TDialogRecipeCuisines& TRecipesSubject::recipeCuisines()
{
    return *m_cuisines;
}

TDialogRecipe& TRecipesSubject::recipeWizard()
{
    return *m_wizard;
}

TDialogSaveHTM& TRecipesSubject::saveHtmDialog()
{
    return *m_saveHtm;
}
