#pragma once

#include <QString>

// What a PDF file holds, read with the poppler tools (pdftotext, pdfinfo): its text in the
// layout of its pages, its number of pages and whether it holds any picture (charts must not).
class PdfText
{
public:
    // The text of every page, laid out as on the page; pages end with a form feed.
    static QString text(const QString& file);
    static int pages(const QString& file);
    static bool hasImages(const QString& file);
    // Pictures of the pages to look at: prefix-1.png, prefix-2.png, ...
    static void pictures(const QString& file, const QString& prefix);
};
