#pragma once

#include "tools/DatabaseBackup.h"
#include "widgets/FormTemplateDialog.h"

#include <QList>
#include <QString>
#include <functional>

class Prompter;
class QLabel;
class QStandardItemModel;
class QTableView;

// "Backups": the copies of the database the program keeps, newest first, with their day and
// size. "Back up now" (BtnBackupNow) writes today's copy; "Restore" (BtnRestore) puts the chosen
// copy back after a question, keeping the database as it is aside first, and then the program
// must start again (restored()). What the buttons do is the owner's; the dialog only shows and
// asks.
class TDialogBackups : public TFormTemplateDialog
{
    Q_OBJECT

public:
    struct Service
    {
        QString folder;
        std::function<QList<DatabaseBackup::Copy>()> list;
        std::function<bool(QString* file, QString* error)> backUpNow;
        std::function<bool(const QString& file, QString* keptAside, QString* error)> restore;
    };

    TDialogBackups(const TFormImageContainer& images, Prompter& prompter, Service service,
                   QWidget* owner = nullptr);

    QTableView* grid() const { return m_grid; }
    // Lists the copies again; the newest is chosen.
    void refresh();
    void BtnBackupNowClick();
    void BtnRestoreClick();

signals:
    // A copy was restored: the program's windows still show the rows replaced.
    void restored();

protected:
    void showEvent(QShowEvent* event) override;

private:
    Prompter& m_prompter;
    Service m_service;
    QList<DatabaseBackup::Copy> m_copies;
    QTableView* m_grid = nullptr;
    QStandardItemModel* m_model = nullptr;
};
