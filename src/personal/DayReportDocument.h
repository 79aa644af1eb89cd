#pragma once

#include <QString>

class ReportDocument;
struct DayReport;

// A day of the Daily Intake page on paper: what the user logged, meal by meal, and the day's
// totals of "My Nutrients" against the goals, as a table and a bar chart.
class DayReportDocument
{
public:
    // The document's name: user and day.
    static QString title(const DayReport& report);
    static void write(const DayReport& report, ReportDocument& document);
};
