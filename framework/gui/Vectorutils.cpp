#include "framework/gui/Vectorutils.h"

#include "framework/utils/Stringutils.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace {

QString ControlText(const QWidget* control)
{
    if (const auto* edit = qobject_cast<const QLineEdit*>(control))
        return edit->text();
    if (const auto* combo = qobject_cast<const QComboBox*>(control))
        return combo->currentText();
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text();
    return QString();
}

template <typename Control>
int ReplaceItems(const std::vector<std::string>& texts, Control* control)
{
    control->clear();
    for (const std::string& text : texts)
        control->addItem(QString::fromStdString(text));
    return control->count();
}

} // namespace

std::string ControlTextTrimmed(const QWidget* control)
{
    return Trim(ControlText(control).toStdString());
}

double TextToFloat(const std::string& text, double defaultValue)
{
    return StrToFloatDot(Trim(text), defaultValue);
}

double ControlTextToFloat(const QWidget* control, double defaultValue)
{
    return TextToFloat(ControlText(control).toStdString(), defaultValue);
}

std::int32_t TextToInt(const std::string& text, std::int32_t defaultValue)
{
    return StrToIntDefault(Trim(text), defaultValue);
}

std::int32_t ControlTextToInt(const QWidget* control, std::int32_t defaultValue)
{
    return TextToInt(ControlText(control).toStdString(), defaultValue);
}

bool IsChecked(const QAbstractButton* box)
{
    return box->isChecked();
}

int StringsFromVector(const std::vector<std::string>& texts, QComboBox* control)
{
    return ReplaceItems(texts, control);
}

int StringsFromVector(const std::vector<std::string>& texts, QListWidget* control)
{
    return ReplaceItems(texts, control);
}
