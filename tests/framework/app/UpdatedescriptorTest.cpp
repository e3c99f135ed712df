/*
 * Covers the update check's pure rules: where the descriptor is fetched from, how the update site
 * is overridden and restored, how a descriptor's text is parsed and rejected, how versions
 * compare, and the helpers for release notes, download progress and exit status. Only the site
 * override holds state, and its test restores the program's own site before it ends.
 */
#include "framework/app/Updatedescriptor.h"
#include "framework/app/Webupdaterules.h"

#include <gtest/gtest.h>

namespace {

// 64 hex digits in upper case; the parser is expected to hand them back in lower case.
const std::string Digest = "9F86D081884C7D659A2FEAA0C55AD015A3BF4F1B2B0B822CD15D6C15B0F00A08";

TEST(Updatedescriptor, Address)
{
    // The product name becomes a lower-case folder and keeps its case in the file name.
    EXPECT_EQ(App::UpdateDescriptorAddress("https://www.drovane.example", "Quorvy"),
              "https://www.drovane.example/media/software/quorvy/Quorvy.inf");
}

TEST(Updatedescriptor, SiteOverrideAndBack)
{
    const std::string programSite = App::UpdateSite().updateSite;
    EXPECT_EQ(programSite.rfind("https://", 0), 0u);
    EXPECT_FALSE(programSite.ends_with("/"));
    const App::update_site_struct loopback{"http://127.0.0.1:9", "http://127.0.0.1:9/", 300};
    // The override replaces all three fields until it is cleared.
    App::SetUpdateSite(&loopback);
    EXPECT_EQ(App::UpdateSite().reachabilityAddress, "http://127.0.0.1:9/");
    EXPECT_EQ(App::UpdateSite().timeoutMs, 300);
    // nullptr drops the override and brings back the site the program was built with.
    App::SetUpdateSite(nullptr);
    EXPECT_EQ(App::UpdateSite().updateSite, programSite);
}

TEST(Updatedescriptor, ParsesAWholeDescriptor)
{
    // A comment line is skipped, the section name matches without case, and blanks around '=' are
    // trimmed from "Version = 2.06".
    const std::string text = "; Quorvy\r\n[Update]\r\nVersion = 2.06\r\nWhatsNew=notes/whatsnew.txt\r\n"
                             "File=quorvy-2.06-setup.tar.gz\r\nSHA256=" + Digest + "\r\n";
    App::update_descriptor_struct descriptor;
    std::string error;
    ASSERT_TRUE(App::ParseUpdateDescriptor(text, descriptor, error)) << error;
    EXPECT_EQ(descriptor.version, "2.06");
    EXPECT_EQ(descriptor.whatsNew, "notes/whatsnew.txt");
    EXPECT_EQ(descriptor.file, "quorvy-2.06-setup.tar.gz");
    EXPECT_EQ(descriptor.sha256, "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08");
}

TEST(Updatedescriptor, RejectsAnIncompleteDescriptor)
{
    const std::string file = "File=setup.tar.gz\n";
    const std::string sha = "SHA256=" + Digest + "\n";
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {"", "The update descriptor names no version"},
        {"Version=2.06\n" + file + sha, "The update descriptor names no version"}, // no section
        {"[UPDATE]\n" + file + sha, "The update descriptor names no version"},
        {"[UPDATE]\nVersion=2.06\n" + sha, "The update descriptor names no file"},
        {"[UPDATE]\nVersion=2.06\n" + file, "The update descriptor has no valid SHA-256 digest"},
        {"[UPDATE]\nVersion=2.06\n" + file + "SHA256=" + Digest.substr(1) + "\n",
         "The update descriptor has no valid SHA-256 digest"},
        {"[UPDATE]\nVersion=2.06\n" + file + "SHA256=" + Digest.substr(1) + "g\n",
         "The update descriptor has no valid SHA-256 digest"},
    };
    for (const auto& c : cases) {
        App::update_descriptor_struct descriptor;
        descriptor.version = "kept";
        std::string error;
        EXPECT_FALSE(App::ParseUpdateDescriptor(c.text, descriptor, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
        // On any failure the descriptor keeps its earlier values.
        EXPECT_EQ(descriptor.version, "kept");
    }
}

TEST(Updatedescriptor, VersionsCompareAsNumbers)
{
    EXPECT_TRUE(App::IsNewerVersion("2.05", "2.04"));
    // Each dot-separated part compares as a number, so 2.10 beats 2.9 and 3 beats 2.99.
    EXPECT_TRUE(App::IsNewerVersion("2.10", "2.9"));
    EXPECT_TRUE(App::IsNewerVersion("3", "2.99"));
    // 2.4 and 2.04 are the same number, so neither is newer; text that is not a number is never
    // newer.
    EXPECT_FALSE(App::IsNewerVersion("2.4", "2.04"));
    EXPECT_FALSE(App::IsNewerVersion("2.03", "2.04"));
    EXPECT_FALSE(App::IsNewerVersion("beta", "2.04"));
}

TEST(Updatedescriptor, DigestsAndLines)
{
    // Digests compare without case but must have the same length.
    EXPECT_TRUE(App::SameDigest("ab09", "AB09"));
    EXPECT_FALSE(App::SameDigest("ab09", "ab0"));
    EXPECT_EQ(App::TextLines("a\r\nb\nc"), (std::vector<std::string>{"a", "b", "c"}));
    // A trailing line end adds no empty line, while an empty line between two others is kept.
    EXPECT_EQ(App::TextLines("a\n\nb\r\n"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_TRUE(App::TextLines("").empty());
}

TEST(Webupdaterules, ReleaseNotesOfTheNewerVersions)
{
    const std::vector<std::string> notes = {"Version: 2.06", "Faster plots", "New export", "Version: 2.05",
                                            "Fixed import", "Version: 2.04", "First release"};
    const std::vector<std::string> newer(notes.begin(), notes.begin() + 5);
    // The notes run from the top down to the header of the running version, so 2.04 keeps the
    // first five lines.
    EXPECT_EQ(App::SelectWhatsNewLines(notes, "2.04"), newer);
    const std::vector<std::string> lastIsHeader(notes.begin(), notes.begin() + 6);
    EXPECT_EQ(App::SelectWhatsNewLines(lastIsHeader, "2.04"), newer);
    // When no header matches, all notes are shown.
    EXPECT_EQ(App::SelectWhatsNewLines(notes, "1.99"), notes);
    // A header must begin the line; the running version's own header alone at the top shows nothing.
    EXPECT_EQ(App::SelectWhatsNewLines({"See Version: 2.04", "x"}, "2.04"),
              (std::vector<std::string>{"See Version: 2.04", "x"}));
    EXPECT_TRUE(App::SelectWhatsNewLines({"Version: 2.04", "First release"}, "2.04").empty());
    EXPECT_TRUE(App::SelectWhatsNewLines({}, "2.04").empty());
}

TEST(Webupdaterules, ProgressAndStatus)
{
    // A path ending in "setup.tar.gz" with a positive size counts as progress, a different name
    // does not, and neither does a size of 0.
    EXPECT_TRUE(App::IsSetupFileProgress("/tmp/x/quorvy-setup.tar.gz", 10));
    EXPECT_FALSE(App::IsSetupFileProgress("Setup.exe", 10));
    EXPECT_FALSE(App::IsSetupFileProgress("setup.tar.gz", 0));
    // The percent is truncated: 2 of 3 gives 66.
    EXPECT_EQ(App::DownloadPercent(3, 2), 66);
    EXPECT_EQ(App::DownloadPercent(50'000'000, 49'999'999), 99); // position x 100 does not fit 32 bits
    EXPECT_EQ(App::DownloadPercent(10, 10), 100);
    // Statuses 1, 2 and 255 are errors, while 0, 3, 254 and -1 are not.
    for (int code : {1, 2, 255})
        EXPECT_TRUE(App::IsUpdateErrorStatus(code)) << code;
    for (int code : {0, 3, 254, -1})
        EXPECT_FALSE(App::IsUpdateErrorStatus(code)) << code;
    EXPECT_EQ(App::UpdateErrorText("Unable to download", 404), "Unable to download, error code 404");
}

} // namespace
