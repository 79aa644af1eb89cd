/*
 * Dialog for editing one logged intake. ask fills the name, date, meal and amount from a
 * LoggedIntakeT, offers a food's measures in the combo box, and runs the dialog. edit() reads the
 * fields back into an IntakeEditT, taking the unit and grams per unit only for a food with a
 * measure chosen. showGrams updates the gram label whenever the amount or measure changes.
 * btnOkClick runs the shared meal and amount checks, then for a food requires a measure and a
 * finite gram figure before confirming.
 */
#include "personal/DialogEditDailyIntake.h"

#include "store/DateFormat.h"
#include "store/NumberFormat.h"
#include "store/Prompter.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <cmath>

TDialogEditDailyIntake::TDialogEditDailyIntake(Prompter& prompter,
                                               const TFormImageContainer& images, QWidget* owner)
    : TFormAddIntakeDialog(prompter, images, owner)
{
    setObjectName("DialogEditDailyIntake");
    setDialogTitle("Edit Daily Intake");
    setDialogSize(330, 346);
    QWidget* area = contentArea();

    // Plain text keeps any markup-like characters in a food or recipe name shown as typed.
    m_name = new QLabel(area);
    m_name->setObjectName("LabelIntakeName");
    m_name->setTextFormat(Qt::PlainText);
    QFont bold = m_name->font();
    bold.setBold(true);
    m_name->setFont(bold);
    m_name->setGeometry(10, 6, 302, 20);

    auto* dateLabel = new QLabel("Date:", area);
    dateLabel->setGeometry(10, 32, 50, 24);
    m_date = new QDateEdit(area);
    m_date->setObjectName("DateIntake");
    m_date->setDisplayFormat(DateFormat::shortPattern());
    m_date->setCalendarPopup(true);
    m_date->setGeometry(60, 32, 150, 24);
    dateLabel->setBuddy(m_date);
    bindEditKeys(m_date);

    placeMealGroup(QRect(10, 64, 302, 110));
    m_amountCaption = placeAmount("Amount", QRect(10, 182, 120, 18), QRect(10, 200, 110, 24));
    m_measureCaption = new QLabel("Measure Type:", area);
    m_measureCaption->setTextFormat(Qt::PlainText);
    m_measureCaption->setGeometry(130, 182, 180, 18);
    m_comboMeasures = new QComboBox(area);
    m_comboMeasures->setObjectName("ComboBoxMeasures");
    m_comboMeasures->setGeometry(130, 200, 182, 24);
    m_measureCaption->setBuddy(m_comboMeasures);
    m_grams = new QLabel(area);
    m_grams->setObjectName("LabelAmountIngram");
    m_grams->setTextFormat(Qt::PlainText);
    m_grams->setGeometry(10, 232, 302, 20);
    placeOkCancel(QPoint(200, 264), QPoint(256, 264));

    // These connections keep the gram label in step with typing and with the measure chosen.
    connect(editAmount(), &QLineEdit::textChanged, this, &TDialogEditDailyIntake::showGrams);
    connect(m_comboMeasures, &QComboBox::currentIndexChanged, this,
            &TDialogEditDailyIntake::showGrams);
}

bool TDialogEditDailyIntake::ask(const LoggedIntakeT& intake, const MeasuresT& measures)
{
    // A recipe keeps no measures, so edit() never fills in a unit or grams per unit for it.
    m_recipe = intake.isRecipe();
    m_measures = m_recipe ? MeasuresT() : measures;
    setDialogTitle(m_recipe ? "Edit Daily Intake (Recipe)" : "Edit Daily Intake (Food)");
    m_name->setText(intake.FoodRecipe);
    m_date->setDate(intake.Date);
    setInputs(intake.MealType, NumberFormat::general(intake.Amount));
    m_amountCaption->setText(m_recipe ? "Number of Serves:" : "Amount");
    m_measureCaption->setVisible(!m_recipe);
    m_comboMeasures->setVisible(!m_recipe);
    m_grams->setVisible(!m_recipe);
    {
        // Signals are blocked while the combo box is rebuilt, so showGrams does not run for each
        // passing index; it runs once after the block ends.
        const QSignalBlocker quiet(m_comboMeasures);
        m_comboMeasures->clear();
        // The first measure is chosen when the logged unit is not among them, and -1 when there
        // are none: with measures "cup" and "g" and a logged unit of "g", index 1 is chosen.
        int chosen = m_measures.isEmpty() ? -1 : 0;
        for (qsizetype i = 0; i < m_measures.size(); ++i) {
            m_comboMeasures->addItem(m_measures.at(i).Description);
            if (m_measures.at(i).Description == intake.Unit)
                chosen = int(i);
        }
        m_comboMeasures->setCurrentIndex(chosen);
    }
    showGrams();
    return execConfirmed();
}

IntakeEditT TDialogEditDailyIntake::edit() const
{
    IntakeEditT edit;
    edit.Date = m_date->date();
    edit.MealType = mealType();
    edit.Amount = amount();
    const int index = m_comboMeasures->currentIndex();
    // Without a valid index the unit fields keep the values IntakeEditT starts with.
    if (!m_recipe && index >= 0 && index < m_measures.size()) {
        edit.Unit = m_measures.at(index).Description;
        edit.GramsPerUnit = m_measures.at(index).GramsPerUnit;
    }
    return edit;
}

void TDialogEditDailyIntake::showGrams()
{
    QString label = QStringLiteral("Amount (g): ");
    const IntakeEditT chosen = edit();
    // Two measures of 30 g give 60; the label shows no figure while the amount is empty or the
    // product is 0.
    const double grams = chosen.GramsPerUnit * chosen.Amount;
    if (!editAmount()->text().isEmpty() && grams != 0)
        label += NumberFormat::general(grams);
    m_grams->setText(label);
}

void TDialogEditDailyIntake::btnOkClick()
{
    if (!checkMealAndAmount())
        return;
    // A recipe has no measure to check, so it is confirmed once the shared checks pass.
    if (m_recipe) {
        confirmDialog();
        return;
    }
    // The index is -1 only when the food has no measures to offer.
    if (m_comboMeasures->currentIndex() < 0) {
        prompter().message("No Measure to Select");
        return;
    }
    // This catches a product that is not finite, such as an amount of 1e308 at 100 g per unit,
    // which gives infinity.
    if (!std::isfinite(edit().GramsPerUnit * amount())) {
        prompter().message("Invalid number for amount");
        editAmount()->setFocus();
        return;
    }
    confirmDialog();
}
