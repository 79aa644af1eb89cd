#include "app/QtPrintRequester.h"

#include "store/FileChooser.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>

bool QtPrintRequester::print(const QString& caption, const Paint& paint, QString* error)
{
    error->clear();
    QPrinter printer(QPrinter::HighResolution);
    // The document's name is also the file the dialog offers when printing to a file.
    printer.setDocName(FileChooser::safeFileName(caption));
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    dialog.setWindowTitle(caption);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    return paint(printer, error);
}
