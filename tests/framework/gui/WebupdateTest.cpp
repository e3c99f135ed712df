// The update check against a loopback update site: reachability, the descriptor, the offer, the
// update window and the download with its checks.
#include "framework/app/Clock.h"
#include "framework/app/Updatedescriptor.h"
#include "framework/app/qt/WebUpdateForm.h"
#include "framework/app/qt/Webservices.h"
#include "framework/app/qt/Webupdatecomponent.h"
#include "framework/app/qt/Webupdatemanager.h"
#include "framework/gui/FindReplaceDialog.h"
#include "framework/gui/LogViewFrame.h"
#include "tests/framework/gui/LoopbackHttpServer.h"
#include "tests/framework/utils/ScopedEnvironment.h"
#include "tests/support/TempDir.h"
#include "tests/support/gui/DialogScript.h"

#include <QApplication>
#include <QClipboard>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using Response = TestSupport::LoopbackHttpServer::Response;

// The checks for the manager named "Quorvy" are expected to request the descriptor, the notes and
// the setup file from this folder. Every route and every expected request is built from it.
const QString Folder = "/media/software/quorvy/";
const QString SetupName = "quorvy-2.06-setup.tar.gz";
const QString Question = "There is a new version available, would you like to see what's new?";
const std::string NoUpdates = "There are no updates available at the moment.";
// The notes cover 2.06, 2.05 and 2.04. The running version is 2.04, and the window is expected to
// show only the 2.06 and 2.05 lines, stopping at the running version's header.
const QByteArray Notes = "Version: 2.06\r\nFaster <b>plots</b>\r\nNew export\r\nVersion: 2.05\r\nFixed import\r\n"
                         "Version: 2.04\r\nFirst release\r\n";

// Each test gets a fresh loopback server with a working probe, a temporary folder used as TMPDIR
// so downloads land there, and script_, which supplies the answers to the boxes and dialogs the
// code opens. Answers are set before the call that opens them.
class WebUpdateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The probe answers 200 by default, so every test starts with the site reachable.
        server_.Route("/ping", Response{200, {}, {}});
        UseSite(server_.Url("/ping"));
    }
    void TearDown() override
    {
        // The site and the clock are cleared so that a test's site or fixed clock does not carry
        // over into the next test.
        App::SetUpdateSite(nullptr);
        App::SetClock(nullptr);
    }

    void UseSite(const QString& reachability, int timeoutMs = 3000)
    {
        // The base address is always the server root. Only the probe address and its timeout
        // change from test to test.
        const App::update_site_struct site{server_.Url().toStdString(), reachability.toStdString(), timeoutMs};
        App::SetUpdateSite(&site);
    }

    // The site offers version with the setup file and release notes; the descriptor's digest is
    // the file's unless digest is given.
    void Publish(const QByteArray& version, const QByteArray& setup, QByteArray digest = {})
    {
        // By default the digest is the hex SHA-256 of the setup bytes, so the download passes its
        // check. A test passes a different digest to make the check fail.
        if (digest.isEmpty())
            digest = QCryptographicHash::hash(setup, QCryptographicHash::Sha256).toHex();
        // File is a bare name, so the setup is fetched from the same folder as the descriptor.
        server_.Route(Folder + "Quorvy.inf", "[UPDATE]\r\nVersion=" + version + "\r\nWhatsNew=whatsnew.txt\r\nFile=" +
                                                 SetupName.toLatin1() + "\r\nSHA256=" + digest + "\r\n");
        server_.Route(Folder + "whatsnew.txt", Notes);
        server_.Route(Folder + SetupName, setup);
    }

    // The files left in the temporary folder that downloads go to.
    std::vector<std::string> Downloads() const
    {
        std::vector<std::string> found;
        // The recursive listing yields directories as well as files. A download inside a private
        // subfolder therefore shows up as two entries.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(temp_.Path()))
            found.push_back(entry.path().string());
        return found;
    }

    static bool WaitUntilIdle(TWebUpdateForm& window)
    {
        // qWaitFor keeps processing events while it polls, which lets the download's network
        // events run. It returns false if the window is still busy after 5000 ms.
        return QTest::qWaitFor([&window] { return !window.IsBusy(); }, 5000);
    }

    TestSupport::LoopbackHttpServer server_;
    TestSupport::TempDir temp_;
    // Members are initialised in declaration order, so temp_ already exists when its path is put
    // into TMPDIR.
    TestSupport::ScopedEnvironment tmpdir_{"TMPDIR", temp_.Path()};
    TestSupport::DialogScript script_;
};

TEST_F(WebUpdateTest, ReachabilityByTheStatusOfOneHeadRequest)
{
    // Statuses 200 and 302 count as reachable, while 404, 500 and 301 do not. Every probe answer
    // carries a Location header pointing to /elsewhere, which answers 200, so following a redirect
    // would wrongly make 301 reachable.
    const struct {
        int status;
        bool reachable;
    } cases[] = {{200, true}, {302, true}, {404, false}, {500, false}, {301, false}};
    for (const auto& c : cases) {
        server_.Route("/ping", Response{c.status, {}, {{"Location", "/elsewhere"}}});
        server_.Route("/elsewhere", Response{200, {}, {}});
        EXPECT_EQ(App::IsInternetReachable(), c.reachable) << c.status;
    }
    // One HEAD per case, and never a request to /elsewhere, shows that each check sends a single
    // request and follows no redirect.
    EXPECT_EQ(server_.Requests(), QStringList(5, "HEAD /ping")); // no redirect followed

    // Both a refused connection and a host under the reserved .invalid domain count as
    // unreachable.
    UseSite(TestSupport::LoopbackHttpServer::RefusingUrl());
    EXPECT_FALSE(App::IsInternetReachable());
    UseSite("http://no-such-host.invalid/");
    EXPECT_FALSE(App::IsInternetReachable());
}

TEST_F(WebUpdateTest, ASilentSiteCountsAsUnreachableAfterTheTimeOut)
{
    // With the route left silent and a 300 ms timeout, the check must return false within 2500 ms.
    // It has to give up at the site's own timeout rather than at a longer one.
    server_.Route("/ping", Response{200, {}, {}, true});
    UseSite(server_.Url("/ping"), 300);
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(App::IsInternetReachable());
    EXPECT_LT(timer.elapsed(), 2500);
}

TEST_F(WebUpdateTest, NewVersionOfferedWithTheNotesOfTheNewerVersions)
{
    // The version is written as 2.6 here but is expected to appear as 2.06 in the window.
    Publish("2.6", "setup bytes");
    QPointer<TWebUpdateForm> shown;
    // The question box is answered with 6. The update window that follows is captured in shown and
    // rejected, so ManualCheck returns while the window object still exists.
    script_.Box(6, Question.toStdString()).Dialog([&shown](QDialog& dialog) {
        shown = dynamic_cast<TWebUpdateForm*>(&dialog);
        return int(QDialog::Rejected);
    });
    {
        App::WebUpdateManager manager("Quorvy");
        manager.ManualCheck();
        ASSERT_TRUE(shown);
        TWebUpdateForm& window = *shown;
        EXPECT_EQ(window.windowTitle(), "Drovane Web Update");
        EXPECT_EQ(window.ProductName->text(), "Quorvy");
        EXPECT_EQ(window.CurrentVersion->text(), "2.04");
        EXPECT_EQ(window.NewVersionStatus->text(), "A new version is available:");
        EXPECT_EQ(window.NewVersion->text(), "2.06");
        EXPECT_TRUE(window.PerformUpdateButton->isEnabled());
        EXPECT_FALSE(window.CancelButton->isEnabled());
        EXPECT_TRUE(window.CloseButton->isEnabled());
        // The lines are plain text, markup included.
        EXPECT_EQ(window.WhatsNew->Log->toPlainText(),
                  "Version: 2.06\nFaster <b>plots</b>\nNew export\nVersion: 2.05\nFixed import");
        // The order is the probe first, then the descriptor, then the notes.
        EXPECT_EQ(server_.Requests(), (QStringList{"HEAD /ping", "GET " + Folder + "Quorvy.inf",
                                                   "GET " + Folder + "whatsnew.txt"}));

        // Answered No, the window stays hidden.
        script_.Box(7, Question.toStdString());
        // The same manager checks again. With the box answered 7, the window is not shown.
        manager.CheckAndOffer(false);
    }
    EXPECT_TRUE(shown.isNull()); // an idle window goes with its manager
}

TEST_F(WebUpdateTest, ReleaseNotesAreShownInTheTextViewerFrame)
{
    // The window is built directly, without a manager or the network, to inspect the notes view
    // alone.
    TWebUpdateForm window(nullptr, "Quorvy");
    // Select All and Copy below are expected to yield only the first two lines. The 2.04 header
    // and everything after it are dropped.
    window.ShowWhatsNew({"Version: 2.06", "Faster plots", "Version: 2.04", "First release"});
    TLogViewFrame& notes = *window.WhatsNew;
    EXPECT_EQ(notes.parentWidget(), window.WhatsNewPanel);
    EXPECT_TRUE(notes.Log->isReadOnly());
    EXPECT_EQ(notes.Log->lineWrapMode(), QTextEdit::WidgetWidth);
    EXPECT_EQ(notes.Log->textCursor().position(), 0);
    QStringList offered;
    for (const QAction* action : notes.PopupMenu->actions())
        if (!action->isSeparator() && action->isVisible())
            offered << action->text();
    // Only visible, non-separator actions are counted, and these five are expected in exactly this
    // order.
    EXPECT_EQ(offered, (QStringList{"Find", "Filter", "Select All", "Copy", "Print"}));

    // The window is shown first so that the find dialog's visibility can be checked.
    window.show();
    notes.PopupMenuFind->trigger();
    EXPECT_TRUE(notes.FindDialog->isVisible());
    notes.FindDialog->FindEdit->setText("plots");
    // Emitting findNext directly runs the search as if the button had been pressed. It selects the
    // first match of "plots".
    emit notes.FindDialog->findNext();
    EXPECT_EQ(notes.Log->textCursor().selectedText(), "plots");

    notes.PopupMenuSelectAll->trigger();
    notes.PopupMenuCopy->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), "Version: 2.06\nFaster plots");
}

TEST_F(WebUpdateTest, NothingNewerOrNothingReadable)
{
    const QByteArray digest(64, 'a');
    // Each descriptor must end in the "no updates" box. 2.4 is expected to count as the running
    // version 2.04.
    const QByteArray descriptors[] = {
        "[UPDATE]\nVersion=2.4\nFile=setup.tar.gz\nSHA256=" + digest,   // the running version
        "[UPDATE]\nVersion=2.03\nFile=setup.tar.gz\nSHA256=" + digest,  // older
        "[UPDATE]\nVersion=2.06\nFile=setup.tar.gz\n",                   // no digest
        "[UPDATE]\nVersion=2.06\nFile=file:///etc/passwd\nSHA256=" + digest, // not a web address
    };
    for (const QByteArray& descriptor : descriptors) {
        server_.Route(Folder + "Quorvy.inf", descriptor);
        script_.Box(1, NoUpdates);
        App::WebUpdateManager("Quorvy").ManualCheck();
    }
    // A descriptor that answers 404 also ends in the same box rather than an error.
    server_.Route(Folder + "Quorvy.inf", Response{404, "gone", {}});
    script_.Box(1, NoUpdates);
    App::WebUpdateManager("Quorvy").ManualCheck();
    // None of these five checks got far enough to fetch the release notes.
    EXPECT_FALSE(server_.Requests().contains("GET " + Folder + "whatsnew.txt"));
}

TEST_F(WebUpdateTest, WithoutInternetOnlyAManualCheckSaysSo)
{
    Publish("2.06", "setup bytes");
    // The probe now points at a refusing address, so the loopback server sees no request at all.
    UseSite(TestSupport::LoopbackHttpServer::RefusingUrl());
    // Only one box is set: the manual check reports no updates, and CheckAndOffer(false) is
    // expected to stay silent.
    script_.Box(1, NoUpdates);
    App::WebUpdateManager("Quorvy").ManualCheck();
    App::WebUpdateManager("Quorvy").CheckAndOffer(false);
    EXPECT_TRUE(server_.Requests().isEmpty()); // the site is not asked
}

TEST_F(WebUpdateTest, ScheduledCheckRunsWhenDueAndAlwaysMovesTheLastCheck)
{
    Publish("2.06", "setup bytes");
    // The clock is fixed at 45000.25 so that the new lastCheck can be compared exactly.
    App::SetClock([] { return 45000.25; });
    // With frequency 4 and a last check of 40000.0, nothing is fetched. lastCheck still moves to
    // 45000.25, and frequency stays 4.
    update_schedule_struct schedule{4, 40000.0};
    App::WebUpdateManager("Quorvy").ScheduledCheck(schedule);
    EXPECT_TRUE(server_.Requests().isEmpty());
    EXPECT_EQ(schedule.lastCheck, 45000.25);
    EXPECT_EQ(schedule.frequency, 4);

    // With frequency 0 and a last check equal to the clock, the check does run and starts with the
    // probe.
    schedule = {0, 45000.25};
    script_.Box(7, Question.toStdString());
    App::WebUpdateManager("Quorvy").ScheduledCheck(schedule);
    EXPECT_EQ(server_.Requests().value(0), "HEAD /ping");
    EXPECT_EQ(schedule.lastCheck, 45000.25);
}

TEST_F(WebUpdateTest, DownloadIsCheckedAndHandedToTheUser)
{
    const QByteArray setup(300000, 'x');
    Publish("2.06", setup);
    App::WebUpdateManager manager("Quorvy");
    TWebUpdateForm& window = manager.Window();
    // The descriptor is fetched first, because the update button downloads the file that the
    // descriptor names.
    ASSERT_TRUE(window.CheckForNewVersion());
    script_.Box(1);
    window.PerformUpdateButton->click();
    // Straight after the click the window is busy, Cancel is the only enabled button, and the
    // download runs in the background.
    EXPECT_TRUE(window.IsBusy());
    EXPECT_FALSE(window.PerformUpdateButton->isEnabled());
    EXPECT_TRUE(window.CancelButton->isEnabled());
    EXPECT_FALSE(window.CloseButton->isEnabled());
    ASSERT_TRUE(WaitUntilIdle(window));

    EXPECT_TRUE(window.PerformUpdateButton->isEnabled());
    EXPECT_FALSE(window.CancelButton->isEnabled());
    EXPECT_TRUE(window.CloseButton->isEnabled());
    EXPECT_EQ(window.ProgressBar->value(), 100);
    EXPECT_TRUE(window.StatusBar->currentMessage().isEmpty());
    const std::vector<std::string> files = Downloads();
    ASSERT_EQ(files.size(), 2u); // the private folder and the file in it
    // The order of the directory listing is not fixed, so the file is picked by its name.
    const std::filesystem::path file = files[0].ends_with(SetupName.toStdString()) ? files[0] : files[1];
    const std::filesystem::path folder = file.parent_path();
    EXPECT_EQ(TestSupport::ReadFileBytes(file.string()), setup.toStdString());
    // The folder allows only its owner, with read, write and execute, and the file has no owner
    // execute bit.
    EXPECT_EQ(std::filesystem::status(folder).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::owner_exec,
              std::filesystem::perms::none);
    ASSERT_EQ(script_.BoxTexts().size(), 1u);
    // The single box names the full path of the checked file.
    EXPECT_EQ(script_.BoxTexts()[0], "The update has been downloaded and checked:\n\n" + file.string() +
                                         "\n\nInstall it from there once you have closed the program.");
    // Opened is expected to record the download folder, opened once for the user.
    EXPECT_EQ(script_.Opened(), std::vector<std::string>{folder.string()});
}

TEST_F(WebUpdateTest, ADownloadThatFailsItsChecksIsReportedAndRemoved)
{
    // A digest of 64 '0' characters never matches the setup bytes. The file is reported with error
    // code 0 and then removed.
    Publish("2.06", "setup bytes", QByteArray(64, '0'));
    App::WebUpdateManager manager("Quorvy");
    TWebUpdateForm& window = manager.Window();
    ASSERT_TRUE(window.CheckForNewVersion());
    script_.Box(1, "The downloaded file quorvy-2.06-setup.tar.gz does not match its SHA-256 digest, error code 0");
    window.PerformUpdateButton->click();
    ASSERT_TRUE(WaitUntilIdle(window));
    EXPECT_TRUE(Downloads().empty());

    // The second attempt fails with 404. The message keeps the server's reason between the fixed
    // start and ", error code 404".
    server_.Route(Folder + SetupName, Response{404, "missing", {}});
    script_.Box(1);
    window.PerformUpdateButton->click();
    ASSERT_TRUE(WaitUntilIdle(window));
    ASSERT_EQ(script_.BoxTexts().size(), 2u);
    EXPECT_TRUE(script_.BoxTexts()[1].starts_with("Unable to download quorvy-2.06-setup.tar.gz: "));
    EXPECT_TRUE(script_.BoxTexts()[1].ends_with(", error code 404"));
    EXPECT_TRUE(Downloads().empty());
    EXPECT_TRUE(script_.Opened().empty());
    // The second box asked is expected to be of kind 2.
    EXPECT_EQ(script_.Asked()[1].boxKind, 2);
}

TEST_F(WebUpdateTest, CancelStopsTheDownloadAndTheWindowOutlivesItsManager)
{
    const QByteArray setup(100000, 'x');
    Publish("2.06", setup);
    server_.Route(Folder + SetupName, Response{200, setup, {}, false, 1000}); // stalls after 1000 bytes
    auto manager = std::make_unique<App::WebUpdateManager>("Quorvy");
    QPointer<TWebUpdateForm> window = &manager->Window();
    ASSERT_TRUE(window->CheckForNewVersion());
    window->PerformUpdateButton->click();
    ASSERT_TRUE(QTest::qWaitFor([&window] { return !window->StatusBar->currentMessage().isEmpty(); }, 5000));
    EXPECT_EQ(window->StatusBar->currentMessage(), "Downloading file: " + SetupName);
    // With the route stalled after 1000 of 100000 bytes, the bar shows 1000 * 100 / 100000 = 1.
    EXPECT_EQ(window->ProgressBar->value(), 1);

    // Release notes arriving while an update runs are not shown.
    int result = 0;
    // Notes that arrive while the window is busy set result to 1 and leave the text unchanged.
    emit window->WebUpdate->DownloadedWhatsNew({"Version: 9.99", "x"}, result);
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(window->WhatsNew->Log->toPlainText().startsWith("Version: 2.06"));

    window->CancelButton->click();
    EXPECT_TRUE(window->IsBusy()); // until the download has stopped
    EXPECT_FALSE(window->CloseButton->isEnabled());
    // The manager is destroyed while the download is still stopping. The window must survive it
    // and then delete itself within 5 s, with no file left behind and no box asked.
    manager.reset();
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(QTest::qWaitFor([&window] { return window.isNull(); }, 5000));
    EXPECT_TRUE(Downloads().empty());
    EXPECT_TRUE(script_.Asked().empty());
}

TEST_F(WebUpdateTest, AnUpdateAfterACancelStartsAfresh)
{
    const QByteArray setup(100000, 'x');
    Publish("2.06", setup);
    server_.Route(Folder + SetupName, Response{200, setup, {}, false, 1000});
    App::WebUpdateManager manager("Quorvy");
    TWebUpdateForm& window = manager.Window();
    ASSERT_TRUE(window.CheckForNewVersion());
    window.PerformUpdateButton->click();
    // Cancel is pressed immediately, before any data has arrived.
    window.CancelButton->click();
    ASSERT_TRUE(WaitUntilIdle(window));
    EXPECT_TRUE(window.CloseButton->isEnabled());

    // The route now serves the whole file. A fresh attempt must complete, and it shows only the
    // success box.
    server_.Route(Folder + SetupName, setup);
    script_.Box(1);
    window.PerformUpdateButton->click();
    ASSERT_TRUE(WaitUntilIdle(window));
    ASSERT_EQ(script_.BoxTexts().size(), 1u);
    EXPECT_TRUE(script_.BoxTexts()[0].starts_with("The update has been downloaded and checked:"));
}

TEST_F(WebUpdateTest, WindowEventsWithoutADownload)
{
    TWebUpdateForm window(nullptr, "Quorvy");
    EXPECT_EQ(window.NewVersionStatus->text(), "No new version is available");
    EXPECT_TRUE(window.NewVersion->text().isEmpty());
    EXPECT_FALSE(window.PerformUpdateButton->isEnabled());
    EXPECT_FALSE(window.CancelButton->isEnabled());

    // After these two calls the bar is still 0 and the status empty.
    window.WebUpdateFileProgress("/tmp/x/Setup.exe", 200, 100);
    window.WebUpdateFileProgress("/tmp/x/quorvy-setup.tar.gz", 0, 100);
    EXPECT_EQ(window.ProgressBar->value(), 0);
    EXPECT_TRUE(window.StatusBar->currentMessage().isEmpty());
    // With 200 and 101 the bar is expected at 50, which is 101 of 200 rounded down. The status
    // names only the file, without its folder.
    window.WebUpdateFileProgress("/tmp/x/quorvy-setup.tar.gz", 200, 101);
    EXPECT_EQ(window.ProgressBar->value(), 50);
    EXPECT_EQ(window.StatusBar->currentMessage(), "Downloading file: quorvy-setup.tar.gz");

    // A status with no error code raises no box. The next one, with code 28, shows its text
    // followed by ", error code 28".
    window.WebUpdateStatus("Connected", 0, 0);
    script_.Box(1, "Unable to write file: /tmp/x, error code 28");
    window.WebUpdateStatus("Unable to write file: /tmp/x", 28, 255);

    // Update without a checked version has nothing to fetch.
    script_.Box(1, "There is no update to download, error code 0");
    // Without a checked version, StartUpdate reports that there is nothing to download and leaves
    // the window idle, with Close enabled.
    window.StartUpdate();
    EXPECT_FALSE(window.IsBusy());
    EXPECT_TRUE(window.CloseButton->isEnabled());
}

} // namespace
