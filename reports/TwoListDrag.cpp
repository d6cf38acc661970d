/*
 * Turns the drag events of two lists into callbacks and keeps the row of the drop mark up to date.
 * Over the target any drag is accepted; over the source only one that began in the target.
 */
#include "TwoListDrag.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QListWidget>

bool TTwoListDrag::Filter(QEvent* event, bool onSource) const
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (onSource && drag->source() != Target) {
            drag->ignore();
            return true;
        }
        if (!onSource) {
            *DropIndex = Target->row(Target->itemAt(drag->position().toPoint()));
            Target->viewport()->update();
        }
        drag->acceptProposedAction();
        return true;
    }
    case QEvent::DragLeave:
        *DropIndex = -1;
        Target->viewport()->update();
        return false;
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        auto* from = dynamic_cast<QListWidget*>(drop->source());
        if (onSource) {
            if (from == Target)
                BackToSource();
        } else {
            DropOnTarget(from, Target->row(Target->itemAt(drop->position().toPoint())));
        }
        // With a move action Qt's source view would remove the dragged entry itself, after the
        // callback had already moved it.
        drop->setDropAction(Qt::IgnoreAction);
        drop->accept();
        return true;
    }
    default:
        return false;
    }
}
