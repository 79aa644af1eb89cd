/*
 * Builds the diary CSV in three reads: the nutrient columns, every nutrient value of the period's
 * intakes keyed by intake and nutrient, and the entries through Diary::entries. One row is written
 * per entry. When totals are asked for, two rows close each day as the date changes and once more
 * after the last entry. write() runs csv() and saves only its successful result.
 */
#include "personal/DiaryExport.h"

#include "personal/Diary.h"
#include "store/CsvWriter.h"
#include "store/Database.h"

#include <QHash>
#include <QList>
#include <QSqlQuery>
#include <QVariant>
#include <cmath>

namespace {

// One nutrient column: the nutrient number used to look up values, and its header title.
struct Nutrient
{
    int number;
    QString title;
};

} // namespace

bool DiaryExport::csv(const Options& options, QString* out, int* intakes, QString* error)
{
    QSqlQuery query(Database::connection());
    QList<Nutrient> nutrients;
    // Every nutrient is ordered by number. "My Nutrients" keeps its rowid order, the order in
    // which the preferences were stored.
    const QString nutrientSql =
        options.allNutrients
            ? QStringLiteral(
                  R"(SELECT Nutr_No, NutrDesc, Units FROM "NUTR_DEF.DB" ORDER BY Nutr_No)")
            : QStringLiteral(R"(SELECT p.Nutr_No, d.NutrDesc, d.Units FROM "Nutr_Preference.DB")"
                             R"( AS p JOIN "NUTR_DEF.DB" AS d ON d.Nutr_No = p.Nutr_No)"
                             R"( ORDER BY p.rowid)");
    if (!Database::run(query, nutrientSql, {}, error))
        return false;
    while (query.next()) {
        const QString units = query.value(2).toString();
        // The title adds the units in parentheses when there are any, so "Protein" with "g"
        // becomes "Protein (g)".
        nutrients << Nutrient{
            query.value(0).toInt(),
            units.isEmpty() ? query.value(1).toString()
                            : QStringLiteral("%1 (%2)").arg(query.value(1).toString(), units)};
    }

    const QVariantList period = {options.pid, options.from.toString(Qt::ISODate),
                                 options.to.toString(Qt::ISODate)};
    // The values are held as values[intake][nutrient]. Null values are not loaded, so an absent
    // key means the intake has no value for that nutrient.
    QHash<int, QHash<int, double>> values;
    if (!Database::run(query,
                       QStringLiteral(R"(SELECT n.DIntake_ID, n.Nutr_No, n.Nutr_Val FROM)"
                                      R"( "DIntake.DB" AS d JOIN "DI_Nutr.db" AS n ON)"
                                      R"( n.DIntake_ID = d.DIntake_ID WHERE d.PID = ? AND)"
                                      R"( d."Date" BETWEEN ? AND ? AND n.Nutr_Val IS NOT NULL)"),
                       period, error))
        return false;
    while (query.next())
        values[query.value(0).toInt()][query.value(1).toInt()] = query.value(2).toDouble();

    QStringList header = {"Date", "Meal", "Food or recipe", "Amount", "Unit", "Grams", "Serves"};
    for (const Nutrient& n : nutrients)
        header << n.title;
    QString text = CsvWriter::record(header);

    QList<DiaryEntry> entries;
    if (!Diary::entries(options.pid, options.from, options.to, &entries, error))
        return false;
    *intakes = 0;
    QString day;
    // Each total starts as NaN rather than 0, so a day where no intake has the nutrient stays
    // apart from a true total of 0.
    QList<double> totals(nutrients.size(), NAN);
    // The day's intakes with no value for each nutrient: the total adds nothing for them.
    QList<int> missing(nutrients.size(), 0);
    const auto closeDay = [&] {
        // Nothing is written when totals are off, or before the first day, while day is still
        // empty.
        if (!options.dayTotals || day.isEmpty())
            return;
        QStringList row = {day, "Day total", "", "", "", "", ""};
        for (double t : totals)
            row << CsvWriter::number(t);
        text += CsvWriter::record(row);
        QStringList lacking = {day, "Intakes without a value", "", "", "", "", ""};
        for (int m : missing)
            lacking << QString::number(m);
        text += CsvWriter::record(lacking);
        totals.fill(NAN);
        missing.fill(0);
    };
    const auto optional = [](const std::optional<double>& v) {
        return v ? CsvWriter::number(*v) : QString();
    };
    for (const DiaryEntry& entry : entries) {
        // The entries come ordered by date, so a change of the stored date string marks a new day.
        if (entry.date != day) {
            closeDay();
            day = entry.date;
        }
        QStringList row = {entry.date,
                           entry.meal,
                           entry.name,
                           CsvWriter::number(entry.amount),
                           entry.unit,
                           optional(entry.grams),
                           optional(entry.serves)};
        // An intake with no values gets an empty hash, so every nutrient counts as missing for it.
        const QHash<int, double> own = values.value(entry.id);
        for (qsizetype i = 0; i < nutrients.size(); ++i) {
            const auto found = own.constFind(nutrients.at(i).number);
            if (found == own.constEnd()) {
                row << QString();
                ++missing[i];
                continue;
            }
            row << CsvWriter::number(*found);
            // Values of 3.5 and then 2 take the total from NaN to 3.5 and then to 5.5.
            totals[i] = std::isnan(totals.at(i)) ? *found : totals.at(i) + *found;
        }
        text += CsvWriter::record(row);
        ++*intakes;
    }
    // This closes the last day. With no entries, day is still empty and only the header row
    // remains.
    closeDay();
    *out = text;
    return true;
}

bool DiaryExport::write(const Options& options, const QString& file, int* intakes, QString* error)
{
    QString text;
    // The && stops the save when the CSV could not be built, so no file is written then.
    return csv(options, &text, intakes, error) && CsvWriter::save(file, text, error);
}
