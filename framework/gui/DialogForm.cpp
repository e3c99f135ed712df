/*
 * Builds one prompt dialog whose visible rows depend on a layout number. Layouts 1 and 4 add a
 * browse button and double the width. Layouts 4 to 6 show two edit rows. Layouts 2, 3 and 6 show
 * the check box, and layout 2 hides the first edit but keeps its label. Layout 7 shows a combo box
 * instead of the edits; any other number shows one edit. The constructor sets texts, fills the
 * combo, applies the layout and wires signals. ShowDialog runs it modally and collects Result.
 */
#include "framework/gui/DialogForm.h"

#include "framework/gui/Dialogseam.h"
#include "framework/gui/Dialogutils.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

namespace {

// The window width in pixels before any widening for labels or a browse button.
constexpr int DesignedWidth = 380;
constexpr int EditRowHeight = 60;
constexpr int ButtonRowHeight = 50;
constexpr int Margin = 8;
constexpr int ControlTop = 28;
constexpr int ControlHeight = 23;
constexpr int BrowseWidth = 25;
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 25;
constexpr int ButtonGap = 8;
constexpr int ButtonPitch = ButtonWidth + ButtonGap; // from the OK button to the Cancel button

QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

std::string Trimmed(const QString& text)
{
    return text.trimmed().toStdString();
}

QWidget* Panel(QWidget* parent, const char* name)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(name);
    return panel;
}

template <typename Control>
Control* Child(QWidget* parent, const char* name)
{
    auto* control = new Control(parent);
    control->setObjectName(name);
    return control;
}

// An edit row: the label above, the edit below, the browse button at the right when shown.
void LayOutEditRow(QWidget* panel, QLabel* label, QWidget* edit, QPushButton* browse, int width)
{
    label->move(Margin, Margin);
    label->adjustSize();
    const bool browsing = browse && !browse->isHidden();
    // With a width of 380 the edit is 364 pixels wide, or 331 when a visible browse button and its
    // gap take 33.
    const int editWidth = width - 2 * Margin - (browsing ? BrowseWidth + ButtonGap : 0);
    edit->setGeometry(Margin, ControlTop, editWidth, ControlHeight);
    if (browse)
        browse->setGeometry(width - Margin - BrowseWidth, ControlTop, BrowseWidth, ControlHeight);
    panel->resize(width, EditRowHeight);
}

} // namespace

// Example: one row gives trunc((60 + 50) * 1.1) = 121, and two rows give 187.
int DialogClientHeight(int editRows)
{
    return static_cast<int>(std::trunc((EditRowHeight * editRows + ButtonRowHeight) * 1.1));
}

// Example: a 400-pixel label at 8 needs 8 + 440 = 448, which is more than 380, so the window
// becomes 448 wide.
int WidenedForLabel(int windowWidth, int labelLeft, int labelWidth)
{
    const double needed = labelLeft + 1.1 * labelWidth;
    return needed > windowWidth ? static_cast<int>(std::trunc(needed)) : windowWidth;
}

TDialog::TDialog(QWidget* owner, const DialogParms& parms, int layout)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      Edit1Panel(Panel(this, "Edit1Panel")), Label1(Child<QLabel>(Edit1Panel, "Label1")),
      Edit1(Child<QLineEdit>(Edit1Panel, "Edit1")),
      OpenFileButton1(Child<QPushButton>(Edit1Panel, "OpenFileButton1")),
      Edit2Panel(Panel(this, "Edit2Panel")), Label2(Child<QLabel>(Edit2Panel, "Label2")),
      Edit2(Child<QLineEdit>(Edit2Panel, "Edit2")),
      OpenFileButton2(Child<QPushButton>(Edit2Panel, "OpenFileButton2")),
      ComboPanel(Panel(this, "ComboPanel")), ComboLabel(Child<QLabel>(ComboPanel, "ComboLabel")),
      ComboBox(Child<QComboBox>(ComboPanel, "ComboBox")), BottomPanel(Panel(this, "BottomPanel")),
      OkButton(Child<QPushButton>(BottomPanel, "OkButton")),
      CancelButton(Child<QPushButton>(BottomPanel, "CancelButton")),
      CheckBox(Child<QCheckBox>(BottomPanel, "CheckBox")),
      OpenFileDialog(Child<QFileDialog>(this, "OpenFileDialog")),
      OpenDirDialog(Child<QFileDialog>(this, "OpenDirDialog")), parms_(parms)
{
    setObjectName("Dialog");
    Label1->setText("Prompt:");
    OpenFileButton1->setText("...");
    OpenFileButton2->setText("...");
    OkButton->setText("OK");
    // The default button answers Enter.
    OkButton->setDefault(true);
    CancelButton->setText("Cancel");
    OpenFileDialog->setFileMode(QFileDialog::ExistingFile);

    // Texts come first so that ApplyLayout measures the labels with their real text; ApplyLayout
    // may still replace the button captions with Yes and No.
    SetTexts();
    FillComboBox();
    ApplyLayout(layout);

    connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // Clicks only: the initial state of the box does not disable the edits.
    connect(CheckBox, &QCheckBox::clicked, this, &TDialog::CheckBoxClicked);
    connect(Edit1, &QLineEdit::textChanged, this, &TDialog::Edit1Changed);
    connect(OpenFileButton1, &QPushButton::clicked, this, [this] { Browse(Edit1); });
    connect(OpenFileButton2, &QPushButton::clicked, this, [this] { Browse(Edit2); });
    // Lets eventFilter notice typing in Edit2, which ends mirroring from Edit1.
    Edit2->installEventFilter(this);
    edit2TypedIn_ = false;
}

void TDialog::SetTexts()
{
    setWindowTitle(Text(parms_.caption));
    Label1->setText(Text(parms_.label1));
    Label2->setText(Text(parms_.label2));
    Edit1->setText(Text(parms_.text1));
    Edit2->setText(Text(parms_.text2));
    CheckBox->setText(Text(parms_.checkBoxCaption));
    CheckBox->setChecked(parms_.checked);
    ComboLabel->setText(Text(parms_.comboLabel));
    if (!parms_.okCaption.empty())
        OkButton->setText(Text(parms_.okCaption));
    if (!parms_.cancelCaption.empty())
        CancelButton->setText(Text(parms_.cancelCaption));
}

void TDialog::FillComboBox()
{
    ComboBox->setEditable(parms_.comboEditable);
    ComboBox->setToolTip(parms_.comboEditable ? "Enter text to edit" : QString());
    for (const std::string& item : parms_.comboItems)
        ComboBox->addItem(Text(item));
    const int count = ComboBox->count();
    // A negative index selects nothing, and an index past the end selects the first item, or
    // nothing when empty. With 3 items, 5 gives 0 and -2 gives -1.
    if (parms_.comboIndex < count)
        ComboBox->setCurrentIndex(parms_.comboIndex < 0 ? -1 : parms_.comboIndex);
    else
        ComboBox->setCurrentIndex(count > 0 ? 0 : -1);
}

void TDialog::ApplyLayout(int layout)
{
    const bool twoRows = layout >= 4 && layout <= 6;
    editRows_ = twoRows ? 2 : 1;
    Edit2Panel->setVisible(twoRows);
    OpenFileButton1->setVisible(layout == 1);
    OpenFileButton2->setVisible(layout == 4);
    CheckBox->setVisible(layout == 2 || layout == 3 || layout == 6);
    Edit1->setVisible(layout != 2);
    Edit1Panel->setVisible(layout != 7);
    ComboPanel->setVisible(layout == 7);

    // Layouts with a browse button start at 760 pixels wide.
    int width = layout == 1 || layout == 4 ? 2 * DesignedWidth : DesignedWidth;
    if (parms_.hideCancel) {
        CancelButton->hide();
        // The check box moves one button pitch left into the Cancel button's place: from 174 to 91
        // pixels.
        checkBoxShift_ = ButtonPitch;
    }
    // Yes and No override any custom OK and Cancel captions.
    if (parms_.yesNo) {
        OkButton->setText("Yes");
        CancelButton->setText("No");
    }
    for (QLabel* label : {Label1, Label2}) {
        label->adjustSize();
        width = WidenedForLabel(width, Margin, label->width());
    }
    // The size is fixed before LayOut, which places rows by the window's own width and height.
    setFixedSize(width, DialogClientHeight(editRows_));
    LayOut();
}

void TDialog::LayOut()
{
    const int width = this->width();
    int top = 0;
    // Hidden rows are moved too but take no height, so visible rows stack from the top.
    for (QWidget* row : {Edit1Panel, Edit2Panel, ComboPanel}) {
        row->move(0, top);
        if (!row->isHidden())
            top += EditRowHeight;
    }
    LayOutEditRow(Edit1Panel, Label1, Edit1, OpenFileButton1, width);
    LayOutEditRow(Edit2Panel, Label2, Edit2, OpenFileButton2, width);
    LayOutEditRow(ComboPanel, ComboLabel, ComboBox, nullptr, width);

    BottomPanel->setGeometry(0, height() - ButtonRowHeight, width, ButtonRowHeight);
    const int buttonTop = (ButtonRowHeight - ButtonHeight) / 2;
    OkButton->setGeometry(Margin, buttonTop, ButtonWidth, ButtonHeight);
    CancelButton->setGeometry(Margin + ButtonPitch, buttonTop, ButtonWidth, ButtonHeight);
    // Sits after the Cancel button, or after OK when Cancel is hidden.
    const int checkLeft = Margin + 2 * ButtonPitch - checkBoxShift_;
    CheckBox->setGeometry(checkLeft, buttonTop, width - checkLeft - Margin, ButtonHeight);
}

void TDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Focus goes to the first edit only when both it and its row are shown.
    if (!Edit1Panel->isHidden() && !Edit1->isHidden())
        Edit1->setFocus();
}

bool TDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Any key press counts, navigation keys included, and the flag is never cleared. The event
    // itself still goes on to the edit.
    if (watched == Edit2 && event->type() == QEvent::KeyPress)
        edit2TypedIn_ = true;
    return QDialog::eventFilter(watched, event);
}

void TDialog::CheckBoxClicked()
{
    if (!parms_.checkBoxDisablesEdits)
        return;
    // Ticking disables both edits and unticking enables them, only when checkBoxDisablesEdits is
    // set.
    const bool enabled = !CheckBox->isChecked();
    Edit1->setEnabled(enabled);
    Edit2->setEnabled(enabled);
}

void TDialog::Edit1Changed()
{
    // Edit2 becomes text2, a slash and Edit1's text: with text2 "base", typing "x" in Edit1 gives
    // "base/x". Setting Edit2 in code raises no key press, so mirroring continues.
    if (parms_.mirrorEdit1 && !edit2TypedIn_)
        Edit2->setText(Text(parms_.text2) + "/" + Edit1->text());
}

void TDialog::Browse(QLineEdit* edit)
{
    const std::string text = edit->text().toStdString();
    QFileDialog* dialog = OpenFileDialog;
    if (parms_.browseForFolder) {
        dialog = OpenDirDialog;
        PrepareFolderDialog(*dialog, "Select Directory", text);
    } else {
        PrepareOpenDialog(*dialog, text, "");
    }
    // Only an accepted answer with at least one file changes the edit, and then to the first file.
    const Gui::FileDialogAnswer answer = Gui::ExecFileDialog(*dialog);
    if (answer.accepted && !answer.files.isEmpty())
        edit->setText(answer.files.front());
}

DialogResult TDialog::Result() const
{
    DialogResult result;
    // The values are read whether the dialog was accepted or not. The edit texts are trimmed, but
    // the combo text is not.
    result.ok = this->result() == QDialog::Accepted;
    result.text1 = Trimmed(Edit1->text());
    result.text2 = Trimmed(Edit2->text());
    result.checked = CheckBox->isChecked();
    result.comboIndex = ComboBox->currentIndex();
    result.comboText = ComboBox->currentText().toStdString();
    return result;
}

DialogResult ShowDialog(QWidget* owner, int layout, const DialogParms& parms)
{
    // The dialog lives on the stack, so Result is read before it is destroyed.
    TDialog dialog(owner, parms, layout);
    Gui::ExecModal(dialog);
    return dialog.Result();
}

DialogResult PromptForText(QWidget* owner, const std::string& caption, const std::string& label,
                           const std::string& text)
{
    DialogParms parms;
    parms.caption = caption;
    parms.label1 = label;
    parms.text1 = text;
    // Layout 0 shows a single edit row.
    return ShowDialog(owner, 0, parms);
}

DialogResult PromptForTextWithCheckBox(QWidget* owner, const std::string& caption, const std::string& label,
                                       const std::string& text, const std::string& checkBoxCaption,
                                       bool checked)
{
    DialogParms parms;
    parms.caption = caption;
    parms.label1 = label;
    parms.text1 = text;
    parms.checkBoxCaption = checkBoxCaption;
    parms.checked = checked;
    // Layout 3 shows the edit row with the check box.
    return ShowDialog(owner, 3, parms);
}
