/*
 * Produces CSV text one field and one record at a time, and writes the finished text to disk as
 * UTF-8 in a single step. record() quotes each field through field(), and save() takes the whole
 * text.
 */
#include "store/CsvWriter.h"

#include <QDir>
#include <QSaveFile>
#include <cmath>

QString CsvWriter::field(const QString& text)
{
    // For example, say "hi" becomes "say ""hi""" and " x" is quoted for its leading blank. An
    // empty text stays unquoted.
    const bool quoted = text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"')) ||
                        text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')) ||
                        (!text.isEmpty() && (text.front().isSpace() || text.back().isSpace()));
    if (!quoted)
        return text;
    QString out = text;
    out.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

QString CsvWriter::record(const QStringList& fields)
{
    QStringList out;
    out.reserve(fields.size());
    for (const QString& f : fields)
        out << field(f);
    return out.join(QLatin1Char(',')) + QLatin1String("\r\n");
}

QString CsvWriter::number(double value)
{
    // Infinity and NaN both give an empty field.
    if (!std::isfinite(value))
        return QString();
    // Ten significant digits: what a stored value holds, without the binary noise of a sum.
    return QString::number(value, 'g', 10);
}

bool CsvWriter::save(const QString& file, const QString& text, QString* error)
{
    const QByteArray bytes = QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    QSaveFile out(file);
    // QSaveFile replaces the file only on commit, so a failed write leaves the old file. error
    // must not be null.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        *error = QStringLiteral("Cannot write %1: %2")
                     .arg(QDir::toNativeSeparators(file), out.errorString());
        return false;
    }
    return true;
}
