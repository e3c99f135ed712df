// Placing forms, pixel density, the colour functions the plots share and saving a picture as a
// bitmap file. Colours are 32-bit values with red in the lowest byte (0x00BBGGRR); they are
// converted only where they reach Qt.
#pragma once

#include <QColor>

#include <cstdint>
#include <string>

class QImage;
class QWidget;

namespace Gui {

// The colour as Qt sees it; the top byte is ignored.
QColor ToQColor(std::uint32_t colour);
// A Qt colour or pixel as a 0x00BBGGRR value.
std::uint32_t FromQColor(const QColor& colour);
std::uint32_t FromQRgb(QRgb rgb);

// Writes the picture to the file as a Windows bitmap; false, with the file-error text in error,
// when the picture cannot be encoded (the file is then left as it was) or the file cannot be
// opened or written.
bool SaveBitmapFile(const QImage& picture, const std::string& path, std::string& error);

// The window that PlaceFormNearMainForm places forms next to (none until one is registered).
void SetMainForm(QWidget* form);
QWidget* MainForm();

} // namespace Gui

// Moves the form to (dx, dy) from the work area's top-left corner. Nothing for a null form.
void PlaceFormInWorkArea(QWidget* form, int dx, int dy);
// Moves the form to other's position + (dx, dy), or + (20, 60) when both are 0. Nothing when
// either form is null.
void PlaceFormNearForm(QWidget* form, const QWidget* other, int dx, int dy);
void PlaceFormNearMainForm(QWidget* form, int dx, int dy);
// Centres the form on the work area. Nothing for a null form.
void PlaceFormAtScreenCentre(QWidget* form);

// The logical pixels per inch of the screen that shows the control (of the primary screen when
// it is shown nowhere yet).
int FormPixelsPerInch(const QWidget* control);
// Qt scales widgets and fonts to the screen by itself: these leave the control as it is.
void ScaleControlToDpi(QWidget* control);
void ScaleFontToDpi(QWidget* control);
// Gives the control the platform's default font of its kind at the size, bold or not (the fonts
// that windows name stand for these).
void SetControlFont(QWidget* control, int pointSize, bool bold);

// Mixes a towards b by t (0 gives a, 1 gives b); a colour of 0 counts as 1 on either side.
std::uint32_t BlendColours(std::uint32_t a, std::uint32_t b, float t);
// Black for a value above 0x7FFFFE read as a signed integer, else white.
std::uint32_t ContrastColour(std::uint32_t colour);
