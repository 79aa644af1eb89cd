/*
 * Reads a PDF through the poppler command-line tools: each helper runs one program and parses what
 * it prints on standard output. A run that times out, crashes or exits nonzero adds a Google Test
 * failure and yields an empty string, so callers then report no text, -1 pages or no pictures.
 */
#include "PdfText.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // Waits thirty seconds at most; a tool still running by then counts as failed.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " failed (is poppler-utils installed?): "
                      << process.readAllStandardError().toStdString();
        return QString();
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

QString PdfText::text(const QString& file)
{
    return run("pdftotext", {"-layout", file, "-"});
}

int PdfText::pages(const QString& file)
{
    const QRegularExpressionMatch m =
        QRegularExpression("^Pages:\\s+(\\d+)", QRegularExpression::MultilineOption)
            .match(run("pdfinfo", {file}));
    // A line such as "Pages:    3" gives 3; -1 when pdfinfo printed no such line, as after a
    // failed run.
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

bool PdfText::hasImages(const QString& file)
{
    // The list has two header lines, then one line per picture.
    return run("pdfimages", {"-list", file}).trimmed().split('\n').size() > 2;
}

void PdfText::pictures(const QString& file, const QString& prefix)
{
    run("pdftoppm", {"-r", "80", "-png", file, prefix});
}
