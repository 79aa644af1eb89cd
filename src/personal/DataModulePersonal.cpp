/*
 * Keeps the personal side of the program's data: users, their weight history and nutrient goals,
 * the daily intake log with each intake's nutrient amounts, and the report views built on them.
 * The constructor only builds and links the table and query views. DataModuleCreate must then open
 * them, and most actions check the result through m_open or usable(). User edits stay pending in
 * the people and goals views until SaveUser writes them in one batch together with the weight
 * history entry. Intakes are written by SQL statements inside transactions, after which the day
 * list is read again from the selection kept in m_dayPid, m_dayMeal and m_day. The period report
 * fills the filtered weight history, the day count and the nutrient sums, and ReadPeriodReport
 * then reads them back in that order.
 */
#include "personal/DataModulePersonal.h"

#include "personal/Diary.h"
#include "personal/DiaryExport.h"
#include "store/Clock.h"
#include "store/CsvWriter.h"
#include "store/DataSetModel.h"
#include "store/Database.h"
#include "store/DateFormat.h"
#include "store/NumberFormat.h"
#include "store/Prompter.h"
#include "store/QueryView.h"
#include "store/RecordMessages.h"
#include "store/SaveBatch.h"
#include "store/Schema.h"
#include "store/TableView.h"

#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>

namespace {

// The base statement of the day list, bound to the user's PID and the day's stored text.
// rereadDayList appends a meal condition when one tab is chosen, and then the ordering by intake
// key; DataModuleCreate appends only the ordering.
const QString DayListSelect = QStringLiteral(
    "SELECT d.\"Food/Recipe\", d.MealType, d.Amount, d.Unit, d.\"Date\", d.DIntake_ID, d.NDB_ID, "
    "d.R_ID, d.PID FROM \"DIntake.DB\" AS d WHERE d.PID = ? AND d.\"Date\" = ?");

// The number, units and description of every nutrient definition. The constructor sets this
// statement once and it is never changed.
const QString NutrientLookup =
    QStringLiteral("SELECT Nutr_No, Units, NutrDesc FROM \"NUTR_DEF.DB\"");

// Days of the period on which the user logged anything.
const QString CountDays = QStringLiteral(
    "SELECT COUNT(DISTINCT d.\"Date\") AS \"COUNT OF Date\" FROM \"DIntake.DB\" AS d "
    "WHERE d.PID = ? AND d.\"Date\" >= ? AND d.\"Date\" <= ?");

// Per preferred nutrient, the user's logged total over the period, with the nutrient's
// description and units and the user's first goal for it. The totals are summed from the day
// totals the store keeps with the log (one row per day, read from its key in the days' order),
// which give what summing every logged amount of the period gives: the amounts that are numbers,
// empty when a nutrient has amounts but no number. "Days With Value" counts the days on which
// some intake has a value for the nutrient; the other days with intakes add nothing to its
// average. A nutrient with no amount in the period has no row.
const QString NutrientSums = QStringLiteral(
    "SELECT CASE WHEN kl_day_field(s.b, p.Nutr_No, 1) > 0 THEN kl_day_field(s.b, p.Nutr_No, 0) "
    "END AS \"SUM OF Nutr_Val\", "
    "kl_day_field(s.b, p.Nutr_No, 1) AS \"Days With Value\", "
    "p.Nutr_No AS Nutr_No, "
    "(SELECT f.NutrDesc FROM \"NUTR_DEF.DB\" AS f WHERE f.Nutr_No = p.Nutr_No) AS Nutr_Desc, "
    "(SELECT f.Units FROM \"NUTR_DEF.DB\" AS f WHERE f.Nutr_No = p.Nutr_No) AS Units, "
    "(SELECT g.Goal FROM \"P_NutrGoals.DB\" AS g WHERE g.PID = ? AND g.Nutr_No = p.Nutr_No "
    "ORDER BY g.NG_ID LIMIT 1) AS Nutr_Goal "
    "FROM (SELECT kl_day_sums(t.Totals) AS b FROM \"DI_DayTotals.db\" AS t "
    "WHERE t.PID = ? AND t.\"Date\" >= ? AND t.\"Date\" <= ?) AS s, "
    "(SELECT DISTINCT Nutr_No FROM \"Nutr_Preference.DB\") AS p "
    "WHERE kl_day_field(s.b, p.Nutr_No, 2) IS NOT NULL "
    "ORDER BY p.Nutr_No");

// An intake whose food or recipe was deleted since it was logged.
QString goneMessage(const QString& name)
{
    // Shown by IntakeSourceStored and EditIntake when the intake's food or recipe key no longer
    // finds a row in its description table.
    return QStringLiteral("\"%1\" is no longer in the database, so this intake cannot be "
                          "computed again. Delete it and log what was eaten instead.")
        .arg(name);
}

// Builds a view on the named table and gives it an object name. The parent pointer is passed to
// the view's constructor.
TableView* makeTable(const QString& table, const char* name, QObject* parent)
{
    auto* view = new TableView(table, parent);
    view->setObjectName(QLatin1String(name));
    return view;
}

// Like makeTable, but builds a query view whose statement is set later, through setStatement or
// reopen.
QueryView* makeQuery(const char* name, QObject* parent)
{
    auto* view = new QueryView(parent);
    view->setObjectName(QLatin1String(name));
    return view;
}

// Alignment used for the number columns of the grids built here: weights, amounts and goals.
constexpr Qt::Alignment Right = Qt::AlignRight | Qt::AlignVCenter;

// A user's weight history in the order entered, through the user index, and its length.
const QString WeightHistorySelect =
    QStringLiteral("SELECT * FROM \"P_WeightHistory.DB\" WHERE PID = ? ORDER BY PID, WID");
// Passed together with the select to the paged display view. showWeightHistory forgets the old
// count before each setStatement or reopen, so the length is counted again.
const QString WeightHistoryCount =
    QStringLiteral("SELECT count(*) FROM \"P_WeightHistory.DB\" WHERE PID = ?");
// Number of rows the display view reads per page as its grid scrolls.
constexpr int WeightHistoryPageRows = 256;

// How a weight history shows in a grid: the day entered, the weight and its unit.
DataSetModel* newWeightModel(DataSet* history, QObject* parent)
{
    // Each column is given as the field name, its header, and optionally a display form and
    // alignment. "Unit" is the calculated field that withUnit or the constructor adds, filled from
    // weightUnitOf.
    return new DataSetModel(history,
                            {{"Date Entered", "Date Entered", DataSetModel::Form::ShortDate},
                             {"Weight", "Weight", DataSetModel::Form::General, Right},
                             {"Unit", "Unit"}},
                            parent);
}

} // namespace

// The four meal names in tab order. The "All" choice is not one of them: it is the AllMeals
// constant, which rereadDayList treats as no meal condition. The list is built once, on first use.
const QStringList& TDataModulePersonal::mealTypes()
{
    static const QStringList types = {"Breakfast", "Lunch", "Dinner", "Snacks"};
    return types;
}

// Builds every view and links them, but opens none of them. Views that have a master follow the
// current row of that master (goals and the report history follow the people view, food and recipe
// values follow the intakes view, nutrient display follows the day list).
TDataModulePersonal::TDataModulePersonal(Prompter& prompter, const Clock& clock, QObject* parent)
    : QObject(parent), m_prompter(prompter), m_clock(clock)
{
    setObjectName("DataModulePersonal");

    m_people = makeTable("PersonInfo.db", "tblPersonalInfo", this);
    // With pending changes on, edits to a user are kept in the view until SaveUser saves them in a
    // batch, or DiscardUser cancels them.
    m_people->setPendingChanges(true);
    m_people->setOrder({"PID"});
    // The user's system with its unit labels, from the measurement systems.
    m_people->addLookupField("MeasureSysDesc", "MeasurementSystem_ID", "MeasureSys.db",
                             "MeasurementSystemID", "MeasurmentDesc");
    m_people->addLookupField("HeightUnit", "MeasurementSystem_ID", "MeasureSys.db",
                             "MeasurementSystemID", "HeightUnit");
    m_people->addLookupField("WeightUnit", "MeasurementSystem_ID", "MeasureSys.db",
                             "MeasurementSystemID", "WeightUnit");

    // Weight history entries show their owner's weight unit, as the people view has it (an
    // unsaved change of the user's system shows at once).
    auto withUnit = [this](TableView* view) {
        // Shared by the editable history and the report history. The unit is calculated per row
        // from that row's PID, not stored with the entry.
        view->setOrder({"PID"});
        view->addCalculatedField("Unit", FieldType::String);
        view->setCalcFunction([this](const DataSet& set, int row, int) {
            // weightUnitOf looks the unit up in the people view, so it reflects a system change
            // that has not been saved yet.
            return weightUnitOf(set.valueAt(row, "PID"));
        });
    };
    m_weightHistory = makeTable("P_WeightHistory.DB", "tblPersonalWeightHistory", this);
    // In located reading mode, keepWeightHistory reaches an entry by locating it by WID, rather
    // than through rows already read.
    m_weightHistory->setReading(TableView::Reading::Located);
    withUnit(m_weightHistory);

    m_goals = makeTable("P_NutrGoals.DB", "tblPersonalNutrGoals", this);
    m_goals->setPendingChanges(true);
    m_goals->setOrder({"PID"});
    // The goals view shows only the rows whose PID matches the people view's current row, so
    // goalNutrients and the goals grid follow the chosen user.
    m_goals->setMaster(m_people, "PID", "PID");
    m_goals->addLookupField("Nutrients", "Nutr_No", "NUTR_DEF.DB", "Nutr_No", "NutrDesc");
    m_goals->addLookupField("Units", "Nutr_No", "NUTR_DEF.DB", "Nutr_No", "Units");

    // The shown user's weight history, read a page at a time as its grid is scrolled: twenty
    // years of daily weights are not read to show one screen of them.
    m_weightHistoryDisplay = makeQuery("qryWeightHistoryDisplay", this);
    m_weightHistoryDisplay->setPageRows(WeightHistoryPageRows);
    m_weightHistoryDisplay->addCalculatedField("Unit", FieldType::String);
    m_weightHistoryDisplay->setCalcFunction(
        [this](const DataSet& set, int row, int) { return weightUnitOf(set.valueAt(row, "PID")); });
    // Gives the display view its first statement. The people view is not open yet, so the PID is
    // null and the statement matches no row until a user is shown.
    showWeightHistory();

    m_intakes = makeTable("DIntake.DB", "tblDailyIntakes", this);
    m_intakes->setReading(TableView::Reading::Located);

    m_intakeNutrients = makeTable("DI_Nutr.db", "tblDailyIntakeNutrients", this);
    m_intakeNutrients->setReading(TableView::Reading::Located);
    // The intake nutrient rows are reached by DIntake_ID. Like the intakes view, this view reads
    // only the rows it locates.
    m_intakeNutrients->setOrder({"DIntake_ID"});

    m_foodNutrData = makeTable("NUT_DATA.DB", "tblFoodNutrData", this);
    m_foodNutrData->setOrder({"NDB_No"});
    // The food values follow the intakes view's current NDB_ID, matched to NDB_No. The recipe
    // values below follow R_ID in the same way.
    m_foodNutrData->setMaster(m_intakes, "NDB_ID", "NDB_No");

    m_recipeNutrData = makeTable("Recipe_NUT_DATA.DB", "tblRecipeNutrData", this);
    m_recipeNutrData->setOrder({"R_ID"});
    m_recipeNutrData->setMaster(m_intakes, "R_ID", "R_ID");

    // The statement of the day list is set in DataModuleCreate and replaced by each call to
    // rereadDayList.
    m_dayList = makeQuery("qryDailyIntakesDisplay", this);

    m_intakeNutrientsDisplay = makeTable("DI_Nutr.db", "tblDailyIntakeNutrientsDisplay", this);
    m_intakeNutrientsDisplay->setOrder({"DIntake_ID"});
    // Shows the nutrient rows of whichever intake is current in the day list, with each nutrient's
    // description and units looked up.
    m_intakeNutrientsDisplay->setMaster(m_dayList, "DIntake_ID", "DIntake_ID");
    m_intakeNutrientsDisplay->addLookupField("NutrDesc", "Nutr_No", "NUTR_DEF.DB", "Nutr_No",
                                             "NutrDesc");
    m_intakeNutrientsDisplay->addLookupField("Units", "Nutr_No", "NUTR_DEF.DB", "Nutr_No", "Units");

    m_measureSystems = makeTable("MeasureSys.db", "tblLookupMeasureSys", this);
    m_genders = makeTable("Gender.db", "tblGender", this);

    m_reportWeightHistory = makeTable("P_WeightHistory.DB", "tblReportWeightHistory", this);
    withUnit(m_reportWeightHistory);
    // Follows the current user. ShowReportWeightHistory adds the period filter on top of this.
    m_reportWeightHistory->setMaster(m_people, "PID", "PID");

    m_nutrientLookup = makeQuery("qryNutrDef_Lookup", this);
    m_nutrientLookup->setStatement(NutrientLookup);
    m_reportSums = makeQuery("qryReportDINutrientSum", this);
    m_reportSums->addCalculatedField("DailyAvg", FieldType::Float);
    m_reportSums->addCalculatedField("Missing_Note", FieldType::String);
    // One calculation function serves both calculated fields, chosen by field name. For example,
    // with 7 logged days of which 5 have a value, Missing_Note gets the note for 2 of 7 days. Any
    // other field takes the daily average from qryReportDINutrientSumCalcFields.
    m_reportSums->setCalcFunction([this](const DataSet& set, int row, int field) {
        if (set.fields()[field].name == QLatin1String("Missing_Note"))
            return QVariant(
                reportMissingDays(row).note(QStringLiteral("day"), QStringLiteral("days")));
        return qryReportDINutrientSumCalcFields(row);
    });
    m_reportDays = makeQuery("qryDICountDays", this);

    // Whenever the rows of the gender list or the measurement system list are reset, this is
    // re-emitted as choiceListsChanged.
    for (DataSet* list :
         {static_cast<DataSet*>(m_genders), static_cast<DataSet*>(m_measureSystems)})
        connect(list, &DataSet::rowsReset, this, &TDataModulePersonal::choiceListsChanged);
    connect(m_people, &DataSet::currentChanged, this, &TDataModulePersonal::currentUserChanged);
    // Any change of row, reset or state of the people view, and any updated row below, counts as a
    // change to the user being shown.
    for (auto signal : {&DataSet::currentChanged, &DataSet::rowsReset, &DataSet::stateChanged})
        connect(m_people, signal, this, &TDataModulePersonal::shownUserChanged);
    connect(m_people, &DataSet::rowUpdated, this, &TDataModulePersonal::shownUserChanged);
    // The paged history is rebuilt for the new current user.
    for (auto signal : {&DataSet::currentChanged, &DataSet::rowsReset})
        connect(m_people, signal, this, &TDataModulePersonal::showWeightHistory);
    connect(m_people, &DataSet::fieldChanged, this, [this](const QString& field) {
        // Setting PID on a row, as BeginNewUser does, rebuilds the history for that key. The field
        // name is compared without regard to case.
        if (field.compare(QLatin1String("PID"), Qt::CaseInsensitive) == 0)
            showWeightHistory();
    });
    // A changed measurement system relabels the weights at once.
    connect(m_people, &DataSet::rowUpdated, this, [this] {
        // Recalculates the Unit field of both histories after a row update, so the weights are
        // shown with the user's new unit.
        m_weightHistoryDisplay->recalculate();
        m_reportWeightHistory->recalculate();
    });
}

TDataModulePersonal::~TDataModulePersonal() = default;

void TDataModulePersonal::report(const QString& message)
{
    m_prompter.error(message);
}

// Closes every view first, so that calling this again reopens them all from the program directory.
// The two report queries are closed here but are not in the opening list: they are opened only
// when ShowAverageDailyIntake reopens them.
bool TDataModulePersonal::DataModuleCreate(const QString& programDir)
{
    // While this runs, usable() refuses actions, and so does any later action if opening fails.
    m_open = false;
    // In their opening order.
    const QList<DataSet*> all = {m_people,
                                 m_weightHistory,
                                 m_goals,
                                 m_weightHistoryDisplay,
                                 m_intakes,
                                 m_intakeNutrients,
                                 m_foodNutrData,
                                 m_recipeNutrData,
                                 m_intakeNutrientsDisplay,
                                 m_measureSystems,
                                 m_genders,
                                 m_reportWeightHistory,
                                 m_dayList,
                                 m_nutrientLookup};
    for (DataSet* set : all)
        set->close();
    m_reportSums->close();
    m_reportDays->close();

    // A database that could not be opened was reported by the food module already.
    QString error;
    // The message from a failed database definition is kept for usable() to show. It is not
    // reported here.
    m_openError.clear();
    if (!Database::define(programDir, &error)) {
        m_openError = error;
        return false;
    }

    // The day list starts empty (no user, today) rather than with every intake ever logged.
    m_dayPid = 0;
    // Selection with PID 0, every meal and today's date, so the day list holds no rows until
    // ShowDailyIntakes chooses a user.
    m_dayMeal = QLatin1String(AllMeals);
    m_day = m_clock.today();
    m_dayList->setStatement(DayListSelect + " ORDER BY d.DIntake_ID",
                            {0, DateFormat::stored(m_day)});

    // Every table that can be opened is: the people table alone lets users be chosen, and an
    // action that needs a table that failed says so (usable()). The first failure is reported.
    bool allOpen = true;
    for (DataSet* set : all) {
        // Each view is opened on its own, so one failure does not keep the others closed.
        if (Database::openViews({set}, &error))
            continue;
        // Only the first failing view's error is stored and reported. The later failures just keep
        // m_open false.
        if (allOpen) {
            m_openError = set->lastError();
            if (!error.isEmpty())
                report(error);
        }
        allOpen = false;
    }
    m_open = allOpen;
    return m_open;
}

// When the people view is closed or empty, the PID is null. Then "PID = ?" is never true in SQL,
// and the grid shows no rows.
void TDataModulePersonal::showWeightHistory()
{
    // Weights entered or deleted change the length: it is counted again whenever shown.
    const QVariant pid =
        m_people->isActive() && !m_people->isEmpty() ? m_people->value("PID") : QVariant();
    m_weightHistoryDisplay->forgetCounts();
    // The first call, before the view is active, sets the statement. Later calls reopen the view
    // with the current PID.
    if (!m_weightHistoryDisplay->isActive())
        m_weightHistoryDisplay->setStatement(WeightHistorySelect, {pid}, WeightHistoryCount, {pid});
    else
        m_weightHistoryDisplay->reopen(WeightHistorySelect, {pid}, WeightHistoryCount, {pid});
}

// Although this method is const, it shows the stored opening error to the user whenever it refuses
// an action.
bool TDataModulePersonal::usable() const
{
    if (m_open)
        return true;
    m_prompter.error(QStringLiteral("This cannot be done: a table it needs could not be opened.\n"
                                    "%1")
                         .arg(m_openError));
    return false;
}

// Gives a null value for a null PID, or for a PID not found in the people view. Otherwise it gives
// that row's looked-up WeightUnit.
QVariant TDataModulePersonal::weightUnitOf(const QVariant& pid) const
{
    if (pid.isNull())
        return QVariant();
    // The people table is small and held whole, pending changes included.
    const int row = m_people->rowWithKey("PID", pid.toLongLong());
    return row >= 0 ? m_people->valueAt(row, "WeightUnit") : QVariant();
}

// --- Users ----------------------------------------------------------------------------------

bool TDataModulePersonal::peopleOpen() const
{
    return m_people->isActive();
}

bool TDataModulePersonal::hasUsers() const
{
    return m_people->isActive() && !m_people->isEmpty();
}

int TDataModulePersonal::currentPersonID() const
{
    return m_people->asInteger("PID");
}

QString TDataModulePersonal::currentPersonName() const
{
    return m_people->asString("Name");
}

bool TDataModulePersonal::hasCurrentPerson() const
{
    return m_people->currentRow() >= 0;
}

// Returns an empty record when no row is current. Height and the two weights are read as optional
// values, so an empty field stays distinct from 0.
PersonRecord TDataModulePersonal::currentPerson() const
{
    PersonRecord p;
    if (!hasCurrentPerson())
        return p;
    p.PID = m_people->asInteger("PID");
    p.Name = m_people->asString("Name");
    p.BirthDay = DateFormat::day(m_people->value("BirthDay"));
    p.Gender = m_people->asString("Gender");
    p.MeasurementSystem_ID = m_people->value("MeasurementSystem_ID");
    p.Height = m_people->asOptionalFloat("Height");
    p.HeightUnit = m_people->asString("HeightUnit");
    p.Weight = m_people->asOptionalFloat("Weight");
    p.TargetWeight = m_people->asOptionalFloat("TargetWeight");
    p.WeightUnit = m_people->asString("WeightUnit");
    return p;
}

// m_personKeys.next returns a negative key when it fails, with a message. The message is reported
// here and the negative key is passed on to the caller.
int TDataModulePersonal::NewPersonID()
{
    QString error;
    const int key = m_personKeys.next(&error);
    if (key < 0)
        report(error);
    return key;
}

// Inserts the new row and then sets its PID. Setting the PID triggers the fieldChanged handler,
// which shows the new user's history, which is empty. m_newUser tells SaveUser to add a first
// weight entry.
bool TDataModulePersonal::BeginNewUser()
{
    if (!m_people->isActive())
        return false;
    const int pid = NewPersonID();
    if (pid < 0)
        return false;
    m_people->insert();
    m_people->setValue("PID", pid);
    m_newUser = true;
    return true;
}

// Returns false, after a message, when there is no user to edit. m_newUser is cleared so that
// SaveUser treats the save as an edit.
bool TDataModulePersonal::BeginEditUser()
{
    if (!hasUsers()) {
        m_prompter.message("No User in the database to Edit");
        return false;
    }
    m_newUser = false;
    return m_people->edit();
}

// Runs inside SaveUser's batch, after the people and goals rows are posted. A new user always gets
// an entry dated today. An existing user's entry dated today is overwritten. Otherwise an entry is
// added only when the weight differs from the latest entry by WID: a latest of 80 and a weight of
// 80 adds nothing, a weight of 79.5 adds an entry. With no entries at all, the latest counts as 0.
bool TDataModulePersonal::keepWeightHistory(bool newUser, QString* error)
{
    const QVariant pid = m_people->value("PID");
    const double weight = m_people->asFloat("Weight");
    const QDate today = m_clock.today();
    // Stores the view's error, cancels its open row and returns false, which makes the batch fail.
    auto failed = [this, error](TableView* view) {
        *error = view->lastError();
        view->cancel();
        return false;
    };

    if (!newUser) {
        // Today's entry of the user, if there is one, takes the current weight.
        QSqlQuery q(Database::connection());
        // The range finds the day's entries by the index; date() keeps those whose text is a
        // day, with or without a time of day.
        q.prepare("SELECT WID FROM \"P_WeightHistory.DB\" WHERE PID = ? AND "
                  "\"Date Entered\" >= ? AND \"Date Entered\" < ? AND "
                  "date(\"Date Entered\") = ? ORDER BY WID LIMIT 1");
        q.addBindValue(pid);
        q.addBindValue(DateFormat::stored(today));
        q.addBindValue(DateFormat::stored(today.addDays(1)));
        q.addBindValue(DateFormat::stored(today));
        if (!q.exec()) {
            *error = Database::errorText(q.lastError());
            return false;
        }
        if (q.next()) {
            const QVariant wid = q.value(0);
            // The result is released before the view is moved to the found WID.
            q.finish();
            if (!m_weightHistory->locate("WID", wid)) {
                *error = RecordMessages::locateFailed("Weight History Edit");
                return false;
            }
            if (!m_weightHistory->setValue("Weight", weight) || !m_weightHistory->post())
                return failed(m_weightHistory);
            return true;
        }
        // Otherwise an entry is added only when the weight changed since the latest one.
        q.prepare("SELECT Weight FROM \"P_WeightHistory.DB\" WHERE PID = ? ORDER BY WID DESC "
                  "LIMIT 1");
        q.addBindValue(pid);
        if (!q.exec()) {
            *error = Database::errorText(q.lastError());
            return false;
        }
        const double latest = q.next() ? q.value(0).toDouble() : 0.0;
        q.finish();
        // Exact comparison: any difference in the stored number adds an entry.
        if (latest == weight)
            return true;
    }
    m_weightHistory->append();
    if (!m_weightHistory->setValue("PID", pid) ||
        !m_weightHistory->setValue("Date Entered", DateFormat::stored(today)) ||
        !m_weightHistory->setValue("Weight", weight) || !m_weightHistory->post())
        return failed(m_weightHistory);
    return true;
}

// Posts any open goal row and then the user row, and then saves both views in one batch with the
// weight history callback. If the batch fails, the history grid is read again and the error is
// reported.
bool TDataModulePersonal::SaveUser()
{
    if (!usable())
        return false;
    // The rows still open are finished first: the goal, then the user.
    for (TableView* table : {m_goals, m_people}) {
        if (!table->post()) {
            report(table->lastError());
            return false;
        }
    }
    // Copied before the batch, because the callback needs it and m_newUser is cleared only after
    // success.
    const bool newUser = m_newUser;
    QString error;
    const bool ok = SaveBatch::saveWith({m_people, m_goals}, &error,
                                        [&](QString* e) { return keepWeightHistory(newUser, e); });
    if (!ok) {
        // Nothing was written: the views show the stored rows again, with the pending ones.
        showWeightHistory();
        report(error);
        return false;
    }
    m_newUser = false;
    showWeightHistory();
    m_reportWeightHistory->refresh();
    // Only a newly created user is stored as the last user here.
    if (newUser)
        RememberCurrentUser();
    emit currentUserChanged();
    return true;
}

// Each view first cancels its open row and then drops its pending updates, goals before the user,
// and the history grid is read again.
void TDataModulePersonal::DiscardUser()
{
    m_goals->cancel();
    m_goals->cancelUpdates();
    m_people->cancel();
    m_people->cancelUpdates();
    m_newUser = false;
    showWeightHistory();
}

// Asks first, with No as the preset answer. The user row's removal and all the statements below
// are saved in one batch, so either everything goes or nothing does.
void TDataModulePersonal::DeleteUser()
{
    if (!usable())
        return;
    if (!hasUsers()) {
        m_prompter.message("No User in the database to delete");
        return;
    }
    const QString name = m_people->asString("Name");
    if (!m_prompter.question("Confirmation", "Are you sure, you want to delete [" + name + "]",
                             Prompter::Icon::None, Prompter::Preset::No))
        return;
    const QVariant pid = m_people->value("PID");
    if (!m_people->remove()) {
        report(m_people->lastError());
        return;
    }
    // Everything the user owns goes with the user, through the tables' PID indexes. The user's
    // day totals go at once, and the log's triggers are told so (they would otherwise take each
    // deleted amount from its day: minutes for years of intakes).
    QString error;
    // This marker in KL_Info is set before the day totals are deleted and removed as the last step
    // of the same batch.
    const QVariant taken = Schema::dayTotalsTakenItem();
    const bool ok = SaveBatch::saveWith({m_people}, &error, [&](QString* e) {
        return Database::run("DELETE FROM \"P_WeightHistory.DB\" WHERE PID = ?", {pid}, e) &&
               Database::run("DELETE FROM \"P_NutrGoals.DB\" WHERE PID = ?", {pid}, e) &&
               Database::run("INSERT OR REPLACE INTO \"KL_Info.DB\" (\"Item\", \"Value\") "
                             "VALUES (?, '1')",
                             {taken}, e) &&
               Database::run("DELETE FROM \"DI_DayTotals.db\" WHERE PID = ?", {pid}, e) &&
               Database::run(
                   "DELETE FROM \"DI_Nutr.db\" WHERE DIntake_ID IN (SELECT DIntake_ID FROM "
                   "\"DIntake.DB\" WHERE PID = ?)",
                   {pid}, e) &&
               Database::run("DELETE FROM \"DIntake.DB\" WHERE PID = ?", {pid}, e) &&
               Database::run("DELETE FROM \"KL_Info.DB\" WHERE \"Item\" = ?", {taken}, e);
    });
    if (!ok) {
        // Nothing was deleted: the user is back, and current again.
        m_people->cancelUpdates();
        m_people->locate("PID", pid);
        report(error);
        return;
    }
    m_goals->refresh();
    showWeightHistory();
    m_reportWeightHistory->refresh();
    // The day list is read again only when it was showing the deleted user.
    if (m_dayPid == pid.toInt())
        rereadDayList();
}

bool TDataModulePersonal::SelectUser(int pid)
{
    return m_people->locate("PID", pid);
}

// Reads the LastUser item from KL_Info. No row, text that is not a number, or a PID that is not
// found returns false.
bool TDataModulePersonal::SelectLastUser()
{
    if (!peopleOpen())
        return false;
    QSqlQuery q(Database::connection());
    QString error;
    if (!Database::run(q, R"(SELECT "Value" FROM "KL_Info.DB" WHERE "Item" = 'LastUser')", {},
                       &error) ||
        !q.next())
        return false;
    bool number = false;
    const int pid = q.value(0).toString().toInt(&number);
    return number && SelectUser(pid);
}

// A PID of 0, or a read-only database, writes nothing. Otherwise the item is replaced by the PID
// as text.
void TDataModulePersonal::RememberCurrentUser()
{
    const int pid = currentPersonID();
    if (pid == 0 || Database::isReadOnly())
        return;
    QString error;
    if (!Database::run(R"(INSERT OR REPLACE INTO "KL_Info.DB" ("Item", "Value") )"
                       R"(VALUES ('LastUser', ?))",
                       {QString::number(pid)}, &error))
        report(error);
}

// --- Goals ----------------------------------------------------------------------------------

bool TDataModulePersonal::BeginNewGoal(int nutrientNumber)
{
    // Nutrient 0 is refused. The appended row takes the current user's PID and stays open until
    // PostGoal, CancelGoal or SaveUser.
    if (!m_goals->isActive() || nutrientNumber == 0)
        return false;
    m_goals->append();
    m_goals->setValue("PID", m_people->value("PID"));
    m_goals->setValue("Nutr_No", nutrientNumber);
    return true;
}

// Gives the number and looked-up description of each goal row the view holds, which are the
// current user's rows because the view follows the people view.
QList<QPair<int, QString>> TDataModulePersonal::goalNutrients() const
{
    QList<QPair<int, QString>> nutrients;
    if (!m_goals->isActive())
        return nutrients;
    for (int row = 0; row < m_goals->rowCount(); ++row)
        nutrients.append({m_goals->valueAt(row, "Nutr_No").toInt(),
                          m_goals->valueAt(row, "Nutrients").toString()});
    return nutrients;
}

// A row that fails to post is cancelled after the error is shown, so no half-entered goal remains
// open.
bool TDataModulePersonal::PostGoal()
{
    if (!m_goals->post()) {
        report(m_goals->lastError());
        m_goals->cancel();
        return false;
    }
    return true;
}

void TDataModulePersonal::CancelGoal()
{
    m_goals->cancel();
}

void TDataModulePersonal::RemoveGoal()
{
    // With pending changes on, the removal waits for SaveUser to save it or DiscardUser to cancel
    // it.
    if (!m_goals->isEmpty())
        m_goals->remove();
}

// --- The intake log -------------------------------------------------------------------------

void TDataModulePersonal::ShowDailyIntakes(int pid, const QString& mealType, const QDate& day)
{
    // Stores the selection that every later reread uses, and then reads the list.
    m_dayPid = pid;
    m_dayMeal = mealType;
    m_day = day;
    rereadDayList();
}

// Returns false without reading while the module is not open. For example, choosing "Lunch"
// appends "AND d.MealType = ?" with parameters PID, day and "Lunch", while the AllMeals choice
// adds no meal condition. dayListRead is emitted only after a successful read.
bool TDataModulePersonal::rereadDayList()
{
    if (!m_open)
        return false;
    QString sql = DayListSelect;
    QVariantList params = {m_dayPid, DateFormat::stored(m_day)};
    if (m_dayMeal != QLatin1String(AllMeals)) {
        sql += " AND d.MealType = ?";
        params << m_dayMeal;
    }
    sql += " ORDER BY d.DIntake_ID";
    if (!m_dayList->reopen(sql, params)) {
        report(m_dayList->lastError());
        return false;
    }
    emit dayListRead();
    return true;
}

// Deletes the day list's current intake. It is located in the intakes view first, and then its
// nutrient rows and the intake itself are removed in one transaction. The list is read again
// whether the delete worked or not.
void TDataModulePersonal::DeleteDailyIntake()
{
    if (!usable() || m_dayList->isEmpty())
        return;
    const QVariant id = m_dayList->value("DIntake_ID");
    if (!m_intakes->locate("DIntake_ID", id)) {
        m_prompter.message(RecordMessages::locateFailed("Delete Daily Intake"));
        return;
    }
    QString error;
    const bool ok = Database::runInTransaction(
        [&](QString* e) {
            if (!Database::run("DELETE FROM \"DI_Nutr.db\" WHERE DIntake_ID = ?", {id}, e))
                return false;
            if (m_intakes->remove())
                return true;
            *e = m_intakes->lastError();
            return false;
        },
        &error);
    if (!ok)
        report(error);
    rereadDayList();
}

int TDataModulePersonal::writeIntake(const DailyIntakeT& intake, QString* error)
{
    // The intake and its nutrient rows are written one way, by statement, inside the caller's
    // transaction: a nutrient row that fails takes the intake back with it, and no view is left
    // holding a row the rollback removed (the intakes view reads a row only when it locates it).
    QSqlQuery q(Database::connection());
    // The key -1 stands for none and is stored as NULL, so a food intake has a NULL R_ID and a
    // recipe intake has a NULL NDB_ID.
    const auto orNull = [](int key) { return key == -1 ? QVariant() : QVariant(key); };
    if (!Database::run(q,
                       "INSERT INTO \"DIntake.DB\" (PID, \"Food/Recipe\", \"Date\", MealType, "
                       "Amount, Unit, NDB_ID, R_ID) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                       {intake.PID, intake.FoodRecipe, DateFormat::stored(intake.Date),
                        intake.MealType, intake.Amount, intake.Unit, orNull(intake.NDB_ID),
                        orNull(intake.R_ID)},
                       error))
        return -1;
    // The new DIntake_ID keys the nutrient rows. If any nutrient row fails, -1 is returned so that
    // the caller's transaction rolls back.
    const int id = q.lastInsertId().toInt();
    return writeAmounts(id, intake.Nutrients, error) ? id : -1;
}

// Prepares the insert once and binds it for each amount. An empty list writes no rows and returns
// true.
bool TDataModulePersonal::writeAmounts(int intakeId, const DailyIntakeNutrientsT& amounts,
                                       QString* error)
{
    QSqlQuery q(Database::connection());
    if (!q.prepare("INSERT INTO \"DI_Nutr.db\" (DIntake_ID, Nutr_No, Nutr_Val) VALUES (?, ?, ?)")) {
        *error = Database::errorText(q.lastError());
        return false;
    }
    for (const DailyIntakeNutrientT& n : amounts) {
        q.bindValue(0, intakeId);
        q.bindValue(1, n.Nutr_No);
        q.bindValue(2, n.Nutr_Val);
        if (!q.exec()) {
            *error = Database::errorText(q.lastError());
            return false;
        }
    }
    return true;
}

// The factor turns per-100 g values into the amount eaten. For example, 2 units of 240 g give 480
// g and a factor of 4.8, so a stored value of 10 becomes 48. The food's description and the unit
// text are stored as given.
int TDataModulePersonal::LogFoodIntake(int pid, const QDate& day, const QString& mealType,
                                       int foodNumber, const QString& foodDescription,
                                       double amount, const QString& unitDescription,
                                       double gramsPerUnit)
{
    if (!usable())
        return -1;
    DailyIntakeT intake;
    intake.PID = pid;
    intake.FoodRecipe = foodDescription;
    intake.Date = day;
    intake.MealType = mealType;
    intake.Amount = amount;
    intake.Unit = unitDescription;
    intake.NDB_ID = foodNumber;
    // The food's stored values per 100 g.
    const double grams = amount * gramsPerUnit;
    return logIntake(
        intake, "SELECT Nutr_No, Nutr_Val FROM \"NUT_DATA.DB\" WHERE NDB_No = ? ORDER BY Nutr_No",
        foodNumber, grams * 0.01);
}

// A recipe with 0 serves is refused. Eating 1.5 serves of a 4-serve recipe gives a factor of
// 0.375, so a recipe total of 800 is logged as 300. The unit is stored as "serving".
int TDataModulePersonal::LogRecipeIntake(int pid, const QDate& day, const QString& mealType,
                                         int recipeNumber, const QString& recipeName, double serves,
                                         double recipeServes)
{
    if (!usable() || recipeServes == 0)
        return -1;
    DailyIntakeT intake;
    intake.PID = pid;
    intake.FoodRecipe = recipeName;
    intake.Date = day;
    intake.MealType = mealType;
    intake.Amount = serves;
    intake.Unit = QStringLiteral("serving");
    intake.R_ID = recipeNumber;
    // The recipe's stored totals for the whole recipe.
    return logIntake(
        intake, "SELECT Nutr_No, Nutr_Val FROM \"Recipe_NUT_DATA.DB\" WHERE R_ID = ? ORDER BY ID",
        recipeNumber, serves / recipeServes);
}

// Replaces the intake's amounts with the rows of valuesSql for key, each multiplied by factor. A
// food or recipe with no value rows gives an empty list and is still accepted. A query failure is
// reported and returns false.
bool TDataModulePersonal::computeAmounts(DailyIntakeT& intake, const QString& valuesSql,
                                         const QVariant& key, double factor)
{
    QString error;
    QSqlQuery q(Database::connection());
    if (!Database::run(q, valuesSql, {key}, &error)) {
        report(error);
        return false;
    }
    intake.Nutrients.clear();
    while (q.next())
        intake.Nutrients.append({q.value(0).toInt(), factor * q.value(1).toDouble()});
    q.finish();
    // An amount so large that its grams or a nutrient amount is no finite number would store
    // values that no report can sum: it is refused and nothing is stored.
    const bool finite =
        std::isfinite(intake.Amount) && std::isfinite(factor) &&
        std::all_of(intake.Nutrients.cbegin(), intake.Nutrients.cend(),
                    [](const DailyIntakeNutrientT& n) { return std::isfinite(n.Nutr_Val); });
    if (!finite) {
        m_prompter.message(QStringLiteral("Invalid number for amount"));
        return false;
    }
    return true;
}

// The intake is taken by value, so the amounts filled in by computeAmounts stay in this copy. The
// day list is read again whether or not the write committed. Returns the new key, or -1.
int TDataModulePersonal::logIntake(DailyIntakeT intake, const QString& valuesSql,
                                   const QVariant& key, double factor)
{
    if (!computeAmounts(intake, valuesSql, key, factor))
        return -1;
    QString error;
    int id = -1;
    if (!Database::runInTransaction(
            [&](QString* e) {
                id = writeIntake(intake, e);
                return id >= 0;
            },
            &error)) {
        report(error);
        id = -1;
    }
    rereadDayList();
    return id;
}

// Reads the stored row of the day list's current intake, not the list's own fields. Gives a
// default record when the module is not open, the list is empty or the row is gone. NULL food or
// recipe keys come back as -1.
LoggedIntakeT TDataModulePersonal::currentIntake() const
{
    LoggedIntakeT intake;
    if (!m_open || m_dayList->isEmpty())
        return intake;
    QSqlQuery q(Database::connection());
    QString error;
    if (!Database::run(q,
                       "SELECT DIntake_ID, \"Food/Recipe\", \"Date\", MealType, Amount, Unit, "
                       "NDB_ID, R_ID FROM \"DIntake.DB\" WHERE DIntake_ID = ?",
                       {m_dayList->value("DIntake_ID")}, &error) ||
        !q.next())
        return intake;
    intake.DIntake_ID = q.value(0).toInt();
    intake.FoodRecipe = q.value(1).toString();
    intake.Date = DateFormat::day(q.value(2));
    intake.MealType = q.value(3).toString();
    intake.Amount = q.value(4).toDouble();
    intake.Unit = q.value(5).toString();
    intake.NDB_ID = q.value(6).isNull() ? -1 : q.value(6).toInt();
    intake.R_ID = q.value(7).isNull() ? -1 : q.value(7).toInt();
    return intake;
}

// Looks in the recipe or the food description table, as the intake's isRecipe() says. A query
// error is reported. A missing row shows goneMessage. Both return false.
bool TDataModulePersonal::IntakeSourceStored(const LoggedIntakeT& intake)
{
    QSqlQuery q(Database::connection());
    QString error;
    const bool found = intake.isRecipe()
                           ? Database::run(q, "SELECT 1 FROM \"Recipe_Des.DB\" WHERE R_ID = ?",
                                           {intake.R_ID}, &error)
                           : Database::run(q, "SELECT 1 FROM \"FOOD_DES.DB\" WHERE NDB_No = ?",
                                           {intake.NDB_ID}, &error);
    if (!found) {
        report(error);
        return false;
    }
    if (q.next())
        return true;
    m_prompter.message(goneMessage(intake.FoodRecipe));
    return false;
}

// Recomputes an existing intake for its new day, meal and amount from its stored food or recipe,
// and writes it back under the same DIntake_ID. The current user is not used: the intake's own PID
// is read back with it.
bool TDataModulePersonal::EditIntake(int intakeId, const IntakeEditT& edit)
{
    if (!usable())
        return false;
    QString error;
    QSqlQuery q(Database::connection());
    if (!Database::run(q,
                       "SELECT PID, \"Food/Recipe\", NDB_ID, R_ID FROM \"DIntake.DB\" "
                       "WHERE DIntake_ID = ?",
                       {intakeId}, &error)) {
        report(error);
        return false;
    }
    if (!q.next()) {
        m_prompter.message(RecordMessages::locateFailed("Edit Daily Intake"));
        return false;
    }
    DailyIntakeT intake;
    intake.PID = q.value(0).toInt();
    intake.FoodRecipe = q.value(1).toString();
    intake.NDB_ID = q.value(2).isNull() ? -1 : q.value(2).toInt();
    intake.R_ID = q.value(3).isNull() ? -1 : q.value(3).toInt();
    intake.Date = edit.Date;
    intake.MealType = edit.MealType;
    intake.Amount = edit.Amount;
    q.finish();

    // What logging computes the amounts from: the recipe's totals for the share of its serves
    // eaten, or the food's values per 100 g for the grams eaten. Either must still be stored.
    const bool recipe = intake.R_ID > 0 && intake.NDB_ID <= 0;
    QString valuesSql;
    QVariant key;
    double factor = 0;
    if (recipe) {
        if (!Database::run(q, "SELECT \"Number of Serves\" FROM \"Recipe_Des.DB\" WHERE R_ID = ?",
                           {intake.R_ID}, &error)) {
            report(error);
            return false;
        }
        if (!q.next()) {
            m_prompter.message(goneMessage(intake.FoodRecipe));
            return false;
        }
        const double serves = q.value(0).toDouble();
        // A NULL serve count, 0, a negative value or NaN all fail the "> 0" test and are refused.
        if (q.value(0).isNull() || !(serves > 0)) {
            m_prompter.message(NoServesMessage);
            return false;
        }
        intake.Unit = QStringLiteral("serving");
        valuesSql = "SELECT Nutr_No, Nutr_Val FROM \"Recipe_NUT_DATA.DB\" WHERE R_ID = ? "
                    "ORDER BY ID";
        key = intake.R_ID;
        // For example, editing to 2 serves of a 4-serve recipe gives a factor of 0.5.
        factor = edit.Amount / serves;
    } else {
        if (!Database::run(q, "SELECT 1 FROM \"FOOD_DES.DB\" WHERE NDB_No = ?", {intake.NDB_ID},
                           &error)) {
            report(error);
            return false;
        }
        if (!q.next()) {
            m_prompter.message(goneMessage(intake.FoodRecipe));
            return false;
        }
        intake.Unit = edit.Unit;
        valuesSql =
            "SELECT Nutr_No, Nutr_Val FROM \"NUT_DATA.DB\" WHERE NDB_No = ? ORDER BY Nutr_No";
        key = intake.NDB_ID;
        // Same rule as LogFoodIntake: grams eaten divided by 100. The unit and grams per unit come
        // from the edit.
        factor = edit.Amount * edit.GramsPerUnit * 0.01;
    }
    q.finish();
    // The amounts are computed before the transaction starts, so a refused amount leaves the
    // stored intake untouched.
    if (!computeAmounts(intake, valuesSql, key, factor))
        return false;

    // The old amounts leave their day's totals before the intake moves; the new ones join the
    // new day's.
    const bool ok = Database::runInTransaction(
        [&](QString* e) {
            // All three statements commit or roll back together, so a failed nutrient insert keeps
            // the old amounts and the old day. The list is read again either way.
            return Database::run("DELETE FROM \"DI_Nutr.db\" WHERE DIntake_ID = ?", {intakeId},
                                 e) &&
                   Database::run("UPDATE \"DIntake.DB\" SET \"Date\" = ?, MealType = ?, "
                                 "Amount = ?, Unit = ? WHERE DIntake_ID = ?",
                                 {DateFormat::stored(intake.Date), intake.MealType, intake.Amount,
                                  intake.Unit, intakeId},
                                 e) &&
                   writeAmounts(intakeId, intake.Nutrients, e);
        },
        &error);
    if (!ok)
        report(error);
    rereadDayList();
    return ok;
}

// Writes the current user's diary for the period through DiaryExport. On failure the error is
// shown with a full stop added, and false is returned.
bool TDataModulePersonal::ExportDiary(const QDate& from, const QDate& to, bool allNutrients,
                                      bool dayTotals, const QString& file, int* intakes)
{
    QString error;
    if (DiaryExport::write({currentPersonID(), from, to, allNutrients, dayTotals}, file, intakes,
                           &error))
        return true;
    m_prompter.error(error + QLatin1Char('.'));
    return false;
}

// Fills the report for the current user's day: first the intake entries, and then the totals using
// the number of entries read. Either failure is reported and returns false, with the totals left
// empty or partly filled.
bool TDataModulePersonal::ReadDayReport(const QDate& day, DayReport* out)
{
    const int pid = currentPersonID();
    out->person = currentPersonName();
    out->day = day;
    out->totals.clear();
    QString error;
    if (!Diary::entries(pid, day, day, &out->intakes, &error) ||
        !readDayTotals(pid, day, int(out->intakes.size()), &out->totals, &error)) {
        report(error);
        return false;
    }
    return true;
}

// Counts the day's intakes first, because readDayTotals needs the count to work out missing
// values. A closed module, or any failure, gives an empty list without a message.
QList<DayReport::Total> TDataModulePersonal::DayTotals(const QDate& day) const
{
    // Shown beside the day list: a store that fails here was reported when it was opened.
    QList<DayReport::Total> totals;
    const int pid = currentPersonID();
    QSqlQuery query(Database::connection());
    QString error;
    if (!m_open ||
        !Database::run(query,
                       QStringLiteral(R"(SELECT COUNT(*) FROM "DIntake.DB" WHERE PID = ? AND)"
                                      R"( "Date" = ?)"),
                       {pid, DateFormat::stored(day)}, &error) ||
        !query.next())
        return totals;
    if (!readDayTotals(pid, day, query.value(0).toInt(), &totals, &error))
        totals.clear();
    return totals;
}

// The left join keeps every preferred nutrient, even one without a totals row for the day. The PID
// is bound twice: once for the goal subquery, and once for the totals join.
bool TDataModulePersonal::readDayTotals(int pid, const QDate& day, int intakes,
                                        QList<DayReport::Total>* out, QString* error)
{
    // Each preferred nutrient in number order, with the day's total that the store keeps with
    // the log (empty when no amount of the day is a number), the user's first goal and how many
    // of the day's intakes have a value for it.
    QSqlQuery query(Database::connection());
    if (!Database::run(
            query,
            QStringLiteral(
                R"(SELECT d.NutrDesc, d.Units, CASE WHEN kl_day_field(t.Totals, p.Nutr_No, 1))"
                R"( > 0 THEN kl_day_field(t.Totals, p.Nutr_No, 0) END,)"
                R"( (SELECT g.Goal FROM "P_NutrGoals.DB" AS g WHERE g.PID = ? AND)"
                R"( g.Nutr_No = p.Nutr_No ORDER BY g.NG_ID LIMIT 1),)"
                R"( kl_day_field(t.Totals, p.Nutr_No, 1))"
                R"( FROM "Nutr_Preference.DB" AS p JOIN "NUTR_DEF.DB" AS d ON)"
                R"( d.Nutr_No = p.Nutr_No LEFT JOIN "DI_DayTotals.db" AS t ON t.PID = ? AND)"
                R"( t."Date" = ? ORDER BY p.Nutr_No)"),
            {pid, pid, DateFormat::stored(day)}, error))
        return false;
    while (query.next()) {
        // The intakes of the day without a value for the nutrient add nothing to its total.
        DayReport::Total total{query.value(0).toString(),
                               query.value(1).toString(),
                               {},
                               query.value(3),
                               {intakes - query.value(4).toInt(), intakes}};
        // The total is left empty when the day has no numeric amount for the nutrient.
        if (!query.value(2).isNull())
            total.total = query.value(2).toDouble();
        out->append(total);
    }
    return true;
}

// Writes the current user's weight entries as CSV, ordered by day and then by WID. The header
// names the user's weight unit in brackets when one is known, or plain "Weight" otherwise. An
// entry with an empty weight gets an empty cell.
bool TDataModulePersonal::ExportWeightHistory(const QString& file, int* entries)
{
    const int pid = currentPersonID();
    const QString unit = weightUnitOf(pid).toString();
    QString text =
        CsvWriter::record({"Date", unit.isEmpty() ? QStringLiteral("Weight")
                                                  : QStringLiteral("Weight (%1)").arg(unit)});
    QSqlQuery query(Database::connection());
    QString error;
    *entries = 0;
    // If the query fails, no file is saved. The error is shown and *entries counts only the rows
    // already read.
    if (Database::run(query,
                      QStringLiteral(R"(SELECT "Date Entered", Weight FROM "P_WeightHistory.DB")"
                                     R"( WHERE PID = ? ORDER BY "Date Entered", WID)"),
                      {pid}, &error)) {
        while (query.next()) {
            text += CsvWriter::record(
                {query.value(0).toString(), query.value(1).isNull()
                                                ? QString()
                                                : CsvWriter::number(query.value(1).toDouble())});
            ++*entries;
        }
        if (CsvWriter::save(file, text, &error))
            return true;
    }
    m_prompter.error(error + QLatin1Char('.'));
    return false;
}

// Builds copies of the day list's intakes for another user or day: either the current row only, or
// every row the list shows for the chosen meal. Each copy keeps its meal, amount, unit, keys and
// the stored nutrient amounts, which are not recomputed. Any failure returns an empty list.
DailyIntakesT TDataModulePersonal::ReadDailyIntakes(bool onlyCurrent, int pid,
                                                    const QDate& day) const
{
    DailyIntakesT out;
    if (!usable() || m_dayList->isEmpty())
        return out;
    QSqlQuery q(Database::connection());
    auto failed = [&] {
        // A copy without its nutrient amounts would count as nothing eaten: nothing is copied.
        m_prompter.error(Database::errorText(q.lastError()));
        return DailyIntakesT();
    };
    if (!q.prepare("SELECT Nutr_No, Nutr_Val FROM \"DI_Nutr.db\" WHERE DIntake_ID = ? "
                   "ORDER BY DINutr_ID"))
        return failed();
    // With onlyCurrent, first and last are both the current row, so exactly one intake is copied.
    const int first = onlyCurrent ? m_dayList->currentRow() : 0;
    const int last = onlyCurrent ? m_dayList->currentRow() : m_dayList->rowCount() - 1;
    for (int row = first; row <= last; ++row) {
        auto field = [&](const char* name) { return m_dayList->valueAt(row, name); };
        DailyIntakeT intake;
        intake.PID = pid;
        intake.FoodRecipe = field("Food/Recipe").toString();
        intake.Date = day;
        intake.MealType = field("MealType").toString();
        // An amount that is no number (a damaged table) would be copied as 0: nothing is copied.
        bool number = false;
        intake.Amount = field("Amount").toDouble(&number);
        if (!number) {
            m_prompter.error(QStringLiteral("The amount of the intake \"%1\" is not a number "
                                            "(\"%2\"): the stored data is damaged, so nothing "
                                            "was copied.")
                                 .arg(intake.FoodRecipe, field("Amount").toString()));
            return DailyIntakesT();
        }
        intake.Unit = field("Unit").toString();
        intake.NDB_ID = field("NDB_ID").isNull() ? -1 : field("NDB_ID").toInt();
        intake.R_ID = field("R_ID").isNull() ? -1 : field("R_ID").toInt();
        q.bindValue(0, field("DIntake_ID"));
        if (!q.exec())
            return failed();
        while (q.next())
            intake.Nutrients.append({q.value(0).toInt(), q.value(1).toDouble()});
        q.finish();
        out.append(intake);
    }
    return out;
}

// Writes all the given intakes in one transaction, so one failure writes none of them. After that
// the day list is read again and the nutrient display is refreshed, whether or not the write
// worked.
bool TDataModulePersonal::AddDailyIntakes(const DailyIntakesT& intakes)
{
    if (!usable())
        return false;
    QString error;
    const bool ok = Database::runInTransaction(
        [&](QString* e) {
            for (const DailyIntakeT& intake : intakes)
                if (writeIntake(intake, e) < 0)
                    return false;
            return true;
        },
        &error);
    if (!ok)
        report(error);
    rereadDayList();
    m_intakeNutrientsDisplay->refresh();
    return ok;
}

// --- What the pages show --------------------------------------------------------------------

DataSetModel* TDataModulePersonal::newDayListModel(QObject* parent) const
{
    // Columns of the day list grid. Only the amount is right-aligned. The keys and the day are
    // read by the code but not shown.
    return new DataSetModel(m_dayList,
                            {{"Food/Recipe", "Food/Recipe"},
                             {"MealType", "MealType"},
                             {"Amount", "Amount", DataSetModel::Form::General, Right},
                             {"Unit", "Unit"}},
                            parent);
}

DataSetModel* TDataModulePersonal::newGoalsModel(QObject* parent) const
{
    return new DataSetModel(m_goals,
                            {{"Nutrients", "Nutrients"},
                             {"Goal", "Goal", DataSetModel::Form::General, Right},
                             {"Units", "Units"}},
                            parent);
}

DataSetModel* TDataModulePersonal::newWeightHistoryModel(QObject* parent) const
{
    return newWeightModel(m_weightHistoryDisplay, parent);
}

DataSetModel* TDataModulePersonal::newReportWeightModel(QObject* parent) const
{
    return newWeightModel(m_reportWeightHistory, parent);
}

DataSetModel* TDataModulePersonal::newAverageIntakeModel(QObject* parent) const
{
    // The Daily Average column uses the Hashes form and takes Missing_Note as its note field. The
    // goal column uses the same form without a note.
    return new DataSetModel(
        m_reportSums,
        {{"Nutr_Desc", "Nutrients"},
         {"DailyAvg", "Daily Average", DataSetModel::Form::Hashes, Qt::AlignCenter, "Missing_Note"},
         {"Nutr_Goal", "Personal Goal", DataSetModel::Form::Hashes, Qt::AlignCenter},
         {"Units", "Units"}},
        parent);
}

bool TDataModulePersonal::dayListIsEmpty() const
{
    return m_dayList->isEmpty();
}

QString TDataModulePersonal::currentIntakeName() const
{
    return m_dayList->asString("Food/Recipe");
}

QStringList TDataModulePersonal::genders() const
{
    QStringList names;
    for (int row = 0; row < m_genders->rowCount(); ++row)
        names.append(m_genders->valueAt(row, "Gender").toString());
    return names;
}

QList<QPair<QString, QVariant>> TDataModulePersonal::measurementSystems() const
{
    QList<QPair<QString, QVariant>> systems;
    for (int row = 0; row < m_measureSystems->rowCount(); ++row)
        systems.append({m_measureSystems->valueAt(row, "MeasurmentDesc").toString(),
                        m_measureSystems->valueAt(row, "MeasurementSystemID")});
    return systems;
}

// Gives the day and weight of each row the filtered report view holds, in the view's order.
QList<QPair<QDate, double>> TDataModulePersonal::reportWeightEntries() const
{
    const TableView& history = *m_reportWeightHistory;
    QList<QPair<QDate, double>> entries;
    entries.reserve(history.rowCount());
    for (int row = 0; row < history.rowCount(); ++row)
        entries.append({DateFormat::day(history.valueAt(row, "Date Entered")),
                        history.valueAt(row, "Weight").toDouble()});
    return entries;
}

// Gives one row per nutrient sum, each with its missing days from the day count.
QList<AverageIntakeRow> TDataModulePersonal::averageIntakeRows() const
{
    const QueryView& sums = *m_reportSums;
    QList<AverageIntakeRow> rows;
    rows.reserve(sums.rowCount());
    for (int row = 0; row < sums.rowCount(); ++row)
        rows.append({sums.valueAt(row, "Nutr_Desc").toString(),
                     sums.valueAt(row, "Units").toString(), sums.valueAt(row, "DailyAvg"),
                     sums.valueAt(row, "Nutr_Goal"), reportMissingDays(row)});
    return rows;
}

// --- Reports --------------------------------------------------------------------------------

void TDataModulePersonal::OpenReportViews()
{
    // Opens only the report weight history, and only when the module is open. The sums and the day
    // count are opened by reopen in ShowAverageDailyIntake.
    if (m_open && !m_reportWeightHistory->isActive() && !m_reportWeightHistory->open())
        report(m_reportWeightHistory->lastError());
}

void TDataModulePersonal::CloseReportViews()
{
    m_reportWeightHistory->close();
    m_reportSums->close();
    m_reportDays->close();
}

bool TDataModulePersonal::reportViewsOpen() const
{
    return m_reportWeightHistory->isActive();
}

// Does nothing while the module is not open. For a start S and an end E, the filter keeps stored
// text from S up to, but not including, the day after E, and then compares the entries as days
// between S and E.
void TDataModulePersonal::ShowReportWeightHistory(const QDate& start, const QDate& end)
{
    if (!m_open)
        return;
    // Both days are made by the program (ISO text), never typed: safe in the filter. The range
    // reads the period from the user's index of entries by day; the entries' days are then
    // compared as days, so an entry stored with a time of day still counts.
    const QString filter =
        QStringLiteral("\"Date Entered\" >= '%1' AND \"Date Entered\" < '%3' AND "
                       "date(\"Date Entered\") >= '%1' AND date(\"Date Entered\") <= '%2'")
            .arg(DateFormat::stored(start), DateFormat::stored(end),
                 DateFormat::stored(end.addDays(1)));
    const bool wasOpen = m_reportWeightHistory->isActive();
    const bool unchanged =
        filter == m_reportWeightHistory->filter() && m_reportWeightHistory->isFiltered();
    // A new filter re-reads an open view; a closed one reads its rows once, when it opens.
    m_reportWeightHistory->setFilter(filter);
    m_reportWeightHistory->setFiltered(true);
    // A closed view opens with the filter in place. An open view with a new filter is read again
    // by setFilter, as the comment below says.
    if (!wasOpen)
        OpenReportViews();
    else if (unchanged)
        m_reportWeightHistory->refresh(); // every showing reads the stored entries again
}

// The trend runs from the first to the last filtered entry, together with the user's current and
// target weights. With no entries, or a closed view, it gets null days and weights of 0.
WeightTrendT TDataModulePersonal::ReportWeightTrend() const
{
    const TableView& history = *m_reportWeightHistory;
    const int last = history.rowCount() - 1;
    const double current = m_people->asFloat("Weight");
    const double target = m_people->asFloat("TargetWeight");
    if (!history.isActive() || last < 0)
        return WeightTrendT::calculate(QDate(), 0, QDate(), 0, current, target);
    return WeightTrendT::calculate(DateFormat::day(history.valueAt(0, "Date Entered")),
                                   history.valueAt(0, "Weight").toDouble(),
                                   DateFormat::day(history.valueAt(last, "Date Entered")),
                                   history.valueAt(last, "Weight").toDouble(), current, target);
}

// The day count is read before the sums, because the sums' calculated fields read it. The PID is
// bound twice: for the goal subquery and for the day totals. If the count fails, the sums are not
// read.
void TDataModulePersonal::ShowAverageDailyIntake(const QDate& start, const QDate& end)
{
    if (!m_open)
        return;
    const QVariant pid = currentPersonID();
    const QString from = DateFormat::stored(start);
    const QString to = DateFormat::stored(end);
    if (!m_reportDays->reopen(CountDays, {pid, from, to})) {
        report(m_reportDays->lastError());
        return;
    }
    if (!m_reportSums->reopen(NutrientSums, {pid, pid, from, to}))
        report(m_reportSums->lastError());
}

// Divides the period sum by the days with any intake. For example, a sum of 1400 over 7 days gives
// 200. A null or zero day count gives an empty average.
QVariant TDataModulePersonal::qryReportDINutrientSumCalcFields(int row) const
{
    const QVariant days = m_reportDays->valueAt(0, "COUNT OF Date");
    if (days.isNull() || days.toDouble() == 0)
        return QVariant();
    return m_reportSums->valueAt(row, "SUM OF Nutr_Val").toDouble() / days.toDouble();
}

// For example, 7 logged days, of which 5 have a value for the nutrient, give 2 missing out of 7.
MissingValues TDataModulePersonal::reportMissingDays(int row) const
{
    const int days = m_reportDays->valueAt(0, "COUNT OF Date").toInt();
    return {days - m_reportSums->valueAt(row, "Days With Value").toInt(), days};
}

// The weight history must be filtered before its entries and trend are read, and the day count and
// sums must be reread before they are copied. While a report view is closed, its part of the
// report keeps its default value.
PeriodReport TDataModulePersonal::ReadPeriodReport(const QDate& start, const QDate& end)
{
    PeriodReport out;
    const PersonRecord person = currentPerson();
    out.person = person.Name;
    out.start = start;
    out.end = end;
    out.weightUnit = person.WeightUnit;
    out.currentWeight = person.Weight;
    out.targetWeight = person.TargetWeight;
    ShowReportWeightHistory(start, end);
    out.weights = reportWeightEntries();
    out.trend = ReportWeightTrend();
    ShowAverageDailyIntake(start, end);
    if (m_reportDays->isActive())
        out.days = m_reportDays->valueAt(0, "COUNT OF Date").toInt();
    if (m_reportSums->isActive())
        out.averages = averageIntakeRows();
    return out;
}

// --- The current user's weight history -------------------------------------------------------

WeightEntryT TDataModulePersonal::currentWeightEntry() const
{
    // Gives a default entry when the module is not open or the grid's history is closed or empty.
    // Otherwise it gives the paged view's current row.
    WeightEntryT entry;
    if (!m_open || !m_weightHistoryDisplay->isActive() || m_weightHistoryDisplay->isEmpty())
        return entry;
    entry.WID = m_weightHistoryDisplay->value("WID").toInt();
    entry.Date = DateFormat::day(m_weightHistoryDisplay->value("Date Entered"));
    entry.Weight = m_weightHistoryDisplay->value("Weight").toDouble();
    return entry;
}

// NaN fails the "> 0" test, and a weight too large to multiply by 1000 is also refused. Another
// entry of the same user on the new day blocks the change, while WID <> ? lets the entry keep its
// own day.
bool TDataModulePersonal::EditWeightEntry(int wid, const QDate& day, double weight)
{
    if (!usable())
        return false;
    if (!(weight > 0) || !std::isfinite(weight * 1000)) {
        m_prompter.message("The weight must be a number above 0");
        return false;
    }
    const int pid = currentPersonID();
    QSqlQuery q(Database::connection());
    QString error;
    // Entries are compared as days, whatever else their stored text holds; the range finds
    // the day's entries by the index.
    if (!Database::run(q,
                       "SELECT 1 FROM \"P_WeightHistory.DB\" WHERE PID = ? AND WID <> ? AND "
                       "\"Date Entered\" >= ? AND \"Date Entered\" < ? AND "
                       "date(\"Date Entered\") = ? LIMIT 1",
                       {pid, wid, DateFormat::stored(day), DateFormat::stored(day.addDays(1)),
                        DateFormat::stored(day)},
                       &error)) {
        report(error);
        return false;
    }
    if (q.next()) {
        m_prompter.message(
            QStringLiteral("There is already a weight entry on %1: a day has one entry.")
                .arg(DateFormat::shortDate(day)));
        return false;
    }
    q.finish();
    // The update also matches the PID, so a WID of another user changes nothing.
    if (!Database::run("UPDATE \"P_WeightHistory.DB\" SET \"Date Entered\" = ?, Weight = ? "
                       "WHERE WID = ? AND PID = ?",
                       {DateFormat::stored(day), weight, wid, pid}, &error)) {
        report(error);
        return false;
    }
    showWeightHistory();
    return true;
}

// Reads the current user's entry to build the confirmation text from its short date and its weight
// with the unit. A WID that is not found, or that belongs to another user, is refused before
// anything is asked.
bool TDataModulePersonal::DeleteWeightEntry(int wid)
{
    if (!usable())
        return false;
    QSqlQuery q(Database::connection());
    QString error;
    const int pid = currentPersonID();
    if (!Database::run(q,
                       "SELECT \"Date Entered\", Weight FROM \"P_WeightHistory.DB\" WHERE WID = ? "
                       "AND PID = ?",
                       {wid, pid}, &error)) {
        report(error);
        return false;
    }
    if (!q.next()) {
        m_prompter.message(RecordMessages::locateFailed("Delete Weight Entry"));
        return false;
    }
    const QString name = DateFormat::shortDate(q.value(0)) + QStringLiteral(", ") +
                         NumberFormat::withUnit(q.value(1), weightUnitOf(pid).toString());
    q.finish();
    if (!RecordMessages::confirmDelete(m_prompter, name))
        return false;
    if (!Database::run("DELETE FROM \"P_WeightHistory.DB\" WHERE WID = ?", {wid}, &error)) {
        report(error);
        return false;
    }
    showWeightHistory();
    return true;
}

// --- The wizard's user ------------------------------------------------------------------------

void TDataModulePersonal::SetUserGender(const QString& gender)
{
    // Each of these setters writes to the people view's current row, which becomes a pending
    // change until SaveUser.
    m_people->setValue("Gender", gender);
}

void TDataModulePersonal::SetUserMeasurementSystem(const QVariant& systemId)
{
    m_people->setValue("MeasurementSystem_ID", systemId);
}

void TDataModulePersonal::SetUserBirthDay(const QDate& day)
{
    // The birthday is stored in the stored day format, and only when a user row is current.
    if (hasCurrentPerson())
        m_people->setValue("BirthDay", DateFormat::stored(day));
}

void TDataModulePersonal::SetUserNumber(BodyNumber which, double value)
{
    static const char* const fields[] = {"Height", "Weight", "TargetWeight"};
    // The integer value of the enum indexes this array, so its values must be 0, 1 and 2 for
    // Height, Weight and TargetWeight.
    m_people->setValue(fields[int(which)], value);
}
