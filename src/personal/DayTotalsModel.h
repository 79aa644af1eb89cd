#pragma once

#include "personal/DayReport.h"

#include <QAbstractTableModel>
#include <QList>

// The totals of a day's intakes for the Daily Intake page's list of "My Nutrients": nutrient,
// day total, the user's goal and units. A total that lacks the values of some intakes carries
// the count as its note (DataSetModel::NoteRole), shown as its tip.
class TDayTotalsModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { Nutrient, Total, Goal, Units, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    void setTotals(const QList<DayReport::Total>& totals);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QList<DayReport::Total> m_totals;
};
