#include "framework/gui/About.h"

#include "framework/app/Appdefinitions.h"
#include "framework/gui/Dialogseam.h"
#include "framework/gui/Graphicsutils.h"
#include "framework/gui/Winparms.h"
#include "framework/utils/Hooks.h"
#include "framework/utils/Versioninfoutils.h"

#include <QApplication>
#include <QDate>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <cmath>

namespace Gui {

namespace {

constexpr int CaptionX = 18;
constexpr int ValueX = 158;
constexpr int RowHeight = 28;

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    SetControlFont(label, 10, false);
    return label;
}

// Places one row of the information panel: the caption at the left, the value beside it.
void PlaceRow(QWidget* panel, int row, QLabel* caption, QLabel* value)
{
    // Rows step by RowHeight from a top margin of 8. Row 2 starts at y 64; its caption is 136 wide
    // at x 18, and its value runs from x 158 to 18 short of the panel's right edge, both 22 high.
    const int y = 8 + row * RowHeight;
    caption->setGeometry(CaptionX, y, ValueX - CaptionX - 4, RowHeight - 6);
    value->setGeometry(ValueX, y, panel->width() - ValueX - CaptionX, RowHeight - 6);
}

// The box centred on the program's main window, else on the screen.
void CentreOnMainForm(QWidget* box)
{
    const QWidget* main = MainForm();
    const QPoint centre = main ? main->frameGeometry().center() : WorkArea().center();
    QRect frame = box->frameGeometry();
    frame.moveCenter(centre);
    box->move(frame.topLeft());
}

QString ShortDateText(double dayCount)
{
    // dayCount counts days from the epoch in the code, and floor drops the fraction, so 2.9 gives
    // the day two days after it. The date is shown in the system locale's short format.
    const QDate date = QDate(1899, 12, 30).addDays(static_cast<qint64>(std::floor(dayCount)));
    return QLocale::system().toString(date, QLocale::ShortFormat);
}

} // namespace

LinkLabel::LinkLabel(const QString& text, QWidget* parent, std::function<void()> action)
    : QLabel(text, parent), action_(std::move(action))
{
    SetControlFont(this, 10, false);
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, Qt::blue);
    setPalette(colours);
    setCursor(Qt::PointingHandCursor);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // The action fires only for a left-button release inside the label, so dragging off the link
    // before releasing cancels the click.
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        action_();
}

TAboutBox::TAboutBox(QWidget* owner, const std::string& caption, const App::AboutInfo& info)
    : TAboutBox(owner, caption, info, Utils::VersionInfo())
{
}

TAboutBox::TAboutBox(QWidget* owner, const std::string& caption, const App::AboutInfo& info,
                     const Utils::VersionInfo& version)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setObjectName("AboutBox");
    // The panels and labels below size themselves from this width through width().
    setFixedSize(453, 409);

    auto* header = new QWidget(this);
    header->setObjectName("HeaderPanel");
    header->setFixedHeight(64);
    ApplicationIcon = new QLabel(header);
    ApplicationIcon->setObjectName("ApplicationIcon");
    ApplicationIcon->setGeometry(12, 15, 33, 33);
    ApplicationIcon->setPixmap(QApplication::windowIcon().pixmap(33, 33));
    setWindowTitle(QString::fromStdString(caption));
    Title = new QLabel(QString::fromStdString(info.title), header);
    Title->setObjectName("Title");
    SetControlFont(Title, 12, true);
    Title->setStyleSheet("color: black");
    Title->setAlignment(Qt::AlignCenter);
    // The title spans the whole header, so it is centred across the box, over the icon's row.
    Title->setGeometry(0, 0, width(), 64);

    auto* infoPanel = new QWidget(this);
    infoPanel->setObjectName("InfoPanel");
    // This width must be set before PlaceRow, which sizes the value labels from it.
    infoPanel->setFixedWidth(width());
    VersionCaption = MakeLabel(infoPanel, "VersionCaption", "Version:");
    Version = MakeLabel(infoPanel, "Version", QString::fromStdString(version.ProductVersion()));
    BuildDateCaption = MakeLabel(infoPanel, "BuildDateCaption", "Build date:");
    BuildDate = MakeLabel(infoPanel, "BuildDate", QString());
    WebsiteCaption = MakeLabel(infoPanel, "WebsiteCaption", "Website:");
    WebLink = new LinkLabel(QString::fromStdString(MAKER_WEBSITE_TEXT), infoPanel, [this] { WebClick(); });
    WebLink->setObjectName("WebLink");
    WebLink->setToolTip(QString::fromStdString(MAKER_WEBSITE));
    TechnicalSupportCaption = MakeLabel(infoPanel, "TechnicalSupportCaption", "Technical support:");
    EmailLink = new LinkLabel(QString::fromStdString(MAKER_SUPPORT_EMAIL), infoPanel, [this] { EmailClick(); });
    EmailLink->setObjectName("EmailLink");
    EmailLink->setToolTip(QString::fromStdString("mailto:" + MAKER_SUPPORT_EMAIL));
    PlaceRow(infoPanel, 0, VersionCaption, Version);
    PlaceRow(infoPanel, 1, BuildDateCaption, BuildDate);
    PlaceRow(infoPanel, 2, WebsiteCaption, WebLink);
    PlaceRow(infoPanel, 3, TechnicalSupportCaption, EmailLink);

    auto* footer = new QWidget(this);
    footer->setObjectName("FooterPanel");
    footer->setFixedHeight(56);
    Copyright = MakeLabel(footer, "Copyright",
                          QString("Copyright ") + QChar(0xA9) + " " + QString::fromStdString(version.LegalCopyright()));
    Copyright->setAlignment(Qt::AlignCenter);
    Copyright->setGeometry(0, 0, width(), 56);

    auto* buttons = new QHBoxLayout;
    OKButton = new QPushButton("OK", this);
    OKButton->setObjectName("OKButton");
    OKButton->setFixedSize(82, 25);
    OKButton->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 12);
    layout->addWidget(header);
    layout->addWidget(infoPanel, 1);
    layout->addWidget(footer);
    layout->addLayout(buttons);

    // A build date below 1 counts as unset, so both its caption and its value are hidden rather
    // than showing the epoch date.
    if (info.buildDate < 1) {
        BuildDate->hide();
        BuildDateCaption->hide();
    } else {
        BuildDate->setText(ShortDateText(info.buildDate));
    }
    CentreOnMainForm(this);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

void TAboutBox::WebClick()
{
    ShellOpen(MAKER_WEBSITE, "");
}

void TAboutBox::EmailClick()
{
    ShellOpen("mailto:" + MAKER_SUPPORT_EMAIL, "");
}

void TAboutBox::reject()
{
    // Escape and the window's close button both route through reject, so they also end as
    // accepted.
    accept();
}

void TAboutBox::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Focus is set after the base showEvent has run, so OK holds the keyboard focus as the box
    // appears.
    OKButton->setFocus();
}

} // namespace Gui

void ShowAboutBox(const std::string& caption, const App::AboutInfo& info)
{
    // No owner is passed, but the constructor still centres the box on the main window.
    Gui::TAboutBox box(nullptr, caption, info);
    Gui::ExecModal(box);
}
