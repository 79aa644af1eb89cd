#pragma once

#include <QString>
#include <functional>

class PrintRequester;
class ReportDocument;

// Where a printable report goes: a PDF file or the printer. write lays the report out on the
// document it is given; title names the document (PDF title, print job, the foot of each page).
class ReportOutput
{
public:
    using Write = std::function<void(ReportDocument& document)>;

    // Writes the report to file as PDF, on A4 (Letter where the user's locale measures in US
    // units) with 15 mm margins. The file is replaced only once the whole report is written;
    // false with *error naming the file otherwise.
    static bool savePdf(const QString& file, const QString& title, const Write& write,
                        QString* error);
    // Prints the report through the print dialog of printer. False when cancelled (*error
    // empty) or failed (*error says why).
    static bool print(PrintRequester& printer, const QString& title, const Write& write,
                      QString* error);
};
