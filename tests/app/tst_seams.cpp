/*
 * Tests the seams through which the program shows message boxes, the print dialog and save
 * requests, and tests ModalDialogDriver itself. A handler given to the driver with whenShown runs
 * on the next modal dialog shown, inspects it and answers it, so no test waits on a user. The
 * driver also closes a dialog its handler left open and fails the test on a modal dialog that had
 * no handler.
 */
#include "app/MessageBoxPrompter.h"
#include "app/QtPrintRequester.h"
#include "store/FileChooser.h"
#include "support/ModalDialogDriver.h"
#include "widgets/CentredMessageBox.h"

#include <QAbstractButton>
#include <QDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

TEST(MessageBoxPrompter, ShowsMessagesQuestionsAndErrorsInStandardBoxes)
{
    struct Shown
    {
        QString caption;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
    };
    // The returned handler records the box's title, text, icon and buttons into shown, then clicks
    // the answer; shown is held by reference, so it must outlive the prompt call.
    auto capture = [](Shown& shown, QMessageBox::StandardButton answer) {
        return [&shown, answer](QWidget* dialog) {
            auto* box = qobject_cast<QMessageBox*>(dialog);
            ASSERT_NE(box, nullptr);
            shown = {box->windowTitle(), box->text(), box->icon(), box->standardButtons()};
            box->button(answer)->click();
        };
    };
    MessageBoxPrompter prompter;
    ModalDialogDriver driver;

    Shown message;
    driver.whenShown(capture(message, QMessageBox::Ok));
    prompter.message("Missing Group Name");
    // message and error always carry the program's own caption, while question uses the caption it
    // is given.
    EXPECT_EQ(message.caption, "Kelora - Vivanter");
    EXPECT_EQ(message.text, "Missing Group Name");
    EXPECT_EQ(message.icon, QMessageBox::NoIcon);
    EXPECT_EQ(message.buttons, QMessageBox::Ok);

    Shown error;
    driver.whenShown(capture(error, QMessageBox::Ok));
    prompter.error("unable to open database file");
    EXPECT_EQ(error.caption, "Kelora - Vivanter");
    EXPECT_EQ(error.icon, QMessageBox::Critical);

    // Both answers are tried with preset Yes, so the result has to come from the clicked button,
    // not the preset.
    for (const auto answer : {QMessageBox::Yes, QMessageBox::No}) {
        Shown question;
        driver.whenShown(capture(question, answer));
        const bool yes = prompter.question("Confirmation", "Are you sure?",
                                           Prompter::Icon::Question, Prompter::Preset::Yes);
        EXPECT_EQ(yes, answer == QMessageBox::Yes);
        EXPECT_EQ(question.caption, "Confirmation");
        EXPECT_EQ(question.text, "Are you sure?");
        EXPECT_EQ(question.icon, QMessageBox::Question);
        EXPECT_EQ(question.buttons, QMessageBox::Yes | QMessageBox::No);
    }

    // Enter answers with the preset: No for a question that deletes; Escape always says No.
    struct Key
    {
        Prompter::Preset preset;
        Qt::Key key;
        bool yes;
    };
    // Preset No with Return gives false, preset Yes with Return gives true, and Escape gives false
    // even with preset Yes.
    const Key keys[] = {{Prompter::Preset::No, Qt::Key_Return, false},
                        {Prompter::Preset::Yes, Qt::Key_Return, true},
                        {Prompter::Preset::Yes, Qt::Key_Escape, false}};
    for (const Key& k : keys) {
        SCOPED_TRACE(int(k.key));
        // k is captured by reference, which holds because the handler runs inside question during
        // this same iteration.
        driver.whenShown([&](QWidget* box) { QTest::keyClick(box, k.key); });
        EXPECT_EQ(prompter.question("Confirmation!", "Are you sure you want to delete [ Ann ]",
                                    Prompter::Icon::None, k.preset),
                  k.yes);
    }
}

TEST(MessageBoxPrompter, BoxOpensCentredOverTheDialogInUse)
{
    QWidget mainWindow;
    mainWindow.setGeometry(20, 20, 700, 500);
    mainWindow.show();
    QDialog dialog(&mainWindow);
    // Placed off the main window's centre, so a box centred on the main window would miss the
    // tolerance below.
    dialog.setGeometry(40, 300, 300, 200); // far from the main window's centre
    MessageBoxPrompter prompter;
    prompter.setMainWindow(&mainWindow);

    ModalDialogDriver driver;
    QWidget* parent = nullptr;
    QPoint centre;
    // The outer handler runs while dialog.exec shows the dialog; it registers the inner handler
    // and calls message, so the box opens nested inside the dialog's modal loop.
    driver.whenShown([&](QWidget* shown) {
        ASSERT_EQ(shown, &dialog);
        EXPECT_EQ(prompter.owner(), &dialog);
        driver.whenShown([&](QWidget* box) {
            parent = box->parentWidget();
            centre = box->frameGeometry().center();
        });
        prompter.message("Missing Group Name");
    });
    dialog.exec();
    EXPECT_EQ(parent, &dialog);
    // A tolerance of 4 in Manhattan length allows for a few pixels of frame rounding.
    EXPECT_LE((centre - dialog.frameGeometry().center()).manhattanLength(), 4)
        << centre.x() << "," << centre.y();

    // With no dialog shown and no window active, the main window.
    EXPECT_EQ(prompter.owner(), &mainWindow);
}

// A long name without blanks wraps in the box instead of being cut off: it gets a break
// opportunity after every 50 characters without a blank; blanks start the count again.
TEST(MessageBoxPrompter, LongWordsGetPlacesToBreak)
{
    // Zero-width space, inserted as the break opportunity.
    const QChar zw(0x200B);
    const QString fifty(50, 'x');
    // "[" plus 50 x counts the bracket too, so the break comes after 49 x. 100 x plus "y" gets a
    // break after each run of 50. 30 x, a blank, then 30 x never reaches 50, so nothing is
    // inserted.
    const struct
    {
        QString text, shown;
    } cases[] = {
        {"Are you sure, you want to delete [Ann]", "Are you sure, you want to delete [Ann]"},
        {fifty.left(49), fifty.left(49)},
        {"[" + fifty + "]", "[" + fifty.left(49) + zw + "x]"},
        {fifty + fifty + "y", fifty + zw + fifty + zw + "y"},
        {fifty.left(30) + " " + fifty.left(30), fifty.left(30) + " " + fifty.left(30)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TCentredMessageBox::breakable(c.text), c.shown) << c.text.toStdString();
}

// A dialog that ignores reject(): the driver must still end it.
class StubbornDialog : public QDialog
{
public:
    // Ignoring reject means Escape and reject cannot close this dialog, yet exec is still expected
    // to return Rejected.
    void reject() override {}
};

// The system's print dialog, titled with the document's name: cancelled, nothing is drawn and
// nothing is said; confirmed, the pages are drawn on the printer it set up.
TEST(QtPrintRequester, DrawsOnThePrinterOfTheConfirmedPrintDialog)
{
    QtPrintRequester printer;
    ModalDialogDriver driver;
    int painted = 0;
    // Returns true only when drawn on a QPrinter, so the second print call succeeds only on the
    // printer the dialog set up.
    const PrintRequester::Paint paint = [&](QPagedPaintDevice& device, QString*) {
        ++painted;
        return dynamic_cast<QPrinter*>(&device) != nullptr;
    };
    // A non-empty start shows that a cancelled print clears the error.
    QString error = "left over";
    driver.whenShown([](QWidget* shown) {
        ASSERT_TRUE(qobject_cast<QPrintDialog*>(shown));
        EXPECT_EQ(shown->windowTitle(), "Reports for Ann");
        QTest::keyClick(shown, Qt::Key_Escape);
    });
    EXPECT_FALSE(printer.print("Reports for Ann", paint, &error));
    EXPECT_EQ(painted, 0);
    EXPECT_TRUE(error.isEmpty());

    QTemporaryDir dir;
    driver.whenShown([&](QWidget* shown) {
        auto* dialog = qobject_cast<QPrintDialog*>(shown);
        ASSERT_TRUE(dialog);
        // An output file name makes the printer write a PDF into the temporary folder instead of
        // printing on paper.
        dialog->printer()->setOutputFileName(dir.filePath("out.pdf"));
        dialog->done(QDialog::Accepted);
    });
    EXPECT_TRUE(printer.print("Reports for Ann", paint, &error));
    EXPECT_EQ(painted, 1);
    // Counts the dialog cancelled above and the dialog confirmed here.
    EXPECT_EQ(driver.handled(), 2);
}

// A save request of a kind of file offers a name that stays in the folder the user chose, however
// the user or recipe it names is spelt.
TEST(FileChooser, SaveRequestOfAKindOffersANameWithoutFolders)
{
    // The slash, the colon and the quotes each become "-", blanks and commas stay, and the suffix
    // comes from the kind.
    const FileChooser::Request pdf =
        FileChooser::saveRequest("Save as PDF", "PDF", "Reports of Ann/Bob, 1 Mar: \"x\"");
    EXPECT_EQ(pdf.caption, "Save as PDF");
    EXPECT_EQ(FileChooser::dialogFilter(pdf.filter), "PDF File (*.pdf)");
    EXPECT_EQ(pdf.defaultSuffix, "pdf");
    EXPECT_EQ(pdf.fileName, "Reports of Ann-Bob, 1 Mar- -x-.pdf");
    // Backslash, "*", "?", "<", ">" and "|" are replaced the same way.
    EXPECT_EQ(FileChooser::saveRequest("c", "CSV", "a\\b*c?d<e>f|g").fileName, "a-b-c-d-e-f-g.csv");
}

TEST(ModalDialogDriver, ClosesADialogItsHandlerLeftOpen)
{
    StubbornDialog dialog;
    ModalDialogDriver driver;
    bool seen = false;
    driver.whenShown([&](QWidget* shown) { seen = shown == &dialog; });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_TRUE(seen);
    EXPECT_FALSE(dialog.isVisible());
}

TEST(ModalDialogDriver, FailsAndClosesAnUnexpectedDialog)
{
    // Static because the statement of EXPECT_NONFATAL_FAILURE cannot refer to local non-static
    // variables.
    static QDialog* dialog = nullptr;
    QDialog unexpected;
    unexpected.setWindowTitle("Surprise");
    dialog = &unexpected;
    EXPECT_NONFATAL_FAILURE(
        {
            ModalDialogDriver driver(std::chrono::milliseconds(50));
            dialog->exec();
        },
        "Unexpected modal dialog: Surprise");
    EXPECT_FALSE(unexpected.isVisible());
}

} // namespace
