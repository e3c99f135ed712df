#include "multiplot/Multiplotparms.h"

#include "framework/app/IniSettings.h"
#include "framework/gui/Winparms.h"
#include "framework/utils/Applicationutils.h"
#include "framework/utils/Fileutils.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <sys/stat.h>

namespace {

const std::string SECTION = "MULTIPLOT";
constexpr std::int32_t LIST_COUNT = 100;

// Raised to its lower bound first, then lowered to its upper bound.
int Bounded(int value, int lower, int upper)
{
    return std::min(std::max(value, lower), upper);
}

// The window's frame from top 150 to the bottom of the work area and across its width, less what
// the frame adds to the client size that a placement holds.
win_parms_struct DefaultWindow(const work_area_struct& area, const QSize& frame)
{
    win_parms_struct window;
    window.top = 150;
    window.left = area.left;
    window.height = (area.bottom - area.top) - 150 - frame.height();
    window.width = (area.right - area.left) + 1 - frame.width();
    window.state = 0;
    window.visible = true;
    return window;
}

// The frame's position and size (the client size and what the frame adds to it) within the bounds.
void KeepInWorkArea(win_parms_struct& window, const work_area_struct& area, const QSize& frame)
{
    const int w = area.right - area.left;
    const int h = area.bottom - area.top;
    window.top = Bounded(window.top, area.top, area.bottom - h / 4);
    window.left = Bounded(window.left, area.left, area.right - w / 4);
    window.height = Bounded(window.height + frame.height(), h / 4, h) - frame.height();
    window.width = Bounded(window.width + frame.width(), w / 4, w) - frame.width();
}

void ReadHotKeys(const App::IniSettings& file, std::array<char, 25>& keys)
{
    keys.fill('\0');
    file.ReadCString(SECTION, "HOTKEYS", "qazu", keys.data(), static_cast<std::int32_t>(keys.size()));
    if (keys[3] == '\0')
        keys[3] = 'u';
    keys[4] = '\0';
    if (keys[0] == '\0')
        std::memcpy(keys.data(), "qazu", 5);
}

// Whether nothing at all is at the path (not even a link that leads nowhere).
bool IsMissing(const std::string& path)
{
    struct stat status {};
    return ::lstat(path.c_str(), &status) != 0 && errno == ENOENT;
}

} // namespace

work_area_struct PrimaryWorkArea()
{
    const QRect area = Gui::WorkArea();
    return {area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
}

std::string MultiplotParmsFile::DefaultPath()
{
    return ApplicationFolder() + "/multiplt.prm";
}

void MultiplotParmsFile::Load(multiplot_parms_struct& request, const work_area_struct& workArea,
                              const QSize& frame) const
{
    if (request.SettingsPath.empty())
        request.SettingsPath = DefaultPath();
    // Anything but a regular file there is said, and the settings keep their defaults. Loading
    // leaves the file as it is; only a missing file is made.
    CheckFileKind(request.SettingsPath);
    const App::IniSettings file(request.SettingsPath, !IsMissing(request.SettingsPath), LIST_COUNT);
    request.Window = file.ReadWindowPlacement(SECTION, "Window", DefaultWindow(workArea, frame));
    request.PlotListWindow = file.ReadWindowPlacement(SECTION, "PlotListWindow", win_parms_struct{});
    ReadHotKeys(file, request.HotKeys);
    request.NumVizPlots = file.ReadInteger(SECTION, "NumVizPlots", 4);
    request.DPolyOrder = file.ReadInteger(SECTION, "DPolyOrder", 5);
    request.ListShowing = file.ReadBool(SECTION, "ListShowing", true);
    request.PaletteFile = file.ReadString(SECTION, "PaletteFile", "");
    request.AuxPanelAlign = file.ReadInteger(SECTION, "AuxPanelAlign", 2);
    request.AuxPanelHeight = file.ReadInteger(SECTION, "AuxPanelHeight", 200);
    request.AuxPanelWidth = file.ReadInteger(SECTION, "AuxPanelWidth", 200);
    KeepInWorkArea(request.Window, workArea, frame);
    if (request.DPolyOrder == 0)
        request.DPolyOrder = 5;
}

void MultiplotParmsFile::Save(const multiplot_parms_struct& request) const
{
    if (!CheckFileKind(request.SettingsPath))
        return;
    App::IniSettings file(request.SettingsPath, false, LIST_COUNT);
    file.WriteWindowPlacement(SECTION, "Window", request.Window);
    file.WriteWindowPlacement(SECTION, "PlotListWindow", request.PlotListWindow);
    file.WriteCString(SECTION, "HotKeys", request.HotKeys.data());
    file.WriteInteger(SECTION, "NumVizPlots", request.NumVizPlots);
    file.WriteInteger(SECTION, "DPolyOrder", request.DPolyOrder);
    file.WriteBool(SECTION, "ListShowing", request.ListShowing);
    file.WriteString(SECTION, "PaletteFile", request.PaletteFile);
    file.WriteInteger(SECTION, "AuxPanelAlign", request.AuxPanelAlign);
    file.WriteInteger(SECTION, "AuxPanelHeight", request.AuxPanelHeight);
    file.WriteInteger(SECTION, "AuxPanelWidth", request.AuxPanelWidth);
}
