/*
 * Converts between the program's 0x00BBGGRR colours and Qt's, mixes colours, writes images as BMP
 * files through the program's file writer, and places windows relative to the work area or to a
 * registered main window. The main window is held in a QPointer, so MainForm gives null once that
 * window is destroyed, and PlaceFormNearMainForm then does nothing.
 */
#include "framework/gui/Graphicsutils.h"
#include "framework/gui/Winparms.h"
#include "framework/utils/Fileutils.h"
#include "framework/utils/Textfilewriter.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace Gui {
namespace {

QPointer<QWidget>& RegisteredMainForm()
{
    // QPointer clears itself when its widget is destroyed, so a destroyed form is never returned.
    static QPointer<QWidget> form;
    return form;
}

} // namespace

QColor ToQColor(std::uint32_t colour)
{
    // E.g. 0x00336699 gives red 0x99, green 0x66 and blue 0x33.
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

std::uint32_t FromQRgb(QRgb rgb)
{
    // The alpha channel of rgb is dropped, so the top byte of the result is always 0.
    return static_cast<std::uint32_t>(qRed(rgb)) | static_cast<std::uint32_t>(qGreen(rgb)) << 8 |
           static_cast<std::uint32_t>(qBlue(rgb)) << 16;
}

std::uint32_t FromQColor(const QColor& colour)
{
    return FromQRgb(colour.rgb());
}

bool SaveBitmapFile(const QImage& picture, const std::string& path, std::string& error)
{
    // The picture is encoded into memory first, so one that cannot be encoded leaves the file
    // untouched.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter encoder(&buffer, "BMP");
    if (!encoder.write(picture)) {
        error = FileErrorText(path, encoder.errorString().toStdString());
        return false;
    }
    Utils::TextFileWriter file;
    // When Open fails nothing is written; error and the result then come from the writer's own
    // state.
    if (file.Open(path, false)) {
        file.Write(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        file.Close();
    }
    error = file.Error();
    return !file.Failed();
}

void SetMainForm(QWidget* form)
{
    RegisteredMainForm() = form;
}

QWidget* MainForm()
{
    return RegisteredMainForm();
}

} // namespace Gui

void PlaceFormInWorkArea(QWidget* form, int dx, int dy)
{
    if (!form)
        return;
    const QRect workArea = Gui::WorkArea();
    // A window moved before it is shown keeps that position: the platform does not place it again.
    form->move(workArea.left() + dx, workArea.top() + dy);
}

void PlaceFormAtScreenCentre(QWidget* form)
{
    if (!form)
        return;
    QRect frame = form->frameGeometry();
    frame.moveCenter(Gui::WorkArea().center());
    form->move(frame.topLeft());
}

void PlaceFormNearForm(QWidget* form, const QWidget* other, int dx, int dy)
{
    if (!form || !other)
        return;
    // An offset of exactly (0, 0) cannot be requested; it is taken as the default offset.
    if (dx == 0 && dy == 0) {
        dx = 20;
        dy = 60;
    }
    form->move(other->x() + dx, other->y() + dy);
}

void PlaceFormNearMainForm(QWidget* form, int dx, int dy)
{
    PlaceFormNearForm(form, Gui::MainForm(), dx, dy);
}

int FormPixelsPerInch(const QWidget* control)
{
    const QScreen* screen = control ? control->window()->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // logicalDotsPerInch is fractional and is rounded to the nearest integer; e.g. 143.5 gives
    // 144.
    return static_cast<int>(std::lround(screen->logicalDotsPerInch()));
}

void ScaleControlToDpi(QWidget*) {}

void ScaleFontToDpi(QWidget*) {}

void SetControlFont(QWidget* control, int pointSize, bool bold)
{
    QFont font = control->font();
    font.setPointSize(pointSize);
    font.setBold(bold);
    control->setFont(font);
}

std::uint32_t BlendColours(std::uint32_t a, std::uint32_t b, float t)
{
    if (a == 0)
        a = 1;
    if (b == 0)
        b = 1;
    if (t <= 0)
        return a;
    if (t >= 1)
        return b;
    std::uint32_t result = 0;
    // Shifts 0, 8 and 16 cover red, green and blue; the top byte of the result stays 0.
    for (int shift = 0; shift <= 16; shift += 8) {
        const double from = (a >> shift) & 0xFF;
        const double to = (b >> shift) & 0xFF;
        // Adding 0.5 before truncating rounds to the nearest byte; e.g. 0 to 255 at t = 0.5 gives
        // 127.5 + 0.5 = 128.
        const auto byte = static_cast<std::uint32_t>(std::trunc(from + t * (to - from) + 0.5));
        result |= (byte & 0xFF) << shift;
    }
    return result;
}

std::uint32_t ContrastColour(std::uint32_t colour)
{
    // The whole value is compared, so the blue byte weighs most: 0x00800000 gives black and
    // 0x007FFFFE gives white. A value with its top bit set reads as negative and gives white.
    return static_cast<std::int32_t>(colour) > 0x7FFFFE ? 0x000000 : 0xFFFFFF;
}
