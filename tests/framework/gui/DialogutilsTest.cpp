#include "framework/gui/Dialogutils.h"

#include "framework/app/Appdefinitions.h"
#include "framework/gui/DialogForm.h"
#include "tests/support/TempDir.h"
#include "tests/support/gui/DialogScript.h"

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

TEST(Dialogutils, FilterTextsInQtsForm)
{
    struct Case {
        std::string filter;
        QString expected;
    };
    const Case cases[] = {
        {FILTER_IMAGE, "Image files (*.bmp *.jpg *.png)"},
        {FILTER_ALL, "All files (*)"},
        {std::string(FILTER_CSV) + FILTER_ALL, "CSV files (*.csv);;All files (*)"},
        {FILTER_SPS, "SPS files (*.s *.s?? *.r *.r??" ")"}, // (split: "??)" is a trigraph)
        {FILTER_GRAPHICS, "Graphics files (*.dxf *.shp)"},
        {"Text Files (*.txt)|*.txt|Log Files (*.log)|*.LOG|All Files (*.*)|*.*",
         "Text Files (*.txt);;Log Files (*.LOG);;All Files (*)"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Gui::ToQtNameFilters(c.filter), c.expected) << c.filter;
}

struct Folders : ::testing::Test {
    Folders()
    {
        std::filesystem::create_directory(dir.File("data"));
        std::filesystem::create_directory(dir.File("fallback"));
        TestSupport::WriteFileBytes(dir.File("data/line1.sgy"), "x");
    }
    std::string Folder(const std::string& path, const std::string& fallback)
    {
        std::string folder = "unset";
        ResolveDialogFolder(path, fallback, folder);
        return folder;
    }
    std::pair<std::string, std::string> NameAndFolder(const std::string& path, const std::string& fallback)
    {
        std::string name = "unset";
        std::string folder = "unset";
        ResolveDialogPath(path, fallback, name, folder);
        return {name, folder};
    }
    TestSupport::TempDir dir;
};

TEST_F(Folders, ResolveDialogFolder)
{
    const std::string data = dir.File("data");
    const std::string fallback = dir.File("fallback");
    EXPECT_EQ(Folder(dir.File("data/line1.sgy"), fallback), data);
    EXPECT_EQ(Folder(data, fallback), data);
    EXPECT_EQ(Folder(dir.File("data/new.sgy"), fallback), data);
    EXPECT_EQ(Folder("  " + data + "  ", fallback), data);
    EXPECT_EQ(Folder(dir.File("missing/new.sgy"), fallback), fallback);
    EXPECT_EQ(Folder(dir.File("data/<new>.sgy"), fallback), fallback); // invalid characters
    EXPECT_EQ(Folder("", dir.File("missing")), "");
    {
        TestSupport::CurrentFolder inside(dir.Path());
        EXPECT_EQ(Folder("", "fallback"), fallback); // the fallback is made absolute
    }
}

TEST_F(Folders, ResolveDialogPath)
{
    using P = std::pair<std::string, std::string>;
    const std::string data = dir.File("data");
    const std::string fallback = dir.File("fallback");
    EXPECT_EQ(NameAndFolder(data, fallback), (P{"", data}));
    EXPECT_EQ(NameAndFolder(dir.File("data/out.csv"), fallback), (P{"out.csv", data}));
    EXPECT_EQ(NameAndFolder(dir.File("missing/out.csv"), fallback), (P{"out.csv", fallback}));
    EXPECT_EQ(NameAndFolder(dir.File("missing/out.csv"), ""), (P{"out.csv", ""}));
    EXPECT_EQ(NameAndFolder("", fallback), (P{"", fallback}));
    EXPECT_EQ(NameAndFolder("", ""), (P{"", ""}));
}

TEST_F(Folders, PreparingDialogs)
{
    QFileDialog open;
    PrepareOpenDialog(open, dir.File("data/line1.sgy") + " > 240 traces", "");
    EXPECT_EQ(open.directory().absolutePath().toStdString(), dir.File("data"));

    QFileDialog save;
    PrepareSaveDialog(save, dir.File("missing/out.csv"), dir.File("fallback"));
    EXPECT_EQ(save.directory().absolutePath().toStdString(), dir.File("fallback"));
    ASSERT_EQ(save.selectedFiles().size(), 1);
    EXPECT_EQ(save.selectedFiles().front().toStdString(), dir.File("fallback/out.csv"));

    QFileDialog folder;
    PrepareFolderDialog(folder, "Select Databases Folder", dir.File("data"));
    EXPECT_EQ(folder.fileMode(), QFileDialog::Directory);
    EXPECT_EQ(folder.windowTitle(), "Select Databases Folder");
    EXPECT_EQ(folder.directory().absolutePath().toStdString(), dir.File("data"));
}

TEST_F(Folders, RunSaveDialog)
{
    TestSupport::DialogScript script;
    script
        .File([&](QFileDialog& dialog) {
            EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
            EXPECT_EQ(dialog.directory().absolutePath().toStdString(), dir.File("fallback"));
            EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
            return TestSupport::DialogScript::Accepted({dir.File("fallback/plot.bmp")});
        })
        .CancelFile();
    Gui::FileDialogParms parms;
    parms.title = "Save Bitmap";
    parms.initialFolder = dir.File("fallback");
    std::string path = "plot.bmp";
    EXPECT_TRUE(RunSaveDialog(parms, path));
    EXPECT_EQ(path, dir.File("fallback/plot.bmp"));
    EXPECT_FALSE(RunSaveDialog(parms, path));
    EXPECT_EQ(path, dir.File("fallback/plot.bmp"));
    EXPECT_EQ(script.Asked()[0].text, "Save Bitmap");
}

TEST_F(Folders, PromptBrowseButtonsFillTheirEdit)
{
    TestSupport::DialogScript script;
    script.File(dir.File("data/line1.sgy")).File(dir.File("fallback"));
    DialogParms parms;
    parms.text1 = dir.File("data/line1.sgy");
    TDialog files(nullptr, parms, 1);
    files.OpenFileButton1->click();
    EXPECT_EQ(files.OpenFileDialog->directory().absolutePath().toStdString(), dir.File("data"));
    EXPECT_EQ(files.Edit1->text().toStdString(), dir.File("data/line1.sgy"));

    parms.browseForFolder = true;
    TDialog folders(nullptr, parms, 4);
    folders.OpenFileButton2->click();
    EXPECT_EQ(folders.Edit2->text().toStdString(), dir.File("fallback"));
    EXPECT_EQ(script.Asked()[1].text, "Select Directory");
}

} // namespace
