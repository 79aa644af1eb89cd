// The recipe exchange file and the HTML template language, without a database or a window:
// every case is a small input file beside the outcome expected from it.

#include "recipes/RecipeFileFormat.h"
#include "recipes/RecipeHtmlRenderer.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <gtest/gtest.h>
#include <optional>

namespace {

const QString ReadCases = QStringLiteral(KELORA_TEST_DATA_DIR "/rpf-read");
const QString RenderCases = QStringLiteral(KELORA_TEST_DATA_DIR "/rht-render");
const QString ShippedTemplates = QStringLiteral(KELORA_TEMPLATES_DIR);

// A file that can't be opened fails the current test without stopping it; whatever readAll then
// gives is returned, so the comparison that follows fails as well.
QByteArray contents(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "cannot read " << path.toStdString();
    return file.readAll();
}

// Base names of the matching files, sorted by name so the parameter list is the same on every run;
// completeBaseName drops only the last suffix, so "a.b.rpf" gives "a.b".
std::vector<std::string> caseNames(const QString& folder, const QString& pattern)
{
    std::vector<std::string> names;
    for (const QFileInfo& f : QDir(folder).entryInfoList({pattern}, QDir::Files, QDir::Name))
        names.push_back(f.completeBaseName().toStdString());
    return names;
}

// Test parameter names may hold only letters, digits and underscores, so any other byte becomes
// '_': "full-crlf" runs as "full_crlf". The cast to unsigned char keeps isalnum defined for bytes
// above 127.
std::string testName(const ::testing::TestParamInfo<std::string>& info)
{
    std::string name = info.param;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

// An absent number prints as "(empty)", a present one with up to 10 significant digits, so 100.0 /
// 3 shows as 33.33333333 and 2.5 as 2.5.
QString optionalText(const std::optional<double>& value)
{
    return value ? QString::number(*value, 'g', 10) : QStringLiteral("(empty)");
}

// A recipe read, one item per line, in a form the expected files can hold.
QString dump(const RecipeT& r)
{
    QStringList out;
    out << "name: " + r.Name << "cuisine: " + r.Cuisine;
    for (const RecipeTypeT& t : r.Types)
        out << "type: " + t.Text;
    out << "serves: " + optionalText(r.Serves) << "prep: " + optionalText(r.PrepTime)
        << "cook: " + optionalText(r.CookTime);
    for (const QString& line : r.Procedure)
        out << "procedure: " + line;
    out << "author: " + r.Author << "source: " + r.Source << "webname: " + r.WebName
        << "weblink: " + r.WebLink;
    for (const NutrientT& n : r.Nutrients)
        out << "nutrient: " + n.Description + "|" + QString::number(n.Value, 'g', 10) + "|" +
                   n.Units;
    for (const IngredientT& i : r.Ingredients)
        out << "ingredient: " + i.Name + "|" + optionalText(i.Quantity) + "|" + i.Unit;
    // Lines are joined with LF and the block ends with one, matching the .expected files; a CR
    // kept inside a value is shown as the two characters \r, so it stays visible instead of acting
    // as a line end in the expected file.
    return out.join('\n').replace('\r', "\\r") + '\n';
}

// Reads data as the file fileName; "error: " + the message when the reader refuses it.
QString readOutcome(const QByteArray& data, const QString& fileName = "input.rpf")
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    RecipeT recipe;
    // Name is preset so that, after a refusal, the check below shows whether read wrote into the
    // record before refusing.
    recipe.Name = "untouched";
    QString error;
    if (!RecipeFileFormat::read(buffer, fileName, &recipe, &error)) {
        EXPECT_EQ(recipe.Name, "untouched") << "a refused file leaves the record as it was";
        // Both outcomes end with LF, so a refusal compares against a one-line .expected file just
        // as a dump does.
        return "error: " + error + '\n';
    }
    return dump(recipe);
}

// The recipe the written file and the template cases show.
RecipeT tatin()
{
    RecipeT r;
    r.Name = "Tarte Tatin";
    r.Cuisine = "French";
    r.Types = {{QVariant(), "Dessert"}, {QVariant(), "Baking"}};
    r.Serves = 2.5;
    r.PrepTime = 7.5;
    r.Procedure = {"Peel the apples.", "", "Bake < 20 min & serve."};
    r.Author = "Ann Smith";
    r.Source = "Grandmother's book";
    r.WebName = "Tatin page";
    r.WebLink = "https://example.org/tatin?a=1&b=2";
    r.Nutrients = {{208, "Energy", 250, "kcal"},
                   {203, "Protein", 100.0 / 3, "g"},
                   {318, "Vitamin A, IU", 1e6, "IU per 100 g"}};
    r.Ingredients = {{"apples", 6, ""}, {"butter, soft", 1.0 / 3, "cup"}};
    return r;
}

// --- Reading ----------------------------------------------------------------------------------

class RecipeFileRead : public ::testing::TestWithParam<std::string>
{
};

TEST_P(RecipeFileRead, GivesTheExpectedRecipeOrMessage)
{
    const QString name = QString::fromStdString(GetParam());
    const QString expected = QString::fromUtf8(contents(ReadCases + "/" + name + ".expected"));
    // The .rpf file name is passed on, so messages that quote it match their expected text.
    EXPECT_EQ(readOutcome(contents(ReadCases + "/" + name + ".rpf"), name + ".rpf").toStdString(),
              expected.toStdString());
}

// Every .rpf file in the read-case folder becomes one run, named after its base name.
INSTANTIATE_TEST_SUITE_P(Cases, RecipeFileRead, ::testing::ValuesIn(caseNames(ReadCases, "*.rpf")),
                         testName);

TEST(RecipeFileReadLimits, LinesUpTo4095CharactersAreRead)
{
    const QByteArray header = "RPFVERSION=1.0\r\n; comment\r\n";
    // The web link has no size of its own: only the line's length limits it.
    const QByteArray name = "WEBLINK=" + QByteArray(4095 - 8, 'x');
    EXPECT_TRUE(readOutcome(header + name + "\r\n").contains("weblink: xxx"));
    // Characters count, not bytes: 4087 two-byte letters are one line of 4095 characters.
    const QByteArray wide = "WEBLINK=" + QString(4087, QChar(0xE9)).toUtf8();
    EXPECT_TRUE(readOutcome(header + wide + "\r\n")
                    .contains("weblink: " + QString(4087, QChar(0xE9)) + "\n"));

    EXPECT_EQ(readOutcome(header + name + "y\r\n", "long.rpf"),
              "error: The file \"long.rpf\" can't be imported: line 3 is longer than 4095 "
              "characters.\n");
}

TEST(RecipeFileReadLimits, AFileTooLargeForARecipeIsRefusedWithoutReadingItWhole)
{
    // 50 MB of well-formed procedure lines, behind a valid start.
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    file.write("RPFVERSION=1.0\r\nRECIPENAME=Huge\r\n");
    const QByteArray line = "PROCEDURE1=" + QByteArray(1000, 'p') + "\r\n";
    // Every line is valid, so the refusal can come only from the total size, here about 50 MB.
    while (file.size() < 50 * 1024 * 1024)
        file.write(line);
    // Rewinds so the reader starts at the first byte, as it would with a freshly opened file.
    file.seek(0);
    RecipeT recipe;
    QString error;
    EXPECT_FALSE(RecipeFileFormat::read(file, "huge.rpf", &recipe, &error));
    EXPECT_EQ(error, "The file \"huge.rpf\" can't be imported: it is larger than 4 MB, too large "
                     "for a recipe file.");
    // The position after the refusal shows the reader stopped at most one byte past MaxFileSize
    // rather than reading all 50 MB.
    EXPECT_LE(file.pos(), RecipeFileFormat::MaxFileSize + 1);
}

// Damaged files of every kind end with a recipe or a message, never with a crash or a hang.
TEST(RecipeFileReadLimits, DamagedFilesEndWithARecipeOrAMessage)
{
    const QByteArray good = contents(ReadCases + "/full-crlf.rpf");
    // A fixed seed makes every round the same on each run, so a failing round can be replayed.
    QRandomGenerator random(20261210);
    for (int round = 0; round < 3000; ++round) {
        QByteArray data = good;
        // 1 to 8 changes per round, each of four kinds: overwrite a byte, remove up to 39 bytes,
        // copy up to 30 bytes from elsewhere in the data to another place, or cut the data off.
        const int changes = 1 + random.bounded(8);
        // A change may leave no data: nothing is left to change then (bounded(0) is no range).
        for (int c = 0; c < changes && !data.isEmpty(); ++c) {
            const int at = random.bounded(int(data.size()));
            switch (random.bounded(4)) {
            case 0:
                data[at] = char(random.bounded(256));
                break;
            case 1:
                data.remove(at, random.bounded(40));
                break;
            case 2:
                // Near the end, mid gives fewer than 30 bytes, or none.
                data.insert(at, data.mid(random.bounded(int(data.size())), 30));
                break;
            default:
                data.truncate(at);
                break;
            }
        }
        const QString outcome = readOutcome(data);
        // readOutcome never returns an empty string, so this holds whenever read returns; ASSERT
        // ends the test at the first round that fails.
        ASSERT_FALSE(outcome.isEmpty());
    }
}

TEST(RecipeFileLineOperations, SplitParseAndNumber)
{
    using F = RecipeFileFormat;
    // Only the first '=' splits, and later ones stay in the value; "A=" gives an empty value,
    // while no '=' at all gives no value.
    EXPECT_EQ(F::SplitAtEquals("A=b=c"),
              std::make_pair(QString("A"), std::optional<QString>("b=c")));
    EXPECT_EQ(F::SplitAtEquals("A="), std::make_pair(QString("A"), std::optional<QString>("")));
    EXPECT_EQ(F::SplitAtEquals("INGREDIENT1").second, std::nullopt);

    // ParseNumber reads a leading number and ignores what follows. Leading blanks are skipped.
    // "1e" keeps 1 because its exponent has no digits, and "2,5" stops at the comma. Empty text
    // gives -1, other text without a number gives 0, and "1e999", beyond a double, gives 0.
    const struct
    {
        const char* text;
        double value;
    } numbers[] = {{"", -1},   {"abc", 0},  {"  2.5 cups", 2.5}, {"-3", -3},
                   {"+4.", 4}, {".5", 0.5}, {"1e3x", 1000},      {"1e", 1},
                   {"2,5", 2}, {" ", 0},    {"1e999", 0}};
    for (const auto& n : numbers)
        EXPECT_DOUBLE_EQ(F::ParseNumber(n.text), n.value) << n.text;

    // CR LF, a lone LF and a lone CR each end a line; a final line end adds no empty line, but an
    // empty line before it stays, as "a\n\n" shows.
    EXPECT_EQ(F::splitLines(""), QStringList());
    EXPECT_EQ(F::splitLines("a\r\n\nb\rc\n"), QStringList({"a", "", "b", "c"}));
    EXPECT_EQ(F::splitLines("a\n\n"), QStringList({"a", ""}));
}

// --- Writing ----------------------------------------------------------------------------------

TEST(RecipeFileWrite, WritesTheLayoutLineByLineWithCrLf)
{
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QString error;
    // The output for tatin() must equal the full-crlf read case byte for byte, so that one file is
    // both the expected write and a read input, and the damaged-file rounds start from it.
    ASSERT_TRUE(RecipeFileFormat::write(out, tatin(), &error));
    EXPECT_EQ(out.data().toStdString(), contents(ReadCases + "/full-crlf.rpf").toStdString());
}

TEST(RecipeFileWrite, AnEmptyRecipeKeepsTheFixedLinesOnly)
{
    // A default recipe writes every fixed line with an empty value, and the nutrient block's start
    // and end lines with nothing between them; with no procedure or ingredients, nothing follows
    // the ingredient heading.
    const QStringList expected = {"RPFVERSION=1.0",
                                  "; --- Recipe Information ---",
                                  "RECIPENAME=",
                                  "RECIPECUISINE=",
                                  "NUMBEROFSERVES=",
                                  "PREPTIME=",
                                  "COOKTIME=",
                                  "AUTHOR=",
                                  "SOURCE=",
                                  "WEBNAME=",
                                  "WEBLINK=",
                                  "",
                                  ";-------------------------------;",
                                  "RECIPE NUTRIENTS START",
                                  "RECIPE NUTRIENTS END",
                                  "",
                                  "",
                                  ";--- ingredient List ---"};
    EXPECT_EQ(RecipeFileFormat::lines(RecipeT()), expected);
}

TEST(RecipeFileWrite, NumbersInTheCGeneralForm)
{
    // number follows C's %g: six significant digits, switching to the exponent form below 1e-4 or
    // from 1e6 up, so 999999 stays plain while 1234567 becomes 1.23457e+06 and 1e-5 becomes 1e-05.
    const struct
    {
        double value;
        const char* text;
    } cases[] = {{4, "4"},
                 {2.5, "2.5"},
                 {100.0 / 3, "33.3333"},
                 {1e6, "1e+06"},
                 {999999, "999999"},
                 {1e-5, "1e-05"},
                 {0.0001, "0.0001"},
                 {0, "0"},
                 {-0.25, "-0.25"},
                 {1234567, "1.23457e+06"}};
    for (const auto& c : cases)
        EXPECT_EQ(RecipeFileFormat::number(c.value).toStdString(), c.text) << c.value;

    RecipeT r;
    // An ingredient with no quantity is written as 0, unlike the absent recipe numbers above,
    // which are written empty.
    r.Ingredients = {{"salt", std::nullopt, "pinch"}};
    EXPECT_TRUE(RecipeFileFormat::lines(r).contains("QUANTITY=0"));
}

TEST(RecipeFileWrite, TextOutsideSingleBytesSurvivesWritingAndReading)
{
    RecipeT r;
    // Accented letters, typographic punctuation and a character beyond the Basic Multilingual
    // Plane check that the writer emits UTF-8 and that the reader reads it back unchanged.
    r.Name = "Crème brûlée – “Œufs” 🍮";
    r.Ingredients = {{"crème fraîche", 200, "ml"}};
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QString error;
    ASSERT_TRUE(RecipeFileFormat::write(out, r, &error));
    EXPECT_TRUE(out.data().contains("RECIPENAME=" + r.Name.toUtf8() + "\r\n"));
    EXPECT_TRUE(readOutcome(out.data()).startsWith("name: " + r.Name + "\n"));
    EXPECT_TRUE(readOutcome(out.data()).endsWith("ingredient: crème fraîche|200|ml\n"));
}

TEST(RecipeFileWrite, AFailingDeviceIsReported)
{
    // The QFile is never opened and its folder does not exist, so writing fails and write must put
    // a message in error.
    QFile closed("/nonexistent/never.rpf");
    QString error;
    EXPECT_FALSE(RecipeFileFormat::write(closed, tatin(), &error));
    EXPECT_FALSE(error.isEmpty());
}

// --- HTML templates ---------------------------------------------------------------------------

RecipeT renderRecipe()
{
    // Names, author, link and an ingredient hold <, >, & and double quotes to check HTML escaping;
    // salt has no quantity, and the 2.5, 0.5 and 6 quantities show the number forms.
    RecipeT r;
    r.Name = "Tarte <Tatin> & Co";
    r.Cuisine = "French";
    r.Types = {{QVariant(), "Main"}, {QVariant(), "Dessert"}};
    r.Serves = 4;
    r.PrepTime = 5;
    r.CookTime = 5;
    r.Procedure = {"Peel the apples.", "", "bake < 20 min & serve"};
    r.Author = "Ann \"Nan\" Smith";
    r.Source = "Book";
    r.WebName = "Tatin page";
    r.WebLink = "https://example.org/?a=1&b=2";
    r.Ingredients = {{"apples", 6, ""}, {"butter & \"more\"", 0.5, "cup"}, {"salt", {}, "pinch"}};
    // Protein lacks the value of one of the three ingredients.
    r.Nutrients = {{208, "Energy", 250.4, "kcal"}, {203, "Protein", 10.6, "g", {1, 3}}};
    return r;
}

class TemplateRender : public ::testing::TestWithParam<std::string>
{
};

// A case's template names the recipe it is rendered with in a comment before its body (which
// never reaches the page): "full" (above) or "empty".
TEST_P(TemplateRender, GivesTheExpectedPage)
{
    const QString name = QString::fromStdString(GetParam());
    const QStringList lines =
        RecipeHtmlRenderer::templateLines(contents(RenderCases + "/" + name + ".rht"));
    // A marker line anywhere in the template picks the empty recipe; without it the full one is
    // used.
    const bool empty = lines.contains("<!-- recipe: empty -->");
    const QStringList page = RecipeHtmlRenderer::render(lines, empty ? RecipeT() : renderRecipe());
    const QString expected = QString::fromUtf8(contents(RenderCases + "/" + name + ".html"));
    // Page lines are joined with LF and end with one to match the .html file; pageBytes, which
    // writes CR LF, is checked separately below.
    EXPECT_EQ((page.join('\n') + '\n').toStdString(), expected.toStdString());
}

INSTANTIATE_TEST_SUITE_P(Cases, TemplateRender,
                         ::testing::ValuesIn(caseNames(RenderCases, "*.rht")), testName);

TEST(TemplateRenderForms, PageFileTemplateLinesAndDecimalPoint)
{
    // pageBytes puts a fixed three-byte prefix first, encodes every line as UTF-8 (è becomes two
    // bytes) and ends each line, the last one too, with CR LF.
    const QByteArray bytes = RecipeHtmlRenderer::pageBytes({"<HTML>", "Crème", "</HTML>"});
    EXPECT_EQ(bytes, QByteArray("\xEF\xBB\xBF<HTML>\r\nCr\xC3\xA8me\r\n</HTML>\r\n"));

    // CR LF or LF; CP1252 when not UTF-8; the template ends before an over-long line.
    EXPECT_EQ(RecipeHtmlRenderer::templateLines("<body>\r\nCr\xE8me\n\n#AUTHOR\r\n"),
              QStringList({"<body>", "Crème", "", "#AUTHOR"}));
    // The 4095-character line is kept and the 4096-character one ends the template, so the
    // #RECIPENAME line after it never appears.
    const QByteArray longLine(4096, 'x');
    EXPECT_EQ(RecipeHtmlRenderer::templateLines("<body>\n" + QByteArray(4095, 'y') + "\n" +
                                                longLine + "\n#RECIPENAME\n"),
              QStringList({"<body>", QString(4095, 'y')}));

    RecipeT r;
    r.Serves = 2.5;
    r.Ingredients = {{"milk", 0.75, "l"}};
    // The last argument sets the decimal separator for every number, serves and quantities alike;
    // the empty PrepTime is shown as "[ ]".
    const QStringList page =
        RecipeHtmlRenderer::render({"<body>", "#NUMBEROFSERVES", "#LIST_INGREDIENT_START",
                                    "#INGREDIENT_QUANTITY", "#LIST_INGREDIENT_END", "#PREPTIME"},
                                   r, ",");
    // Here five page lines come before the template's first line, so mid(5, 4) starts at <body>.
    EXPECT_EQ(page.mid(5, 4), QStringList({"<body>", "2,5", "0,75", "[ ]"}));
}

// Values per serve divide the totals by the number of serves; with no serves, or 0 of them, a
// page still renders, showing 0 per serve rather than a division by zero.
TEST(TemplateRenderForms, ValuesPerServeWithAndWithoutServes)
{
    struct Case
    {
        std::optional<double> serves;
        // Serves, then per serve of Energy 250.4 and Protein 10.6 (whole numbers at least two
        // characters wide).
        QStringList shown;
    };
    // With 4 serves, Energy 250.4 / 4 = 62.6 shows as 63 and Protein 10.6 / 4 = 2.65 as " 3". With
    // 2.5 serves, 100.16 shows as 100 and 4.24 as " 4". With 0 serves or none, both show " 0".
    const Case cases[] = {
        {4, {"4", "63", " 3"}},
        {2.5, {"2.5", "100", " 4"}},
        {0, {"0", " 0", " 0"}},
        {std::nullopt, {"[ ]", " 0", " 0"}},
    };
    for (const Case& c : cases) {
        RecipeT r = renderRecipe();
        r.Serves = c.serves;
        const QStringList page =
            RecipeHtmlRenderer::render({"<body>", "#NUMBEROFSERVES", "#LIST_NUTRIENTS_START",
                                        "#NUTRIENT_VAL_SERVE", "#LIST_NUTRIENTS_END"},
                                       r);
        // The page is searched for <body> rather than indexed, so any lines render puts ahead of
        // the template don't matter here.
        const qsizetype body = page.indexOf("<body>");
        ASSERT_GE(body, 0);
        EXPECT_EQ(page.mid(body + 1, 3), c.shown) << c.shown.join(' ').toStdString();
    }
}

// The shipped templates use every token and block, and render a page without leftovers.
class ShippedTemplate : public ::testing::TestWithParam<std::string>
{
};

TEST_P(ShippedTemplate, UsesEveryTokenAndRendersCleanly)
{
    const QString name = QString::fromStdString(GetParam());
    const QByteArray data = contents(ShippedTemplates + "/" + name + ".rht");
    const QStringList lines = RecipeHtmlRenderer::templateLines(data);
    // Each token must start some line of the template; a token found only in the middle of a line
    // does not count.
    for (const char* token : {"#LIST_PROCEDURE_START",
                              "#PROCEDURE_ELEMENT",
                              "#LIST_PROCEDURE_END",
                              "#LIST_INGREDIENT_START",
                              "#INGREDIENT_QUANTITY",
                              "#INGREDIENT_UNIT",
                              "#INGREDIENT_NAME",
                              "#LIST_INGREDIENT_END",
                              "#LIST_NUTRIENTS_START",
                              "#NUTRIENT_NAME",
                              "#NUTRIENT_VAL_TOTAL",
                              "#NUTRIENT_VAL_SERVE",
                              "#NUTRIENT_UNIT",
                              "#LIST_NUTRIENTS_END",
                              "#LIST_TYPES_START",
                              "#TYPE_ELEMENT",
                              "#SEPERATOR",
                              "#LIST_TYPES_END",
                              "#RECIPENAME",
                              "#NUMBEROFSERVES",
                              "#PREPTIME",
                              "#COOKTIME",
                              "#CUISINE",
                              "#AUTHOR",
                              "#SOURCE",
                              "#WEBNAME",
                              "#WEBLINK"}) {
        EXPECT_TRUE(std::any_of(lines.cbegin(), lines.cend(), [token](const QString& l) {
            return l.startsWith(token);
        })) << token;
    }
    const QStringList page = RecipeHtmlRenderer::render(lines, renderRecipe());
    // This error line in the page marks a template the renderer couldn't follow.
    EXPECT_FALSE(page.contains("ERROR in the Template File"));
    // A line still starting with # would be a token the renderer left unreplaced.
    EXPECT_EQ(page.filter(QRegularExpression("^#")), QStringList());
    // Exactly one closing body tag and one copy of the fixed text checked next, so nothing around
    // them was repeated or lost.
    EXPECT_EQ(page.filter("/body", Qt::CaseInsensitive).size(), 1);
    EXPECT_EQ(page.filter("Pantrelle - Cucinova").size(), 1);
    // The third procedure line comes out with < and & escaped.
    EXPECT_TRUE(page.contains("bake &lt; 20 min &amp; serve"));
}

INSTANTIATE_TEST_SUITE_P(Templates, ShippedTemplate,
                         ::testing::ValuesIn(caseNames(ShippedTemplates, "*.rht")), testName);

} // namespace
