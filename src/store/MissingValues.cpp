/*
 * Builds the texts reporting how many parts of a nutrient total lacked a value, both empty when
 * none did.
 */
#include "store/MissingValues.h"

QString MissingValues::note(const QString& singular, const QString& plural) const
{
    if (!any())
        return QString();
    return QStringLiteral("no value for ") + shortNote(singular, plural);
}

QString MissingValues::shortNote(const QString& singular, const QString& plural) const
{
    if (!any())
        return QString();
    // Missing 3 of 5 reads "3 of 5 ingredients"; only an of of 1 takes the singular.
    return QStringLiteral("%1 of %2 %3").arg(missing).arg(of).arg(of == 1 ? singular : plural);
}
