/*
 * Builds the Export Diary dialog at fixed positions in the template's content area: two date
 * editors for the period, a radio pair for the nutrient set and a check box for day totals. ask()
 * sets only the period and runs the dialog, so the nutrient and totals choices carry over from one
 * showing to the next. OK checks the order of the dates before confirming. Once it is confirmed,
 * the caller reads the choices through from(), to(), allNutrients() and dayTotals().
 */
#include "personal/DialogExportDiary.h"

#include "store/DateFormat.h"
#include "store/Prompter.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

TDialogExportDiary::TDialogExportDiary(Prompter& prompter, const TFormImageContainer& images,
                                       QWidget* owner)
    : TFormTemplateDialog(images, owner), m_prompter(prompter)
{
    setObjectName("DialogExportDiary");
    setDialogTitle("Export Diary");
    setDialogSize(340, 276);
    QWidget* area = contentArea();

    // Each row puts its caption at x 10 and its editor at x 70 on the same top. The editor is
    // returned so the caller can keep it.
    const auto dateRow = [&](const char* caption, const char* name, int top) {
        auto* label = new QLabel(caption, area);
        label->setGeometry(10, top, 60, 24);
        auto* edit = new QDateEdit(area);
        edit->setObjectName(name);
        edit->setDisplayFormat(DateFormat::shortPattern());
        edit->setCalendarPopup(true);
        edit->setGeometry(70, top, 150, 24);
        label->setBuddy(edit);
        // Enter confirms the dialog from either date, as from an edit box.
        bindEditKeys(edit);
        return edit;
    };
    // The two rows sit 32 pixels apart, From above To.
    m_from = dateRow("From:", "DateFrom", 8);
    m_to = dateRow("To:", "DateTo", 40);

    auto* nutrients = new QGroupBox(" Nutrients: ", area);
    nutrients->setObjectName("RadioGroupNutrients");
    nutrients->setGeometry(10, 74, 312, 70);
    auto* layout = new QVBoxLayout(nutrients);
    layout->setContentsMargins(12, 6, 12, 6);
    layout->setSpacing(2);
    m_myNutrients = new QRadioButton("My Nutrients", nutrients);
    m_myNutrients->setObjectName("RadioMyNutrients");
    // Radio buttons with the same parent are auto-exclusive, so checking one clears the other and
    // one choice is always set.
    m_myNutrients->setChecked(true);
    m_allNutrients = new QRadioButton("Every nutrient", nutrients);
    m_allNutrients->setObjectName("RadioAllNutrients");
    layout->addWidget(m_myNutrients);
    layout->addWidget(m_allNutrients);

    m_dayTotals = new QCheckBox("A totals row after each day", area);
    m_dayTotals->setObjectName("CheckDayTotals");
    m_dayTotals->setGeometry(10, 154, 312, 24);

    placeOkCancel(QPoint(210, 186), QPoint(266, 186));
}

bool TDialogExportDiary::ask(const QDate& day)
{
    // The period covers 31 days with both ends included. For example, a day of 31 March gives 1
    // March to 31 March.
    m_to->setDate(day);
    m_from->setDate(day.addDays(-30));
    return execConfirmed();
}

void TDialogExportDiary::showEvent(QShowEvent* event)
{
    // The focus is set after the base handler has run, so each showing starts on the From date.
    TFormTemplateDialog::showEvent(event);
    m_from->setFocus();
}

QDate TDialogExportDiary::from() const
{
    return m_from->date();
}

QDate TDialogExportDiary::to() const
{
    return m_to->date();
}

bool TDialogExportDiary::allNutrients() const
{
    return m_allNutrients->isChecked();
}

bool TDialogExportDiary::dayTotals() const
{
    return m_dayTotals->isChecked();
}

void TDialogExportDiary::btnOkClick()
{
    // Equal dates pass, so a one-day period is allowed. On refusal the dialog stays open with the
    // focus on the end date.
    if (m_to->date() < m_from->date()) {
        m_prompter.message("The period ends before it begins: choose a later end.");
        m_to->setFocus();
        return;
    }
    confirmDialog();
}
