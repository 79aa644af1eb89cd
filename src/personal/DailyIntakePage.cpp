/*
 * Shows the current user's logged intakes for one date and meal tab, with the whole day's totals
 * of "My Nutrients" beside the list. The personal module reads the list. A change of date, tab or
 * current user, and each showing of the page, goes through DailyIntakeDateChange, which asks the
 * module to read the day list again. The totals grid refreshes whenever the module reports that
 * list read. Header buttons log intakes from a food, a recipe or a copy of a day, and delete or
 * edit the current intake. They also export a diary to CSV and save or print the day's report,
 * each through a dialog the page holds.
 */
#include "personal/DailyIntakePage.h"

#include "foods/DataModuleFoods.h"
#include "personal/DataModulePersonal.h"
#include "personal/DayReport.h"
#include "personal/DayReportDocument.h"
#include "personal/DayTotalsModel.h"
#include "personal/DialogAddDailyIntakeFood.h"
#include "personal/DialogAddDailyIntakeRecipe.h"
#include "personal/DialogDailyIntake.h"
#include "personal/DialogEditDailyIntake.h"
#include "personal/DialogExportDiary.h"
#include "recipes/DataModuleRecipes.h"
#include "store/DataSetModel.h"
#include "store/DateFormat.h"
#include "store/FileChooser.h"
#include "store/Prompter.h"
#include "store/QueryView.h"
#include "store/TableView.h"
#include "widgets/GridSetup.h"
#include "widgets/LabelSetup.h"
#include "widgets/NoteMarkDelegate.h"
#include "widgets/ReportDocument.h"
#include "widgets/ReportOutput.h"

#include <QDateEdit>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>

TDailyIntakePage::TDailyIntakePage(
    TDataModulePersonal& personal, TDataModuleFoods& foods, TDataModuleRecipes& recipes,
    TLazy<TDialogDailyIntake>& dailyIntake, TLazy<TDialogAddDailyIntakeFood>& addFood,
    TLazy<TDialogAddDailyIntakeRecipe>& addRecipe, TLazy<TDialogExportDiary>& exportDiary,
    TLazy<TDialogEditDailyIntake>& editIntake, Prompter& prompter, FileChooser& fileChooser,
    PrintRequester& printer, const TFormImageContainer& images, QWidget* parent)
    : TContentPage("DailyIntake", images, parent), m_personal(personal), m_foods(foods),
      m_recipes(recipes), m_dailyIntake(dailyIntake), m_addFood(addFood), m_addRecipe(addRecipe),
      m_exportDiary(exportDiary), m_editIntake(editIntake), m_prompter(prompter),
      m_fileChooser(fileChooser), m_printer(printer)
{
    setObjectName("DailyIntakeContent");
    addHeaderButton("btnNewDailyIntake", "ImgCreate32", "Create New Daily Intake",
                    [this] { btnNewDailyIntakeClick(); });
    addHeaderButton("btnDeleteDailyIntake", "ImgDelete32", "Delete Selected Daily Intake",
                    [this] { btnDeleteDailyIntakeClick(); });
    addHeaderButton("btnEditDailyIntake", "ImgEdit32", "Edit Selected Daily Intake",
                    [this] { btnEditDailyIntakeClick(); });
    addHeaderButton("btnExportDiary", "ImgCsv32", "Export the Diary to a CSV File",
                    [this] { btnExportDiaryClick(); });
    addHeaderButton("btnSaveDayPdf", "ImgPdf32", "Save the Day's Intake as a PDF File",
                    [this] { btnSaveDayPdfClick(); });
    addHeaderButton("btnPrintDay", "ImgPrint32", "Print the Day's Intake",
                    [this] { btnPrintDayClick(); });
    setHeaderDescription("LabelHeaderDescriptionDailyIntake", Description::Underlined);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(10, 8, 8, 0);
    body->setSpacing(6);
    auto* dateRow = new QHBoxLayout;
    dateRow->setSpacing(6);
    QLabel* dateLabel = LabelSetup::create("Date:", this, true);
    m_date = new QDateEdit(this);
    m_date->setObjectName("DailyIntakeDate");
    m_date->setDisplayFormat(DateFormat::shortPattern());
    m_date->setCalendarPopup(true);
    m_date->setMinimumWidth(140);
    dateLabel->setBuddy(m_date);
    dateRow->addWidget(dateLabel);
    dateRow->addWidget(m_date);
    dateRow->addStretch(1);
    body->addLayout(dateRow);

    m_grid = GridSetup::create("DBGridDailyIntake", this, GridSetup::AlternatingRows);
    DataSetModel* model = personal.newDayListModel(m_grid);
    // setModel gives the grid a new selection model, so the model can only be handed it after this
    // call.
    m_grid->setModel(model);
    connect(m_grid, &QTableView::doubleClicked, this, [this] { btnEditDailyIntakeClick(); });
    model->setSelectionModel(m_grid->selectionModel());
    // The food or recipe takes the room left; the unit has room for a measure such as
    // "tablespoon, heaping".
    m_grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    // Entry 0 is unused because column 0 stretches; columns 1 to 3 get 70, 60 and 140 pixels.
    const int widths[] = {0, 70, 60, 140};
    for (int column = 1; column < 4; ++column)
        m_grid->setColumnWidth(column, widths[column]);
    auto* lists = new QHBoxLayout;
    lists->setSpacing(8);
    lists->addWidget(m_grid, 1);
    lists->addLayout(buildDayTotals());
    body->addLayout(lists, 1);

    // The meal tabs hang below the list.
    m_tabSet = new QTabBar(this);
    m_tabSet->setObjectName("TabSetDailyIntake");
    m_tabSet->setShape(QTabBar::RoundedSouth);
    m_tabSet->setDrawBase(false);
    m_tabSet->setExpanding(false);
    for (const QString& meal : TDataModulePersonal::mealTypes())
        m_tabSet->addTab(meal);
    // The all-meals tab is added after the meal tabs and made current, so the page opens listing
    // every meal of the day.
    m_tabSet->addTab(TDataModulePersonal::AllMeals);
    m_tabSet->setCurrentIndex(m_tabSet->count() - 1);
    body->addWidget(m_tabSet);
    pageLayout()->addLayout(body, 1);

    // Date, tab and current-user changes all reload the list through one method; the tab's index
    // is ignored, since mealType reads the current tab again.
    connect(m_date, &QDateEdit::dateChanged, this, &TDailyIntakePage::DailyIntakeDateChange);
    connect(m_tabSet, &QTabBar::currentChanged, this, &TDailyIntakePage::DailyIntakeDateChange);
    connect(&personal, &TDataModulePersonal::currentUserChanged, this,
            &TDailyIntakePage::DailyIntakeDateChange);
    // Only the header follows the shown user; the list follows currentUserChanged.
    connect(&personal, &TDataModulePersonal::shownUserChanged, this, &TDailyIntakePage::showUser);
    // Sets the header once at construction, before any shownUserChanged arrives.
    showUser();
}

QVBoxLayout* TDailyIntakePage::buildDayTotals()
{
    // The whole day's totals of "My Nutrients" (every meal, whatever the tab), read again with
    // the day list.
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    column->addWidget(LabelSetup::create("Day Totals of My Nutrients", this, true));
    m_dayTotals = new TDayTotalsModel(this);
    m_gridDayTotals = GridSetup::create("DBGridDayTotals", this, GridSetup::AlternatingRows);
    m_gridDayTotals->setModel(m_dayTotals);
    m_gridDayTotals->setFixedWidth(300);
    m_gridDayTotals->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_gridDayTotals->setColumnWidth(TDayTotalsModel::Total, 64);
    m_gridDayTotals->setColumnWidth(TDayTotalsModel::Goal, 50);
    m_gridDayTotals->setColumnWidth(TDayTotalsModel::Units, 40);
    // A total that lacks some intake's value is marked, the count in its tip.
    m_gridDayTotals->setItemDelegateForColumn(TDayTotalsModel::Total,
                                              new TNoteMarkDelegate(m_gridDayTotals));
    column->addWidget(m_gridDayTotals, 1);
    // Every read of the day list, whatever the tab, recomputes the totals for the page's date, so
    // switching meals rereads the same whole-day totals.
    connect(&m_personal, &TDataModulePersonal::dayListRead, this, &TDailyIntakePage::showDayTotals);
    return column;
}

void TDailyIntakePage::showDayTotals()
{
    // The totals take the date box's day, not the day the list was last read for.
    m_dayTotals->setTotals(m_personal.DayTotals(date()));
}

void TDailyIntakePage::showUser()
{
    setHeaderText("Daily Intake for " + m_personal.currentPersonName());
}

QDate TDailyIntakePage::date() const
{
    return m_date->date();
}

void TDailyIntakePage::setDate(const QDate& day)
{
    {
        // The blocker keeps setDate from triggering a reload; the single explicit call below
        // reloads even when the day equals the current date, for which setDate emits nothing.
        const QSignalBlocker quiet(m_date);
        m_date->setDate(day);
    }
    DailyIntakeDateChange();
}

QString TDailyIntakePage::mealType() const
{
    // The meal passed on is the tab's text, so the all-meals tab passes
    // TDataModulePersonal::AllMeals as it was added.
    return m_tabSet->tabText(m_tabSet->currentIndex());
}

void TDailyIntakePage::pageShown()
{
    DailyIntakeDateChange();
}

void TDailyIntakePage::DailyIntakeDateChange()
{
    // Reads the list for the current person, meal and date; the totals follow through dayListRead.
    m_personal.ShowDailyIntakes(m_personal.currentPersonID(), mealType(), date());
}

// --- New intakes ----------------------------------------------------------------------------

void TDailyIntakePage::btnNewDailyIntakeClick()
{
    // Without any user the intake dialog is not opened at all.
    if (!m_personal.hasUsers()) {
        m_prompter.message("Can't Add daily Intake when there is no User selected");
        return;
    }
    // Only an accepted dialog logs anything; the tab active at that moment picks food, recipe or
    // copy.
    if (m_dailyIntake->execDialog() == QDialog::Accepted) {
        switch (m_dailyIntake->activeTab()) {
        case TDialogDailyIntake::FromFoods:
            logFood();
            break;
        case TDialogDailyIntake::FromRecipes:
            logRecipe();
            break;
        case TDialogDailyIntake::Duplicate:
            copyIntakes();
            break;
        }
    }
    // The duplicate tab showed another day in the day list: the page's own day comes back.
    DailyIntakeDateChange();
}

void TDailyIntakePage::logFood()
{
    // Inputs are cleared before each opening, so a previous food's amount never carries over.
    m_addFood->clearInputs();
    if (m_addFood->execDialog() == QDialog::Accepted) {
        const SMeasure measure = m_addFood->chosenMeasure();
        // The food logged is the Foods module's current list row, its number and name. The measure
        // gives the description stored and the grams of one unit.
        m_personal.LogFoodIntake(m_personal.currentPersonID(), date(), m_addFood->mealType(),
                                 m_foods.currentFoodNumber(), m_foods.foodList().currentName(),
                                 m_addFood->amount(), measure.Description, measure.GramsPerUnit);
    }
    // Confirmed or not, the Foods page's values per measure follow its own amount and measure.
    m_foods.foodList().restoreChosenAmount();
}

void TDailyIntakePage::logRecipe()
{
    // The dialog shows the meal and serves it was left with.
    if (m_addRecipe->execDialog() != QDialog::Accepted)
        return;
    // The recipe logged is the one the recipes module shows; a recipe without a serves count
    // passes 0 serves.
    const RecipeRecord recipe = m_recipes.shownRecipe();
    m_personal.LogRecipeIntake(m_personal.currentPersonID(), date(), m_addRecipe->mealType(),
                               recipe.R_ID, recipe.Name, m_addRecipe->amount(),
                               recipe.Serves.value_or(0));
}

void TDailyIntakePage::copyIntakes()
{
    // Everything is read from the source day before the first copy is written.
    const DailyIntakesT copies = m_personal.ReadDailyIntakes(m_dailyIntake->copyOnlySelected(),
                                                             m_personal.currentPersonID(), date());
    // An empty read writes nothing.
    if (!copies.isEmpty())
        m_personal.AddDailyIntakes(copies);
}

// --- Delete ---------------------------------------------------------------------------------

void TDailyIntakePage::btnDeleteDailyIntakeClick()
{
    // An empty day list gets a message instead of a question.
    if (m_personal.dayListIsEmpty()) {
        m_prompter.message("No DailyIntake record to delete");
        return;
    }
    // The question names the current intake and presets No; only a yes answer deletes.
    if (m_prompter.question("Confirmation",
                            "Are you sure, you want to delete [" + m_personal.currentIntakeName() +
                                "]",
                            Prompter::Icon::None, Prompter::Preset::No))
        m_personal.DeleteDailyIntake();
}

void TDailyIntakePage::btnEditDailyIntakeClick()
{
    const LoggedIntakeT intake = m_personal.currentIntake();
    // An ID of 0 is taken as no current intake to edit.
    if (intake.DIntake_ID == 0) {
        m_prompter.message("No DailyIntake record to edit");
        return;
    }
    // When IntakeSourceStored fails, the edit stops here with no further message from the page.
    if (!m_personal.IntakeSourceStored(intake))
        return;
    // A recipe gets no measures because its serves are weighed against the recipe's own. A food's
    // measures are read by number without moving the Foods page's list.
    const MeasuresT measures =
        intake.isRecipe() ? MeasuresT() : m_foods.MeasuresOfFood(intake.NDB_ID);
    if (m_editIntake->ask(intake, measures))
        m_personal.EditIntake(intake.DIntake_ID, m_editIntake->edit());
}

void TDailyIntakePage::btnExportDiaryClick()
{
    if (!m_personal.hasCurrentPerson()) {
        m_prompter.message("Choose a user first: the diary exported is the current user's.");
        return;
    }
    // The export dialog is fetched once and used both to ask and to read the range and options
    // afterwards.
    TDialogExportDiary& dialog = m_exportDiary.get();
    if (!dialog.ask(date()))
        return;
    const QString name = m_personal.currentPersonName();
    // The suggested file name carries the user's name and the range's first and last days in ISO
    // form.
    const QString file = m_fileChooser.saveFile(FileChooser::saveRequest(
        "Export Diary", "CSV",
        QStringLiteral("Diary of %1, %2 to %3")
            .arg(name, dialog.from().toString(Qt::ISODate), dialog.to().toString(Qt::ISODate))));
    // An empty name means no file was chosen, so nothing is written.
    if (file.isEmpty())
        return;
    // ExportDiary fills this count; the message then reads "1 intake" for one and, for example, "3
    // intakes" for three.
    int intakes = 0;
    // A failed export returns without a message from the page.
    if (!m_personal.ExportDiary(dialog.from(), dialog.to(), dialog.allNutrients(),
                                dialog.dayTotals(), file, &intakes))
        return;
    m_prompter.message(
        QStringLiteral("The diary of %1 from %2 to %3 (%4 %5) was written to %6.")
            .arg(name, DateFormat::shortDate(dialog.from()), DateFormat::shortDate(dialog.to()))
            .arg(intakes)
            .arg(intakes == 1 ? QStringLiteral("intake") : QStringLiteral("intakes"),
                 QDir::toNativeSeparators(file)));
}

// --- The day on paper -----------------------------------------------------------------------

bool TDailyIntakePage::readDay(DayReport* report)
{
    // Both the PDF and the print paths read the day through here, so neither runs without a
    // current user.
    if (!m_personal.hasCurrentPerson()) {
        m_prompter.message("Choose a user first: the day printed is the current user's.");
        return false;
    }
    // The report is filled for the page's date; false stops the caller before any file or printer
    // is asked for.
    return m_personal.ReadDayReport(date(), report);
}

void TDailyIntakePage::btnSaveDayPdfClick()
{
    DayReport report;
    if (!readDay(&report))
        return;
    // The suggested name uses the report's person and day, the same day the document will show.
    const QString file = m_fileChooser.saveFile(
        FileChooser::saveRequest("Save the Day's Intake as PDF", "PDF",
                                 QStringLiteral("Daily Intake of %1, %2")
                                     .arg(report.person, report.day.toString(Qt::ISODate))));
    // No file chosen means no PDF is written and no message is shown.
    if (file.isEmpty())
        return;
    QString error;
    // The writer lambda captures the report by reference and is called while the PDF is written; a
    // failure shows its error text and skips the success message.
    if (!ReportOutput::savePdf(
            file, DayReportDocument::title(report),
            [&](ReportDocument& document) { DayReportDocument::write(report, document); },
            &error)) {
        m_prompter.message(error);
        return;
    }
    m_prompter.message(
        QStringLiteral("The daily intake of %1 on %2 was saved to %3.")
            .arg(report.person, DateFormat::shortDate(report.day), QDir::toNativeSeparators(file)));
}

void TDailyIntakePage::btnPrintDayClick()
{
    DayReport report;
    if (!readDay(&report))
        return;
    QString error;
    // A failed print shows a message only when it comes with error text; an empty error stays
    // silent.
    if (!ReportOutput::print(
            m_printer, DayReportDocument::title(report),
            [&](ReportDocument& document) { DayReportDocument::write(report, document); },
            &error) &&
        !error.isEmpty())
        m_prompter.message(error);
}
