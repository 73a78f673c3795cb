// Literal texts, print calls and lookups of the form routine writers.
#include "designer/generator/form_context.h"

#include "designer/generator/form_messages.h"
#include "designer/generator/program_text.h"
#include "designer/project/screen_cells.h"

namespace {

template <typename List>
auto findById(const List& list, DWORD id) -> decltype(list.front().get())
{
    for (const auto& item : list) {
        if (item->m_nId == id) return item.get();
    }
    return nullptr;
}

}  // namespace

CString FormContext::Literal(const CString& text) const
{
    if (text.GetLength() >= kLongestString) {
        build.ErrorF(genmsg::kTextTooLongFormat, Name().GetString(), text.GetLength(),
                     PrintableText(CutToCells(text, 20)).GetString(), kLongestString - 1);
    }
    CString literal = LiteralText(text.view());
    if (literal.FindOneOf("\r\n") >= 0) {
        build.ErrorF(genmsg::kLineBreakFormat, Name().GetString(), PrintableText(text).GetString());
        literal.Replace('\r', ' ');
        literal.Replace('\n', ' ');
    }
    return literal;
}

CString FormContext::CutToCells(const CString& text, int cells) const { return ::CutToCells(Doc(), text, cells); }

CString FormContext::FitToRow(const CString& text, int cells, const CString& what) const
{
    const CString shown = CutToCells(text, cells);
    if (shown.GetLength() < text.GetLength())
        build.WarningF(genmsg::kTextCutToRowFormat, Name().GetString(), what.GetString(), PrintableText(shown).GetString());
    return shown;
}

namespace {

// The BASIC condition that the byte in `byte` leads a two-byte character, from the project's code
// page; empty when no byte does.
CString LeadByteCondition(const CDravikDoc& doc, const char* byte)
{
    CString condition;
    for (int first = 0x80; first <= 0xFF;) {
        if (!IsLeadByte(doc, static_cast<BYTE>(first))) {
            ++first;
            continue;
        }
        int last = first;
        while (last < 0xFF && IsLeadByte(doc, static_cast<BYTE>(last + 1))) ++last;
        CString range;
        range.Format("(%s >= %d AND %s <= %d)", byte, first, byte, last);
        if (!condition.IsEmpty()) condition += " OR ";
        condition += range;
        first = last + 1;
    }
    return condition;
}

}  // namespace

void FormContext::WriteRuntimeCut(const char* variable, int cells) const
{
    out.LineF("IF LEN(%s) > %d THEN", variable, cells);
    const CString leads = LeadByteCondition(Doc(), "Qel_Lead%");
    if (leads.IsEmpty()) {
        out.LineF("%s = LEFT$(%s, %d)", variable, variable, cells);
        out.Line("END IF");
        return;
    }
    // Walk whole characters: a lead byte takes the byte after it along. A walk that ends past
    // cells + 1 stepped over a character that starts in the last cell; that one stays out.
    out.Line("Qel_CutAt% = 1");
    out.LineF("WHILE Qel_CutAt%% <= %d", cells);
    out.LineF("Qel_Lead%% = ASC(MID$(%s, Qel_CutAt%%, 1))", variable);
    out.LineF("IF %s THEN", leads.GetString());
    out.Line("Qel_CutAt% = Qel_CutAt% + 2");
    out.Line("ELSE");
    out.Line("Qel_CutAt% = Qel_CutAt% + 1");
    out.Line("END IF");
    out.Line("WEND");
    out.LineF("IF Qel_CutAt%% > %d THEN", cells + 1);
    out.Line("Qel_CutAt% = Qel_CutAt% - 2");
    out.Line("END IF");
    out.LineF("%s = LEFT$(%s, Qel_CutAt%% - 1)", variable, variable);
    out.Line("END IF");
}

void FormContext::CallPrintLine() const
{
    build.doc.m_bPrintLineUsed = TRUE;
    out.Line("GOSUB FN_PrintLine");
}

void FormContext::CallMessage() const
{
    build.doc.m_bPrintLineUsed = TRUE;
    out.Line("GOSUB FN_MESSAGE");
}

bool FormContext::CheckShownText(int n, const CString& text) const
{
    // The text follows the screen before it (at most one screen) in one string.
    const int room = kLongestString - Rows() * Columns();
    if (n == 1 || text.GetLength() <= room) return true;
    build.ErrorF(genmsg::kShownTextTooLongFormat, Name().GetString(), n, text.GetLength(), room);
    return false;
}

const CForm* FindForm(const CDravikDoc& doc, DWORD id) { return findById(doc.m_FormList, id); }
const CVariableItem* FindVariable(const CDravikDoc& doc, DWORD id) { return findById(doc.m_VariableList, id); }
const CDataFile* FindDataFile(const CDravikDoc& doc, DWORD id) { return findById(doc.m_DataFileList, id); }
