// Every file the window reads or writes, given a FIFO without a peer, a folder, a link to
// /dev/zero or a socket in its place: the handler fails at once with the file-error box naming the
// path and the reason, asks nothing before it, and leaves the thing and the files beside it as
// they were.
#include "tests/support/Hostilefiles.h"
#include "tests/workbench/FilePagesFixture.h"

#include "workbench/Mainformcontrols.h"

#include <QAction>
#include <QLineEdit>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

constexpr std::int32_t FieldRecord = 2;
constexpr std::int32_t Channel = 3;
constexpr std::int32_t PickTime = 86;

// The names an export to "hostile.csv" writes: the CSV file and its pick report, or the three SPS
// files.
constexpr const char* ExportOutputs[] = {"hostile.csv", "hostile.report.txt", "hostile.S01", "hostile.R01",
                                         "hostile.X01"};

// One of the program's readers or writers, driven through the window's handler on a hostile thing
// in a folder of its own.
struct HostileRow {
    std::string name;
    std::string file; // the name of the thing in its folder
    // Writes the run's other files beside the thing before the folder's state is taken; may be empty.
    std::function<void(const TestSupport::HostileFolder& folder)> besides;
    // Runs the handler on the thing; it answers the questions that come around the file-error box
    // and puts that box in its place with ExpectFileError.
    std::function<void(const TestSupport::HostileFolder& folder)> run;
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

    // The export's other outputs, from an earlier export, beside the thing: the run must leave them.
    static void EarlierExport(const TestSupport::HostileFolder& folder)
    {
        for (const char* name : ExportOutputs)
            if (folder.File(name) != folder.Path())
                TestSupport::WriteFileBytes(folder.File(name), "an earlier export\r\n");
    }

    // Exports, as CSV or SPS, to "hostile.csv" in the thing's folder (the SPS files and the pick
    // report are named after it).
    void Export(int format, const TestSupport::HostileFolder& folder)
    {
        TMain& window = Window();
        window.ExportFormat->SetItemIndex(format);
        window.ExportFormatClick();
        window.ExportFile->setText(QString::fromStdString(folder.File("hostile.csv")));
        ExpectFileError();
        window.ExportDataBtnClick();
    }

    std::vector<HostileRow> Rows()
    {
        TMain& window = Window();
        const auto csv = [this](const TestSupport::HostileFolder& folder) { Export(0, folder); };
        const auto sps = [this](const TestSupport::HostileFolder& folder) { Export(1, folder); };
        return {
            {"pick import file", "picks.csv", {},
             [&window, this](const TestSupport::HostileFolder& folder) {
                 window.ImportFile->setText(QString::fromStdString(folder.Path()));
                 ExpectFileError();
                 window.ImportDataBtnClick();
             }},
            {"CSV output", "hostile.csv", EarlierExport, csv},
            {"pick report output", "hostile.report.txt", EarlierExport, csv},
            {"SPS source output", "hostile.S01", EarlierExport, sps},
            {"SPS receiver output", "hostile.R01", EarlierExport, sps},
            {"SPS relation output", "hostile.X01", EarlierExport, sps},
            // The output goes to the folder of the first input, not the thing's.
            {"concatenation input", "input.sgy", {},
             [&window, this](const TestSupport::HostileFolder& folder) {
                 script_.Files({first_, folder.Path()});
                 ExpectFileError();
                 script_.Box(1, "1 files processed\n\n Output file:\n" + Root() + "/concat.sgy");
                 window.ConcatenateV1->trigger();
             }},
            // The inputs lie beside the output.
            {"concatenation output", "concat.sgy",
             [this](const TestSupport::HostileFolder& folder) {
                 std::filesystem::copy_file(first_, folder.File("line.sgy"));
                 std::filesystem::copy_file(second_, folder.File("second.sgy"));
             },
             [&window, this](const TestSupport::HostileFolder& folder) {
                 script_.Files({folder.File("line.sgy"), folder.File("second.sgy")});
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
        TestSupport::ForEachHostileKind(row.name, row.file, [&](const TestSupport::HostileFolder& folder,
                                                                const std::string& label) {
            if (row.besides)
                row.besides(folder);
            const std::string before = folder.State();
            expectedError_ = folder.ErrorText();
            TestSupport::FinishWithin(label, 30s, [&] { row.run(folder); });
            EXPECT_EQ(script_.AnswersLeft(), 0U);
            EXPECT_EQ(folder.State(), before);
        });
    }
}

} // namespace
