#pragma once

#include "personal/Person.h"
#include "widgets/FormTemplateDialog.h"

#include <QDate>

class Prompter;
class QDateEdit;
class QLabel;
class QLineEdit;

// "Edit Weight Entry": the day (DateEntered) and weight (EditWeight, in the user's unit shown
// after it) of one entry of the weight history. OK refuses a weight that is not a number above 0,
// as the user wizard does; the dialog stays open with the focus on the weight.
class TDialogWeightEntry : public TFormTemplateDialog
{
    Q_OBJECT

public:
    TDialogWeightEntry(Prompter& prompter, const TFormImageContainer& images,
                       QWidget* owner = nullptr);

    // Shows entry with its weight in unit; true when confirmed.
    bool ask(const WeightEntryT& entry, const QString& unit);
    QDate day() const;
    double weight() const;

    void btnOkClick() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    Prompter& m_prompter;
    QDateEdit* m_date = nullptr;
    QLineEdit* m_weight = nullptr;
    QLabel* m_unit = nullptr;
};
