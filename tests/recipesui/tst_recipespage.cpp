/*
 * Drives the Recipes page of the running program through its real widgets and checks what the
 * tree, the recipe list, the five detail tabs and the nutrient grid show, and what the page's
 * buttons store. The tests expect a seeded store whose list holds Apple Pie and Pancakes and whose
 * tree has the cuisines Italian and Thai and the types Main and Breakfast. Modal dialogs are
 * answered by handlers queued on a ModalDialogDriver before the click that opens them, in the
 * order the dialogs will appear. The prompter gets its answers before the action that asks. Checks
 * read the store back through SQL on dir, often comparing dumps taken before and after.
 */
#include "app/FormMain.h"
#include "foods/DataModuleFoods.h"
#include "foods/FoodsPage.h"
#include "recipes/DataModuleRecipes.h"
#include "recipes/DialogRecipe.h"
#include "recipes/RecipesPage.h"
#include "store/DataSetModel.h"
#include "store/QueryView.h"
#include "store/TableView.h"
#include "support/ModalDialogDriver.h"
#include "support/ModuleViews.h"
#include "support/PictureButtons.h"
#include "support/RecipesProgram.h"
#include "support/TreeInput.h"
#include "widgets/ElidedLabel.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

namespace {

// Texts of the direct children of a tree item, in order; a null item gives an empty list because
// the loop condition tests it first.
QStringList children(QTreeWidgetItem* item)
{
    QStringList out;
    for (int i = 0; item && i < item->childCount(); ++i)
        out << item->child(i)->text(0);
    return out;
}

// Texts of every filled cell of the types grid, read row by row and left to right; empty cells are
// skipped, so a recipe with no types gives an empty list.
QStringList typePanels(const QTableWidget* types)
{
    QStringList out;
    for (int row = 0; row < types->rowCount(); ++row)
        for (int column = 0; column < types->columnCount(); ++column)
            if (const QTableWidgetItem* item = types->item(row, column))
                out << item->text();
    return out;
}

} // namespace

// Fixture for the tests below: it adds lookups of the page's controls by object name on top of
// RecipesProgram, whose page(), control, rows and other helpers it uses.
class RecipesPage : public RecipesProgram
{
protected:
    QTreeWidget* tree() const { return page().tree(); }
    // Child of the top-level entry top whose text matches, in the form the tests pass to
    // TreeInput::click; top is one of the page's constants such as TRecipesPage::Cuisines.
    QTreeWidgetItem* entry(const char* top, const QString& text) const
    {
        return page().tree()->childEntry(top, text);
    }
    QTableView* recipeList() const { return control<QTableView>(&page(), "DBGridRecipeList"); }
    QTableView* nutrients() const
    {
        return control<QTableView>(&page(), "DBGridRecipeNutrientList");
    }
    // The lookup through control runs on every call, so this returns the text the page shows at
    // that moment.
    QString box(const char* name) const { return control<QLineEdit>(&page(), name)->text(); }
    // What the five tabs show, in one line each.
    QStringList details() const
    {
        // Fields inside one tab are joined with " / ", so a recipe with none of them set gives " /
        // /  / " for Info and " /  / " for Source.
        return {box("DBEditCuisine") + " / " + box("DBEditNumberOfServes") + " / " +
                    box("DBEditPreparationTime") + " / " + box("DBEditCookingTime"),
                rows(control<QTableView>(&page(), "DBGridRecipeIngredients")).join("; "),
                control<QPlainTextEdit>(&page(), "DBMemoProcedures")->toPlainText(),
                typePanels(control<QTableWidget>(&page(), "DBCtrlGridTypes")).join(", "),
                box("DBEditAuthor") + " / " + box("DBEditSource") + " / " +
                    control<QLabel>(&page(), "dbTextWebName")->text()};
    }
    // Switches tabs by a real click on the centre of the tab's rectangle, as a user would, rather
    // than by setting the index.
    void showTab(const QString& title) const
    {
        QTabWidget* tabs = page().detailTabs();
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i) == title)
                QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {},
                                  tabs->tabBar()->tabRect(i).center());
        // A title no tab carries leaves the current tab as it was and fails here; as a fatal
        // assertion inside a helper it ends only this function, and the test goes on.
        ASSERT_EQ(tabs->tabText(tabs->currentIndex()), title);
    }
};

// State right after start: the five roots and their entries, the all-recipes selection, the header
// and where it sits, the first tab, and the header buttons with their tooltips.
TEST_F(RecipesPage, StartsOnAllRecipesWithTheInfoTab)
{
    ASSERT_EQ(tree()->topLevelItemCount(), 5);
    QStringList roots;
    for (int i = 0; i < tree()->topLevelItemCount(); ++i)
        roots << tree()->topLevelItem(i)->text(0);
    EXPECT_EQ(roots, QStringList({"Cuisines", "Recipes Types", "View All Recipes", "Simple Search",
                                  "Advanced Search"}));
    // The first two children of each root are the fixed actions; the stored cuisines and types
    // follow them.
    EXPECT_EQ(children(tree()->topLevelItem(0)),
              QStringList({"New Cuisine", "Edit Cuisines", "Italian", "Thai"}));
    EXPECT_EQ(children(tree()->topLevelItem(1)),
              QStringList({"New Recipe Type", "Edit Recipe Type", "Main", "Breakfast"}));
    EXPECT_EQ(tree()->currentItem()->text(0), "View All Recipes");
    EXPECT_EQ(TreeInput::highlighted(tree()), QStringList{"View All Recipes"});
    EXPECT_EQ(page().headerText(), "View All Recipes");
    // The page's header label sits in the strip the main window keeps for the Recipes page, not
    // inside the page itself.
    EXPECT_EQ(page().headerLabel()->parentWidget(),
              startup.mainWindow().pageHeaderStrip("Recipes"));
    EXPECT_EQ(listed(), QStringList({"Apple Pie", "Pancakes"}));
    EXPECT_EQ(page().detailTabs()->currentIndex(), 0);
    EXPECT_EQ(page().detailTabs()->tabText(0), "Info");
    EXPECT_EQ(recipeList()->model()->headerData(0, Qt::Horizontal).toString(), "Recipe Name");
    QStringList hints;
    // Collecting name and tooltip together checks both the order of the buttons and which hint
    // belongs to which.
    for (QWidget* button : page().headerButtons())
        hints << button->objectName() + ": " + button->toolTip();
    EXPECT_EQ(hints, QStringList({"BtnNewRecipe: Create New Recipe",
                                  "ButtonDeleteRecipe: Delete Selected Recipe",
                                  "BtnEditRecipes: Edit Selected Recipe",
                                  "BtnHtmlView: View Selected Recipe in HTML (Ready for Printing)",
                                  "BtnExportRecipe: Export Selected Recipe (Ready for email)",
                                  "BtnImportRecipe: Import Recipe from a file",
                                  // The export of the nutrient table comes after the page's own.
                                  "BtnExportRecipeNutrients: Export the Selected Recipe's "
                                  "Nutrients to a CSV File"}));
}

// Every area follows the recipe chosen in the list; a recipe without serves has no values per
// serve.
TEST_F(RecipesPage, TheTabsAndTheNutrientListShowTheRecipeChosen)
{
    // Row 1 is Pancakes, the recipe with every tab filled.
    clickRow(recipeList(), 1);
    EXPECT_EQ(details(),
              QStringList({"Italian / 4 / 10 / 15", "2 | cups | milk; 1 | cup | apple slices",
                           "Mix.\nFry.", "Breakfast, Main", "Ann / Family / Pancake page"}));
    QStringList titles;
    for (int c = 0; c < nutrients()->model()->columnCount(); ++c)
        titles << nutrients()->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titles, QStringList({"Nutrient Description", "Total", "Per Serve", "Units"}));
    // Per serve is the total divided by the 4 serves: 19.48 / 4 = 4.87, 15.6 / 4 = 3.9 and 349.48
    // / 4 = 87.37.
    EXPECT_EQ(rows(nutrients()),
              QStringList({"Protein | 19.48 | 4.87 | g", "Total lipid (fat) | 15.6 | 3.9 | g",
                           "Energy | 349.48 | 87.37 | kcal"}));
    // Row 0 is Apple Pie, stored without serves or details: every tab is empty and its energy
    // total of 1000 has an empty per-serve cell.
    clickRow(recipeList(), 0);
    EXPECT_EQ(details(), QStringList({" /  /  / ", "", "", "", " /  / "}));
    EXPECT_EQ(rows(nutrients()), QStringList{"Energy | 1000 |  | kcal"});
}

// The nutrient table of the recipe chosen, as CSV: every nutrient with its units, the total and
// the value per serve as stored (the grid rounds them), which is empty for a recipe without
// serves.
TEST_F(RecipesPage, NutrientTableIsExportedWithTotalAndPerServe)
{
    // The temporary folder and the files written into it are removed when the test ends.
    QTemporaryDir folder;
    clickRow(recipeList(), 1);
    // The file dialog double returns this path on the next save request and records the request,
    // so its suggested name can be checked.
    files.nextSave = folder.filePath("pancakes.csv");
    press("BtnExportRecipeNutrients");
    // The suggested name is built from the recipe's name: "Nutrients of " + "Pancakes" + ".csv".
    EXPECT_EQ(files.saveRequests.value(0).fileName, "Nutrients of Pancakes.csv");
    EXPECT_EQ(prompter.messages(), QStringList{"The nutrients of Pancakes were written to " +
                                               QDir::toNativeSeparators(files.nextSave) + "."});
    QFile csv(files.nextSave);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // Values are written as stored, not rounded as in the grid: 19.4834 / 4 = 4.87085. Lines end
    // in CR LF, and the last column counts the ingredients lacking a value, 1 for fat.
    EXPECT_EQ(csv.readAll().toStdString(), "\xEF\xBB\xBF"
                                           "Nutrient,Units,Total,Per serve,Ingredients without "
                                           "a value\r\n"
                                           "Protein,g,19.4834,4.87085,0\r\n"
                                           "Total lipid (fat),g,15.6,3.9,1\r\n"
                                           "Energy,kcal,349.48,87.37,0\r\n");

    // Apple Pie has no serves, so its per-serve cell is empty; endsWith skips the header line.
    clickRow(recipeList(), 0);
    files.nextSave = folder.filePath("other.csv");
    press("BtnExportRecipeNutrients");
    QFile other(files.nextSave);
    ASSERT_TRUE(other.open(QIODevice::ReadOnly));
    // No ingredient is linked: nothing to count.
    EXPECT_TRUE(other.readAll().endsWith("\r\nEnergy,kcal,1000,,\r\n"));
}

// A total that lacks the value of an ingredient (the apples have no fat) is marked in the grid,
// the count in its tip; complete totals and the per-serve column carry no mark.
TEST_F(RecipesPage, TotalsLackingAnIngredientsValueAreMarkedWithTheCount)
{
    // Pancakes links milk and apples; only the fat total lacks a value, from the apples.
    clickRow(recipeList(), 1);
    QStringList notes;
    QAbstractItemModel* model = nutrients()->model();
    // Each row becomes name|note of Total|note of Per Serve, so a cell without a note shows as
    // nothing between the bars.
    for (int row = 0; row < model->rowCount(); ++row)
        notes << model->index(row, 0).data().toString() + "|" +
                     model->index(row, 1).data(DataSetModel::NoteRole).toString() + "|" +
                     model->index(row, 2).data(DataSetModel::NoteRole).toString();
    EXPECT_EQ(notes, QStringList({"Protein||", "Total lipid (fat)|no value for 1 of 2 ingredients|",
                                  "Energy||"}));
    EXPECT_EQ(model->index(1, 1).data(Qt::ToolTipRole).toString(),
              "no value for 1 of 2 ingredients");
    // The mark leaves the shown value as it is; an unmarked total's tip holds the value itself,
    // 19.48.
    EXPECT_EQ(model->index(1, 1).data().toString(), "15.6");
    EXPECT_EQ(model->index(0, 1).data(Qt::ToolTipRole).toString(), "19.48");
    // The mark is drawn in the cell's top right corner.
    const QRect cell = nutrients()->visualRect(model->index(1, 1));
    // Grabbing the viewport renders the cells, so the pixel one in from the top right corner of
    // the marked cell has the mark's colour and the same point of the protein cell has not.
    const QImage shot = nutrients()->viewport()->grab().toImage();
    EXPECT_EQ(shot.pixelColor(cell.topRight() + QPoint(-1, 1)), QColor(0xd0, 0x60, 0x00));
    EXPECT_NE(
        shot.pixelColor(nutrients()->visualRect(model->index(0, 1)).topRight() + QPoint(-1, 1)),
        QColor(0xd0, 0x60, 0x00));
}

// Long texts leave the page's columns as they are: the web page name is cut with an ellipsis and
// the cuisine box reaches the tab's edge; the tree is wide enough for its fixed entries.
TEST_F(RecipesPage, LongTextsKeepTheColumnsAndFixedTreeEntriesShowWhole)
{
    // Both texts are meant to be longer than their boxes at the page's size.
    const QString longName = "A very long web page name that goes on and on about pancakes";
    ASSERT_TRUE(dir.exec("UPDATE \"Recipe_Des.DB\" SET \"Web Page Name\" = '" + longName +
                         "' WHERE R_ID = 1"));
    ASSERT_TRUE(dir.exec("UPDATE \"Recipe_Cuisine.DB\" SET Cuisine = 'Traditional Northern "
                         "Italian' WHERE Cuisine = 'Italian'"));
    // The store is changed behind the module, so its cuisine rows are refreshed and the list
    // reloaded before the widths are taken.
    recipes().cuisines().rows().refresh();
    recipes().ShowAllRecipes();
    const QList<int> before = {recipeList()->width(), page().detailTabs()->width(),
                               tree()->width()};
    clickRow(recipeList(), 1);
    showTab("Source");
    // Lets pending layout events run so any resize caused by the long texts has happened before
    // the widths are compared.
    QCoreApplication::processEvents();
    EXPECT_EQ(QList<int>({recipeList()->width(), page().detailTabs()->width(), tree()->width()}),
              before);
    auto* web = control<TElidedLabel>(&page(), "dbTextWebName");
    // A cut text ends in the ellipsis character; the shown text goes into the failure message.
    EXPECT_TRUE(web->shownText().endsWith(QChar(0x2026))) << web->shownText().toStdString();
    showTab("Info");
    auto* cuisine = control<QLineEdit>(&page(), "DBEditCuisine");
    EXPECT_EQ(cuisine->text(), "Traditional Northern Italian");
    // The box must fit its whole text with at least 8 pixels to spare.
    EXPECT_GE(cuisine->width(), cuisine->fontMetrics().horizontalAdvance(cuisine->text()) + 8);

    // A stored keyword makes the page fill its Simple Search entries, among them "Clear Search
    // History", which is measured below.
    recipes().AddRecipeSimpleSearchKeyword("pie");
    page().FillSimpleSearchNodes();
    QFont bold = tree()->font();
    bold.setBold(true);
    for (const char* text : {"Clear Search History", "Edit Advanced Search", "New Recipe Type"}) {
        // Each fixed entry is measured in the bold font with two indentation steps before it; the
        // viewport must be at least that wide.
        const int needed = 2 * tree()->indentation() + QFontMetrics(bold).horizontalAdvance(text);
        EXPECT_LE(needed, tree()->viewport()->width()) << text;
    }
}

// Hovering the web-name label sets its tooltip to the link, or to a notice when the recipe has
// none; a click opens the link only when there is one.
TEST_F(RecipesPage, WebLinkHintAndClickOpenTheLinkOnlyWhenThereIsOne)
{
    showTab("Source");
    auto* label = control<QLabel>(&page(), "dbTextWebName");
    // Row 1 is Pancakes with a stored link, row 0 Apple Pie without one; the last field lists what
    // the desktop double should be asked to open.
    const std::tuple<int, QString, QStringList> cases[] = {
        {1, "https://example.org/pancakes", {"https://example.org/pancakes"}},
        {0, "No web link has been provided", {}},
    };
    for (const auto& [row, hint, opened] : cases) {
        desktop.opened.clear();
        clickRow(recipeList(), row);
        // The mouse enters the label and then moves within it, so the label has seen movement over
        // it before its tooltip is read.
        QTest::mouseMove(label, QPoint(2, label->height() / 2));
        QTest::mouseMove(label, QPoint(4, label->height() / 2));
        EXPECT_EQ(label->toolTip(), hint);
        QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(4, label->height() / 2));
        EXPECT_EQ(desktop.opened, opened);
    }

    // A link from a received file may name anything: only web and e-mail addresses open.
    struct Link
    {
        const char* stored;
        QStringList opened;
    };
    const Link links[] = {{"HTTP://example.org/a", {"HTTP://example.org/a"}},
                          {"mailto:ann@example.org", {"mailto:ann@example.org"}},
                          {"www.example.org", {"http://www.example.org"}},
                          {"file:///etc/passwd", {}},
                          {"/usr/bin/xterm", {}},
                          {"javascript:alert(1)", {}}};
    for (const Link& l : links) {
        SCOPED_TRACE(l.stored);
        // The link is written straight into Pancakes' row, the list reloaded, and a click on row 0
        // and back to row 1 makes the page show the new link.
        ASSERT_TRUE(dir.exec(QStringLiteral("UPDATE \"Recipe_Des.DB\" SET \"Web Page Link\" = "
                                            "'%1' WHERE R_ID = 1")
                                 .arg(l.stored)));
        recipes().ShowAllRecipes();
        clickRow(recipeList(), 0);
        clickRow(recipeList(), 1);
        desktop.opened.clear();
        prompter.clear();
        QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(4, label->height() / 2));
        EXPECT_EQ(desktop.opened, l.opened);
        // A link that is not opened shows exactly one message; an opened one shows none.
        EXPECT_EQ(prompter.messages().size(), l.opened.isEmpty() ? 1 : 0);
    }
}

// A new recipe through the real widgets: two ingredients typed, linked to foods of the food list
// (found through the link dialog's food menu), totals calculated, saved; the list shows it with
// its totals and values per serve, and the Foods page has its own list back.
TEST_F(RecipesPage, NewRecipeWithTwoLinkedIngredientsIsCalculatedSavedAndListed)
{
    // The Foods page is left on a group so the test can check that linking, which makes the food
    // query list all foods, hands the Foods page its group back afterwards.
    TNavigationTree* foodTree = startup.foodsPage().tree();
    foodTree->selectEntry(foodTree->childEntry("Food Groups", "Dairy and Egg Products"));
    const QStringList dairy = {"Cheese, cheddar", "Milk, whole"};
    auto foodsListed = [&] {
        QStringList out;
        for (int i = 0; i < viewOf<QueryView>(startup.foods(), "qryFoodDescDisplay").rowCount();
             ++i)
            out << viewOf<QueryView>(startup.foods(), "qryFoodDescDisplay")
                       .valueAt(i, "Desc")
                       .toString();
        return out;
    };
    ASSERT_EQ(foodsListed(), dairy);

    // Handlers run in the order queued; the wizard handler queues two ingredient handlers and one
    // link handler while it runs, so four dialogs are handled in all.
    ModalDialogDriver driver;
    // Queues a handler for the next ingredient dialog: it types quantity, unit and name and
    // confirms with Return in the name box.
    auto ingredient = [&](const QString& quantity, const QString& unit, const QString& name) {
        driver.whenShown([=](QWidget* dialog) {
            QTest::keyClicks(control<QLineEdit>(dialog, "DBEditQuantity"), quantity);
            QTest::keyClicks(control<QLineEdit>(dialog, "DBEditUnit"), unit);
            auto* nameBox = control<QLineEdit>(dialog, "DBEditIngredientName");
            QTest::keyClicks(nameBox, name);
            QTest::keyClick(nameBox, Qt::Key_Return);
        });
    };
    QStringList calculated;
    driver.whenShown([&](QWidget* w) {
        clickMenu(w, "lblGeneralInfo");
        typeInto(control<QLineEdit>(w, "DBEditRecipeName"), "Apple Milk");
        typeInto(control<QLineEdit>(w, "DBEditNumberOfServes"), "4");
        // The cuisine is chosen by giving the box focus and typing, the way a user searches it by
        // keyboard, not by setting it in code.
        auto* cuisine = control<QComboBox>(w, "DBLookupComboBoxCuisine");
        cuisine->setFocus();
        QTest::keyClicks(cuisine, "Thai");
        EXPECT_EQ(cuisine->currentText(), "Thai");
        clickMenu(w, "lblIngredients");
        ingredient("2", "cups", "milk");
        // Each ingredient handler is queued before the add button that opens its dialog.
        PictureButtons::click(w, "BtnAddIngredient");
        ingredient("1", "cup", "apple slices");
        PictureButtons::click(w, "BtnAddIngredient");
        EXPECT_EQ(rows(control<QTableView>(w, "DBGridRecipeIngredients")),
                  QStringList({"2 | cups | milk", "1 | cup | apple slices"}));

        clickMenu(w, "lblNutrition");
        // Queued here, this handler runs only when btnLinkIngredient opens the link dialog below.
        driver.whenShown([&](QWidget* link) {
            // The food list shows the Foods page's group: all foods are asked for.
            auto* search = control<QPushButton>(link, "BtnSearchFood");
            QTest::mouseClick(search, Qt::LeftButton);
            QMenu* menu = link->findChild<QMenu*>("PopupMenuFoods");
            ASSERT_TRUE(menu && menu->isVisible());
            // The menu's first action lists every food, which is why three foods are shown next
            // instead of the two dairy ones.
            QTest::mouseClick(menu, Qt::LeftButton, {},
                              menu->actionGeometry(menu->actions().at(0)).center());
            ASSERT_EQ(foodsListed().size(), 3);
            auto* foods = control<QTableView>(link, "DBGridIngredients");
            auto linkTo = [&](const QString& food, const QString& amount) {
                // The grid row is taken from the food's position in the query the grid shows.
                clickRow(foods, int(foodsListed().indexOf(food)));
                typeInto(control<QLineEdit>(link, "EditAmount"), amount);
                PictureButtons::click(link, "btnAddLinkIngredient");
            };
            linkTo("Milk, whole", "2"); // 2 cups of 240 g
            // Next moves the dialog on to the second ingredient before the apples are linked.
            QTest::mouseClick(control<QPushButton>(link, "BtnNextIngredient"), Qt::LeftButton);
            linkTo("Apples, raw", "1"); // 1 sliced cup of 109 g
            PictureButtons::click(link, "BtnOk");
        });
        PictureButtons::click(w, "btnLinkIngredient");
        // The wizard's grid has no per-serve column; the totals match Pancakes', which links the
        // same foods in the same amounts.
        PictureButtons::click(w, "btnCalculateNutrients");
        // The rows are copied out while the wizard is still open, as it is closed after OK.
        calculated = rows(control<QTableView>(w, "DBGridRecipeNutrients"));
        PictureButtons::click(w, "BtnOk");
        EXPECT_FALSE(w->isVisible());
    });
    press("BtnNewRecipe");
    // Four dialogs: the wizard, two ingredient dialogs and the link dialog.
    EXPECT_EQ(driver.handled(), 4);
    // No prompt of any kind was shown; on failure the last one is printed.
    EXPECT_TRUE(prompter.entries().isEmpty()) << prompter.last().toStdString();
    EXPECT_EQ(calculated, QStringList({"Protein | 19.48 | g", "Total lipid (fat) | 15.6 | g",
                                       "Energy | 349.48 | kcal"}));

    // Apple Milk now lists first, so row 0 is the new recipe.
    ASSERT_EQ(listed(), QStringList({"Apple Milk", "Apple Pie", "Pancakes"}));
    clickRow(recipeList(), 0);
    // With 4 serves and the same foods as Pancakes it has the same totals and per-serve values.
    EXPECT_EQ(rows(nutrients()),
              QStringList({"Protein | 19.48 | 4.87 | g", "Total lipid (fat) | 15.6 | 3.9 | g",
                           "Energy | 349.48 | 87.37 | kcal"}));
    // Rows are ordered by ingredient id: R_ID 1 is Pancakes, 3 the new recipe; the weights follow
    // the amounts, 2 × 240 g = 480 g of milk and 1 × 109 g of apples.
    EXPECT_EQ(dump("Recipe_Ingredients.DB",
                   "\"Ingredient Name\", R_ID, NDB_No, NDB_ByGram, NDB_Weight_ID, WeightInGram",
                   "R_ING_ID"),
              "'milk',1,1077,0,1.0,480.0;'apple slices',1,9003,0,3.0,109.0;"
              "'milk',3,1077,0,1.0,480.0;'apple slices',3,9003,0,3.0,109.0");
    // The Foods page lists its group again.
    EXPECT_EQ(foodTree->currentItem()->text(0), "Dairy and Egg Products");
    EXPECT_EQ(foodsListed(), dairy);
    // The cuisine chosen in the wizard was stored: Thai, empty before, now lists only the new
    // recipe.
    TreeInput::click(tree(), entry(TRecipesPage::Cuisines, "Thai"));
    EXPECT_EQ(listed(), QStringList{"Apple Milk"});
    EXPECT_EQ(box("DBEditCuisine"), "Thai");
}

// Editing and cancelling leaves every stored row of the recipe as it was, whatever was removed
// in the wizard.
TEST_F(RecipesPage, EditCancelledLeavesTheStoredRecipeAsItWas)
{
    // Dumps of every table the wizard can change for a recipe, each ordered by its id, so any
    // added, removed or altered row changes the snapshot.
    const auto snapshot = [&] {
        return QStringList{
            dump("Recipe_Des.DB",
                 "R_ID, \"Recipe Name\", Cuisine_ID, \"Number of Serves\", \"Web Page Name\"",
                 "R_ID"),
            dump("Recipe_DesAndTypes.DB", "ID, RTYPE_ID, R_ID", "ID"),
            dump("Recipe_Ingredients.DB", "R_ING_ID, \"Ingredient Name\", R_ID, WeightInGram",
                 "R_ING_ID"),
            dump("Recipe_NUT_DATA.DB", "ID, R_ID, Nutr_No, Nutr_Val", "ID")};
    };
    const QStringList before = snapshot();
    // Row 1 is Pancakes, the recipe that has types, ingredients and nutrient rows to remove.
    clickRow(recipeList(), 1);

    ModalDialogDriver driver;
    driver.whenShown([&](QWidget* w) {
        clickMenu(w, "lblGeneralInfo");
        auto* name = control<QLineEdit>(w, "DBEditRecipeName");
        EXPECT_EQ(name->text(), "Pancakes");
        EXPECT_EQ(control<QComboBox>(w, "DBLookupComboBoxCuisine")->currentText(), "Italian");
        EXPECT_EQ(rows(control<QTableView>(w, "DBGridRecipeTypeLinks")),
                  QStringList({"Breakfast", "Main"}));
        typeInto(name, "Crepes");
        // Each removal asks for confirmation, so a yes is queued before each of the three remove
        // buttons.
        prompter.answer(true);
        PictureButtons::click(w, "btnRemoveRecipeType");
        clickMenu(w, "lblIngredients");
        EXPECT_EQ(rows(control<QTableView>(w, "DBGridRecipeIngredients")).size(), 2);
        prompter.answer(true);
        PictureButtons::click(w, "BtnDeleteIngredient");
        clickMenu(w, "lblNutrition");
        EXPECT_EQ(rows(control<QTableView>(w, "DBGridRecipeNutrients")).size(), 3);
        prompter.answer(true);
        PictureButtons::click(w, "btnRemoveNutrient");
        // One ingredient is left, linked: the totals are calculated from it.
        PictureButtons::click(w, "btnCalculateNutrients");
        EXPECT_EQ(rows(control<QTableView>(w, "DBGridRecipeNutrients")),
                  QStringList({"Protein | .28 | g", "Energy | 56.68 | kcal"}));
        // Cancel must undo the new name, the removed type, ingredient and nutrient and the
        // recalculated totals, all of which the wizard showed as done.
        PictureButtons::click(w, "BtnCancel");
    });
    press("BtnEditRecipes");
    // Only the wizard was shown: the confirmations went through the prompter.
    EXPECT_EQ(driver.handled(), 1);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(listed(), QStringList({"Apple Pie", "Pancakes"}));
}

// The first delete is refused at the prompt and changes nothing; the second is confirmed and
// removes Pancakes with its type links, ingredients and nutrient values.
TEST_F(RecipesPage, DeleteAsksAndRemovesTheRecipeWithItsRows)
{
    clickRow(recipeList(), 1);
    prompter.answer(false);
    press("ButtonDeleteRecipe");
    EXPECT_EQ(listed(), QStringList({"Apple Pie", "Pancakes"}));
    ASSERT_EQ(prompter.entries().size(), 1);
    // The question names the recipe in brackets.
    EXPECT_EQ(prompter.entries().first().text, "Are you sure you want to delete [Pancakes]");
    EXPECT_EQ(prompter.entries().first().icon, Prompter::Icon::Question);

    clickRow(recipeList(), 1);
    prompter.answer(true);
    press("ButtonDeleteRecipe");
    EXPECT_EQ(listed(), QStringList{"Apple Pie"});
    for (const char* table :
         {"Recipe_DesAndTypes.DB", "Recipe_Ingredients.DB", "Recipe_NUT_DATA.DB"})
        EXPECT_EQ(
            dir.scalar(QStringLiteral("SELECT count(*) FROM \"%1\" WHERE R_ID = 1").arg(table)), 0)
            << table;
    // Apple Pie's single energy row stays: only rows of R_ID 1 go.
    EXPECT_EQ(dir.scalar("SELECT count(*) FROM \"Recipe_NUT_DATA.DB\" WHERE R_ID = 2"), 1);
}

// A recipe removed from the table behind the list's back is not opened.
TEST_F(RecipesPage, EditOfARecipeNoLongerStoredSaysSoAndOpensNothing)
{
    clickRow(recipeList(), 1);
    // The list still shows Pancakes after its row is deleted underneath it.
    ASSERT_TRUE(dir.exec("DELETE FROM \"Recipe_Des.DB\" WHERE R_ID = 1"));
    press("BtnEditRecipes");
    EXPECT_EQ(prompter.messages(),
              QStringList{"Internal Error: \"Recipe Edit\" can't locate the physical record"});
    // The wizard is never shown for a missing record.
    EXPECT_FALSE(wizard().isVisible());
}

// A cuisine chosen with the mouse (a right click too) lists its recipes; one without recipes
// empties the list, the nutrient list and every tab; editing then has nothing to edit.
TEST_F(RecipesPage, CuisineWithoutRecipesEmptiesTheListAndTheTabs)
{
    // A right click selects the cuisine just as a left click does.
    TreeInput::click(tree(), entry(TRecipesPage::Cuisines, "Italian"), Qt::RightButton);
    EXPECT_EQ(TreeInput::highlighted(tree()), QStringList{"Italian"});
    EXPECT_EQ(page().headerText(), "Cuisines: Italian");
    EXPECT_EQ(listed(), QStringList{"Pancakes"});
    EXPECT_EQ(details().first(), "Italian / 4 / 10 / 15");

    TreeInput::click(tree(), entry(TRecipesPage::Cuisines, "Thai"));
    EXPECT_EQ(TreeInput::highlighted(tree()), QStringList{"Thai"});
    EXPECT_EQ(page().headerText(), "Cuisines: Thai");
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_TRUE(rows(nutrients()).isEmpty());
    // An empty cuisine leaves no recipe chosen, so every tab shows its empty form.
    EXPECT_EQ(details(), QStringList({" /  /  / ", "", "", "", " /  / "}));

    // With nothing selected, edit and delete each show a message instead of a dialog.
    press("BtnEditRecipes");
    EXPECT_EQ(prompter.messages(), QStringList{"No Selected Recipe to Edit"});
    press("ButtonDeleteRecipe");
    EXPECT_EQ(prompter.last(), "No Selected Recipe to Delete");
}

// "New Recipe Type" confirmed: the new entry is selected (and alone highlighted after the real
// click) and lists its empty recipe list; cancelled: the type chosen before lists again.
TEST_F(RecipesPage, NewRecipeTypeSelectsTheNewEntryOrGoesBack)
{
    // Main is chosen first so the cancelled case can be checked to come back to it.
    TreeInput::click(tree(), entry(TRecipesPage::RecipesTypes, "Main"));
    ASSERT_EQ(listed(), QStringList{"Pancakes"});

    ModalDialogDriver driver;
    driver.whenShown([&](QWidget* dialog) {
        auto* name = control<QLineEdit>(dialog, "DBEditRecipeType");
        // Return with an empty name is refused with a message, and the dialog stays open until
        // Cancel.
        QTest::keyClick(name, Qt::Key_Return);
        EXPECT_EQ(prompter.messages(), QStringList{"Missing Type"});
        PictureButtons::click(dialog, "BtnCancel");
    });
    TreeInput::click(tree(), entry(TRecipesPage::RecipesTypes, "New Recipe Type"));
    // The fixed entry is not left selected once its dialog is cancelled.
    EXPECT_EQ(TreeInput::highlighted(tree()), QStringList{"Main"});
    EXPECT_EQ(page().headerText(), "Recipes Types: Main");
    EXPECT_EQ(listed(), QStringList{"Pancakes"});

    driver.whenShown([&](QWidget* dialog) {
        auto* name = control<QLineEdit>(dialog, "DBEditRecipeType");
        QTest::keyClicks(name, "Dessert");
        QTest::keyClick(name, Qt::Key_Return);
    });
    TreeInput::click(tree(), entry(TRecipesPage::RecipesTypes, "New Recipe Type"));
    // Both dialogs are counted: the cancelled one and the confirmed one.
    EXPECT_EQ(driver.handled(), 2);
    // The new type is added after the stored ones.
    EXPECT_EQ(children(tree()->topLevelItem(1)),
              QStringList({"New Recipe Type", "Edit Recipe Type", "Main", "Breakfast", "Dessert"}));
    EXPECT_EQ(tree()->currentItem()->text(0), "Dessert");
    EXPECT_EQ(TreeInput::highlighted(tree()), QStringList{"Dessert"});
    EXPECT_EQ(page().headerText(), "Recipes Types: Dessert");
    EXPECT_TRUE(listed().isEmpty());
    // Three types are stored now: Main, Breakfast and Dessert.
    EXPECT_EQ(dir.scalar("SELECT count(*) FROM \"Recipe_Types.DB\""), 3);
}

// "Edit Cuisines": a delete confirmed in the list is stored on OK and undone on Cancel.
TEST_F(RecipesPage, EditCuisinesStoresOrUndoesWhatTheListChanged)
{
    TreeInput::click(tree(), entry(TRecipesPage::Cuisines, "Italian"));
    // The same deletion of Thai, row 1, runs first cancelled and then confirmed; the cancelled
    // pass must leave Thai in place for the confirmed one.
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        ModalDialogDriver driver;
        driver.whenShown([&](QWidget* list) {
            clickRow(control<QTableView>(list, "DBGridCuisines"), 1);
            prompter.answer(true);
            PictureButtons::click(list, "BtnDelete");
            // The selection moves back to Italian before the dialog is closed.
            clickRow(control<QTableView>(list, "DBGridCuisines"), 0);
            PictureButtons::click(list, ok ? "BtnOk" : "BtnCancel");
        });
        TreeInput::click(tree(), entry(TRecipesPage::Cuisines, "Edit Cuisines"));
        EXPECT_EQ(driver.handled(), 1);
        EXPECT_EQ(children(tree()->topLevelItem(0)),
                  ok ? QStringList({"New Cuisine", "Edit Cuisines", "Italian"})
                     : QStringList({"New Cuisine", "Edit Cuisines", "Italian", "Thai"}));
        // After either outcome Italian stays selected and listed.
        EXPECT_EQ(TreeInput::highlighted(tree()), QStringList{"Italian"});
        EXPECT_EQ(listed(), QStringList{"Pancakes"});
    }
}

// A new recipe the store refuses to save is kept: the wizard opens again with what was typed,
// and Cancel then leaves the stored recipes as they were.
TEST_F(RecipesPage, NewRecipeRefusedByTheStoreReopensTheWizardWithWhatWasTyped)
{
    // The trigger makes every insert into the recipe table fail with this text, which the page has
    // to show as an error.
    ASSERT_TRUE(dir.exec("CREATE TRIGGER refuse BEFORE INSERT ON \"Recipe_Des.DB\" "
                         "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    const QString before = dump("Recipe_Des.DB", "\"Recipe Name\"", "R_ID");
    ModalDialogDriver driver;
    driver.whenShown([&](QWidget* w) {
        typeInto(control<QLineEdit>(w, "DBEditRecipeName"), "Soup");
        typeInto(control<QLineEdit>(w, "DBEditNumberOfServes"), "2");
        PictureButtons::click(w, "BtnOk");
    });
    // Queued second, this runs when the wizard opens again after the refused save.
    driver.whenShown([&](QWidget* w) {
        EXPECT_EQ(control<QLineEdit>(w, "DBEditRecipeName")->text(), "Soup");
        EXPECT_EQ(control<QLineEdit>(w, "DBEditNumberOfServes")->text(), "2");
        PictureButtons::click(w, "BtnCancel");
    });
    press("BtnNewRecipe");
    // Two wizards: the first with OK, the reopened one with Cancel.
    EXPECT_EQ(driver.handled(), 2);
    EXPECT_EQ(prompter.errors(), QStringList{"disk full"});
    // Nothing of the refused recipe was stored.
    EXPECT_EQ(dump("Recipe_Des.DB", "\"Recipe Name\"", "R_ID"), before);
    EXPECT_EQ(listed(), QStringList({"Apple Pie", "Pancakes"}));
}

// A cuisine a recipe uses is not deleted; a save the store refuses shows the store's message and
// opens the list again with the change still pending, to be saved again or cancelled.
TEST_F(RecipesPage, EditCuisinesRefusesACuisineInUseAndReopensAfterARefusedSave)
{
    TreeInput::click(tree(), entry(TRecipesPage::Cuisines, "Italian"));
    // Deletes of cuisine rows fail at the store; the check for a cuisine in use is made in the
    // list before any store call.
    ASSERT_TRUE(dir.exec("CREATE TRIGGER refuse BEFORE DELETE ON \"Recipe_Cuisine.DB\" "
                         "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    QStringList shown;
    ModalDialogDriver driver;
    driver.whenShown([&](QWidget* list) {
        auto* grid = control<QTableView>(list, "DBGridCuisines");
        shown << rows(grid).join(", ");
        clickRow(grid, 0); // Italian: Pancakes uses it
        PictureButtons::click(list, "BtnDelete");
        // Italian is refused with a message and no confirmation, so no answer is queued for it.
        EXPECT_EQ(prompter.messages(),
                  QStringList{"Can't Delete This Cuisine, one or more recipe is using it, "
                              "modify or delete recipe(s) first"});
        // Thai, unused, is deleted after a yes; OK then asks the store, which refuses.
        clickRow(grid, 1);
        prompter.answer(true);
        PictureButtons::click(list, "BtnDelete");
        PictureButtons::click(list, "BtnOk");
    });
    // The reopened list still lacks Thai, the deletion pending, until Cancel drops it.
    driver.whenShown([&](QWidget* list) {
        shown << rows(control<QTableView>(list, "DBGridCuisines")).join(", ");
        PictureButtons::click(list, "BtnCancel");
    });
    TreeInput::click(tree(), entry(TRecipesPage::Cuisines, "Edit Cuisines"));
    EXPECT_EQ(driver.handled(), 2);
    EXPECT_EQ(prompter.errors(), QStringList{"disk full"});
    ASSERT_EQ(shown.size(), 2);
    EXPECT_FALSE(shown[1].contains("Thai")) << shown[1].toStdString();
    // Both cuisines remain stored and in the tree.
    EXPECT_EQ(
        dir.scalar("SELECT group_concat(Cuisine, ', ') FROM \"Recipe_Cuisine.DB\"").toString(),
        "Italian, Thai");
    EXPECT_EQ(children(tree()->topLevelItem(0)),
              QStringList({"New Cuisine", "Edit Cuisines", "Italian", "Thai"}));
}

// The same for the types list: a refused save reopens the list with the deletion pending; OK
// then stores it once the store takes it.
TEST_F(RecipesPage, EditRecipeTypesReopensAfterARefusedSave)
{
    // Snack is added straight to the store, then the type rows and tree entries are reloaded so
    // the list offers it.
    ASSERT_TRUE(dir.exec("INSERT INTO \"Recipe_Types.DB\" (\"Recipe Type\") VALUES ('Snack')"));
    recipes().recipeTypes().rows().refresh();
    page().FillRecipeTypeNodes();
    TreeInput::click(tree(), entry(TRecipesPage::RecipesTypes, "Main"));
    ASSERT_TRUE(dir.exec("CREATE TRIGGER refuse BEFORE DELETE ON \"Recipe_Types.DB\" "
                         "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    QStringList shown;
    ModalDialogDriver driver;
    driver.whenShown([&](QWidget* list) {
        auto* grid = control<QTableView>(list, "DBGridRecipeTypes");
        shown << rows(grid).join(", ");
        clickRow(grid, 2); // Snack: no recipe uses it
        prompter.answer(true);
        PictureButtons::click(list, "BtnDelete");
        PictureButtons::click(list, "BtnOk");
    });
    driver.whenShown([&](QWidget* list) {
        shown << rows(control<QTableView>(list, "DBGridRecipeTypes")).join(", ");
        // The trigger is dropped while the reopened list is shown, so the second OK stores the
        // pending deletion.
        ASSERT_TRUE(dir.exec("DROP TRIGGER refuse"));
        PictureButtons::click(list, "BtnOk");
    });
    TreeInput::click(tree(), entry(TRecipesPage::RecipesTypes, "Edit Recipe Type"));
    EXPECT_EQ(driver.handled(), 2);
    EXPECT_EQ(prompter.errors(), QStringList{"disk full"});
    EXPECT_EQ(shown, QStringList({"Main, Breakfast, Snack", "Main, Breakfast"}));
    EXPECT_EQ(dir.scalar("SELECT group_concat(\"Recipe Type\", ', ') FROM \"Recipe_Types.DB\"")
                  .toString(),
              "Main, Breakfast");
    EXPECT_EQ(children(tree()->topLevelItem(1)),
              QStringList({"New Recipe Type", "Edit Recipe Type", "Main", "Breakfast"}));
}

// Import adds the recipe with a new cuisine and type, which the tree shows at once; export and
// the HTML view work on the recipe chosen.
TEST_F(RecipesPage, ImportRebuildsTheTreeAndTheFileButtonsReachTheirDialogs)
{
    // The import file is written in the recipe file format: one key=value per line and each
    // ingredient in a numbered block between braces.
    QTemporaryDir folder;
    const QString in = folder.filePath("tatin.rpf");
    QFile file(in);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("RPFVERSION=1.0\nRECIPENAME=Tarte Tatin\nRECIPECUISINE=French\n"
               "RECIPETYPE1=Dessert\nNUMBEROFSERVES=6\n\nINGREDIENT1\n{\nNAME=apples\n"
               "QUANTITY=6\nUNIT=\n}\n");
    file.close();
    // Italian is chosen first to check that the import keeps the current selection and list.
    TreeInput::click(tree(), entry(TRecipesPage::Cuisines, "Italian"));

    // The open dialog double returns the file just written.
    files.nextOpen = in;
    press("BtnImportRecipe");
    EXPECT_EQ(prompter.messages(), QStringList{"New Recipe has been added."});
    // The new cuisine and type from the file appear at once after the stored ones.
    EXPECT_EQ(children(tree()->topLevelItem(0)),
              QStringList({"New Cuisine", "Edit Cuisines", "Italian", "Thai", "French"}));
    EXPECT_EQ(children(tree()->topLevelItem(1)),
              QStringList({"New Recipe Type", "Edit Recipe Type", "Main", "Breakfast", "Dessert"}));
    EXPECT_EQ(TreeInput::highlighted(tree()), QStringList{"Italian"});
    EXPECT_EQ(listed(), QStringList{"Pancakes"});
    TreeInput::click(tree(), entry(TRecipesPage::Cuisines, "French"));
    EXPECT_EQ(listed(), QStringList{"Tarte Tatin"});

    // Export writes the recipe chosen, Tarte Tatin under French, to the path the save dialog
    // double returns.
    const QString out = folder.filePath("out.rpf");
    files.nextSave = out;
    press("BtnExportRecipe");
    ASSERT_TRUE(QFile::exists(out));
    QFile written(out);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().contains("RECIPENAME=Tarte Tatin"));

    ModalDialogDriver driver;
    // The HTML view opens its save dialog; cancelling it ends the check there.
    driver.whenShown([](QWidget* dialog) {
        EXPECT_EQ(dialog->objectName(), "DialogSaveHTM");
        PictureButtons::click(dialog, "BtnCancel");
    });
    press("BtnHtmlView");
    EXPECT_EQ(driver.handled(), 1);
}

// Pictures of the page and the wizard for scripts/pictures.sh, written to KELORA_SHOTS_DIR (not
// a test: CTest leaves it out).
TEST_F(RecipesPage, Pictures)
{
    // The variable must name a folder; without it the test fails at once.
    const QString shots = qEnvironmentVariable("KELORA_SHOTS_DIR");
    ASSERT_FALSE(shots.isEmpty()) << "KELORA_SHOTS_DIR names the folder for the pictures";
    clickRow(recipeList(), 1);
    // One picture of the whole main window per tab, named from the lower-cased tab title, for
    // example recipes-page-info.png.
    for (const QString tab : {"Info", "Ingredients", "Procedures", "Types", "Source"}) {
        showTab(tab);
        EXPECT_TRUE(startup.mainWindow().grab().save(
            QDir(shots).filePath("recipes-page-" + tab.toLower() + ".png")));
    }
    ModalDialogDriver driver;
    driver.whenShown([&](QWidget* w) {
        for (const char* label : {"lblOverview", "lblGeneralInfo", "lblIngredients", "lblProcedure",
                                  "lblNutrition", "lblSource"}) {
            clickMenu(w, label);
            // label + 3 skips the "lbl" prefix, so lblGeneralInfo gives
            // recipe-wizard-GeneralInfo.png.
            EXPECT_TRUE(w->grab().save(
                QDir(shots).filePath(QStringLiteral("recipe-wizard-%1.png").arg(label + 3))));
        }
        // Cancel closes the wizard, so taking the pictures stores nothing.
        PictureButtons::click(w, "BtnCancel");
    });
    press("BtnEditRecipes");
    EXPECT_EQ(driver.handled(), 1);
}
