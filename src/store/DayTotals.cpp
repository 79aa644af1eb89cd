#include "store/DayTotals.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <sqlite3.h>
#include <vector>

namespace {

using Entry = DayTotals::Entry;
using Entries = std::vector<Entry>;

const char* const Malformed = "a day's totals are not in their packed form";

Entry entryAt(const unsigned char* p)
{
    Entry e;
    e.nutrient = qFromLittleEndian<qint32>(p);
    const quint64 bits = qFromLittleEndian<quint64>(p + 4);
    std::memcpy(&e.sum, &bits, sizeof bits);
    e.values = qFromLittleEndian<qint32>(p + 12);
    e.rows = qFromLittleEndian<qint32>(p + 16);
    return e;
}

void putEntry(const Entry& e, unsigned char* p)
{
    qToLittleEndian<qint32>(e.nutrient, p);
    quint64 bits = 0;
    std::memcpy(&bits, &e.sum, sizeof bits);
    qToLittleEndian<quint64>(bits, p + 4);
    qToLittleEndian<qint32>(e.values, p + 12);
    qToLittleEndian<qint32>(e.rows, p + 16);
}

// A day's packed entries as the functions change them: the bytes of the value.
using Bytes = std::vector<unsigned char>;

// The bytes of an SQL value: none for NULL; false when it is not a packed value.
bool read(sqlite3_value* value, Bytes* out)
{
    out->clear();
    if (sqlite3_value_type(value) == SQLITE_NULL)
        return true;
    if (sqlite3_value_type(value) != SQLITE_BLOB)
        return false;
    const int size = sqlite3_value_bytes(value);
    if (size % DayTotals::EntrySize != 0)
        return false;
    const auto* p = static_cast<const unsigned char*>(sqlite3_value_blob(value));
    out->reserve(size_t(size) + DayTotals::EntrySize);
    out->assign(p, p + size);
    return true;
}

void result(sqlite3_context* context, const Bytes& bytes)
{
    if (bytes.empty())
        sqlite3_result_null(context);
    else
        sqlite3_result_blob64(context, bytes.data(), bytes.size(), SQLITE_TRANSIENT);
}

// Where the nutrient's entry is or would go among the packed entries: the offset of the first
// entry not below it.
size_t find(const unsigned char* data, size_t size, qint32 nutrient)
{
    size_t low = 0;
    size_t high = size / DayTotals::EntrySize;
    while (low < high) {
        const size_t mid = (low + high) / 2;
        if (qFromLittleEndian<qint32>(data + mid * DayTotals::EntrySize) < nutrient)
            low = mid + 1;
        else
            high = mid;
    }
    return low * DayTotals::EntrySize;
}

// Changes a nutrient's entry by the amounts given, as a day total changes when amounts are
// written or deleted: the same arithmetic, in the same order, as adding to and taking from a
// stored total, so the sums come out bit for bit what summing the amounts one by one gives.
void apply(Bytes& bytes, int nutrient, double sum, int values, int rows)
{
    const size_t at = find(bytes.data(), bytes.size(), nutrient);
    Entry e;
    if (at == bytes.size() || qFromLittleEndian<qint32>(bytes.data() + at) != nutrient) {
        if (rows <= 0)
            return;
        e = Entry{nutrient, values == 0 ? 0.0 : sum, values, rows};
        bytes.insert(bytes.begin() + qsizetype(at), DayTotals::EntrySize, 0);
    } else {
        e = entryAt(bytes.data() + at);
        e.values += values;
        e.rows += rows;
        e.sum = e.values == 0 ? 0.0 : e.sum + sum;
        if (e.rows <= 0) {
            bytes.erase(bytes.begin() + qsizetype(at),
                        bytes.begin() + qsizetype(at) + DayTotals::EntrySize);
            return;
        }
    }
    putEntry(e, bytes.data() + at);
}

void dayAdd(sqlite3_context* context, int, sqlite3_value** args)
{
    Bytes bytes;
    if (!read(args[0], &bytes)) {
        sqlite3_result_error(context, Malformed, -1);
        return;
    }
    if (sqlite3_value_type(args[1]) != SQLITE_NULL)
        apply(bytes, sqlite3_value_int(args[1]), sqlite3_value_double(args[2]),
              sqlite3_value_int(args[3]), sqlite3_value_int(args[4]));
    result(context, bytes);
}

void dayMerge(sqlite3_context* context, int, sqlite3_value** args)
{
    Bytes bytes;
    Bytes other;
    if (!read(args[0], &bytes) || !read(args[1], &other)) {
        sqlite3_result_error(context, Malformed, -1);
        return;
    }
    const bool take = sqlite3_value_int(args[2]) < 0;
    for (size_t at = 0; at < other.size(); at += DayTotals::EntrySize) {
        const Entry e = entryAt(other.data() + at);
        if (take)
            apply(bytes, e.nutrient, -e.sum, -e.values, -e.rows);
        else
            apply(bytes, e.nutrient, e.sum, e.values, e.rows);
    }
    result(context, bytes);
}

void dayField(sqlite3_context* context, int, sqlite3_value** args)
{
    if (sqlite3_value_type(args[0]) != SQLITE_BLOB || sqlite3_value_type(args[1]) == SQLITE_NULL)
        return; // NULL
    const int size = sqlite3_value_bytes(args[0]);
    const auto* p = static_cast<const unsigned char*>(sqlite3_value_blob(args[0]));
    if (size % DayTotals::EntrySize != 0) {
        sqlite3_result_error(context, Malformed, -1);
        return;
    }
    const qint32 nutrient = sqlite3_value_int(args[1]);
    const size_t at = find(p, size_t(size), nutrient);
    if (at == size_t(size) || qFromLittleEndian<qint32>(p + at) != nutrient)
        return;
    const Entry e = entryAt(p + at);
    switch (sqlite3_value_int(args[2])) {
    case 0:
        sqlite3_result_double(context, e.sum);
        break;
    case 1:
        sqlite3_result_int(context, e.values);
        break;
    case 2:
        sqlite3_result_int(context, e.rows);
        break;
    default:
        break;
    }
}

// The running entries of an aggregate, made on its first row; none (and the error said) when
// there is no memory for them.
Entries* running(sqlite3_context* context)
{
    auto** slot = static_cast<Entries**>(sqlite3_aggregate_context(context, sizeof(Entries*)));
    if (!slot) {
        sqlite3_result_error_nomem(context);
        return nullptr;
    }
    if (!*slot)
        *slot = new Entries;
    return *slot;
}

void finish(sqlite3_context* context)
{
    auto** slot = static_cast<Entries**>(sqlite3_aggregate_context(context, 0));
    if (!slot || !*slot) {
        sqlite3_result_null(context);
        return;
    }
    Bytes bytes((*slot)->size() * DayTotals::EntrySize);
    for (size_t i = 0; i < (*slot)->size(); ++i)
        putEntry((**slot)[i], bytes.data() + i * DayTotals::EntrySize);
    result(context, bytes);
    delete *slot;
    *slot = nullptr;
}

// The amounts of the rows, as TOTAL(), COUNT(amount) and COUNT(*) per nutrient give them.
void amountsStep(sqlite3_context* context, int, sqlite3_value** args)
{
    Entries* entries = running(context);
    if (!entries)
        return;
    if (sqlite3_value_type(args[0]) == SQLITE_NULL)
        return;
    const int nutrient = sqlite3_value_int(args[0]);
    auto it = std::lower_bound(entries->begin(), entries->end(), nutrient,
                               [](const Entry& e, int n) { return e.nutrient < n; });
    if (it == entries->end() || it->nutrient != nutrient)
        it = entries->insert(it, Entry{nutrient, 0.0, 0, 0});
    ++it->rows;
    if (sqlite3_value_type(args[1]) != SQLITE_NULL) {
        it->sum += sqlite3_value_double(args[1]);
        ++it->values;
    }
}

// Per nutrient over the days, as SUM(CASE WHEN values > 0 THEN sum END), COUNT(of those) and
// COUNT(*) over one row per day and nutrient give them. Both lists are in nutrient order, so a
// day is merged in one pass.
void sumsStep(sqlite3_context* context, int, sqlite3_value** args)
{
    Entries* sums = running(context);
    if (!sums)
        return;
    if (sqlite3_value_type(args[0]) == SQLITE_NULL)
        return;
    if (sqlite3_value_type(args[0]) != SQLITE_BLOB ||
        sqlite3_value_bytes(args[0]) % DayTotals::EntrySize != 0) {
        sqlite3_result_error(context, Malformed, -1);
        return;
    }
    const int size = sqlite3_value_bytes(args[0]);
    const auto* p = static_cast<const unsigned char*>(sqlite3_value_blob(args[0]));
    size_t i = 0;
    for (int at = 0; at < size; at += DayTotals::EntrySize) {
        const Entry day = entryAt(p + at);
        while (i < sums->size() && (*sums)[i].nutrient < day.nutrient)
            ++i;
        if (i == sums->size() || (*sums)[i].nutrient != day.nutrient)
            sums->insert(sums->begin() + qsizetype(i), Entry{day.nutrient, 0.0, 0, 0});
        Entry& sum = (*sums)[i];
        ++sum.rows;
        if (day.values > 0) {
            sum.sum += day.sum;
            ++sum.values;
        }
    }
}

} // namespace

bool DayTotals::unpack(const QByteArray& packed, QList<Entry>* entries)
{
    entries->clear();
    if (packed.size() % EntrySize != 0)
        return false;
    const auto* p = reinterpret_cast<const unsigned char*>(packed.constData());
    for (qsizetype at = 0; at < packed.size(); at += EntrySize)
        entries->append(entryAt(p + at));
    return true;
}

QByteArray DayTotals::pack(const QList<Entry>& entries)
{
    QByteArray packed(entries.size() * EntrySize, Qt::Uninitialized);
    auto* p = reinterpret_cast<unsigned char*>(packed.data());
    for (qsizetype i = 0; i < entries.size(); ++i)
        putEntry(entries[i], p + i * EntrySize);
    return packed;
}

bool DayTotals::installFunctions(sqlite3* handle)
{
    // The log's triggers call them, so they are marked harmless: a SQLite built not to trust the
    // file's schema still runs them there.
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    return sqlite3_create_function_v2(handle, "kl_day_add", 5, flags, nullptr, dayAdd, nullptr,
                                      nullptr, nullptr) == SQLITE_OK &&
           sqlite3_create_function_v2(handle, "kl_day_merge", 3, flags, nullptr, dayMerge, nullptr,
                                      nullptr, nullptr) == SQLITE_OK &&
           sqlite3_create_function_v2(handle, "kl_day_field", 3, flags, nullptr, dayField, nullptr,
                                      nullptr, nullptr) == SQLITE_OK &&
           sqlite3_create_function_v2(handle, "kl_day_amounts", 2, flags, nullptr, nullptr,
                                      amountsStep, finish, nullptr) == SQLITE_OK &&
           sqlite3_create_function_v2(handle, "kl_day_sums", 1, flags, nullptr, nullptr, sumsStep,
                                      finish, nullptr) == SQLITE_OK;
}
