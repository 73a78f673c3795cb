// Writes what an Option Menu reads from its reference data file: the open, the listings of
// its records for the keypad and for data input, and the branches of a failed open.
#include "designer/generator/option_menu.h"

#include "designer/generator/action_idioms.h"
#include "designer/generator/form_messages.h"
#include "designer/project/screen_cells.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

unsigned recordLength(const CDataFile& file)
{
    unsigned length = 0;
    const DWORD fields = std::min<DWORD>(file.m_nFieldCount, kMaxFields);
    for (DWORD k = 0; k < fields; ++k) length += file.m_anFieldLength[k];
    return length;
}

// Temp1$ = "d." and option i's prompt, from its record or from the form.
void writeOptionText(const OptionMenu& menu, int i)
{
    FormContext& fc = menu.fc;
    const CForm& form = menu.Form();
    if (form.m_nOptionPromptField != 0) {
        fc.out.LineF("Temp1$ = DBMS_GET_DATA$(1, %d, %u)", i + 1, form.m_nOptionPromptField);
        fc.out.LineF("Temp1$ = \"%d.\" + %s(Temp1$)", menu.Digit(i), FieldTrimFunction(*menu.file));
    } else {
        const CString prompt = i < menu.Entries(form.m_OptionPromptList) ? form.m_OptionPromptList[i] : CString();
        // Cut here to what the row leaves it, as the cut lines would when the row is shown, but
        // never inside a two-byte character; a one-column row is cut as the editor keeps it.
        const CString shown = form.m_nMenuFormat == OptionType1 ? OptionRowPrompt(menu, i, prompt)
                                                                : fc.CutToCells(prompt, menu.textWidth - kRowMarkCells);
        fc.out.LineF("Temp1$ = \"%d.\" + \"%s\"", menu.Digit(i), fc.Literal(shown).GetString());
    }
}

void writeCut(const OptionMenu& menu) { menu.fc.WriteRuntimeCut("Temp1$", menu.textWidth); }

void writePad(const OptionMenu& menu)
{
    menu.fc.out.LineF("WHILE LEN(Temp1$) < %d", menu.textWidth);
    menu.fc.out.Line("Temp1$ = Temp1$ + \" \"");
    menu.fc.out.Line("WEND");
}

// Exactly W characters, so that the right column's text starts in the right column.
void writeCutAndFill(const OptionMenu& menu)
{
    if (menu.fc.Doc().m_nCharWidth != 0) {
        // A two-byte character cut off leaves its cell for a blank.
        menu.fc.WriteRuntimeCut("Temp1$", menu.textWidth);
        writePad(menu);
        return;
    }
    menu.fc.out.LineF("IF LEN(Temp1$) > %d THEN", menu.textWidth);
    menu.fc.out.LineF("Temp1$ = LEFT$(Temp1$, %d)", menu.textWidth);
    menu.fc.out.Line("ELSE");
    writePad(menu);
    menu.fc.out.Line("END IF");
}

// One screen row per entry: its left option and, in two columns, its right one.
struct ListingRow {
    int left;
    int right = -1;
};

std::vector<ListingRow> keypadRows(const OptionMenu& menu)
{
    std::vector<ListingRow> rows;
    const auto& keyed = menu.keyed;
    const int count = static_cast<int>(keyed.size());
    const DWORD format = menu.Form().m_nMenuFormat;
    if (format == OptionType1 || (format == OptionType2 && count < 3)) {
        for (int i : menu.answered) rows.push_back({i});
    } else if (format == OptionType2) {
        const int half = menu.HalfRows();
        for (int r = 0; r < half; ++r) rows.push_back({keyed[r], r + half < count ? keyed[r + half] : -1});
    } else if (format == OptionType3) {
        for (int n = 0; n < count; n += 2) rows.push_back({keyed[n], n + 1 < count ? keyed[n + 1] : -1});
    }
    return rows;
}

}  // namespace

void WriteOptionFileOpen(const OptionMenu& menu)
{
    WriteDataFileOpen(menu.fc, *menu.file);
    menu.fc.out.Line("IF Temp1% = 1 THEN");
}

void WriteOptionFileFailure(const OptionMenu& menu)
{
    CString leave;
    leave.Format("nFunction%% = %u", menu.Form().m_nEscForm);
    WriteOpenResultChain(menu.fc, *menu.file, leave.GetString());
}

void WriteOptionKeypadFileListing(const OptionMenu& menu)
{
    FormContext& fc = menu.fc;
    // Option i is record i + 1: the file's records bound the listing and the keys answered.
    fc.out.Line("Temp2% = DBMS_GET_COUNT(1)");
    const std::vector<ListingRow> rows = keypadRows(menu);
    // The loop runs over the rows written, so that no row repeats the one before it.
    if (rows.empty()) return;
    const bool twoColumns = menu.Form().m_nMenuFormat != OptionType1 && menu.keyed.size() >= 3;
    // Temp1$ = the option's text, or nothing when its record is past the file's last.
    auto writeText = [&](int option) {
        fc.out.Line("Temp1$ = \"\"");
        fc.out.LineF("IF Temp2%% >= %d THEN", option + 1);
        writeOptionText(menu, option);
        fc.out.Line("END IF");
    };
    fc.out.LineF("FOR Temp3%% = 1 TO %d", static_cast<int>(rows.size()));
    for (size_t r = 0; r < rows.size(); ++r) {
        if (r) fc.out.Raw("ELSE ");
        fc.out.LineF("IF Temp3%% = %d THEN", static_cast<int>(r + 1));
        writeText(rows[r].left);
        if (twoColumns)
            writeCutAndFill(menu);
        else
            writeCut(menu);
        fc.out.Line("Temp2$ = Temp1$");
        if (rows[r].right >= 0) {
            writeText(rows[r].right);
            writeCut(menu);
            fc.out.Line("Temp2$ = Temp2$ + Temp1$");
        }
    }
    fc.out.Line("END IF");
    fc.out.Line("PRINTTEXTBLOCK(1, 0, Temp3%, Temp2$, 0)");
    fc.out.Line("NEXT");
}

std::optional<int> OptionFileRecords(const OptionMenu& menu)
{
    std::error_code error;
    const std::filesystem::path path(menu.file->m_strPath.str());
    const auto size = std::filesystem::file_size(path, error);
    if (error || !std::filesystem::is_regular_file(path, error)) {
        menu.fc.build.ErrorF(genmsg::kOptionRefFileFormat, menu.fc.Name().GetString());
        return std::nullopt;
    }
    // Each record is its fields and CR LF.
    return static_cast<int>(size / (recordLength(*menu.file) + 2));
}

void WriteOptionDataFileListing(const OptionMenu& menu, int fileRecords)
{
    FormContext& fc = menu.fc;
    const CForm& form = menu.Form();
    const char* trim = FieldTrimFunction(*menu.file);
    const int rows = form.m_nOptionInputField != 0
                         ? menu.optionRows
                         : std::min({menu.optionRows, fileRecords, menu.Entries(form.m_OptionInputList)});
    fc.out.Line("Temp2$ = \"\"");
    fc.out.Line("Temp2% = DBMS_GET_COUNT(1)");
    fc.out.LineF("IF Temp2%% > %d THEN", menu.optionRows);
    fc.out.LineF("Temp2%% = %d", menu.optionRows);
    fc.out.Line("END IF");
    fc.out.Line("Temp4% = 1");
    // A FOR runs its body once even to 0: an empty file lists nothing.
    fc.out.Line("IF Temp2% > 0 THEN");
    fc.out.Line("FOR Temp3% = 1 TO Temp2%");
    for (int i = 0; i < rows; ++i) {
        if (i) fc.out.Raw("ELSE ");
        fc.out.LineF("IF Temp3%% = %d THEN", i + 1);
        if (form.m_nOptionInputField != 0)
            fc.out.LineF("Temp1$ = DBMS_GET_DATA$(1, %d, %u)", i + 1, form.m_nOptionInputField);
        else
            fc.out.LineF("Temp1$ = \"%s\"", fc.Literal(form.m_OptionInputList[i]).GetString());
        WriteOptionTrim(menu);
        fc.out.Line("IF LEN(Temp1$) > 0 THEN");
        fc.out.Line("Temp2$ = Temp1$ + \".\"");
        fc.out.Line("ELSE");
        fc.out.Line("Temp2$ = \"(Null).\"");
        fc.out.Line("END IF");
        if (form.m_nOptionPromptField != 0)
            fc.out.LineF("Temp1$ = DBMS_GET_DATA$(1, %d, %u)", i + 1, form.m_nOptionPromptField);
        else if (i < menu.Entries(form.m_OptionPromptList))
            fc.out.LineF("Temp1$ = \"%s\"", fc.Literal(form.m_OptionPromptList[i]).GetString());
        else
            fc.out.Line("Temp1$ = \"\"");
        fc.out.LineF("Temp2$ = Temp2$ + %s(Temp1$)", trim);
        fc.out.LineF("IF LEN(Temp2$) > %d THEN", menu.textWidth);
        fc.out.LineF("Temp2$ = LEFT$(Temp2$, %d)", menu.textWidth);
        fc.out.Line("END IF");
    }
    if (rows > 0) {
        fc.out.Line("ELSE");
        fc.out.Line("Temp2$ = \"\"");
        fc.out.Line("END IF");
    }
    fc.out.Line("IF LEN(Temp2$) > 0 THEN");
    fc.out.Line("PRINTTEXTBLOCK(1, 0, Temp4%, Temp2$, 0)");
    fc.out.Line("Temp4% = Temp4% + 1");
    fc.out.Line("END IF");
    fc.out.Line("NEXT");
    fc.out.Line("END IF");
}
