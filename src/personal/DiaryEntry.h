#pragma once

#include <QString>
#include <optional>

// One logged food or recipe as the diary shows it: its intake, day (stored form), meal, name,
// amount and unit, with a food's grams (its amount of the measure it was logged with, as the
// measure weighs now; none when the measure is gone) or a recipe's serves.
struct DiaryEntry
{
    int id = 0;
    QString date;
    QString meal;
    QString name;
    double amount = 0;
    QString unit;
    std::optional<double> grams;
    std::optional<double> serves;
};
