#pragma once

#include "personal/Person.h"
#include "widgets/ContentPage.h"

#include <functional>
#include <optional>

class FileChooser;
class Prompter;
class QLabel;
class QTableView;
class TDataModulePersonal;
class TFormImageContainer;

// The Personal Info page: the current user's profile (name, date of birth, gender, height), the
// current and target weight with the weight history, and the nutrient goals, all read-only and
// following the current user. Its header actions add, delete, edit and select users (the dialogs
// are run through the runners given by start-up, each returning true when it was confirmed) and
// export the weight history (btnExportWeightHistory). Below the weight history,
// BtnEditWeightEntry ("Edit Entry...", or a double click or Enter on an entry) and
// BtnDeleteWeightEntry ("Delete Entry", or the Delete key) correct the history.
class TPersonalInfoPage : public TContentPage
{
    Q_OBJECT

public:
    struct DialogRunners
    {
        std::function<bool()> personalInfo; // the user's information wizard
        std::function<bool()> peopleList;   // Select User
        // Edit Weight Entry showing an entry with its unit: the entry as confirmed, or none.
        std::function<std::optional<WeightEntryT>(const WeightEntryT&, const QString&)> weightEntry;
    };

    TPersonalInfoPage(TDataModulePersonal& personal, Prompter& prompter, FileChooser& fileChooser,
                      const TFormImageContainer& images, QWidget* parent = nullptr);

    void setDialogRunners(const DialogRunners& runners) { m_dialogs = runners; }

    // Add New User: a new user in the wizard; confirmed, the user is stored and becomes current.
    void btnAddPersonClick();
    // Delete Current User, after the question.
    void btnDeletePersonClick();
    // Edit Current User in the wizard.
    void btnEditPersonClick();
    // Select Another User: the Select User dialog; afterwards userSelected() is emitted.
    void btnSelectUserClick();
    // Export the Weight History: the file in a save dialog, then the current user's weight
    // history written there as CSV.
    void btnExportWeightHistoryClick();
    // The weight history entry chosen: edited in Edit Weight Entry (shown again with what was
    // typed while the data module refuses it), or deleted after the question.
    void btnEditWeightEntryClick();
    void btnDeleteWeightEntryClick();
    // Start-up: Add New User when no user is stored, otherwise Select Another User.
    void ChooseUserAtStart();

signals:
    // Select Another User closed: pages that list the current user's data read them again.
    void userSelected();
    // The user wizard's changes were stored.
    void userSaved();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildProfile();
    QWidget* buildGoals();
    QTableView* makeGrid(const QString& name, QWidget* parent);
    void runWizard();
    void showUser();

    TDataModulePersonal& m_personal;
    Prompter& m_prompter;
    FileChooser& m_fileChooser;
    DialogRunners m_dialogs;

    QLabel* m_name = nullptr;
    QLabel* m_birthDay = nullptr;
    QLabel* m_gender = nullptr;
    QLabel* m_height = nullptr;
    QLabel* m_weight = nullptr;
    QLabel* m_targetWeight = nullptr;
    QTableView* m_gridWeightHistory = nullptr;
    QTableView* m_gridGoals = nullptr;
};
