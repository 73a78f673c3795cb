// The 200-form benchmark project: built in code, so every benchmark and its project file agree.
#include "bench/bench_project.h"

#include <fstream>

#include "designer/generator/tests/program_checks.h"
#include "designer/project/document.h"

namespace fs = std::filesystem;

// 200 Action forms in a chain, each with a Display, a keypad Input, a Lookup that asks
// again when the code is unknown, a Value Compare with a message and a Record; every tenth
// form a Menu back to the first.
void FillBenchProject(CDravikDoc& doc, const fs::path& documents)
{
    doc.m_strProjectName = "BENCH";
    doc.m_nStartForm = 1;
    gentest::AddVariable(doc, 1, "Code", 0);
    gentest::AddVariable(doc, 2, "Count", 1);
    fs::create_directories(documents / "Data");
    const fs::path items = documents / "Data" / "items.txt";
    std::ofstream(items, std::ios::binary) << "A0001Apple     7   \r\n";
    gentest::AddDataFile(doc, 1, items.string(), 0, {5, 10, 4});
    constexpr DWORD kForms = 200;
    for (DWORD id = 1; id <= kForms; ++id) {
        if (id % 10 == 0) {
            CForm& menu = gentest::AddForm(doc, id, MenuForm);
            menu.m_strName.Format("Menu%u", id);
            menu.m_strTitle = "Choose";
            menu.m_anItemAction[0] = 1;
            menu.m_anItemTarget[0] = 1;
            menu.m_astrItemPrompt[0] = "Start again";
            menu.m_anItemAction[1] = 1;
            menu.m_anItemTarget[1] = id + 1 <= kForms ? id + 1 : 0;
            menu.m_astrItemPrompt[1] = "Go on";
            menu.m_nEscForm = 1;
            continue;
        }
        CForm& form = gentest::AddForm(doc, id, ActionForm);
        form.m_strName.Format("Form%u", id);
        form.m_anItemTarget[0] = id + 1 <= kForms ? id + 1 : 0;
        form.m_nEscForm = 1;
        CFormAction& shown = form.m_Actions[0];
        shown.m_nKind = ActionDisplay;
        shown.m_nDisplayMode = 2;
        shown.m_strCaption.Format("Step %u of the count", id);
        CFormAction& input = form.m_Actions[1];
        input.m_nKind = ActionInput;
        input.m_nInputSource = 1;
        input.m_nInputVariable = 1;
        input.m_nDisplayMode = 2;
        input.m_strCaption = "Code:";
        CFormAction& lookup = form.m_Actions[2];
        lookup.m_nKind = ActionLookup;
        lookup.m_nLookupFile = 1;
        lookup.m_abLookupKey[0] = TRUE;
        lookup.m_anLookupVariable[0] = 1;
        lookup.m_anLookupVariable[2] = 2;
        lookup.m_nElseMode = 2;
        lookup.m_nElseAction = 2;
        lookup.m_bElseMessage = TRUE;
        lookup.m_strElseMessage = "Unknown code";
        CFormAction& compare = form.m_Actions[3];
        compare.m_nKind = ActionValueCompare;
        compare.m_nValue1Variable = 2;
        compare.m_strValue2Constant = "10";
        compare.m_bThenMessage = TRUE;
        compare.m_strThenMessage = "Many in stock";
        CFormAction& record = form.m_Actions[4];
        record.m_nKind = ActionRecord;
        record.m_nRecordFile = 1;
        record.m_anRecordVariable[0] = 1;
    }
}
