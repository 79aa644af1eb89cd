#pragma once

#include "widgets/PrintRequester.h"

#include <QPageSize>
#include <QPdfWriter>
#include <QStringList>

// The print dialog answered without showing: confirmed, the pages go to a PDF file (A4, as a
// printer would take them); cancelled, nothing is drawn. Each request's caption is recorded.
class FakePrinter : public PrintRequester
{
public:
    bool print(const QString& caption, const Paint& paint, QString* error) override
    {
        captions << caption;
        if (!confirm)
            return false;
        QPdfWriter printer(outputFile);
        printer.setPageSize(QPageSize(QPageSize::A4));
        return paint(printer, error);
    }

    bool confirm = true;
    QString outputFile;
    QStringList captions;
};
