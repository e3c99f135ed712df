// The generic modal prompt: one or two edits, a check box or a combo box, in one of eight layouts.
// Callers describe what they want in DialogParms and get a DialogResult back.
#pragma once

#include <QDialog>

#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QFileDialog;
class QLabel;
class QLineEdit;
class QPushButton;

struct DialogParms {
    std::string caption;
    std::string label1;
    std::string text1;
    std::string label2;
    std::string text2; // also the folder that mirroring puts before the first edit's text
    std::string checkBoxCaption;
    bool checked = false;
    bool hideCancel = false;
    bool yesNo = false; // the two buttons read "Yes" and "No"
    std::string comboLabel;
    std::vector<std::string> comboItems;
    int comboIndex = 0;
    bool comboEditable = false;
    bool checkBoxDisablesEdits = false;
    bool browseForFolder = false;
    bool mirrorEdit1 = false; // the second edit follows the first until the user types in it
    std::string okCaption;     // empty keeps "OK"
    std::string cancelCaption; // empty keeps "Cancel"
};

struct DialogResult {
    bool ok = false;
    std::string text1; // trimmed
    std::string text2; // trimmed
    bool checked = false;
    int comboIndex = -1;
    std::string comboText; // as it stands
};

// The client height of a layout with one or two edit rows: 121 or 187.
int DialogClientHeight(int editRows);
// The window width after a label at labelLeft, labelWidth wide, has had room made for it.
int WidenedForLabel(int windowWidth, int labelLeft, int labelWidth);

class TDialog : public QDialog {
    Q_OBJECT
public:
    // Layouts: 0 one edit; 1 one edit with a browse button (double width); 2 the first label and
    // the check box; 3 one edit and the check box; 4 two edits, the second with a browse button
    // (double width); 5 two edits; 6 two edits and the check box; 7 the combo box only.
    TDialog(QWidget* owner, const DialogParms& parms, int layout);

    // The answer as the controls hold it, whatever the result.
    DialogResult Result() const;

    QWidget* Edit1Panel;
    QLabel* Label1;
    QLineEdit* Edit1;
    QPushButton* OpenFileButton1;
    QWidget* Edit2Panel;
    QLabel* Label2;
    QLineEdit* Edit2;
    QPushButton* OpenFileButton2;
    QWidget* ComboPanel;
    QLabel* ComboLabel;
    QComboBox* ComboBox;
    QWidget* BottomPanel;
    QPushButton* OkButton;
    QPushButton* CancelButton;
    QCheckBox* CheckBox;
    QFileDialog* OpenFileDialog;
    QFileDialog* OpenDirDialog;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetTexts();
    void FillComboBox();
    void ApplyLayout(int layout);
    void LayOut();
    void CheckBoxClicked();
    void Edit1Changed();
    // Chooses a file or folder for the edit, starting from its text.
    void Browse(QLineEdit* edit);

    DialogParms parms_;
    int editRows_ = 1;
    int checkBoxShift_ = 0; // how far the check box moved left into the hidden Cancel's place
    bool edit2TypedIn_ = false;
};

DialogResult ShowDialog(QWidget* owner, int layout, const DialogParms& parms);
DialogResult PromptForText(QWidget* owner, const std::string& caption, const std::string& label,
                           const std::string& text);
DialogResult PromptForTextWithCheckBox(QWidget* owner, const std::string& caption, const std::string& label,
                                       const std::string& text, const std::string& checkBoxCaption,
                                       bool checked);
