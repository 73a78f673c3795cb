// Operand actions compute in real numbers whatever their operands are, keep an integer result
// that does not fit, and never divide by 0: a constant 0 is refused, a divisor that is 0 when
// the action runs is told.
#include "designer/generator/action_kinds.h"
#include "designer/generator/form_messages.h"
#include "form_writer.h"

#include <gtest/gtest.h>

using namespace gentest;

namespace {

enum : DWORD { Text = 1, Count = 2, Price = 3 };
enum : DWORD { Plus = 0, Minus = 1, Times = 2, Divided = 3 };
enum : DWORD { Constant = 0, Variable = 1, Field = 2 };

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Count (an integer) with an operand 2 into a result; action 1 of a form, "<tail>" after it
// when it was written to its end.
struct OneOperand {
    FormWriter writer;
    CForm& form = AddForm(writer.doc, 1);
    CFormAction& action = form.m_Actions[0];

    OneOperand(DWORD op, DWORD kind2)
    {
        AddVariable(writer.doc, Text, "Text", 0);
        AddVariable(writer.doc, Count, "Count", 1);
        AddVariable(writer.doc, Price, "Price", 2);
        AddDataFile(writer.doc, 1, "/pc/items.txt", 0, {5, 4});
        action.m_nKind = ActionOperand;
        action.m_nOperand1Variable = Count;
        action.m_nOperator = op;
        action.m_nOperand2Kind = kind2;
        action.m_nOperand2Variable = Count;
        action.m_nOperand2File = 1;
        action.m_nOperand2Field = 2;
        action.m_strOperand2Constant = "3";
        action.m_nResultVariable = Text;
    }
    std::string Action()
    {
        return writer.Write(form, [](FormContext& fc) {
            if (WriteOperandAction(fc, 1) == ActionResult::Written) fc.out.Line("<tail>");
        });
    }
};

}  // namespace

// Operand 1 is made real before the operator meets operand 2: two integers are never added,
// multiplied or divided as integers.
TEST(OperandAction, OperandOneIsMadeRealBeforeTheOperator)
{
    const std::pair<DWORD, const char*> operators[] = {{Plus, "+"}, {Minus, "-"}, {Times, "*"}, {Divided, "/"}, {7, "/"}};
    for (const auto& [op, sign] : operators) {
        OneOperand one(op, Constant);
        const std::string text = one.Action();
        EXPECT_TRUE(contains(text, std::string("Temp! = VALR(STR$(V_Count%))\r\nTemp! = Temp! ") + sign +
                                       " VALR(\"3\")\r\nV_Text$ = STR$(Temp!)\r\n<tail>\r\n"))
            << text;
        EXPECT_TRUE(one.writer.Reports().empty());
    }
}

// An integer result takes only what rounds into the integers; else it keeps its value and
// the user is told. Text and real results take any value.
TEST(OperandAction, AnIntegerResultThatDoesNotFitKeepsItsValue)
{
    OneOperand one(Times, Variable);
    one.action.m_nResultVariable = Count;
    const std::string text = one.Action();
    EXPECT_TRUE(contains(text, "Temp! = Temp! * VALR(STR$(V_Count%))\r\n"
                               "IF Temp! < 2147483647.5 AND Temp! > -2147483648.5 THEN\r\n"
                               "V_Count% = VALR(STR$(Temp!))\r\nELSE\r\nBEEP(30,20,0,0)\r\n"))
        << text;
    EXPECT_TRUE(contains(text, "Qel_Print$ = \"Out of range!\"\r\nGOSUB FN_MESSAGE\r\nQel_Print$ = Qel_Temp$\r\n"
                               "END IF\r\n<tail>\r\n"))
        << text;
    EXPECT_EQ(CheckBlocks(text), "");

    OneOperand real(Times, Variable);
    real.action.m_nResultVariable = Price;
    EXPECT_TRUE(contains(real.Action(), "Temp! = Temp! * VALR(STR$(V_Count%))\r\nV_Price! = Temp!\r\n<tail>\r\n"));
}

// A variable or field divisor is tested when the action runs: 0 leaves the result as it
// was, with the alert and a message, and the form goes on.
TEST(OperandAction, ADivisorThatIsZeroWhenTheActionRunsLeavesTheResult)
{
    struct Case {
        DWORD kind;
        const char* divisor;
    };
    for (const Case& c : {Case{Variable, "VALR(STR$(V_Count%))"}, Case{Field, "VALR(Qel_DataFile1_Field2$)"}}) {
        OneOperand one(Divided, c.kind);
        one.action.m_nResultKind = 1;  // the field written back
        one.action.m_nResultFile = 1;
        one.action.m_nResultField = 1;
        const std::string text = one.Action();
        const std::string divisor = c.divisor;
        EXPECT_TRUE(contains(text, "Temp! = VALR(STR$(V_Count%))\r\nIF " + divisor + " = 0 THEN\r\nBEEP(30,20,0,0)\r\n"))
            << text;
        EXPECT_TRUE(contains(text, "Qel_Print$ = \"Division by zero!\"\r\nGOSUB FN_MESSAGE\r\nQel_Print$ = Qel_Temp$\r\n"
                                   "ELSE\r\nTemp! = Temp! / " +
                                       divisor + "\r\nIF SearField1% = 0 THEN\r\n"))
            << text;
        EXPECT_TRUE(contains(text, "DBMS_UPDATE_DATA(1, SearField1%, 1, Temp1$)\r\n"));
        EXPECT_TRUE(contains(text, "END IF\r\nEND IF\r\n<tail>\r\n")) << text;
        EXPECT_EQ(CheckBlocks(text), "") << text;
    }
    // Only a division is guarded.
    EXPECT_FALSE(contains(OneOperand(Times, Variable).Action(), "= 0 THEN"));
}

// A constant divisor that the terminal reads as 0 is refused, and nothing of the action is
// written; any other constant needs no test when the action runs.
TEST(OperandAction, AConstantDivisorOfZeroIsRefused)
{
    for (const char* zero : {"0", "0.0", "-0", " 00", "", "abc", ".", "0E5", "&0", "%00", "1E999", "1E-400"}) {
        OneOperand one(Divided, Constant);
        one.action.m_strOperand2Constant = zero;
        const std::string text = one.Action();
        EXPECT_FALSE(contains(text, "Temp!")) << zero;
        CString report;
        report.Format(genmsg::kOperandZeroDivisorFormat, "Form1", 1, zero);
        EXPECT_EQ(one.writer.Reports(), std::vector<std::string>{report.str()}) << zero;
    }
    for (const char* divisor : {"2", "0.5", " 1", "-3", "&F", "%1", "1E-300", "7x", "2e"}) {
        OneOperand one(Divided, Constant);
        one.action.m_strOperand2Constant = divisor;
        const std::string text = one.Action();
        EXPECT_TRUE(contains(text, std::string("Temp! = Temp! / VALR(\"") + divisor + "\")\r\n")) << divisor;
        EXPECT_FALSE(contains(text, "= 0 THEN")) << divisor;
        EXPECT_TRUE(one.writer.Reports().empty()) << divisor;
    }
    // Any other operator takes a constant 0.
    OneOperand plus(Plus, Constant);
    plus.action.m_strOperand2Constant = "0";
    EXPECT_TRUE(contains(plus.Action(), "Temp! = Temp! + VALR(\"0\")\r\n"));
}

// A result that names nothing is reported before any line of the computation is written.
TEST(OperandAction, AMissingResultIsReportedBeforeTheComputation)
{
    OneOperand one(Divided, Variable);
    one.action.m_nResultVariable = 9;
    const std::string text = one.Action();
    EXPECT_FALSE(contains(text, "Temp!")) << text;
    CString report;
    report.Format(genmsg::kOperandResultVariableFormat, "Form1", 1);
    EXPECT_EQ(one.writer.Reports(), std::vector<std::string>{report.str()});
}
