// The About box: the program's icon, name, version and build date, the maker's web site and
// support address as links, and the copyright line.
#pragma once

#include <QDialog>
#include <QLabel>

#include <functional>
#include <string>

class QPushButton;

namespace Utils {
class VersionInfo;
}

namespace App {

// What the caller tells the About box.
struct AboutInfo {
    std::string title;
    double buildDate = 0.0; // whole days since 1899-12-30; below 1 when no date is set
};

} // namespace App

namespace Gui {

// A label shown as a link that calls its action when clicked.
class LinkLabel : public QLabel {
public:
    LinkLabel(const QString& text, QWidget* parent, std::function<void()> action);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> action_;
};

class TAboutBox : public QDialog {
public:
    // Reads the running program's version information.
    TAboutBox(QWidget* owner, const std::string& caption, const App::AboutInfo& info);
    // Shows the version information given.
    TAboutBox(QWidget* owner, const std::string& caption, const App::AboutInfo& info,
              const Utils::VersionInfo& version);

    QLabel* ApplicationIcon;
    QLabel* Title;
    QLabel* VersionCaption;
    QLabel* Version;
    QLabel* BuildDateCaption;
    QLabel* BuildDate;
    QLabel* WebsiteCaption;
    LinkLabel* WebLink;
    QLabel* TechnicalSupportCaption;
    LinkLabel* EmailLink;
    QLabel* Copyright;
    QPushButton* OKButton;

    void WebClick();
    void EmailClick();
    // Escape closes the box as OK does.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace Gui

// Shows the About box modally with the caption, centred on the main window.
void ShowAboutBox(const std::string& caption, const App::AboutInfo& info);
