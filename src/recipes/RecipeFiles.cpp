/*
 * Moves the recipe list's selected recipe between the recipe tables and files: the exchange file
 * and the nutrient CSV are written from it, an exchange file is read and stored as a new recipe,
 * and an HTML page is rendered from it through a template. Both exports and the HTML page start
 * from CurrentRecipe, which copies the shown row with its types, ingredients and nutrients into a
 * RecipeT. Import runs file read, name check, duplicate question, then StoreImportedRecipe, whose
 * one transaction fills in the recipe's keys before inserting its rows; the nutrient definitions
 * and recipes are then reread and recipeImported is emitted. The dialog methods share m_folder, so
 * each dialog opens where the last chosen file was.
 */
#include "recipes/RecipeFiles.h"

#include "foods/DataModuleFoods.h"
#include "recipes/DataModuleRecipes.h"
#include "recipes/RecipeFileFormat.h"
#include "recipes/RecipeHtmlRenderer.h"
#include "store/CsvWriter.h"
#include "store/Database.h"
#include "store/KeyAllocator.h"
#include "store/Prompter.h"
#include "store/QueryView.h"
#include "store/TableView.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QSaveFile>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <functional>

namespace {

// Dialog filter in description|pattern form, shared by the export and import dialogs.
const QString RecipeFilter = QStringLiteral("Recipe Portable Format(*.rpf)|*.rpf");
// Asked only when IsDuplicateRecipe finds a match; Yes stores the recipe anyway.
const QString DuplicateQuestion =
    QStringLiteral("Recipe with the same name and ingredient already exist\nclick Yes to add "
                   "anyway or No to cancel");

QString shownName(const QString& path)
{
    // Quoted and in the platform's separators, so a path with spaces reads as one name in a
    // message.
    return "\"" + QDir::toNativeSeparators(path) + "\"";
}

QString cantWrite(const QString& path, const QString& reason)
{
    return "Can't write the file " + shownName(path) + ":\n" + reason;
}

// Writes a file as a whole: into a temporary file first, which then takes the path's place, so a
// failed write leaves an existing file as it was. Empty, or the reason it failed.
QString writeWhole(const QString& path, const std::function<bool(QIODevice&, QString*)>& write)
{
    // QSaveFile writes into a temporary file beside path; path itself is replaced only by commit.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    QString reason;
    if (!write(file, &reason)) {
        // Discards the temporary file so an existing file at path stays as it was, and returns the
        // writer's own reason rather than a device error.
        file.cancelWriting();
        return reason;
    }
    // commit moves the temporary file over path; when that fails, for instance in a read-only
    // folder, the device's reason is returned.
    if (!file.commit())
        return file.errorString();
    return QString();
}

// An empty text is stored as an empty field.
QVariant text(const QString& value)
{
    // Without this an empty name, author or link would be stored as an empty string instead of
    // NULL.
    return value.isEmpty() ? QVariant() : QVariant(value);
}

QVariant number(const std::optional<double>& value)
{
    // An absent serves or time is stored as NULL, not 0, so it is not read back as a real zero.
    return value ? QVariant(*value) : QVariant();
}

// The key of the first row of a name table (cuisines, types) whose name equals name without
// regard to case, adding a row when there is none. Rows are read once per import and kept in
// rows, new ones included.
struct NameRow
{
    QVariant key;
    QString name;
};

bool findOrAddName(QList<NameRow>* rows, const QString& table, const QString& nameField,
                   const QString& name, QVariant* key, QString* error)
{
    // Scans the rows read earlier plus those added in this import, so "Dessert" then "dessert" in
    // one file add one row and both take its key.
    for (const NameRow& row : std::as_const(*rows)) {
        if (row.name.compare(name, Qt::CaseInsensitive) == 0) {
            *key = row.key;
            return true;
        }
    }
    // No match: a row is inserted with only the name, its key left to the table.
    QSqlQuery insert(Database::connection());
    if (!Database::run(insert, "INSERT INTO \"" + table + "\" (\"" + nameField + "\") VALUES (?)",
                       {name}, error))
        return false;
    *key = insert.lastInsertId();
    // Kept so a later name in the same import finds it without a second insert.
    rows->append({*key, name});
    return true;
}

bool readNames(const QString& table, const QString& keyField, const QString& nameField,
               QList<NameRow>* rows, QString* error)
{
    QSqlQuery q(Database::connection());
    // Forward-only because the rows are read once, in order.
    q.setForwardOnly(true);
    // Ordered by key, so when stored rows differ only in case, findOrAddName matches the one with
    // the lowest key.
    if (!Database::run(q,
                       "SELECT \"" + keyField + "\", \"" + nameField + "\" FROM \"" + table +
                           "\" ORDER BY \"" + keyField + "\"",
                       {}, error))
        return false;
    while (q.next())
        rows->append({q.value(0), q.value(1).toString()});
    return true;
}

} // namespace

TRecipeFiles::TRecipeFiles(TDataModuleRecipes& recipes, TDataModuleFoods& foods, Prompter& prompter,
                           FileChooser& files, QObject* parent)
    : QObject(parent), m_recipes(recipes), m_foods(foods), m_prompter(prompter), m_files(files)
{
    // Named so the instance can be looked up among its parent's children.
    setObjectName("RecipeFiles");
}

FileChooser::Request TRecipeFiles::exportRequest()
{
    // The directory is left empty here; ExportRecipe fills it with m_folder before showing the
    // dialog.
    return {"Save Recipe Dialog", RecipeFilter, "rpf", QString(), "Untitled.rpf"};
}

FileChooser::Request TRecipeFiles::importRequest()
{
    // As exportRequest, but with no suggested file name.
    return {"Open Recipe Dialog", RecipeFilter, "rpf", QString(), QString()};
}

// --- Export -----------------------------------------------------------------------------------

bool TRecipeFiles::ExportRecipe()
{
    FileChooser::Request request = exportRequest();
    // Opens in the folder of the last chosen file; empty until a file has been chosen.
    request.directory = m_folder;
    const QString path = m_files.saveFile(request);
    if (path.isEmpty())
        return false;
    // Updated only after a file was chosen; a cancelled dialog keeps the previous folder.
    m_folder = QFileInfo(path).absolutePath();
    return ExportRecipeTo(path);
}

bool TRecipeFiles::ExportRecipeTo(const QString& path)
{
    // An empty list has no recipe to export: no file is written.
    if (!m_recipes.hasShownRecipe()) {
        m_prompter.message(QStringLiteral("There is no recipe to export: choose a recipe in the "
                                          "list first."));
        return false;
    }
    // All stored nutrient totals, not the display subset, so the file carries the whole recipe.
    RecipeT recipe = CurrentRecipe(Nutrients::All);
    // A nutrient whose definition cannot be read has no description, and a line without one
    // is not read back: it is left out, and said so.
    QStringList left;
    // Walks backwards so removeAt does not shift the nutrients still to visit, and prepend keeps
    // list order: among 203, 204, 205 with 203 and 205 lacking descriptions, left becomes "203,
    // 205".
    for (qsizetype i = recipe.Nutrients.size() - 1; i >= 0; --i) {
        if (!recipe.Nutrients[i].Description.isEmpty())
            continue;
        left.prepend(QString::number(recipe.Nutrients[i].Nutr_No));
        recipe.Nutrients.removeAt(i);
    }
    // The file is replaced only as a whole, so a failed write leaves any existing file at path
    // unchanged.
    const QString reason = writeWhole(path, [&recipe](QIODevice& out, QString* error) {
        return RecipeFileFormat::write(out, recipe, error);
    });
    if (!reason.isEmpty()) {
        m_prompter.error(cantWrite(path, reason));
        return false;
    }
    // The export has succeeded by now; the dropped nutrients are reported as information, not as
    // an error.
    if (!left.isEmpty())
        m_prompter.message(QStringLiteral("The recipe was exported without the nutrients "
                                          "numbered %1: their definitions could not be read.")
                               .arg(left.join(QStringLiteral(", "))));
    return true;
}

bool TRecipeFiles::ExportNutrientTable()
{
    // Checked before the dialog, so no file name is asked for when there is nothing to export.
    if (!m_recipes.hasShownRecipe()) {
        m_prompter.message(QStringLiteral("There is no recipe to export: choose a recipe in the "
                                          "list first."));
        return false;
    }
    // Suggests a file name carrying the recipe's name, such as "Nutrients of Pancakes".
    FileChooser::Request request = FileChooser::saveRequest(
        QStringLiteral("Export Nutrients"), QStringLiteral("CSV"),
        QStringLiteral("Nutrients of %1").arg(m_recipes.shownRecipe().Name));
    request.directory = m_folder;
    const QString path = m_files.saveFile(request);
    if (path.isEmpty())
        return false;
    m_folder = QFileInfo(path).absolutePath();
    return ExportNutrientTableTo(path);
}

bool TRecipeFiles::ExportNutrientTableTo(const QString& path)
{
    // Checked again because this is also called directly, without the dialog.
    if (!m_recipes.hasShownRecipe()) {
        m_prompter.message(QStringLiteral("There is no recipe to export: choose a recipe in the "
                                          "list first."));
        return false;
    }
    const RecipeT recipe = CurrentRecipe(Nutrients::All);
    // A value per serve needs a positive serve count: a total of 1000 over 4 serves gives 250,
    // while empty, 0 or negative serves leave that column empty.
    const bool perServe = recipe.Serves && *recipe.Serves > 0;
    // The last column: how many linked ingredients have no value for the nutrient, so the total
    // lacks their part (empty when no ingredient is linked).
    QString text = CsvWriter::record({QStringLiteral("Nutrient"), QStringLiteral("Units"),
                                      QStringLiteral("Total"), QStringLiteral("Per serve"),
                                      QStringLiteral("Ingredients without a value")});
    // Unlike the exchange file, nutrients without a readable definition stay in, with their number
    // in place of a name; the missing count appears only when at least one ingredient is linked
    // (Missing.of above 0).
    for (const NutrientT& n : recipe.Nutrients)
        text +=
            CsvWriter::record({n.Description.isEmpty() ? QString::number(n.Nutr_No) : n.Description,
                               n.Units, CsvWriter::number(n.Value),
                               perServe ? CsvWriter::number(n.Value / *recipe.Serves) : QString(),
                               n.Missing.of > 0 ? QString::number(n.Missing.missing) : QString()});
    QString error;
    // CsvWriter's reason is shown with a closing full stop added.
    if (!CsvWriter::save(path, text, &error)) {
        m_prompter.error(error + QLatin1Char('.'));
        return false;
    }
    m_prompter.message(QStringLiteral("The nutrients of %1 were written to %2.")
                           .arg(recipe.Name, QDir::toNativeSeparators(path)));
    return true;
}

RecipeT TRecipeFiles::CurrentRecipe(Nutrients nutrients)
{
    RecipeT r;
    // An empty list gives a default RecipeT: no name and no rows.
    if (!m_recipes.hasShownRecipe())
        return r;
    const RecipeRecord shown = m_recipes.shownRecipe();
    r.Name = shown.Name;
    r.Cuisine_ID = shown.Cuisine_ID;
    r.Cuisine = shown.Cuisine;
    r.Serves = shown.Serves;
    r.PrepTime = shown.PrepTime;
    r.CookTime = shown.CookTime;
    // The stored procedure is one text; it is split into the lines that the file writer and the
    // HTML renderer go through one by one.
    r.Procedure = RecipeFileFormat::splitLines(shown.Procedures);
    r.Author = shown.Author;
    r.Source = shown.Source;
    r.WebName = shown.WebName;
    r.WebLink = shown.WebLink;
    r.Types = m_recipes.shownTypes();
    r.Ingredients = m_recipes.shownIngredients();
    // Displayed takes the recipe module's shown nutrients as they are, with their own descriptions
    // and missing counts.
    if (nutrients == Nutrients::Displayed) {
        r.Nutrients = m_recipes.shownNutrients();
        return r;
    }
    // Every stored nutrient, whatever the "My Nutrients" list holds.
    QSqlQuery definition(Database::connection());
    // Prepared once and rebound for each nutrient below.
    definition.prepare("SELECT NutrDesc, Units FROM \"NUTR_DEF.DB\" WHERE Nutr_No = ?");
    int linked = 0;
    QString error;
    // linked is filled by the same call and is used for every nutrient that has no entry in the
    // returned map.
    const QHash<int, MissingValues> missing =
        TDataModuleRecipes::ingredientsWithoutValues(m_recipes.selectedRecipeID(), &linked, &error);
    for (const auto& [number, value] :
         m_recipes.RecipeNutrientTotals(m_recipes.selectedRecipeID())) {
        // A nutrient absent from missing gets both counts set to linked, so every linked
        // ingredient counts as lacking it.
        NutrientT n{number, QString(), value, QString(),
                    missing.value(number, MissingValues{linked, linked})};
        definition.bindValue(0, number);
        // A nutrient without a definition row keeps empty description and units; ExportRecipeTo
        // leaves such nutrients out.
        if (definition.exec() && definition.next()) {
            n.Description = definition.value(0).toString();
            n.Units = definition.value(1).toString();
        }
        // Releases the result before the next bindValue and exec reuse the prepared query.
        definition.finish();
        r.Nutrients.append(n);
    }
    return r;
}

// --- Import -----------------------------------------------------------------------------------

int TRecipeFiles::ImportRecipe()
{
    FileChooser::Request request = importRequest();
    request.directory = m_folder;
    const QString path = m_files.openFile(request);
    // 0 is the "nothing added" result, as for every failure below.
    if (path.isEmpty())
        return 0;
    m_folder = QFileInfo(path).absolutePath();
    return ImportRecipeFrom(path);
}

int TRecipeFiles::ImportRecipeFrom(const QString& path)
{
    QFile file(path);
    // The folder test comes first so a folder is reported as a folder rather than with whatever
    // the open reports.
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) {
        const QString reason =
            QFileInfo(path).isDir() ? QStringLiteral("it is a folder") : file.errorString();
        m_prompter.message("Can't open the file " + shownName(path) + ":\n" + reason);
        return 0;
    }
    RecipeT recipe;
    // ReadRecipeFile has already shown the reader's message when it fails.
    if (!ReadRecipeFile(file, path, recipe))
        return 0;
    // A recipe is found and listed by its name: a file without one holds no recipe.
    if (recipe.Name.trimmed().isEmpty()) {
        m_prompter.message(QStringLiteral("The file %1 can't be imported: it holds no recipe "
                                          "name (RECIPENAME=).")
                               .arg(shownName(path)));
        return 0;
    }
    // Asked only for a suspected duplicate, with Yes preset; any other answer adds nothing.
    if (IsDuplicateRecipe(recipe) &&
        !m_prompter.question("Information", DuplicateQuestion, Prompter::Icon::Information,
                             Prompter::Preset::Yes))
        return 0;
    return StoreImportedRecipe(recipe);
}

bool TRecipeFiles::ReadRecipeFile(QIODevice& in, const QString& fileName, RecipeT& recipe)
{
    QString error;
    // The reader fills error itself; it is shown as a plain message, not as an error.
    if (RecipeFileFormat::read(in, fileName, &recipe, &error))
        return true;
    m_prompter.message(error);
    return false;
}

bool TRecipeFiles::IsDuplicateRecipe(const RecipeT& recipe)
{
    QString error;
    QSqlQuery stored(Database::connection());
    stored.setForwardOnly(true);
    // Names are compared through lower() on both sides, and only the stored recipe of that name
    // with the lowest R_ID is examined.
    if (!Database::run(stored,
                       "SELECT R_ID FROM \"Recipe_Des.DB\" WHERE lower(\"Recipe Name\") = lower(?) "
                       "ORDER BY R_ID LIMIT 1",
                       {recipe.Name}, &error)) {
        // A failed query is shown but counts as no duplicate, so the import goes on without
        // asking.
        m_prompter.error(error);
        return false;
    }
    // No stored recipe has the name: not a duplicate.
    if (!stored.next())
        return false;
    const QVariant id = stored.value(0);
    QSqlQuery ingredients(Database::connection());
    ingredients.setForwardOnly(true);
    if (!Database::run(
            ingredients,
            "SELECT \"Ingredient Name\", Quantity, Unit FROM \"Recipe_Ingredients.DB\" WHERE "
            "R_ID = ? ORDER BY R_ING_ID",
            {id}, &error)) {
        m_prompter.error(error);
        return false;
    }
    bool anyStored = false;
    while (ingredients.next()) {
        anyStored = true;
        const QString name = ingredients.value(0).toString();
        // Quantities are compared as the file holds them, in single precision; an empty one
        // counts as 0.
        const float quantity = float(ingredients.value(1).toDouble());
        const QString unit = ingredients.value(2).toString();
        for (const IngredientT& i : recipe.Ingredients) {
            // One agreement in a single field between any stored and any file ingredient is
            // enough: stored "2 cup flour" against the file's "1 cup sugar" matches on the unit.
            if (i.Name == name || float(i.Quantity.value_or(0)) == quantity || i.Unit == unit)
                return true;
        }
    }
    // Reached with no agreement: still a duplicate when the stored recipe has no ingredients or
    // the file has none, as nothing then tells them apart.
    return !anyStored || recipe.Ingredients.isEmpty();
}

int TRecipeFiles::StoreImportedRecipe(RecipeT& recipe)
{
    int recipeId = 0;
    QString error;
    // Each step in the lambda returns false with *e set when it fails, which ends the transaction;
    // the method then shows the message and returns 0 whatever recipeId holds.
    const bool stored = Database::runInTransaction(
        [&](QString* e) {
            // The cuisine, and each type in file order, matched by name in any case or added.
            // A recipe without a cuisine stays without one, and a type without a name is no
            // type.
            QList<NameRow> cuisines;
            QList<NameRow> types;
            if (!readNames("Recipe_Cuisine.DB", "Cuisine_ID", "Cuisine", &cuisines, e) ||
                !readNames("Recipe_Types.DB", "RTYPE_ID", "Recipe Type", &types, e))
                return false;
            // Any cuisine key the read left is dropped; the key comes only from a name match or a
            // new row.
            recipe.Cuisine_ID = QVariant();
            if (!recipe.Cuisine.isEmpty() &&
                !findOrAddName(&cuisines, "Recipe_Cuisine.DB", "Cuisine", recipe.Cuisine,
                               &recipe.Cuisine_ID, e))
                return false;
            QList<RecipeTypeT> namedTypes;
            // Taken by value: the key is written into the copy, which then goes into namedTypes in
            // file order.
            for (RecipeTypeT type : std::as_const(recipe.Types)) {
                if (type.Text.isEmpty())
                    continue;
                if (!findOrAddName(&types, "Recipe_Types.DB", "Recipe Type", type.Text,
                                   &type.RTYPE_ID, e))
                    return false;
                namedTypes.append(type);
            }
            // Types with empty text are gone from recipe from here on, so no link row is written
            // for them.
            recipe.Types = namedTypes;

            // Nutrients: the first definition with the same description and units (letter case
            // counting), or a new definition numbered one above the largest stored.
            struct Definition
            {
                int number;
                QString description;
                QString units;
            };
            QList<Definition> definitions;
            QSqlQuery q(Database::connection());
            q.setForwardOnly(true);
            // All definitions are read up front; matching below is exact, so "Protein" in g and
            // "protein" in g are separate nutrients.
            if (!Database::run(
                    q, "SELECT Nutr_No, NutrDesc, Units FROM \"NUTR_DEF.DB\" ORDER BY Nutr_No", {},
                    e))
                return false;
            while (q.next())
                definitions.append(
                    {q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()});
            // Frees q before it is reused for the inserts below.
            q.finish();
            // next returns a negative number when it fails, with *e set.
            const KeyAllocator nutrientKeys("NUTR_DEF.DB", "Nutr_No");
            for (NutrientT& n : recipe.Nutrients) {
                const auto found =
                    std::find_if(definitions.cbegin(), definitions.cend(), [&](const auto& d) {
                        return d.description == n.Description && d.units == n.Units;
                    });
                if (found != definitions.cend()) {
                    n.Nutr_No = found->number;
                    continue;
                }
                n.Nutr_No = nutrientKeys.next(e);
                if (n.Nutr_No < 0 ||
                    !Database::run(
                        q,
                        "INSERT INTO \"NUTR_DEF.DB\" (Nutr_No, NutrDesc, Units) VALUES (?, ?, ?)",
                        {n.Nutr_No, n.Description, n.Units}, e))
                    return false;
                // Added so a later nutrient of this file with the same description and units
                // reuses the new number.
                definitions.append({n.Nutr_No, n.Description, n.Units});
            }

            // The recipe and its rows.
            recipeId = KeyAllocator("Recipe_Des.DB", "R_ID").next(e);
            // A negative key means the allocator failed with *e set; the recipe key is taken only
            // after every nutrient definition exists.
            if (recipeId < 0)
                return false;
            // Empty texts and absent numbers are stored as NULL through text and number; the
            // procedure lines are joined back with newlines.
            if (!Database::run(
                    q,
                    "INSERT INTO \"Recipe_Des.DB\" (R_ID, \"Recipe Name\", Cuisine_ID, "
                    "\"Number of Serves\", \"Preperation Time\", \"Cooking Time\", Procedures, "
                    "Author, Source, \"Web Page Name\", \"Web Page Link\") VALUES (?, ?, ?, ?, ?, "
                    "?, ?, ?, ?, ?, ?)",
                    {recipeId, text(recipe.Name), recipe.Cuisine_ID, number(recipe.Serves),
                     number(recipe.PrepTime), number(recipe.CookTime),
                     text(recipe.Procedure.join('\n')), text(recipe.Author), text(recipe.Source),
                     text(recipe.WebName), text(recipe.WebLink)},
                    e))
                return false;
            // Types that took one key, from names differing only in case, each still get their own
            // link row.
            for (const RecipeTypeT& type : std::as_const(recipe.Types)) {
                if (!Database::run(
                        q, "INSERT INTO \"Recipe_DesAndTypes.DB\" (RTYPE_ID, R_ID) VALUES (?, ?)",
                        {type.RTYPE_ID, recipeId}, e))
                    return false;
            }
            for (const IngredientT& i : std::as_const(recipe.Ingredients)) {
                if (!Database::run(
                        q,
                        "INSERT INTO \"Recipe_Ingredients.DB\" (\"Ingredient Name\", R_ID, "
                        "Quantity, Unit) VALUES (?, ?, ?, ?)",
                        {text(i.Name), recipeId, number(i.Quantity), text(i.Unit)}, e))
                    return false;
            }
            // One row per nutrient: a nutrient named twice keeps its first place and takes the
            // later value.
            QList<int> order;
            QHash<int, double> values;
            // For the file's nutrients 208=10, 203=5, 208=12, order becomes 208, 203 and values
            // holds 208=12, 203=5.
            for (const NutrientT& n : std::as_const(recipe.Nutrients)) {
                if (!values.contains(n.Nutr_No))
                    order.append(n.Nutr_No);
                values.insert(n.Nutr_No, n.Value);
            }
            // Inserted in first-appearance order, one row per nutrient number.
            for (const int nutrient : std::as_const(order)) {
                if (!Database::run(
                        q,
                        "INSERT INTO \"Recipe_NUT_DATA.DB\" (R_ID, Nutr_No, Nutr_Val) VALUES "
                        "(?, ?, ?)",
                        {recipeId, nutrient, values.value(nutrient)}, e))
                    return false;
            }
            return true;
        },
        &error);
    if (!stored) {
        m_prompter.error(error);
        return 0;
    }
    // Only after the commit, so the rereads see the new definitions and recipe.
    refreshAfterImport();
    // Emitted after the reread, so receivers find the new recipe already in the list.
    emit recipeImported(recipeId);
    m_prompter.message("New Recipe has been added.");
    return recipeId;
}

void TRecipeFiles::refreshAfterImport()
{
    // Nutrient names first, so that the recipe rows read again show them.
    m_foods.RereadNutrientDefinitions();
    m_recipes.RereadRecipes();
}

// --- HTML -------------------------------------------------------------------------------------

bool TRecipeFiles::RenderRecipeHtml(const QString& templatePath, const QString& outputPath,
                                    QString* error)
{
    // A template that cannot be read is named, with the reason, instead of rendering a page.
    QFile file(templatePath);
    // The same folder-first check as import; the reason reaches the caller only when error is
    // given.
    if (QFileInfo(templatePath).isDir() || !file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = "Can't read the template file " + shownName(templatePath) + ":\n" +
                     (QFileInfo(templatePath).isDir() ? QStringLiteral("it is a folder")
                                                      : file.errorString());
        return false;
    }
    const QByteArray data = file.readAll();
    // Uses only the displayed nutrients, and the default locale's decimal point for numbers in the
    // page.
    const QStringList page =
        RecipeHtmlRenderer::render(RecipeHtmlRenderer::templateLines(data),
                                   CurrentRecipe(Nutrients::Displayed), QLocale().decimalPoint());
    const QString reason = writeWhole(outputPath, [&page](QIODevice& out, QString* error) {
        const QByteArray bytes = RecipeHtmlRenderer::pageBytes(page);
        // A short write counts as a failure, so writeWhole cancels and any previous page at
        // outputPath stays.
        if (out.write(bytes) == bytes.size())
            return true;
        *error = out.errorString();
        return false;
    });
    if (reason.isEmpty())
        return true;
    if (error)
        *error = cantWrite(outputPath, reason);
    return false;
}
