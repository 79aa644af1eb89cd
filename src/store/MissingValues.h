#pragma once

#include <QString>

// How many of the parts a nutrient total is made of (a recipe's ingredients, a day's intakes, a
// period's days) had no value for the nutrient: the total adds nothing for them, so it may be
// short. A value present but zero counts as present.
struct MissingValues
{
    int missing = 0;
    int of = 0;

    bool any() const { return missing > 0; }
    // "no value for 3 of 5 ingredients" (the part named in the singular and the plural, the
    // plural used for more than one); empty when every part had a value.
    QString note(const QString& singular, const QString& plural) const;
    // The same without its beginning, for a column headed so: "3 of 5 ingredients".
    QString shortNote(const QString& singular, const QString& plural) const;
};
