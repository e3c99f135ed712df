// A main window whose project names a SEG-Y file written for the test.
#pragma once

#include "framework/gui/Stringgrid.h"
#include "segy/Segyreader.h"
#include "workbench/Plotrender.h"
#include "tests/support/SegyFixture.h"
#include "tests/workbench/MainFormFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace TestSupport {

class FilePagesTest : public MainFormTest {
protected:
    // traces traces of samples IBM samples, 2 ms apart. Sample j of trace t is t + 1 + j / 1000;
    // the header holds t + 1 at bytes 1 and 5, 1000 + t / 10 at byte 9 and t % 10 + 1 at byte 13.
    static SegyFixture Gather(int traces, int samples)
    {
        SegyFixture f;
        f.textLines = {"C 1 CLIENT TRAZEL", "C 2 LINE 7"};
        for (int t = 0; t < traces; ++t) {
            FixtureTrace trace;
            trace.int32Fields = {{1, t + 1}, {5, t + 1}, {9, 1000 + t / 10}, {13, t % 10 + 1}};
            for (int j = 0; j < samples; ++j)
                trace.samples.push_back(t + 1 + j / 1000.0);
            f.traces.push_back(trace);
        }
        return f;
    }

    // Traces of 250 samples at 2 ms with a first break at sample 40 + 5t (80 + 10t ms): quiet
    // before, strong after; dead traces are all zero. Field record 1000 + t / 4 at byte 9, channel
    // t % 4 + 1 at byte 13, group X 100 (t + 1) at byte 81 (the source at 0), so the velocity of
    // trace t is 100 (t + 1) / (80 + 10 t) x 1000 m/s.
    static SegyFixture PickGather(int traces, const std::vector<int>& dead = {})
    {
        SegyFixture f;
        for (int t = 0; t < traces; ++t) {
            FixtureTrace trace;
            trace.int32Fields = {{9, 1000 + t / 4}, {13, t % 4 + 1}, {81, 100 * (t + 1)}};
            const bool isDead = std::find(dead.begin(), dead.end(), t) != dead.end();
            for (int j = 0; j < 250; ++j) {
                const double sign = j % 2 ? -1.0 : 1.0;
                trace.samples.push_back(isDead ? 0.0 : sign * (j < 40 + 5 * t ? 0.01 : 1.0));
            }
            f.traces.push_back(trace);
        }
        return f;
    }

    // Writes the fixture into the project root; its full path.
    std::string WriteSegy(const std::string& name, const SegyFixture& fixture)
    {
        const std::string path = Root() + "/" + name;
        EXPECT_TRUE(fixture.Write(path));
        return path;
    }

    // Starts on project "A" that names the SEG-Y file at path (none for "").
    TMain& StartWith(const std::string& path, const std::function<void(trazel_parm_struct&)>& edit = {})
    {
        WriteProject("A", [&](trazel_parm_struct& p) {
            p.SegyFile = path;
            if (edit)
                edit(p);
        });
        SetRecentProjects({"A"});
        return Start();
    }

    // A value shown on the Trace Header page (definition n) and the Trace Data page (sample k).
    QString HeaderValue(int definition) { return Window().TraceHeader->Cell(5, definition + 1); }
    QString Raw(int sample) { return Window().TraceData->Cell(1, sample + 1); }
    QString Filtered(int sample) { return Window().TraceData->Cell(2, sample + 1); }
    // What the pages show of a SEG-Y file, named piece by piece; "" when they show none.
    std::string FileDataShown()
    {
        TMain& w = Window();
        const auto anyCell = [](const Gui::StringGrid* grid, int col) {
            for (int row = 1; row < grid->RowCount(); ++row)
                if (!grid->Cell(col, row).isEmpty())
                    return true;
            return false;
        };
        const QImage& plot = w.PlotPictures().picture;
        bool drawn = false;
        for (int y = 0; y < plot.height() && !drawn; ++y)
            for (int x = 0; x < plot.width() && !drawn; ++x)
                drawn = plot.pixel(x, y) != qRgb(255, 255, 255);
        std::string shown;
        const auto add = [&](bool shows, const char* what) {
            if (shows)
                shown += std::string(shown.empty() ? "" : ", ") + what;
        };
        add(!w.Header->toPlainText().isEmpty(), "text headers");
        add(anyCell(w.BinHeader, 1) || anyCell(w.BinHeader, 2), "binary header");
        add(anyCell(w.TraceHeader, 5), "trace header values");
        add(anyCell(w.TraceData, 0) || anyCell(w.TraceData, 1), "samples");
        add(!w.FileFormatLabel->text().isEmpty() || !w.NumTracesInFileLabel->text().isEmpty() ||
                !w.NumExtHeadersInFileLabel->text().isEmpty(),
            "file facts");
        add(drawn, "plot");
        return shown;
    }

    // Sets the edit's text as the user's typing leaves it.
    static void Type(QLineEdit* edit, const QString& text) { edit->setText(text); }
};

} // namespace TestSupport
