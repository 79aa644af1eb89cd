/*
 * Table model over a copied list of DayReport::Total rows. setTotals swaps the whole list inside a
 * model reset, so attached views read every row again. data gives right-aligned totals and goals,
 * left-aligned text, and for the Total column the note on intakes lacking a value, through
 * NoteRole and as the tooltip when there is one.
 */
#include "personal/DayTotalsModel.h"

#include "store/DataSetModel.h"
#include "store/NumberFormat.h"

void TDayTotalsModel::setTotals(const QList<DayReport::Total>& totals)
{
    beginResetModel();
    m_totals = totals;
    endResetModel();
}

int TDayTotalsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_totals.size());
}

int TDayTotalsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TDayTotalsModel::data(const QModelIndex& index, int role) const
{
    // Rows past the end of the list return nothing rather than reading out of range.
    if (!index.isValid() || index.row() >= m_totals.size())
        return QVariant();
    const DayReport::Total& t = m_totals.at(index.row());
    // NoteRole returns the note even when it is empty; a tooltip returns it only when it is not,
    // and otherwise falls through to the display text below.
    if (index.column() == Total && (role == DataSetModel::NoteRole || role == Qt::ToolTipRole)) {
        const QString note = t.missing.note(QStringLiteral("intake"), QStringLiteral("intakes"));
        if (role == DataSetModel::NoteRole || !note.isEmpty())
            return note;
    }
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(index.column() == Total || index.column() == Goal
                                       ? Qt::AlignRight | Qt::AlignVCenter
                                       : Qt::AlignLeft | Qt::AlignVCenter);
    // Display and tooltip share the same text for every column.
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return QVariant();
    switch (index.column()) {
    case Nutrient:
        return t.nutrient;
    case Total:
        // A total of zero is a value: it shows, unlike an empty one.
        return t.total ? (*t.total == 0 ? QStringLiteral("0") : NumberFormat::hashes(*t.total))
                       : QString();
    case Goal:
        // A null goal shows blank; any other goal is formatted as a number.
        return t.goal.isNull() ? QString() : NumberFormat::hashes(t.goal.toDouble());
    case Units:
        return t.units;
    default:
        return QVariant();
    }
}

QVariant TDayTotalsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Header alignment matches the cells, so the numeric headers line up over their right-aligned
    // columns.
    if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole)
        return QVariant::fromValue(section == Total || section == Goal
                                       ? Qt::AlignRight | Qt::AlignVCenter
                                       : Qt::AlignLeft | Qt::AlignVCenter);
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case Nutrient:
        return QStringLiteral("Nutrient");
    case Total:
        return QStringLiteral("Day Total");
    case Goal:
        return QStringLiteral("Goal");
    case Units:
        return QStringLiteral("Units");
    default:
        return QVariant();
    }
}
