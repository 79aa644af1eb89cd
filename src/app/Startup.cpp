#include "app/Startup.h"

#include "app/DialogBackups.h"
#include "app/FormMain.h"
#include "app/MessageBoxPrompter.h"
#include "app/QtDesktopOpener.h"
#include "app/QtFileChooser.h"
#include "app/QtPrintRequester.h"
#include "app/SystemClock.h"
#include "foods/DataModuleFoods.h"
#include "foods/FoodsPage.h"
#include "foods/FoodsSubject.h"
#include "personal/DailyIntakePage.h"
#include "personal/DataModulePersonal.h"
#include "personal/PersonalInfoPage.h"
#include "personal/PersonalSubject.h"
#include "personal/ReportsPage.h"
#include "preferences/DialogPreference.h"
#include "recipes/DataModuleRecipes.h"
#include "recipes/RecipeFiles.h"
#include "recipes/RecipesPage.h"
#include "recipes/RecipesSubject.h"
#include "store/Clock.h"
#include "store/DataFolderLock.h"
#include "store/Database.h"
#include "store/Prompter.h"
#include "tools/DatabaseBackup.h"
#include "tools/FdcImport.h"
#include "tools/FdcImporter.h"
#include "tools/UserDataFolder.h"
#include "widgets/FormImageContainer.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QThread>
#include <exception>

Startup::Startup(const QString& programDir, const Seams& seams)
    : Startup(ProgramFolders::programDirectory(programDir), seams)
{}

Startup::Startup(const ProgramFolders& folders, const Seams& seams)
    : m_folders(folders), m_seams(seams)
{
    if (!m_seams.printer) {
        m_systemPrinter = std::make_unique<QtPrintRequester>();
        m_seams.printer = m_systemPrinter.get();
    }
}

Startup::~Startup()
{
    // The daily copy reads the database file through a connection of its own: it ends first.
    waitForDailyBackup();
    // Windows go before the modules whose data sets they show.
    m_backups.reset();
    m_preferences.reset();
    m_personalSubject.reset();
    m_recipesSubject.reset();
    m_foodsSubject.reset();
    m_mainWindow.reset();
    m_images.reset();
    m_personal.reset();
    m_recipeFiles.reset();
    m_recipes.reset();
    m_foods.reset();
    m_lock.reset();
}

bool Startup::create()
{
    if (m_folders.installed()) {
        QString notice;
        QString error;
        if (!UserDataFolder::prepare(m_folders.shared(), m_folders.data(), &notice, &error)) {
            m_seams.prompter.error(error);
            return false;
        }
        if (!notice.isEmpty())
            m_seams.prompter.message(notice);
    }
    const QString programDir = m_folders.data();

    // One program at a time works on a Data folder: a second would save over the first's changes
    // and keep using a database that kelora-makedata --force replaces.
    m_lock = std::make_unique<DataFolderLock>(Database::dataDirectory(programDir));
    if (m_lock->tryLock() == DataFolderLock::Result::InUse) {
        m_seams.prompter.error(
            QStringLiteral("Kelora is already running with the data in \"%1\".")
                .arg(QDir::toNativeSeparators(QFileInfo(m_lock->folder()).absoluteFilePath())));
        return false;
    }
    // A folder that is missing is reported by the food module; one that cannot be locked (a
    // file system without locks) is used all the same.
    Prompter& prompter = m_seams.prompter;

    // The order of start-up, in one place:
    // 1. The food data module defines the database name for Data/ beside the program and opens
    //    the food tables; the recipe module and its files follow.
    m_foods = std::make_unique<TDataModuleFoods>(prompter);
    m_foods->DataModuleCreate(programDir);
    m_recipes = std::make_unique<TDataModuleRecipes>(*m_foods, prompter);
    m_recipes->DataModuleCreate(programDir);
    m_recipeFiles =
        std::make_unique<TRecipeFiles>(*m_recipes, *m_foods, prompter, m_seams.fileChooser);

    // 2. The image store, which the main window's skin needs, then the main window.
    m_images = std::make_unique<TFormImageContainer>();
    m_mainWindow = std::make_unique<TFormMain>(*m_images, m_seams.desktop, m_folders.shared());
    QWidget* owner = m_mainWindow.get();

    // 3. The foods and recipes subjects with their pages (their dialogs are made when first
    //    needed) and the preference dialog the main window's link opens.
    m_foodsSubject = std::make_unique<TFoodsSubject>(*m_foods, *m_images, prompter, owner);
    m_foodsSubject->setFoodDataImport(foodDataImport());
    hostPage("Foods", m_foodsSubject->page());
    m_recipesSubject = std::make_unique<TRecipesSubject>(
        *m_recipes, *m_recipeFiles, *m_foods, *m_foodsSubject, *m_images,
        TRecipesSubject::Services{prompter, m_seams.fileChooser, m_seams.desktop, programDir,
                                  [this] { runPreferences(); }},
        owner);
    hostPage("Recipes", m_recipesSubject->page());
    m_preferences = std::make_unique<TLazy<TDialogPreference>>();
    m_preferences->setFactory([this, owner] {
        return std::make_unique<TDialogPreference>(*m_foods, *m_images, m_seams.prompter, owner);
    });
    QObject::connect(m_mainWindow.get(), &TFormMain::preferenceRequested, m_mainWindow.get(),
                     [this] { runPreferences(); });
    m_backups = std::make_unique<TLazy<TDialogBackups>>();
    m_backups->setFactory([this, programDir, owner] {
        Clock& clock = m_seams.clock;
        TDialogBackups::Service service;
        service.folder = DatabaseBackup::folder(programDir);
        service.list = [programDir] { return DatabaseBackup::list(programDir); };
        service.backUpNow = [programDir, &clock](QString* file, QString* error) {
            return DatabaseBackup::now(programDir, clock.today(), file, error);
        };
        service.restore = [programDir, &clock](const QString& file, QString* aside,
                                               QString* error) {
            return DatabaseBackup::restore(programDir, file, clock.today(), aside, error);
        };
        auto dialog = std::make_unique<TDialogBackups>(*m_images, m_seams.prompter, service, owner);
        QObject::connect(dialog.get(), &TDialogBackups::restored, owner, [this] {
            if (m_afterRestore)
                m_afterRestore();
        });
        return dialog;
    });
    QObject::connect(m_mainWindow.get(), &TFormMain::backupsRequested, m_mainWindow.get(),
                     [this] { (*m_backups)->execDialog(); });

    // 4. The personal data module, then the personal subject, whose user wizard is bound to it.
    m_personal = std::make_unique<TDataModulePersonal>(prompter, m_seams.clock);
    m_personal->DataModuleCreate(programDir);
    m_personalSubject = std::make_unique<TPersonalSubject>(
        *m_personal, *m_foods, *m_recipes, *m_foodsSubject, *m_recipesSubject, *m_images,
        TPersonalSubject::Services{prompter, m_seams.clock, m_seams.fileChooser, *m_seams.printer,
                                   [this] { runPreferences(); }},
        owner);
    hostPage("PersonalInfo", m_personalSubject->personalInfoPage());
    hostPage("DailyIntake", m_personalSubject->dailyIntakePage());
    hostPage("Reports", m_personalSubject->reportsPage());

    // 5. The main window's start-up steps, run in their numbers' order once it is first shown
    //    (it adds 1 and 4 itself).
    m_mainWindow->addStartupStep(2, [this] { foodsPage().FormShow(); });
    m_mainWindow->addStartupStep(3, [this] { recipesPage().FormShow(); });
    m_mainWindow->addStartupStep(5, [this] { dailyIntakePage().setDate(m_seams.clock.today()); });
    m_mainWindow->addStartupStep(6, [this] { recipesPage().ShowFirstTab(); });
    // The report period of the 31 days ending today, on "Weight Trend".
    m_mainWindow->addStartupStep(7, [this] { reportsPage().FormShow(m_seams.clock.today()); });
    m_mainWindow->addStartupStep(8, [this] { personalInfoPage().ChooseUserAtStart(); });
    m_mainWindow->addStartupStep(9, [this] { startDailyBackup(); });
    return true;
}

void Startup::startDailyBackup()
{
    const QString programDir = m_folders.data();
    // Nothing to copy, or a database only browsed: its folder takes no copies either.
    if (!QFileInfo(Database::databasePath(programDir)).isFile() || Database::isReadOnly())
        return;
    auto failure = std::make_shared<QString>();
    const QDate today = m_seams.clock.today();
    m_backupThread.reset(QThread::create([programDir, today, failure] {
        bool made = false;
        DatabaseBackup::daily(programDir, today, &made, failure.get());
    }));
    QObject::connect(m_backupThread.get(), &QThread::finished, m_mainWindow.get(), [this, failure] {
        if (!failure->isEmpty())
            m_seams.prompter.error(QStringLiteral("Today's backup of your data could not be "
                                                  "written: %1. Kelora goes on without it.")
                                       .arg(*failure));
    });
    m_backupThread->start(QThread::LowPriority);
}

bool Startup::waitForDailyBackup() const
{
    if (!m_backupThread)
        return false;
    m_backupThread->wait();
    return true;
}

TDialogBackups& Startup::backupsDialog() const
{
    return m_backups->get();
}

FoodDataImport Startup::foodDataImport() const
{
    // The import writes the database through a connection of its own, on the dialog's worker
    // thread, in one transaction; the program's connection reads the result afterwards.
    FoodDataImport service;
    FileChooser& chooser = m_seams.fileChooser;
    service.chooseFolder = [&chooser](const QString& caption, const QString& start) {
        return chooser.existingFolder(caption, start);
    };
    service.preview = [](const QString& folder, QMap<QString, qint64>* counts, QString* error) {
        if (!QFileInfo(folder).isDir()) {
            *error = QStringLiteral("The folder %1 does not exist.")
                         .arg(QDir::toNativeSeparators(folder));
            return false;
        }
        const QStringList missing = FdcImporter::missingFiles(folder);
        if (!missing.isEmpty()) {
            *error = QStringLiteral("The folder lacks %1: it is no FoodData Central release.")
                         .arg(missing.join(QStringLiteral(", ")));
            return false;
        }
        return FdcImporter::countRecords(folder, counts, error);
    };
    service.importedTypes = FdcImporter::importedTypes();
    const QString database = Database::databasePath(m_folders.data());
    service.run = [database](const QString& folder, const FoodDataImport::Progress& progress,
                             const FoodDataImport::Cancelled& cancelled, QStringList* report,
                             QString* error) {
        QStringList lines;
        const bool ok =
            FdcImport::intoDatabase(database, {folder}, progress, cancelled, &lines, error);
        // The folder's name heads the lines of a report over several folders; here it is one.
        if (report)
            *report = lines.mid(1);
        return ok;
    };
    return service;
}

void Startup::runPreferences()
{
    // The list is stored when the dialog is confirmed (shown again while the store refuses it,
    // so nothing chosen is lost) and restored when it is cancelled.
    while ((*m_preferences)->execConfirmed()) {
        if (m_foods->SavePreferences())
            return;
    }
    m_foods->DiscardPreferences();
}

void Startup::hostPage(const QString& name, TContentPage* page)
{
    for (QWidget* button : page->headerButtons())
        m_mainWindow->addPageHeaderButton(name, button);
    m_mainWindow->setPageHeaderLabel(name, page->headerLabel());
    page->hideOwnHeader();
    m_mainWindow->installPage(name, page);
}

TFoodsPage& Startup::foodsPage() const
{
    return *m_foodsSubject->page();
}

TRecipesPage& Startup::recipesPage() const
{
    return *m_recipesSubject->page();
}

TPersonalInfoPage& Startup::personalInfoPage() const
{
    return *m_personalSubject->personalInfoPage();
}

TDailyIntakePage& Startup::dailyIntakePage() const
{
    return *m_personalSubject->dailyIntakePage();
}

TReportsPage& Startup::reportsPage() const
{
    return *m_personalSubject->reportsPage();
}

TDialogSaveHTM& Startup::saveHtmDialog() const
{
    return m_recipesSubject->saveHtmDialog();
}

TDialogRecipe& Startup::recipeWizard() const
{
    return m_recipesSubject->recipeWizard();
}

TDialogDailyIntake& Startup::dailyIntakeDialog() const
{
    return m_personalSubject->dailyIntakeDialog();
}

void Startup::makeAllDialogs() const
{
    m_foodsSubject->makeAllDialogs();
    m_recipesSubject->makeAllDialogs();
    m_preferences->get();
    m_backups->get();
    m_personalSubject->makeAllDialogs();
}

int Startup::run(QApplication& app, const ProgramFolders& folders)
{
    // The application title is the caption of every message box (the prompter's); window titles
    // stay exactly as each window sets them.
    app.setApplicationName("Kelora");
    // The icon of every window, and the desktop entry the window belongs to (its icon in task
    // bars and docks).
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/desktop/icons/%1x%1/kelora.png").arg(size));
    app.setWindowIcon(icon);
    app.setDesktopFileName(QStringLiteral("kelora"));
    MessageBoxPrompter prompter;
    try {
        QtFileChooser fileChooser;
        QtDesktopOpener desktop;
        SystemClock clock;
        Startup startup(folders, {prompter, fileChooser, desktop, clock});
        if (!startup.create())
            return 1;
        prompter.setMainWindow(&startup.mainWindow());
        startup.setAfterRestore([&app] { app.quit(); });
        startup.mainWindow().show();
        return app.exec();
    } catch (const std::exception& e) {
        prompter.error(QString::fromUtf8(e.what()));
        return 1;
    }
}
