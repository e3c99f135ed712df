// Utilities > "Concatenate Seg-Y V1 Files": choosing the files, the output beside the first and
// what the user is told.
#include "tests/support/Hostilefiles.h"
#include "tests/workbench/FilePagesFixture.h"

#include <QAction>
#include <QFileDialog>
#include <QFrame>

#include <filesystem>

namespace {

using TestSupport::FilePagesTest;
using TestSupport::ReadFileBytes;

class Concatenate : public FilePagesTest {
protected:
    TMain& StartWithTwoFiles()
    {
        // Three traces in the first file and two in the second, so any trace count read later
        // shows which file is open.
        first_ = WriteSegy("first.sgy", Gather(3, 10));
        second_ = WriteSegy("second.sgy", Gather(2, 10));
        return StartWith(first_);
    }
    // The output is written in the folder of the first file chosen, which here is the root folder.
    std::string Output() const { return Root() + "/concat.sgy"; }

    std::string first_;
    std::string second_;
};

TEST_F(Concatenate, JoinsTheChosenFilesIntoConcatSgyBesideTheFirst)
{
    TMain& window = StartWithTwoFiles();
    script_.File([&](QFileDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Select SEY-Y Files");
        EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFiles);
        EXPECT_EQ(dialog.nameFilters(), (QStringList{"Segy-Y files (*.sgy)", "All files (*)"}));
        EXPECT_EQ(dialog.directory().absolutePath().toStdString(), Root());
        // The files are returned with the second first, and the output keeps that order.
        return TestSupport::DialogScript::Accepted({second_, first_});
    });
    script_.Box(1, "2 files processed\n\n Output file:\n" + Output());
    window.ConcatenateV1->trigger();
    // The first input is copied whole; each later one adds only what follows its 3600-byte SEG-Y
    // text and binary headers.
    EXPECT_EQ(ReadFileBytes(Output()), ReadFileBytes(second_) + ReadFileBytes(first_).substr(3600));
    // The progress panel is closed again once the run ends.
    EXPECT_EQ(window.ProgressPanel->height(), 0);
    EXPECT_EQ(window.Reader().traceCount, 3); // the open file is not touched
}

TEST_F(Concatenate, CancellingWritesNothing)
{
    TMain& window = StartWithTwoFiles();
    script_.CancelFile();
    window.ConcatenateV1->trigger();
    EXPECT_FALSE(std::filesystem::exists(Output()));
}

TEST_F(Concatenate, AnEarlierOutputAmongTheInputsIsRefusedAndKept)
{
    TMain& window = StartWithTwoFiles();
    // An earlier output, holding four traces, is among the files chosen, so the output would
    // overwrite one of its own inputs.
    const std::string previous = WriteSegy("concat.sgy", Gather(4, 10));
    const std::string before = ReadFileBytes(previous);
    script_.Files({first_, previous});
    script_.Box(1, "Unable to join the files: the output file is one of the selected files:\n\n" + Output());
    window.ConcatenateV1->trigger();
    // The refused file is byte for byte as it was.
    EXPECT_EQ(ReadFileBytes(previous), before);
}

TEST_F(Concatenate, TheOpenSegyFileIsNeverTheOutput)
{
    first_ = WriteSegy("first.sgy", Gather(3, 10));
    second_ = WriteSegy("second.sgy", Gather(2, 10));
    const std::string open = WriteSegy("concat.sgy", Gather(4, 10));
    // The open file is reached through a link, so the output path only matches it once both are
    // resolved to the same file.
    std::filesystem::create_symlink(open, Root() + "/link.sgy");
    TMain& window = StartWith(Root() + "/link.sgy");
    const std::string before = TestSupport::FileState(open);
    script_.Files({first_, second_});
    script_.Box(1, "Unable to join the files: the output file is the open SEG-Y file:\n\n" + Output());
    window.ConcatenateV1->trigger();
    // FileState is compared rather than the bytes, so any change to the open file, not only to its
    // content, is caught.
    EXPECT_EQ(TestSupport::FileState(open), before);
    EXPECT_EQ(window.Reader().traceCount, 4);
}

TEST_F(Concatenate, AFailedWriteIsReportedAndTheOutputCalledIncomplete)
{
    TMain& window = StartWithTwoFiles();
    script_.Files({first_, second_});
    script_.Box(1, "File: " + Output() + " - File too large");
    script_.Box(1, "Copying failed: the output file is incomplete.\n\n Output file:\n" + Output());
    {
        // Writes are limited while the guard lives, so the copy fails part of the way through; the
        // limit ends with the block.
        const TestSupport::FileSizeLimit nearlyFull(1000); // no file grows beyond 1000 bytes
        window.ConcatenateV1->trigger();
    }
    // The write error and the closing message are shown as two different kinds of box.
    EXPECT_EQ(script_.Asked()[1].boxKind, 2);
    EXPECT_EQ(script_.Asked()[2].boxKind, 1);
}

TEST_F(Concatenate, AnInputThatCannotBeOpenedIsReportedAndEndsTheRun)
{
    TMain& window = StartWithTwoFiles();
    const std::string missing = Root() + "/missing.sgy";
    // The missing file is in the middle: the run stops at it, so the third file is never copied.
    script_.Files({first_, missing, second_});
    script_.Box(1, "File: " + missing + " - No such file or directory");
    script_.Box(1, "1 files processed\n\n Output file:\n" + Output());
    window.ConcatenateV1->trigger();
    // Only the first file was copied, so the output is that file whole.
    EXPECT_EQ(ReadFileBytes(Output()), ReadFileBytes(first_));
}

} // namespace
