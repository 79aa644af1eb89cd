#pragma once

#include "widgets/PrintRequester.h"

// The system's print dialog (QPrintDialog) over the active window, and the printer it sets up.
class QtPrintRequester : public PrintRequester
{
public:
    bool print(const QString& caption, const Paint& paint, QString* error) override;
};
