// Writes the body of a Menu form's routine: the password block, then a loop that draws the
// title and the items and answers the items' keys and ESC.
#include "designer/generator/menu_form.h"

#include "designer/generator/form_messages.h"
#include "designer/generator/key_test.h"

namespace {

enum MenuFormat : DWORD { Type1 = 0, Type2 = 1, Type3 = 2 };
enum ItemAction : DWORD { ItemNone = 0, ItemGoto = 1 };  // any other value: Setting

struct MenuLayout {
    int titleRows = 0;   // 1 when a title takes row 0
    int type1Rows = 0;   // items a Type1 menu shows and answers
    int rightColumn = 0; // left edge of the right column of Type2 and Type3
};

MenuLayout layoutOf(const FormContext& fc)
{
    MenuLayout layout;
    layout.titleRows = fc.form.m_strTitle.IsEmpty() ? 0 : 1;
    layout.type1Rows = fc.Rows() - layout.titleRows;
    layout.rightColumn = fc.Columns() / 2;
    return layout;
}

bool answered(const FormContext& fc, const MenuLayout& layout, int k)
{
    if (fc.form.m_anItemAction[k - 1] == ItemNone) return false;
    return fc.form.m_nMenuFormat != Type1 || k <= layout.type1Rows;
}

// Item k at (column, row), its prompt cut to the room its column leaves beside "d.".
void writeItem(FormContext& fc, int k, int column, int row, int promptWidth)
{
    if (fc.form.m_anItemAction[k - 1] == ItemNone) return;
    const CString prompt = fc.CutToCells(fc.form.m_astrItemPrompt[k - 1], promptWidth);
    fc.out.LineF("PRINTTEXTBLOCK(1, %d, %d, \"%d.%s\", 0)", column, row, k % 10, fc.Literal(prompt).GetString());
}

void writeScreen(FormContext& fc, const MenuLayout& layout)
{
    const CForm& form = fc.form;
    if (layout.titleRows)
        fc.out.LineF("PRINTTEXTBLOCK(1, 0, 0, \"%s\", 0)", fc.Literal(fc.CutToCells(form.m_strTitle, fc.Columns())).GetString());
    const int t = layout.titleRows;
    switch (form.m_nMenuFormat) {
    case Type1:
        for (int k = 1; k <= layout.type1Rows && k <= kMenuItems; ++k) writeItem(fc, k, 0, k - 1 + t, fc.Columns() - 2);
        break;
    case Type2:
    case Type3: {
        const int width = layout.rightColumn - 2;
        for (int j = 0; j < 5; ++j) {
            const int left = form.m_nMenuFormat == Type2 ? j + 1 : 2 * j + 1;
            const int right = form.m_nMenuFormat == Type2 ? j + 6 : 2 * j + 2;
            writeItem(fc, left, 0, j + t, width);
            writeItem(fc, right, layout.rightColumn, j + t, width);
        }
        break;
    }
    default: break;  // a layout this designer does not know shows no item
    }
}

void writeGotoItem(FormContext& fc, int k)
{
    const DWORD target = fc.form.m_anItemTarget[k - 1];
    fc.out.Line("CLS");
    fc.out.LineF("nFunction%% = %u", target);
    if (target == 0)
        fc.build.WarningF(genmsg::kExitOnKeyFormat, fc.Name().GetString(), k % 10);
    else if (!FindForm(fc.Doc(), target))
        fc.build.ErrorF(genmsg::kItemFormMissingFormat, fc.Name().GetString(), k, target);
}

void writeSettingItem(FormContext& fc, int k)
{
    const DWORD function = fc.form.m_anItemSetting[k - 1];
    fc.out.Line("CLS");
    if (function >= static_cast<DWORD>(kSystemFunctions)) {
        fc.build.ErrorF(genmsg::kSystemFunctionFormat, fc.Name().GetString(), k, function);
        return;
    }
    fc.out.LineF("GOSUB %s", kSystemFunctionRoutines[function]);
    fc.Doc().m_abSystemSubUsed[function] = TRUE;
}

// One IF ... ELSE IF ... END IF chain over the items' keys and ESC.
void writeKeys(FormContext& fc, const MenuLayout& layout)
{
    const CForm& form = fc.form;
    bool first = true;
    auto chain = [&] {
        if (first)
            fc.out.Line("Temp1$ = INKEY$");
        else
            fc.out.Raw("ELSE ");
        first = false;
    };
    for (int k = 1; k <= kMenuItems; ++k) {
        if (!answered(fc, layout, k)) continue;
        chain();
        fc.out.LineF("IF %s THEN", KeyTestCondition(k % 10).c_str());
        if (form.m_anItemAction[k - 1] == ItemGoto)
            writeGotoItem(fc, k);
        else
            writeSettingItem(fc, k);
    }
    chain();
    fc.out.Line("IF ASC(Temp1$) = 27 THEN");
    fc.out.LineF("nFunction%% = %u", form.m_nEscForm);
    if (form.m_nEscForm == 0)
        fc.build.WarningF(genmsg::kEscToExitFormat, fc.Name().GetString());
    else if (!FindForm(fc.Doc(), form.m_nEscForm))
        fc.build.ErrorF(genmsg::kEscFormMissingFormat, fc.Name().GetString(), form.m_nEscForm);
    fc.out.Line("END IF");
}

}  // namespace

void WriteMenuFormBody(FormContext& fc)
{
    if (fc.form.m_bPassword) WritePasswordBlock(fc);
    fc.out.LineF("WHILE nFunction%% = %u", fc.form.m_nId);
    const MenuLayout layout = layoutOf(fc);
    writeScreen(fc, layout);
    writeKeys(fc, layout);
}
