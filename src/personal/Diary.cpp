/*
 * Reads one user's intakes for a period in a single query and turns each row into a DiaryEntry. A
 * food gets its grams from the weight of its logged measure, and a recipe gets its serves.
 */
#include "personal/Diary.h"

#include "store/Database.h"

#include <QSqlQuery>
#include <QVariant>

bool Diary::entries(int pid, const QDate& from, const QDate& to, QList<DiaryEntry>* out,
                    QString* error)
{
    // The dates are bound as ISO strings, so BETWEEN compares the stored text with both ends
    // included.
    QSqlQuery query(Database::connection());
    // A food's grams per unit: the first measure of the food with the unit's description.
    if (!Database::run(
            query,
            QStringLiteral(R"(SELECT d.DIntake_ID, d."Date", d.MealType,)"
                           R"( d."Food/Recipe", d.Amount, d.Unit, d.NDB_ID, d.R_ID,)"
                           R"( (SELECT w.Gm_Wgt / w.Amount FROM "WEIGHT.DB" AS w)"
                           R"( WHERE w.NDB_No = d.NDB_ID AND w.Msre_Desc = d.Unit)"
                           R"( AND w.Amount > 0 ORDER BY w.Weight_ID LIMIT 1))"
                           R"( FROM "DIntake.DB" AS d WHERE d.PID = ? AND)"
                           R"( d."Date" BETWEEN ? AND ? ORDER BY d."Date", d.DIntake_ID)"),
            {pid, from.toString(Qt::ISODate), to.toString(Qt::ISODate)}, error))
        return false;
    // The output list is cleared only once the query has succeeded, so a failed read leaves *out
    // as it was.
    out->clear();
    while (query.next()) {
        DiaryEntry entry;
        entry.id = query.value(0).toInt();
        entry.date = query.value(1).toString();
        entry.meal = query.value(2).toString();
        entry.name = query.value(3).toString();
        entry.amount = query.value(4).toDouble();
        entry.unit = query.value(5).toString();
        // A row counts as a recipe when R_ID is positive and NDB_ID is not. For example, R_ID 5
        // with NDB_ID 0 gives serves equal to the amount. A food with no matching measure keeps
        // grams empty. Otherwise, 2 of a measure weighing 240 g per 1 gives 480 g.
        const bool recipe = query.value(7).toInt() > 0 && query.value(6).toInt() <= 0;
        if (recipe)
            entry.serves = entry.amount;
        else if (!query.value(8).isNull())
            entry.grams = entry.amount * query.value(8).toDouble();
        out->append(entry);
    }
    return true;
}
