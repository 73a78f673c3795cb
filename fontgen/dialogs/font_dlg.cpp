// The font chooser: face, style and size lists, the sample, and the confirmed font.
#include "fontgen/dialogs/font_dlg.h"

#include "fontgen/font_head.h"
#include "fontgen/glyph_device.h"

#include <QImage>
#include <QLineEdit>
#include <QPainter>

namespace {

// The effects group and its two check boxes are hidden and lie where the preview group is drawn.
// They still exist as controls, because DoDataExchange and UpdateFont go on reading and writing
// their state.
constexpr DialogControl kFontControls[] = {
    {IDC_STATIC, ControlKind::Static, 7, 7, 100, 9, "字型"},
    {IDC_FONT_FACE_TEXT, ControlKind::Edit, 7, 17, 150, 12, "", CS_READONLY},
    {IDC_FONT_FACES, ControlKind::ListBox, 7, 31, 150, 112},
    {IDC_STATIC, ControlKind::Static, 164, 7, 62, 9, "樣式"},
    {IDC_FONT_STYLE_TEXT, ControlKind::Edit, 164, 17, 62, 12, "", CS_READONLY},
    {IDC_FONT_STYLES, ControlKind::ListBox, 164, 31, 62, 40},
    {IDC_STATIC, ControlKind::Static, 233, 7, 66, 9, "大小( H x W)"},
    {IDC_FONT_SIZE, ControlKind::ComboBox, 233, 17, 66, 60},
    {IDC_STATIC, ControlKind::GroupBox, 164, 76, 135, 22, "效果", CS_HIDDEN},
    {IDC_FONT_STRIKEOUT, ControlKind::CheckBox, 170, 86, 60, 10, "刪除線", CS_HIDDEN},
    {IDC_FONT_UNDERLINE, ControlKind::CheckBox, 235, 86, 60, 10, "底線", CS_HIDDEN},
    {IDC_STATIC, ControlKind::GroupBox, 164, 76, 135, 48, "預覽"},
    {IDC_FONT_PREVIEW, ControlKind::PushButton, 171, 87, 121, 31},
    {IDOK, ControlKind::DefPushButton, 185, 129, 54, 14, "確定"},
    {IDCANCEL, ControlKind::PushButton, 245, 129, 54, 14, "取消"},
};
constexpr DialogTemplate kFontTemplate{IDD_FONT_CHOOSER, "字型", 306, 150, kFontControls};

// The row number, not the text, carries the meaning: row 0 is height 16 and row 1 is height 32,
// the same numbering as fontInfo.sizeIndex. A new or reordered row needs a matching change in
// OnSelSize.
constexpr const char* kSizesOneByte[] = {" 16 X 8", " 32 X 16"};
constexpr const char* kSizesTwoByte[] = {" 16 X 16", " 32 X 32"};
constexpr const char* kSampleText = "AB";

}  // namespace

// Keeps its own copy of the font, so the caller may change or drop its LOGFONT afterwards. The
// drawing itself waits for the paint event that update() schedules.
void CFontPreviewButton::SetPreviewFont(const LOGFONT& font)
{
    previewFont = font;
    update();
}

void CFontPreviewButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // Until UpdateFont has handed over a first font the button is plain white.
    if (!previewFont) return;
    // Drawn the way glyphs are made, so the sample shows what the terminal gets.
    const auto font = fontgen::SystemGlyphDevice().CreateFontIndirect(*previewFont);
    const SIZE extent = font->GetTextExtent(kSampleText);
    // The bitmap is exactly as large as the text, so the sample appears pixel for pixel and is
    // never scaled to the button.
    fontgen::MonoBitmap bitmap(extent.cx, extent.cy);
    font->TextOut(bitmap, 0, 0, kSampleText);
    QImage sample(bitmap.width, bitmap.height, QImage::Format_RGB32);
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) sample.setPixel(x, y, bitmap.Ink(x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    }
    // Centres across only: a button 200 wide and a sample 32 wide start at x = 84. A sample wider
    // than the button gets a negative x and loses about as much on either side.
    painter.drawImage((width() - bitmap.width) / 2, 0, sample);
}

// Copies *info, so info must not be null, and nothing chosen here reaches the caller's FONTINFO;
// the result is fetched with GetFont.
CFontDlg::CFontDlg(const FONTINFO* info, QWidget* parent)
    : GlyforDialog(kFontTemplate, parent), fontInfo(*info), strikeOut(info->strikeOut), underline(info->underline)
{
    faceName = CString(std::string(fontgen::FaceNameOf(fontInfo.faceName)));
    chosenFont.lfCharSet = fontInfo.charSet;
    // A positive LOGFONT height means the whole character cell, a negative one the character
    // height without internal leading. Kind 0 uses the first and the other kinds the second, a
    // sign OnSelSize keeps.
    fontHeight = fontInfo.kind == 0 ? 16 : -16;
}

// The list is static and shared, so it is emptied for every user of FontEntries() when one chooser
// goes away.
CFontDlg::~CFontDlg() { FontEntries().clear(); }

std::vector<fontgen::FontEntry>& CFontDlg::FontEntries()
{
    static std::vector<fontgen::FontEntry> entries;
    return entries;
}

// When it returns false, *out is left untouched.
bool CFontDlg::GetFont(LOGFONT* out) const
{
    if (!resultFont || out == nullptr) return false;
    *out = *resultFont;
    return true;
}

void CFontDlg::DoDataExchange(CDataExchange& dx)
{
    DDX_Check(dx, IDC_FONT_STRIKEOUT, strikeOut);
    DDX_Check(dx, IDC_FONT_UNDERLINE, underline);
}

BOOL CFontDlg::OnInitDialog()
{
    previewButton = SubclassDlgItem<CFontPreviewButton>(IDC_FONT_PREVIEW);
    OnNotify(IDC_FONT_SIZE, Notify::SelChange, [this] { OnSelSize(); });
    OnNotify(IDC_FONT_FACES, Notify::SelChange, [this] { OnSelchangeListFont(); });
    OnNotify(IDC_FONT_STYLES, Notify::SelChange, [this] { OnSelchangeListStyle(); });
    OnClicked(IDC_FONT_STRIKEOUT, [this] { UpdateFont(); });
    OnClicked(IDC_FONT_UNDERLINE, [this] { UpdateFont(); });
    GlyforDialog::OnInitDialog();

    CDlgItem faces = GetDlgItem(IDC_FONT_FACES);
    // Rows are added in the order of the entries, so a row number is also an index into
    // FontEntries(); OnSelchangeListFont depends on that.
    FontEntries() = fontgen::EnumerateFontEntries();
    for (const fontgen::FontEntry& entry : FontEntries()) {
        const std::string face(fontgen::FaceNameOf(entry.logFont.lfFaceName));
        faces.AddStringW(QString::fromStdString(face + " (" + entry.script.str() + ")"));
    }
    CDlgItem styles = GetDlgItem(IDC_FONT_STYLES);
    styles.AddStringW(fontgen::GlyforString(fontgen::kTextNormal));
    styles.AddStringW(fontgen::GlyforString(fontgen::kTextBold));
    CDlgItem sizes = GetDlgItem(IDC_FONT_SIZE);
    for (const char* size : fontInfo.kind != 0 ? kSizesTwoByte : kSizesOneByte) sizes.AddString(size);
    sizes.SetCurSel(fontInfo.sizeIndex);

    faces.SetCurSel(FindLogfont());
    // The list has rows only for normal (0) and bold (1). A style of 2 or 3 selects nothing, and
    // UpdateFont then takes the weight as normal.
    styles.SetCurSel(fontInfo.style == 0 || fontInfo.style == 1 ? fontInfo.style : -1);
    styleName = CString(styles.GetTextW(styles.GetCurSel()).toStdString());
    const int face = faces.GetCurSel();
    GetDlgItem(IDC_FONT_FACE_TEXT).SetWindowTextW(faces.GetTextW(face));
    GetDlgItem(IDC_FONT_STYLE_TEXT).SetWindowTextW(QString::fromUtf8(styleName.GetString()));
    // Builds the first chosenFont and sample, so that OK without any choice still returns a
    // complete font. Its face and character set come from the constructor, not from the selected
    // row.
    OnSelSize();
    return TRUE;
}

int CFontDlg::FindLogfont() const { return fontgen::FindLogfont(FontEntries(), fontInfo); }

void CFontDlg::OnSelSize()
{
    const int selected = GetDlgItem(IDC_FONT_SIZE).GetCurSel();
    // With neither row selected the height stays as it was, and the font is still rebuilt below.
    if (selected == 0 || selected == 1) {
        const int height = selected == 0 ? 16 : 32;
        if (fontInfo.kind == 0) fontHeight = height;
        else if (fontInfo.kind == 1 || fontInfo.kind == 2) fontHeight = -height;
    }
    UpdateFont();
}

void CFontDlg::OnSelchangeListFont()
{
    CDlgItem faces = GetDlgItem(IDC_FONT_FACES);
    const int selected = faces.GetCurSel();
    if (selected < 0 || selected >= static_cast<int>(FontEntries().size())) return;
    const QString line = faces.GetTextW(selected);
    GetDlgItem(IDC_FONT_FACE_TEXT).SetWindowTextW(line);
    // Cuts off the script that OnInitDialog appended: in "Arial (Western)" the bracket is at 6 and
    // left(5) gives "Arial". Searching from the end keeps a face name that has a bracket of its
    // own whole.
    const qsizetype bracket = line.lastIndexOf('(');
    faceName = CString((bracket > 0 ? line.left(bracket - 1) : line).toStdString());
    // Only the character set of this entry survives: UpdateFont builds the other fields anew and
    // reads lfCharSet back from chosenFont.
    chosenFont = FontEntries()[static_cast<size_t>(selected)].logFont;
    UpdateFont();
}

// styleName is only the text shown; UpdateFont takes the weight from the selected row.
void CFontDlg::OnSelchangeListStyle()
{
    CDlgItem styles = GetDlgItem(IDC_FONT_STYLES);
    const QString style = styles.GetTextW(styles.GetCurSel());
    styleName = CString(style.toStdString());
    GetDlgItem(IDC_FONT_STYLE_TEXT).SetWindowTextW(style);
    UpdateFont();
}

// Every choice ends here. The font is built from zero out of the controls, fontHeight and
// faceName, so no field of an earlier choice lingers, apart from the character set carried over
// from chosenFont.
void CFontDlg::UpdateFont()
{
    strikeOut = GetDlgItem(IDC_FONT_STRIKEOUT).GetCheck();
    underline = GetDlgItem(IDC_FONT_UNDERLINE).GetCheck();
    LOGFONT font{};
    font.lfHeight = fontHeight;
    // Width 0 leaves the width to the font's own proportions at this height.
    font.lfWidth = 0;
    font.lfWeight = GetDlgItem(IDC_FONT_STYLES).GetCurSel() == 1 ? FW_BOLD : FW_NORMAL;
    font.lfItalic = 0;
    font.lfUnderline = static_cast<BYTE>(underline);
    font.lfStrikeOut = static_cast<BYTE>(strikeOut);
    font.lfCharSet = chosenFont.lfCharSet;
    fontgen::CopyFaceName(font.lfFaceName, faceName.view());
    chosenFont = font;
    if (previewButton) {
        previewButton->SetPreviewFont(chosenFont);
        previewButton->setFocus();
    }
}

void CFontDlg::OnOK()
{
    // The one place that fills resultFont, so after a cancel GetFont returns false.
    resultFont = chosenFont;
    EndDialog(IDOK);
}
