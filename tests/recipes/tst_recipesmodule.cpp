/*
 * Checks TDataModuleRecipes against a temporary program folder seeded with three recipes. It
 * covers listing and searching, the rows shown for the selected recipe, new recipe numbers,
 * deleting, editing through working copies of the rows, and the calculation of nutrient totals
 * from linked foods. The fixture writes the seed rows into the stored tables, then creates the
 * foods module, then the recipes module built over it and over a ScriptedPrompter. The prompter
 * records every message and gives each question its scripted answer. An edit works on the
 * AddEditOnly tables, which are filled from the stored rows when the edit begins and written back
 * on save. Each test reads the stored tables with plain SQL to see exactly what a save, delete or
 * cancel left behind.
 */
#include "foods/DataModuleFoods.h"
#include "recipes/DataModuleRecipes.h"
#include "store/Database.h"
#include "store/QueryView.h"
#include "store/SearchTables.h"
#include "store/TableView.h"
#include "support/ModuleViews.h"
#include "support/ScriptedPrompter.h"
#include "support/TempProgramDir.h"

#include <QSqlQuery>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// The calculation shows exactly this text when an ingredient has no link, and the tests compare it
// verbatim.
const QString NotLinked =
    QStringLiteral("Can't Calculate becuase One or more Ingredient are not Linked");

// Three stored recipes (numbers 1, 2 and 7) with cuisines, types, ingredients and nutrients, over
// the recipe food fixture: cheddar (no measures; protein 10 and energy 403 per 100 g), whole milk
// (cup 240 g; protein 4, fat 3.25, energy 61) and apples.
const char* const Seed[] = {
    "INSERT INTO \"Recipe_Cuisine.DB\" (Cuisine) VALUES ('American'), ('Chef''s'), ('Thai')",
    "INSERT INTO \"Recipe_Types.DB\" (\"Recipe Type\") VALUES ('Breakfast'), ('Dessert'), "
    "('Snack')",
    "INSERT INTO \"Recipe_Des.DB\" (R_ID, \"Recipe Name\", Cuisine_ID, \"Number of Serves\") "
    "VALUES (1, 'Pancakes', 1, 4), (2, 'cheese toast', 2, 0), (7, 'Apple Pie', 1, NULL)",
    "INSERT INTO \"Recipe_DesAndTypes.DB\" (RTYPE_ID, R_ID) VALUES (1, 1), (2, 1), (1, 2), (2, 7)",
    "INSERT INTO \"Recipe_Ingredients.DB\" (\"Ingredient Name\", R_ID, Quantity, Unit, NDB_No, "
    "NDB_ByGram, NDB_Quantity, NDB_Weight_ID, WeightInGram) VALUES "
    "('flour', 1, 2, 'cups', NULL, NULL, NULL, NULL, NULL), "
    "('milk', 1, 1, 'cup', 1077, 0, 1, 1, 240), "
    "('cheddar', 2, NULL, 'slice', 1009, 1, NULL, NULL, 100), "
    "('apples', 7, 3, '', 9003, 0, 3, 4, 546)",
    "INSERT INTO \"Recipe_NUT_DATA.DB\" (R_ID, Nutr_No, Nutr_Val) VALUES "
    "(1, 203, 12), (1, 208, 500), (2, 203, 10), (7, 208, 300)",
};

// Each test gets its own folder and modules. The members are declared in build order: the folder,
// then the prompter, then the foods module before the recipes module that takes it. They are
// destroyed in reverse order.
class RecipesModule : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // seeded() is called here, not in a constructor, so the override in a derived fixture
        // takes effect.
        ASSERT_TRUE(dir.isValid()) << dir.error().toStdString();
        for (const char* sql : Seed) {
            if (seeded()) {
                ASSERT_TRUE(dir.exec(sql)) << sql;
            }
        }
        // Both modules open after the seed rows are in place, the foods module first because the
        // recipes module is built over it.
        ASSERT_TRUE(foods.DataModuleCreate(dir.path()));
        ASSERT_TRUE(recipes.DataModuleCreate(dir.path()));
        // Creating the modules must show nothing; if it did, the last entry is printed.
        ASSERT_TRUE(prompter.entries().isEmpty()) << prompter.last().toStdString();
    }

    virtual bool seeded() const { return true; }

    // The names listed, the list read to its end.
    QStringList listed() const
    {
        QStringList names;
        QueryView& list = viewOf<QueryView>(recipes, "qryRecipeDescDisplay");
        // The view fetches in pages, so every page is fetched before the rows are read; rowCount
        // alone may cover only the first page.
        while (list.canFetchMore())
            list.fetchMore();
        for (int row = 0; row < list.rowCount(); ++row)
            names << list.valueAt(row, "Recipe Name").toString();
        return names;
    }

    // Makes the recipe named name the list's current recipe.
    void select(const QString& name)
    {
        QueryView& list = viewOf<QueryView>(recipes, "qryRecipeDescDisplay");
        // A view that isn't active has listed nothing yet, so all recipes are listed first.
        if (!list.isActive())
            recipes.ShowAllRecipes();
        for (int row = 0; row < list.rowCount(); ++row)
            if (list.valueAt(row, "Recipe Name").toString() == name) {
                list.moveTo(row);
                return;
            }
        FAIL() << "not listed: " << name.toStdString();
    }

    void beginEdit(const QString& name)
    {
        select(name);
        // LocateSelectedRecipe must find the list's current recipe before BeginEditRecipe copies
        // its rows into the working tables.
        ASSERT_TRUE(recipes.LocateSelectedRecipe("Recipe Edit"));
        ASSERT_TRUE(recipes.BeginEditRecipe());
    }

    // Every stored row of the recipe, ingredient, nutrient and type link tables, as text.
    QString storedRows() const
    {
        QString all;
        // In SQLite, || with a NULL gives NULL and group_concat skips NULLs, so coalesce writes
        // '-' for empty columns; otherwise a row without a food or cuisine would drop out of the
        // text.
        for (const char* sql :
             {"SELECT group_concat(R_ID || '|' || \"Recipe Name\" || '|' || "
              "coalesce(Cuisine_ID, '-'), ';') FROM \"Recipe_Des.DB\"",
              "SELECT group_concat(R_ING_ID || '|' || R_ID || '|' || \"Ingredient Name\" || '|' "
              "|| coalesce(NDB_No, '-') || '|' || coalesce(WeightInGram, '-'), ';') FROM "
              "\"Recipe_Ingredients.DB\"",
              "SELECT group_concat(ID || '|' || R_ID || '|' || Nutr_No || '|' || Nutr_Val, ';') "
              "FROM \"Recipe_NUT_DATA.DB\"",
              "SELECT group_concat(ID || '|' || R_ID || '|' || RTYPE_ID, ';') FROM "
              "\"Recipe_DesAndTypes.DB\""})
            all += dir.scalar(sql).toString() + "\n";
        return all;
    }

    int count(const QString& sql) const { return dir.scalar(sql).toInt(); }

    // Appends a working ingredient, linked to food in grams when food is not 0.
    void addIngredient(const QString& name, int food = 0, double grams = 0)
    {
        // The row goes into the working ingredient table, takes the current recipe's R_ID, and is
        // posted before it is linked, because LinkIngredient acts on the current working row.
        TableView& work = recipes.tblRecipeIngredientsAddEditOnly();
        work.append();
        work.setValue("Ingredient Name", name);
        work.setValue("R_ID", recipes.tblRecipeDesc().value("R_ID"));
        ASSERT_TRUE(work.post());
        if (food != 0) {
            ASSERT_TRUE(recipes.LinkIngredient(food, grams, true, QVariant(), grams));
        }
    }

    // Appends a working nutrient row typed by hand.
    void addNutrient(int nutrient, double value)
    {
        // Hand-typed rows show whether a calculation replaced the working nutrients or left them
        // as they were.
        TableView& nutrients = recipes.tblRecipeNutrAddEditOnly();
        nutrients.append();
        nutrients.setValue("Nutr_No", nutrient);
        nutrients.setValue("Nutr_Val", value);
        ASSERT_TRUE(nutrients.post());
    }

    // The working nutrient rows as "number=value".
    QStringList workingNutrients() const
    {
        QStringList out;
        const TableView& rows = recipes.tblRecipeNutrAddEditOnly();
        for (int row = 0; row < rows.rowCount(); ++row)
            out << QString::number(rows.valueAt(row, "Nutr_No").toInt()) + "=" +
                       QString::number(rows.valueAt(row, "Nutr_Val").toDouble());
        return out;
    }

    TempProgramDir dir{"sr-recipes"};
    ScriptedPrompter prompter;
    TDataModuleFoods foods{prompter};
    TDataModuleRecipes recipes{foods, prompter};
};

class EmptyRecipes : public RecipesModule
{
protected:
    // No seed rows are written, so the module starts with none of the three recipes, their
    // cuisines or types.
    bool seeded() const override { return false; }
};

TEST_F(EmptyRecipes, FirstRecipeIsNumberOneAndThereIsNothingToDelete)
{
    EXPECT_EQ(recipes.NewRecipeID(), 1);
    recipes.ShowAllRecipes();
    EXPECT_TRUE(listed().isEmpty());
    // With an empty list nothing is selected, so delete shows one message and asks no question.
    recipes.DeleteRecipe();
    EXPECT_EQ(prompter.messages(), QStringList{"No Selected Recipe to Delete"});
    EXPECT_TRUE(recipes.GetCuisineNames().isEmpty());
}

TEST_F(RecipesModule, ListsAreSortedByNameAndNamesAreOnlyText)
{
    struct Case
    {
        void (TDataModuleRecipes::*show)(const QString&);
        const char* argument;
        QStringList expected;
    };
    // Type and cuisine lists match the stored name exactly, so "american" lists nothing, while a
    // name search matches anywhere in any case. "p_e" matches Pie, and "c%s" matches both cheese
    // toast and Pancakes. Lists sort without regard to case, so "cheese toast" falls between
    // "Apple Pie" and "Pancakes".
    const Case cases[] = {
        {&TDataModuleRecipes::ShowRecipesByType, "Breakfast", {"cheese toast", "Pancakes"}},
        {&TDataModuleRecipes::ShowRecipesByType, "Dessert", {"Apple Pie", "Pancakes"}},
        {&TDataModuleRecipes::ShowRecipesByType, "Snack", {}},
        {&TDataModuleRecipes::ShowRecipesByCuisine, "American", {"Apple Pie", "Pancakes"}},
        {&TDataModuleRecipes::ShowRecipesByCuisine, "Chef's", {"cheese toast"}},
        {&TDataModuleRecipes::ShowRecipesByCuisine, "american", {}},
        // The keyword in any case, at the start, in the middle or at the end of the name.
        {&TDataModuleRecipes::ShowRecipesByName, "PAN", {"Pancakes"}},
        {&TDataModuleRecipes::ShowRecipesByName, "EsE t", {"cheese toast"}},
        {&TDataModuleRecipes::ShowRecipesByName, "pIE", {"Apple Pie"}},
        // % and _ are wildcards; a quote is only text.
        {&TDataModuleRecipes::ShowRecipesByName, "p_e", {"Apple Pie"}},
        {&TDataModuleRecipes::ShowRecipesByName, "c%s", {"cheese toast", "Pancakes"}},
        {&TDataModuleRecipes::ShowRecipesByName, "Pie' OR '1'='1", {}},
        {&TDataModuleRecipes::ShowRecipesByName, "", {"Apple Pie", "cheese toast", "Pancakes"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        (recipes.*c.show)(c.argument);
        EXPECT_EQ(listed(), c.expected);
    }
    // A recipe of two types is listed once among all recipes, with its cuisine's name.
    recipes.ShowAllRecipes();
    EXPECT_EQ(listed(), QStringList({"Apple Pie", "cheese toast", "Pancakes"}));
    // The current row's cuisine number is shown by its name, American.
    EXPECT_EQ(viewOf<QueryView>(recipes, "qryRecipeDescDisplay").asString("CuisineDesc"),
              "American");
    EXPECT_TRUE(prompter.entries().isEmpty());
    EXPECT_EQ(recipes.GetCuisineNames(), QStringList({"American", "Chef's", "Thai"}));
    EXPECT_EQ(recipes.GetRecipeTypeNames(), QStringList({"Breakfast", "Dessert", "Snack"}));
}

// Lists longer than a page are read a page at a time and hold exactly what the whole statement
// holds, in name order: all recipes counted at once, a name search as the list is scrolled.
TEST_F(RecipesModule, LongListsHoldEveryRecipeInNameOrder)
{
    // Adds 700 recipes, numbers 101 to 800, named "soup" or "Stew" with a three-digit number.
    // Since 701 is prime, (i * 37) % 701 gives each one a different number and stores them out of
    // name order. The mixed case tests the case-blind sort.
    ASSERT_TRUE(
        dir.exec("WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE "
                 "i < 700) INSERT INTO \"Recipe_Des.DB\" (R_ID, \"Recipe Name\") SELECT "
                 "100 + i, printf('%s %03d', CASE i % 3 WHEN 0 THEN 'soup' ELSE 'Stew' END, "
                 "(i * 37) % 701) FROM k"));
    // The expected list is the whole statement's result in the module's order: by name without
    // regard to case, then by number.
    const auto stored = [&](const QString& where) {
        return dir
            .scalar("SELECT group_concat(n, '|') FROM (SELECT \"Recipe Name\" AS n FROM "
                    "\"Recipe_Des.DB\" " +
                    where + " ORDER BY \"Recipe Name\" COLLATE KL_NOCASE, R_ID)")
            .toString()
            .split('|');
    };
    recipes.ShowAllRecipes();
    // 703 is the 700 added plus the 3 seeded; listing all gives the full count at once even though
    // rows still arrive in pages.
    EXPECT_EQ(viewOf<QueryView>(recipes, "qryRecipeDescDisplay").rowCount(), 703)
        << "counted at once";
    EXPECT_EQ(listed(), stored(""));
    recipes.ShowRecipesByName("S");
    // The name search holds only its first page of 256 rows; listed() fetches the rest, and the
    // whole must match the full statement in order.
    EXPECT_EQ(viewOf<QueryView>(recipes, "qryRecipeDescDisplay").rowCount(), 256)
        << "a page, then more as the list is scrolled";
    EXPECT_EQ(listed(), stored("WHERE lower(\"Recipe Name\") LIKE '%s%'"));
    EXPECT_TRUE(prompter.entries().isEmpty()) << prompter.last().toStdString();
}

// An advanced search with a type rule reads recipes in name order when its rules are met often
// enough there, and otherwise starts from the recipes of the type and sorts them: the list is
// the same either way, the one the plain statement gives.
TEST_F(RecipesModule, AdvancedSearchListsTheSameInNameOrderAndFromItsTypes)
{
    // 2,000 more recipes, every one a snack, every 40th a dessert too; every other one has
    // chicken in it.
    ASSERT_TRUE(dir.exec(
        "WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < 2000) "
        "INSERT INTO \"Recipe_Des.DB\" (R_ID, \"Recipe Name\") SELECT 100 + i, printf('%s %04d', "
        "CASE i % 3 WHEN 0 THEN 'bowl' ELSE 'Bake' END, (i * 37) % 2003) FROM k"));
    // Type 3 is Snack and type 2 Dessert by seed order, so every added recipe is a snack, and the
    // 50 added numbers divisible by 40, 120 to 2080, are desserts too.
    ASSERT_TRUE(dir.exec("INSERT INTO \"Recipe_DesAndTypes.DB\" (RTYPE_ID, R_ID) SELECT 3, R_ID "
                         "FROM \"Recipe_Des.DB\" WHERE R_ID > 100 UNION ALL SELECT 2, R_ID FROM "
                         "\"Recipe_Des.DB\" WHERE R_ID > 100 AND R_ID % 40 = 0"));
    // Even numbers get 'Chicken breast' and odd ones 'rice', so the CHICK rule keeps half; every
    // number divisible by 40 is even, so each added dessert has chicken.
    ASSERT_TRUE(dir.exec("INSERT INTO \"Recipe_Ingredients.DB\" (\"Ingredient Name\", R_ID) SELECT "
                         "CASE R_ID % 2 WHEN 0 THEN 'Chicken breast' ELSE 'rice' END, R_ID FROM "
                         "\"Recipe_Des.DB\" WHERE R_ID > 100"));
    // Energy (R_ID * 37) % 3000 runs from 0 to 2999, so the under-2500 rule drops some of both
    // snacks and desserts.
    ASSERT_TRUE(
        dir.exec("INSERT INTO \"Recipe_NUT_DATA.DB\" (R_ID, Nutr_No, Nutr_Val) SELECT R_ID, "
                 "208, (R_ID * 37) % 3000 FROM \"Recipe_Des.DB\" WHERE R_ID > 100"));
    SearchTables& searches = recipes.recipeSearches();
    // Both stored searches hold the same three rules, an ingredient containing CHICK, a type and
    // energy (nutrient 208) under 2500; only the type text differs.
    const auto store = [&](const QString& name, const QString& type) {
        ASSERT_TRUE(searches.beginNewSearch());
        searches.searchesView().setValue("S_NAME", name);
        ASSERT_TRUE(searches.addRule("Ingredients", "contains", "CHICK", ""));
        ASSERT_TRUE(searches.addRule("RecipeType", "is", type, ""));
        ASSERT_TRUE(searches.addRule("Energy", "<", "2500", "208"));
        ASSERT_TRUE(searches.postSearch());
    };
    store("snacks", "snack");
    store("desserts", "dess");
    ASSERT_TRUE(searches.save());
    // The same three rules written by hand, with type and ingredient matched case-blind anywhere
    // in the text, sorted like the module's list.
    const auto plain = [&](const QString& type) {
        return dir
            .scalar("SELECT group_concat(n, '|') FROM (SELECT r.\"Recipe Name\" AS n FROM "
                    "\"Recipe_Des.DB\" AS r WHERE r.R_ID IN (SELECT l.R_ID FROM "
                    "\"Recipe_DesAndTypes.DB\" AS l JOIN \"Recipe_Types.DB\" AS t USING (RTYPE_ID) "
                    "WHERE lower(t.\"Recipe Type\") LIKE '%" +
                    type +
                    "%') AND r.R_ID IN (SELECT R_ID FROM \"Recipe_Ingredients.DB\" WHERE "
                    "lower(\"Ingredient Name\") LIKE '%chick%') AND r.R_ID IN (SELECT R_ID FROM "
                    "\"Recipe_NUT_DATA.DB\" WHERE Nutr_No = 208 AND Nutr_Val < 2500) ORDER BY "
                    "r.\"Recipe Name\" COLLATE KL_NOCASE, r.R_ID)")
            .toString()
            .split('|');
    };
    const QueryView& list = viewOf<QueryView>(recipes, "qryRecipeDescDisplay");
    recipes.RunRecipeAdvancedSearch("snacks");
    // The unary plus in "+r.R_ID IN" keeps SQLite from driving the search by that term's index,
    // which marks the plan that reads recipes in name order.
    EXPECT_TRUE(list.statement().contains("+r.R_ID IN")) << "read in name order";
    EXPECT_EQ(listed(), plain("snack"));
    EXPECT_EQ(listed().size(), 835);
    recipes.RunRecipeAdvancedSearch("desserts");
    EXPECT_FALSE(list.statement().contains("+r.R_ID IN")) << "started from the desserts";
    EXPECT_EQ(listed(), plain("dess"));
    // Only 39 desserts pass all three rules, against 835 snacks, so the dessert search is the one
    // that starts from its type.
    EXPECT_EQ(listed().size(), 39);
    EXPECT_TRUE(prompter.entries().isEmpty()) << prompter.last().toStdString();
}

TEST_F(RecipesModule, SelectedRecipeShowsItsTypesIngredientsAndValuesPerServe)
{
    select("Pancakes");
    auto column = [](const TableView& rows, const char* field) {
        QStringList out;
        for (int row = 0; row < rows.rowCount(); ++row)
            out << rows.valueAt(row, field).toString();
        return out;
    };
    EXPECT_EQ(column(viewOf(recipes, "tblRecipeDesAndTypesDisplay"), "TypeDesc"),
              QStringList({"Breakfast", "Dessert"}));
    const TableView& ingredients = viewOf(recipes, "tblRecipeIngredientsDisplay");
    EXPECT_EQ(column(ingredients, "Ingredient Name"), QStringList({"flour", "milk"}));
    // flour has no food link, so its food columns are empty and Linked reads NO; milk's link shows
    // its food and measure.
    EXPECT_EQ(column(ingredients, "NDB_FoodDesc"), QStringList({"", "Milk, whole"}));
    EXPECT_EQ(column(ingredients, "NDB_Unit"), QStringList({"", "cup"}));
    EXPECT_EQ(column(ingredients, "Linked"), QStringList({"NO", "YES"}));
    const TableView& nutrients = viewOf(recipes, "tblRecipeNutrDisplay");
    EXPECT_EQ(column(nutrients, "NutrDesc"), QStringList({"Protein", "Energy"}));
    // Pancakes serves 4, so 12 protein gives 3 and 500 energy gives 125 per serve.
    EXPECT_EQ(column(nutrients, "Serve_Val"), QStringList({"3", "125"}));

    // No number of serves, or 0 of them: totals without values per serve.
    for (const char* name : {"cheese toast", "Apple Pie"}) {
        select(name);
        ASSERT_EQ(nutrients.rowCount(), 1);
        // cheese toast stores 0 serves and Apple Pie none; either way the total shows and the
        // value per serve stays empty.
        EXPECT_FALSE(nutrients.value("Nutr_Val").isNull());
        EXPECT_TRUE(nutrients.value("Serve_Val").isNull()) << name;
    }

    // "My Nutrients" filters what is shown, at once.
    select("Pancakes");
    // A preferred nutrient filters the shown rows at once, with no new selection; discarding the
    // preferences brings both rows back.
    ASSERT_TRUE(foods.AddPreferredNutrient(208));
    EXPECT_EQ(column(nutrients, "NutrDesc"), QStringList({"Energy"}));
    foods.DiscardPreferences();
    EXPECT_EQ(nutrients.rowCount(), 2);
}

TEST_F(RecipesModule, NewNumbersFollowTheLargestStoredOne)
{
    recipes.ShowAllRecipes();
    // 7 is the largest stored number, so the next is 8 even though numbers below it are free.
    EXPECT_EQ(recipes.NewRecipeID(), 8);
    ASSERT_TRUE(recipes.BeginNewRecipe());
    EXPECT_EQ(recipes.tblRecipeDesc().asInteger("R_ID"), 8);
    recipes.tblRecipeDesc().setValue("Recipe Name", "Omelette");
    addIngredient("eggs");
    ASSERT_TRUE(recipes.SaveNewRecipe());
    EXPECT_EQ(count("SELECT COUNT(*) FROM \"Recipe_Ingredients.DB\" WHERE R_ID = 8"), 1);
    EXPECT_TRUE(listed().contains("Omelette")); // the list re-ran by itself
    EXPECT_EQ(recipes.NewRecipeID(), 9);

    select("Omelette");
    prompter.answer(true);
    recipes.DeleteRecipe();
    // Deleting 8 makes 7 the largest again and 8 is given out anew: numbers follow the largest
    // stored one, not a counter.
    EXPECT_EQ(recipes.NewRecipeID(), 8);
}

TEST_F(RecipesModule, DeleteAsksThenRemovesTheRecipeWithAllItsRows)
{
    const QString before = storedRows();
    select("Pancakes");
    prompter.answer(false);
    // Answering no changes nothing; the single question names the recipe and presets No.
    recipes.DeleteRecipe();
    ASSERT_EQ(prompter.entries().size(), 1);
    EXPECT_EQ(prompter.entries()[0].text, "Are you sure you want to delete [Pancakes]");
    EXPECT_EQ(prompter.entries()[0].preset, Prompter::Preset::No);
    EXPECT_EQ(prompter.entries()[0].caption, "Confirmation");
    EXPECT_EQ(prompter.entries()[0].icon, Prompter::Icon::Question);
    EXPECT_EQ(storedRows(), before);

    select("Pancakes");
    prompter.answer(true);
    // Pancakes is number 1, so every row with R_ID 1 must leave all four tables.
    recipes.DeleteRecipe();
    for (const char* table :
         {"Recipe_Des.DB", "Recipe_Ingredients.DB", "Recipe_NUT_DATA.DB", "Recipe_DesAndTypes.DB"})
        EXPECT_EQ(count(QString("SELECT COUNT(*) FROM \"%1\" WHERE R_ID = 1").arg(table)), 0)
            << table;
    // The other recipes keep every row.
    EXPECT_EQ(count("SELECT COUNT(*) FROM \"Recipe_Ingredients.DB\""), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM \"Recipe_NUT_DATA.DB\""), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM \"Recipe_DesAndTypes.DB\""), 2);
    EXPECT_EQ(listed(), QStringList({"Apple Pie", "cheese toast"}));
    EXPECT_FALSE(recipes.tblRecipeDesc().updatesPending());
    EXPECT_TRUE(prompter.errors().isEmpty());
}

TEST_F(RecipesModule, RefusedDeleteKeepsEveryRowOfTheRecipe)
{
    const QString before = storedRows();
    // The trigger refuses only the recipe row; storedRows then shows that no row of the recipe, in
    // any of the four tables, was removed.
    ASSERT_TRUE(dir.exec("CREATE TRIGGER refuse BEFORE DELETE ON \"Recipe_Des.DB\" BEGIN "
                         "SELECT RAISE(ABORT, 'recipe kept'); END"));
    select("Pancakes");
    prompter.answer(true);
    recipes.DeleteRecipe();
    EXPECT_EQ(prompter.errors(), QStringList{"recipe kept"});
    EXPECT_EQ(storedRows(), before);
    // No change is left pending in the recipe or its type links, and the recipe stays listed with
    // both its ingredients.
    EXPECT_FALSE(recipes.tblRecipeDesc().updatesPending());
    EXPECT_FALSE(recipes.tblRecipeDesAndTypesAddEditOnly().updatesPending());
    EXPECT_EQ(listed(), QStringList({"Apple Pie", "cheese toast", "Pancakes"}));
    select("Pancakes");
    EXPECT_EQ(viewOf(recipes, "tblRecipeIngredientsDisplay").rowCount(), 2);
}

TEST_F(RecipesModule, CancelledEditLeavesTheStoredRecipeAsItWas)
{
    const QString before = storedRows();
    beginEdit("Pancakes");
    TableView& work = recipes.tblRecipeIngredientsAddEditOnly();
    // BeginEditRecipe copied the stored rows into working tables: two ingredients, two nutrients
    // and two type links.
    ASSERT_EQ(work.rowCount(), 2);
    EXPECT_EQ(workingNutrients(), QStringList({"203=12", "208=500"}));
    EXPECT_EQ(recipes.tblRecipeDesAndTypesAddEditOnly().rowCount(), 2);

    recipes.tblRecipeDesc().setValue("Recipe Name", "Crepes");
    recipes.tblRecipeDesc().setValue("Cuisine_ID", 3);
    recipes.tblRecipeDesAndTypesAddEditOnly().removeAll();
    work.first();
    ASSERT_TRUE(work.remove()); // flour, the ingredient without a link
    recipes.CalculateRecipeNutrients();
    // Only milk is left, 1 cup of 240 g: protein 4 × 2.4 = 9.6, fat 3.25 × 2.4 = 7.8 and energy 61
    // × 2.4 = 146.4, replacing the copied 12 and 500.
    EXPECT_EQ(workingNutrients(), QStringList({"203=9.6", "204=7.8", "208=146.4"}));

    recipes.CancelRecipe();
    // Cancel drops every working change: name, cuisine, type links, the removed ingredient and the
    // calculated nutrients.
    EXPECT_EQ(storedRows(), before);
    EXPECT_FALSE(recipes.tblRecipeDesc().updatesPending());
    EXPECT_FALSE(recipes.tblRecipeDesAndTypesAddEditOnly().updatesPending());
    EXPECT_EQ(listed(), QStringList({"Apple Pie", "cheese toast", "Pancakes"}));
}

TEST_F(RecipesModule, SavedEditReplacesTheRowsAndEmptyNumbersBecomeZero)
{
    beginEdit("cheese toast");
    TableView& work = recipes.tblRecipeIngredientsAddEditOnly();
    // The copy: an empty number reads 0, the link stays.
    EXPECT_EQ(work.value("Quantity").toDouble(), 0);
    EXPECT_FALSE(work.value("Quantity").isNull());
    EXPECT_FALSE(work.value("NDB_Quantity").isNull());
    EXPECT_EQ(work.value("NDB_No").toInt(), 1009);
    addIngredient("pepper"); // not linked
    ASSERT_TRUE(recipes.SaveEditedRecipe());

    EXPECT_EQ(count("SELECT COUNT(*) FROM \"Recipe_Ingredients.DB\" WHERE R_ID = 2"), 2);
    // The copied zeros, not NULL, are what is stored back for cheddar.
    EXPECT_EQ(count("SELECT NDB_Quantity IS 0 AND Quantity IS 0 FROM \"Recipe_Ingredients.DB\" "
                    "WHERE \"Ingredient Name\" = 'cheddar'"),
              1);
    // An unlinked ingredient is stored with no food and NDB_ByGram 0.
    EXPECT_EQ(count("SELECT NDB_No IS NULL AND NDB_ByGram IS 0 FROM \"Recipe_Ingredients.DB\" "
                    "WHERE \"Ingredient Name\" = 'pepper'"),
              1);
    EXPECT_EQ(dir.scalar("SELECT group_concat(\"Ingredient Name\") FROM (SELECT * FROM "
                         "\"Recipe_Ingredients.DB\" WHERE R_ID = 2 ORDER BY R_ING_ID)")
                  .toString(),
              "cheddar,pepper");
    // Every other recipe keeps its rows.
    EXPECT_EQ(count("SELECT COUNT(*) FROM \"Recipe_Ingredients.DB\" WHERE R_ID <> 2"), 3);

    // Editing again and saving without a change stores the same rows.
    beginEdit("cheese toast");
    EXPECT_EQ(work.rowCount(), 2);
    // On the second edit the pepper row reads back unlinked.
    EXPECT_EQ(TDataModuleRecipes::linkedText(work, 1), "NO");
    ASSERT_TRUE(recipes.SaveEditedRecipe());
    // Saving replaces the recipe's rows rather than adding to them, so the count stays 2.
    EXPECT_EQ(count("SELECT COUNT(*) FROM \"Recipe_Ingredients.DB\" WHERE R_ID = 2"), 2);
}

TEST_F(RecipesModule, RefusedSaveWritesNothingAndKeepsTheEditPending)
{
    const QString before = storedRows();
    // The trigger refuses only nutrient rows; storedRows staying as before shows that no part of
    // the save, name and ingredients included, was kept.
    ASSERT_TRUE(dir.exec("CREATE TRIGGER refuse BEFORE INSERT ON \"Recipe_NUT_DATA.DB\" BEGIN "
                         "SELECT RAISE(ABORT, 'nutrient rows refused'); END"));
    beginEdit("Pancakes");
    recipes.tblRecipeDesc().setValue("Recipe Name", "Crepes");
    recipes.tblRecipeIngredientsAddEditOnly().first();
    recipes.tblRecipeIngredientsAddEditOnly().remove();

    EXPECT_FALSE(recipes.SaveEditedRecipe());
    ASSERT_EQ(prompter.errors().size(), 1);
    EXPECT_TRUE(prompter.errors()[0].contains("nutrient rows refused"));
    EXPECT_EQ(storedRows(), before);
    // The edit stays pending with its new name, so the same save can be tried again.
    EXPECT_TRUE(recipes.tblRecipeDesc().updatesPending());
    EXPECT_EQ(recipes.tblRecipeDesc().asString("Recipe Name"), "Crepes");

    // Once the store accepts the rows, the same edit is saved whole.
    ASSERT_TRUE(dir.exec("DROP TRIGGER refuse"));
    ASSERT_TRUE(recipes.SaveEditedRecipe());
    EXPECT_EQ(dir.scalar("SELECT \"Recipe Name\" FROM \"Recipe_Des.DB\" WHERE R_ID = 1"), "Crepes");
    // flour was removed, leaving milk; the two copied nutrient rows are stored with it.
    EXPECT_EQ(count("SELECT COUNT(*) FROM \"Recipe_Ingredients.DB\" WHERE R_ID = 1"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM \"Recipe_NUT_DATA.DB\" WHERE R_ID = 1"), 2);
    EXPECT_FALSE(recipes.tblRecipeDesc().updatesPending());
}

TEST_F(RecipesModule, CalculationSumsEveryLinkedFoodPerNutrient)
{
    ASSERT_TRUE(recipes.BeginNewRecipe());
    TableView& recipe = recipes.tblRecipeDesc();
    recipe.setValue("Recipe Name", "Cheese sauce");
    recipe.setValue("Number of Serves", 4);
    // A value typed by hand goes when the totals are calculated.
    addNutrient(204, 99);
    const TableView& nutrients = recipes.tblRecipeNutrAddEditOnly();
    addIngredient("cheddar", 1009, 100); // protein 10, energy 403 per 100 g
    addIngredient("milk", 1077, 50);     // protein 4, fat 3.25, energy 61 per 100 g

    // cheddar 100 g gives protein 10 and energy 403, milk 50 g gives protein 2, fat 1.625 and
    // energy 30.5: totals 12, 433.5 and 1.625, and the hand-typed fat 99 is gone.
    recipes.CalculateRecipeNutrients();
    // One row per nutrient, in the order first met: cheddar's, then milk's fat.
    EXPECT_EQ(workingNutrients(), QStringList({"203=12", "208=433.5", "204=1.625"}));
    // Calculated rows carry the new recipe's number.
    EXPECT_EQ(nutrients.valueAt(0, "R_ID").toInt(), recipe.asInteger("R_ID"));
    ASSERT_TRUE(recipes.SaveNewRecipe());
    select("Cheese sauce");
    const TableView& shown = viewOf(recipes, "tblRecipeNutrDisplay");
    ASSERT_TRUE(const_cast<TableView&>(shown).locate("Nutr_No", 203));
    EXPECT_DOUBLE_EQ(shown.value("Nutr_Val").toDouble(), 12);
    // Four serves: 12 / 4 = 3 per serve.
    EXPECT_DOUBLE_EQ(shown.value("Serve_Val").toDouble(), 3);

    // Two ingredients on one food add up; the totals carry single precision.
    beginEdit("Cheese sauce");
    TableView& work = recipes.tblRecipeIngredientsAddEditOnly();
    // The last working ingredient, milk, is linked to cheddar at 0.1 g instead, so fat drops out
    // and two rows remain.
    work.last();
    ASSERT_TRUE(recipes.LinkIngredient(1009, 0.1, true, QVariant(), 0.1));
    recipes.CalculateRecipeNutrients();
    ASSERT_EQ(nutrients.rowCount(), 2);
    // Protein is 10 from 100 g plus 0.01 from 0.1 g, summed in float: the stored value equals
    // 10.0f + 0.01f widened to double, which differs from the double 10.01.
    EXPECT_EQ(nutrients.valueAt(0, "Nutr_Val").toDouble(), double(10.0f + 0.01f));
    EXPECT_NE(nutrients.valueAt(0, "Nutr_Val").toDouble(), 10.01);
    recipes.CancelRecipe();
}

TEST_F(RecipesModule, UnlinkedIngredientStopsTheCalculation)
{
    ASSERT_TRUE(recipes.BeginNewRecipe());
    addIngredient("milk", 1077, 100);
    addIngredient("salt");
    addIngredient("cheddar", 1009, 30);
    addNutrient(203, 5);

    // salt, the second ingredient, has no link, so the calculation stops with one message, keeps
    // the hand-typed row and makes salt the current row.
    recipes.CalculateRecipeNutrients();
    EXPECT_EQ(prompter.messages(), QStringList{NotLinked});
    EXPECT_EQ(workingNutrients(), QStringList{"203=5"});
    EXPECT_EQ(recipes.tblRecipeIngredientsAddEditOnly().currentRow(), 1);

    // A removed link is noticed the same way; a link with no food does nothing.
    TableView& work = recipes.tblRecipeIngredientsAddEditOnly();
    // Food 0 is refused, so salt, row 1, stays unlinked.
    EXPECT_FALSE(recipes.LinkIngredient(0, 1, true, QVariant(), 1));
    EXPECT_EQ(TDataModuleRecipes::linkedText(work, 1), "NO");
    ASSERT_TRUE(recipes.LinkIngredient(1009, 1, true, QVariant(), 1));
    work.first();
    ASSERT_TRUE(recipes.UnlinkIngredient());
    // Unlinking milk clears its grams too.
    EXPECT_TRUE(work.value("WeightInGram").isNull());
    prompter.clear();
    recipes.CalculateRecipeNutrients();
    EXPECT_EQ(prompter.messages(), QStringList{NotLinked});
    // milk, row 0, is now the first unlinked ingredient and becomes current.
    EXPECT_EQ(work.currentRow(), 0);
    recipes.CancelRecipe();
}

// An ingredient whose food was deleted since it was linked, or whose stored grams are no number
// (a damaged table), would add nothing to the totals without a word.
TEST_F(RecipesModule, CalculationNamesIngredientsOfDeletedFoodsAndRefusesGramsThatAreNoNumber)
{
    ASSERT_TRUE(recipes.BeginNewRecipe());
    addIngredient("milk", 1077, 100);
    addIngredient("cheddar", 1009, 30);
    addIngredient("more milk", 1077, 10);
    addNutrient(203, 5);
    // Removing food 1077's values and description leaves milk and more milk linked to a food that
    // no longer exists.
    ASSERT_TRUE(dir.exec("DELETE FROM \"NUT_DATA.DB\" WHERE NDB_No = 1077"));
    ASSERT_TRUE(dir.exec("DELETE FROM \"FOOD_DES.DB\" WHERE NDB_No = 1077"));

    recipes.CalculateRecipeNutrients();
    EXPECT_EQ(prompter.messages(),
              QStringList{"These ingredients were linked to foods that no longer exist and are "
                          "now unlinked: milk, more milk. Link them again, then calculate."});
    TableView& work = recipes.tblRecipeIngredientsAddEditOnly();
    // Both are named in one message and unlinked, the first of them is made current, cheddar keeps
    // its link, and the totals are unchanged.
    EXPECT_EQ(work.currentRow(), 0);
    EXPECT_EQ(TDataModuleRecipes::linkedText(work, 0), "NO");
    EXPECT_EQ(TDataModuleRecipes::linkedText(work, 1), "YES");
    EXPECT_EQ(TDataModuleRecipes::linkedText(work, 2), "NO");
    EXPECT_EQ(workingNutrients(), QStringList{"203=5"});

    // Grams stored as text stop the calculation with the ingredient named.
    prompter.clear();
    // The working rows are the program connection's own.
    ASSERT_TRUE(QSqlQuery(Database::connection())
                    .exec("UPDATE \"Recipe_Ingredients_Add.DB\" SET WeightInGram = 'thirty' "
                          "WHERE \"Ingredient Name\" = 'cheddar'"));
    // refresh reads the changed row back into the working view.
    work.refresh();
    // Rows 0 and 2 are linked again, so cheddar's grams are the only thing left to stop the
    // calculation.
    for (int row : {0, 2}) {
        work.moveTo(row);
        ASSERT_TRUE(recipes.LinkIngredient(1009, 5, true, QVariant(), 5));
    }
    recipes.CalculateRecipeNutrients();
    EXPECT_EQ(prompter.errors(),
              QStringList{"The weight in grams of the ingredient \"cheddar\" is not a number "
                          "(\"thirty\"): the recipe's stored data is damaged."});
    // cheddar, row 1, becomes current, and the totals stay as they were.
    EXPECT_EQ(work.currentRow(), 1);
    EXPECT_EQ(workingNutrients(), QStringList{"203=5"});
    recipes.CancelRecipe();
}

// Negative quantities would subtract from the totals, and quantities whose grams or totals
// overflow would store infinities: the link and the calculation refuse them, changing nothing.
TEST_F(RecipesModule, LinksAndTotalsThatAreNegativeOrOverflowAreRefused)
{
    ASSERT_TRUE(recipes.BeginNewRecipe());
    addIngredient("milk");
    TableView& work = recipes.tblRecipeIngredientsAddEditOnly();
    struct Case
    {
        const char* what;
        double quantity;
        double grams;
    };
    // Each of these is refused before anything is linked: a negative quantity or weight, grams
    // that overflow to infinity, and a quantity that is not a number.
    const Case refused[] = {{"negative quantity", -2, -480},
                            {"negative grams", 2, -1},
                            {"grams overflow (1e307 cups)", 1e307, HUGE_VAL},
                            {"quantity is no number", std::nan(""), 0}};
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        prompter.clear();
        EXPECT_FALSE(recipes.LinkIngredient(1077, c.quantity, false, 1, c.grams));
        EXPECT_EQ(prompter.messages(),
                  QStringList{"Invalid number for the Quantity: it must be 0 or more"});
        // The milk row stays unlinked after every refusal.
        EXPECT_EQ(TDataModuleRecipes::linkedText(work, 0), "NO");
    }

    // 1e40 g is a finite weight, but its totals pass single precision.
    prompter.clear();
    // The link is accepted, but protein 4 per 100 g gives 4e38, past the largest float of about
    // 3.4e38, so the totals can't be stored.
    ASSERT_TRUE(recipes.LinkIngredient(1077, 1e40, true, QVariant(), 1e40));
    addNutrient(203, 5);
    recipes.CalculateRecipeNutrients();
    EXPECT_EQ(prompter.messages(), QStringList{"The nutrient totals are too large to be stored: "
                                               "check the quantities of the ingredients."});
    // The hand-typed row stays, so a refused calculation changes no nutrient.
    EXPECT_EQ(workingNutrients(), QStringList{"203=5"});
    recipes.CancelRecipe();
}

} // namespace

// Per nutrient, how many linked ingredients have no value for it: an ingredient whose food lacks
// the nutrient's row, has it empty or was deleted counts; a value of zero is a value; an
// ingredient listed twice counts twice; an unlinked one is not counted at all.
TEST_F(RecipesModule, IngredientsWithoutAValueAreCountedPerNutrient)
{
    // Cheddar's fat is a stored zero; the apples' fat is stored empty.
    ASSERT_TRUE(dir.exec("INSERT INTO \"NUT_DATA.DB\" (NDB_No, Nutr_No, Nutr_Val) VALUES "
                         "(1009, 204, 0), (9003, 204, NULL)"));
    struct Case
    {
        const char* name;
        QList<QVariant> foods; // NDB_No of each ingredient; a null one is not linked
        QString expected;      // "nutrient:missing/of", by nutrient number
        int linked;
    };
    const QVariant none;
    // Each expectation reads nutrient:missing/of for 203, 204 and 208; 5555 has no food in the
    // tables, so each of its nutrients counts as missing.
    const QList<Case> cases = {
        {"every food has every value", {1077}, "203:0/1 204:0/1 208:0/1", 1},
        {"zero is a value, empty is not", {1009, 9003}, "203:0/2 204:1/2 208:0/2", 2},
        {"a food lacking a row", {1077, 9003}, "203:0/2 204:1/2 208:0/2", 2},
        {"listed twice counts twice", {9003, 9003, 1077}, "203:0/3 204:2/3 208:0/3", 3},
        {"unlinked is not counted", {none, 1077}, "203:0/1 204:0/1 208:0/1", 1},
        {"a deleted food has no value", {1077, 5555}, "203:1/2 204:1/2 208:1/2", 2},
        {"nothing linked", {none}, "", 0},
    };
    // Each case uses its own recipe number from 101 up, above the seeded 1, 2 and 7, so rows from
    // earlier cases are never counted.
    int recipe = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++recipe;
        // Rows go straight into the stored table; a null food is written as NULL, leaving that
        // ingredient unlinked.
        for (const QVariant& food : c.foods)
            ASSERT_TRUE(
                dir.exec(QStringLiteral("INSERT INTO \"Recipe_Ingredients.DB\" "
                                        "(\"Ingredient Name\", R_ID, NDB_No) VALUES "
                                        "('x', %1, %2)")
                             .arg(recipe)
                             .arg(food.isNull() ? QStringLiteral("NULL") : food.toString())));
        // -1 would remain if ingredientsWithoutValues never set the linked count.
        int linked = -1;
        QString error;
        const QHash<int, MissingValues> counts =
            TDataModuleRecipes::ingredientsWithoutValues(recipe, &linked, &error);
        EXPECT_EQ(error, QString());
        EXPECT_EQ(linked, c.linked);
        QStringList shown;
        for (int nutrient : {203, 204, 208}) {
            // A nutrient absent from the result is read as missing in every linked ingredient;
            // with none linked, of is 0 and the nutrient is left out, which is why "nothing
            // linked" expects empty text.
            const MissingValues m = counts.value(nutrient, {linked, linked});
            if (m.of > 0)
                shown << QStringLiteral("%1:%2/%3").arg(nutrient).arg(m.missing).arg(m.of);
        }
        EXPECT_EQ(shown.join(' '), c.expected);
    }
}

TEST(MissingValuesNote, SaysHowManyPartsHadNoValue)
{
    // note is empty when nothing is missing, and uses the singular word only when of is 1, as in 1
    // of 1 intake.
    EXPECT_EQ(MissingValues({0, 5}).note("ingredient", "ingredients"), "");
    EXPECT_EQ(MissingValues({3, 5}).note("ingredient", "ingredients"),
              "no value for 3 of 5 ingredients");
    EXPECT_EQ(MissingValues({1, 1}).note("intake", "intakes"), "no value for 1 of 1 intake");
    EXPECT_EQ(MissingValues({12, 12}).note("day", "days"), "no value for 12 of 12 days");
}
