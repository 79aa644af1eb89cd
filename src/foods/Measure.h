#pragma once

#include <QList>
#include <QString>

// One household measure of the current food: grams of one unit, its description and the
// measure row it came from.
struct SMeasure
{
    double GramsPerUnit = 0;
    QString Description;
    int WeightID = 0;
};

// The measures of the current food in row order, without repeated descriptions.
using MeasuresT = QList<SMeasure>;

// Adds the measure row (amount units of description weighing grams) to measures unless one of
// its description is there already. A row without an amount weighs one unit.
inline void addMeasure(MeasuresT& measures, const QString& description, double amount, double grams,
                       int weightId)
{
    for (const SMeasure& m : measures)
        if (m.Description == description)
            return;
    measures.append({amount > 0 ? grams / amount : grams, description, weightId});
}
