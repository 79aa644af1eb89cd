#pragma once

#include <QString>
#include <QStringList>

// Text for spreadsheets as RFC 4180 lays it out: fields separated by commas, records ended by
// CRLF, a field quoted (its quotes doubled) when it holds a comma, a quote, a line break or
// blanks at either end.
class CsvWriter
{
public:
    static QString field(const QString& text);
    // The fields as one record, its CRLF included.
    static QString record(const QStringList& fields);
    // A number with '.' whatever the system's language, without trailing zeros; empty for NaN.
    static QString number(double value);
    // Writes text to file as UTF-8 with a byte-order mark (so spreadsheets read accented
    // letters right), whole or not at all; *error names the file when it cannot be written.
    static bool save(const QString& file, const QString& text, QString* error);
};
