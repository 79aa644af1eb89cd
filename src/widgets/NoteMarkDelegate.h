#pragma once

#include <QStyledItemDelegate>

// Draws a grid's cells as usual and marks those with a note (DataSetModel::NoteRole) with a
// small triangle in their top right corner, as spreadsheets mark a commented cell; the note is
// the cell's tool tip.
class TNoteMarkDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};
