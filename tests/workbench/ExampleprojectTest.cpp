/*
 * Writes the example workspace into a temporary folder and checks it. The SEG-Y file must have the
 * size of 4 × 120 traces of 240 header bytes and 1001 four-byte samples after the 3600 file-header
 * bytes. The project and companion files must load back with the gain, filter, version and
 * definition values checked here. A SEGYReader opened on the written file then shows that the
 * project's record length in use matches what the reader finds.
 */
#include "workbench/Exampleproject.h"

#include "segy/Filteroperators.h"
#include "segy/Segyreader.h"
#include "segy/Trazelprojectfile.h"
#include "tests/support/TempDir.h"
#include "workbench/Projectfiles.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(Exampleproject, WritesTheGatherAndAProjectThatLoads)
{
    TestSupport::TempDir dir;
    std::string error;
    ASSERT_TRUE(WriteExampleWorkspace(dir.Path(), error)) << error;
    const std::string segy = dir.File(EXAMPLE_SEGY_FILE_NAME);
    // 4 shots of 120 channels, 1001 IBM samples each, after the 3600 bytes of file headers.
    EXPECT_EQ(TestSupport::ReadFileBytes(segy).size(), 3600u + 480u * (240u + 1001u * 4u));

    trazel_parm_struct parms;
    // The project's path comes from the folder and the example's name.
    ASSERT_TRUE(LoadProjectFile(ProjectFilePath(dir.Path(), EXAMPLE_PROJECT_NAME), parms));
    EXPECT_EQ(parms.SegyFile, segy);
    EXPECT_TRUE(parms.Agc);
    EXPECT_EQ(parms.Gain, 3.0);
    EXPECT_TRUE(parms.FilterOn);
    EXPECT_EQ(parms.FilterParms.FilterNumFilters, 1);
    EXPECT_EQ(parms.FilterParms.FilterType[0], FILTER_ORMSBY_BANDPASS);
    EXPECT_EQ(parms.FilterParms.Filter[2], 60.0);
    EXPECT_EQ(parms.NumTraceHeader, 86);
    EXPECT_EQ(parms.Version, 2.04);

    auto table = std::make_unique<trace_header_def_table>();
    // The companion file, read with the project's version, yields 86 definitions.
    ASSERT_EQ(ReadCompanionFile(CompanionFilePath(dir.Path(), EXAMPLE_PROJECT_NAME), *table, parms.Version), 86);
    // The record length in use is the file's whole record, as the reader finds it.
    SEGYReader reader(*table);
    ASSERT_TRUE(reader.Open(segy));
    reader.ReadTextHeaders(parms);
    // ReadBinaryHeader gets a copy, so parms keeps the RecLenUsed loaded from the project for the
    // comparison below.
    trazel_parm_struct opened = parms;
    reader.ReadBinaryHeader(opened);
    EXPECT_GT(parms.RecLenUsed, 0);
    EXPECT_EQ(parms.RecLenUsed, reader.recordLengthMs);

    EXPECT_EQ(DefinitionName((*table)[SOURCE_X_DEFINITION]), "Source coordinate - X");
    // The source X definition carries a *0.01 scaling, and the definition just before it carries
    // none.
    EXPECT_EQ(DefinitionOperation((*table)[SOURCE_X_DEFINITION]), "*0.01");
    EXPECT_EQ(DefinitionOperation((*table)[SOURCE_X_DEFINITION - 1]), "");
    EXPECT_EQ(DefinitionOperation((*table)[GROUP_Y_DEFINITION]), "*0.01");
    EXPECT_EQ((*table)[0].legacyVersionMark, 0);
}

} // namespace
