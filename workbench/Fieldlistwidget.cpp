/*
 * Drag-and-drop plumbing for the field lists. startDrag starts a move drag that carries empty mime
 * data and a drawn label. Each drag stage asks acceptsDrop about the source list, and a drop that
 * is taken goes to dropped with its point. All moving of items is left to those hooks.
 */
#include "workbench/Fieldlistwidget.h"

#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>

FieldListWidget::FieldListWidget(QWidget* parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDropIndicatorShown(true);
}

void FieldListWidget::startDrag(Qt::DropActions /*supportedActions*/)
{
    const QList<QListWidgetItem*> items = selectedItems();
    if (items.isEmpty())
        return;
    const QString text = items.size() < 2 ? items.front()->text() : QString("%1 fields").arg(items.size());
    const QFontMetrics metrics(font());
    // The label is padded 8 pixels across and 4 pixels down around the text, in the highlight
    // colours.
    QPixmap picture(metrics.horizontalAdvance(text) + 8, metrics.height() + 4);
    picture.fill(palette().color(QPalette::Highlight));
    QPainter painter(&picture);
    painter.setPen(palette().color(QPalette::HighlightedText));
    painter.drawText(picture.rect(), Qt::AlignCenter, text);
    painter.end();

    auto* drag = new QDrag(this);
    // The mime data is empty, because what moves is read from the source list's selection, not
    // from the drag.
    drag->setMimeData(new QMimeData);
    drag->setPixmap(picture);
    // exec blocks until the drag ends.
    drag->exec(Qt::MoveAction);
}

bool FieldListWidget::Accepts(const QDropEvent* event) const
{
    // Drags from other applications or from widgets that are not lists give no source. An unset
    // acceptsDrop refuses every drop.
    auto* source = qobject_cast<QListWidget*>(event->source());
    return source && acceptsDrop && acceptsDrop(source);
}

void FieldListWidget::dragEnterEvent(QDragEnterEvent* event)
{
    if (Accepts(event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void FieldListWidget::dragMoveEvent(QDragMoveEvent* event)
{
    if (Accepts(event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void FieldListWidget::dropEvent(QDropEvent* event)
{
    auto* source = qobject_cast<QListWidget*>(event->source());
    // The check is made again at the drop itself, since a drop can arrive without a preceding move
    // event that was accepted.
    if (!source || !Accepts(event)) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    if (dropped)
        dropped(source, event->position().toPoint());
}

void FieldListWidget::keyReleaseEvent(QKeyEvent* event)
{
    // The base class handles the key first, so listeners see the selection as the key left it.
    QListWidget::keyReleaseEvent(event);
    emit KeyReleased(event->key(), event->modifiers());
}
