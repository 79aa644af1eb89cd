#include "app/QtPrintRequester.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>

bool QtPrintRequester::print(const QString& caption, const Paint& paint, QString* error)
{
    error->clear();
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(caption);
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    dialog.setWindowTitle(caption);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    return paint(printer, error);
}
