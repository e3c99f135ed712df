// A combo box used as a simple list of texts, each with an integer tag.
#pragma once

#include <string>

class QComboBox;

namespace Gui {

// The index SetItemIndex selects: one below -1 or not below the count becomes 0.
int NormalisedItemIndex(int index, int count);

class SingleColumnComboMediator {
public:
    explicit SingleColumnComboMediator(QComboBox* combo);

    void BeginUpdate();
    void EndUpdate();
    int Count() const;
    void AddItem(const std::string& text, int tag);
    // -1 selects nothing.
    void SetItemIndex(int index);
    // Selects defaultIndex, then the first item with the tag when there is one.
    void SelectByTag(int tag, int defaultIndex);
    int ItemIndex() const;
    // -1 when nothing is selected.
    int SelectedTag() const;

private:
    QComboBox* combo_;
};

} // namespace Gui
