// Numbers and texts read from controls, and lists of texts put into them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class QAbstractButton;
class QComboBox;
class QListWidget;
class QWidget;

// The text of an edit, combo box, label or button without its surrounding blanks; "" for other
// controls.
std::string ControlTextTrimmed(const QWidget* control);
// The trimmed text as a number with '.' as the decimal separator; default when it is none.
double TextToFloat(const std::string& text, double defaultValue);
double ControlTextToFloat(const QWidget* control, double defaultValue);
// The trimmed text as an integer; default when it is none.
std::int32_t TextToInt(const std::string& text, std::int32_t defaultValue);
std::int32_t ControlTextToInt(const QWidget* control, std::int32_t defaultValue);
bool IsChecked(const QAbstractButton* box);

// Replaces the control's items by the texts, in order; returns their number.
int StringsFromVector(const std::vector<std::string>& texts, QComboBox* control);
int StringsFromVector(const std::vector<std::string>& texts, QListWidget* control);
