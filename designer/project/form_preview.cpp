// The text a form shows on its terminal screen preview, by kind, and its rendering.
#include "designer/project/document.h"
#include "designer/project/form.h"
#include "designer/project/status_bar_shapes.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Turns a form's settings into the text its terminal preview shows and into a picture.
// DrawPreviewBody and RebuildPreview choose a mode from the form's kind, BuildPreviewText has the
// matching helper compose the lines, and the result replaces the text of m_TitleLine, which is
// then rendered. ScreenPicture later draws that same line object into a raster, so it shows
// whatever text was built last. The document's font size decides both the placeholder texts and
// how many characters fit on a line, and lines end in CR LF.
constexpr const char* kRemoteLinkBig = "<Remote Link>";
constexpr const char* kRemoteLinkSmall = "   <Remote Link>";
constexpr const char* kDataManagerBig = "Data Manager";
constexpr const char* kDataManagerSmall = "    Data Manager";
constexpr const char* kNullInput = "(Null)";

// MenuType1 lists one item per line, MenuType2 fills two columns downwards and MenuType3 fills
// them across. Menus and keypad option menus share these values.
enum MenuFormat : DWORD { MenuType1 = 0, MenuType2 = 1, MenuType3 = 2 };
enum OptionSelect : DWORD { OptionWithKeypad = 0, OptionWithData = 1 };
enum OptionTextSource : DWORD { OptionDefined = 0, OptionReferenceFile = 1 };
constexpr DWORD kDisplayText = 0;
constexpr DWORD kInputDateTime = 3;

// Samples of the Input action's date and time formats 0 to 28.
std::string dateTimeSample(DWORD format)
{
    static const char* const separators[] = {"/", "-", "."};
    static const char* const dateOrders[][3] = {{"mm", "dd", "yyyy"}, {"dd", "mm", "yyyy"}, {"yyyy", "mm", "dd"}};
    auto date = [](DWORD separator, DWORD order) {
        const auto& parts = dateOrders[order];
        const std::string sep = separators[separator];
        return std::string(parts[0]) + sep + parts[1] + sep + parts[2];
    };
    if (format <= 17) {
        // Formats 0 to 17 are dates with a time, six per separator: each date order comes without
        // and then with seconds. Format 9 gives group 1 and within 3, so "dd-mm-yyyy HH:MM:SS".
        const DWORD group = format / 6;
        const DWORD within = format % 6;
        return date(group, within / 2) + (within % 2 ? " HH:MM:SS" : " HH:MM");
    }
    // Formats 18 to 26 are dates alone, three orders per separator: 23 gives separator 1 and order
    // 2, "yyyy-mm-dd".
    if (format <= 26) return date((format - 18) / 3, (format - 18) % 3);
    if (format == 27) return "HH:MM";
    if (format == 28) return "HH:MM:SS";
    return "";
}

// The text cut to width characters, or padded with blanks to it.
CString fitted(const CString& text, int width)
{
    CString cell = text.Left(width);
    while (cell.GetLength() < width) cell += " ";
    return cell;
}

CString numbered(int number, const CString& prompt)
{
    CString cell;
    // The prompt is passed as an argument, not as the format, so a percent sign typed in it stays
    // plain text.
    cell.Format("%d.%s", number, prompt.GetString());
    return cell;
}

const CString& listEntry(const std::vector<CString>& list, size_t index)
{
    // Static because a reference to it is returned and has to outlive the call. It stands in for
    // entries past the end of a list shorter than the form's item count.
    static const CString none;
    return index < list.size() ? list[index] : none;
}

}  // namespace

void CForm::RenderTitle(fontgen::GlyphDevice* dc)
{
    const bool big = m_pDoc->m_nFontSize != 0;
    // The font fields and face name are set before Render, which would otherwise work with the
    // previous document settings.
    m_TitleLine.m_Font.kind = m_pDoc->m_nCharWidth != 0 ? 2 : 0;
    m_TitleLine.m_Font.sizeIndex = big ? 2 : 0;
    // The texts are bytes in the project's character set (Big5 or GBK with "2 Bytes").
    m_TitleLine.m_Font.charSet = m_pDoc->m_nFontCharSet;
    m_nLinePitch = big ? 40 : 32;
    m_TitleLine.SetFaceName(m_pDoc->m_strFontFace);
    m_TitleLine.Render(dc);
}

CString CForm::TransPreviewText() const { return m_pDoc->m_nFontSize != 0 ? kRemoteLinkBig : kRemoteLinkSmall; }

CString CForm::DataManagerPreviewText() const
{
    // The form's own title wins; the placeholder appears only while the title is empty.
    if (!m_strTitle.IsEmpty()) return m_strTitle;
    return m_pDoc->m_nFontSize != 0 ? kDataManagerBig : kDataManagerSmall;
}

namespace {

CString menuText(const CForm& form, int lineWidth, int cellWidth)
{
    CString text;
    if (!form.m_strTitle.IsEmpty()) text = form.m_strTitle + "\r\n";
    std::array<CString, kMenuItems> cells;
    // Items without an action leave their cell empty but keep their place, so later items do not
    // move up. The tenth item is numbered 0, as (9 + 1) % 10.
    for (int i = 0; i < kMenuItems; ++i)
        if (form.m_anItemAction[static_cast<size_t>(i)] != 0)
            cells[static_cast<size_t>(i)] = numbered((i + 1) % 10, form.m_astrItemPrompt[static_cast<size_t>(i)]);

    switch (form.m_nMenuFormat) {
    case MenuType1:
        // Each cell is cut to one terminal line, and an empty cell still yields a blank line.
        for (const CString& cell : cells) text += cell.Left(lineWidth) + "\r\n";
        break;
    case MenuType2:
        // Items 1 to 5 form the left column and 6 to 0 the right, so the first line pairs items 1
        // and 6. Padding the left cell keeps the right column aligned.
        for (size_t i = 0; i < 5; ++i) text += fitted(cells[i], cellWidth) + fitted(cells[i + 5], cellWidth) + "\r\n";
        break;
    case MenuType3:
        // Neighbours share a line here: 1 with 2, then 3 with 4.
        for (size_t i = 0; i < kMenuItems; i += 2) text += fitted(cells[i], cellWidth) + fitted(cells[i + 1], cellWidth) + "\r\n";
        break;
    default: break;
    }
    return text;
}

CString actionText(const CForm& form)
{
    CString text;
    for (const CFormAction& action : form.m_Actions) {
        if (action.m_nKind == ActionDisplay) {
            text += action.m_strCaption;
            // A caption whose source is not plain text gets a "?" after it, marking a value that
            // is not known at design time.
            if (action.m_nDisplaySource != kDisplayText) text += "?";
            text += "\r\n";
        } else if (action.m_nKind == ActionInput) {
            // A date and time input shows its sample format without the caption; other inputs show
            // the caption and a "_" for the entry position. Actions of other kinds add no line.
            if (action.m_nInputSource == kInputDateTime) text += CString(dateTimeSample(action.m_nDateTimeFormat));
            else text += action.m_strCaption + "_";
            text += "\r\n";
        }
    }
    return text;
}

CString keypadOptionText(const CForm& form, int cellWidth)
{
    struct Keyed {
        int number;
        CString prompt;
    };
    std::vector<Keyed> keyed;
    for (size_t i = 0; i < kMenuItems; ++i)
        if (const DWORD key = form.m_anOptionKey[i]; key != 0)
            keyed.push_back({static_cast<int>(key % 10), listEntry(form.m_OptionPromptList, i)});
    // Two columns: a cell's prompt leaves room for its "n." key.
    auto cell = [&](const Keyed& option) { return numbered(option.number, option.prompt.Left(cellWidth - 2)); };

    CString text;
    switch (form.m_nMenuFormat) {
    case MenuType1:
        for (const Keyed& option : keyed) text += numbered(option.number, option.prompt) + "\r\n";
        break;
    case MenuType2: {
        // One or two options stay on lines of their own instead of being split into columns.
        if (keyed.size() < 3) {
            for (const Keyed& option : keyed) text += cell(option) + "\r\n";
            break;
        }
        // Filled column by column: the first half starts the lines, the rest follow.
        const size_t lines = (keyed.size() + 1) / 2;
        std::vector<CString> rows(lines);
        for (size_t n = 0; n < keyed.size(); ++n) rows[n % lines] += fitted(cell(keyed[n]), cellWidth);
        for (const CString& row : rows) text += row + "\r\n";
        break;
    }
    case MenuType3:
        for (size_t n = 0; n < keyed.size(); ++n) {
            text += fitted(cell(keyed[n]), cellWidth);
            if (n % 2 == 1) text += "\r\n";
        }
        break;
    default: break;
    }
    return text;
}

// Records in the reference data file's PC file: its length over the record length plus
// CR LF; 0 when the file or its data file is missing.
size_t referenceRecordCount(const CForm& form)
{
    if (form.m_nOptionRefFile == 0) return 0;
    for (const auto& file : form.m_pDoc->m_DataFileList) {
        if (file->m_nId != form.m_nOptionRefFile) continue;
        std::error_code ec;
        // The error code overload reports a missing or unreadable file through ec instead of
        // throwing, and the preview then has no records to list.
        const auto length = std::filesystem::file_size(std::filesystem::path(file->m_strPath.str()), ec);
        if (ec) return 0;
        // Starting at 2 counts the CR LF and also keeps the divisor above zero when there are no
        // fields. Fields of 10 and 8 make 20 bytes per record, so a 110 byte file counts as 5 and
        // the partial record is dropped.
        std::uintmax_t recordLength = 2;
        for (DWORD k = 0; k < std::min<DWORD>(file->m_nFieldCount, kMaxFields); ++k) recordLength += file->m_anFieldLength[k];
        return static_cast<size_t>(length / recordLength);
    }
    return 0;
}

CString dataOptionText(const CForm& form)
{
    const size_t count = form.m_nOptionTextSource == OptionReferenceFile ? referenceRecordCount(form) : form.m_nOptionCount;
    CString text;
    // The count comes from a file or a setting and may exceed the menu, so it is capped at
    // kMenuItems. Lists with fewer entries show "(Null)." and an empty prompt.
    for (size_t i = 0; i < std::min<size_t>(count, kMenuItems); ++i) {
        const CString& input = listEntry(form.m_OptionInputList, i);
        text += (input.IsEmpty() ? CString(kNullInput) : input) + ".";
        text += listEntry(form.m_OptionPromptList, i) + "\r\n";
    }
    return text;
}

CString optionMenuText(const CForm& form, int cellWidth)
{
    CString text;
    if (!form.m_strTitle.IsEmpty()) text = form.m_strTitle + ":";
    // The "?" follows the title on the same line: the title "Pick" gives "Pick:?", an empty one
    // just "?".
    text += "?\r\n";
    text += form.m_nOptionSelect == OptionWithData ? dataOptionText(form) : keypadOptionText(form, cellWidth);
    return text;
}

}  // namespace

// The text argument is used only with PreviewGivenText; the composing modes overwrite it. Clearing
// the body touches m_BodyLine alone and returns early, and an unknown mode leaves both lines as
// they were.
void CForm::BuildPreviewText(int mode, fontgen::GlyphDevice* dc, CString text)
{
    const bool big = m_pDoc->m_nFontSize != 0;
    const int lineWidth = big ? 16 : 20;  // characters per terminal line
    const int cellWidth = big ? 8 : 10;   // characters per half line
    switch (mode) {
    case PreviewGivenText: break;
    case PreviewClearBody:
        m_BodyLine.Clear();
        m_BodyLine.Render(dc);
        return;
    case PreviewMenu: text = menuText(*this, lineWidth, cellWidth); break;
    case PreviewActions: text = actionText(*this); break;
    case PreviewOptionMenu: text = optionMenuText(*this, cellWidth); break;
    default: return;
    }
    m_TitleLine.m_strText = text;
    m_TitleLine.Render(dc);
}

void CForm::DrawPreviewBody(fontgen::GlyphDevice* dc)
{
    switch (m_nKind) {
    case ActionForm: BuildPreviewText(PreviewActions, dc, CString()); break;
    case MenuForm:
        BuildPreviewText(PreviewClearBody, dc, CString());
        BuildPreviewText(PreviewMenu, dc, CString());
        break;
    case TransForm:
        BuildPreviewText(PreviewClearBody, dc, CString());
        BuildPreviewText(PreviewGivenText, dc, TransPreviewText());
        break;
    case DMForm: BuildPreviewText(PreviewGivenText, dc, DataManagerPreviewText()); break;
    case OptionMenuForm: BuildPreviewText(PreviewOptionMenu, dc, CString()); break;
    default: break;
    }
}

PreviewRaster CForm::ScreenPicture() const
{
    PreviewRaster picture(kPreviewPixels, kPreviewPixels, kPreviewWhite);
    m_TitleLine.Draw(picture, 0);
    // Drawn after the text, so the status bar shapes lie on top where the two overlap.
    if (m_pDoc->m_bStatusBar) DrawStatusBarShapes(picture);
    return picture;
}

void CForm::RebuildPreview()
{
    switch (m_nKind) {
    case ActionForm:
        // The order is the reverse of DrawPreviewBody, but clearing the body does not disturb the
        // text just put in m_TitleLine.
        BuildPreviewText(PreviewActions, nullptr, CString());
        BuildPreviewText(PreviewClearBody, nullptr, CString());
        break;
    case MenuForm:
        BuildPreviewText(PreviewMenu, nullptr, CString());
        BuildPreviewText(PreviewClearBody, nullptr, CString());
        break;
    case DMForm: BuildPreviewText(PreviewGivenText, nullptr, DataManagerPreviewText()); break;
    case OptionMenuForm: BuildPreviewText(PreviewOptionMenu, nullptr, CString()); break;
    default: break;
    }
}
