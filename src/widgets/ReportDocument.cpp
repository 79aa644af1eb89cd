/*
 * Lays out a report from top to bottom on a paged device, with coordinates in points. m_y holds
 * the vertical position on the current page. Each element first measures its height, then calls
 * ensureRoom, which may start a new page. It then draws and moves m_y past what it drew. Each page
 * change draws the footer of the page it leaves, and finish (also run by the destructor) draws the
 * last page's footer and ends painting. If the painter could not begin, every element does
 * nothing.
 */
#include "widgets/ReportDocument.h"

#include "store/DateFormat.h"
#include "store/NumberFormat.h"

#include <QColor>
#include <QPagedPaintDevice>
#include <QPainterPath>
#include <QPen>
#include <QRectF>
#include <algorithm>
#include <cmath>

namespace {

// Sizes in points.
constexpr double FooterHeight = 22;
// Space between a table cell's text and its edges, on every side.
constexpr double CellPadding = 3;
constexpr int BodySize = 10;
constexpr int TableSize = 9;
constexpr int SmallSize = 8;

const QColor Ink(0x1a, 0x1a, 0x1a);
const QColor Accent(0x1b, 0x3a, 0x6b);
const QColor Rule(0xb8, 0xc0, 0xcc);
const QColor HeaderFill(0xe3, 0xe9, 0xf2);
const QColor StripeFill(0xf5, 0xf7, 0xfa);
const QColor Grid(0xd5, 0xd9, 0xe0);
const QColor Muted(0x5a, 0x60, 0x6b);
// The bar series: solid dark, hatched, dotted; each readable without colour.
const QColor BarInk(0x2f, 0x5f, 0xa7);

// Axis steps of 1, 2 or 5 times a power of ten, about count of them over span.
double niceStep(double span, int count)
{
    // A span of zero, a negative span or NaN gets a step of 1.
    if (!(span > 0))
        return 1;
    const double raw = span / count;
    // power is the power of ten at or below raw. For span 37 and count 5, raw is 7.4 and power 1,
    // and the loop gives 10. For span 0.3, raw is 0.06, power 0.01, and the step is 0.1.
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (raw <= m * power)
            return m * power;
    return 10 * power;
}

} // namespace

// If begin fails, m_width and m_bodyBottom keep the values they were given before the constructor
// body. The elements then skip drawing, because isActive is false.
ReportDocument::ReportDocument(QPagedPaintDevice& device, const QString& footer)
    : m_device(device), m_footer(footer), m_family(QStringLiteral("DejaVu Sans"))
{
    if (!m_painter.begin(&device))
        return;
    // One unit is one point on the page, whatever the device's resolution. Fonts are given in
    // pixels of these units (QFont::setPixelSize), so they are not scaled twice.
    const double sx = device.logicalDpiX() / 72.0;
    // At 600 dpi the scale is about 8.33. A page 4960 device pixels wide then measures 595.2
    // points.
    const double sy = device.logicalDpiY() / 72.0;
    m_painter.scale(sx, sy);
    m_painter.setRenderHint(QPainter::Antialiasing);
    m_width = device.width() / sx;
    // The body ends FooterHeight points above the page's bottom edge. The footer is drawn in that
    // band.
    m_bodyBottom = device.height() / sy - FooterHeight;
}

ReportDocument::~ReportDocument()
{
    // Without this the last page gets no footer and the painter is never ended.
    finish();
}

bool ReportDocument::isActive() const
{
    return m_painter.isActive();
}

QFont ReportDocument::font(double size, bool bold, bool italic) const
{
    QFont f(m_family);
    // The size is rounded to whole units, so a font of 10.6 becomes 11.
    f.setPixelSize(qRound(size));
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

double ReportDocument::textHeight(const QFont& f, double width, const QString& text, int flags)
{
    m_painter.setFont(f);
    // The box is 1e6 tall, so the height is never cut off. Empty text is measured as a space, so
    // it still takes one line.
    return m_painter.boundingRect(QRectF(0, 0, width, 1e6), flags, text.isEmpty() ? " " : text)
        .height();
}

void ReportDocument::ensureRoom(double height)
{
    // At the top of a page nothing moves. An element taller than a whole page is then drawn where
    // it is, instead of starting one empty page after another.
    if (m_y > 0 && m_y + height > m_bodyBottom)
        newPage();
}

void ReportDocument::newPage()
{
    // The footer carries the number of the page being left. The number is raised only after the
    // footer is drawn.
    drawFooter();
    m_device.newPage();
    ++m_page;
    m_y = 0;
}

void ReportDocument::drawFooter()
{
    // The footer rule lies 8 points below the body. Its two texts sit in a 12-point band under the
    // rule: the footer text on the left and the page number on the right.
    const double top = m_bodyBottom + 8;
    m_painter.setPen(QPen(Rule, 0.5));
    m_painter.drawLine(QPointF(0, top), QPointF(m_width, top));
    m_painter.setFont(font(SmallSize));
    m_painter.setPen(Muted);
    const QRectF line(0, top + 2, m_width, FooterHeight - 10);
    m_painter.drawText(line, Qt::AlignLeft | Qt::AlignTop, m_footer);
    m_painter.drawText(line, Qt::AlignRight | Qt::AlignTop, QStringLiteral("Page %1").arg(m_page));
}

void ReportDocument::title(const QString& text, const QString& subtitle)
{
    if (!isActive())
        return;
    const QFont big = font(18, true);
    const QFont small = font(11);
    // Both parts are measured before ensureRoom, so title, subtitle and rule move to a new page
    // together.
    const double h1 = textHeight(big, m_width, text, Qt::TextWordWrap);
    const double h2 = subtitle.isEmpty() ? 0 : textHeight(small, m_width, subtitle, 0);
    ensureRoom(h1 + h2 + 12);
    m_painter.setFont(big);
    m_painter.setPen(Accent);
    m_painter.drawText(QRectF(0, m_y, m_width, h1), Qt::TextWordWrap, text);
    m_y += h1;
    if (!subtitle.isEmpty()) {
        m_painter.setFont(small);
        m_painter.setPen(Muted);
        m_painter.drawText(QRectF(0, m_y, m_width, h2), 0, subtitle);
        m_y += h2;
    }
    // 4 points down to the rule and 8 below it.
    m_y += 4;
    m_painter.setPen(QPen(Accent, 1.2));
    m_painter.drawLine(QPointF(0, m_y), QPointF(m_width, m_y));
    m_y += 8;
}

void ReportDocument::heading(const QString& text)
{
    if (!isActive())
        return;
    const QFont f = font(13, true);
    const double h = textHeight(f, m_width, text, Qt::TextWordWrap);
    // A heading never ends a page: some of what follows comes with it.
    ensureRoom(h + 10 + 60);
    // The 10-point space above a heading is left out at the top of a page.
    if (m_y > 0)
        m_y += 10;
    m_painter.setFont(f);
    m_painter.setPen(Accent);
    m_painter.drawText(QRectF(0, m_y, m_width, h), Qt::TextWordWrap, text);
    m_y += h + 4;
}

void ReportDocument::paragraph(const QString& text)
{
    if (!isActive())
        return;
    const QFont f = font(BodySize);
    const double h = textHeight(f, m_width, text, Qt::TextWordWrap);
    // A paragraph is never split; one taller than the room left starts a new page whole.
    ensureRoom(h);
    m_painter.setFont(f);
    m_painter.setPen(Ink);
    m_painter.drawText(QRectF(0, m_y, m_width, h), Qt::TextWordWrap, text);
    m_y += h + 4;
}

void ReportDocument::facts(const QList<QPair<QString, QString>>& lines)
{
    if (!isActive())
        return;
    const QFont bold = font(BodySize, true);
    const QFont plain = font(BodySize);
    // The label column is the widest unwrapped label plus a 12-point gap, at most 60% of the
    // width. Longer labels wrap within it.
    double labelWidth = 0;
    m_painter.setFont(bold);
    for (const auto& [label, value] : lines)
        labelWidth = std::max(labelWidth, m_painter.boundingRect(QRectF(), 0, label).width());
    labelWidth = std::min(labelWidth + 12, m_width * 0.6);
    for (const auto& [label, value] : lines) {
        // Each line is as tall as the taller of its wrapped label and value.
        const double h = std::max(textHeight(bold, labelWidth - 12, label, Qt::TextWordWrap),
                                  textHeight(plain, m_width - labelWidth, value, Qt::TextWordWrap));
        ensureRoom(h);
        m_painter.setPen(Ink);
        m_painter.setFont(bold);
        m_painter.drawText(QRectF(0, m_y, labelWidth - 12, h), Qt::TextWordWrap, label);
        m_painter.setFont(plain);
        m_painter.drawText(QRectF(labelWidth, m_y, m_width - labelWidth, h), Qt::TextWordWrap,
                           value);
        m_y += h + 2;
    }
    m_y += 4;
}

double ReportDocument::rowHeight(const QList<double>& widths, const QStringList& cells,
                                 const QFont& f)
{
    double h = 0;
    // Every column is measured, even where the row has fewer cells. A missing cell is measured as
    // empty, so it still counts one line.
    for (qsizetype c = 0; c < widths.size(); ++c)
        h = std::max(
            h, textHeight(f, widths.at(c) - 2 * CellPadding, cells.value(c), Qt::TextWordWrap));
    return h + 2 * CellPadding;
}

void ReportDocument::drawTableRow(const QList<Column>& columns, const QList<double>& widths,
                                  const QStringList& cells, const QFont& f, double height,
                                  bool header, bool strong)
{
    if (header) {
        m_painter.fillRect(QRectF(0, m_y, m_width, height), HeaderFill);
    } else if (strong) {
        m_painter.setPen(QPen(Ink, 0.8));
        m_painter.drawLine(QPointF(0, m_y), QPointF(m_width, m_y));
    }
    m_painter.setFont(f);
    m_painter.setPen(Ink);
    double x = 0;
    for (qsizetype c = 0; c < columns.size(); ++c) {
        const QRectF cell(x + CellPadding, m_y + CellPadding, widths.at(c) - 2 * CellPadding,
                          height - 2 * CellPadding);
        // Each column's own alignment is combined with top alignment and wrapping.
        m_painter.drawText(cell, int(columns.at(c).alignment) | Qt::AlignTop | Qt::TextWordWrap,
                           cells.value(c));
        x += widths.at(c);
    }
    m_y += height;
    // The rule under the header is darker and thicker than the rules between rows.
    m_painter.setPen(QPen(header ? Ink : Rule, header ? 0.8 : 0.4));
    m_painter.drawLine(QPointF(0, m_y), QPointF(m_width, m_y));
}

void ReportDocument::table(const QList<Column>& columns, const QList<QStringList>& rows,
                           const QSet<int>& strongRows)
{
    if (!isActive() || columns.isEmpty())
        return;
    double shares = 0;
    for (const Column& c : columns)
        shares += c.share;
    QList<double> widths;
    QStringList titles;
    for (const Column& c : columns) {
        // Widths share the page in proportion to each column's share. Shares 2, 1, 1 on 500 points
        // give 250, 125 and 125.
        widths << m_width * c.share / shares;
        titles << c.title;
    }
    const QFont headerFont = font(TableSize, true);
    const QFont bodyFont = font(TableSize);
    const QFont strongFont = font(TableSize, true);
    // Strong rows use a bold font of the header's size.
    const double headerHeight = rowHeight(widths, titles, headerFont);

    // The header comes with at least the first row.
    const double first = rows.isEmpty() ? 0 : rowHeight(widths, rows.first(), bodyFont);
    // The header and the first row are kept together. An empty table reserves only the header.
    ensureRoom(headerHeight + first);
    drawTableRow(columns, widths, titles, headerFont, headerHeight, true, false);
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const bool strong = strongRows.contains(int(r));
        const QFont& f = strong ? strongFont : bodyFont;
        const double h = rowHeight(widths, rows.at(r), f);
        // Rows past the first are checked directly. A row that would cross the body's bottom
        // starts a new page, and the header is repeated at its top.
        if (m_y + h > m_bodyBottom) {
            newPage();
            drawTableRow(columns, widths, titles, headerFont, headerHeight, true, false);
        }
        // Odd rows, counted across the whole table, are striped, except strong ones. The stripe is
        // filled before the row draws its text.
        if (r % 2 == 1 && !strong)
            m_painter.fillRect(QRectF(0, m_y, m_width, h), StripeFill);
        drawTableRow(columns, widths, rows.at(r), f, h, false, strong);
    }
    m_y += 8;
}

void ReportDocument::lineChart(const QString& title, const QList<QPair<QDate, double>>& points,
                               const QString& valueTitle)
{
    if (!isActive())
        return;
    const QFont titleFont = font(11, true);
    const QFont axisFont = font(SmallSize);
    const double titleHeight = textHeight(titleFont, m_width, title, Qt::TextWordWrap);
    // The plot is 240 points tall, or 45% of the body height when that is less.
    const double height = std::min(240.0, m_bodyBottom * 0.45);
    ensureRoom(titleHeight + height + 8);
    m_painter.setFont(titleFont);
    m_painter.setPen(Ink);
    m_painter.drawText(QRectF(0, m_y, m_width, titleHeight), Qt::AlignHCenter | Qt::TextWordWrap,
                       title);
    const double top = m_y + titleHeight + 6;
    // m_y moves past the whole chart now. The drawing below uses positions fixed from top, and the
    // empty-chart case returns early.
    m_y = top + height + 8;

    m_painter.setFont(axisFont);
    const double lineHeight = textHeight(axisFont, m_width, QStringLiteral("0"), 0);
    QList<QPair<QDate, double>> sorted = points;
    // Sorted by date. Entries of the same date keep their order.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    // The vertical scale: whole steps around the values.
    double low = 0;
    // With no entries, the scale runs from 0 to 1 in steps of 0.2.
    double high = 1;
    if (!sorted.isEmpty()) {
        // Both bounds start from the first value, so the range is exactly that of the data.
        low = high = sorted.first().second;
        for (const auto& p : sorted) {
            low = std::min(low, p.second);
            high = std::max(high, p.second);
        }
        // A flat series gets one unit on each side. Values of 3 only give a range of 2 to 4 in
        // steps of 0.5.
        if (high - low < 1e-9) {
            low -= 1;
            high += 1;
        }
    }
    const double step = niceStep(high - low, 5);
    // The bounds widen outwards to whole steps, so the top and bottom grid lines bound every
    // value.
    low = std::floor(low / step) * step;
    high = std::ceil(high / step) * step;
    QStringList tickTexts;
    double labelWidth = 0;
    // Half a step of slack keeps the top tick even when repeated adding overshoots high a little.
    // Values within a millionth of a step of zero print as 0.
    for (double v = low; v <= high + step / 2; v += step) {
        tickTexts << NumberFormat::general(std::abs(v) < step / 1e6 ? 0.0 : v);
        labelWidth =
            std::max(labelWidth, m_painter.boundingRect(QRectF(), 0, tickTexts.last()).width());
    }
    // Room is left for the tick labels on the left, and a line of text above for the value title.
    // The same is left below for the dates.
    const QRectF plot(labelWidth + 8, top + lineHeight + 4, m_width - labelWidth - 16,
                      height - 2 * lineHeight - 10);
    m_painter.setPen(Muted);
    m_painter.drawText(QRectF(0, top, m_width, lineHeight), Qt::AlignLeft, valueTitle);
    // Points on the highest and lowest lines stay clear of the frame.
    const double rim = 6;
    // The value low maps to 6 points above the plot's bottom, and high to 6 points below its top.
    const auto yOf = [&](double v) {
        return plot.bottom() - rim - (v - low) / (high - low) * (plot.height() - 2 * rim);
    };
    for (qsizetype i = 0; i < tickTexts.size(); ++i) {
        // Tick positions are computed from the index rather than by adding, so they do not drift.
        const double y = yOf(low + double(i) * step);
        m_painter.setPen(QPen(Grid, 0.4, Qt::DashLine));
        m_painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        m_painter.setPen(Ink);
        m_painter.drawText(QRectF(0, y - lineHeight / 2, labelWidth + 4, lineHeight),
                           Qt::AlignRight | Qt::AlignVCenter, tickTexts.at(i));
    }
    m_painter.setPen(QPen(Ink, 0.8));
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawRect(plot);

    // The frame and scale are still drawn, with a note inside.
    if (sorted.isEmpty()) {
        m_painter.setFont(font(BodySize, false, true));
        m_painter.setPen(Muted);
        m_painter.drawText(plot, Qt::AlignCenter, QStringLiteral("No entries in this period."));
        return;
    }

    // Days across: one point per entry; a single day stands in the middle.
    const qint64 first = sorted.first().first.toJulianDay();
    const qint64 span = sorted.last().first.toJulianDay() - first;
    const double inset = 10;
    const auto xOf = [&](const QDate& day) {
        // A single date, or entries all on one day, all stand at the horizontal centre.
        if (span == 0)
            return plot.center().x();
        // Dates are spread by day number, 10 points in from each side of the plot. Gaps between
        // entries show as gaps in time.
        return plot.left() + inset +
               double(day.toJulianDay() - first) / double(span) * (plot.width() - 2 * inset);
    };
    // The dates of the entries label the axis, as many as fit side by side.
    const double dateWidth =
        m_painter.boundingRect(QRectF(), 0, DateFormat::shortDate(sorted.first().first)).width();
    // The label width is measured from the first date only, and all labels use it. A date whose
    // label would come within 6 points of the previous one is skipped.
    double lastRight = -1e9;
    m_painter.setPen(Ink);
    for (const auto& p : sorted) {
        const double x = xOf(p.first);
        if (x - dateWidth / 2 < lastRight + 6)
            continue;
        m_painter.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + 3));
        m_painter.drawText(
            QRectF(x - dateWidth / 2 - 4, plot.bottom() + 4, dateWidth + 8, lineHeight),
            Qt::AlignHCenter, DateFormat::shortDate(p.first));
        lastRight = x + dateWidth / 2;
    }

    QPainterPath line;
    for (qsizetype i = 0; i < sorted.size(); ++i) {
        const QPointF at(xOf(sorted.at(i).first), yOf(sorted.at(i).second));
        if (i == 0)
            line.moveTo(at);
        else
            line.lineTo(at);
    }
    m_painter.setPen(QPen(Ink, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    m_painter.drawPath(line);
    // Dots mark each entry only up to 90 entries; denser series show the line alone.
    if (sorted.size() <= 90) {
        m_painter.setPen(QPen(Ink, 1));
        m_painter.setBrush(Qt::white);
        for (const auto& p : sorted)
            m_painter.drawEllipse(QPointF(xOf(p.first), yOf(p.second)), 2.4, 2.4);
        m_painter.setBrush(Qt::NoBrush);
    }
}

void ReportDocument::barChart(const QString& title, const QStringList& categories,
                              const QList<BarSeries>& series)
{
    if (!isActive())
        return;
    const QFont titleFont = font(11, true);
    const QFont labelFont = font(SmallSize);
    const double titleHeight = textHeight(titleFont, m_width, title, Qt::TextWordWrap);
    m_painter.setFont(labelFont);
    const double lineHeight = textHeight(labelFont, m_width, QStringLiteral("0"), 0);
    // Bars are at least 9 points high. Each category's group holds one bar per series, 1.5 points
    // apart, plus 7 points below. Two series with 10-point text give groups of 32 points.
    const double barHeight = std::max(9.0, lineHeight + 1);
    const double groupHeight = double(series.size()) * (barHeight + 1.5) + 7;

    double labelWidth = 0;
    for (const QString& c : categories)
        labelWidth = std::max(labelWidth, m_painter.boundingRect(QRectF(), 0, c).width());
    // The category column is the widest name plus 8 points, at most 35% of the width.
    labelWidth = std::min(labelWidth + 8, m_width * 0.35);
    double valueWidth = 0;
    double top = 0;
    // The value column fits the widest label. The scale's top is the largest finite value, and no
    // less than 0.
    for (const BarSeries& s : series) {
        for (const QString& l : s.labels)
            valueWidth = std::max(valueWidth, m_painter.boundingRect(QRectF(), 0, l).width());
        for (const std::optional<double>& v : s.values)
            if (v && std::isfinite(*v))
                top = std::max(top, *v);
    }
    const double step = niceStep(top > 0 ? top : 1, 5);
    // For a largest value of 37 the step is 10 and the scale ends at 40. When there are no
    // positive values it ends at one step of 0.2.
    const double scaleEnd = std::max(step, std::ceil(top / step) * step);
    // Only the left edge and width of this rectangle are used. They give the span the bars are
    // scaled to.
    const QRectF across(labelWidth, 0, m_width - labelWidth - valueWidth - 10, 0);

    // The bar's look: solid, hatched or dotted, each with a dark outline.
    const auto paintBar = [&](const QRectF& bar, qsizetype which) {
        m_painter.setPen(QPen(Ink, 0.6));
        // Series cycle through three fills by index: solid, diagonal hatching 3 points apart, and
        // dots 2.5 points apart. The hatching and dots are clipped to the bar.
        if (which % 3 == 0) {
            m_painter.setBrush(BarInk);
            m_painter.drawRect(bar);
        } else {
            m_painter.setBrush(Qt::white);
            m_painter.drawRect(bar);
            m_painter.save();
            m_painter.setClipRect(bar);
            m_painter.setPen(QPen(Ink, 0.5));
            if (which % 3 == 1) {
                for (double x = bar.left() - bar.height(); x < bar.right(); x += 3)
                    m_painter.drawLine(QPointF(x, bar.bottom()),
                                       QPointF(x + bar.height(), bar.top()));
            } else {
                m_painter.setBrush(Ink);
                for (double y = bar.top() + 1.5; y < bar.bottom(); y += 2.5)
                    for (double x = bar.left() + 1.5; x < bar.right(); x += 2.5)
                        m_painter.drawEllipse(QPointF(x, y), 0.35, 0.35);
            }
            m_painter.restore();
        }
        m_painter.setBrush(Qt::NoBrush);
    };
    const auto legend = [&](double y) {
        // The legend is laid out leftwards from the right margin, last series first, so it reads
        // in series order. Each entry is a name with a 12-point swatch 4 points before it.
        double x = m_width;
        for (qsizetype s = series.size() - 1; s >= 0; --s) {
            const double w = m_painter.boundingRect(QRectF(), 0, series.at(s).name).width();
            x -= w;
            m_painter.setPen(Ink);
            m_painter.setFont(labelFont);
            m_painter.drawText(QRectF(x, y, w + 1, lineHeight), Qt::AlignLeft, series.at(s).name);
            x -= 16;
            paintBar(QRectF(x, y + 1, 12, lineHeight - 2), s);
            x -= 12;
        }
    };
    // The scale's lines behind the bars, its numbers and axes below them.
    const auto grid = [&](double groupsTop, double y) {
        // Grid lines start at one step, because the vertical axis line stands at zero.
        for (double v = step; v <= scaleEnd + step / 2; v += step) {
            const double x = across.left() + v / scaleEnd * across.width();
            m_painter.setPen(QPen(Grid, 0.4, Qt::DashLine));
            m_painter.drawLine(QPointF(x, groupsTop), QPointF(x, y));
        }
    };
    const auto axis = [&](double y, double groupsTop) {
        m_painter.setFont(labelFont);
        // Numbers run from 0 to the scale's end, centred under each grid line.
        for (double v = 0; v <= scaleEnd + step / 2; v += step) {
            const double x = across.left() + v / scaleEnd * across.width();
            m_painter.setPen(Ink);
            m_painter.drawText(QRectF(x - 30, y + 2, 60, lineHeight), Qt::AlignHCenter,
                               NumberFormat::general(v));
        }
        m_painter.setPen(QPen(Ink, 0.8));
        m_painter.drawLine(QPointF(across.left(), groupsTop), QPointF(across.left(), y));
        m_painter.drawLine(QPointF(across.left(), y), QPointF(across.right(), y));
    };

    // Title, legend and axis numbers take a fixed height above and below the bars on each page of
    // the chart.
    const double head = titleHeight + 6 + lineHeight + 6;
    const double foot = lineHeight + 6;
    qsizetype next = 0;
    bool firstPart = true;
    // The loop always runs at least once, so an empty chart still shows its title, legend and a
    // note.
    do {
        // As many categories as fit below; at least a few, or the chart starts on a new page.
        double room = m_bodyBottom - m_y - head - foot;
        // Room for the lesser of four groups and the groups still left is wanted. When the room is
        // short and the page already has content, the chart starts a new page.
        if (room < std::min(double(categories.size() - next), 4.0) * groupHeight && m_y > 0) {
            newPage();
            room = m_bodyBottom - head - foot;
        }
        // At least one category is drawn each time, so the loop always makes progress. With no
        // categories next becomes 1 and the loop ends.
        const qsizetype count = std::max<qsizetype>(
            1, std::min<qsizetype>(categories.size() - next, qsizetype(room / groupHeight)));
        m_painter.setFont(titleFont);
        m_painter.setPen(Ink);
        m_painter.drawText(QRectF(0, m_y, m_width, titleHeight),
                           Qt::AlignHCenter | Qt::TextWordWrap,
                           firstPart ? title : title + QStringLiteral(" (continued)"));
        legend(m_y + titleHeight + 6);
        double y = m_y + head;
        const double groupsTop = y;
        // With no categories, the grid spans the three group heights kept for the note.
        grid(groupsTop, groupsTop + (categories.isEmpty() ? 3 : double(count)) * groupHeight);
        if (categories.isEmpty()) {
            m_painter.setFont(font(BodySize, false, true));
            m_painter.setPen(Muted);
            m_painter.drawText(QRectF(0, y, m_width, 3 * groupHeight), Qt::AlignCenter,
                               QStringLiteral("Nothing to show for this period."));
            y += 3 * groupHeight;
        }
        for (qsizetype i = next; i < next + count && i < categories.size(); ++i) {
            m_painter.setFont(labelFont);
            m_painter.setPen(Ink);
            m_painter.drawText(QRectF(0, y, labelWidth - 6, groupHeight - 7),
                               Qt::AlignRight | Qt::AlignVCenter | Qt::TextWordWrap,
                               categories.at(i));
            double barTop = y;
            for (qsizetype s = 0; s < series.size(); ++s) {
                // A missing or non-finite value leaves its bar and label out, but its slot in the
                // group stays. Negative values get zero length.
                const std::optional<double> value = series.at(s).values.value(i);
                if (value && std::isfinite(*value)) {
                    const double length = std::max(0.0, *value) / scaleEnd * across.width();
                    paintBar(QRectF(across.left(), barTop, length, barHeight), s);
                    m_painter.setFont(labelFont);
                    m_painter.setPen(Ink);
                    m_painter.drawText(
                        QRectF(across.left() + length + 3, barTop, valueWidth + 4, barHeight),
                        Qt::AlignLeft | Qt::AlignVCenter, series.at(s).labels.value(i));
                }
                barTop += barHeight + 1.5;
            }
            y += groupHeight;
        }
        axis(y, groupsTop);
        // The next part, or whatever follows the chart, starts below the axis numbers.
        m_y = y + foot + 8;
        next += count;
        firstPart = false;
    } while (next < categories.size());
}

bool ReportDocument::finish()
{
    // Calling this again after it has finished returns true and draws nothing. If painting never
    // began, it returns false.
    if (m_finished || !m_painter.isActive())
        return m_finished;
    drawFooter();
    // The report counts as finished only if ending the painter succeeds.
    m_finished = m_painter.end();
    return m_finished;
}
