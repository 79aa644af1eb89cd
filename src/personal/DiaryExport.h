#pragma once

#include <QDate>
#include <QString>

// One user's diary over a period as CSV for a spreadsheet (UTF-8 with a byte-order mark, a
// header row, RFC 4180): one row per logged food or recipe, in the order of days and of logging,
// with its date, meal, name, amount, unit, grams (a food's, from its measure) or serves (a
// recipe's), and one column per nutrient: those of "My Nutrients", or every nutrient. A nutrient
// the intake has no value for is empty. A totals row after each day adds the values present, and
// the row after it counts the day's intakes without a value for each nutrient.
class DiaryExport
{
public:
    struct Options
    {
        int pid = 0;
        QDate from;
        QDate to;
        bool allNutrients = false;
        bool dayTotals = false;
    };

    // The CSV text; *intakes is the number of rows of intakes. False with *error when the
    // database could not be read.
    static bool csv(const Options& options, QString* out, int* intakes, QString* error);
    // The same written to file, whole or not at all.
    static bool write(const Options& options, const QString& file, int* intakes, QString* error);
};
