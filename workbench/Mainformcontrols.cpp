/*
 * Builds the small widgets of the main window's pages. RadioGroup keeps its radio buttons in a
 * QButtonGroup whose ids are the item indexes, so the checked id is the chosen item. ColourPanel
 * paints its colour as the frame's background and emits Clicked on a left release inside it. The
 * free functions create labelled QLineEdits or a FieldListWidget and place them in a grid or at
 * fixed spots.
 */
#include "workbench/Mainformcontrols.h"

#include "framework/gui/Graphicsutils.h"
#include "workbench/Fieldlistwidget.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

RadioGroup::RadioGroup(const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent), buttons_(new QButtonGroup(this))
{
    auto* layout = new QVBoxLayout(this);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        // The id equals the item index, so checkedId and button(index) work in item indexes.
        buttons_->addButton(button, i);
        layout->addWidget(button);
    }
    // idClicked fires only on a user click, not on setChecked, so SetItemIndex emits no Clicked.
    connect(buttons_, &QButtonGroup::idClicked, this, &RadioGroup::Clicked);
}

int RadioGroup::ItemIndex() const
{
    return buttons_->checkedId();
}

void RadioGroup::SetItemIndex(int index)
{
    // button returns null for an index with no button, such as -1 or past the last item.
    QAbstractButton* chosen = buttons_->button(index);
    if (chosen) {
        chosen->setChecked(true);
        return;
    }
    // An exclusive group keeps one button checked; lift the exclusion to clear it.
    buttons_->setExclusive(false);
    for (QAbstractButton* button : buttons_->buttons())
        button->setChecked(false);
    // The exclusion is restored so that later clicks again leave one button checked.
    buttons_->setExclusive(true);
}

ColourPanel::ColourPanel(QWidget* parent) : QFrame(parent)
{
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    setMinimumSize(40, 20);
    SetColour(0);
}

void ColourPanel::SetColour(std::uint32_t colour)
{
    colour_ = colour;
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Gui::ToQColor(colour));
    setPalette(palette);
}

void ColourPanel::mouseReleaseEvent(QMouseEvent* event)
{
    QFrame::mouseReleaseEvent(event);
    // A press dragged off the panel before release does not count as a click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Clicked();
}

QLineEdit* AddLabelledEdit(QGridLayout* grid, int row, const QString& caption, int column)
{
    // The edit and label are made without a parent; adding them to the grid gives them its widget
    // as parent.
    auto* edit = new QLineEdit;
    auto* label = new QLabel(caption);
    label->setBuddy(edit);
    grid->addWidget(label, row, column);
    grid->addWidget(edit, row, column + 1);
    return edit;
}

QLineEdit* PlaceLabelledEdit(QWidget* panel, const QString& caption, int left, int top, int width)
{
    auto* label = new QLabel(caption, panel);
    // The caption sits 16 pixels above the edit and may run 60 pixels past the edit's width.
    label->setGeometry(left, top - 16, width + 60, 16);
    auto* edit = new QLineEdit(panel);
    edit->setGeometry(left, top, width, 21);
    label->setBuddy(edit);
    return edit;
}

FieldListWidget* AddFieldList(QGridLayout* grid, int column, const QString& caption)
{
    auto* list = new FieldListWidget;
    list->setToolTip("Double click or drag");
    grid->addWidget(new QLabel(caption), 0, column);
    grid->addWidget(list, 1, column);
    return list;
}
