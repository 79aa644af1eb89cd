#pragma once

#include <QString>

class ReportDocument;
struct PeriodReport;

// The Reports page on paper: both reports of a period, for one user, laid out on a
// ReportDocument. The title names the user and the period; then the weight trend (the weekly
// change, the weights, the weeks left, the period's entries as a table and a line chart) and the
// average daily intake of "My Nutrients" against the goals, as a table and a bar chart.
class PeriodReportDocument
{
public:
    // The document's name: user and period.
    static QString title(const PeriodReport& report);
    static void write(const PeriodReport& report, ReportDocument& document);
};
