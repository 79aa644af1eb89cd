/*
 * Drives widgets through QTest's simulated mouse and key events, so the widgets' own event
 * handlers and signals run as they would for a user. A target that cannot be found is reported as
 * a Google Test failure instead of crashing the test.
 */
#include "support/WidgetInput.h"

#include "widgets/MenuButton.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

namespace WidgetInput {

void clickRow(QTableView* grid, const QString& text)
{
    const QAbstractItemModel* model = grid->model();
    // A grid without a model counts as having no rows.
    for (int row = 0; model && row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        if (index.data().toString() == text) {
            // Scrolling first puts the row's rectangle inside the viewport, where the click must
            // land.
            grid->scrollTo(index);
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                              grid->visualRect(index).center());
            return;
        }
    }
    ADD_FAILURE() << "no row " << text.toStdString();
}

void clickRadio(QWidget* window, const char* name)
{
    auto* radio = child<QRadioButton>(window, name);
    if (radio)
        QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
}

void retype(QLineEdit* edit, const QString& text)
{
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

void chooseByKeys(QComboBox* combo, const QString& text)
{
    // With no current item, Down selects the first one, giving a starting index to move from.
    if (combo->currentIndex() < 0)
        QTest::keyClick(combo, Qt::Key_Down);
    // At most count() presses, each stepping toward findText's index. An absent text makes
    // findText return -1, so Up is pressed every time and the check below fails.
    for (int i = 0; i < combo->count() && combo->currentText() != text; ++i)
        QTest::keyClick(combo,
                        combo->findText(text) > combo->currentIndex() ? Qt::Key_Down : Qt::Key_Up);
    EXPECT_EQ(combo->currentText(), text);
}

void chooseFromMenu(TMenuButton* button, const QString& entry)
{
    QTest::mouseClick(button, Qt::LeftButton);
    QMenu* menu = button->popupMenu();
    // On failure ASSERT_TRUE and FAIL end only this function, not the calling test.
    ASSERT_TRUE(menu->isVisible());
    for (QAction* action : menu->actions())
        if (action->text() == entry && action->isVisible()) {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
            return;
        }
    FAIL() << "no menu entry " << entry.toStdString();
}

QStringList column(const QTableView* grid, int column)
{
    QStringList out;
    for (int row = 0; grid->model() && row < grid->model()->rowCount(); ++row)
        out << grid->model()->index(row, column).data().toString();
    return out;
}

} // namespace WidgetInput
