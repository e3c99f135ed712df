// The Help menu's documents as the build leaves them beside the program. This test program is
// built into the program's folder, so that the Help menu looks for them where trazel does.
#include "framework/gui/Guimediators.h"
#include "framework/utils/Applicationutils.h"
#include "tests/support/TempDir.h"
#include "tests/support/gui/DialogScript.h"
#include "workbench/MainForm.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Document {
    std::string menuItem;
    std::string path; // relative to the program's folder
    int minimumPages;
};

const std::vector<Document>& Documents()
{
    static const std::vector<Document> documents{
        {"Manual", "Manual/" + std::string(PRODUCT_CODE) + "_Manual.pdf", 2},
        {"Multiplot Manual", "Manual/MultiPlot_Manual.pdf", 2},
        {"Release Notes", std::string(PRODUCT_CODE) + "_Release.pdf", 1},
    };
    return documents;
}

// The number of page objects ("/Type /Page", not the "/Type /Pages" tree) of a PDF file.
int PageCount(const std::string& pdf)
{
    const std::string marker = "/Type /Page";
    int pages = 0;
    for (std::size_t at = pdf.find(marker); at != std::string::npos; at = pdf.find(marker, at + 1))
        if (at + marker.size() < pdf.size() && pdf[at + marker.size()] != 's')
            ++pages;
    return pages;
}

TEST(HelpDocuments, AreBuiltBesideTheProgramAsPdfFilesWithTheirText)
{
    for (const Document& document : Documents()) {
        SCOPED_TRACE(document.path);
        const std::string pdf = TestSupport::ReadFileBytes(ApplicationFolder() + "/" + document.path);
        ASSERT_FALSE(pdf.empty());
        EXPECT_EQ(pdf.substr(0, 4), "%PDF");
        EXPECT_GE(PageCount(pdf), document.minimumPages);
        EXPECT_NE(pdf.find("/FontFile"), std::string::npos) << "no text was drawn";
        EXPECT_NE(pdf.find("%%EOF"), std::string::npos);
    }
}

TEST(HelpDocuments, TheHelpMenuOpensEachOfThem)
{
    QMenu menu;
    help_menu_options_struct options;
    options.manual = true;
    options.multiplotManual = true;
    Gui::HelpMenuMediator mediator(PRODUCT_CODE, &menu, nullptr, options);
    TestSupport::DialogScript script; // a missing document would ask an unscripted error box
    std::vector<std::string> expected;
    for (const Document& document : Documents()) {
        for (QAction* action : menu.actions())
            if (action->text().toStdString() == document.menuItem)
                action->trigger();
        expected.push_back(ApplicationFolder() + "/" + document.path);
    }
    EXPECT_EQ(script.Opened(), expected);
    EXPECT_TRUE(script.Asked().empty());
}

} // namespace
