/*
 * Wraps a QComboBox as a flat list of texts, each carrying an integer tag in the item's data.
 * SelectByTag and SelectedTag work through that data, while SetItemIndex passes indexes through
 * NormalisedItemIndex. BeginUpdate and EndUpdate bracket bulk additions by switching painting off
 * and on.
 */
#include "framework/gui/Guitmsmediators.h"

#include <QComboBox>

namespace Gui {

int NormalisedItemIndex(int index, int count)
{
    // -1 is kept so the combo can show no selection. With 3 items, 3 and -5 become 0, while 2
    // stays 2.
    return index < -1 || index >= count ? 0 : index;
}

SingleColumnComboMediator::SingleColumnComboMediator(QComboBox* combo) : combo_(combo) {}

void SingleColumnComboMediator::BeginUpdate()
{
    combo_->setUpdatesEnabled(false);
}

void SingleColumnComboMediator::EndUpdate()
{
    combo_->setUpdatesEnabled(true);
}

int SingleColumnComboMediator::Count() const
{
    return combo_->count();
}

void SingleColumnComboMediator::AddItem(const std::string& text, int tag)
{
    combo_->addItem(QString::fromStdString(text), tag);
}

void SingleColumnComboMediator::SetItemIndex(int index)
{
    combo_->setCurrentIndex(NormalisedItemIndex(index, Count()));
}

void SingleColumnComboMediator::SelectByTag(int tag, int defaultIndex)
{
    // The default is applied first, so a tag that is not found leaves defaultIndex selected.
    SetItemIndex(defaultIndex);
    const int found = combo_->findData(tag);
    if (found >= 0)
        combo_->setCurrentIndex(found);
}

int SingleColumnComboMediator::ItemIndex() const
{
    return combo_->currentIndex();
}

int SingleColumnComboMediator::SelectedTag() const
{
    const int index = combo_->currentIndex();
    return index < 0 || index >= Count() ? -1 : combo_->itemData(index).toInt();
}

} // namespace Gui
