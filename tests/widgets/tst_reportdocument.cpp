#include "support/PdfText.h"
#include "widgets/ReportDocument.h"
#include "widgets/ReportOutput.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Occurrences of text on each page of the extracted text.
QList<int> perPage(const QString& pdfText, const QString& text)
{
    QList<int> counts;
    for (const QString& page : pdfText.split(QChar('\f'), Qt::SkipEmptyParts))
        if (!page.trimmed().isEmpty())
            counts << int(page.count(text));
    return counts;
}

class ReportDocumentTest : public ::testing::Test
{
protected:
    QString save(const ReportOutput::Write& write)
    {
        const QString file = dir.filePath("report.pdf");
        QString error;
        EXPECT_TRUE(ReportOutput::savePdf(file, "Test Report", write, &error))
            << error.toStdString();
        return file;
    }
    QTemporaryDir dir;
};

// A long table goes on over pages with its header on each; every page ends with the document's
// name and its number; the charts are lines and shapes, no pictures.
TEST_F(ReportDocumentTest, LongTableAndChartsGoOnOverPages)
{
    QList<QStringList> rows;
    for (int i = 1; i <= 150; ++i)
        rows << QStringList{QStringLiteral("Row %1").arg(i), QString::number(i * 1.5)};
    QList<QPair<QDate, double>> points;
    for (int i = 0; i < 30; ++i)
        points << qMakePair(QDate(2026, 3, 1).addDays(i * 2), 80.0 - i * 0.25);
    QStringList categories;
    ReportDocument::BarSeries a{"First series", {}, {}};
    ReportDocument::BarSeries b{"Second series", {}, {}};
    for (int i = 1; i <= 60; ++i) {
        categories << QStringLiteral("Nutrient %1").arg(i);
        a.values << double(i);
        a.labels << QString::number(i);
        // A missing value draws no bar and no label, though the label is given.
        b.values << (i % 2 ? std::optional<double>(i * 2.0) : std::nullopt);
        b.labels << QStringLiteral("b%1").arg(i);
    }
    const QString file = save([&](ReportDocument& doc) {
        doc.title("A Title", "A subtitle");
        doc.table({{"Column A", 3}, {"Column B", 1, Qt::AlignRight}}, rows, {149});
        doc.lineChart("The Line", points, "Weight (kg)");
        doc.barChart("The Bars", categories, {a, b});
    });
    const QString text = PdfText::text(file);
    const int pages = PdfText::pages(file);
    EXPECT_GE(pages, 4);
    // The header on every page the table covers: the first ones, until "Row 150".
    const QList<int> headers = perPage(text, "Column A");
    const int tablePages = int(text.left(text.indexOf("Row 150")).count(QChar('\f'))) + 1;
    ASSERT_GE(tablePages, 2);
    for (int p = 0; p < tablePages; ++p)
        EXPECT_EQ(headers.value(p), 1) << "page " << p + 1;
    for (int p = 1; p <= pages; ++p)
        EXPECT_TRUE(text.contains(
            QRegularExpression(QStringLiteral("Test Report\\s+Page %1\\s*(\f|$)").arg(p))))
            << "footer of page " << p;
    EXPECT_TRUE(text.contains("The Line"));
    EXPECT_TRUE(text.contains("Weight (kg)"));
    EXPECT_TRUE(text.contains("The Bars (continued)"));
    EXPECT_TRUE(text.contains("Nutrient 60"));
    EXPECT_TRUE(text.contains(QRegularExpression("\\bb7\\b")));
    EXPECT_FALSE(text.contains(QRegularExpression("\\bb8\\b")));
    EXPECT_FALSE(PdfText::hasImages(file));
}

// Empty charts say so instead of drawing nothing.
TEST_F(ReportDocumentTest, EmptyChartsSaySo)
{
    const QString text = PdfText::text(save([](ReportDocument& doc) {
        doc.lineChart("No Line", {}, "kg");
        doc.barChart("No Bars", {}, {{"Series", {}, {}}});
    }));
    EXPECT_TRUE(text.contains("No entries in this period."));
    EXPECT_TRUE(text.contains("Nothing to show for this period."));
}

// A file that cannot be written is named in the error, and nothing is left behind; an existing
// file is replaced by the new report.
TEST_F(ReportDocumentTest, UnwritableFileIsReportedWithItsName)
{
    const QString missing = dir.filePath("no such folder/report.pdf");
    QString error;
    EXPECT_FALSE(ReportOutput::savePdf(
        missing, "T", [](ReportDocument& doc) { doc.paragraph("x"); }, &error));
    EXPECT_TRUE(error.startsWith("Could not write " + QDir::toNativeSeparators(missing)))
        << error.toStdString();
    EXPECT_FALSE(QFile::exists(missing));

    const QString file = dir.filePath("kept.pdf");
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    ASSERT_TRUE(ReportOutput::savePdf(
        file, "T", [](ReportDocument& doc) { doc.paragraph("The new text"); }, &error));
    EXPECT_TRUE(PdfText::text(file).contains("The new text"));
}

} // namespace
