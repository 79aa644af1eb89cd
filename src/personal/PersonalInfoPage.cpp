/*
 * The Personal Info page: header buttons to manage users and export the weight history, a profile
 * panel with the weight history grid and its entry buttons, and a goals grid. showUser refills the
 * labels whenever the data module emits shownUserChanged. Adding or editing a user goes through
 * BeginNewUser or BeginEditUser, then runWizard, then SaveUser or DiscardUser. Weight entries are
 * edited through the dialog callbacks in m_dialogs and saved or removed by the data module. The
 * dialogs are callables, and personalInfo and peopleList are checked for being set before they are
 * called.
 */
#include "personal/PersonalInfoPage.h"

#include "personal/DataModulePersonal.h"
#include "personal/WeightHistoryGrid.h"
#include "store/DataSetModel.h"
#include "store/DateFormat.h"
#include "store/FileChooser.h"
#include "store/NumberFormat.h"
#include "store/Prompter.h"
#include "store/TableView.h"
#include "widgets/GridSetup.h"
#include "widgets/LabelSetup.h"

#include <QDir>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TPersonalInfoPage::TPersonalInfoPage(TDataModulePersonal& personal, Prompter& prompter,
                                     FileChooser& fileChooser, const TFormImageContainer& images,
                                     QWidget* parent)
    : TContentPage("PersonalInfo", images, parent), m_personal(personal), m_prompter(prompter),
      m_fileChooser(fileChooser)
{
    setObjectName("PersonalInfoContent");
    // Each header button calls its click handler through a lambda that captures the page.
    addHeaderButton("btnAddPerson", "ImgCreate32", "Add New User", [this] { btnAddPersonClick(); });
    addHeaderButton("btnDeletePerson", "ImgDelete32", "Delete Current User",
                    [this] { btnDeletePersonClick(); });
    addHeaderButton("btnEditPerson", "ImgEdit32", "Edit Current User",
                    [this] { btnEditPersonClick(); });
    addHeaderButton("btnSelectUser", "ImgSelectUser32", "Select Another User",
                    [this] { btnSelectUserClick(); });
    addHeaderButton("btnExportWeightHistory", "ImgCsv32", "Export the Weight History to a CSV File",
                    [this] { btnExportWeightHistoryClick(); });
    setHeaderDescription("LabelHeaderDescriptionPersonalInfo", Description::Plain);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(10, 8, 8, 8);
    body->setSpacing(14);
    // The stretch factors share spare width between the panels, about five parts to the profile
    // and four to the goals.
    body->addWidget(buildProfile(), 5);
    body->addWidget(buildGoals(), 4);
    pageLayout()->addLayout(body, 1);

    // Connecting and then calling showUser once fills the labels at construction as well as on
    // every later change.
    connect(&personal, &TDataModulePersonal::shownUserChanged, this, &TPersonalInfoPage::showUser);
    showUser();
}

QTableView* TPersonalInfoPage::makeGrid(const QString& name, QWidget* parent)
{
    // Both grids are made with the same flags: alternating rows and no horizontal scroll bar.
    return GridSetup::create(name, parent,
                             GridSetup::AlternatingRows | GridSetup::NoHorizontalScrollBar);
}

QWidget* TPersonalInfoPage::buildProfile()
{
    auto* panel = new QWidget(this);
    panel->setObjectName("PanelProfile");
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);

    auto* form = new QGridLayout;
    form->setHorizontalSpacing(12);
    form->setVerticalSpacing(6);
    m_name = LabelSetup::value("DBTextName", panel);
    m_birthDay = LabelSetup::value("DBTextBirthDay", panel);
    m_gender = LabelSetup::value("DBTextGender", panel);
    m_height = LabelSetup::value("DBTextHeight", panel);
    // Each caption and value pair fills one row of the form, with captions in column 0 and values
    // in column 1, which takes the spare width.
    const std::pair<const char*, QLabel*> rows[] = {{"Name:", m_name},
                                                    {"Date of Birth:", m_birthDay},
                                                    {"Gender:", m_gender},
                                                    {"Height:", m_height}};
    int row = 0;
    for (const auto& [text, label] : rows) {
        form->addWidget(LabelSetup::create(text, panel, true), row, 0);
        form->addWidget(label, row, 1);
        ++row;
    }
    form->setColumnStretch(1, 1);
    layout->addLayout(form);

    auto* frame = new QFrame(panel);
    frame->setObjectName("PanelWeight");
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Sunken);
    auto* weights = new QGridLayout(frame);
    weights->setContentsMargins(10, 8, 10, 10);
    weights->setHorizontalSpacing(12);
    weights->setVerticalSpacing(6);
    m_weight = LabelSetup::value("DBTextWeight", frame);
    m_targetWeight = LabelSetup::value("DBTextTargetWeight", frame);
    weights->addWidget(LabelSetup::create("Current Weight:", frame, true), 0, 0);
    weights->addWidget(m_weight, 0, 1);
    weights->addWidget(LabelSetup::create("Target Weight:", frame, true), 1, 0);
    weights->addWidget(m_targetWeight, 1, 1);
    weights->addWidget(LabelSetup::create("Weight History:", frame, true), 2, 0, 1, 2);
    m_gridWeightHistory = makeGrid("DBGridWeightHistory", frame);
    // The weight history model is created with the grid as its parent.
    WeightHistoryGrid::show(m_gridWeightHistory,
                            m_personal.newWeightHistoryModel(m_gridWeightHistory), 80, 60);
    weights->addWidget(m_gridWeightHistory, 3, 0, 1, 2);
    weights->setRowStretch(3, 1);
    auto* entryButtons = new QHBoxLayout;
    entryButtons->setSpacing(6);
    auto* edit = new QPushButton("Edit Entry...", frame);
    edit->setObjectName("BtnEditWeightEntry");
    auto* remove = new QPushButton("Delete Entry", frame);
    remove->setObjectName("BtnDeleteWeightEntry");
    entryButtons->addWidget(edit);
    entryButtons->addWidget(remove);
    entryButtons->addStretch(1);
    weights->addLayout(entryButtons, 4, 0, 1, 2);
    connect(edit, &QPushButton::clicked, this, &TPersonalInfoPage::btnEditWeightEntryClick);
    connect(remove, &QPushButton::clicked, this, &TPersonalInfoPage::btnDeleteWeightEntryClick);
    // A double click on the grid edits the entry, like the Edit Entry button.
    connect(m_gridWeightHistory, &QTableView::doubleClicked, this,
            &TPersonalInfoPage::btnEditWeightEntryClick);
    // Enter edits the entry under the cursor and Delete removes it (see eventFilter).
    m_gridWeightHistory->installEventFilter(this);
    weights->setColumnStretch(1, 1);
    layout->addWidget(frame, 1);
    return panel;
}

QWidget* TPersonalInfoPage::buildGoals()
{
    auto* panel = new QWidget(this);
    panel->setObjectName("PanelGoals");
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(LabelSetup::create("Nutrient Goals:", panel, true));
    m_gridGoals = makeGrid("DBGridNutrientGoals", panel);
    DataSetModel* goals = m_personal.newGoalsModel(m_gridGoals);
    m_gridGoals->setModel(goals);
    goals->setSelectionModel(m_gridGoals->selectionModel());
    m_gridGoals->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_gridGoals->setColumnWidth(1, 70);
    m_gridGoals->setColumnWidth(2, 50);
    layout->addWidget(m_gridGoals, 1);
    return panel;
}

void TPersonalInfoPage::showUser()
{
    // With no user, the record is empty, so every label is blanked and the header text is cleared.
    const PersonRecord person = m_personal.currentPerson();
    m_name->setText(person.Name);
    m_birthDay->setText(DateFormat::shortDate(person.BirthDay));
    m_gender->setText(person.Gender);
    m_height->setText(NumberFormat::optionalWithUnit(person.Height, person.HeightUnit));
    m_weight->setText(NumberFormat::optionalWithUnit(person.Weight, person.WeightUnit));
    m_targetWeight->setText(NumberFormat::optionalWithUnit(person.TargetWeight, person.WeightUnit));
    setHeaderText(m_personal.hasCurrentPerson() ? "Personal Info for " + person.Name : QString());
}

// The loop ends on a successful save, which emits userSaved, or when the wizard is unset or
// returns false. Only the latter path reaches DiscardUser.
void TPersonalInfoPage::runWizard()
{
    // A save the store refuses keeps everything pending; the wizard opens again so nothing
    // typed is lost.
    while (m_dialogs.personalInfo && m_dialogs.personalInfo()) {
        if (m_personal.SaveUser()) {
            emit userSaved();
            return;
        }
    }
    m_personal.DiscardUser();
}

void TPersonalInfoPage::btnAddPersonClick()
{
    // The wizard runs only when the data module agreed to begin a new user.
    if (m_personal.BeginNewUser())
        runWizard();
}

void TPersonalInfoPage::btnDeletePersonClick()
{
    m_personal.DeleteUser();
}

void TPersonalInfoPage::btnEditPersonClick()
{
    if (m_personal.BeginEditUser())
        runWizard();
}

void TPersonalInfoPage::btnSelectUserClick()
{
    // The user is remembered and userSelected is emitted whatever the list returned, and also when
    // no list is set.
    if (m_dialogs.peopleList)
        m_dialogs.peopleList();
    m_personal.RememberCurrentUser();
    emit userSelected();
}

void TPersonalInfoPage::ChooseUserAtStart()
{
    // Nothing happens until the people table is open. With users, the last user is selected before
    // the list opens. With none, the page starts adding a user.
    if (!m_personal.peopleOpen())
        return;
    if (m_personal.hasUsers()) {
        // The list opens on the user chosen last, so Enter goes on with them.
        m_personal.SelectLastUser();
        btnSelectUserClick();
    } else
        btnAddPersonClick();
}

void TPersonalInfoPage::btnExportWeightHistoryClick()
{
    if (!m_personal.hasCurrentPerson()) {
        m_prompter.message("Choose a user first: the weight history exported is the current "
                           "user's.");
        return;
    }
    const QString name = m_personal.currentPersonName();
    // The suggested file name holds the user's name. An empty result means the chooser was
    // cancelled.
    const QString file = m_fileChooser.saveFile(FileChooser::saveRequest(
        "Export Weight History", "CSV", QStringLiteral("Weight history of %1").arg(name)));
    if (file.isEmpty())
        return;
    int entries = 0;
    if (!m_personal.ExportWeightHistory(file, &entries))
        return;
    // Entries pick their noun by count, so 1 gives "entry" and 12 gives "entries". The path is
    // shown with the platform's separators.
    m_prompter.message(QStringLiteral("The weight history of %1 (%2 %3) was written to %4.")
                           .arg(name)
                           .arg(entries)
                           .arg(entries == 1 ? QStringLiteral("entry") : QStringLiteral("entries"),
                                QDir::toNativeSeparators(file)));
}

void TPersonalInfoPage::btnEditWeightEntryClick()
{
    WeightEntryT entry = m_personal.currentWeightEntry();
    // A WID of 0 means there is no current entry to act on.
    if (entry.WID == 0) {
        m_prompter.message("No weight entry to edit");
        return;
    }
    const QString unit = m_personal.currentPerson().WeightUnit;
    // The dialog returns nullopt when cancelled. The edited date and weight are kept in entry, so
    // when the save is refused the dialog reopens with what was typed.
    while (const std::optional<WeightEntryT> edited = m_dialogs.weightEntry(entry, unit)) {
        entry.Date = edited->Date;
        entry.Weight = edited->Weight;
        if (m_personal.EditWeightEntry(entry.WID, entry.Date, entry.Weight))
            return;
    }
}

void TPersonalInfoPage::btnDeleteWeightEntryClick()
{
    const WeightEntryT entry = m_personal.currentWeightEntry();
    // A WID of 0 means there is no current entry to remove.
    if (entry.WID == 0) {
        m_prompter.message("No weight entry to delete");
        return;
    }
    m_personal.DeleteWeightEntry(entry.WID);
}

bool TPersonalInfoPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_gridWeightHistory && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The keypad modifier is accepted so that the keypad Enter, which carries it, also edits.
        // Returning true stops the grid from handling these keys itself.
        if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier) {
            switch (key->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                btnEditWeightEntryClick();
                return true;
            case Qt::Key_Delete:
                btnDeleteWeightEntryClick();
                return true;
            default:
                break;
            }
        }
    }
    // Other events and other watched objects go to the base page's filter.
    return TContentPage::eventFilter(watched, event);
}
