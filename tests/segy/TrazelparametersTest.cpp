// The project parameter record: defaults and field-by-field equality.
#include "segy/Trazelparameters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

namespace {

TEST(TrazelParameters, DefaultsAreTheNewProjectValues)
{
    const trazel_parm_struct p;
    EXPECT_EQ(p.Version, 0.0);
    EXPECT_TRUE(p.SegyFile.empty());
    EXPECT_TRUE(p.BigEndian);
    EXPECT_EQ(p.SampleFormat, 1);
    EXPECT_EQ(p.FillColour, 0x00FFFFu);
    EXPECT_EQ(p.TraceColour, 0xC0C0C0u);
    EXPECT_EQ(p.InternalPickColour, 0x0000FFu);
    EXPECT_EQ(p.ExternalPickColour, 0xFF0000u);
    EXPECT_TRUE(p.PanelVisible[0]);
    for (std::size_t i = 1; i < p.PanelVisible.size(); ++i)
        EXPECT_FALSE(p.PanelVisible[i]) << i;
    EXPECT_TRUE(p.WiggleFill);
    EXPECT_EQ(p.Polarity, 1);
    EXPECT_EQ(p.TracesPerCm, 5.0);
    EXPECT_EQ(p.TracesPerPage, 100);
    EXPECT_EQ(p.RecLenPlot, 5000);
    EXPECT_TRUE(p.InterTrace);
    EXPECT_EQ(p.AgcGate, 500);
    EXPECT_EQ(p.AgcLevel, 1.0);
    EXPECT_EQ(p.AgcFactor, 1.0);
    EXPECT_EQ(p.FilterParms.FilterNumFilters, 0);
    EXPECT_EQ(p.FilterParms.FilterType, (std::array<std::int32_t, 3>{0, 0, 0}));
    EXPECT_EQ(p.FbSignalWin, 10);
    EXPECT_EQ(p.FbMinSnRatio, 10.0);
    EXPECT_EQ(p.FbMinTime, 50);
    EXPECT_EQ(p.FbMaxTime, 1000);
    EXPECT_EQ(p.PickScale, 1.0);
    EXPECT_EQ(p.TraceHeaderRelationField[13], 0);
    EXPECT_EQ(p.OutputField[99], 0);
    EXPECT_EQ(p.SpsXConstant[13].View(), "");
}

// One change per field, the array entries nobody uses and those beyond the counts included.
std::vector<std::pair<const char*, std::function<void(trazel_parm_struct&)>>> FieldChanges()
{
    return {
        {"Version", [](auto& p) { p.Version = 2.04; }},
        {"SegyFile", [](auto& p) { p.SegyFile = "a.sgy"; }},
        {"SegyFile case", [](auto& p) { p.SegyFile = "A"; }},
        {"NumTraceHeader", [](auto& p) { p.NumTraceHeader = 86; }},
        {"BigEndian", [](auto& p) { p.BigEndian = false; }},
        {"Cggv", [](auto& p) { p.Cggv = true; }},
        {"SampleFormat", [](auto& p) { p.SampleFormat = 3; }},
        {"RecLenUsed", [](auto& p) { p.RecLenUsed = 1000; }},
        {"AnnotationNdx[5]", [](auto& p) { p.AnnotationNdx[5] = 1; }},
        {"SortNdx[9]", [](auto& p) { p.SortNdx[9] = 1; }},
        {"FillColour", [](auto& p) { p.FillColour = 1; }},
        {"TraceColour", [](auto& p) { p.TraceColour = 1; }},
        {"InternalPickColour", [](auto& p) { p.InternalPickColour = 1; }},
        {"ExternalPickColour", [](auto& p) { p.ExternalPickColour = 1; }},
        {"TraceSorting", [](auto& p) { p.TraceSorting = true; }},
        {"PanelVisible[19] (no panel)", [](auto& p) { p.PanelVisible[19] = true; }},
        {"WiggleFill", [](auto& p) { p.WiggleFill = false; }},
        {"Polarity", [](auto& p) { p.Polarity = -1; }},
        {"TimeLines", [](auto& p) { p.TimeLines = true; }},
        {"Gain", [](auto& p) { p.Gain = 1e-9; }},
        {"TracesPerCm", [](auto& p) { p.TracesPerCm = 5.0000001; }},
        {"TracesPerPage", [](auto& p) { p.TracesPerPage = 99; }},
        {"RecLenPlot", [](auto& p) { p.RecLenPlot = 1; }},
        {"InterTrace", [](auto& p) { p.InterTrace = false; }},
        {"Agc", [](auto& p) { p.Agc = true; }},
        {"AgcGate", [](auto& p) { p.AgcGate = 1; }},
        {"AgcLevel", [](auto& p) { p.AgcLevel = 2.0; }},
        {"AgcFactor", [](auto& p) { p.AgcFactor = 2.0; }},
        {"FilterOn", [](auto& p) { p.FilterOn = true; }},
        {"FilterNumFilters", [](auto& p) { p.FilterParms.FilterNumFilters = 1; }},
        {"FilterLength", [](auto& p) { p.FilterParms.FilterLength = 0.5; }},
        {"FilterMP", [](auto& p) { p.FilterParms.FilterMP = 1; }},
        {"FilterType[2]", [](auto& p) { p.FilterParms.FilterType[2] = FILTER_NONE; }},
        {"Filter[17] (empty slot)", [](auto& p) { p.FilterParms.Filter[17] = 1.0; }},
        {"OutputFbPicks", [](auto& p) { p.OutputFbPicks = true; }},
        {"NoiseWinFixed", [](auto& p) { p.NoiseWinFixed = true; }},
        {"FbNoiseWin", [](auto& p) { p.FbNoiseWin = 1; }},
        {"FbSignalWin", [](auto& p) { p.FbSignalWin = 1; }},
        {"FbMinSnRatio", [](auto& p) { p.FbMinSnRatio = 1.0; }},
        {"FbMinTime", [](auto& p) { p.FbMinTime = 1; }},
        {"FbMaxTime", [](auto& p) { p.FbMaxTime = 1; }},
        {"FbConstrainVelocity", [](auto& p) { p.FbConstrainVelocity = true; }},
        {"FbMinVelocity", [](auto& p) { p.FbMinVelocity = 1; }},
        {"FbMaxVelocity", [](auto& p) { p.FbMaxVelocity = 1; }},
        {"NmoVelocity", [](auto& p) { p.NmoVelocity = 1.0; }},
        {"NmoOffset", [](auto& p) { p.NmoOffset = 1; }},
        {"ExportFile", [](auto& p) { p.ExportFile = "x.csv"; }},
        {"ExportFormat", [](auto& p) { p.ExportFormat = 1; }},
        {"ExportHeaderRow", [](auto& p) { p.ExportHeaderRow = true; }},
        {"ExportAppend", [](auto& p) { p.ExportAppend = true; }},
        {"ExportFromTrace", [](auto& p) { p.ExportFromTrace = 1; }},
        {"ExportToTrace", [](auto& p) { p.ExportToTrace = 1; }},
        {"NumOutputFields", [](auto& p) { p.NumOutputFields = 1; }},
        {"OutputField[99] (beyond the count)", [](auto& p) { p.OutputField[99] = -1; }},
        {"ExportSpsSource", [](auto& p) { p.ExportSpsSource = true; }},
        {"ExportSpsReceiver", [](auto& p) { p.ExportSpsReceiver = true; }},
        {"ExportSpsRelation", [](auto& p) { p.ExportSpsRelation = true; }},
        {"TraceHeaderSourceField[13]", [](auto& p) { p.TraceHeaderSourceField[13] = -1; }},
        {"TraceHeaderReceiverField[13]", [](auto& p) { p.TraceHeaderReceiverField[13] = -1; }},
        {"TraceHeaderRelationField[13]", [](auto& p) { p.TraceHeaderRelationField[13] = -1; }},
        {"SpsXConstant[13]", [](auto& p) { p.SpsXConstant[13].Assign("X"); }},
        {"ImportFile", [](auto& p) { p.ImportFile = "picks.txt"; }},
        {"PickScale", [](auto& p) { p.PickScale = 0.5; }},
        {"NumInputFields", [](auto& p) { p.NumInputFields = 1; }},
        {"InputField[99] (beyond the count)", [](auto& p) { p.InputField[99] = -2; }},
        {"SrchNdx[9]", [](auto& p) { p.SrchNdx[9] = 1; }},
    };
}

TEST(TrazelParameters, EveryFieldTakesPartInEquality)
{
    const trazel_parm_struct fresh;
    EXPECT_TRUE(fresh == trazel_parm_struct());
    for (const auto& [name, change] : FieldChanges()) {
        trazel_parm_struct changed;
        change(changed);
        EXPECT_TRUE(fresh != changed) << name;
        EXPECT_FALSE(fresh == changed) << name;
        const trazel_parm_struct copy = changed; // copies carry every field, texts included
        EXPECT_TRUE(copy == changed) << name;
    }
}

TEST(TrazelParameters, DoublesCompareExactly)
{
    trazel_parm_struct a;
    trazel_parm_struct b;
    a.Gain = 0.0;
    b.Gain = -0.0;
    EXPECT_TRUE(a == b);

    trazel_parm_struct withNan;
    withNan.FilterParms.Filter[3] = std::numeric_limits<double>::quiet_NaN();
    const trazel_parm_struct copy = withNan;
    EXPECT_TRUE(copy != withNan);
    EXPECT_TRUE(copy.FilterParms != withNan.FilterParms);
}

TEST(TrazelParameters, SpsConstantsCompareUpToTheirTerminator)
{
    trazel_parm_struct a;
    trazel_parm_struct b;
    a.SpsXConstant[0].Assign("ABC");
    b.SpsXConstant[0].Assign("ABC");
    b.SpsXConstant[0].text[10] = 'Z'; // after the terminator
    EXPECT_TRUE(a == b);
    b.SpsXConstant[0].text[3] = 'D'; // the terminator itself
    EXPECT_TRUE(a != b);

    sps_constant_struct longText;
    longText.Assign(std::string(40, 'x'));
    EXPECT_EQ(longText.View(), std::string(31, 'x'));
}

TEST(TrazelParameters, FilterBlockHasItsOwnEquality)
{
    filter_parms_struct constructed;
    filter_parms_struct touched;
    touched.FilterType = {FILTER_NONE, FILTER_NONE, FILTER_NONE};
    EXPECT_TRUE(constructed != touched); // both use no filter, yet the codes differ
    touched.FilterType = {0, 0, 0};
    EXPECT_TRUE(constructed == touched);
}

} // namespace
