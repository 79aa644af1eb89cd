/*
 * Tests for the store layer: the program directory's database and its single connection, key
 * allocation, table views with pending changes, master and detail views, lookups, filters and
 * calculated fields, bound and paged query views, grid models, the connection's text functions,
 * and the record message texts. StoreTest builds the database file under a temporary program
 * directory through its own named Qt connection, closes and removes that connection, and only then
 * defines the Database on the directory. Each test's views then read and write through
 * Database::connection(), and TearDown undefines it so that the next test's define takes its new
 * directory.
 */
#include "store/DataSetModel.h"
#include "store/Database.h"
#include "store/KeyAllocator.h"
#include "store/QueryView.h"
#include "store/RecordMessages.h"
#include "store/TableView.h"
#include "support/ScriptedPrompter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A program directory with a small database: groups (keyed, pending changes) and items that
// follow a group, plus a history table without a key.
class StoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Database::define refuses a directory without Data or without the database file (see
        // MissingOrForeignDatabaseIsRefusedWithAMessage), so the layout has to be in place before
        // define is called.
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkpath("Data"));
        layOut(dir.path());
        QString error;
        ASSERT_TRUE(Database::define(dir.path(), &error)) << error.toStdString();
    }
    // Without undefine, the next test's define would keep this test's directory, which is already
    // deleted, because define only reports the name it already has.
    void TearDown() override { Database::undefine(); }

    // Static, so it can lay out any program directory. The inner block destroys the QSqlDatabase
    // handle before removeDatabase, which Qt otherwise warns about as a connection still in use.
    static void layOut(const QString& programDir)
    {
        QDir(programDir).mkpath("Data");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "layout");
            db.setDatabaseName(Database::databasePath(programDir));
            ASSERT_TRUE(db.open());
            QSqlQuery q(db);
            // The largest group code is 20, so new keys start at 21. The four items take Item_ID 1
            // to 4, so the next one gets 5. The 'stray' item's code 99 matches no group, and
            // Hist.DB has no key at all.
            for (const char* sql :
                 {"CREATE TABLE \"GRP.DB\" (\"Code\" INTEGER PRIMARY KEY, \"Name\" TEXT(33))",
                  "CREATE TABLE \"ITEM.DB\" (\"Item_ID\" INTEGER PRIMARY KEY AUTOINCREMENT, "
                  "\"Code\" INTEGER, \"Label\" TEXT(20), \"Qty\" REAL)",
                  "CREATE INDEX \"ITEM.DB.Code_Index\" ON \"ITEM.DB\"(\"Code\")",
                  "CREATE TABLE \"Hist.DB\" (\"Keyword\" TEXT(255))",
                  "INSERT INTO \"GRP.DB\" VALUES (10, 'Dairy'), (20, 'Fruit'), (5, 'Nuts')",
                  "INSERT INTO \"ITEM.DB\" (\"Code\", \"Label\", \"Qty\") VALUES "
                  "(10, 'milk', 1.5), (10, 'cheese', 2), (20, 'apple', 3), (99, 'stray', 0)"})
                ASSERT_TRUE(q.exec(sql)) << sql;
            // define checks user_version against SchemaVersion, so the layout has to set it or be
            // refused like the version-8 file below.
            ASSERT_TRUE(
                q.exec(QStringLiteral("PRAGMA user_version = %1").arg(Database::SchemaVersion)));
            db.close();
        }
        QSqlDatabase::removeDatabase("layout");
    }

    // Reads the stored table directly, so it does not see any view's pending list. Gives -1 when
    // the statement fails or returns no row.
    int stored(const QString& sql)
    {
        QSqlQuery q(Database::connection());
        return q.exec(sql) && q.next() ? q.value(0).toInt() : -1;
    }

    QTemporaryDir dir;
};

TEST_F(StoreTest, DatabaseNameIsDefinedOnceAndReused)
{
    bool definedNow = true;
    QString error;
    // A second define with another path still succeeds, but it reports through definedNow that
    // nothing new was defined, and it keeps the first directory.
    EXPECT_TRUE(Database::define("/somewhere/else", &error, &definedNow));
    EXPECT_FALSE(definedNow);
    EXPECT_EQ(Database::programDirectory(), QDir(dir.path()).absolutePath());
    EXPECT_EQ(Database::connection().databaseName(), Database::databasePath(dir.path()));
}

TEST_F(StoreTest, MovingTheProgramDirectoryMovesTheDatabase)
{
    // Undefined first so that the directory can be renamed and then defined again under its new
    // path.
    Database::undefine();
    QTemporaryDir other;
    const QString moved = other.path() + "/moved";
    ASSERT_TRUE(QDir().rename(dir.path(), moved));
    QString error;
    ASSERT_TRUE(Database::define(moved, &error)) << error.toStdString();
    TableView groups("GRP.DB");
    ASSERT_TRUE(groups.open());
    EXPECT_EQ(groups.rowCount(), 3);
    Database::undefine();
    // Renamed back so that the QTemporaryDir finds its path when it removes it.
    QDir().rename(moved, dir.path());
}

TEST(DatabaseOpening, MissingOrForeignDatabaseIsRefusedWithAMessage)
{
    QTemporaryDir dir;
    QString error;
    // First refusal: there is no Data directory.
    EXPECT_FALSE(Database::define(dir.path(), &error));
    EXPECT_TRUE(error.contains("Data")) << error.toStdString();
    EXPECT_FALSE(Database::isDefined());

    QDir(dir.path()).mkpath("Data");
    // Second refusal: Data exists but holds no database file. define must not create one as a side
    // effect.
    EXPECT_FALSE(Database::define(dir.path(), &error));
    EXPECT_TRUE(error.contains("kelora.db")) << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(Database::databasePath(dir.path())));

    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "foreign");
        db.setDatabaseName(Database::databasePath(dir.path()));
        ASSERT_TRUE(db.open());
        // Only user_version is set, so the file is a valid SQLite database with a schema version
        // the store refuses.
        QSqlQuery(db).exec("PRAGMA user_version = 8");
        db.close();
    }
    QSqlDatabase::removeDatabase("foreign");
    EXPECT_FALSE(Database::define(dir.path(), &error));
    EXPECT_TRUE(error.contains("version 8")) << error.toStdString();
    EXPECT_FALSE(Database::isDefined());

    // A file that is no database at all is refused with the store's reason and left as it was.
    QFile garbage(Database::databasePath(dir.path()));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // 4096 bytes of 'x' carry no SQLite header. The unchanged size afterwards shows that define
    // neither truncated nor rewrote the file.
    garbage.write(QByteArray(4096, 'x'));
    garbage.close();
    EXPECT_FALSE(Database::define(dir.path(), &error));
    EXPECT_TRUE(error.contains("not a database")) << error.toStdString();
    EXPECT_EQ(QFileInfo(Database::databasePath(dir.path())).size(), 4096);
    EXPECT_FALSE(Database::isDefined());
}

TEST_F(StoreTest, KeysOfAnEmptyTableStartAtOne)
{
    // With no rows stored, the largest key is 0, so both allocators give 1, and nothing pending
    // means nextWithPending(false) matches next().
    QSqlQuery(Database::connection()).exec("DELETE FROM \"GRP.DB\"");
    KeyAllocator keys("GRP.DB", "Code");
    EXPECT_EQ(keys.largest(), 0);
    EXPECT_EQ(keys.next(), 1);
    EXPECT_EQ(keys.nextWithPending(false), 1);
}

// The usage check: whether some row holds a value, through the pending changes, without moving
// the current row.
TEST_F(StoreTest, HoldsSeesThePendingChangesAndLeavesTheCurrentRow)
{
    TableView items("ITEM.DB");
    // Located reading holds only the row found by locate, so holds has to search the table and the
    // pending list itself instead of the rows held.
    items.setReading(TableView::Reading::Located);
    items.setPendingChanges(true);
    ASSERT_TRUE(items.open());
    ASSERT_TRUE(items.locate("Label", "cheese"));
    EXPECT_TRUE(items.holds("Code", 10));
    EXPECT_FALSE(items.holds("Code", 77));
    EXPECT_EQ(items.asString("Label"), "cheese");

    // Pending: cheese deleted, then milk (the other row of code 10) given code 77.
    items.remove();
    EXPECT_TRUE(items.holds("Code", 10));
    ASSERT_TRUE(items.locate("Label", "milk"));
    items.edit();
    items.setValue("Code", 77);
    ASSERT_TRUE(items.post());
    // Both rows that had code 10 are now changed in the pending list, one deleted and one recoded,
    // so the stored 10 no longer counts.
    EXPECT_FALSE(items.holds("Code", 10));
    EXPECT_TRUE(items.holds("Code", 77));
    // holds did not move the current row away from milk.
    EXPECT_EQ(items.asString("Label"), "milk");

    // Dropping the pending list brings the stored values back for holds.
    items.cancelUpdates();
    EXPECT_TRUE(items.holds("Code", 10));
    EXPECT_FALSE(items.holds("Code", 77));
}

TEST_F(StoreTest, PendingRowsGetConsecutiveKeysAndDiscardStartsAgain)
{
    TableView groups("GRP.DB");
    groups.setPendingChanges(true);
    groups.setOrder({"Code"});
    ASSERT_TRUE(groups.open());
    KeyAllocator keys("GRP.DB", "Code");

    auto newGroup = [&](const QString& name) {
        groups.insert();
        // Passing updatesPending makes the allocator count the keys of pending rows as well as the
        // stored ones, so the second new group gets 22, not 21 again.
        const int code = keys.nextWithPending(groups.updatesPending());
        groups.setValue("Code", code);
        groups.setValue("Name", name);
        EXPECT_TRUE(groups.post());
        return code;
    };
    EXPECT_EQ(newGroup("Grains"), 21);
    EXPECT_EQ(newGroup("Oils"), 22);
    // 3 stored rows plus 2 pending ones, while the table itself still holds 3.
    EXPECT_EQ(groups.rowCount(), 5);
    EXPECT_EQ(stored("SELECT COUNT(*) FROM \"GRP.DB\""), 3);

    groups.cancelUpdates();
    EXPECT_EQ(groups.rowCount(), 3);
    EXPECT_FALSE(groups.updatesPending());
    // With the pending rows discarded, keys start again from the stored largest, 20, giving 21.
    EXPECT_EQ(newGroup("Grains"), 21);
    ASSERT_TRUE(groups.applyUpdates());
    // applyUpdates writes the pending rows and commitUpdates clears the list. After that, nothing
    // is pending, so the next key comes from the stored largest, now 21, giving 22.
    groups.commitUpdates();
    EXPECT_EQ(stored("SELECT COUNT(*) FROM \"GRP.DB\" WHERE \"Code\" = 21"), 1);
    EXPECT_EQ(groups.asString("Name"), "Grains");
    EXPECT_EQ(newGroup("Oils"), 22);
}

TEST_F(StoreTest, PendingCheckIgnoresARowNotYetPosted)
{
    TableView groups("GRP.DB");
    groups.setPendingChanges(true);
    ASSERT_TRUE(groups.open());
    groups.insert();
    groups.setValue("Code", 30);
    // A row inserted but not yet posted is not in the pending list, so updatesPending stays false
    // until post.
    EXPECT_FALSE(groups.updatesPending());
    groups.post();
    EXPECT_TRUE(groups.updatesPending());
}

TEST_F(StoreTest, RefusedApplyKeepsPendingListAndTable)
{
    TableView groups("GRP.DB");
    groups.setPendingChanges(true);
    groups.setOrder({"Code"});
    ASSERT_TRUE(groups.open());
    groups.append();
    groups.setValue("Code", 30);
    groups.setValue("Name", "Grains");
    groups.post();
    groups.append();
    groups.setValue("Code", 10); // already stored
    groups.setValue("Name", "Duplicate");
    groups.post();

    // Code is the INTEGER PRIMARY KEY, so the second pending row collides with the stored Dairy
    // row.
    EXPECT_FALSE(groups.applyUpdates());
    EXPECT_TRUE(groups.lastError().startsWith("UNIQUE constraint failed"))
        << groups.lastError().toStdString();
    // The error has to be SQLite's constraint message itself, not a later failure to read the rows
    // back.
    EXPECT_FALSE(groups.lastError().contains("fetch")) << groups.lastError().toStdString();
    EXPECT_TRUE(groups.updatesPending());
    // After the refusal, both pending rows are still held (3 + 2) and nothing reached the table.
    EXPECT_EQ(groups.rowCount(), 5);
    EXPECT_EQ(stored("SELECT COUNT(*) FROM \"GRP.DB\""), 3);

    // Mending the offending row lets the same pending list through.
    ASSERT_TRUE(groups.locate("Name", "Duplicate"));
    // The pending row is changed in place, and the whole list is applied again, both rows
    // together.
    groups.setValue("Code", 31);
    ASSERT_TRUE(groups.applyUpdates());
    groups.commitUpdates();
    EXPECT_EQ(stored("SELECT COUNT(*) FROM \"GRP.DB\""), 5);
}

TEST_F(StoreTest, MultiTableSaveIsAllOrNothing)
{
    TableView groups("GRP.DB");
    TableView items("ITEM.DB");
    for (TableView* t : {&groups, &items}) {
        t->setPendingChanges(true);
        ASSERT_TRUE(t->open());
    }
    items.append();
    items.setValue("Code", 30);
    items.setValue("Label", "rice");
    items.post();
    groups.append();
    groups.setValue("Code", 10); // duplicate: the whole save must fail
    groups.post();

    QString error;
    // Items are applied first and succeed. The groups then fail, so the transaction has to roll
    // back the rice row that was already written.
    const bool saved = Database::runInTransaction(
        [&](QString* e) {
            for (TableView* t : {&items, &groups})
                if (!t->applyUpdates()) {
                    *e = t->lastError();
                    return false;
                }
            return true;
        },
        &error);
    EXPECT_FALSE(saved);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(stored("SELECT COUNT(*) FROM \"ITEM.DB\" WHERE \"Label\" = 'rice'"), 0);
    // A failed save keeps both pending lists, so the user can mend the data and save again.
    EXPECT_TRUE(items.updatesPending());
    EXPECT_TRUE(groups.updatesPending());
}

TEST_F(StoreTest, TransactionsNestAndAlwaysSayWhyTheyFailed)
{
    QString error;
    const bool saved = Database::runInTransaction(
        [&](QString* outer) {
            QSqlQuery(Database::connection()).exec("INSERT INTO \"GRP.DB\" VALUES (40, 'Oils')");
            QString inner;
            // A failing inner save undoes only its own part.
            EXPECT_FALSE(Database::runInTransaction(
                [](QString*) {
                    QSqlQuery(Database::connection())
                        .exec("INSERT INTO \"GRP.DB\" VALUES (41, 'Herbs')");
                    return false;
                },
                &inner));
            EXPECT_FALSE(inner.isEmpty());
            // The outer part succeeds, so it leaves no message.
            outer->clear();
            return true;
        },
        &error);
    EXPECT_TRUE(saved) << error.toStdString();
    EXPECT_EQ(stored("SELECT COUNT(*) FROM \"GRP.DB\" WHERE \"Code\" = 40"), 1);
    EXPECT_EQ(stored("SELECT COUNT(*) FROM \"GRP.DB\" WHERE \"Code\" = 41"), 0);
}

TEST_F(StoreTest, FailedLocateChangesNothing)
{
    TableView groups("GRP.DB");
    groups.setOrder({"Code"});
    ASSERT_TRUE(groups.open());
    groups.moveTo(1);
    // The spy is set up after moveTo, so it counts only signals caused by the locates below.
    QSignalSpy moved(&groups, &DataSet::currentChanged);
    EXPECT_FALSE(groups.locate("Name", "Meat"));
    EXPECT_EQ(groups.currentRow(), 1);
    EXPECT_EQ(moved.count(), 0);
    // Comparison is case-sensitive unless asked otherwise: 'NUTS' finds Nuts only with
    // Qt::CaseInsensitive.
    EXPECT_TRUE(groups.locate("Name", "NUTS", Qt::CaseInsensitive));
    EXPECT_EQ(groups.asInteger("Code"), 5);
    EXPECT_FALSE(groups.locate("Name", "NUTS"));
}

TEST_F(StoreTest, LocatedReadingHoldsOnlyTheRowFound)
{
    TableView items("ITEM.DB");
    items.setReading(TableView::Reading::Located);
    items.setPendingChanges(true);
    ASSERT_TRUE(items.open());
    // Under Located reading, open reads no rows. Each successful locate fetches just the one row
    // it finds.
    EXPECT_EQ(items.rowCount(), 0);
    ASSERT_TRUE(items.locate("Code", 10));
    EXPECT_EQ(items.rowCount(), 1);
    EXPECT_EQ(items.asString("Label"), "milk");
    // A failed locate keeps the row already held.
    EXPECT_FALSE(items.locate("Label", "pear"));
    EXPECT_EQ(items.asString("Label"), "milk");

    // A pending delete hides the stored row from the next locate.
    items.remove();
    // The stored milk row is pending deletion, so locate passes over it to the other row with code
    // 10.
    EXPECT_TRUE(items.locate("Code", 10));
    EXPECT_EQ(items.asString("Label"), "cheese");
    items.cancelUpdates();
    EXPECT_TRUE(items.locate("Label", "MILK", Qt::CaseInsensitive));
}

TEST_F(StoreTest, DetailFollowsMasterWithPendingRowsAndLookups)
{
    TableView groups("GRP.DB");
    groups.setOrder({"Code"});
    TableView items("ITEM.DB");
    items.setPendingChanges(true);
    // The detail shows only the items whose Code equals the master's current Code.
    items.setMaster(&groups, "Code", "Code");
    // GroupName takes the Name of the GRP.DB row whose Code matches this row's Code.
    items.addLookupField("GroupName", "Code", "GRP.DB", "Code", "Name");
    ASSERT_TRUE(groups.open());
    ASSERT_TRUE(items.open());

    ASSERT_TRUE(groups.locate("Code", 10));
    EXPECT_EQ(items.rowCount(), 2);
    EXPECT_EQ(items.asString("GroupName"), "Dairy");

    items.append();
    EXPECT_EQ(items.asInteger("Code"), 10); // the link field is set from the master
    items.setValue("Label", "yoghurt");
    items.post();
    // The two stored dairy items plus the pending yoghurt.
    EXPECT_EQ(items.rowCount(), 3);

    groups.locate("Code", 20);
    EXPECT_EQ(items.rowCount(), 1);
    EXPECT_EQ(items.asString("GroupName"), "Fruit");
    groups.locate("Code", 10);
    // Pending rows belong to the detail view, not to one master row, so they come back when the
    // master returns to their key.
    EXPECT_EQ(items.rowCount(), 3); // the pending row is still there

    // A row being typed survives the master being read again on the same key, and is posted
    // when the master moves to another row.
    items.edit();
    items.setValue("Label", "skimmed milk");
    // Reading the master again on the same key must not drop or post the row being edited.
    groups.refresh();
    EXPECT_EQ(items.asString("Label"), "skimmed milk");
    // Moving the master to another key posts the edit, so the relabelled row is found after coming
    // back.
    groups.locate("Code", 20);
    groups.locate("Code", 10);
    EXPECT_EQ(items.rowCount(), 3);
    EXPECT_TRUE(items.locate("Label", "skimmed milk"));

    // Changing a key field refreshes its lookup at once.
    items.edit();
    items.setValue("Code", 5);
    // Group code 5 is Nuts. The lookup follows the unposted value, and cancel restores the Dairy
    // of code 10.
    EXPECT_EQ(items.asString("GroupName"), "Nuts");
    items.cancel();
    EXPECT_EQ(items.asString("GroupName"), "Dairy");
}

TEST_F(StoreTest, FilterHidesRowsAndCalculatedFieldsFollow)
{
    TableView items("ITEM.DB");
    items.addCalculatedField("Double", FieldType::Float);
    double factor = 2;
    // factor is captured by reference, so a later refresh recomputes with its current value.
    items.setCalcFunction([&factor](const DataSet& set, int row, int) {
        return set.valueAt(row, "Qty").toDouble() * factor;
    });
    ASSERT_TRUE(items.open());
    EXPECT_EQ(items.rowCount(), 4);
    items.setFilter("Code=10 OR Code=20");
    // setFilter only stores the condition. Rows are hidden once setFiltered(true) is also set, and
    // here the stray row with code 99 drops out.
    EXPECT_EQ(items.rowCount(), 4); // not switched on yet
    items.setFiltered(true);
    EXPECT_EQ(items.rowCount(), 3);
    items.setFilter(QString());
    EXPECT_EQ(items.rowCount(), 4);

    items.first();
    // The first row is milk with Qty 1.5, and 1.5 × 2 = 3.0. After factor becomes 10, the same row
    // gives 15.0.
    EXPECT_DOUBLE_EQ(items.value("Double").toDouble(), 3.0);
    QSignalSpy recalculated(&items, &DataSet::recalculated);
    factor = 10;
    items.refresh();
    EXPECT_EQ(recalculated.count(), 1);
    EXPECT_DOUBLE_EQ(items.value("Double").toDouble(), 15.0);
}

TEST_F(StoreTest, DirectWritesAndAutoIncrement)
{
    // Hist.DB has no key, and this view has no pending changes, so post and remove write to the
    // table at once.
    TableView hist("Hist.DB");
    ASSERT_TRUE(hist.open());
    hist.append();
    hist.setValue("Keyword", "milk");
    ASSERT_TRUE(hist.post());
    EXPECT_EQ(stored("SELECT COUNT(*) FROM \"Hist.DB\""), 1);
    hist.first();
    ASSERT_TRUE(hist.remove());
    EXPECT_EQ(stored("SELECT COUNT(*) FROM \"Hist.DB\""), 0);

    TableView items("ITEM.DB");
    ASSERT_TRUE(items.open());
    items.append();
    items.setValue("Label", "pear");
    ASSERT_TRUE(items.post());
    // Four stored items took IDs 1 to 4, so the autoincrement key of the new row is 5.
    EXPECT_EQ(items.asInteger("Item_ID"), 5);
    EXPECT_EQ(items.fields()[items.fieldIndex("Item_ID")].type, FieldType::AutoInc);
    // Sizes of text fields come from the program's schema; a table it does not know has none.
    EXPECT_EQ(items.fields()[items.fieldIndex("Label")].size, 0);
    // Text typed into a number field that is not a number is stored as empty.
    items.edit();
    // An empty text in the REAL column Qty is stored as NULL, not as 0 or as text.
    items.setValue("Qty", "");
    items.post();
    EXPECT_EQ(stored("SELECT COUNT(*) FROM \"ITEM.DB\" WHERE \"Qty\" IS NULL"), 1);
}

TEST_F(StoreTest, QueryViewRunsBoundStatements)
{
    QueryView list;
    // Of milk, cheese, apple and stray, only cheese and apple contain an 'e'. Ordered by Label,
    // apple comes first.
    ASSERT_TRUE(list.reopen("SELECT \"Label\", \"Code\" FROM \"ITEM.DB\" WHERE \"Label\" LIKE ? "
                            "ORDER BY \"Label\"",
                            {"%e%"}));
    EXPECT_EQ(list.rowCount(), 2);
    EXPECT_EQ(list.asString("Label"), "apple");
    // A statement that fails to prepare leaves the view inactive and empty, with the reason in
    // lastError.
    EXPECT_FALSE(list.reopen("SELECT nonsense FROM nowhere"));
    EXPECT_FALSE(list.isActive());
    EXPECT_EQ(list.rowCount(), 0);
    EXPECT_FALSE(list.lastError().isEmpty());
    // A quote in bound text is only text.
    ASSERT_TRUE(list.reopen("SELECT \"Label\" FROM \"ITEM.DB\" WHERE \"Label\" = ?",
                            {"x'); DROP TABLE \"ITEM.DB\"; --"}));
    EXPECT_EQ(list.rowCount(), 0);
    // The bound text is compared as a value, so the table still holds its four rows.
    EXPECT_EQ(stored("SELECT COUNT(*) FROM \"ITEM.DB\""), 4);
}

// A paged view lists exactly what the whole statement lists, page by page in any order of
// reading, whether its length is counted at once or found as it is scrolled; its current row, its
// finding of rows and a grid over it keep working.
TEST_F(StoreTest, PagedQueryViewListsWhatTheWholeStatementLists)
{
    QSqlQuery q(Database::connection());
    // Item IDs 5 to 1004 get codes i % 3 and labels that repeat, since the label number runs only
    // to 699. Item_ID in the ORDER BY breaks ties, so both views agree on the order of equal
    // labels.
    ASSERT_TRUE(q.exec("WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE "
                       "i < 1000) INSERT INTO \"ITEM.DB\" (\"Code\", \"Label\", \"Qty\") "
                       "SELECT i % 3, printf('item %03d', (i * 389) % 700), i FROM k"));
    const QString sql = "SELECT \"Item_ID\", \"Label\" FROM \"ITEM.DB\" WHERE \"Code\" <> ? "
                        "ORDER BY \"Label\", \"Item_ID\"";
    const QString count = "SELECT count(*) FROM \"ITEM.DB\" WHERE \"Code\" <> ?";
    QueryView whole;
    ASSERT_TRUE(whole.reopen(sql, {2}));
    const int n = whole.rowCount();
    // Code <> 2 drops the 333 values of i with i % 3 == 2. That leaves 667 new rows plus the 4
    // stored ones, 671 in all.
    ASSERT_GT(n, 600);
    const auto sameRow = [&](const QueryView& paged, int row) {
        return paged.valueAt(row, "Item_ID") == whole.valueAt(row, "Item_ID") &&
               paged.valueAt(row, "Label") == whole.valueAt(row, "Label");
    };

    struct Case
    {
        int pageRows;
        bool counted;
    };
    // Pages of 7 and 256 rows are tested, with the length counted at once or found by scrolling.
    // 1000 rows on a page hold the whole result even without a count.
    for (const Case c :
         {Case{7, true}, Case{7, false}, Case{256, true}, Case{256, false}, Case{1000, false}}) {
        SCOPED_TRACE(testing::Message() << c.pageRows << (c.counted ? " counted" : ""));
        QueryView paged;
        paged.setPageRows(c.pageRows);
        // The count statement has its own bound values. An empty count statement means the length
        // is found while scrolling.
        ASSERT_TRUE(paged.reopen(sql, {2}, c.counted ? count : QString(), {2}));
        DataSetModel model(&paged, {{"Label", "Label"}});
        if (c.counted || c.pageRows >= n) {
            EXPECT_EQ(paged.rowCount(), n);
            EXPECT_FALSE(model.canFetchMore({}));
        } else {
            // Only the first page is known; the grid reads on as it scrolls.
            EXPECT_EQ(model.rowCount(), c.pageRows);
            int fetches = 0;
            while (model.canFetchMore({})) {
                const int before = model.rowCount();
                model.fetchMore({});
                EXPECT_GT(model.rowCount(), before);
                ++fetches;
            }
            EXPECT_EQ(model.rowCount(), n);
            // With pages of 7, fetching one page at a time would take about 95 fetches to reach
            // 671 rows, so under 30 fetches requires each read to grow as more rows become known.
            EXPECT_LT(fetches, 30) << "the reads grow with the rows known";
        }
        // Forwards, backwards and scattered, reading far more pages than are held.
        for (int row = 0; row < n; ++row)
            ASSERT_TRUE(sameRow(paged, row)) << row;
        for (int row = n - 1; row >= 0; --row)
            ASSERT_TRUE(sameRow(paged, row)) << row;
        // 671 is 11 × 61, and 131 shares no factor with it, so (i * 131) % n visits every row
        // once, in scattered order.
        for (int i = 0; i < n; ++i)
            ASSERT_TRUE(sameRow(paged, (i * 131) % n)) << i;

        paged.moveTo(500);
        EXPECT_EQ(paged.asInteger("Item_ID"), whole.valueAt(500, "Item_ID").toInt());
        // A refresh reads the statement again but keeps row 500 current.
        paged.refresh();
        EXPECT_EQ(paged.currentRow(), 500);
        // Finding wraps past the end, as in the whole list; keyboard search goes through it.
        const int label = paged.fieldIndex("Label");
        // The expected row is the first match from the start of the list, so a search beginning at
        // row 600 has to wrap around past the end to reach it.
        EXPECT_EQ(
            paged.findRow(label, 600,
                          [](const QVariant& v) { return v.toString().startsWith("item 001"); }),
            whole.findRow(label, 0,
                          [](const QVariant& v) { return v.toString().startsWith("item 001"); }));
        // Without Qt::MatchCaseSensitive the match ignores case, so 'ITEM 1' finds labels that
        // start with 'item 1'.
        const QModelIndexList found = model.match(model.index(300, 0), Qt::DisplayRole, "ITEM 1", 1,
                                                  Qt::MatchStartsWith | Qt::MatchWrap);
        ASSERT_EQ(found.size(), 1);
        EXPECT_EQ(found[0].row(), whole.findRow(label, 0, [](const QVariant& v) {
            return v.toString().startsWith("item 1");
        }));
        // Without MatchWrap, nothing from row 300 onwards starts with 'item 1', so the wrapped
        // result above had to come from before row 300.
        EXPECT_TRUE(
            model.match(model.index(300, 0), Qt::DisplayRole, "ITEM 1", 1, Qt::MatchStartsWith)
                .isEmpty());
        // Item_ID 999 comes from i = 995, and 995 % 3 == 2, so the statement leaves it out. Both
        // views must agree on how they report a key that is absent.
        EXPECT_EQ(paged.rowWithKey("Item_ID", 999), whole.rowWithKey("Item_ID", 999));
    }

    QueryView empty;
    empty.setPageRows(7);
    // Code <> NULL is never true in SQL, so the result is empty and there is no current row.
    ASSERT_TRUE(empty.reopen(sql, {QVariant()}));
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_EQ(empty.currentRow(), -1);
}

TEST_F(StoreTest, UnicodeLowerAndNameOrdering)
{
    QSqlQuery q(Database::connection());
    // SQLite's built-in lower only folds ASCII, so this expects the connection's lower to fold È
    // and Ä as well.
    ASSERT_TRUE(q.exec("SELECT lower('CRÈME ÄPFEL')") && q.next());
    EXPECT_EQ(q.value(0).toString(), QString::fromUtf8("crème äpfel"));
    q.exec("INSERT INTO \"Hist.DB\" VALUES ('crème'), ('Zebra'), ('apple'), ('Creme')");
    ASSERT_TRUE(q.exec("SELECT \"Keyword\" FROM \"Hist.DB\" ORDER BY \"Keyword\" COLLATE "
                       "KL_NOCASE"));
    QStringList order;
    while (q.next())
        order << q.value(0).toString();
    // KL_NOCASE ignores case in ordering, so Creme sorts before Zebra. The unaccented Creme comes
    // before crème.
    EXPECT_EQ(order, QStringList({"apple", "Creme", QString::fromUtf8("crème"), "Zebra"}));
}

TEST_F(StoreTest, LowerLikeMatchesLowerThenLike)
{
    // kl_lower_like(text, pattern) must give exactly lower(text) LIKE pattern, on its quick path
    // (all-ASCII text, a pattern "%piece%") and off it.
    const QVariant null;
    const QList<std::pair<QVariant, QVariant>> cases = {
        {"Cheese, Blue", "%cheese%"},
        {"CHEESE", "%cheese%"},
        {"Milk, whole", "%cheese%"},
        {"Cheddar", "%CHEDDAR%"},
        {"Chee", "%cheese%"},
        {"ends with milk", "%milk%"},
        {"anything", "%%"},
        {"", "%%"},
        {"", "%a%"},
        {"Cheese", "%c_eese%"},
        {"Cheese", "%ch%se%"},
        {"Cheese", "ch%"},
        {"Cheese", "%eese"},
        {"Cheese, blue", "%blue"},
        {QString::fromUtf8("CRÈME fraîche"), "%crème%"},
        {QString::fromUtf8("CRÈME fraîche"), "%creme%"},
        {QString::fromUtf8("ÄPFEL"), "%äp_el%"},
        {"Creme", QString::fromUtf8("%crème%")},
        {QString::fromUtf8("\u212Aale, raw"), "%kale%"}, // the Kelvin sign lowers to "k"
        {null, "%milk%"},
        {"Milk", null},
    };
    QSqlQuery q(Database::connection());
    ASSERT_TRUE(q.prepare("SELECT kl_lower_like(?, ?), lower(?) LIKE ?"));
    // Each row binds text and pattern twice, once for kl_lower_like and once for lower(...) LIKE,
    // and the two results must be equal, NULL included.
    for (const auto& [text, pattern] : cases) {
        q.addBindValue(text);
        q.addBindValue(pattern);
        q.addBindValue(text);
        q.addBindValue(pattern);
        ASSERT_TRUE(q.exec() && q.next());
        EXPECT_EQ(q.value(0), q.value(1))
            << text.toString().toStdString() << " / " << pattern.toString().toStdString();
    }
    // Within one statement the pattern is worked out once and kept for every row.
    ASSERT_TRUE(q.exec("WITH n(t) AS (VALUES ('Blue cheese'), ('milk'), ('CHEESE'), ('cheddar')) "
                       "SELECT count(*) FROM n WHERE kl_lower_like(t, '%' || lower('Cheese') || "
                       "'%')") &&
                q.next());
    EXPECT_EQ(q.value(0).toInt(), 2);
}

TEST_F(StoreTest, GridModelKeepsCurrentRowInStep)
{
    TableView groups("GRP.DB");
    groups.setOrder({"Code"});
    ASSERT_TRUE(groups.open());
    DataSetModel model(&groups, {{"Name", "Group"}, {"Code", "Code"}});
    QItemSelectionModel selection(&model);
    model.setSelectionModel(&selection);
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "Group");
    // Ordered by Code, the rows are Nuts (5), Dairy (10) and Fruit (20), and the selection starts
    // on the first row.
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), "Nuts");
    EXPECT_EQ(selection.currentIndex().row(), 0);

    // Moving the selection moves the data set's current row to Fruit, and locating in the data set
    // moves the selection back to Dairy's row 1.
    selection.setCurrentIndex(model.index(2, 0), QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(groups.asString("Name"), "Fruit");
    groups.locate("Name", "Dairy");
    EXPECT_EQ(selection.currentIndex().row(), 1);
}

TEST(RecordMessages, LocateFailureAndDeleteQuestionTexts)
{
    EXPECT_EQ(RecordMessages::locateFailed("Food Edit"),
              "Internal Error: \"Food Edit\" can't locate the physical record");
    ScriptedPrompter prompter;
    // The scripted answer is no, so confirmDelete returns false, and the prompter records the
    // single question it was asked.
    prompter.answer(false);
    EXPECT_FALSE(RecordMessages::confirmDelete(prompter, "Dairy"));
    ASSERT_EQ(prompter.entries().size(), 1);
    EXPECT_EQ(prompter.entries().first().caption, "Confirmation!");
    EXPECT_EQ(prompter.entries().first().text, "Are you sure you want to delete [ Dairy ]");
    EXPECT_EQ(prompter.entries().first().icon, Prompter::Icon::None);
}

} // namespace
