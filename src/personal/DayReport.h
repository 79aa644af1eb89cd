#pragma once

#include "personal/DiaryEntry.h"
#include "store/MissingValues.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

// One user's day for printing: every logged food and recipe, and the day's total of each
// nutrient of "My Nutrients" with the user's goal and the intakes that lack a value for it.
struct DayReport
{
    struct Total
    {
        QString nutrient;
        QString units;
        // Empty when nothing logged on the day has a value for the nutrient.
        std::optional<double> total;
        QVariant goal;
        // The day's intakes with no value for the nutrient.
        MissingValues missing = {};
    };

    QString person;
    QDate day;
    QList<DiaryEntry> intakes;
    QList<Total> totals;
};
