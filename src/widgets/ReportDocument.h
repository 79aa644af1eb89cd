#pragma once

#include <QDate>
#include <QFont>
#include <QList>
#include <QPainter>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

class QPagedPaintDevice;

// A printed report laid out from the top of the first page down: a title, headings, paragraphs,
// lists of facts, tables that go on over pages with their header repeated, and two kinds of
// chart (a line over days, horizontal bars in pairs). Everything is drawn with lines, shapes and
// text, so a PDF keeps the charts as vectors and its text can be searched and copied; the charts
// stay readable in black and white (marked points, a solid and a hatched bar). Each page ends
// with the document's title and its number.
//
// Units are points (1/72 inch) on the device's paintable area, whatever its resolution: a PDF
// writer and a printer give the same layout for the same page size.
class ReportDocument
{
public:
    struct Column
    {
        QString title;
        // Share of the width (the shares of all columns are added up).
        double share = 1;
        Qt::Alignment alignment = Qt::AlignLeft;
    };
    // One set of bars: a bar per category, none where a value is missing, each marked with its
    // label.
    struct BarSeries
    {
        QString name;
        QList<std::optional<double>> values;
        QStringList labels;
    };

    // Begins drawing on device; footer is written at the foot of every page.
    ReportDocument(QPagedPaintDevice& device, const QString& footer);
    ~ReportDocument();
    ReportDocument(const ReportDocument&) = delete;
    ReportDocument& operator=(const ReportDocument&) = delete;

    // False when the device could not be drawn on (a file that cannot be written, a printer
    // that went away).
    bool isActive() const;

    void title(const QString& text, const QString& subtitle);
    void heading(const QString& text);
    void paragraph(const QString& text);
    // Lines of a label in bold and its value.
    void facts(const QList<QPair<QString, QString>>& lines);
    // A table with a header row; strongRows (indexes into rows) are set in bold with a rule
    // above, for totals.
    void table(const QList<Column>& columns, const QList<QStringList>& rows,
               const QSet<int>& strongRows = {});
    // A line through points in the order of their days; valueTitle names the vertical axis.
    // Without points the chart's frame says so.
    void lineChart(const QString& title, const QList<QPair<QDate, double>>& points,
                   const QString& valueTitle);
    // Horizontal bars: for each category a bar of each series, with a legend. A chart too long
    // for one page goes on over the next, with the same scale.
    void barChart(const QString& title, const QStringList& categories,
                  const QList<BarSeries>& series);

    // Ends the last page; false when the device failed.
    bool finish();

private:
    QFont font(double size, bool bold = false, bool italic = false) const;
    double textHeight(const QFont& font, double width, const QString& text, int flags);
    // Starts a new page unless height fits below the current position.
    void ensureRoom(double height);
    void newPage();
    void drawFooter();
    void drawTableRow(const QList<Column>& columns, const QList<double>& widths,
                      const QStringList& cells, const QFont& font, double height, bool header,
                      bool strong);
    double rowHeight(const QList<double>& widths, const QStringList& cells, const QFont& font);

    QPagedPaintDevice& m_device;
    QPainter m_painter;
    QString m_footer;
    QString m_family;
    double m_width = 0;      // of the paintable area, in points
    double m_bodyBottom = 0; // where the footer begins
    double m_y = 0;
    int m_page = 1;
    bool m_finished = false;
};
