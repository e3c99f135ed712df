// The Trace Header page: the definition grid, its edits and what applying them rebuilds.
#include "tests/workbench/FilePagesFixture.h"

#include "framework/gui/Pagecontrol.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

using TestSupport::FilePagesTest;
using TestSupport::SegyFixture;

// Number of built-in definitions that every test here starts with; rows and definitions added by a
// test are counted from it, and the grid's first row is the heading, so definition d sits on row d
// + 1.
constexpr int Standard = STANDARD_TRACE_HEADER_DEFINITIONS;

class TraceHeaderPage : public FilePagesTest {
protected:
    // Five traces whose header holds 7 x (t + 1) at byte 181.
    TMain& StartOnGather(const std::function<void(trazel_parm_struct&)>& edit = {})
    {
        // The loop below gives traces 0 to 4 the values 7, 14, 21, 28 and 35, so trace 3 (t = 2)
        // shows 21 and the last trace shows 35.
        SegyFixture f = Gather(5, 10);
        for (int t = 0; t < 5; ++t)
            f.traces[static_cast<std::size_t>(t)].int32Fields[181] = 7 * (t + 1);
        // Writes the gather to disk and starts the window on it, so the caller's edit can change
        // the parameters before the file is shown.
        return StartWith(WriteSegy("line.sgy", f), edit);
    }
    // Chooses a type in the list over the Type cell of the row, as the user does.
    void ChooseType(int row, const QString& type)
    {
        TMain& window = Window();
        // Column 3 is the Type column; the type list is expected to show over the sheet only once
        // this cell is current.
        window.TraceHeader->SetCurrentCell(3, row);
        ASSERT_TRUE(window.THDataTypeList->isVisibleTo(window.TraceHeaderSheet));
        const int item = window.THDataTypeList->findText(type);
        window.THDataTypeList->setCurrentIndex(item);
        // Setting the index alone does not emit activated, which Qt sends only for a user's
        // choice, so it is emitted here to run the same handler a real pick runs.
        emit window.THDataTypeList->activated(item);
    }
    // Types into a cell's editor, as the user does.
    void TypeInto(int col, int row, const QString& text)
    {
        TMain& window = Window();
        window.TraceHeader->SetCurrentCell(col, row);
        // Opens the cell's editor without committing it, so the typed text stays pending, as it
        // does while a user is still typing.
        window.TraceHeader->edit(window.TraceHeader->currentIndex());
        QWidget* editor = window.TraceHeader->indexWidget(window.TraceHeader->currentIndex());
        ASSERT_NE(editor, nullptr);
        // Ctrl+A selects the cell's old text, so the keys typed next replace it instead of being
        // added to it.
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, text);
    }
    // Page index of a sheet, as RequestPage expects it.
    int PageOf(QWidget* sheet) { return Window().PageControl1->indexOf(sheet); }
};

// A new field read with slots already holding values, then deleted again: the caches follow the
// table (AddressSanitizer watches).
TEST_F(TraceHeaderPage, NewFieldApplyDeleteUndo)
{
    // An annotation key is set on definition 3 so that one field is already cached before the new
    // field is added.
    TMain& window = StartOnGather([](trazel_parm_struct& p) { p.AnnotationNdx[0] = 3; });
    window.ReadAllTraceHeaders(0, 4);
    ASSERT_TRUE(window.Reader().allHeadersRead);

    window.AddNewParameter1Click();
    EXPECT_EQ(window.PageControl1->currentWidget(), window.TraceHeaderSheet);
    // One heading row, the standard rows and the new row; the new row is numbered Standard, and
    // the cursor waits in its name column.
    ASSERT_EQ(window.TraceHeader->RowCount(), Standard + 2);
    EXPECT_EQ(window.TraceHeader->Cell(0, Standard + 1), QString::number(Standard));
    EXPECT_EQ(window.TraceHeader->Col(), 1);
    // The parameters do not change until the edits are applied.
    EXPECT_EQ(window.Parameters().NumTraceHeader, Standard);
    TypeInto(1, Standard + 1, "Byte 181");
    EXPECT_TRUE(window.ApplyTHEditsBtn->isEnabled());
    TypeInto(2, Standard + 1, "181");
    ChooseType(Standard + 1, "INT4");
    // Changing the trace asks first; Yes applies, then the trace changes.
    script_.Box(6, "Apply Edits?");
    // Changing the trace applies the edits before the new trace is shown, so the header shown is
    // trace 3's, whose byte 181 holds 7 x 3 = 21.
    Type(window.TraceNumber, "3");
    EXPECT_EQ(window.TraceNumber->text(), "3");
    EXPECT_EQ(window.Parameters().NumTraceHeader, Standard + 1);
    EXPECT_EQ(DefinitionName(window.Definitions()[Standard]), "Byte 181");
    // The pick-time field moves down to stay after the new definition.
    EXPECT_EQ(DefinitionName(window.Definitions()[Standard + 1]), PICK_TIME_FIELD_NAME);
    // A new byte position changes what a header read holds, so the headers read before are marked
    // unread.
    EXPECT_FALSE(window.Reader().allHeadersRead);
    EXPECT_EQ(HeaderValue(Standard), "21");
    EXPECT_EQ(window.OutputFieldList->count(), Standard + 2);

    // The new field as a sort key: every slot caches it.
    window.Parameters().SortNdx[0] = Standard + 1;
    // Pointing a sort key at the new field is only seen by the reader after its caches are
    // rebuilt.
    window.Reader().RebuildHeaderCaches(window.Parameters());
    window.ReadAllTraceHeaders(0, 4);
    // The last trace (t = 4) holds 7 x 5 = 35; it is in slot 1 because slot 0 holds the annotation
    // key.
    EXPECT_EQ(window.Reader().UsedValue(4, 1), 35.0); // after the annotation field's

    // Deleting it leaves the sort key past the table, where nothing reads it.
    window.TraceHeader->SetCurrentCell(1, Standard + 1);
    window.DeleteCurrentParameter1Click();
    EXPECT_EQ(window.TraceHeader->RowCount(), Standard + 1);
    // Deleting alone only changes the grid; Apply writes the smaller table into the parameters.
    window.ApplyTHEditsBtnClick();
    EXPECT_EQ(window.Parameters().NumTraceHeader, Standard);
    EXPECT_EQ(window.Parameters().SortNdx[0], Standard + 1);
    // The sort key that now points past the table is left as it was, but no slot is cached for it.
    EXPECT_EQ(window.Reader().usedFieldCount, 1); // the annotation key
    window.ReadAllTraceHeaders(0, 4);
    EXPECT_TRUE(window.Reader().allHeadersRead);

    // A new row undone is gone and nothing of it stays behind.
    window.AddNewParameter1Click();
    // Undo drops the row that has not been applied, and adding again gives an empty name, so the
    // undone text is not reused.
    window.UndoTHEditsBtnClick();
    EXPECT_EQ(window.TraceHeader->RowCount(), Standard + 1);
    EXPECT_EQ(window.Parameters().NumTraceHeader, Standard);
    window.AddNewParameter1Click();
    EXPECT_EQ(window.TraceHeader->Cell(1, Standard + 1), "");
}

TEST_F(TraceHeaderPage, TypesFromTheListOrTypedAndWhatClearsTheReadHeaders)
{
    TMain& window = StartOnGather();
    window.ReadAllTraceHeaders(0, 4);
    // The list's label is written into the Type cell, and Apply turns it into a 6-byte FP6 type.
    ChooseType(1, "FP 4b*10^2b");
    EXPECT_EQ(window.TraceHeader->Cell(3, 1), "FP 4b*10^2b");
    EXPECT_TRUE(window.UndoTHEditsBtn->isEnabled());
    // A type typed in lower case into the cell is also accepted, here as a 2-byte INT2.
    window.TraceHeader->SetCell(3, 2, "int2");
    window.ApplyTHEditsBtnClick();
    EXPECT_EQ(window.Definitions()[0].type, HEADER_TYPE_FP6);
    EXPECT_EQ(window.Definitions()[0].size, 6);
    EXPECT_EQ(window.Definitions()[1].type, HEADER_TYPE_INT2);
    EXPECT_EQ(window.Definitions()[1].size, 2);
    EXPECT_FALSE(window.Reader().allHeadersRead);
    EXPECT_FALSE(window.ApplyTHEditsBtn->isEnabled());

    // Headers are read again so that the rename below can show that a name change alone keeps them
    // read.
    window.ReadAllTraceHeaders(0, 4);
    TypeInto(1, 5, "Renamed");
    window.TraceHeader->CommitEdit();
    window.ApplyTHEditsBtnClick();
    EXPECT_EQ(DefinitionName(window.Definitions()[4]), "Renamed");
    EXPECT_TRUE(window.Reader().allHeadersRead);
    // The sort key list takes the new name, in the place of definition 4.
    EXPECT_EQ(window.SortHeaderList->itemText(4), "Renamed");

    // A byte position before the trace or beyond its end reads as 0.
    window.TraceHeader->SetCell(2, 1, "0");
    window.TraceHeader->SetCell(2, 2, "100000");
    window.ApplyTHEditsBtnClick();
    EXPECT_EQ(HeaderValue(0), "0");
    EXPECT_EQ(HeaderValue(1), "0");
    EXPECT_FALSE(window.Reader().allHeadersRead);
}

TEST_F(TraceHeaderPage, DeletingAnAnnotationFieldClearsItsKey)
{
    TMain& window = StartOnGather([](trazel_parm_struct& p) {
        // The first annotation key and a search key point at definition Standard, and a second
        // annotation key points at 3.
        p.AnnotationNdx = {Standard, 3, 0, 0, 0, 0};
        p.SrchNdx[0] = Standard;
    });
    window.TraceHeader->SetCurrentCell(1, 1);
    window.DeleteCurrentParameter1Click();
    // The names below the deleted row move up one row, while the number column keeps its old
    // numbering.
    EXPECT_EQ(window.TraceHeader->Cell(1, 1), "Trace sequence number within SEG Y file");
    EXPECT_EQ(window.TraceHeader->Cell(0, 1), "0"); // the numbering stays
    window.ApplyTHEditsBtnClick();
    // Only the annotation key that pointed at Standard is cleared; key 3 is not renumbered, and
    // the search key keeps its value.
    EXPECT_EQ(window.Parameters().AnnotationNdx[0], 0);
    EXPECT_EQ(window.Parameters().AnnotationNdx[1], 3);
    EXPECT_EQ(window.Parameters().SrchNdx[0], Standard);
    EXPECT_EQ(window.Reader().usedFieldCount, 1);
    window.ReadAllTraceHeaders(0, 4);
    // As key 3 is not renumbered, it now reads the definition that moved into its place.
    EXPECT_EQ(window.Reader().TraceInfo(4)->annotationValues[1], 5.0); // definition 2 is now byte 9's
}

TEST_F(TraceHeaderPage, ApplyAndUndoEmptyTheChosenExportAndImportFields)
{
    TMain& window = StartOnGather([](trazel_parm_struct& p) {
        p.NumOutputFields = 2;
        p.OutputField[0] = 0;
        p.OutputField[1] = 2;
        p.NumInputFields = 1;
        p.InputField[0] = 3;
    });
    ASSERT_EQ(window.OutputList->count(), 2);
    // Apply empties the chosen export and import fields even though no definition changed, and
    // every definition goes back to the list of fields to choose from.
    window.ApplyTHEditsBtnClick();
    EXPECT_EQ(window.OutputList->count(), 0);
    EXPECT_EQ(window.InputList->count(), 0);
    EXPECT_EQ(window.Parameters().NumOutputFields, 0);
    EXPECT_EQ(window.Parameters().NumInputFields, 0);
    EXPECT_EQ(window.OutputFieldList->count(), Standard + 1);

    window.OutputList->addItem(window.OutputFieldList->takeItem(0));
    // An export field is chosen again and the indexes rebuilt, to show that Undo clears that
    // choice as well.
    window.RebuildFieldIndexes(window.OutputList);
    window.UndoTHEditsBtnClick();
    EXPECT_EQ(window.Parameters().NumOutputFields, 0);
}

TEST_F(TraceHeaderPage, LeavingThePageAsksAboutPendingEdits)
{
    TMain& window = StartOnGather();
    ASSERT_TRUE(window.PageControl1->RequestPage(PageOf(window.TraceHeaderSheet)));
    // TypeInto leaves the editor open, so the pending edit is only its text.
    TypeInto(1, 3, "Typed");
    // The editor is still open: its text counts.
    script_.Box(2, "Apply Edits?");
    // The scripted answer cancels, so the page change is refused and the typed text is still
    // waiting to be applied.
    EXPECT_FALSE(window.PageControl1->RequestPage(PageOf(window.TraceDataSheet)));
    EXPECT_EQ(window.PageControl1->currentWidget(), window.TraceHeaderSheet);
    EXPECT_EQ(window.TraceHeader->Cell(1, 3), "Typed");
    EXPECT_TRUE(window.ApplyTHEditsBtn->isEnabled());

    script_.Box(7, "Apply Edits?");
    // This answer lets the page change but throws the edit away, so both the cell and the
    // definition keep the old name.
    EXPECT_TRUE(window.PageControl1->RequestPage(PageOf(window.TraceDataSheet)));
    EXPECT_EQ(window.TraceHeader->Cell(1, 3), "Original field record number");
    EXPECT_EQ(DefinitionName(window.Definitions()[2]), "Original field record number");

    ASSERT_TRUE(window.PageControl1->RequestPage(PageOf(window.TraceHeaderSheet)));
    TypeInto(1, 3, "Kept");
    script_.Box(6, "Apply Edits?");
    // Here the answer applies the still-open edit before the page changes.
    EXPECT_TRUE(window.PageControl1->RequestPage(PageOf(window.SetupSheet)));
    EXPECT_EQ(DefinitionName(window.Definitions()[2]), "Kept");

    // Cancel on a trace change keeps the trace shown.
    window.TraceHeader->SetCell(1, 4, "Other");
    // SetCell fills in the cell without going through the editor, so the handler is called to mark
    // the edit as pending.
    window.TraceHeaderSetEditText();
    script_.Box(2, "Apply Edits?");
    Type(window.TraceNumber, "4");
    // Cancelling the question keeps trace 1 and its header on show.
    EXPECT_EQ(window.TraceNumber->text(), "1");
    EXPECT_EQ(HeaderValue(0), "1");
}

TEST_F(TraceHeaderPage, AtMostAHundredDefinitions)
{
    TMain& window = StartOnGather();
    // Adds rows until the table holds MAX_TRACE_HEADER_DEFINITIONS definitions, checking before
    // each add that the button is still on.
    for (int added = 1; added <= MAX_TRACE_HEADER_DEFINITIONS - Standard; ++added) {
        EXPECT_TRUE(window.NewTHBtn->isEnabled()) << added;
        window.AddNewParameter1Click();
    }
    // The grid holds the definitions and its heading row, so it has one row more than the limit.
    EXPECT_EQ(window.TraceHeader->RowCount(), MAX_TRACE_HEADER_DEFINITIONS + 1);
    EXPECT_FALSE(window.NewTHBtn->isEnabled());
    // Called directly, with the button off, the add is refused too.
    window.AddNewParameter1Click(); // refused, however it is reached
    EXPECT_EQ(window.TraceHeader->RowCount(), MAX_TRACE_HEADER_DEFINITIONS + 1);
    window.ApplyTHEditsBtnClick();
    EXPECT_EQ(window.Parameters().NumTraceHeader, MAX_TRACE_HEADER_DEFINITIONS);
    // The pick-time field still follows the table, at index MAX_TRACE_HEADER_DEFINITIONS.
    EXPECT_EQ(DefinitionName(window.Definitions()[MAX_TRACE_HEADER_DEFINITIONS]), PICK_TIME_FIELD_NAME);
    window.TraceHeader->SetCurrentCell(1, 5);
    window.DeleteCurrentParameter1Click();
    // With one row deleted the table is under the limit again, and adding is possible again.
    EXPECT_TRUE(window.NewTHBtn->isEnabled());
}

} // namespace
