#include "personal/DiaryExport.h"

#include "store/CsvWriter.h"
#include "store/Database.h"

#include <QHash>
#include <QList>
#include <QSqlQuery>
#include <QVariant>
#include <cmath>

namespace {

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
        nutrients << Nutrient{
            query.value(0).toInt(),
            units.isEmpty() ? query.value(1).toString()
                            : QStringLiteral("%1 (%2)").arg(query.value(1).toString(), units)};
    }

    const QVariantList period = {options.pid, options.from.toString(Qt::ISODate),
                                 options.to.toString(Qt::ISODate)};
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

    // A food's grams: its amount of the measure it was logged with, as the measure weighs now.
    if (!Database::run(
            query,
            QStringLiteral(R"(SELECT d.DIntake_ID, d."Date", d.MealType,)"
                           R"( d."Food/Recipe", d.Amount, d.Unit, d.NDB_ID, d.R_ID,)"
                           R"( (SELECT w.Gm_Wgt / w.Amount FROM "WEIGHT.DB" AS w)"
                           R"( WHERE w.NDB_No = d.NDB_ID AND w.Msre_Desc = d.Unit)"
                           R"( AND w.Amount > 0 ORDER BY w.Weight_ID LIMIT 1))"
                           R"( FROM "DIntake.DB" AS d WHERE d.PID = ? AND)"
                           R"( d."Date" BETWEEN ? AND ? ORDER BY d."Date", d.DIntake_ID)"),
            period, error))
        return false;
    *intakes = 0;
    QString day;
    QList<double> totals(nutrients.size(), NAN);
    const auto closeDay = [&] {
        if (!options.dayTotals || day.isEmpty())
            return;
        QStringList row = {day, "Day total", "", "", "", "", ""};
        for (double t : totals)
            row << CsvWriter::number(t);
        text += CsvWriter::record(row);
        totals.fill(NAN);
    };
    while (query.next()) {
        const QString date = query.value(1).toString();
        if (date != day) {
            closeDay();
            day = date;
        }
        const double amount = query.value(4).toDouble();
        const bool recipe = query.value(7).toInt() > 0 && query.value(6).toInt() <= 0;
        const QVariant perUnit = query.value(8);
        QStringList row = {
            date,
            query.value(2).toString(),
            query.value(3).toString(),
            CsvWriter::number(amount),
            query.value(5).toString(),
            recipe || perUnit.isNull() ? QString() : CsvWriter::number(amount * perUnit.toDouble()),
            recipe ? CsvWriter::number(amount) : QString()};
        const QHash<int, double> own = values.value(query.value(0).toInt());
        for (qsizetype i = 0; i < nutrients.size(); ++i) {
            const auto found = own.constFind(nutrients.at(i).number);
            if (found == own.constEnd()) {
                row << QString();
                continue;
            }
            row << CsvWriter::number(*found);
            totals[i] = std::isnan(totals.at(i)) ? *found : totals.at(i) + *found;
        }
        text += CsvWriter::record(row);
        ++*intakes;
    }
    closeDay();
    *out = text;
    return true;
}

bool DiaryExport::write(const Options& options, const QString& file, int* intakes, QString* error)
{
    QString text;
    return csv(options, &text, intakes, error) && CsvWriter::save(file, text, error);
}
