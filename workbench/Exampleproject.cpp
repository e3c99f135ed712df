#include "workbench/Exampleproject.h"

#include "framework/utils/Pathutils.h"
#include "framework/utils/Versioninfoutils.h"
#include "segy/Filteroperators.h"
#include "segy/Segyreader.h"
#include "workbench/Projectfiles.h"

#include <filesystem>
#include <memory>
#include <system_error>

namespace {

// 1-based numbers of standard definitions the example annotates the traces with.
constexpr int FieldRecordDefinition = 3;
constexpr int ChannelDefinition = 4;
constexpr int OffsetDefinition = 12;

} // namespace

void MakeExampleProject(const std::string& segyPath, const example_gather_struct& gather, trazel_parm_struct& parms,
                        trace_header_def_table& table)
{
    SetProjectDefaultValues(parms, table);
    parms.Version = ProductVersionNumber();
    parms.SegyFile = segyPath;
    // The record length in use, as a project saved with its file open holds it: switching to the
    // project draws the plot before its own file is opened.
    parms.RecLenUsed = RecordLengthMs(gather.samplesPerTrace, gather.sampleIntervalUs);

    // AGC brings the amplitudes near 1: three pixels per unit shows the wiggles.
    parms.Agc = true;
    parms.Gain = 3.0;
    parms.FilterOn = true;
    filter_parms_struct& filter = parms.FilterParms;
    filter.FilterNumFilters = 1;
    filter.FilterLength = 0.2;
    filter.FilterMP = 0;
    filter.FilterType = {FILTER_ORMSBY_BANDPASS, FILTER_NONE, FILTER_NONE};
    filter.Filter.fill(0.0);
    filter.Filter[0] = 5.0;
    filter.Filter[1] = 10.0;
    filter.Filter[2] = 60.0;
    filter.Filter[3] = 80.0;

    parms.AnnotationNdx = {FieldRecordDefinition, ChannelDefinition, OffsetDefinition, 0, 0, 0};
    // The gather stores its coordinates in centimetres.
    for (int definition = SOURCE_X_DEFINITION; definition <= GROUP_Y_DEFINITION; ++definition)
        SetDefinitionOperation(table[static_cast<std::size_t>(definition)], "*0.01");
    parms.TraceHeaderSourceField.fill(-1);
    parms.TraceHeaderReceiverField.fill(-1);
    parms.TraceHeaderRelationField.fill(-1);
    parms.OutputField.fill(-1);
    parms.InputField.fill(-1);
    parms.ExportFromTrace = 1;
}

bool WriteExampleWorkspace(const std::string& root, std::string& error)
{
    std::error_code ec;
    std::filesystem::create_directories(ProjectFolderPath(root), ec);
    if (ec) {
        error = "Unable to create folder " + ProjectFolderPath(root) + ": " + ec.message();
        return false;
    }
    const std::string segyPath = FullPathOf(root + "/" + EXAMPLE_SEGY_FILE_NAME);
    const example_gather_struct gather;
    if (!MakeExampleGather(gather).Write(segyPath, error))
        return false;
    trazel_parm_struct parms;
    auto table = std::make_unique<trace_header_def_table>();
    MakeExampleProject(segyPath, gather, parms, *table);
    project_save_failure_struct failure;
    if (!SaveProjectFiles(root, EXAMPLE_PROJECT_NAME, parms, *table, failure)) {
        error = failure.message;
        return false;
    }
    return true;
}
