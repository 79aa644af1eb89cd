#pragma once

#include <QByteArray>
#include <QList>

struct sqlite3;

// A user's day of the intake log summed per nutrient, packed into one value so that the whole day
// is one row of DI_DayTotals.db: logging an intake then rewrites one row instead of one row per
// nutrient, and an average over any period reads one row per day.
//
// The value holds one entry per nutrient in number order, 20 bytes each, little-endian: the
// nutrient's number (32 bits), the sum of its amounts that are numbers (a 64-bit double), how many
// amounts are numbers and how many amounts there are (32 bits each). A nutrient whose amounts all
// went has no entry; a day without entries is no value (NULL).
//
// The SQL functions below keep and read these values in the store's statements and triggers:
//   kl_day_add(totals, nutrient, sum, values, rows): totals with the nutrient's entry changed by
//     the three amounts given (negative ones take away). An entry left without numbers sums to 0;
//     one left without amounts goes. A nutrient of no entry gets one only when amounts are added.
//   kl_day_merge(totals, other, sign): every entry of other added (sign 1) or taken (sign -1).
//   kl_day_amounts(nutrient, amount): aggregate; the amounts given, summed per nutrient.
//   kl_day_sums(totals): aggregate over days; per nutrient the sum of the days' totals that have a
//     number, in the days' order, the number of such days and the number of days with an entry.
//   kl_day_field(totals, nutrient, field): the nutrient's sum (field 0, a real), values (1) or
//     rows (2); NULL when the nutrient has no entry.
class DayTotals
{
public:
    struct Entry
    {
        int nutrient = 0;
        double sum = 0;
        int values = 0;
        int rows = 0;
        bool operator==(const Entry&) const = default;
    };

    static constexpr int EntrySize = 20;

    // The entries of a packed value; false (and no entries) when it is not one.
    static bool unpack(const QByteArray& packed, QList<Entry>* entries);
    static QByteArray pack(const QList<Entry>& entries);

    // Installs the SQL functions on a connection; false when SQLite refused one.
    static bool installFunctions(sqlite3* handle);
};
