// The modal list picker. The caller sets the caption, fills ListBox, may switch it to multiple
// selection and preselect an entry, calls ShowModal and reads ChosenIndex (single selection) or the
// list's selection (multiple selection).
#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;

class TListDialog : public QDialog {
    Q_OBJECT
public:
    explicit TListDialog(QWidget* owner);

    // Shows the dialog modally, centred on the screen; returns its result.
    int ShowModal();

    QListWidget* ListBox;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    // The entry chosen with OK; -1 when the dialog was cancelled or no entry was current.
    int ChosenIndex = -1;

    void accept() override;
    void reject() override;
};
