/*
 * Lays a PeriodReport onto a ReportDocument in a fixed order. First come the title, then the
 * weight trend facts, the weights table or a note, and the line chart. Then come the intake note,
 * the averages table and the bar chart. Every figure is formatted here, and missing values become
 * empty cells or null chart points.
 */
#include "personal/PeriodReportDocument.h"

#include "personal/PeriodReport.h"
#include "store/DateFormat.h"
#include "store/NumberFormat.h"
#include "widgets/ReportDocument.h"

#include <QVariant>

namespace {

// "##.##", as the report's table shows its figures.
QString hashes(const QVariant& value)
{
    // A null value, such as a nutrient without a goal, gives an empty cell instead of a number.
    return value.isNull() ? QString() : NumberFormat::hashes(value.toDouble());
}

} // namespace

QString PeriodReportDocument::title(const PeriodReport& report)
{
    // This is the document's name. write() puts the user and the period on two title lines.
    return QStringLiteral("Reports for %1, %2 to %3")
        .arg(report.person, DateFormat::shortDate(report.start), DateFormat::shortDate(report.end));
}

void PeriodReportDocument::write(const PeriodReport& report, ReportDocument& document)
{
    document.title(
        QStringLiteral("Reports for %1").arg(report.person),
        QStringLiteral("From %1 to %2")
            .arg(DateFormat::shortDate(report.start), DateFormat::shortDate(report.end)));

    // --- The weight trend ---
    const QString unit = report.weightUnit;
    document.heading(QStringLiteral("Weight Trend"));
    const QString weekly = report.trend.weeklyText();
    document.facts({
        {QStringLiteral("Average Weight Loss/Gain Per week"),
         report.trend.weekly ? weekly + QLatin1Char(' ') + unit : weekly},
        {QStringLiteral("Current Weight:"),
         NumberFormat::optionalWithUnit(report.currentWeight, unit)},
        {QStringLiteral("Target Weight:"),
         NumberFormat::optionalWithUnit(report.targetWeight, unit)},
        {QStringLiteral("Weeks to achieve your target weight"), report.trend.weeksLeftText()},
    });
    document.paragraph(QStringLiteral("Calculated based on the selected period only."));
    if (report.weights.isEmpty()) {
        document.paragraph(QStringLiteral("No weight was entered in this period."));
    } else {
        QList<QStringList> rows;
        for (const auto& [day, weight] : report.weights)
            rows << QStringList{DateFormat::shortDate(day), NumberFormat::general(weight), unit};
        document.table({{QStringLiteral("Date Entered"), 2},
                        {QStringLiteral("Weight"), 1, Qt::AlignRight},
                        {QStringLiteral("Unit"), 1}},
                       rows);
    }
    // The chart is drawn even with no weights. Its axis reads "Weight (lb)" for the unit lb, or
    // just "Weight" when the unit is empty.
    document.lineChart(
        QStringLiteral("Weight History Graph for the selected period"), report.weights,
        unit.isEmpty() ? QStringLiteral("Weight") : QStringLiteral("Weight (%1)").arg(unit));

    // --- The average daily intake ---
    document.heading(QStringLiteral("Average Daily Intake"));
    // The count picks its noun: 1 gives "1 day" and 3 gives "3 days".
    if (report.days == 0) {
        document.paragraph(QStringLiteral("No intake was logged in this period."));
    } else {
        document.paragraph(
            QStringLiteral("Daily averages of \"My Nutrients\" over the %1 %2 with intakes "
                           "logged in this period.")
                .arg(report.days)
                .arg(report.days == 1 ? QStringLiteral("day") : QStringLiteral("days")));
    }
    // This note appears only when days were logged. With 0 days the note above already says no
    // intake was logged.
    if (report.days > 0 && report.averages.isEmpty())
        document.paragraph(
            QStringLiteral("None of \"My Nutrients\" has a logged amount in this period."));
    // Without averages, no table and no chart are drawn.
    if (report.averages.isEmpty())
        return;
    QList<QStringList> rows;
    QStringList nutrients;
    ReportDocument::BarSeries averages{QStringLiteral("Average Daily"), {}, {}};
    ReportDocument::BarSeries goals{QStringLiteral("Personal Goal"), {}, {}};
    for (const AverageIntakeRow& row : report.averages) {
        rows << QStringList{
            row.nutrient, hashes(row.dailyAverage), hashes(row.goal), row.units,
            row.missingDays.shortNote(QStringLiteral("day"), QStringLiteral("days"))};
        nutrients << row.nutrient;
        // One pass fills both series: the average for "Average Daily" and the goal for "Personal
        // Goal". A null value adds a nullopt point and an empty label, so each series stays
        // index-aligned with the nutrient names.
        for (auto* series : {&averages, &goals}) {
            const QVariant& value = series == &averages ? row.dailyAverage : row.goal;
            series->values << (value.isNull() ? std::nullopt
                                              : std::optional<double>(value.toDouble()));
            series->labels << hashes(value);
        }
    }
    document.table({{QStringLiteral("Nutrients"), 4},
                    {QStringLiteral("Daily Average"), 2, Qt::AlignHCenter},
                    {QStringLiteral("Personal Goal"), 2, Qt::AlignHCenter},
                    {QStringLiteral("Units"), 1},
                    {QStringLiteral("No Value On"), 2, Qt::AlignRight}},
                   rows);
    document.barChart(QStringLiteral("Average Daily Intake - Graph View"), nutrients,
                      {averages, goals});
}
