// The About box.
#include "framework/app/Appdefinitions.h"
#include "framework/gui/About.h"
#include "framework/utils/Versioninfoutils.h"
#include "tests/support/gui/DialogScript.h"

#include <QDate>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Gui::TAboutBox;

const QString CopyrightSign = QString("Copyright ") + QChar(0xA9) + " ";

App::AboutInfo Info(double buildDate)
{
    return App::AboutInfo{"Trazel", buildDate};
}

TEST(AboutBox, ShowsTheProgramsIdentity)
{
    TAboutBox box(nullptr, "Drovane - Trazel - 2.04 - Survey1", Info(45000));
    // The caption passed in becomes the window title unchanged.
    EXPECT_EQ(box.windowTitle(), "Drovane - Trazel - 2.04 - Survey1");
    EXPECT_EQ(box.Title->text(), "Trazel");
    EXPECT_EQ(box.Version->text(), "2.04");
    // The word and the sign once, then the year range and the company.
    EXPECT_EQ(box.Copyright->text(), CopyrightSign + "2009-2024 Drovane Limited");
    EXPECT_EQ(box.WebLink->text().toStdString(), MAKER_WEBSITE_TEXT);
    EXPECT_EQ(box.WebLink->toolTip().toStdString(), MAKER_WEBSITE);
    EXPECT_EQ(box.EmailLink->text().toStdString(), MAKER_SUPPORT_EMAIL);
    // The build date is shown in the system locale's short date format, so the expected text is
    // built the same way.
    EXPECT_EQ(box.BuildDate->text(), QLocale::system().toString(QDate(2023, 3, 15), QLocale::ShortFormat));
    EXPECT_TRUE(box.BuildDate->isVisibleTo(&box));
}

TEST(AboutBox, WithoutABuildDateItsRowHidesAndTheOthersStay)
{
    TAboutBox dated(nullptr, "About", Info(45000));
    // Values below one, including zero and negatives, count as no build date; the dated box is
    // built once as the layout to compare against.
    for (double date : {0.0, 0.99, -5.0}) {
        TAboutBox box(nullptr, "About", Info(date));
        EXPECT_FALSE(box.BuildDate->isVisibleTo(&box)) << date;
        EXPECT_FALSE(box.BuildDateCaption->isVisibleTo(&box)) << date;
        // The links keep the geometry they have in a dated box, so hiding the date row leaves the
        // rows after it in place.
        EXPECT_EQ(box.WebLink->geometry(), dated.WebLink->geometry());
        EXPECT_EQ(box.EmailLink->geometry(), dated.EmailLink->geometry());
    }
}

TEST(AboutBox, AProgramWithoutVersionInformation)
{
    Utils::VersionInfo none;
    // Loading from a path that does not exist leaves the version information empty.
    none.Load("/no/such/program");
    TAboutBox box(nullptr, "About", Info(0), none);
    EXPECT_TRUE(box.Version->text().isEmpty());
    EXPECT_EQ(box.Copyright->text(), CopyrightSign);
}

TEST(AboutBox, LinksOpenTheWebSiteAndANewMessage)
{
    TestSupport::DialogScript script;
    TAboutBox box(nullptr, "About", Info(0));
    box.show();
    QTest::mouseClick(box.WebLink, Qt::LeftButton);
    QTest::mouseClick(box.EmailLink, Qt::LeftButton);
    // The version label opens nothing; only the two link clicks may be recorded.
    QTest::mouseClick(box.Version, Qt::LeftButton);
    // The e-mail link opens a mailto address built from the support address.
    EXPECT_EQ(script.Opened(), (std::vector<std::string>{MAKER_WEBSITE, "mailto:" + MAKER_SUPPORT_EMAIL}));
}

TEST(AboutBox, EnterAndEscapeBothClose)
{
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        TAboutBox box(nullptr, "About", Info(0));
        box.show();
        box.OKButton->setFocus();
        // Return and Escape both close the box as accepted, so the result is Accepted even for
        // Escape.
        QTest::keyClick(&box, key);
        EXPECT_FALSE(box.isVisible()) << key;
        EXPECT_EQ(box.result(), QDialog::Accepted) << key;
    }
}

TEST(AboutBox, ShownModallyWithTheCaption)
{
    TestSupport::DialogScript script;
    // The scripted handler stands in for the user while the modal box is open and answers
    // Accepted.
    script.Dialog([](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Drovane - Trazel - 2.04");
        EXPECT_EQ(static_cast<TAboutBox&>(dialog).Title->text(), "Trazel");
        return int(QDialog::Accepted);
    });
    ShowAboutBox("Drovane - Trazel - 2.04", Info(0));
    // No answers left means ShowAboutBox did run the dialog modally and used the scripted one.
    EXPECT_EQ(script.AnswersLeft(), 0u);
}

} // namespace
