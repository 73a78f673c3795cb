// Lookup, Data Verify, Value Compare and Record actions: the reports that end an action
// inside an open block, and the ones that only leave a field out, which the golden programs
// (checked for balanced blocks, and never run) can not show.
#include "designer/generator/action_kinds.h"
#include "designer/generator/form_messages.h"
#include "designer/generator/input_messages.h"
#include "form_writer.h"

#include <gtest/gtest.h>

using namespace gentest;

namespace {

std::string report(const char* format, int n, int k = 0)
{
    CString text;
    text.Format(format, "Form1", n, k);
    return text.str();
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

struct OneAction {
    FormWriter writer;
    CForm& form = AddForm(writer.doc, 1);
    CFormAction& action = form.m_Actions[0];

    explicit OneAction(DWORD kind)
    {
        AddVariable(writer.doc, 1, "Code", 0);
        AddVariable(writer.doc, 2, "Count", 1);
        AddDataFile(writer.doc, 1, "/pc/items.txt", 0, {5, 10, 4});
        action.m_nKind = kind;
    }
    // Action 1's text, and "<tail>" when it was written to its end.
    std::string Action()
    {
        return writer.Write(form, [](FormContext& fc) {
            const CFormAction& action = fc.form.m_Actions[0];
            ActionResult result = ActionResult::Stopped;
            switch (action.m_nKind) {
            case ActionLookup: result = WriteLookupAction(fc, 1); break;
            case ActionDataVerify: result = WriteDataVerifyAction(fc, 1); break;
            case ActionValueCompare: result = WriteCompareAction(fc, 1); break;
            case ActionRecord: result = WriteRecordAction(fc, 1); break;
            default: break;
            }
            if (result == ActionResult::Written) fc.out.Line("<tail>");
        });
    }
};

// A Lookup of items.txt by Code in field 1.
void lookupByCode(CFormAction& action)
{
    action.m_nLookupFile = 1;
    action.m_abLookupKey[0] = TRUE;
    action.m_anLookupVariable[0] = 1;
}

}  // namespace

TEST(DataActionRefused, ReportsInsideAnOpenBlockEndTheActionWithoutATail)
{
    struct Case {
        DWORD kind;
        void (*set)(CFormAction&);
        const char* format;
    };
    const Case cases[] = {
        {ActionLookup, [](CFormAction& a) { a.m_nLookupPosVariable = 9; }, genmsg::kLookupPositionVariableFormat},
        {ActionLookup, [](CFormAction& a) { a.m_nThenMode = 1, a.m_nThenForm = 9; }, genmsg::kFieldInputFoundGotoFormat},
        {ActionLookup, [](CFormAction& a) { a.m_nElseMode = 1, a.m_nElseForm = 9; }, genmsg::kFieldInputUnfoundGotoFormat},
        // Both branches of a Data Verify report in the same words.
        {ActionDataVerify, [](CFormAction& a) { a.m_nThenMode = 1, a.m_nThenForm = 9; }, genmsg::kVerifyGotoFormat},
        {ActionDataVerify, [](CFormAction& a) { a.m_nElseMode = 1, a.m_nElseForm = 9; }, genmsg::kVerifyGotoFormat},
        {ActionValueCompare, [](CFormAction& a) { a.m_nThenMode = 1, a.m_nThenForm = 9; }, genmsg::kCompareTrueGotoFormat},
        {ActionValueCompare, [](CFormAction& a) { a.m_nElseMode = 1, a.m_nElseForm = 9; }, genmsg::kCompareFalseGotoFormat},
    };
    for (const Case& c : cases) {
        OneAction form(c.kind);
        lookupByCode(form.action);
        form.action.m_nVerifyVariable = 1;
        form.action.m_nValue1Variable = 2;
        c.set(form.action);
        EXPECT_EQ(CountLine(form.Action(), "<tail>"), 0) << c.format;
        EXPECT_EQ(form.writer.Reports(), std::vector<std::string>{report(c.format, 1)});
    }
}

TEST(LookupAction, AKeyOrFieldWithoutItsVariableIsReportedAndLeftOut)
{
    OneAction form(ActionLookup);
    form.action.m_nLookupFile = 1;
    form.action.m_abLookupKey = {TRUE, TRUE};
    form.action.m_anLookupVariable = {9, 1, 8};  // key 1 and field 3 lost
    const std::string text = form.Action();
    EXPECT_EQ(form.writer.Reports(), (std::vector<std::string>{report(genmsg::kLookupFieldVariableFormat, 1, 1),
                                                               report(genmsg::kLookupFieldVariableFormat, 1, 3)}));
    // Key 2 alone chooses the search value, and alone is tested.
    EXPECT_TRUE(contains(text, "IF LEN(V_Code$) <> 0 THEN\r\nTemp1$ = V_Code$\r\nnField% = 2\r\nField_Len% = 10\r\n"
                               "END IF\r\n"))
        << text;
    EXPECT_EQ(CountLine(text, "IF INSTR(Temp_Field2$, V_Code$) = 1 AND LEN(Temp_Field2$) = LEN(V_Code$) THEN"), 1);
    EXPECT_EQ(CountLine(text, "IF FieldCheck1% = 1 AND FieldCheck2% = 1 THEN"), 1);
    EXPECT_EQ(CountLine(text, "<tail>"), 1);
    EXPECT_EQ(CheckBlocks(text), "");
}

TEST(RecordAction, AnOverwriteSearchesOnlyWhenAKeyVariableHoldsAValue)
{
    OneAction form(ActionRecord);
    form.writer.doc.m_DataFileList[0]->m_nRecordFormat = 1;
    form.action.m_nRecordFile = 1;
    form.action.m_abRecordKey = {TRUE, TRUE};
    form.action.m_anRecordVariable = {1, 2};
    const std::string text = form.Action();
    // No key value: no field to search, no record matched, so the record is appended.
    EXPECT_TRUE(contains(text, "nField% = 0\r\nIF LEN(V_Code$) <> 0 THEN\r\n")) << text;
    EXPECT_TRUE(contains(text, "END IF\r\nFieldCheck1% = 0\r\nFieldCheck2% = 0\r\nIF nField% > 0 THEN\r\n")) << text;
    EXPECT_TRUE(contains(text, "WEND\r\nEND IF\r\nIF FieldCheck1% = 1 AND FieldCheck2% = 1 THEN\r\n")) << text;
    // A file that does not open is said so.
    EXPECT_TRUE(contains(text, "ELSE IF Temp1% = 5 THEN\r\n")) << text;
    EXPECT_EQ(CheckBlocks(text), "");
    EXPECT_TRUE(form.writer.Reports().empty());
}
