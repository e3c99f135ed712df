// The plot attribute store at a Multiplot window's set-up and close: the plots take their stored
// scale, series and overlays, and give them back when the window closes.
#include "multiplot/Multiplot.h"

#include "framework/utils/Fileutils.h"
#include "framework/utils/Hooks.h"
#include "multiplot/Multiplotrequest.h"
#include "multiplot/Plotattributesmanager.h"

#include <QCloseEvent>

void TMultiplot::LoadPlotAttributes()
{
    attributesLoaded_ = CheckFileKind(request_.AttributeFile) &&
                        PlotAttributesManager(data_.get()).Load(request_.AttributeFile, plotCount_, seriesCount_, 0);
    // The file may have been written for other plots: what this window does not have is dropped.
    CheckStoredIndexes(*data_, plotCount_, seriesCount_);
}

void TMultiplot::closeEvent(QCloseEvent* event)
{
    QMainWindow::closeEvent(event);
    if (event->isAccepted())
        FormClose();
}

void TMultiplot::FormClose()
{
    const std::string& path = request_.AttributeFile;
    if (path.empty() || !settingsLoaded_ || !CheckFileKind(path))
        return;
    std::string error;
    if (!PlotAttributesManager(data_.get()).Save(path, plotCount_, error))
        ShowError("Unable to write to file:\n\n" + path + "\n\n" + error, 0);
}
