// The find and replace dialogs of the text viewers: modeless, kept by their viewer and shown again
// as they were left. Find Next, Replace and Replace All are disabled while the find text is empty.
#pragma once

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace Gui {

class FindReplaceDialog : public QDialog {
    Q_OBJECT
public:
    // A find dialog ("Find", with a direction) or a replace dialog ("Replace", searching down).
    FindReplaceDialog(QWidget* parent, bool replace);

    QString FindText() const;
    QString ReplaceText() const;
    bool MatchCase() const;
    bool WholeWord() const;
    bool Down() const;

    // Shows the dialog and brings it to the front with the find text selected.
    void Open();
    // Closes other, then opens this one.
    void OpenInsteadOf(FindReplaceDialog& other);

    QLineEdit* FindEdit;
    QLineEdit* ReplaceEdit;
    QCheckBox* WholeWordBox;
    QCheckBox* MatchCaseBox;
    QGroupBox* DirectionBox;
    QRadioButton* UpButton;
    QRadioButton* DownButton;
    QPushButton* FindNextButton;
    QPushButton* ReplaceButton;
    QPushButton* ReplaceAllButton;
    QPushButton* CancelButton;

signals:
    void findNext();
    void replace();
    void replaceAll();

private:
    void EnableButtons();

    bool replace_;
};

} // namespace Gui
