#pragma once

#include "foods/Measure.h"
#include "personal/DailyIntake.h"
#include "personal/FormAddIntakeDialog.h"

class QComboBox;
class QDateEdit;
class QLabel;

// "Edit Daily Intake": a logged food or recipe (named in LabelIntakeName) with its day
// (DateIntake), meal and amount, and for a food its household measure (ComboBoxMeasures, the
// food's own measures, the one it was logged with chosen) with the grams they weigh
// (LabelAmountIngram). A recipe's amount is its number of serves.
//
// OK: the checks of the meal and the amount that logging makes, then "No Measure to Select" for
// a food without measures; the dialog stays open after each message.
class TDialogEditDailyIntake : public TFormAddIntakeDialog
{
    Q_OBJECT

public:
    TDialogEditDailyIntake(Prompter& prompter, const TFormImageContainer& images,
                           QWidget* owner = nullptr);

    // Shows intake (a food's measures are measures) and returns true when confirmed.
    bool ask(const LoggedIntakeT& intake, const MeasuresT& measures);
    // What was confirmed.
    IntakeEditT edit() const;

    void btnOkClick() override;

private:
    void showGrams();

    bool m_recipe = false;
    MeasuresT m_measures;
    QLabel* m_name = nullptr;
    QDateEdit* m_date = nullptr;
    QLabel* m_amountCaption = nullptr;
    QLabel* m_measureCaption = nullptr;
    QComboBox* m_comboMeasures = nullptr;
    QLabel* m_grams = nullptr;
};
