// Small controls of the main window's pages: a radio group addressed by item index, a colour
// swatch, and labelled edits.
#pragma once

#include <QFrame>
#include <QGroupBox>
#include <QString>
#include <QStringList>

#include <cstdint>

class QButtonGroup;
class QGridLayout;
class QLineEdit;
class FieldListWidget;

// A group box of radio buttons, one per item, in a column.
class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    RadioGroup(const QString& caption, const QStringList& items, QWidget* parent = nullptr);

    // -1 when no item is chosen.
    int ItemIndex() const;
    // Chooses the item without reporting a click; an index outside the items chooses none.
    void SetItemIndex(int index);

signals:
    // The user chose an item.
    void Clicked(int index);

private:
    QButtonGroup* buttons_;
};

// A panel that shows a colour (0x00BBGGRR) and reports a click on it.
class ColourPanel : public QFrame {
    Q_OBJECT
public:
    explicit ColourPanel(QWidget* parent = nullptr);

    std::uint32_t Colour() const { return colour_; }
    void SetColour(std::uint32_t colour);

signals:
    void Clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::uint32_t colour_ = 0;
};

// An edit with its caption to its left, added as a row of the grid.
QLineEdit* AddLabelledEdit(QGridLayout* grid, int row, const QString& caption, int column = 0);
// An edit at a fixed place of a panel, its caption just above it.
QLineEdit* PlaceLabelledEdit(QWidget* panel, const QString& caption, int left, int top, int width);
// A list of header fields (several may be chosen, and dragged to its partner list) with its
// caption above it, added in a column of the grid.
FieldListWidget* AddFieldList(QGridLayout* grid, int column, const QString& caption);
