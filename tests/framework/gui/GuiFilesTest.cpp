// The files the text viewers read and write and print into: each refuses anything but a regular
// file at once, saying why, and leaves it as it was. The readers read the open SEG-Y file, which
// only writers must keep away from, and refuse a file longer than a viewer's text can hold.
#include "framework/gui/LogViewForm.h"
#include "framework/gui/LogViewFrame.h"
#include "framework/utils/Fileopen.h"
#include "tests/support/Hostilefiles.h"
#include "tests/support/TempDir.h"
#include "tests/support/gui/DialogScript.h"

#include <QPlainTextEdit>
#include <QPrinterInfo>
#include <QTextEdit>
#include <QWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

namespace {

using namespace std::chrono_literals;
using TestSupport::DialogScript;
using TestSupport::WriteFileBytes;

// A viewer window of a file, as the workbench opens one.
struct View {
    explicit View(const std::string& path) : view(new TLogView(nullptr, true, false, true, path)) {}
    ~View() { delete view; }
    TLogView* view;
};

// A viewer frame in a form, as the update window holds one, editable.
struct Frame {
    explicit Frame(const std::string& path) : frame(new TLogViewFrame(&form, new QWidget(&form), path, "_"))
    {
        frame->SetEditable(true);
    }
    QWidget form;
    TLogViewFrame* frame;
};

struct FileRow {
    const char* what;
    const char* name;   // of the file in its folder
    bool printsToPdf;   // only where no printer is installed
    bool viaDialog;     // the file is chosen in a file dialog
    // Drives the handler; viewed is a regular file beside the one refused.
    std::function<void(const std::string& viewed, const std::string& path)> act;
};

TEST(GuiFiles, EveryViewerReaderAndWriterRefusesWhatIsNoRegularFile)
{
    const FileRow rows[] = {
        {"window: Open", "other.txt", false, true,
         [](const std::string& viewed, const std::string&) {
             View v(viewed);
             v.view->PopupMenuOpenClick();
             EXPECT_EQ(v.view->FileName(), viewed);
             EXPECT_EQ(v.view->MainLog->toPlainText(), "text\n");
         }},
        {"window: Save As", "other.txt", false, true,
         [](const std::string& viewed, const std::string&) {
             View v(viewed);
             v.view->PopupMenuSaveAsClick(); // no overwrite question first
             EXPECT_EQ(v.view->FileName(), viewed);
         }},
        {"window: a file to show when built", "other.txt", false, false,
         [](const std::string&, const std::string& path) {
             View v(path);
             EXPECT_TRUE(v.view->MainLog->toPlainText().isEmpty());
         }},
        {"window: Next", "run.001.txt", false, false,
         [](const std::string& viewed, const std::string&) {
             View v(viewed);
             v.view->PopupMenuNextClick();
             EXPECT_EQ(v.view->FileName(), viewed);
         }},
        {"window: Print to PDF", "out.pdf", true, true,
         [](const std::string& viewed, const std::string&) { View(viewed).view->PopupMenuPrintClick(); }},
        {"frame: Open", "other.txt", false, true,
         [](const std::string& viewed, const std::string&) {
             Frame f(viewed);
             f.frame->Open();
             EXPECT_EQ(f.frame->FileName(), viewed);
         }},
        {"frame: Save As", "other.txt", false, true,
         [](const std::string& viewed, const std::string&) {
             Frame f(viewed);
             EXPECT_FALSE(f.frame->SaveAs());
             EXPECT_EQ(f.frame->FileName(), viewed);
         }},
        {"frame: Print to PDF", "out.pdf", true, true,
         [](const std::string& viewed, const std::string&) { Frame(viewed).frame->Print(); }},
    };
    const bool printerInstalled = !QPrinterInfo::defaultPrinter().isNull();
    for (const FileRow& row : rows) {
        if (row.printsToPdf && printerInstalled)
            continue;
        TestSupport::ForEachHostileKind(row.what, row.name, [&](const TestSupport::HostileFolder& folder,
                                                                const std::string& label) {
            const std::string viewed = folder.File("run.000.txt");
            TestSupport::WriteFileBytes(viewed, "text\r\n");
            const std::string before = folder.State() + TestSupport::FileState(viewed);
            DialogScript script;
            if (row.viaDialog)
                script.File(folder.Path());
            script.Box(1, folder.ErrorText());
            TestSupport::FinishWithin(label, 30s, [&] { row.act(viewed, folder.Path()); });
            EXPECT_EQ(folder.State() + TestSupport::FileState(viewed), before);
        });
    }
}

// A reader of the viewers, driven to read path; viewed is another file, which a viewer that opens
// path shows first. Gives back the text the viewer shows afterwards.
struct ReaderRow {
    const char* what;
    bool viaDialog;
    const char* textIfRefused;
    std::function<std::string(const std::string& viewed, const std::string& path)> read;
};

TEST(GuiFiles, ViewerReadersReadTheOpenSegyFileAndRefuseAFileTooLargeToHold)
{
    const ReaderRow rows[] = {
        {"window: a file to show when built", false, "",
         [](const std::string&, const std::string& path) {
             return View(path).view->MainLog->toPlainText().toStdString();
         }},
        {"window: Open", true, "text\n",
         [](const std::string& viewed, const std::string&) {
             View v(viewed);
             v.view->PopupMenuOpenClick();
             return v.view->MainLog->toPlainText().toStdString();
         }},
        {"frame: Open", true, "",
         [](const std::string& viewed, const std::string&) {
             Frame f(viewed);
             f.frame->Open();
             return f.frame->Log->toPlainText().toStdString();
         }},
    };
    TestSupport::TempDir folder;
    const std::string viewed = folder.File("viewed.txt");
    const std::string segy = folder.File("line.sgy");
    const std::string link = folder.File("link.sgy");
    const std::string huge = folder.File("huge.txt");
    WriteFileBytes(viewed, "text\r\n");
    WriteFileBytes(segy, "C 1 CLIENT\r\n");
    std::filesystem::create_hard_link(segy, link);
    TestSupport::MakeSparseFile(huge, std::int64_t{16} << 30, "one line\r\n");
    std::string error;
    const Utils::FileHandle open = Utils::OpenForReading(segy, error);
    const Utils::OpenSegyFileGuard guard(open.Get());
    ASSERT_TRUE(guard.Guarding());

    for (const ReaderRow& row : rows) {
        for (const std::string& name : {segy, link}) {
            SCOPED_TRACE(std::string(row.what) + " of " + name);
            DialogScript script;
            if (row.viaDialog)
                script.File(name);
            EXPECT_EQ(row.read(viewed, name), "C 1 CLIENT\n");
        }
        SCOPED_TRACE(std::string(row.what) + " of a file of 16 GiB");
        DialogScript script;
        if (row.viaDialog)
            script.File(huge);
        script.Box(1, "File: " + huge + " - File too large");
        EXPECT_EQ(row.read(viewed, huge), row.textIfRefused);
    }
}

} // namespace
