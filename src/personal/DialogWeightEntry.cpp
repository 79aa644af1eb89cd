/*
 * Builds the Edit Weight Entry dialog: a date editor, a weight box with the unit label after it,
 * and OK and Cancel. ask() fills these from the entry and the unit and then runs the dialog. Once
 * it is confirmed, the caller reads day() and weight(). btnOkClick only reaches confirmDialog
 * after the weight text has passed its check.
 */
#include "personal/DialogWeightEntry.h"

#include "store/DateFormat.h"
#include "store/NumberFormat.h"
#include "store/Prompter.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <cmath>

TDialogWeightEntry::TDialogWeightEntry(Prompter& prompter, const TFormImageContainer& images,
                                       QWidget* owner)
    : TFormTemplateDialog(images, owner), m_prompter(prompter)
{
    setObjectName("DialogWeightEntry");
    setDialogTitle("Edit Weight Entry");
    setDialogSize(300, 180);
    QWidget* area = contentArea();

    auto* dateLabel = new QLabel("Date:", area);
    dateLabel->setGeometry(10, 10, 60, 24);
    m_date = new QDateEdit(area);
    m_date->setObjectName("DateEntered");
    m_date->setDisplayFormat(DateFormat::shortPattern());
    m_date->setCalendarPopup(true);
    m_date->setGeometry(70, 10, 150, 24);
    dateLabel->setBuddy(m_date);
    bindEditKeys(m_date);

    auto* weightLabel = new QLabel("Weight:", area);
    weightLabel->setGeometry(10, 44, 60, 24);
    m_weight = new QLineEdit(area);
    m_weight->setObjectName("EditWeight");
    m_weight->setGeometry(70, 44, 100, 24);
    weightLabel->setBuddy(m_weight);
    bindEditKeys(m_weight);
    m_unit = new QLabel(area);
    m_unit->setObjectName("LabelWeightUnit");
    // The unit is shown as plain text, so whatever string the user's unit holds appears literally.
    m_unit->setTextFormat(Qt::PlainText);
    m_unit->setGeometry(178, 44, 60, 24);

    placeOkCancel(QPoint(180, 80), QPoint(236, 80));
}

bool TDialogWeightEntry::ask(const WeightEntryT& entry, const QString& unit)
{
    m_date->setDate(entry.Date);
    m_weight->setText(NumberFormat::general(entry.Weight));
    m_unit->setText(unit);
    return execConfirmed();
}

void TDialogWeightEntry::showEvent(QShowEvent* event)
{
    TFormTemplateDialog::showEvent(event);
    m_weight->setFocus();
    // The whole weight is selected so typing replaces the old value.
    m_weight->selectAll();
}

QDate TDialogWeightEntry::day() const
{
    return m_date->date();
}

double TDialogWeightEntry::weight() const
{
    // The text is parsed again rather than kept from btnOkClick. The result is meant to be read
    // after a confirmed dialog, when the check has already passed.
    double value = 0;
    NumberFormat::isNumber(m_weight->text(), &value);
    return value;
}

void TDialogWeightEntry::btnOkClick()
{
    double value = 0;
    const bool number = NumberFormat::isNumber(m_weight->text(), &value);
    // !(value > 0) also rejects NaN. The finiteness test refuses a value so large that times 1000
    // it becomes infinite, for example 1e308. A parsed number gets the "above 0" message, and text
    // that is no number gets the "enter a number" message.
    if (!number || !(value > 0) || !std::isfinite(value * 1000)) {
        m_prompter.message(number ? "The weight must be a number above 0"
                                  : "Please enter a number for the weight");
        m_weight->setFocus();
        m_weight->selectAll();
        return;
    }
    confirmDialog();
}
