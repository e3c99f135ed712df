// The rules the main window follows when it starts: where it opens on the screen and which project
// it opens first.
#pragma once

#include "framework/app/Appdefinitions.h"

#include <functional>
#include <string>
#include <vector>

// The stored placement kept within reach of a screen of the given size (integer divisions): top
// within 0 .. height / 3, left within 0 .. width / 3, height within height / 5 .. height and width
// within width / 5 .. width. State and visibility are kept.
win_parms_struct ClampMainWindowPlacement(const win_parms_struct& stored, int screenWidth, int screenHeight);

enum class StartupAction { LoadProject, OpenDialog, NewProject };

struct startup_choice_struct {
    StartupAction action = StartupAction::NewProject;
    // The current project name: the one to load, else the last project's name as it stands.
    std::string projectName;
    // Warnings to show first, in order.
    std::vector<std::string> warnings;
};

// The first project: the first argument when its project file exists (a missing one is warned
// about and the last project is tried), else the last project when its file exists, else the Open
// Project dialog when any project exists, else a new project. Names that would leave the project
// folder are refused with a warning.
startup_choice_struct ChooseStartupProject(const std::vector<std::string>& arguments, const std::string& lastProject,
                                           const std::function<bool(const std::string&)>& projectExists,
                                           bool anyProjectExists);

// The warning for a named project whose file is missing.
std::string MissingProjectText(const std::string& name);
