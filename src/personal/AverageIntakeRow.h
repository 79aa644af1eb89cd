#pragma once

#include "store/MissingValues.h"

#include <QString>
#include <QVariant>

// One nutrient of the average daily intake report: its description and units, the user's daily
// average over the period and the user's goal (either empty when there is none), and how
// many days lacked a value.
struct AverageIntakeRow
{
    QString nutrient;
    QString units;
    QVariant dailyAverage;
    QVariant goal;
    // The days of the period with intakes on which no intake had a value for the nutrient.
    MissingValues missingDays = {};
};
