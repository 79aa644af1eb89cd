/*
 * Imports a FoodData Central CSV folder into the SR-style tables of an open SQLite connection, in
 * passes that run() chains and that stop at the first failure. readFoods records every fdc_id that
 * food.csv lists, sorted for isListed, and which of the four imported types occur. readLookups
 * then reads only the side files those types need, readNutrients maps nutrient ids to SR numbers,
 * and loadDatabase reads the existing foods, user foods and groups so it can choose new numbers.
 * writeFoods fills m_targets with the food each fdc_id went to (0 when the food is kept for the
 * user), and writeValues, writeMeasures and writeServings look their targets up there. Every pass
 * counts into m_report, which lines() turns into the summary.
 */
#include "tools/FdcImporter.h"

#include "tools/CsvReader.h"
#include "tools/SqliteConnection.h"
#include "tools/SqliteStatement.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// food.csv is read twice: once by readFoods for ids and types, and again by writeFoods to write
// the foods.
const QString FoodFile = QStringLiteral("food.csv");

// Only spaces and tabs are removed from the two ends; other whitespace, such as a carriage return,
// stays.
std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

QString shown(std::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// from_chars accepts a leading minus but not a plus. The whole trimmed text must be used up, so
// "12a" fails, as do a blank field and a value too large for long long.
bool parseInteger(std::string_view s, long long* out)
{
    s = trimmed(s);
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), *out);
    return !s.empty() && ec == std::errc() && end == s.data() + s.size();
}

// A leading plus is dropped because from_chars rejects it. "inf" and "nan", which from_chars does
// parse, are refused by the isfinite test.
bool parseNumber(std::string_view s, double* out)
{
    s = trimmed(s);
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), *out);
    return !s.empty() && ec == std::errc() && end == s.data() + s.size() && std::isfinite(*out);
}

// Why the text cannot be stored: not UTF-8, or a control character in it. Empty when it can.
QString textProblem(std::string_view s)
{
    // Walks the text one UTF-8 sequence at a time. Bytes below 0x20 and 0x7F are refused first, so
    // a tab or newline counts as a control character. The lead byte gives the length: 0xxxxxxx is
    // one byte, 110xxxxx two, 1110xxxx three and 11110xxx four, and anything else, such as a stray
    // continuation byte, is refused. Each following byte must be 10xxxxxx.
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x20 || c == 0x7F)
            return QStringLiteral("holds the control character %1")
                .arg(QStringLiteral("U+%1").arg(c, 4, 16, QLatin1Char('0')).toUpper());
        int length = c < 0x80           ? 1
                     : (c >> 5) == 0x6  ? 2
                     : (c >> 4) == 0xE  ? 3
                     : (c >> 3) == 0x1E ? 4
                                        : 0;
        // A sequence cut off by the end of the text is refused too.
        if (length == 0 || i + std::size_t(length) > s.size())
            return QStringLiteral("is not UTF-8 text");
        for (int k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(s[i + std::size_t(k)]) >> 6) != 0x2)
                return QStringLiteral("is not UTF-8 text");
        i += std::size_t(length);
    }
    return QString();
}

// The SR spelling of a FoodData Central unit name.
std::string srUnit(std::string_view unit)
{
    // The lookup is exact and case-sensitive. "MG" becomes "mg", while a name that is not in the
    // table, including one already in lower case, is returned as given.
    static const std::unordered_map<std::string, std::string> units = {
        {"G", "g"},           {"MG", "mg"},         {"UG", "µg"},
        {"KCAL", "kcal"},     {"KJ", "kJ"},         {"IU", "IU"},
        {"MG_ATE", "mg_ATE"}, {"MG_GAE", "mg_GAE"}, {"UMOL_TE", "µmol_TE"},
        {"SP_GR", "sp_gr"},   {"PH", "pH"},
    };
    const auto found = units.find(std::string(unit));
    return found == units.end() ? std::string(unit) : found->second;
}

// An empty text is stored as NULL rather than as an empty string, so a blank CSV field reads back
// as NULL.
void bindText(SqliteStatement& s, int index, const std::string& text)
{
    if (text.empty())
        s.bindNull(index);
    else
        s.bindText(index, text);
}

// The Type value is the position in importedTypes, whose order follows Type.
QString typeName(int type)
{
    return FdcImporter::importedTypes().at(type);
}

// A count as the report shows it: "450,000".
QString number(qint64 n)
{
    // A fixed US English locale is used instead of the system's, so every machine gives the same
    // separators: 450000 becomes "450,000".
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    return english.toString(n);
}

// "1 food", "3 foods".
QString counted(qint64 n, const QString& one, const QString& many)
{
    // Only exactly 1 takes the singular; 0 takes the plural, as in "0 foods".
    return number(n) + QLatin1Char(' ') + (n == 1 ? one : many);
}

// "3 foods (1 branded_food, 2 sr_legacy_food)"
QString countsByType(const QMap<QString, qint64>& counts, const QString& one, const QString& many)
{
    // QMap keeps its keys sorted, so the types appear in alphabetical order and the total sums
    // them all. Every call in lines() passes a non-empty map; an empty one would give "0 foods
    // ()".
    qint64 total = 0;
    QStringList parts;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        total += it.value();
        parts << number(it.value()) + QLatin1Char(' ') + it.key();
    }
    return counted(total, one, many) +
           QStringLiteral(" (%1)").arg(parts.join(QStringLiteral(", ")));
}

} // namespace

// The lines come in a fixed order. The added and updated lines and the last three lines always
// appear, while the kept and skipped-types lines appear only when they have something to count.
QStringList FdcImporter::Report::lines() const
{
    const QString food = QStringLiteral("food"), foods = QStringLiteral("foods");
    QStringList out;
    out << (added.isEmpty() ? QStringLiteral("Added no food")
                            : QStringLiteral("Added ") + countsByType(added, food, foods));
    out << (updated.isEmpty() ? QStringLiteral("Updated no food")
                              : QStringLiteral("Updated ") + countsByType(updated, food, foods));
    if (keptForUser > 0)
        out << QStringLiteral("Kept %1 as the user made, changed or deleted them")
                   .arg(counted(keptForUser, food, foods));
    if (!skippedTypes.isEmpty())
        out << QStringLiteral("Skipped ") +
                   countsByType(skippedTypes, QStringLiteral("record of other data types"),
                                QStringLiteral("records of other data types"));
    out << QStringLiteral("Added %1 and %2; skipped %3 without an SR number")
               .arg(
                   counted(groupsAdded, QStringLiteral("food group"),
                           QStringLiteral("food groups")),
                   counted(nutrientsAdded, QStringLiteral("nutrient"), QStringLiteral("nutrients")),
                   counted(nutrientsWithoutNumber, QStringLiteral("nutrient"),
                           QStringLiteral("nutrients")));
    out << QStringLiteral("Stored %1; skipped %2 of records or nutrients not imported and %3 "
                          "repeated")
               .arg(counted(values, QStringLiteral("nutrient value"),
                            QStringLiteral("nutrient values")),
                    number(valuesSkipped), number(valuesRepeated));
    out << QStringLiteral("Added %1 and updated %2; skipped %3 without a gram weight or amount")
               .arg(counted(measuresAdded, QStringLiteral("measure"), QStringLiteral("measures")),
                    number(measuresUpdated), number(measuresSkipped));
    return out;
}

// A position in this list is a Type value. readFoods and writeFoods turn a data_type into a Type
// through indexOf, and typeName turns it back.
const QStringList& FdcImporter::importedTypes()
{
    // In the order of Type.
    static const QStringList types = {
        QStringLiteral("foundation_food"), QStringLiteral("sr_legacy_food"),
        QStringLiteral("survey_fndds_food"), QStringLiteral("branded_food")};
    return types;
}

const QStringList& FdcImporter::requiredFiles()
{
    // These three files are needed in every folder. readLookups and writeMeasures ask for the
    // other files only when the types or files present call for them.
    static const QStringList files = {FoodFile, QStringLiteral("nutrient.csv"),
                                      QStringLiteral("food_nutrient.csv")};
    return files;
}

QStringList FdcImporter::missingFiles(const QString& dir)
{
    QStringList missing;
    for (const QString& file : requiredFiles())
        if (!QFileInfo(QDir(dir).filePath(file)).isFile())
            missing << file;
    return missing;
}

// Counts food.csv records by trimmed data_type, without writing anything. Cancellation is polled
// every 4096 records, because (records & 0xFFF) is 0 at 4096, 8192 and so on.
bool FdcImporter::countRecords(const QString& dir, QMap<QString, qint64>* counts, QString* error,
                               const Cancelled& cancelled)
{
    counts->clear();
    CsvReader reader;
    std::vector<int> columns;
    if (!reader.open(QDir(dir).filePath(FoodFile), error))
        return false;
    if (!reader.requireColumns({QStringLiteral("data_type")}, &columns)) {
        *error = reader.error();
        return false;
    }
    std::unordered_map<std::string, qint64> byType;
    qint64 records = 0;
    while (reader.next()) {
        ++byType[std::string(trimmed(reader.field(columns[0])))];
        if ((++records & 0xFFF) == 0 && cancelled && cancelled()) {
            *error = QStringLiteral("The count was cancelled");
            return false;
        }
    }
    if (reader.failed()) {
        *error = reader.error();
        return false;
    }
    // The keys become QStrings only at the end, so the work done per record stays on byte strings.
    for (const auto& [type, count] : byType)
        counts->insert(shown(type), count);
    return true;
}

FdcImporter::FdcImporter(SqliteConnection& db, Progress progress, Cancelled cancelled)
    : m_db(db), m_progress(std::move(progress)), m_cancelled(std::move(cancelled))
{}

FdcImporter::~FdcImporter() = default;

// The required files are checked before anything is read. The passes then run in order, and the
// first that fails leaves its *error. Each later pass uses state left by earlier ones: the listed
// ids and types, the SR numbers and categories, the nutrient map, the numbers in use, and
// m_targets.
bool FdcImporter::run(const QString& dir, QString* error)
{
    const QStringList missing = missingFiles(dir);
    if (!missing.isEmpty()) {
        *error = QStringLiteral("The FoodData Central folder %1 lacks %2")
                     .arg(QDir::toNativeSeparators(dir), missing.join(QStringLiteral(", ")));
        return false;
    }
    return readFoods(dir, error) && readLookups(dir, error) && readNutrients(dir, error) &&
           loadDatabase(error) && writeFoods(dir, error) && writeValues(dir, error) &&
           writeMeasures(dir, error) && writeServings(error);
}

// A call that repeats the last step and percent is dropped, so the callback sees each change once.
void FdcImporter::progress(const QString& step, int percent)
{
    if (step == m_step && percent == m_percent)
        return;
    m_step = step;
    m_percent = percent;
    if (m_progress)
        m_progress(step, percent);
}

// Callers index positions in the order they asked for the columns, so c[0] is the first name
// requested, wherever it stands in the header.
bool FdcImporter::openFile(CsvReader& reader, const QString& dir, const QString& name,
                           const QStringList& columns, std::vector<int>* positions, QString* error)
{
    if (!reader.open(QDir(dir).filePath(name), error))
        return false;
    if (!reader.requireColumns(columns, positions)) {
        *error = reader.error();
        return false;
    }
    return true;
}

// Calls onRecord for each record and stops at its first false. Cancellation is checked before the
// first record and then every 4096 records, together with a progress update. Progress is reported
// as 0 at the start and as 100 only on success.
bool FdcImporter::readAll(CsvReader& reader, const std::function<bool()>& onRecord, QString* error)
{
    const QString step = reader.fileName();
    progress(step, 0);
    if (m_cancelled && m_cancelled()) {
        *error = QStringLiteral("The import was cancelled; nothing was changed");
        return false;
    }
    qint64 records = 0;
    while (reader.next()) {
        if (!onRecord()) {
            // Every refusal names its record; one that did not is still a refusal.
            if (!reader.failed())
                reader.fail(QStringLiteral("the record cannot be imported"));
            break;
        }
        if ((++records & 0xFFF) == 0) {
            if (m_cancelled && m_cancelled()) {
                *error = QStringLiteral("The import was cancelled; nothing was changed");
                return false;
            }
            progress(step, reader.percent());
        }
    }
    // A CSV read error and a refusal by onRecord both reach *error through reader.error().
    if (reader.failed()) {
        *error = reader.error();
        return false;
    }
    progress(step, 100);
    return true;
}

// The binary search needs m_listed sorted, which readFoods does after its pass. An id missing from
// food.csv fails the reader, so no side file may name a food that food.csv lacks.
bool FdcImporter::isListed(CsvReader& reader, int fdcId)
{
    if (std::binary_search(m_listed.cbegin(), m_listed.cend(), fdcId))
        return true;
    reader.fail(QStringLiteral("fdc_id %1 is not a food of %2").arg(fdcId).arg(FoodFile));
    return false;
}

namespace {
// Field readers that fail the reader with a message naming the column.
bool readId(CsvReader& r, int column, const char* name, int* out)
{
    // The value must be a whole number from 0 to INT32_MAX. A negative, decimal, blank or larger
    // value fails the reader with the column name and the raw field.
    long long value = 0;
    if (!parseInteger(r.field(column), &value) || value < 0 || value > INT32_MAX) {
        r.fail(
            QStringLiteral("%1 is not a whole number: \"%2\"").arg(name, shown(r.field(column))));
        return false;
    }
    *out = int(value);
    return true;
}

// A number that may be empty (*present false).
bool readNumber(CsvReader& r, int column, const char* name, double* out, bool* present)
{
    // A blank field means absent: it succeeds and leaves *out as it was, so the caller's initial
    // value stays.
    const std::string_view text = trimmed(r.field(column));
    *present = !text.empty();
    if (*present && !parseNumber(text, out)) {
        r.fail(QStringLiteral("%1 is not a finite number: \"%2\"").arg(name, shown(text)));
        return false;
    }
    return true;
}

// A number that may be empty but never below zero: an amount of a nutrient or of a portion.
bool readAmount(CsvReader& r, int column, const char* name, double* out, bool* present)
{
    if (!readNumber(r, column, name, out, present))
        return false;
    // Zero passes here; writeMeasures skips a portion of amount 0 itself.
    if (*present && *out < 0) {
        r.fail(QStringLiteral("%1 is negative: \"%2\"").arg(name, shown(trimmed(r.field(column)))));
        return false;
    }
    return true;
}

bool readText(CsvReader& r, int column, const char* name, std::string* out)
{
    // The text is trimmed before it is checked, so leading and trailing spaces and tabs are never
    // stored, and a field of only spaces becomes empty.
    const std::string_view text = trimmed(r.field(column));
    const QString problem = textProblem(text);
    if (!problem.isEmpty()) {
        r.fail(QStringLiteral("%1 %2").arg(name, problem));
        return false;
    }
    out->assign(text);
    return true;
}
} // namespace

bool FdcImporter::readFoods(const QString& dir, QString* error)
{
    // The first reading takes only each record's id and data type: which foods the folder
    // lists, and which files their types need. The foods are written in a second reading.
    CsvReader r;
    std::vector<int> c;
    if (!openFile(r, dir, FoodFile,
                  {"fdc_id", "data_type", "description", "food_category_id", "publication_date"},
                  &c, error))
        return false;
    std::string type;
    const bool read = readAll(
        r,
        [&] {
            int id = 0;
            if (!readId(r, c[0], "fdc_id", &id) || !readText(r, c[1], "data_type", &type))
                return false;
            // Every listed id is kept, whatever its type, so the side files may name foods of
            // skipped types without failing isListed.
            m_listed.push_back(id);
            // indexOf gives -1 for a type that is not imported. Such types are counted by name for
            // the report and set no m_has flag.
            const int known = int(importedTypes().indexOf(shown(type)));
            if (known < 0)
                ++m_report.skippedTypes[shown(type)];
            else
                m_has[known] = true;
            return true;
        },
        error);
    // The list is sorted even when reading failed. A repeated id stays in it; writeFoods refuses
    // its second record.
    std::sort(m_listed.begin(), m_listed.end());
    return read;
}

bool FdcImporter::readLookups(const QString& dir, QString* error)
{
    // Only the side files of the types present are read, each one through need(), which reports a
    // missing file together with the type that requires it. A folder of branded_food records alone
    // needs branded_food.csv, but neither sr_legacy_food.csv nor food_category.csv.
    const bool* has = m_has;
    const auto need = [&](const QString& file, Type type) {
        if (QFileInfo(QDir(dir).filePath(file)).isFile())
            return true;
        *error = QStringLiteral("The FoodData Central folder %1 lacks %2, which its %3 records "
                                "need")
                     .arg(QDir::toNativeSeparators(dir), file, typeName(int(type)));
        return false;
    };
    CsvReader r;
    std::vector<int> c;

    // SR numbers of SR Legacy and Foundation records.
    for (const Type type : {Type::SrLegacy, Type::Foundation}) {
        // Foundation and SR Legacy have a number file each, and both fill the same m_srNumbers
        // map.
        if (!has[int(type)])
            continue;
        const QString file = type == Type::SrLegacy ? QStringLiteral("sr_legacy_food.csv")
                                                    : QStringLiteral("foundation_food.csv");
        CsvReader numbers;
        if (!need(file, type) ||
            !openFile(numbers, dir, file, {"fdc_id", "NDB_number"}, &c, error) ||
            !readAll(
                numbers,
                [&] {
                    int id = 0;
                    int number = 0;
                    if (!readId(numbers, c[0], "fdc_id", &id) || !isListed(numbers, id))
                        return false;
                    // A blank NDB_number is allowed and leaves the food without an SR number, so
                    // writeFoods cannot match it to an SR food by number.
                    if (trimmed(numbers.field(c[1])).empty())
                        return true;
                    if (!readId(numbers, c[1], "NDB_number", &number))
                        return false;
                    // A later row for the same fdc_id replaces the earlier number.
                    m_srNumbers[id] = number;
                    return true;
                },
                error))
            return false;
    }
    if ((has[int(Type::SrLegacy)] || has[int(Type::Foundation)])) {
        // One food_category.csv serves both SR types; the type is used only to name one of them in
        // the message, SR Legacy when it is present.
        const Type type = has[int(Type::SrLegacy)] ? Type::SrLegacy : Type::Foundation;
        if (!need(QStringLiteral("food_category.csv"), type) ||
            !openFile(r, dir, QStringLiteral("food_category.csv"), {"id", "code", "description"},
                      &c, error) ||
            !readAll(
                r,
                [&] {
                    std::string id, code, name;
                    if (!readText(r, c[0], "id", &id) || !readText(r, c[1], "code", &code) ||
                        !readText(r, c[2], "description", &name))
                        return false;
                    // Categories are keyed by their id as text, which is how writeFoods reads
                    // food.csv's food_category_id.
                    m_categories[id] = {code, name};
                    return true;
                },
                error))
            return false;
    }
    if (has[int(Type::Survey)]) {
        // The WWEIA descriptions are read first so each survey food's code can be turned into its
        // description. A code without a description is kept as the code itself.
        std::unordered_map<std::string, std::string> wweia;
        CsvReader names;
        if (!need(QStringLiteral("wweia_food_category.csv"), Type::Survey) ||
            !need(QStringLiteral("survey_fndds_food.csv"), Type::Survey) ||
            !openFile(names, dir, QStringLiteral("wweia_food_category.csv"),
                      {"wweia_food_category", "wweia_food_category_description"}, &c, error) ||
            !readAll(
                names,
                [&] {
                    std::string code, name;
                    if (!readText(names, c[0], "wweia_food_category", &code) ||
                        !readText(names, c[1], "wweia_food_category_description", &name))
                        return false;
                    wweia[code] = name;
                    return true;
                },
                error))
            return false;
        CsvReader survey;
        if (!openFile(survey, dir, QStringLiteral("survey_fndds_food.csv"),
                      {"fdc_id", "wweia_category_code"}, &c, error) ||
            !readAll(
                survey,
                [&] {
                    int id = 0;
                    std::string code;
                    if (!readId(survey, c[0], "fdc_id", &id) || !isListed(survey, id) ||
                        !readText(survey, c[1], "wweia_category_code", &code))
                        return false;
                    const auto found = wweia.find(code);
                    m_surveyCategories[id] = found == wweia.end() ? code : found->second;
                    return true;
                },
                error))
            return false;
    }
    if (has[int(Type::Branded)]) {
        CsvReader b;
        if (!need(QStringLiteral("branded_food.csv"), Type::Branded) ||
            !openFile(b, dir, QStringLiteral("branded_food.csv"),
                      {"fdc_id", "brand_owner", "brand_name", "gtin_upc", "serving_size",
                       "serving_size_unit", "household_serving_fulltext", "branded_food_category"},
                      &c, error))
            return false;
        std::string owner, brand, category, household, unit;
        const bool read = readAll(
            b,
            [&] {
                Branded info;
                bool present = false;
                double size = 0;
                // Texts are handed to m_texts, and Branded keeps what add returns; m_texts.at()
                // later turns that back into the text.
                if (!readId(b, c[0], "fdc_id", &info.fdcId) || !isListed(b, info.fdcId) ||
                    !readText(b, c[1], "brand_owner", &owner) ||
                    !readText(b, c[2], "brand_name", &brand) ||
                    !readText(b, c[3], "gtin_upc", &info.barcode) ||
                    !readNumber(b, c[4], "serving_size", &size, &present) ||
                    !readText(b, c[5], "serving_size_unit", &unit) ||
                    !readText(b, c[6], "household_serving_fulltext", &household) ||
                    !readText(b, c[7], "branded_food_category", &category))
                    return false;
                // A blank serving size is stored as 0, which writeServings passes over.
                info.servingSize = present ? size : 0;
                info.owner = m_texts.add(owner);
                info.brand = m_texts.add(brand);
                info.category = m_texts.add(category);
                info.household = m_texts.add(household);
                info.servingUnit = m_texts.add(unit);
                m_branded.push_back(std::move(info));
                return true;
            },
            error);
        // Sorted by fdc_id for the binary search in brandedOf. stable_sort keeps repeated ids in
        // file order, and lower_bound then finds the first of them. The sort runs even when
        // reading failed.
        std::stable_sort(m_branded.begin(), m_branded.end(),
                         [](const Branded& a, const Branded& b) { return a.fdcId < b.fdcId; });
        return read;
    }
    return true;
}

// Returns null for a food that has no branded_food.csv row. writeFoods then names it without a
// brand and takes its category from food.csv, if that category is not a number.
const FdcImporter::Branded* FdcImporter::brandedOf(int fdcId) const
{
    const auto found = std::lower_bound(m_branded.cbegin(), m_branded.cend(), fdcId,
                                        [](const Branded& b, int id) { return b.fdcId < id; });
    return found != m_branded.cend() && found->fdcId == fdcId ? &*found : nullptr;
}

bool FdcImporter::readNutrients(const QString& dir, QString* error)
{
    // Loads the SR numbers already defined, so only new ones are inserted. When several FoodData
    // Central nutrients share one SR number, only the first adds a definition. m_nutrients maps
    // every nutrient id, using 0 for an id without a usable SR number, and writeValues skips
    // those.
    std::unordered_set<int> defined;
    SqliteStatement existing(m_db, QStringLiteral(R"(SELECT "Nutr_No" FROM "NUTR_DEF.DB")"));
    while (existing.step())
        defined.insert(int(existing.intAt(0)));
    if (!existing.error().isEmpty()) {
        *error = existing.error();
        return false;
    }
    SqliteStatement insert(m_db,
                           QStringLiteral(R"(INSERT INTO "NUTR_DEF.DB" )"
                                          R"(("Nutr_No", "Units", "NutrDesc") VALUES (?, ?, ?))"));
    if (!insert.isValid()) {
        *error = insert.error();
        return false;
    }
    CsvReader r;
    std::vector<int> c;
    return openFile(r, dir, QStringLiteral("nutrient.csv"),
                    {"id", "name", "unit_name", "nutrient_nbr"}, &c, error) &&
           readAll(
               r,
               [&] {
                   int id = 0;
                   std::string name, unit;
                   if (!readId(r, c[0], "id", &id) || !readText(r, c[1], "name", &name) ||
                       !readText(r, c[2], "unit_name", &unit))
                       return false;
                   // The SR number; a decimal one (957.1) or none is not an SR number.
                   double number = 0;
                   const std::string_view nbr = trimmed(r.field(c[3]));
                   // "203" maps to 203. "957.1", "0", "-5", "100000" and a blank field all give 0.
                   if (!parseNumber(nbr, &number) || number != std::floor(number) || number <= 0 ||
                       number > 99999) {
                       m_nutrients[id] = 0;
                       ++m_report.nutrientsWithoutNumber;
                       return true;
                   }
                   m_nutrients[id] = int(number);
                   // insert().second is false when the number is already defined, either in the
                   // database or by an earlier row of this file. The mapping above is kept either
                   // way.
                   if (!defined.insert(int(number)).second)
                       return true;
                   insert.bindInt(1, int(number));
                   // Units take the SR spelling, and a blank unit or name is stored as NULL.
                   bindText(insert, 2, srUnit(unit));
                   bindText(insert, 3, name);
                   if (!insert.run()) {
                       r.fail(QStringLiteral("cannot store the nutrient: %1").arg(insert.error()));
                       return false;
                   }
                   ++m_report.nutrientsAdded;
                   return true;
               },
               error);
}

bool FdcImporter::loadDatabase(QString* error)
{
    // A statement that failed to prepare steps no rows and is refused through its error(). Each
    // read in the chain runs only if the previous one succeeded.
    const auto read = [&](const QString& sql, const std::function<void(SqliteStatement&)>& row) {
        SqliteStatement s(m_db, sql);
        while (s.isValid() && s.step())
            row(s);
        if (!s.error().isEmpty()) {
            *error = s.error();
            return false;
        }
        return true;
    };
    int largestFood = 0;
    int largestGroup = 0;
    const bool ok =
        read(QStringLiteral(R"(SELECT "FDC_ID", "NDB_No" FROM "FDC_FOOD.DB")"),
             [&](SqliteStatement& s) { m_imported[int(s.intAt(0))] = int(s.intAt(1)); }) &&
        read(QStringLiteral(R"(SELECT "NDB_No" FROM "FOOD_DES.DB")"),
             [&](SqliteStatement& s) {
                 m_existing.insert(int(s.intAt(0)));
                 largestFood = std::max(largestFood, int(s.intAt(0)));
             }) &&
        read(QStringLiteral(R"(SELECT "NDB_No" FROM "KL_UserFoods.DB")"),
             [&](SqliteStatement& s) {
                 m_userFoods.insert(int(s.intAt(0)));
                 // A deleted food's number is not given again either.
                 largestFood = std::max(largestFood, int(s.intAt(0)));
             }) &&
        read(QStringLiteral(R"(SELECT "FdGrp_Cd", "FdGrp_Desc" FROM "FD_GROUP.DB")"),
             [&](SqliteStatement& s) {
                 m_groupCodes.insert(int(s.intAt(0)));
                 m_groupsByName.emplace(s.textAt(1), int(s.intAt(0)));
                 largestGroup = std::max(largestGroup, int(s.intAt(0)));
             });
    // The next numbers are set even when a read failed; ok carries the result. With foods 45000
    // and 90001 in use, new foods start at 90002.
    m_nextFood = largestFood + 1;
    m_nextGroup = largestGroup + 1;
    return ok;
}

int FdcImporter::groupFor(const std::string& name, QString* error)
{
    // The group is looked up by description first. A new group takes the lowest free code from
    // m_nextGroup on, passing over codes that addGroup has meanwhile taken for SR categories. With
    // groups 100 and 101, m_nextGroup is 102; if an SR category already took 102, the loop moves
    // on to 103.
    const auto found = m_groupsByName.find(name);
    if (found != m_groupsByName.end())
        return found->second;
    while (m_groupCodes.count(m_nextGroup))
        ++m_nextGroup;
    // Returns -1, with *error set, when the insert fails.
    return addGroup(m_nextGroup++, name, error);
}

int FdcImporter::addGroup(int code, const std::string& name, QString* error)
{
    // The caller chooses the code. On success the code is recorded in both lookups, so groupFor
    // and the SR category branch of writeFoods both see it.
    SqliteStatement insert(
        m_db,
        QStringLiteral(R"(INSERT INTO "FD_GROUP.DB" ("FdGrp_Cd", "FdGrp_Desc") VALUES (?, ?))"));
    insert.bindInt(1, code);
    insert.bindText(2, name);
    if (!insert.run()) {
        *error = QStringLiteral("Cannot add the food group \"%1\": %2")
                     .arg(QString::fromStdString(name), insert.error());
        return -1;
    }
    m_groupsByName.emplace(name, code);
    m_groupCodes.insert(code);
    ++m_report.groupsAdded;
    return code;
}

bool FdcImporter::writeFoods(const QString& dir, QString* error)
{
    // The second pass over food.csv. For each record of an imported type it decides whether the
    // record updates an existing food or gets a new number, sets the group and the name, writes
    // FOOD_DES.DB and the FDC_FOOD.DB link, and records the outcome in m_targets for the later
    // passes. All four statements are prepared once and checked before any record is read.
    SqliteStatement insert(m_db,
                           QStringLiteral(R"(INSERT INTO "FOOD_DES.DB" )"
                                          R"(("NDB_No", "FdGrp_Cd", "Desc") VALUES (?, ?, ?))"));
    SqliteStatement update(m_db, QStringLiteral(R"(UPDATE "FOOD_DES.DB" SET "FdGrp_Cd" = ?, )"
                                                R"("Desc" = ? WHERE "NDB_No" = ?)"));
    SqliteStatement clearValues(m_db,
                                QStringLiteral(R"(DELETE FROM "NUT_DATA.DB" WHERE "NDB_No" = ?)"));
    SqliteStatement record(
        m_db, QStringLiteral(R"(INSERT OR REPLACE INTO "FDC_FOOD.DB" ("NDB_No", "FDC_ID", )"
                             R"("Data_Type", "Pub_Date", "GTIN_UPC", "Brand_Owner", "Brand_Name"))"
                             R"( VALUES (?, ?, ?, ?, ?, ?, ?))"));
    for (SqliteStatement* s : {&insert, &update, &clearValues, &record}) {
        if (!s->isValid()) {
            *error = s->error();
            return false;
        }
    }
    CsvReader r;
    std::vector<int> c;
    if (!openFile(r, dir, FoodFile,
                  {"fdc_id", "data_type", "description", "food_category_id", "publication_date"},
                  &c, error))
        return false;
    // Holds the existing foods this pass has updated, so two records that match one food do not
    // both update it.
    std::unordered_set<int> written;
    // One Food is reused for every record; each of its fields is assigned before use.
    Food f;
    std::string type;
    QString failure;
    const auto failed = [&](const QString& what, const SqliteStatement& s) {
        r.fail(QStringLiteral("cannot %1 the food %2: %3").arg(what).arg(f.fdcId).arg(s.error()));
        return false;
    };
    const bool ok = readAll(
        r,
        [&] {
            if (!readId(r, c[0], "fdc_id", &f.fdcId) || !readText(r, c[1], "data_type", &type))
                return false;
            const int known = int(importedTypes().indexOf(shown(type)));
            // Records of other types were counted in readFoods and are passed over here without
            // being written.
            if (known < 0)
                return true;
            f.type = Type(known);
            if (!readText(r, c[2], "description", &f.description) ||
                !readText(r, c[3], "food_category_id", &f.category) ||
                !readText(r, c[4], "publication_date", &f.published))
                return false;
            // A description that is blank after trimming stops the whole import, not only this
            // record.
            if (f.description.empty()) {
                r.fail(QStringLiteral("the food %1 has no description").arg(f.fdcId));
                return false;
            }
            // m_targets holds every id of an imported type seen so far, kept foods included, so a
            // second record with the same fdc_id stops the import.
            if (m_targets.count(f.fdcId)) {
                r.fail(QStringLiteral("fdc_id %1 is listed twice").arg(f.fdcId));
                return false;
            }

            // The food it updates: one imported before, else the SR food of its number.
            int food = 0;
            // Say fdc_id 1234 was imported before as food 9003: it updates 9003. An id never
            // imported whose SR number 9003 exists in FOOD_DES.DB also updates 9003. Otherwise
            // food stays 0.
            if (const auto before = m_imported.find(f.fdcId); before != m_imported.end()) {
                food = before->second;
            } else if (const auto sr = m_srNumbers.find(f.fdcId);
                       sr != m_srNumbers.end() && m_existing.count(sr->second)) {
                food = sr->second;
            }
            if (food != 0 && m_userFoods.count(food)) {
                // Kept as the user left it: its values and measures are skipped too.
                m_targets[f.fdcId] = {0, false};
                ++m_report.keptForUser;
                return true;
            }
            // A food written once by this import is not overwritten by a later record.
            if (food != 0 && (!m_existing.count(food) || written.count(food)))
                food = 0;
            // New foods get numbers no food has; only updated ones can meet again.
            const bool isNew = food == 0;
            // A food that an earlier import linked but that FOOD_DES.DB no longer holds also
            // becomes new, since the test above checks m_existing.
            if (isNew)
                food = m_nextFood++;
            else
                written.insert(food);

            // Its group and name.
            int groupCode = -1;
            std::string group;
            std::string name = f.description;
            const Branded* brand = nullptr;
            switch (f.type) {
            case Type::Foundation:
            case Type::SrLegacy: {
                // An SR category code is the SR group of that code, added when the database lacks
                // it.
                const auto category = m_categories.find(f.category);
                long long code = 0;
                // There are three outcomes. Without a category row the group is "Other". A numeric
                // code from 1 to 99999 is used as the group code, and the group is added under the
                // category's description when it is missing. Any other code falls back to a group
                // found or added by description.
                if (category == m_categories.end()) {
                    group = "Other";
                } else if (parseInteger(category->second.first, &code) && code > 0 &&
                           code < 100000) {
                    groupCode = m_groupCodes.count(int(code))
                                    ? int(code)
                                    : addGroup(int(code), category->second.second, &failure);
                } else {
                    group = category->second.second;
                }
                break;
            }
            case Type::Survey: {
                const auto category = m_surveyCategories.find(f.fdcId);
                // Survey foods are grouped by their WWEIA description with the prefix "Survey: ".
                // A food with no category, or an empty one, goes to "Survey: Other".
                group =
                    "Survey: " + (category == m_surveyCategories.end() || category->second.empty()
                                      ? std::string("Other")
                                      : category->second);
                break;
            }
            case Type::Branded: {
                brand = brandedOf(f.fdcId);
                // Older releases name the category in food.csv only.
                std::string category = brand ? m_texts.at(brand->category) : std::string();
                // The category from branded_food.csv takes precedence. food.csv's food_category_id
                // is used only when it is not a number.
                long long number = 0;
                if (category.empty() && !parseInteger(f.category, &number))
                    category = f.category;
                group = "Branded: " + (category.empty() ? std::string("Other") : category);
                // The product name gets the brand name, or the owner when the brand name is empty,
                // in parentheses: "Cola" of brand "X" becomes "Cola (X)".
                if (brand) {
                    const std::string& label = m_texts.at(brand->brand).empty()
                                                   ? m_texts.at(brand->owner)
                                                   : m_texts.at(brand->brand);
                    if (!label.empty())
                        name += " (" + label + ")";
                }
                break;
            }
            }
            // Here the group chosen above by name is found or added. The SR branch with a numeric
            // code sets groupCode directly and leaves group empty. Either path gives -1 with
            // failure set when a group insert failed.
            if (!group.empty())
                groupCode = groupFor(group, &failure);
            if (groupCode < 0) {
                r.fail(failure);
                return false;
            }

            // The two statements bind in different orders because the UPDATE's key comes last.
            SqliteStatement& write = isNew ? insert : update;
            if (isNew) {
                insert.bindInt(1, food);
                insert.bindInt(2, groupCode);
                insert.bindText(3, name);
            } else {
                update.bindInt(1, groupCode);
                update.bindText(2, name);
                update.bindInt(3, food);
            }
            if (!write.run())
                return failed(isNew ? QStringLiteral("add") : QStringLiteral("update"), write);
            // An updated food loses all its old nutrient values before writeValues stores the new
            // ones. Its measures are kept and matched in writeMeasure instead.
            if (!isNew) {
                clearValues.bindInt(1, food);
                if (!clearValues.run())
                    return failed(QStringLiteral("update"), clearValues);
            }
            record.bindInt(1, food);
            record.bindInt(2, f.fdcId);
            record.bindText(3, typeName(int(f.type)).toStdString());
            bindText(record, 4, f.published);
            // A food that is not branded gets NULL barcode, owner and brand fields through
            // bindText's empty case.
            bindText(record, 5, brand ? brand->barcode : std::string());
            bindText(record, 6, brand ? m_texts.at(brand->owner) : std::string());
            bindText(record, 7, brand ? m_texts.at(brand->brand) : std::string());
            if (!record.run())
                return failed(QStringLiteral("record"), record);
            // m_targets tells the later passes where each fdc_id's values and measures go and
            // whether the food is new; m_written lists each food written.
            m_targets[f.fdcId] = {food, isNew};
            m_written.push_back(food);
            ++(isNew ? m_report.added : m_report.updated)[typeName(int(f.type))];
            return true;
        },
        error);
    return ok;
}

bool FdcImporter::writeValues(const QString& dir, QString* error)
{
    // Stores each food_nutrient.csv amount under its target food and SR number. ON CONFLICT DO
    // NOTHING keeps the first value when a row repeats or two nutrients share an SR number. Rows
    // of foods not imported, of foods kept for the user and of nutrients without an SR number are
    // counted as skipped. An fdc_id absent from food.csv, or a nutrient_id absent from
    // nutrient.csv, stops the import.
    SqliteStatement insert(
        m_db, QStringLiteral(R"(INSERT INTO "NUT_DATA.DB" ("NDB_No", "Nutr_No", "Nutr_Val"))"
                             R"( VALUES (?, ?, ?) ON CONFLICT DO NOTHING)"));
    if (!insert.isValid()) {
        *error = insert.error();
        return false;
    }
    CsvReader r;
    std::vector<int> c;
    return openFile(r, dir, QStringLiteral("food_nutrient.csv"),
                    {"fdc_id", "nutrient_id", "amount"}, &c, error) &&
           readAll(
               r,
               [&] {
                   int id = 0;
                   int nutrient = 0;
                   double amount = 0;
                   bool present = false;
                   if (!readId(r, c[0], "fdc_id", &id) ||
                       !readId(r, c[1], "nutrient_id", &nutrient) ||
                       !readAmount(r, c[2], "amount", &amount, &present))
                       return false;
                   const auto target = m_targets.find(id);
                   if (target == m_targets.end()) {
                       if (!isListed(r, id))
                           return false;
                       ++m_report.valuesSkipped;
                       return true;
                   }
                   if (target->second.food == 0) {
                       ++m_report.valuesSkipped;
                       return true;
                   }
                   const auto number = m_nutrients.find(nutrient);
                   if (number == m_nutrients.end()) {
                       r.fail(QStringLiteral("nutrient_id %1 is not a nutrient of nutrient.csv")
                                  .arg(nutrient));
                       return false;
                   }
                   if (number->second == 0) {
                       ++m_report.valuesSkipped;
                       return true;
                   }
                   insert.bindInt(1, target->second.food);
                   insert.bindInt(2, number->second);
                   // A blank amount is stored as NULL rather than as 0.
                   if (present)
                       insert.bindDouble(3, amount);
                   else
                       insert.bindNull(3);
                   if (!insert.run()) {
                       r.fail(QStringLiteral("cannot store the value: %1").arg(insert.error()));
                       return false;
                   }
                   // changes() gives the rows the last statement changed: 1 for a stored value, or
                   // 0 when the conflict clause skipped it, which counts as repeated.
                   ++(m_db.changes() > 0 ? m_report.values : m_report.valuesRepeated);
                   return true;
               },
               error);
}

bool FdcImporter::writeMeasure(int food, bool isNew, double amount, const std::string& description,
                               double grams, QString* error)
{
    // The three statements are prepared on the first call and kept in members for all later calls,
    // from writeMeasures and writeServings alike. A new food always gets a fresh measure.
    if (!m_findMeasure) {
        m_findMeasure = std::make_unique<SqliteStatement>(
            m_db, QStringLiteral(R"(SELECT "Weight_ID" FROM "WEIGHT.DB" WHERE "NDB_No" = ? )"
                                 R"(AND "Amount" = ? AND "Msre_Desc" = ? LIMIT 1)"));
        m_updateMeasure = std::make_unique<SqliteStatement>(
            m_db, QStringLiteral(R"(UPDATE "WEIGHT.DB" SET "Gm_Wgt" = ? WHERE "Weight_ID" = ?)"));
        m_addMeasure = std::make_unique<SqliteStatement>(
            m_db, QStringLiteral(R"(INSERT INTO "WEIGHT.DB" ("NDB_No", "Amount", "Msre_Desc", )"
                                 R"("Gm_Wgt") VALUES (?, ?, ?, ?))"));
    }
    if (!isNew) {
        // A measure of the same amount and description is updated, so a recipe that uses it
        // keeps it.
        SqliteStatement& find = *m_findMeasure;
        find.bindInt(1, food);
        find.bindDouble(2, amount);
        find.bindText(3, description);
        const bool found = find.step();
        const long long id = found ? find.intAt(0) : 0;
        // The error is taken before reset(), and reset() runs whether or not the lookup failed, so
        // the kept statement is ready for the next call.
        const QString failure = find.error();
        find.reset();
        if (!failure.isEmpty()) {
            *error = failure;
            return false;
        }
        if (found) {
            m_updateMeasure->bindDouble(1, grams);
            m_updateMeasure->bindInt(2, id);
            if (!m_updateMeasure->run()) {
                *error = m_updateMeasure->error();
                return false;
            }
            ++m_report.measuresUpdated;
            return true;
        }
    }
    SqliteStatement& insert = *m_addMeasure;
    insert.bindInt(1, food);
    insert.bindDouble(2, amount);
    insert.bindText(3, description);
    insert.bindDouble(4, grams);
    if (!insert.run()) {
        *error = insert.error();
        return false;
    }
    ++m_report.measuresAdded;
    return true;
}

bool FdcImporter::writeMeasures(const QString& dir, QString* error)
{
    // food_portion.csv is optional: without it no measures are written and the pass succeeds. When
    // it is present, measure_unit.csv is required for the unit names.
    const QString portions = QStringLiteral("food_portion.csv");
    if (!QFileInfo(QDir(dir).filePath(portions)).isFile())
        return true;
    std::unordered_map<int, std::string> units;
    CsvReader u;
    std::vector<int> c;
    if (!QFileInfo(QDir(dir).filePath(QStringLiteral("measure_unit.csv"))).isFile()) {
        *error = QStringLiteral("The FoodData Central folder %1 lacks measure_unit.csv, which "
                                "food_portion.csv needs")
                     .arg(QDir::toNativeSeparators(dir));
        return false;
    }
    if (!openFile(u, dir, QStringLiteral("measure_unit.csv"), {"id", "name"}, &c, error) ||
        !readAll(
            u,
            [&] {
                int id = 0;
                std::string name;
                if (!readId(u, c[0], "id", &id) || !readText(u, c[1], "name", &name))
                    return false;
                // The unit named "undetermined" is kept as empty, so the measure text falls back
                // to the modifier or the description.
                units[id] = name == "undetermined" ? std::string() : name;
                return true;
            },
            error))
        return false;

    CsvReader r;
    QString failure;
    return openFile(r, dir, portions,
                    {"fdc_id", "amount", "measure_unit_id", "portion_description", "modifier",
                     "gram_weight"},
                    &c, error) &&
           readAll(
               r,
               [&] {
                   int id = 0;
                   double amount = 1;
                   double grams = 0;
                   bool hasAmount = false;
                   bool hasGrams = false;
                   std::string unitId, description, modifier;
                   if (!readId(r, c[0], "fdc_id", &id) ||
                       !readAmount(r, c[1], "amount", &amount, &hasAmount) ||
                       !readText(r, c[2], "measure_unit_id", &unitId) ||
                       !readText(r, c[3], "portion_description", &description) ||
                       !readText(r, c[4], "modifier", &modifier) ||
                       !readNumber(r, c[5], "gram_weight", &grams, &hasGrams))
                       return false;
                   const auto target = m_targets.find(id);
                   if (target == m_targets.end())
                       return isListed(r, id);
                   if (target->second.food == 0)
                       return true;
                   // A measure of no grams, or of no amount, cannot turn an amount into grams.
                   if (!hasGrams || grams <= 0 || (hasAmount && amount == 0)) {
                       ++m_report.measuresSkipped;
                       return true;
                   }
                   // The unit and its modifier ("cup, chopped"), else the description ("1 cup").
                   long long number = 0;
                   std::string unit;
                   // measure_unit_id is read as text and made a number here. An unknown or
                   // non-numeric id leaves the unit empty.
                   if (parseInteger(unitId, &number)) {
                       const auto found = units.find(int(number));
                       if (found != units.end())
                           unit = found->second;
                   }
                   std::string text = unit;
                   // A numeric modifier is dropped. Unit "cup" with modifier "chopped" gives "cup,
                   // chopped"; an undetermined unit with description "1 slice" gives "1 slice";
                   // with neither, the text is "portion".
                   if (!modifier.empty() && !parseInteger(modifier, &number))
                       text += (text.empty() ? "" : ", ") + modifier;
                   if (text.empty())
                       text = description.empty() ? std::string("portion") : description;
                   // A blank amount counts as 1.
                   if (!writeMeasure(target->second.food, target->second.isNew,
                                     hasAmount ? amount : 1, text, grams, &failure)) {
                       r.fail(QStringLiteral("cannot store the measure: %1").arg(failure));
                       return false;
                   }
                   return true;
               },
               error);
}

bool FdcImporter::writeServings(QString* error)
{
    // A branded product's serving, when its size is in grams (or millilitres, its amounts being
    // per 100 ml): one measure of its household text, else "serving".
    for (const Branded& info : m_branded) {
        // Foods without a serving size (stored as 0) are passed over without being counted, and so
        // are foods with no target or kept for the user.
        if (info.servingSize <= 0)
            continue;
        const int id = info.fdcId;
        const auto target = m_targets.find(id);
        if (target == m_targets.end() || target->second.food == 0)
            continue;
        const QString unit = QString::fromStdString(m_texts.at(info.servingUnit)).toLower();
        // Only g, grm, ml and mlt are accepted, in any case. Any other unit, such as oz, counts as
        // a skipped measure.
        if (unit != "g" && unit != "grm" && unit != "ml" && unit != "mlt") {
            ++m_report.measuresSkipped;
            continue;
        }
        const std::string& household = m_texts.at(info.household);
        const std::string text = household.empty() ? std::string("serving") : household;
        // The serving is written as amount 1 of its household text, weighing servingSize. On an
        // updated food, it therefore updates an earlier measure with that same text.
        if (!writeMeasure(target->second.food, target->second.isNew, 1, text, info.servingSize,
                          error)) {
            *error = QStringLiteral("branded_food.csv: cannot store the serving of the food %1: %2")
                         .arg(id)
                         .arg(*error);
            return false;
        }
    }
    return true;
}
