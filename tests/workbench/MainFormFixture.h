// A main window started in a fresh project root, with its settings file in a private per-user
// folder and every question answered by a dialog script.
#pragma once

#include "framework/app/IniSettings.h"
#include "framework/utils/Pathutils.h"
#include "segy/Filteroperators.h"
#include "segy/Trazelprojectfile.h"
#include "tests/framework/utils/ScopedEnvironment.h"
#include "tests/support/TempDir.h"
#include "tests/support/gui/DialogScript.h"
#include "workbench/Appsettings.h"
#include "workbench/MainForm.h"
#include "workbench/Projectfiles.h"

#include <QFileDialog>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace TestSupport {

class MainFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        config_.Set(dir_.File("config"));
        std::filesystem::create_directories(MakerDataFolder(ProgramName()));
        WriteFileBytes(SettingsPath(), "");
        root_ = std::filesystem::weakly_canonical(dir_.File("root")).string();
        std::filesystem::create_directories(ProjectFolderPath(root_));
        // The versioned copy of the program is there already: no test but one needs the copy.
        WriteFileBytes(root_ + "/Trazel.2.04", "");
        folder_.emplace(root_);
    }

    void TearDown() override
    {
        window_.reset();
        folder_.reset();
    }

    // The settings file in the per-user folder, which the program uses once it exists.
    static std::string SettingsPath() { return MakerDataFolder(ProgramName()) + "/" + SettingsFileName(); }
    const std::string& Root() const { return root_; }
    std::string ProjectFile(const std::string& name) const { return ProjectFilePath(root_, name); }
    std::string CompanionFile(const std::string& name) const { return CompanionFilePath(root_, name); }

    // Writes a project: a new project's values, changed by edit, with the standard definitions.
    template <class Edit>
    void WriteProject(const std::string& name, Edit edit)
    {
        trazel_parm_struct parms;
        auto table = std::make_unique<trace_header_def_table>();
        SetProjectDefaultValues(parms, *table);
        parms.Version = 2.04;
        parms.TraceHeaderSourceField.fill(-1);
        parms.TraceHeaderReceiverField.fill(-1);
        parms.TraceHeaderRelationField.fill(-1);
        parms.OutputField.fill(-1);
        parms.InputField.fill(-1);
        edit(parms);
        project_save_failure_struct failure;
        ASSERT_TRUE(SaveProjectFiles(root_, name, parms, *table, failure)) << failure.path;
    }
    void WriteProject(const std::string& name)
    {
        WriteProject(name, [](trazel_parm_struct&) {});
    }

    void SetRecentProjects(const std::vector<std::string>& projects)
    {
        App::Settings settings;
        settings.WriteRecentProjects(projects);
    }

    TMain& Start(const std::vector<std::string>& arguments = {})
    {
        window_ = std::make_unique<TMain>(arguments);
        return *window_;
    }
    TMain& Window() { return *window_; }
    // Closes and destroys the window as the program's end does.
    void Finish()
    {
        window_->close();
        window_.reset();
    }

    // A Butterworth low-pass with a negative slope: its design fails with this maths error.
    static constexpr const char* FailingFilterError = "Math error type SING: pow; 0, -6";
    static void UseFailingFilter(trazel_parm_struct& p)
    {
        p.FilterOn = true;
        p.FilterParms.FilterNumFilters = 1;
        p.FilterParms.FilterType = {FILTER_BUTTERWORTH_LOWPASS, FILTER_NONE, FILTER_NONE};
        p.FilterParms.Filter[1] = 10;  // Hz
        p.FilterParms.Filter[2] = -18; // dB/octave
    }

    DialogScript script_;

private:
    TempDir dir_;
    ScopedEnvironment config_{"XDG_CONFIG_HOME"};
    std::string root_;
    std::optional<CurrentFolder> folder_;
    std::unique_ptr<TMain> window_;
};

} // namespace TestSupport
