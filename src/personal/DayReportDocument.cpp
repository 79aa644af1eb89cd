/*
 * Lays a DayReport out in a ReportDocument: a title with the user and the long date, one table per
 * meal with that meal's intakes, then a heading followed either by a note that "My Nutrients" is
 * empty or by a totals table and a bar chart of day totals against personal goals. title gives the
 * shorter name with the short date. Totals, goals and grams pass through the local amount helper,
 * which rounds to two decimals, while intake amounts are shown by NumberFormat::general as they
 * are.
 */
#include "personal/DayReportDocument.h"

#include "personal/DataModulePersonal.h"
#include "personal/DayReport.h"
#include "store/DateFormat.h"
#include "store/NumberFormat.h"
#include "widgets/ReportDocument.h"

#include <QLocale>
#include <cmath>

namespace {

// Two decimals at most, trailing zeros dropped; 0 shows as 0 (a total of nothing is still a
// total).
QString amount(double value)
{
    // Rounds half away from zero before formatting: 2.125 becomes 212.5, then 213, then 2.13.
    return NumberFormat::general(std::round(value * 100) / 100);
}

} // namespace

QString DayReportDocument::title(const DayReport& report)
{
    return QStringLiteral("Daily Intake of %1, %2")
        .arg(report.person, DateFormat::shortDate(report.day));
}

void DayReportDocument::write(const DayReport& report, ReportDocument& document)
{
    document.title(QStringLiteral("Daily Intake of %1").arg(report.person),
                   QLocale().toString(report.day, QLocale::LongFormat));

    // The meals in their order, then any other meal the log holds.
    QStringList meals = TDataModulePersonal::mealTypes();
    // Meals outside the standard list are added in the order they first appear, so no intake is
    // left out of the tables.
    for (const DiaryEntry& entry : report.intakes)
        if (!meals.contains(entry.meal))
            meals << entry.meal;
    // The meal loop still runs on an empty day, but every meal's rows stay empty, so only this
    // paragraph shows.
    if (report.intakes.isEmpty())
        document.paragraph(QStringLiteral("Nothing was logged on this day."));
    // Each meal scans every intake and keeps only its own, so intakes keep their logged order
    // within a meal.
    for (const QString& meal : meals) {
        QList<QStringList> rows;
        for (const DiaryEntry& entry : report.intakes) {
            if (entry.meal != meal)
                continue;
            // The Grams cell stays blank when the entry carries no gram weight.
            rows << QStringList{entry.name, NumberFormat::general(entry.amount), entry.unit,
                                entry.grams ? amount(*entry.grams) : QString()};
        }
        if (rows.isEmpty())
            continue;
        document.heading(meal);
        document.table({{QStringLiteral("Food or recipe"), 6},
                        {QStringLiteral("Amount"), 1, Qt::AlignRight},
                        {QStringLiteral("Unit"), 2},
                        {QStringLiteral("Grams"), 1, Qt::AlignRight}},
                       rows);
    }

    document.heading(QStringLiteral("Day Totals of My Nutrients"));
    // Returning here leaves out both the table and the chart.
    if (report.totals.isEmpty()) {
        document.paragraph(QStringLiteral(
            "\"My Nutrients\" is empty: choose the nutrients to total with the Preferences link "
            "of the main window."));
        return;
    }
    QList<QStringList> rows;
    QStringList nutrients;
    ReportDocument::BarSeries totals{QStringLiteral("Day Total"), {}, {}};
    ReportDocument::BarSeries goals{QStringLiteral("Personal Goal"), {}, {}};
    for (const DayReport::Total& t : report.totals) {
        // A null goal counts as no goal; any other value is read as a number.
        const std::optional<double> goal =
            t.goal.isNull() ? std::nullopt : std::optional<double>(t.goal.toDouble());
        // A share needs both a total and a goal above 0, which rules out division by zero: a total
        // of 45 against a goal of 60 gives "75%".
        const QString share = t.total && goal && *goal > 0
                                  ? QStringLiteral("%1%").arg(std::llround(*t.total / *goal * 100))
                                  : QString();
        rows << QStringList{
            t.nutrient,
            t.total ? amount(*t.total) : QString(),
            goal ? amount(*goal) : QString(),
            share,
            t.units,
            t.missing.shortNote(QStringLiteral("intake"), QStringLiteral("intakes"))};
        // Nutrients, values and labels grow in step, one per total, with empty entries kept so
        // that each bar stays under its nutrient.
        nutrients << t.nutrient;
        totals.values << t.total;
        totals.labels << (t.total ? amount(*t.total) : QString());
        goals.values << goal;
        goals.labels << (goal ? amount(*goal) : QString());
    }
    document.table({{QStringLiteral("Nutrient"), 4},
                    {QStringLiteral("Total"), 2, Qt::AlignRight},
                    {QStringLiteral("Personal Goal"), 2, Qt::AlignRight},
                    {QStringLiteral("% of Goal"), 1, Qt::AlignRight},
                    {QStringLiteral("Units"), 1},
                    {QStringLiteral("No Value In"), 2, Qt::AlignRight}},
                   rows);
    document.barChart(QStringLiteral("Day Totals against the Personal Goals"), nutrients,
                      {totals, goals});
}
