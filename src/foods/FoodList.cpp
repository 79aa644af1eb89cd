/*
 * Wraps the food query rows and the current food's measure rows. It forwards each change of
 * current food as foodChanged. It keeps the measure list built from the measure rows, and turns a
 * chosen measure index and amount into grams. It remembers that choice so restoreChosenAmount can
 * apply it again after other code sets the grams directly.
 */
#include "foods/FoodList.h"

#include "store/DataSetModel.h"
#include "store/QueryView.h"
#include "store/TableView.h"

TFoodList::TFoodList(QueryView& rows, TableView& measureRows, QObject* parent)
    : QObject(parent), m_rows(rows), m_measureRows(measureRows)
{
    connect(&m_rows, &DataSet::currentChanged, this, &TFoodList::foodChanged);
}

DataSetModel* TFoodList::newGridModel(QObject* parent) const
{
    return new DataSetModel(&m_rows, {{"Desc", "Foods"}}, parent);
}

bool TFoodList::isEmpty() const
{
    return m_rows.isEmpty();
}

int TFoodList::currentNumber() const
{
    return m_rows.asInteger("NDB_No");
}

QString TFoodList::currentName() const
{
    return m_rows.asString("Desc");
}

const MeasuresT& TFoodList::buildMeasures()
{
    // Cleared first so a rebuild never keeps the previous food's measures; addMeasure then keeps
    // only the first row of each description.
    m_measures.clear();
    for (int row = 0; row < m_measureRows.rowCount(); ++row)
        addMeasure(m_measures, m_measureRows.valueAt(row, "Msre_Desc").toString(),
                   m_measureRows.valueAt(row, "Amount").toDouble(),
                   m_measureRows.valueAt(row, "Gm_Wgt").toDouble(),
                   m_measureRows.valueAt(row, "Weight_ID").toInt());
    return m_measures;
}

double TFoodList::chooseMeasureAmount(int index, double amount)
{
    m_chosenIndex = index;
    m_chosenAmount = amount;
    // For example, a measure of 28.35 g per unit with amount 2 gives 56.7 g; an index outside the
    // list keeps the previous grams but still stores the choice and emits.
    if (index >= 0 && index < m_measures.size())
        m_grams = m_measures[index].GramsPerUnit * amount;
    emit gramsChanged();
    return m_grams;
}

void TFoodList::setGrams(double grams)
{
    m_grams = grams;
    emit gramsChanged();
}

void TFoodList::clearChoice(double grams)
{
    // An index of -1 marks no chosen measure, so restoreChosenAmount leaves these grams alone.
    m_chosenIndex = -1;
    setGrams(grams);
}

void TFoodList::restoreChosenAmount()
{
    if (m_chosenIndex >= 0)
        chooseMeasureAmount(m_chosenIndex, m_chosenAmount);
}
