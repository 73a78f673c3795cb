// The reader settings page: its template laid out from the fields, its values taken from the
// block when made and written back, converted, on the sheet's OK.
#include "designer/dialogs/reader/reader_page.h"

#include "designer/app/filter_edit.h"
#include "designer/dialogs/reader/escape_text.h"
#include "designer/project/reader_settings.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <optional>

namespace {

// Dialog units: a quarter of the average character is one unit across, so a text takes about
// four units a character; half a unit more leaves room for wide letters.
constexpr int kMargin = 7;
constexpr int kRowStep = 15;
constexpr int kLineHeight = 8;
constexpr int kControlHeight = 12;
constexpr int kGap = 4;
constexpr int kGroupTitle = 11;
constexpr int kGroupPadding = 6;
constexpr int kComboArrow = 22;
constexpr int kCheckBoxMark = 14;
constexpr int kNumberWidth = 36;
constexpr int kTextWidth = 80;

// The longest line counts, since each newline restarts the count. The product with 9/2 is taken in
// whole numbers, so "Disable" with its 7 characters gives 63 / 2 = 31 units.
int textWidth(const char* text)
{
    int widest = 0, line = 0;
    for (const char* ch = text; *ch; ++ch) {
        line = *ch == '\n' ? 0 : line + 1;
        widest = std::max(widest, line);
    }
    return widest * 9 / 2;
}

int lineCount(const char* text) { return 1 + static_cast<int>(std::count(text, text + std::strlen(text), '\n')); }

// For a check box the label is part of the width, because the box draws its own text. For the
// other kinds the label stands in a separate static and is measured by layOut.
int controlWidth(const ReaderField& field)
{
    switch (field.kind) {
    case FieldKind::Check: return kCheckBoxMark + textWidth(field.label);
    case FieldKind::Number: return kNumberWidth;
    case FieldKind::Text: return kTextWidth;
    case FieldKind::List: break;
    }
    // The floor of 40 keeps a list with short or no items readable: "Enable" needs 27 units, so
    // the box becomes 40 + 22 = 62 wide.
    int widest = 40;
    for (const char* item : field.items) widest = std::max(widest, textWidth(item));
    return widest + kComboArrow;
}

// Keeps the control array beside the template made from it, so that both live equally long.
struct BuiltTemplate {
    std::vector<DialogControl> controls;
    DialogTemplate layout;
};

// One column after another; in a column each field takes a row, its label on the left (a
// check box is its own label), groups framed around their rows.
std::unique_ptr<BuiltTemplate> layOut(const ReaderPageRow& row)
{
    auto built = std::make_unique<BuiltTemplate>();
    std::vector<DialogControl>& controls = built->controls;
    std::vector<std::vector<const ReaderField*>> columns(1);
    for (const ReaderField& field : row.fields) {
        // The first field opens no second column even when it is marked newColumn. No column is
        // therefore ever empty, which front() below relies on.
        if (field.newColumn && !columns.back().empty()) columns.emplace_back();
        columns.back().push_back(&field);
    }
    int x = kMargin, pageWidth = 0, pageHeight = 0;
    for (const auto& column : columns) {
        // The first field of a column decides the inset of all its rows.
        const bool framed = column.front()->group != nullptr;
        const int inset = framed ? kGroupPadding : 0;
        int labelWidth = 0, fieldWidth = 0;
        for (const ReaderField* field : column) {
            int width = controlWidth(*field);
            if (field->note) width += kGap + textWidth(field->note);
            // Check box labels are left out here because controlWidth already counted them.
            if (field->kind != FieldKind::Check) labelWidth = std::max(labelWidth, textWidth(field->label));
            fieldWidth = std::max(fieldWidth, width);
        }
        // A framed column with labels 27 wide and fields 62 wide takes 2 * 6 + 27 + 4 + 62 = 105
        // units.
        const int columnWidth = 2 * inset + labelWidth + kGap + fieldWidth;
        int y = kMargin;
        std::optional<size_t> openGroup;  // the open group box
        // The box height is known once its rows are placed, so it is filled in afterwards. The box
        // is remembered by index because push_back may move the array and leave a pointer
        // dangling.
        auto closeGroup = [&] {
            if (!openGroup) return;
            controls[*openGroup].h = y - controls[*openGroup].y;
            y += kGap;
            openGroup.reset();
        };
        for (const ReaderField* field : column) {
            if (field->group) {
                closeGroup();
                // The height of 0 is provisional until closeGroup sets it.
                controls.push_back({IDC_STATIC, ControlKind::GroupBox, x, y, columnWidth, 0, field->group});
                openGroup = controls.size() - 1;
                y += kGroupTitle;
            }
            const int left = x + inset;
            // A label of two lines makes the row 16 high and the next row starts 19 lower; a label
            // of one line gives 12 and the usual step of 15.
            const int rowHeight = std::max(kControlHeight, lineCount(field->label) * kLineHeight);
            if (field->kind == FieldKind::Check) {
                controls.push_back({field->id, ControlKind::CheckBox, left, y + 1, controlWidth(*field), 10, field->label});
            } else {
                controls.push_back({IDC_STATIC, ControlKind::Static, left, y + 2, labelWidth, rowHeight, field->label});
                const int controlX = left + labelWidth + kGap;
                const int width = controlWidth(*field);
                if (field->kind == FieldKind::List) {
                    // The 120 is the height with the list dropped down, so it does not count
                    // toward the row.
                    controls.push_back({field->id, ControlKind::ComboBox, controlX, y, width, 120});
                } else {
                    // CS_NUMBER accepts digits alone and would block a minus sign, so fields with
                    // a negative minimum go without it and get a filter in OnInitDialog.
                    const DWORD style = field->kind == FieldKind::Number && field->minValue >= 0 ? CS_NUMBER : 0;
                    controls.push_back({field->id, ControlKind::Edit, controlX, y, width, kControlHeight, "", style});
                }
                if (field->note)
                    controls.push_back({IDC_STATIC, ControlKind::Static, controlX + width + kGap, y + 2,
                                        textWidth(field->note), kLineHeight, field->note});
            }
            y += rowHeight + (kRowStep - kControlHeight);
        }
        closeGroup();
        pageHeight = std::max(pageHeight, y);
        pageWidth = x + columnWidth;
        x += columnWidth + kMargin;
    }
    // The layout is made last, when the array no longer grows. The y reached already holds the
    // spacing under the last row, so kGap comes off the bottom margin: one ungrouped list ends at
    // y = 7 + 15 = 22 and the page is 22 + 7 - 4 = 25 high.
    built->layout = {row.templateId, row.caption, pageWidth + kMargin, pageHeight + kMargin - kGap, controls};
    return built;
}

// Turns a stored value into a list item, or -1 for no selection. With codes {1, 3, 7} a stored 3
// gives item 1, while a stored 5 goes by the field's unknown rule. Without codes the value is
// itself the index and must lie within the items.
int itemOf(const ReaderField& field, LONG stored)
{
    const int count = static_cast<int>(field.items.size());
    if (field.codes.empty()) return stored >= 0 && stored < count ? static_cast<int>(stored) : -1;
    const auto found = std::find(field.codes.begin(), field.codes.end(), stored);
    if (found != field.codes.end()) return static_cast<int>(found - field.codes.begin());
    switch (field.unknown) {
    case UnknownValue::FirstItem: return 0;
    case UnknownValue::LastItem: return count - 1;
    case UnknownValue::NoItem: break;
    }
    return -1;
}

}  // namespace

const DialogTemplate& ReaderPageTemplate(const ReaderPageRow& row)
{
    // The key is the row's address, so a row must stay in place and unchanged once its template is
    // made. The references handed out stay valid because entries are not removed.
    static std::map<const ReaderPageRow*, std::unique_ptr<BuiltTemplate>> built;
    auto& entry = built[&row];
    if (!entry) entry = layOut(row);
    return entry->layout;
}

// The page keeps a reference to the row and a view of the block, so both must outlive it. Values
// and texts run parallel to the row's fields, each field using one of the two by its kind.
CReaderPage::CReaderPage(const ReaderPageRow& row, std::span<BYTE> block)
    : CPropertyPage(ReaderPageTemplate(row)), row(row), block(block), values(row.fields.size()),
      texts(row.fields.size())
{
    for (size_t i = 0; i < row.fields.size(); ++i) {
        const ReaderField& each = row.fields[i];
        const std::span<BYTE> bytes = field(each);
        if (each.kind == FieldKind::Text) {
            // Without wholeWidth the text stops before the first zero byte; with it, zeros and
            // what follows them are shown too.
            texts[i] = each.wholeWidth ? FormatEscapedBytes(bytes, each.width)
                                       : FormatEscapedBytes(BytesBeforeZero(bytes), each.width);
            continue;
        }
        const LONG stored = reader_detail::LoadWord(bytes, 0);
        values[i] = each.kind == FieldKind::List ? itemOf(each, stored) : static_cast<int>(stored);
    }
    // One call refreshes all dependent controls, so it does not matter which field registered the
    // handler.
    for (const ReaderField& each : row.fields)
        if (each.enabledBy) OnNotify(each.enabledBy, Notify::SelChange, [this] { onEnablingList(); });
}

std::span<BYTE> CReaderPage::field(const ReaderField& each) const
{
    // Both offsets add up: a row at 40 with a field at 8 starts at byte 48 of the block. The sum
    // plus the size must stay within the block, as subspan does not check it.
    return block.subspan(row.offset + each.offset, each.kind == FieldKind::Text ? static_cast<size_t>(each.width) : 4);
}

BOOL CReaderPage::OnInitDialog()
{
    // Lists are filled and edits subclassed before the base call, which puts the values into the
    // controls; an item index cannot be selected in a list that is still empty.
    for (const ReaderField& each : row.fields) {
        if (each.kind == FieldKind::List)
            for (const char* item : each.items) GetDlgItem(each.id).AddString(item);
        if (each.kind == FieldKind::Number && each.minValue < 0)
            SubclassDlgItem<CFilterEdit>(each.id)->SetMode(CFilterEdit::SignedInteger);
    }
    CPropertyPage::OnInitDialog();
    onEnablingList();
    return TRUE;
}

void CReaderPage::onEnablingList()
{
    // The new selection is still in the control alone, so it is fetched before the values are
    // tested.
    UpdateData(TRUE);
    for (const ReaderField& each : row.fields) {
        if (!each.enabledBy) continue;
        const auto list = std::find_if(row.fields.begin(), row.fields.end(),
                                       [&](const ReaderField& other) { return other.id == each.enabledBy; });
        // The comparison is with item index 1, not with a stored code, so "Enable" must be the
        // second item. The enabling list must belong to the same row, since the search result is
        // used as an index.
        GetDlgItem(each.id).EnableWindow(values[static_cast<size_t>(list - row.fields.begin())] == 1);
    }
}

void CReaderPage::DoDataExchange(CDataExchange& dx)
{
    for (size_t i = 0; i < row.fields.size(); ++i) {
        const ReaderField& each = row.fields[i];
        switch (each.kind) {
        case FieldKind::Check: DDX_Check(dx, each.id, values[i]); break;
        case FieldKind::List: DDX_CBIndex(dx, each.id, values[i]); break;
        case FieldKind::Number:
            DDX_Text(dx, each.id, values[i]);
            // The range check directly follows the transfer of its own field, as MFC's DDV
            // functions expect.
            DDV_MinMaxInt(dx, values[i], each.minValue, each.maxValue);
            break;
        case FieldKind::Text: DDX_Text(dx, each.id, texts[i]); break;
        }
    }
}

// Writes what the last data exchange left in the members and does not read the controls itself.
void CReaderPage::OnOK()
{
    for (size_t i = 0; i < row.fields.size(); ++i) {
        const ReaderField& each = row.fields[i];
        const std::span<BYTE> bytes = field(each);
        switch (each.kind) {
        case FieldKind::Check:
        case FieldKind::Number: reader_detail::StoreWord(bytes, 0, values[i]); break;
        case FieldKind::List: {
            // No item chosen (a stored value the list does not offer) keeps the stored value.
            const int item = values[i];
            if (item < 0) break;
            // The reverse of itemOf: with codes {1, 3, 7} item 2 stores 7, without codes it stores
            // 2. Where an unknown value was shown as the first or last item, that item's code now
            // replaces it.
            reader_detail::StoreWord(bytes, 0, each.codes.empty() ? item : each.codes[static_cast<size_t>(item)]);
            break;
        }
        case FieldKind::Text: ParseEscapedText(texts[i].view(), bytes); break;
        }
    }
}
