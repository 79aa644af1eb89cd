/*
 * Draws the cell as the base delegate does, then paints a small dark orange triangle over its top
 * right corner when the index's NoteRole text is not empty.
 */
#include "widgets/NoteMarkDelegate.h"

#include "store/DataSetModel.h"

#include <QPainter>
#include <QPolygon>

void TNoteMarkDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    if (index.data(DataSetModel::NoteRole).toString().isEmpty())
        return;
    // Dark orange reads on the white, the alternate and the highlighted rows alike, and in grey.
    const QRect cell = option.rect;
    // The mark is 6 pixels, or a third of the cell's height when that is less; a 15-pixel row gets
    // a 5-pixel triangle.
    const int size = qMin(6, cell.height() / 3);
    const QPolygon corner(
        {cell.topRight() - QPoint(size, 0), cell.topRight(), cell.topRight() + QPoint(0, size)});
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(0xd0, 0x60, 0x00));
    painter->drawPolygon(corner);
    painter->restore();
}
