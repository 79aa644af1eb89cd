/*
 * Shows the backup copies the service lists and lets the user write a new copy or restore a chosen
 * one. The service supplies the folder shown in the intro, the list of copies, and the back-up and
 * restore actions. The prompter carries every confirmation and message. refresh rebuilds the grid
 * on each show and after a backup, keeping m_copies in row order so that a selected row indexes
 * its copy. A successful restore confirms the dialog and then emits restored.
 */
#include "app/DialogBackups.h"

#include "store/Prompter.h"
#include "widgets/GraphicButton.h"
#include "widgets/GridSetup.h"

#include <QDir>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLocale>
#include <QStandardItemModel>
#include <QTableView>

namespace {

// "Thu 10 Dec 2026", whatever the system's language: the program's texts are English.
QString dayText(const QDate& day)
{
    return QLocale::c().toString(day, QStringLiteral("ddd d MMM yyyy"));
}

} // namespace

TDialogBackups::TDialogBackups(const TFormImageContainer& images, Prompter& prompter,
                               Service service, QWidget* owner)
    : TFormTemplateDialog(images, owner), m_prompter(prompter), m_service(std::move(service))
{
    setObjectName("DialogBackups");
    setDialogTitle("Backups");
    setDialogSize(460, 400);
    QWidget* area = contentArea();

    auto* intro = new QLabel(area);
    intro->setObjectName("LabelBackupsFolder");
    intro->setWordWrap(true);
    intro->setText(QStringLiteral("A copy of your data is made at the first start of each day; "
                                  "the last 7 days and 4 weeks are kept in %1.")
                       .arg(QDir::toNativeSeparators(m_service.folder)));
    setTextColor(intro, Qt::white);
    // Positions are fixed pixels in the content area: text across the top, the grid at the left
    // below it, buttons at x 290 and their captions from x 330.
    intro->setGeometry(8, 6, area->width() - 16, 44);

    m_grid = GridSetup::create("GridBackups", area, GridSetup::StretchLastColumn);
    m_grid->setGeometry(8, 56, 270, area->height() - 64);
    m_model = new QStandardItemModel(0, 2, this);
    m_model->setHorizontalHeaderLabels({"Day", "Size"});
    m_grid->setModel(m_model);
    m_grid->setColumnWidth(0, 150);
    bindEscape(m_grid);

    // Each button gets a caption label to its right, set as its buddy. The lambda returns the
    // button so its click can be connected.
    const auto addButton = [&](const char* name, const char* picture, const QString& caption,
                               const QString& hint, int top) {
        auto* button = TGraphicButton::fromStore(images, picture, name, hint, area);
        button->move(290, top);
        auto* label = new QLabel(caption, area);
        setTextColor(label, Qt::white);
        label->setGeometry(330, top, area->width() - 338, 32);
        label->setBuddy(button);
        return button;
    };
    connect(addButton("BtnBackupNow", "ImgSave32", "Back up now",
                      "Write a copy of your data as it is now", 56),
            &TGraphicButton::clicked, this, &TDialogBackups::BtnBackupNowClick);
    connect(addButton("BtnRestore", "ImgLoad32", "Restore",
                      "Replace your data with the copy chosen in the list", 98),
            &TGraphicButton::clicked, this, &TDialogBackups::BtnRestoreClick);

    // Nothing to confirm or cancel: OK closes the dialog.
    btnCancel()->hide();
    const int bottom = area->height() - 56;
    // OK and Cancel are given the same spot; Cancel is hidden, so only OK shows there.
    placeOkCancel(QPoint(area->width() - 56, bottom), QPoint(area->width() - 56, bottom));
}

void TDialogBackups::showEvent(QShowEvent* event)
{
    // The list is read again each time the dialog appears, so copies made since the last showing
    // are included.
    refresh();
    m_grid->setFocus();
    TFormTemplateDialog::showEvent(event);
}

void TDialogBackups::refresh()
{
    m_copies = m_service.list();
    // Rows are cleared and rebuilt from m_copies, so index i of m_copies stays row i;
    // BtnRestoreClick depends on that.
    m_model->removeRows(0, m_model->rowCount());
    for (const DatabaseBackup::Copy& copy : m_copies) {
        auto* size = new QStandardItem(
            QLocale::c().formattedDataSize(copy.size, 1, QLocale::DataSizeTraditionalFormat));
        size->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_model->appendRow({new QStandardItem(dayText(copy.day)), size});
    }
    // The first row is selected when there is one, so Restore works without a click; an empty list
    // leaves nothing selected.
    if (!m_copies.isEmpty())
        m_grid->selectRow(0);
}

void TDialogBackups::BtnBackupNowClick()
{
    QString file;
    QString error;
    if (!m_service.backUpNow(&file, &error)) {
        m_prompter.error(error + QLatin1Char('.'));
        return;
    }
    // The list is refreshed before the message, so the new copy already shows behind it.
    refresh();
    m_prompter.message(QStringLiteral("A copy of your data was written to %1.")
                           .arg(QDir::toNativeSeparators(file)));
}

void TDialogBackups::BtnRestoreClick()
{
    const QModelIndexList chosen = m_grid->selectionModel()->selectedRows();
    // No selection, or a row past the end of m_copies, gives a hint instead of a restore.
    if (chosen.isEmpty() || chosen.first().row() >= m_copies.size()) {
        m_prompter.message("Choose the copy to restore in the list first.");
        return;
    }
    const DatabaseBackup::Copy copy = m_copies.at(chosen.first().row());
    // Declining leaves the data and the dialog as they are.
    if (!m_prompter.question("Restore Backup",
                             QStringLiteral("Replace your data with the copy of %1? Your data as "
                                            "it is now is kept aside first. Kelora closes "
                                            "afterwards; start it again to go on with the "
                                            "restored data.")
                                 .arg(dayText(copy.day)),
                             Prompter::Icon::Warning, Prompter::Preset::No))
        return;
    QString aside;
    QString error;
    if (!m_service.restore(copy.path, &aside, &error)) {
        m_prompter.error(error + QLatin1Char('.'));
        return;
    }
    m_prompter.message(QStringLiteral("The copy of %1 was restored. Your data as it was is kept "
                                      "as %2. Kelora closes now; start it again.")
                           .arg(dayText(copy.day), QDir::toNativeSeparators(aside)));
    // The dialog is confirmed first; restored then tells the connected code that the data was
    // replaced.
    confirmDialog();
    emit restored();
}
