/*
 * Sends a report laid out by the caller's write function either into a PDF file or to a printer
 * reached through a PrintRequester. Both paths run the same steps: build a ReportDocument on the
 * device, give up if it is not active, run write, then check finish. The PDF path writes through a
 * QSaveFile, so the target file is replaced only on commit. The print path hands those steps to
 * the requester as a callback on the device it supplies.
 */
#include "widgets/ReportOutput.h"

#include "widgets/PrintRequester.h"
#include "widgets/ReportDocument.h"

#include <QDir>
#include <QLocale>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>

bool ReportOutput::savePdf(const QString& file, const QString& title, const Write& write,
                           QString* error)
{
    const QString name = QDir::toNativeSeparators(file);
    QSaveFile out(file);
    // If the file cannot even be opened, no PDF is started, and the error gives the file's
    // native-separator name with the system's reason.
    if (!out.open(QIODevice::WriteOnly)) {
        *error = QStringLiteral("Could not write %1: %2").arg(name, out.errorString());
        return false;
    }
    {
        // The writer and the document live in this inner block, so both are destroyed before
        // commit is reached below.
        QPdfWriter pdf(&out);
        pdf.setTitle(title);
        pdf.setCreator(QStringLiteral("Kelora"));
        // The layout is in points, so this resolution changes only how finely shapes are placed,
        // not where page contents fall.
        pdf.setResolution(600);
        pdf.setPageSize(QPageSize(QLocale().measurementSystem() == QLocale::ImperialUSSystem
                                      ? QPageSize::Letter
                                      : QPageSize::A4));
        pdf.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        ReportDocument document(pdf, title);
        if (!document.isActive()) {
            // Cancelling leaves any existing file at that path as it was, and commit is never
            // reached.
            out.cancelWriting();
            *error = QStringLiteral("Could not write %1.").arg(name);
            return false;
        }
        write(document);
        if (!document.finish()) {
            out.cancelWriting();
            *error = QStringLiteral("Could not write %1.").arg(name);
            return false;
        }
    }
    // The earlier steps only wrote into the save file, and the named file changes only if this
    // commit succeeds.
    if (!out.commit()) {
        *error = QStringLiteral("Could not write %1: %2").arg(name, out.errorString());
        return false;
    }
    return true;
}

bool ReportOutput::print(PrintRequester& printer, const QString& title, const Write& write,
                         QString* error)
{
    // Cleared first, so a cancelled print comes back false with an empty error unless the
    // requester writes one.
    error->clear();
    return printer.print(
        title,
        [&](QPagedPaintDevice& device, QString* failure) {
            ReportDocument document(device, title);
            if (!document.isActive()) {
                *failure = QStringLiteral("The printer could not be started.");
                return false;
            }
            write(document);
            if (!document.finish()) {
                *failure = QStringLiteral("The printer did not take the whole report.");
                return false;
            }
            return true;
        },
        error);
}
