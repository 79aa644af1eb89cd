/*
 * Shows a user's reports over a chosen date range in three tabs: the weight trend with its
 * history, weekly change and chart, and the average daily intake as a table and as a bar chart.
 * The data module holds the report views. Showing the page computes the current tab's report,
 * hiding it closes the views, and while they are closed computeReport() does nothing. So changes
 * to the dates, the tab or "My Nutrients" only lead to a new computation while the page is
 * visible. The two date pickers keep the start on or before the end, and saving as PDF or printing
 * reads the period report once and writes it through the same document callback.
 */
#include "personal/ReportsPage.h"

#include "foods/DataModuleFoods.h"
#include "personal/AverageIntakeChart.h"
#include "personal/DataModulePersonal.h"
#include "personal/PeriodReport.h"
#include "personal/PeriodReportDocument.h"
#include "personal/WeightHistoryGrid.h"
#include "personal/WeightTrendChart.h"
#include "store/DataSetModel.h"
#include "store/DateFormat.h"
#include "store/FileChooser.h"
#include "store/NumberFormat.h"
#include "store/Prompter.h"
#include "store/QueryView.h"
#include "store/TableView.h"
#include "widgets/EmptyListNotice.h"
#include "widgets/GridSetup.h"
#include "widgets/LabelSetup.h"
#include "widgets/NoteMarkDelegate.h"
#include "widgets/ReportDocument.h"
#include "widgets/ReportOutput.h"

#include <QDateEdit>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// A sunken styled panel, named so it can be found by object name; the two boxes above the weight
// chart use it.
QFrame* framed(const QString& name, QWidget* parent)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Sunken);
    return frame;
}

// Both report pickers are made here, with a calendar popup and the short date pattern.
QDateEdit* datePicker(const QString& name, QWidget* parent)
{
    auto* picker = new QDateEdit(parent);
    picker->setObjectName(name);
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(DateFormat::shortPattern());
    // A day typed in is taken when it is complete (Enter, leaving the box, arrow keys), not at
    // each digit, so half-typed days neither move the other picker nor recompute the report.
    picker->setKeyboardTracking(false);
    return picker;
}

} // namespace

TReportsPage::TReportsPage(TDataModulePersonal& personal, TDataModuleFoods& foods,
                           Prompter& prompter, FileChooser& fileChooser, PrintRequester& printer,
                           const TFormImageContainer& images,
                           std::function<void()> choosePreferences, QWidget* parent)
    : TContentPage("Reports", images, parent), m_personal(personal), m_foods(foods),
      m_prompter(prompter), m_fileChooser(fileChooser), m_printer(printer),
      m_choosePreferences(std::move(choosePreferences))
{
    setObjectName("ReportsContent");
    addHeaderButton("btnSaveReportsPdf", "ImgPdf32", "Save the Reports as a PDF File",
                    [this] { btnSaveReportsPdfClick(); });
    addHeaderButton("btnPrintReports", "ImgPrint32", "Print the Reports",
                    [this] { btnPrintReportsClick(); });
    setHeaderDescription("LabelHeaderDescriptionReports", Description::Plain);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(8, 6, 8, 6);
    body->setSpacing(6);
    body->addWidget(buildPeriodBar());
    // The tabs are added in the order that WeightTrend and AverageGraph are compared against
    // through currentIndex(), so reordering them changes which report each index computes.
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName("PageControlReport");
    m_tabs->addTab(buildWeightTrendPage(), "Weight Trend");
    m_tabs->addTab(buildTablePage(), "AVG DI Summary - Table View");
    m_tabs->addTab(buildGraphPage(), "AVG DI Summary - Graph View");
    body->addWidget(m_tabs, 1);
    pageLayout()->addLayout(body, 1);

    // These are connected only after the pickers and tabs exist; FormShow blocks these same
    // senders while it sets the defaults.
    connect(m_startDate, &QDateEdit::dateChanged, this, &TReportsPage::ReportStartDateChange);
    connect(m_endDate, &QDateEdit::dateChanged, this, &TReportsPage::ReportEndDateChange);
    connect(m_tabs, &QTabWidget::currentChanged, this, &TReportsPage::PageControlReportChange);
    // A user change updates only the header text here; the figures follow on the next computation.
    connect(&personal, &TDataModulePersonal::currentUserChanged, this, &TReportsPage::showUser);
    showUser();
    // "My Nutrients" chosen or changed: the notices come or go, and a shown report is computed
    // again for the new list.
    connect(&foods, &TDataModuleFoods::preferredNutrientsChanged, this, [this] {
        showMyNutrientsNotices();
        computeReport();
    });
    // This must run after buildTablePage and buildGraphPage, because it toggles the notices and
    // views they create.
    showMyNutrientsNotices();
}

void TReportsPage::showMyNutrientsNotices()
{
    // On each of the two nutrient tabs exactly one of notice and report is visible: an empty list
    // shows the notices and hides the table and the chart's scroll area.
    const bool empty = !m_foods.hasPreferredNutrients();
    m_tableNotice->setVisible(empty);
    m_gridAverage->setVisible(!empty);
    m_graphNotice->setVisible(empty);
    m_graphScroll->setVisible(!empty);
}

QWidget* TReportsPage::buildPeriodBar()
{
    auto* bar = new QFrame(this);
    bar->setObjectName("PanelReportPeriod");
    bar->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(10, 4, 10, 4);
    layout->setSpacing(6);
    layout->addWidget(LabelSetup::create("Set the Date Range for this report ", bar, true));
    layout->addSpacing(12);
    m_startDate = datePicker("ReportStartDate", bar);
    m_endDate = datePicker("ReportEndDate", bar);
    QLabel* start = LabelSetup::create("Start Date", bar);
    start->setBuddy(m_startDate);
    QLabel* end = LabelSetup::create("End Date", bar);
    end->setBuddy(m_endDate);
    layout->addWidget(start);
    layout->addWidget(m_startDate);
    layout->addSpacing(12);
    layout->addWidget(end);
    layout->addWidget(m_endDate);
    layout->addStretch(1);
    return bar;
}

QWidget* TReportsPage::buildWeightTrendPage()
{
    auto* page = new QWidget;
    page->setObjectName("WeightTrendPage");
    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(8);

    // On the left, the period's weight history.
    auto* history = new QVBoxLayout;
    history->setSpacing(4);
    history->addWidget(LabelSetup::create("Weight History", page, true));
    // The weight history grid keeps a fixed width, so the weekly change, the weights and the chart
    // take all the remaining width.
    m_gridWeightTrend = GridSetup::create(
        "DBGridWeightTrend", page, GridSetup::AlternatingRows | GridSetup::NoHorizontalScrollBar);
    WeightHistoryGrid::show(m_gridWeightTrend, m_personal.newReportWeightModel(m_gridWeightTrend),
                            52, 34);
    m_gridWeightTrend->setFixedWidth(188);
    history->addWidget(m_gridWeightTrend, 1);
    layout->addLayout(history);

    // On the right, the weekly change, the weights, the weeks left and the chart.
    auto* right = new QVBoxLayout;
    right->setSpacing(6);
    auto* areas = new QHBoxLayout;
    areas->setSpacing(8);

    QFrame* change = framed("PanelAvgWeight", page);
    auto* changeLayout = new QGridLayout(change);
    changeLayout->setContentsMargins(10, 6, 10, 6);
    changeLayout->setVerticalSpacing(2);
    changeLayout->addWidget(LabelSetup::create("Average Weight Loss/Gain Per week ", change, true),
                            0, 0, 1, 3);
    QLabel* note = LabelSetup::create("Calculated based on the selected period only", change);
    QFont small = note->font();
    small.setItalic(true);
    note->setFont(small);
    changeLayout->addWidget(note, 1, 0, 1, 3);
    m_avgWeight = LabelSetup::value("lblAvgWeight", change);
    QFont large = m_avgWeight->font();
    large.setBold(true);
    // The weekly change is shown in bold, three points larger than the label's own font.
    large.setPointSizeF(large.pointSizeF() + 3);
    m_avgWeight->setFont(large);
    m_avgWeightUnit = LabelSetup::value("lblAvgWeightUnit", change);
    changeLayout->addWidget(m_avgWeight, 2, 0);
    changeLayout->addWidget(m_avgWeightUnit, 2, 1, Qt::AlignLeft | Qt::AlignBottom);
    changeLayout->setColumnStretch(2, 1);
    areas->addWidget(change, 3);

    QFrame* weights = framed("PanelReportWeights", page);
    auto* weightsLayout = new QGridLayout(weights);
    weightsLayout->setContentsMargins(10, 6, 10, 6);
    weightsLayout->setHorizontalSpacing(10);
    m_currentWeight = LabelSetup::value("lblCurrentWeight", weights);
    m_targetWeight = LabelSetup::value("lblTargetWeight", weights);
    weightsLayout->addWidget(LabelSetup::create("Current Weight:", weights, true), 0, 0);
    weightsLayout->addWidget(m_currentWeight, 0, 1);
    weightsLayout->addWidget(LabelSetup::create("Target Weight:", weights, true), 1, 0);
    weightsLayout->addWidget(m_targetWeight, 1, 1);
    weightsLayout->setColumnStretch(1, 1);
    areas->addWidget(weights, 2);
    right->addLayout(areas);

    auto* weeks = new QHBoxLayout;
    weeks->setSpacing(4);
    weeks->setContentsMargins(2, 0, 0, 0);
    weeks->addWidget(LabelSetup::create("Base on the above average you need ", page));
    m_weeksLeft = LabelSetup::value("lblWeeksLeft", page);
    QFont boldValue = m_weeksLeft->font();
    boldValue.setBold(true);
    m_weeksLeft->setFont(boldValue);
    weeks->addWidget(m_weeksLeft);
    weeks->addWidget(LabelSetup::create("weeks to achieve your target weight", page));
    weeks->addStretch(1);
    right->addLayout(weeks);

    m_weightChart = new TWeightTrendChart(page);
    right->addWidget(m_weightChart, 1);
    layout->addLayout(right, 1);
    return page;
}

QWidget* TReportsPage::buildTablePage()
{
    auto* page = new QWidget;
    page->setObjectName("AVGDITablePage");
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(6, 6, 6, 6);
    m_gridAverage = GridSetup::create(
        "DBGridAVGDI", page, GridSetup::AlternatingRows | GridSetup::NoHorizontalScrollBar);
    // The data module creates the model with the grid as its parent, and the model then gets the
    // grid's selection model, which belongs to this model only after setModel has run.
    DataSetModel* model = m_personal.newAverageIntakeModel(m_gridAverage);
    m_gridAverage->setModel(model);
    model->setSelectionModel(m_gridAverage->selectionModel());
    // The first column stretches over the spare width, and the other three columns have fixed
    // widths.
    m_gridAverage->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_gridAverage->setColumnWidth(1, 120);
    m_gridAverage->setColumnWidth(2, 120);
    m_gridAverage->setColumnWidth(3, 70);
    // An average over days that lack some intake's value is marked, the count in its tip.
    m_gridAverage->setItemDelegateForColumn(1, new TNoteMarkDelegate(m_gridAverage));
    m_tableNotice = myNutrientsNotice("NoticeMyNutrientsTable", page);
    // At the top of the tab, as wide as the table, never stretched over the whole tab.
    layout->addWidget(m_tableNotice, 0, Qt::AlignTop);
    layout->addWidget(m_gridAverage);
    return page;
}

TEmptyListNotice* TReportsPage::myNutrientsNotice(const QString& name, QWidget* page)
{
    auto* notice = new TEmptyListNotice(
        name,
        "\"My Nutrients\" is empty, so there is no nutrient to report. The average daily "
        "intake is reported for the nutrients of that list: choose them in the preferences.",
        "BtnChooseMyNutrients", "Choose My Nutrients...", page);
    // The preference runner may be an empty function, so it is checked before it is called.
    connect(notice, &TEmptyListNotice::actionRequested, this, [this] {
        if (m_choosePreferences)
            m_choosePreferences();
    });
    return notice;
}

QWidget* TReportsPage::buildGraphPage()
{
    auto* page = new QWidget;
    page->setObjectName("AVGDIGraphPage");
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    // Many nutrients make the chart taller than the page: it scrolls, and each pair of bars
    // stays readable.
    m_graphScroll = new QScrollArea(page);
    m_graphScroll->setObjectName("ScrollBoxChart1");
    m_graphScroll->setFrameShape(QFrame::NoFrame);
    // widgetResizable keeps the chart as wide as the viewport; with the horizontal bar turned off,
    // only vertical scrolling remains.
    m_graphScroll->setWidgetResizable(true);
    m_graphScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_averageChart = new TAverageIntakeChart;
    m_graphScroll->setWidget(m_averageChart);
    m_graphNotice = myNutrientsNotice("NoticeMyNutrientsGraph", page);
    layout->addWidget(m_graphNotice, 0, Qt::AlignTop);
    layout->addWidget(m_graphScroll);
    return page;
}

// Sets the default period, from 30 days before today up to today, and the Weight Trend tab. For
// example, with today the 31st, the start is the 1st. The blockers keep the three setters from
// emitting their change signals, so no report is computed from half-set values.
void TReportsPage::FormShow(const QDate& today)
{
    // Nothing is computed yet: the report is computed when the page is shown.
    const QSignalBlocker blockStart(m_startDate);
    const QSignalBlocker blockEnd(m_endDate);
    const QSignalBlocker blockTabs(m_tabs);
    m_startDate->setDate(today.addDays(-30));
    m_endDate->setDate(today);
    m_tabs->setCurrentIndex(WeightTrend);
}

void TReportsPage::pageShown()
{
    // Showing the page computes the current tab's report from the start, including the views that
    // hiding closed.
    BtnReportClick();
}

void TReportsPage::pageHidden()
{
    // With the views closed, computeReport() returns at once until the page is shown again.
    m_personal.CloseReportViews();
}

void TReportsPage::BtnReportClick()
{
    // The header is brought up to date first, since a user change while the page was hidden only
    // changed the data module.
    showUser();
    // The weight trend opens the report views with the period's filter, so the weight history
    // is read once.
    if (m_tabs->currentIndex() == WeightTrend) {
        showWeightTrend();
        return;
    }
    // The nutrient tabs open the views explicitly before the average is computed.
    m_personal.OpenReportViews();
    showAverageDailyIntake();
}

void TReportsPage::ReportStartDateChange()
{
    // A start after the end pulls the end to the same day: moving the start to the 20th with the
    // end on the 15th makes both the 20th. The blocker keeps ReportEndDateChange from running and
    // computing the report a second time.
    if (m_startDate->date() > m_endDate->date()) {
        const QSignalBlocker block(m_endDate);
        m_endDate->setDate(m_startDate->date());
    }
    computeReport();
}

void TReportsPage::ReportEndDateChange()
{
    // This mirrors the start rule: an end before the start pulls the start down to it, with the
    // start's signal blocked so the report is computed once.
    if (m_endDate->date() < m_startDate->date()) {
        const QSignalBlocker block(m_startDate);
        m_startDate->setDate(m_endDate->date());
    }
    computeReport();
}

void TReportsPage::PageControlReportChange()
{
    // A tab switch computes the report again, which is how the graph is drawn when its own tab is
    // chosen.
    computeReport();
}

QDate TReportsPage::startDate() const
{
    return m_startDate->date();
}

QDate TReportsPage::endDate() const
{
    return m_endDate->date();
}

void TReportsPage::computeReport()
{
    // Nothing is computed while the page is not shown (its views are closed then).
    if (!m_personal.reportViewsOpen())
        return;
    if (m_tabs->currentIndex() == WeightTrend)
        showWeightTrend();
    else
        showAverageDailyIntake();
}

void TReportsPage::showWeightTrend()
{
    // The period is handed to the data module first; the trend and the chart entries below are
    // read after that call.
    m_personal.ShowReportWeightHistory(startDate(), endDate());
    // The person is read again on each computation, so the weights and the unit follow the current
    // user, and the same unit labels the weekly change.
    const PersonRecord person = m_personal.currentPerson();
    const QString unit = person.WeightUnit;

    const WeightTrendT trend = m_personal.ReportWeightTrend();
    m_avgWeight->setText(trend.weeklyText());
    m_avgWeightUnit->setText(unit);
    m_weeksLeft->setText(trend.weeksLeftText());
    m_currentWeight->setText(NumberFormat::optionalWithUnit(person.Weight, unit));
    m_targetWeight->setText(NumberFormat::optionalWithUnit(person.TargetWeight, unit));

    m_weightChart->setEntries(m_personal.reportWeightEntries());
}

void TReportsPage::showAverageDailyIntake()
{
    m_personal.ShowAverageDailyIntake(startDate(), endDate());
    // The table follows the sums by itself; the chart is drawn again only on its own tab (the
    // tab, once chosen, computes the report again).
    if (m_tabs->currentIndex() != AverageGraph)
        return;
    m_averageChart->setRows(m_personal.averageIntakeRows());
}

bool TReportsPage::readReport(PeriodReport* report)
{
    // Without a current user the action ends with a message and the caller stops; otherwise the
    // report is returned through the pointer, and callers use it only when true comes back.
    if (!m_personal.hasCurrentPerson()) {
        m_prompter.message("Choose a user first: the reports are the current user's.");
        return false;
    }
    *report = m_personal.ReadPeriodReport(startDate(), endDate());
    // The views now hold both reports of the period: the chosen tab shows its own again.
    computeReport();
    return true;
}

void TReportsPage::btnSaveReportsPdfClick()
{
    PeriodReport report;
    if (!readReport(&report))
        return;
    // The suggested file name holds the user's name and the period's days in ISO form, while the
    // confirmation below shows them in the short display pattern.
    const QString file = m_fileChooser.saveFile(
        FileChooser::saveRequest("Save the Reports as PDF", "PDF",
                                 QStringLiteral("Reports of %1, %2 to %3")
                                     .arg(report.person, report.start.toString(Qt::ISODate),
                                          report.end.toString(Qt::ISODate))));
    // An empty name means the save dialog gave no file, so nothing is written.
    if (file.isEmpty())
        return;
    QString error;
    // The document is written through a callback, so the same PeriodReportDocument::write serves
    // both the PDF and the printer; on failure the error text is shown and no confirmation
    // follows.
    if (!ReportOutput::savePdf(
            file, PeriodReportDocument::title(report),
            [&](ReportDocument& document) { PeriodReportDocument::write(report, document); },
            &error)) {
        m_prompter.message(error);
        return;
    }
    m_prompter.message(QStringLiteral("The reports of %1 from %2 to %3 were saved to %4.")
                           .arg(report.person, DateFormat::shortDate(report.start),
                                DateFormat::shortDate(report.end), QDir::toNativeSeparators(file)));
}

void TReportsPage::btnPrintReportsClick()
{
    PeriodReport report;
    if (!readReport(&report))
        return;
    QString error;
    // A failed print that carries error text is reported; a failure with empty text shows nothing,
    // and success has no confirmation.
    if (!ReportOutput::print(
            m_printer, PeriodReportDocument::title(report),
            [&](ReportDocument& document) { PeriodReportDocument::write(report, document); },
            &error) &&
        !error.isEmpty())
        m_prompter.message(error);
}

void TReportsPage::showUser()
{
    // With no current user the header text is cleared rather than left naming the previous user.
    setHeaderText(m_personal.hasCurrentPerson() ? "Report(s) for " + m_personal.currentPersonName()
                                                : QString());
}
