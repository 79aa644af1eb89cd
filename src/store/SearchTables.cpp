/*
 * Keeps a subject's keyword history, its stored searches and their rules in three TableViews, and
 * builds the list statement of a stored search. History changes are written at once, each inside
 * its own transaction; changes to searches and rules stay pending in their views until save()
 * stores both through SaveBatch or discard() drops them. The rules view follows the searches view
 * by SID, so rule calls act on the rules of the search the searches view stands on.
 * beginEditSearch snapshots those rules so that cancelSearch can write them back. statementOf
 * turns each rule into a costed condition with its parameters, picks which condition leads, sorts
 * them by cost and joins them with AND.
 */
#include "store/SearchTables.h"

#include "store/Database.h"
#include "store/NumberFormat.h"
#include "store/Prompter.h"
#include "store/RecordMessages.h"
#include "store/SaveBatch.h"
#include "store/Schema.h"
#include "store/TableView.h"

#include <algorithm>

namespace {

// The most keywords the history keeps.
constexpr int HistorySize = 12;

} // namespace

// m_keys hands out SIDs from the searches table. Searches and rules keep pending changes until
// save(), and the rules view is filtered to the master search's SID.
SearchTables::SearchTables(const Tables& tables, const Statement& statement, Prompter& prompter,
                           QObject* owner)
    : m_names(tables), m_statement(statement), m_prompter(prompter),
      m_keys(tables.searches, QStringLiteral("SID"))
{
    m_history = new TableView(tables.history, owner);
    m_history->setObjectName(tables.historyView);

    m_searches = new TableView(tables.searches, owner);
    m_searches->setObjectName(tables.searchesView);
    m_searches->setPendingChanges(true);

    m_rules = new TableView(tables.rules, owner);
    m_rules->setObjectName(tables.rulesView);
    m_rules->setPendingChanges(true);
    m_rules->setOrder({"SID"});
    m_rules->setMaster(m_searches, "SID", "SID");
}

void SearchTables::report(const QString& message)
{
    m_prompter.error(message);
}

// --- Keyword history --------------------------------------------------------------------------

QStringList SearchTables::keywords()
{
    // Rows are walked from last to first because new keywords are appended, so the list comes out
    // newest first; the member is rebuilt on each call and a copy is returned.
    m_keywords.clear();
    for (int row = m_history->rowCount() - 1; row >= 0; --row)
        m_keywords << m_history->valueAt(row, "Keyword").toString();
    return m_keywords;
}

void SearchTables::addKeyword(const QString& keyword)
{
    if (keyword.isEmpty())
        return;
    // The old entry goes and the new one comes in one transaction: a failure keeps the history
    // as it was.
    QString error;
    const bool ok = Database::runInTransaction(
        [&](QString* e) {
            bool done = true;
            // Removing the old entry before the append is what moves it to the newest place with
            // its new spelling. If it is not there and the history is full, the first (oldest) row
            // goes: with 12 keywords, one is removed and the append brings the count back to 12.
            if (m_history->locate("Keyword", keyword, Qt::CaseInsensitive)) {
                done = m_history->remove();
            } else if (m_history->rowCount() >= HistorySize) {
                m_history->first();
                done = m_history->remove();
            }
            if (done) {
                m_history->append();
                m_history->setValue("Keyword", keyword);
                done = m_history->post();
            }
            if (!done)
                *e = m_history->lastError();
            return done;
        },
        &error);
    // The transaction rolled back, so the unposted append is cancelled and the view is read again
    // to show the stored history.
    if (!ok) {
        m_history->cancel();
        m_history->refresh();
        report(error);
    }
}

void SearchTables::clearKeywords()
{
    QString error;
    if (!Database::runInTransaction(
            [this](QString* e) {
                if (m_history->removeAll())
                    return true;
                *e = m_history->lastError();
                return false;
            },
            &error)) {
        // Re-reads the history, because rows the view removed before the failure are still stored.
        m_history->refresh();
        report(error);
    }
}

// --- Stored searches --------------------------------------------------------------------------

QStringList SearchTables::searchNames()
{
    // Newest first, for the same reason as keywords().
    m_searchNames.clear();
    for (int row = m_searches->rowCount() - 1; row >= 0; --row)
        m_searchNames << m_searches->valueAt(row, "S_NAME").toString();
    return m_searchNames;
}

int SearchTables::newSearchId()
{
    QString error;
    // The allocator is told whether inserts are still pending, so a second new search in one visit
    // does not get the SID of an unsaved first one.
    const int key = m_keys.nextWithPending(m_searches->updatesPending(), &error);
    if (key < 0)
        report(error);
    return key;
}

QString SearchTables::currentSearchName() const
{
    return m_searches->asString("S_NAME");
}

bool SearchTables::beginNewSearch()
{
    // Without an identifier (the key could not be read, and that was reported) no row is begun.
    const int sid = newSearchId();
    if (sid < 0)
        return false;
    // SID is set right after the append so appendRule can copy it into rules added before the
    // search is posted.
    m_searches->append();
    m_searches->setValue("SID", sid);
    return true;
}

bool SearchTables::beginEditSearch()
{
    if (m_searches->isEmpty() || !m_searches->edit())
        return false;
    // The snapshot is taken only once edit() has succeeded, so a refused edit leaves the previous
    // snapshot alone.
    m_rulesBeforeEdit = currentRules();
    return true;
}

bool SearchTables::postSearch()
{
    if (!m_searches->post()) {
        report(m_searches->lastError());
        return false;
    }
    return true;
}

void SearchTables::cancelSearch()
{
    if (m_searches->state() == DataSet::State::Insert) {
        // The rules follow the new row's SID while it exists; they go with it.
        m_rules->removeAll();
        m_searches->cancel();
        return;
    }
    // Any state other than Insert or Edit has nothing to undo.
    if (m_searches->state() != DataSet::State::Edit)
        return;
    m_searches->cancel();
    // Rule compares all four texts, so unchanged rules cost no writes.
    if (currentRules() == m_rulesBeforeEdit)
        return;
    // Rules added or removed during the edit are undone by writing the old list back, exactly
    // as it was, whatever it holds.
    m_rules->removeAll();
    // appendRule reports each rule it cannot post, and the loop goes on with the rest.
    for (const Rule& rule : std::as_const(m_rulesBeforeEdit))
        appendRule(rule);
}

void SearchTables::deleteSearch()
{
    if (m_searches->isEmpty())
        return;
    if (!RecordMessages::confirmDelete(m_prompter, currentSearchName()))
        return;
    // Rules go first, while the rules view still follows the search that is about to be removed.
    m_rules->removeAll();
    m_searches->remove();
}

QList<SearchTables::Rule> SearchTables::currentRules() const
{
    QList<Rule> rules;
    // Reads the rules view in its row order; ExtraInfo stored as null comes back as an empty
    // string, so it compares equal to a rule added with no ExtraInfo.
    for (int row = 0; row < m_rules->rowCount(); ++row)
        rules << Rule{m_rules->valueAt(row, "Field").toString(),
                      m_rules->valueAt(row, "Condition").toString(),
                      m_rules->valueAt(row, "RValue").toString(),
                      m_rules->valueAt(row, "ExtraInfo").toString()};
    return rules;
}

bool SearchTables::addRule(const QString& field, const QString& condition, const QString& value,
                           const QString& extraInfo)
{
    if (m_searches->isEmpty())
        return false;
    // Word rules are taken as given. A nutrient rule's condition is checked untrimmed here, though
    // statementOf trims it later.
    if (!isWordRule(field) &&
        (!nutrientOperators().contains(condition) || !NumberFormat::isNumber(value)))
        return false;
    return appendRule({field, condition, value, extraInfo});
}

bool SearchTables::appendRule(const Rule& rule)
{
    m_rules->append();
    // Copies the current search's SID, including the pending SID of a search not yet posted.
    m_rules->setValue("SID", m_searches->value("SID"));
    m_rules->setValue("Field", rule.field);
    m_rules->setValue("Condition", rule.condition);
    m_rules->setValue("RValue", rule.value);
    // An empty ExtraInfo is stored as null, not as an empty text.
    m_rules->setValue("ExtraInfo", rule.extraInfo.isEmpty() ? QVariant() : rule.extraInfo);
    if (!m_rules->post()) {
        report(m_rules->lastError());
        // Cancelling drops the half-filled row so the view does not stay in insert state.
        m_rules->cancel();
        return false;
    }
    return true;
}

void SearchTables::removeRule()
{
    if (!m_rules->isEmpty())
        m_rules->remove();
}

bool SearchTables::save()
{
    QString error;
    // Rules left behind by a search whose creation was cancelled are never stored.
    const QString orphans =
        QStringLiteral("DELETE FROM %1 WHERE SID NOT IN (SELECT SID FROM %2 WHERE SID IS NOT NULL)")
            .arg(TableView::quoted(m_names.rules), TableView::quoted(m_names.searches));
    // The subquery skips null SIDs because a single null in a NOT IN list makes the test unknown
    // for every row, and then nothing would be deleted.
    if (!SaveBatch::save({m_searches, m_rules}, &error, {orphans})) {
        report(error);
        return false;
    }
    // The orphan DELETE ran outside the view, so the view re-reads the rows that were actually
    // stored.
    m_rules->refresh();
    return true;
}

void SearchTables::discard()
{
    // Each view's open insert or edit is cancelled before its cached updates are dropped.
    m_searches->cancel();
    m_rules->cancel();
    m_searches->cancelUpdates();
    m_rules->cancelUpdates();
}

// --- Running a search -------------------------------------------------------------------------

bool SearchTables::isWordRule(const QString& field) const
{
    for (const WordRule& kind : m_statement.wordRules)
        if (kind.field == field)
            return true;
    return false;
}

const QStringList& SearchTables::nutrientOperators()
{
    // The comparisons a nutrient rule may use; no other text ever reaches a statement.
    static const QStringList operators = {"=", "<", ">", "<=", ">=", "<>"};
    return operators;
}

bool SearchTables::statementOf(const QString& name, QString* sql, QVariantList* params,
                               const IndexPays& indexPays, const OrderPays& orderPays)
{
    // Locating moves the searches view, and with it the rules view, so currentRules() below reads
    // this search's rules; on false, sql and params are not touched.
    if (!m_searches->locate("S_NAME", name, Qt::CaseInsensitive))
        return false;
    struct Condition
    {
        int cost;
        QString sql;
        QVariantList params;
        QString op = {};         // a nutrient rule's comparison; empty for a word rule
        QString leadingSql = {}; // the same test, able to start the list (WordRule)
    };
    QList<Condition> conditions;
    bool led = false;     // a word rule reads the rows it lets through from an index
    bool inOrder = false; // names are read in list order: no rule leads
    for (const Rule& rule : currentRules()) {
        const auto kind = std::find_if(m_statement.wordRules.cbegin(), m_statement.wordRules.cend(),
                                       [&](const WordRule& k) { return k.field == rule.field; });
        // For an ExtraInfo kind, the bound value is the trimmed ExtraInfo read as a whole number,
        // 0 when it is not one.
        if (kind != m_statement.wordRules.cend()) {
            // An empty word is bound as an empty text, which every name contains, never as NULL.
            const QVariant value = kind->bindsExtraInfo ? QVariant(rule.extraInfo.trimmed().toInt())
                                   : rule.value.isNull() ? QVariant(QStringLiteral(""))
                                                         : QVariant(rule.value);
            const bool indexed =
                !kind->indexedCondition.isEmpty() && Schema::wordIndexAnswers(value.toString());
            // The index could answer, but the caller judged that reading names in order is faster;
            // inOrder then keeps the first nutrient rule from leading below.
            if (indexed && indexPays && !indexPays(value)) {
                conditions.append({kind->cost, kind->condition, {value}});
                inOrder = true;
            } else if (indexed) {
                const QString& condition = kind->indexedCondition;
                // One parameter per "?" in the indexed condition, all the same word: a condition
                // with two "?" gets the word twice.
                conditions.append({kind->cost, condition,
                                   QVariantList(condition.count(QLatin1Char('?')), value)});
                led = true;
            } else {
                // The leading form is kept aside for the orderPays decision further down.
                conditions.append(
                    {kind->cost, kind->condition, {value}, {}, kind->leadingCondition});
                led = led || kind->leads;
            }
            continue;
        }
        // Trimmed, so " <= " passes; only a listed operator is ever put into the statement through
        // %1.
        const QString op = rule.condition.trimmed();
        double number = 0;
        if (!nutrientOperators().contains(op) || !NumberFormat::isNumber(rule.value, &number)) {
            report(QStringLiteral("The rule \"%1 %2 %3\" of the search \"%4\" cannot be run: it "
                                  "needs a comparison (=, <, >, <=, >=, <>) and a number.")
                       .arg(rule.field, op, rule.value, name));
            // "WHERE 0" is false for every row: the caller gets true and a statement that lists
            // nothing. No "?" remain, so params is emptied.
            params->clear();
            *sql = m_statement.select + " WHERE 0" + m_statement.order;
            return true;
        }
        // Parameters follow the two "?" of nutrientCondition: first the nutrient number from
        // ExtraInfo, then the parsed value.
        conditions.append({m_statement.nutrientCost,
                           m_statement.nutrientCondition.arg(op),
                           {rule.extraInfo.trimmed().toInt(), number},
                           op});
    }
    // Without a word rule to start from, the first nutrient rule leads through its index; the
    // others test the rows it lets through.
    if (!led && !inOrder && !m_statement.leadingNutrientCondition.isEmpty()) {
        // The first nutrient rule in rule order; this runs before the sort, so only that one
        // switches to the leading form.
        const auto first = std::find_if(conditions.begin(), conditions.end(),
                                        [](const Condition& c) { return !c.op.isEmpty(); });
        if (first != conditions.end())
            first->sql = m_statement.leadingNutrientCondition.arg(first->op);
    }
    // A stable sort keeps rule order among equal costs, so costs 5, 1, 5 become 1, 5, 5 with the
    // two 5s in their old order; each condition's parameters move with it, so they stay matched to
    // their "?".
    std::stable_sort(conditions.begin(), conditions.end(),
                     [](const Condition& a, const Condition& b) { return a.cost < b.cost; });
    // Terms and parameters are rebuilt together, so calling it a second time after the swap below
    // keeps them paired.
    const auto where = [&conditions, params] {
        QStringList terms;
        params->clear();
        for (const Condition& c : std::as_const(conditions)) {
            terms << c.sql;
            *params += c.params;
        }
        return terms.join(" AND ");
    };
    QString terms = where();
    // A rule that can start the list does so when the names in list order are slow to match.
    const bool canLead = std::any_of(conditions.cbegin(), conditions.cend(),
                                     [](const Condition& c) { return !c.leadingSql.isEmpty(); });
    // The leading forms use the same "?" as the plain ones, so the parameter list keeps its length
    // when they replace them.
    if (canLead && !led && orderPays && !orderPays(terms, *params)) {
        for (Condition& c : conditions)
            if (!c.leadingSql.isEmpty())
                c.sql = c.leadingSql;
        terms = where();
    }
    *sql = m_statement.select;
    // A search with no rules gets no WHERE and lists every row in order.
    if (!terms.isEmpty())
        *sql += " WHERE " + terms;
    *sql += m_statement.order;
    return true;
}
