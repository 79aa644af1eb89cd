#pragma once

#include "widgets/FormTemplateDialog.h"

#include <QDate>

class Prompter;
class QCheckBox;
class QDateEdit;
class QRadioButton;

// "Export Diary": the period of the diary to export (DateFrom, DateTo), its nutrients
// (RadioMyNutrients: those of "My Nutrients", as at start; RadioAllNutrients: every nutrient)
// and whether a totals row follows each day (CheckDayTotals). OK refuses a period that ends
// before it begins. The choices are kept between showings; the period is set by ask().
class TDialogExportDiary : public TFormTemplateDialog
{
    Q_OBJECT

public:
    TDialogExportDiary(Prompter& prompter, const TFormImageContainer& images,
                       QWidget* owner = nullptr);

    // Shows the dialog with the 31 days ending on day; true when it was confirmed.
    bool ask(const QDate& day);
    QDate from() const;
    QDate to() const;
    bool allNutrients() const;
    bool dayTotals() const;

    void btnOkClick() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    Prompter& m_prompter;
    QDateEdit* m_from = nullptr;
    QDateEdit* m_to = nullptr;
    QRadioButton* m_myNutrients = nullptr;
    QRadioButton* m_allNutrients = nullptr;
    QCheckBox* m_dayTotals = nullptr;
};
