/*
 * Decides where the main window opens and which project loads first. ClampMainWindowPlacement
 * copies the stored placement and bounds only its top, left, height and width.
 * ChooseStartupProject starts from the last project and clears it with a warning when its name is
 * invalid. A valid first argument whose file exists then replaces it. Only after that is the
 * action chosen from whether the remaining name's file exists.
 */
#include "workbench/Startuprules.h"

#include "workbench/Projectfiles.h"

#include <algorithm>

win_parms_struct ClampMainWindowPlacement(const win_parms_struct& stored, int screenWidth, int screenHeight)
{
    win_parms_struct placement = stored;
    // Example: a 1920 x 1080 screen allows top 0..360 and left 0..640. The std::max keeps the
    // upper bound at 0 or more, so std::clamp never gets a high bound below its low bound.
    placement.top = std::clamp(stored.top, 0, std::max(0, screenHeight / 3));
    placement.left = std::clamp(stored.left, 0, std::max(0, screenWidth / 3));
    // On a 1080-pixel screen the height stays within 216..1080. The std::max keeps the high bound
    // at least the low bound, which std::clamp requires.
    placement.height = std::clamp(stored.height, screenHeight / 5, std::max(screenHeight / 5, screenHeight));
    placement.width = std::clamp(stored.width, screenWidth / 5, std::max(screenWidth / 5, screenWidth));
    return placement;
}

std::string MissingProjectText(const std::string& name)
{
    return "Unable to find project file:\n\n    " + name;
}

startup_choice_struct ChooseStartupProject(const std::vector<std::string>& arguments, const std::string& lastProject,
                                           const std::function<bool(const std::string&)>& projectExists,
                                           bool anyProjectExists)
{
    startup_choice_struct choice;
    choice.projectName = lastProject;
    // An invalid stored name is warned about and dropped, so startup falls back to the argument,
    // the dialog or a new project.
    if (!lastProject.empty() && !IsValidProjectName(lastProject)) {
        choice.warnings.push_back(InvalidProjectNameText(lastProject));
        choice.projectName.clear();
    }
    // Only the first argument is looked at. A refused or missing one adds its warning and leaves
    // the last project as the candidate.
    if (!arguments.empty()) {
        const std::string& argument = arguments.front();
        if (!IsValidProjectName(argument))
            choice.warnings.push_back(InvalidProjectNameText(argument));
        else if (projectExists(argument))
            choice.projectName = argument;
        else
            choice.warnings.push_back(MissingProjectText(argument));
    }
    // An accepted argument is checked for existence a second time here. A last project is checked
    // only here.
    if (!choice.projectName.empty() && projectExists(choice.projectName))
        choice.action = StartupAction::LoadProject;
    else if (anyProjectExists)
        choice.action = StartupAction::OpenDialog;
    else
        choice.action = StartupAction::NewProject;
    return choice;
}
