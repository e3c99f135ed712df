// Every file the window reads or writes, given a FIFO without a peer, a folder, a link to
// /dev/zero or a socket in its place: the handler fails at once with the file-error box naming the
// path and the reason, asks nothing before it, and leaves the thing as it was.
#include "tests/support/Hostilefiles.h"
#include "tests/workbench/FilePagesFixture.h"

#include "framework/utils/Fileutils.h"
#include "workbench/Mainformcontrols.h"

#include <QAction>
#include <QLineEdit>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

using TestSupport::HostileKind;

constexpr std::int32_t FieldRecord = 2;
constexpr std::int32_t Channel = 3;
constexpr std::int32_t PickTime = 86;

// One of the program's readers or writers, driven through the window's handler on a path.
struct HostileRow {
    std::string name;
    std::string file; // the name, in the project's folder, of the file made hostile
    // Runs the handler with the file at path; it answers the questions that come around the
    // file-error box and puts that box in its place with ExpectFileError.
    std::function<void(const std::string& path)> run;
};

class HostileFiles : public TestSupport::FilePagesTest {
protected:
    TMain& StartWindow()
    {
        first_ = WriteSegy("line.sgy", PickGather(4));
        second_ = WriteSegy("second.sgy", PickGather(2));
        return StartWith(first_, [](trazel_parm_struct& p) {
            p.OutputField.fill(-1);
            p.OutputField[0] = FieldRecord;
            p.OutputField[1] = PickTime; // with the pick report
            p.NumOutputFields = 2;
            p.InputField.fill(-1);
            p.InputField[0] = FieldRecord;
            p.InputField[1] = Channel;
            p.InputField[2] = PickTime;
            p.NumInputFields = 3;
            p.ExportSpsSource = p.ExportSpsReceiver = p.ExportSpsRelation = true;
        });
    }

    // The file-error box the run expects next.
    void ExpectFileError() { script_.Box(1, expectedError_); }

    // Exports, as CSV or SPS, to exportFile (the SPS files and the pick report are named after it).
    void Export(int format, const std::string& exportFile)
    {
        TMain& window = Window();
        window.ExportFormat->SetItemIndex(format);
        window.ExportFormatClick();
        window.ExportFile->setText(QString::fromStdString(exportFile));
        ExpectFileError();
        window.ExportDataBtnClick();
    }

    std::vector<HostileRow> Rows()
    {
        TMain& window = Window();
        const std::string exportFile = Root() + "/hostile.csv";
        return {
            {"pick import file", "picks.csv",
             [&window, this](const std::string& path) {
                 window.ImportFile->setText(QString::fromStdString(path));
                 ExpectFileError();
                 window.ImportDataBtnClick();
             }},
            {"CSV output", "hostile.csv", [this](const std::string& path) { Export(0, path); }},
            {"pick report output", "hostile.report.txt", [=, this](const std::string&) { Export(0, exportFile); }},
            {"SPS source output", "hostile.S01", [=, this](const std::string&) { Export(1, exportFile); }},
            {"SPS receiver output", "hostile.R01", [=, this](const std::string&) { Export(1, exportFile); }},
            {"SPS relation output", "hostile.X01", [=, this](const std::string&) { Export(1, exportFile); }},
            {"concatenation input", "input.sgy",
             [&window, this](const std::string& path) {
                 script_.Files({first_, path});
                 ExpectFileError();
                 script_.Box(1, "1 files processed\n\n Output file:\n" + Root() + "/concat.sgy");
                 window.ConcatenateV1->trigger();
             }},
            {"concatenation output", "concat.sgy",
             [&window, this](const std::string&) {
                 script_.Files({first_, second_});
                 ExpectFileError();
                 window.ConcatenateV1->trigger();
             }},
        };
    }

    std::string expectedError_;
    std::string first_;
    std::string second_;
};

TEST_F(HostileFiles, EveryFileOfTheWindowRefusesAnythingButARegularFile)
{
    StartWindow();
    for (const HostileRow& row : Rows()) {
        for (const HostileKind kind : TestSupport::HostileKinds) {
            const std::string what = row.name + " on a " + TestSupport::HostileKindName(kind);
            const std::string path = Root() + "/" + row.file;
            TestSupport::MakeHostile(kind, path);
            const std::string before = TestSupport::FileState(path);
            expectedError_ = FileErrorText(path, TestSupport::HostileKindReason(kind));
            TestSupport::FinishWithin(what, 30s, [&] { row.run(path); });
            EXPECT_EQ(script_.AnswersLeft(), 0U) << what;
            EXPECT_EQ(TestSupport::FileState(path), before) << what;
            std::filesystem::remove(path);
        }
    }
}

} // namespace
