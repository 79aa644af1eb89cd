#pragma once

#include <QString>
#include <functional>

class QPagedPaintDevice;

// The printer as the pages reach it: the system's print dialog, then the pages drawn on the
// printer chosen. Tests put a fake in its place that prints to a file without a dialog.
class PrintRequester
{
public:
    // Draws the pages on device; false with *error when they could not be.
    using Paint = std::function<bool(QPagedPaintDevice& device, QString* error)>;

    virtual ~PrintRequester() = default;

    // Asks where and how to print in a dialog titled caption; when confirmed, paint draws the
    // pages on the printer chosen. False when cancelled (*error left empty) or when printing
    // failed (*error says why).
    virtual bool print(const QString& caption, const Paint& paint, QString* error) = 0;
};
