#pragma once

#include "personal/AverageIntakeRow.h"
#include "personal/WeightTrend.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

// Both reports of the Reports page for one user and period, read at once for a printed report:
// the weight trend (the period's entries, the weekly change and the weeks left, with the user's
// current and target weight) and the average daily intake of "My Nutrients" with the goals.
struct PeriodReport
{
    QString person;
    QDate start;
    QDate end;
    QString weightUnit;
    std::optional<double> currentWeight;
    std::optional<double> targetWeight;
    QList<QPair<QDate, double>> weights;
    WeightTrendT trend;
    // The days of the period with an intake logged, over which the averages are taken.
    int days = 0;
    QList<AverageIntakeRow> averages;
};
