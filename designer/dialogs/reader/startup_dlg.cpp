// The Startup dialog: working copies of the start-up settings, indications and reader
// blocks, the enabling of its options, and writing it all back on OK.
#include "designer/dialogs/reader/startup_dlg.h"

#include "designer/app/filter_edit.h"
#include "designer/dialogs/dialog_messages.h"
#include "designer/dialogs/error_indication_dlg.h"
#include "designer/dialogs/focus_edit.h"
#include "designer/dialogs/reader/reader_sheet.h"
#include "designer/dialogs/reader/system_fonts.h"

#include <algorithm>
#include <string>

namespace {

// The ids of the P keys and of the ports run on from the first one, so the code reaches them as
// base plus index. CS_GROUP starts each pair of radio buttons, which DDX_Radio needs to tell the
// pairs apart. The key edits are read-only because a key picker fills them.
constexpr DialogControl kStartupControls[] = {
    {IDC_STATIC, ControlKind::GroupBox, 7, 4, 163, 60, "Font"},
    {IDC_ONE_BYTE, ControlKind::RadioButton, 14, 16, 52, 10, "1 Byte", CS_GROUP},
    {IDC_TWO_BYTES, ControlKind::RadioButton, 72, 16, 52, 10, "2 Bytes"},
    {IDC_SMALL_FONT, ControlKind::RadioButton, 14, 29, 72, 10, "Small (16 x16)", CS_GROUP},
    {IDC_BIG_FONT, ControlKind::RadioButton, 90, 29, 72, 10, "Big (20 x 20)", CS_DISABLED},
    {IDC_FONT_FACE, ControlKind::ComboBox, 14, 44, 149, 120},
    {IDC_STATIC, ControlKind::Static, 7, 72, 36, 8, "Start at:"},
    {IDC_START_FORM, ControlKind::ComboBox, 45, 70, 125, 120},
    {IDC_STATUS_BAR, ControlKind::CheckBox, 7, 88, 70, 10, "Status bar"},
    {IDC_P1, ControlKind::CheckBox, 7, 104, 28, 10, "P1"},
    {IDC_P1_KEY, ControlKind::Edit, 40, 103, 30, 12, "", CS_READONLY},
    {IDC_P1 + 1, ControlKind::CheckBox, 7, 119, 28, 10, "P2"},
    {IDC_P1_KEY + 1, ControlKind::Edit, 40, 118, 30, 12, "", CS_READONLY},
    {IDC_P1 + 2, ControlKind::CheckBox, 7, 134, 28, 10, "P3"},
    {IDC_P1_KEY + 2, ControlKind::Edit, 40, 133, 30, 12, "", CS_READONLY},
    {IDC_AUTO_OFF, ControlKind::CheckBox, 7, 152, 50, 10, "Auto Off"},
    {IDC_AUTO_OFF_SECONDS, ControlKind::Edit, 60, 151, 36, 12, "", CS_NUMBER},
    {IDC_STATIC, ControlKind::Static, 100, 153, 20, 8, "sec."},
    {IDC_BACKLIGHT, ControlKind::CheckBox, 7, 168, 50, 10, "Backlight"},
    {IDC_BACKLIGHT_SECONDS, ControlKind::Edit, 60, 167, 36, 12, "", CS_NUMBER},
    {IDC_STATIC, ControlKind::Static, 100, 169, 20, 8, "sec."},
    {IDC_KEY_CLICK, ControlKind::CheckBox, 7, 184, 50, 10, "Click"},
    {IDC_KEY_CLICK_MODE, ControlKind::ComboBox, 60, 183, 60, 60},
    {IDC_STATIC, ControlKind::GroupBox, 180, 4, 153, 70, "Linking port connect at"},
    {IDC_STATIC, ControlKind::Static, 188, 19, 30, 8, "Port 1:"},
    {IDC_PORT1_CONNECT, ControlKind::ComboBox, 220, 17, 106, 60},
    {IDC_STATIC, ControlKind::Static, 188, 34, 30, 8, "Port 2:"},
    {IDC_PORT1_CONNECT + 1, ControlKind::ComboBox, 220, 32, 106, 60},
    {IDC_STATIC, ControlKind::Static, 188, 49, 30, 8, "Port 3:"},
    {IDC_PORT1_CONNECT + 2, ControlKind::ComboBox, 220, 47, 106, 60},
    {IDC_STATIC, ControlKind::Static, 188, 64, 30, 8, "Port 4:"},
    {IDC_PORT1_CONNECT + 3, ControlKind::ComboBox, 220, 62, 106, 60},
    {IDC_STATIC, ControlKind::GroupBox, 180, 78, 153, 62, "Option Device:"},
    {IDC_RF_MODULE, ControlKind::CheckBox, 188, 90, 70, 10, "RF Module"},
    {IDC_STATIC, ControlKind::Static, 188, 106, 30, 8, "Reader:"},
    {IDC_READER, ControlKind::ComboBox, 220, 104, 75, 60},
    {IDC_READER_SETUP, ControlKind::PushButton, 299, 103, 27, 14, "..."},
    {IDC_SUPPORT_TEXT, ControlKind::Static, 188, 119, 138, 20, "", CS_BORDER},
    {IDC_STATIC, ControlKind::GroupBox, 180, 144, 153, 70, "Error indication"},
    {IDC_INDICATION_LIST, ControlKind::ListBox, 188, 156, 95, 52},
    {IDC_INDICATION_ADD, ControlKind::PushButton, 289, 156, 37, 14, "+"},
    {IDC_INDICATION_SETUP, ControlKind::PushButton, 289, 174, 37, 14, "Setup"},
    {IDC_INDICATION_REMOVE, ControlKind::PushButton, 289, 192, 37, 14, "-"},
    {IDOK, ControlKind::DefPushButton, 116, 222, 50, 14, "OK"},
    {IDCANCEL, ControlKind::PushButton, 176, 222, 50, 14, "Cancel"},
};
constexpr DialogTemplate kStartupTemplate{131, "Startup", 340, 243, kStartupControls};

// The limits are DWORD like the members they bound, because std::clamp and std::min take arguments
// of one type.
constexpr DWORD kMinAutoOffSeconds = 30;
constexpr DWORD kMaxSeconds = 65535;
// P1 is key 21, P2 is 22 and P3 is 23.
constexpr DWORD kFirstProgrammableKey = 21;

// In these three arrays the position of a text is the value stored in the project, so reordering
// them would change what existing projects mean.
constexpr const char* kClickModes[] = {"Disable", "Enable"};
// The positions must also agree with supportedModels and RunReaderSettingsSheet, which take 1 for
// the 1D reader and 2 for the 2D one.
constexpr const char* kReaders[] = {"None", "CCD 1D", "Camera 2D"};
constexpr const char* kConnectModes[] = {"Program start", "Each transmission"};

// The models a reader and RF module run on, by reader type and RF module.
const char* supportedModels(int readerType, bool rfModule)
{
    // The default also covers -1, the value of a list without a selection.
    switch (readerType) {
    case 0: return rfModule ? "  QV-4060" : "  All device";
    case 1: return rfModule ? "  QV-4060" : "  QV-4030/QV-4060";
    case 2: return rfModule ? "  Not support" : "  QV-4230";
    default: return "  Not support";
    }
}

}  // namespace

// Settings are copied into members, and the document stays untouched until OnOK. The font face and
// start form have no copy: their lists are filled from the document and read again on OK. Stored
// DWORDs become int because the exchange works with indexes, where -1 means no choice.
CStartupDlg::CStartupDlg(CDravikDoc& document, QWidget* parent)
    : CDialog(kStartupTemplate, parent), doc(&document), reader1D(document.m_Reader1D), reader2D(document.m_Reader2D),
      twoByteFont(static_cast<int>(document.m_nCharWidth)), bigFont(static_cast<int>(document.m_nFontSize)),
      statusBar(document.m_bStatusBar), pKeyOn{document.m_bKeyP1, document.m_bKeyP2, document.m_bKeyP3},
      pKeyCode{document.m_nKeyP1Code, document.m_nKeyP2Code, document.m_nKeyP3Code}, autoOffOn(document.m_bAutoOff),
      autoOffSeconds(document.m_nAutoOffSeconds), backlightOn(document.m_bBacklight),
      backlightSeconds(document.m_nBacklightSeconds), keyClickOn(document.m_bKeyClick),
      keyClickMode(static_cast<int>(document.m_nKeyClickMode)), readerType(static_cast<int>(document.m_nReaderType)),
      rfModule(document.m_bRFModule)
{
    for (int port = 0; port < kLinkingPorts; ++port)
        connectMode[static_cast<size_t>(port)] = static_cast<int>(document.m_anPortConnect[static_cast<size_t>(port)]);

    // The three options share one handler because enableOptions sets the state of all three.
    for (int id : {IDC_AUTO_OFF, IDC_BACKLIGHT, IDC_KEY_CLICK}) OnClicked(id, [this] { OnOptionClicked(); });
    for (int key = 0; key < kProgrammableKeys; ++key) OnClicked(IDC_P1 + key, [this] { OnProgrammableKeyClicked(); });
    // The supported models depend on reader and RF module together, so a change of either one
    // refreshes the text.
    OnNotify(IDC_READER, Notify::SelChange, [this] { updateSupportText(); });
    OnClicked(IDC_RF_MODULE, [this] { updateSupportText(); });
    OnClicked(IDC_READER_SETUP, [this] { OnReaderSetup(); });
    OnNotify(IDC_INDICATION_LIST, Notify::SelChange, [this] { updateIndicationButtons(); });
    OnClicked(IDC_INDICATION_ADD, [this] { OnAddIndication(); });
    OnClicked(IDC_INDICATION_SETUP, [this] { OnSetupIndication(); });
    OnClicked(IDC_INDICATION_REMOVE, [this] { OnRemoveIndication(); });
}

BOOL CStartupDlg::OnInitDialog()
{
    // The fixed lists must be filled before the base call below, whose data exchange selects items
    // in them by index.
    for (const char* mode : kClickModes) GetDlgItem(IDC_KEY_CLICK_MODE).AddString(mode);
    for (const char* reader : kReaders) GetDlgItem(IDC_READER).AddString(reader);
    for (int port = 0; port < kLinkingPorts; ++port)
        for (const char* mode : kConnectModes) GetDlgItem(IDC_PORT1_CONNECT + port).AddString(mode);
    for (int key = 0; key < kProgrammableKeys; ++key) {
        // The subclassing also comes before the exchange, so that the pickers are in place when
        // the key codes arrive. P2, for example, is control 1013 with programmable key 22.
        auto* picker = SubclassDlgItem<CFilterEdit>(IDC_P1_KEY + key);
        picker->SetMode(CFilterEdit::KeyPicker);
        picker->m_nKeyCode = pKeyCode[static_cast<size_t>(key)];
        picker->m_nProgrammableKey = kFirstProgrammableKey + static_cast<DWORD>(key);
    }
    SubclassDlgItem<CFocusEdit>(IDC_AUTO_OFF_SECONDS)->onKillFocus = [this] { OnKillFocusAutoOff(); };
    SubclassDlgItem<CFocusEdit>(IDC_BACKLIGHT_SECONDS)->onKillFocus = [this] { OnKillFocusBacklight(); };

    CDialog::OnInitDialog();
    // These two lists are not part of DoDataExchange, so they can be filled after the base call
    // and set their own selection.
    fillFontList();
    fillStartFormList();
    // The dialog edits copies, so Cancel leaves the document's indications alone. Item i of the
    // list box stands for workIndications[i], and adding or removing must change both at the same
    // index.
    workIndications = CopyIndications(doc->m_IndicationList);
    for (const auto& indication : workIndications) GetDlgItem(IDC_INDICATION_LIST).AddString(indication->m_strCaption);
    // From the values as they came, so that a value a damaged file holds out of range is
    // refused only when the user confirms.
    enableOptions();
    enableKeyPickers();
    updateIndicationButtons();
    showSupportText();
    return TRUE;
}

void CStartupDlg::fillFontList()
{
    // The list is rebuilt here once; OnOK later indexes the same list by the chosen item, so it
    // must not be rebuilt while the dialog is open.
    RebuildSystemFontList();
    const std::vector<FontEntry>& fonts = SystemFontList();
    CDlgItem list = GetDlgItem(IDC_FONT_FACE);
    int selected = -1;
    for (size_t i = 0; i < fonts.size(); ++i) {
        // Face and character set must both match, since one face can be listed for several
        // scripts.
        if (FaceNameOf(fonts[i]) == doc->m_strFontFace && fonts[i].logFont.lfCharSet == doc->m_nFontCharSet)
            selected = static_cast<int>(i);
    }
    // A new project's default face may not be installed here: one of its script that is stands
    // in. A face the user chose stays, shown as missing, so that OK never changes it unasked.
    const bool newProject = doc->GetPathName().IsEmpty();
    // An empty path means the project was not yet saved. A result below 0 leaves the project's own
    // face to be shown as missing.
    if (selected < 0 && newProject)
        selected = fontgen::FindStandInFace(fonts, doc->m_strFontFace.view(), doc->m_nFontCharSet);
    firstFontItem = 0;
    // With the missing face at the top, each installed font moves down by one. A selected of -1
    // then becomes item 0, the missing face itself. Without that extra item, font 4 is item 4, and
    // an empty face name with no match leaves nothing selected.
    if (selected < 0 && !doc->m_strFontFace.IsEmpty()) {
        const std::string_view script = fontgen::ScriptNameOf(doc->m_nFontCharSet);
        CString item;
        // The temporary strings live until the end of the whole call, so their c_str() pointers
        // hold while the text is formatted. A character set without a script name is shown by its
        // number.
        item.Format(dlg_msg::kFontNotInstalledFormat, doc->m_strFontFace.GetString(),
                    script.empty() ? std::to_string(doc->m_nFontCharSet).c_str() : std::string(script).c_str());
        list.AddString(item);
        firstFontItem = 1;
    }
    for (const FontEntry& font : fonts) {
        CString item;
        item.Format("%s (%s)", FaceNameOf(font).GetString(), font.script.GetString());
        list.AddString(item);
    }
    list.SetCurSel(selected + firstFontItem);
}

void CStartupDlg::fillStartFormList()
{
    CDlgItem list = GetDlgItem(IDC_START_FORM);
    // startFormIds runs parallel to the list box and turns a chosen item back into a form id, so
    // both are filled in the same loop.
    startFormIds.clear();
    int selected = -1;  // a start form that names no form shows as not set
    for (const auto& form : doc->m_FormList) {
        if (form->m_nId == doc->m_nStartForm) selected = static_cast<int>(startFormIds.size());
        list.AddString(form->m_strName);
        startFormIds.push_back(form->m_nId);
    }
    list.SetCurSel(selected);
}

void CStartupDlg::DoDataExchange(CDataExchange& dx)
{
    // DDX_Radio turns the pair into an index counted from the named first button: 0 for 1 Byte, 1
    // for 2 Bytes.
    DDX_Radio(dx, IDC_ONE_BYTE, twoByteFont);
    DDX_Radio(dx, IDC_SMALL_FONT, bigFont);
    DDX_Check(dx, IDC_STATUS_BAR, statusBar);
    for (int key = 0; key < kProgrammableKeys; ++key) DDX_Check(dx, IDC_P1 + key, pKeyOn[static_cast<size_t>(key)]);
    for (int key = 0; key < kProgrammableKeys; ++key)
        DDX_Text(dx, IDC_P1_KEY + key, pKeyCode[static_cast<size_t>(key)]);
    DDX_Check(dx, IDC_AUTO_OFF, autoOffOn);
    DDX_Text(dx, IDC_AUTO_OFF_SECONDS, autoOffSeconds);
    // The range applies even when Auto Off is unchecked, so a value of 10 is refused in either
    // case. The limits are the same ones OnKillFocusAutoOff clamps to.
    DDV_MinMaxUInt(dx, autoOffSeconds, kMinAutoOffSeconds, kMaxSeconds);
    DDX_Check(dx, IDC_BACKLIGHT, backlightOn);
    DDX_Text(dx, IDC_BACKLIGHT_SECONDS, backlightSeconds);
    DDV_MinMaxUInt(dx, backlightSeconds, 0, kMaxSeconds);
    DDX_Check(dx, IDC_KEY_CLICK, keyClickOn);
    DDX_CBIndex(dx, IDC_KEY_CLICK_MODE, keyClickMode);
    DDX_CBIndex(dx, IDC_READER, readerType);
    DDX_Text(dx, IDC_SUPPORT_TEXT, supportText);
    DDX_Check(dx, IDC_RF_MODULE, rfModule);
    for (int port = 0; port < kLinkingPorts; ++port)
        DDX_CBIndex(dx, IDC_PORT1_CONNECT + port, connectMode[static_cast<size_t>(port)]);
}

void CStartupDlg::OnOptionClicked()
{
    // enableOptions looks at the members, so the click must be fetched from the controls first.
    UpdateData(TRUE);
    enableOptions();
}

// Works from the members alone, so OnInitDialog can call it without reading the controls back.
void CStartupDlg::enableOptions()
{
    GetDlgItem(IDC_AUTO_OFF_SECONDS).EnableWindow(autoOffOn);
    GetDlgItem(IDC_BACKLIGHT_SECONDS).EnableWindow(backlightOn);
    GetDlgItem(IDC_KEY_CLICK_MODE).EnableWindow(keyClickOn);
}

void CStartupDlg::OnProgrammableKeyClicked()
{
    // As with the options, the new check state must reach pKeyOn before the pickers are set.
    UpdateData(TRUE);
    enableKeyPickers();
}

void CStartupDlg::enableKeyPickers()
{
    for (int key = 0; key < kProgrammableKeys; ++key)
        GetDlgItem(IDC_P1_KEY + key).EnableWindow(pKeyOn[static_cast<size_t>(key)]);
}

// Leaving a seconds edit pulls its value into range. Only that edit is shown again, so a
// refused value elsewhere does not undo the user's other choices.
void CStartupDlg::OnKillFocusAutoOff()
{
    // Focus can also move while the dialog is being set up or closed, when its controls should not
    // be read.
    if (!IsRunning() || HasEnded()) return;
    UpdateData(TRUE);
    // The exchange stores the typed number before its range check, so a refused entry can still be
    // clamped here: 10 becomes 30, and 70000 becomes 65535.
    autoOffSeconds = std::clamp(autoOffSeconds, kMinAutoOffSeconds, kMaxSeconds);
    CString text;
    text.Format("%u", autoOffSeconds);
    GetDlgItem(IDC_AUTO_OFF_SECONDS).SetWindowText(text);
}

void CStartupDlg::OnKillFocusBacklight()
{
    if (!IsRunning() || HasEnded()) return;
    UpdateData(TRUE);
    // No lower bound is needed, because the value is unsigned and 0 is allowed.
    backlightSeconds = std::min(backlightSeconds, kMaxSeconds);
    CString text;
    text.Format("%u", backlightSeconds);
    GetDlgItem(IDC_BACKLIGHT_SECONDS).SetWindowText(text);
}

void CStartupDlg::updateSupportText()
{
    // For changes made by the user; OnInitDialog calls showSupportText directly, as the members
    // are already current there.
    UpdateData(TRUE);
    showSupportText();
}

void CStartupDlg::showSupportText()
{
    // Member and control get the same text, so a later exchange in either direction does not bring
    // back an old one.
    supportText = CString("Support:\r\n") + supportedModels(readerType, rfModule != 0);
    GetDlgItem(IDC_SUPPORT_TEXT).SetWindowText(supportText);
    // Neither None (0) nor a missing selection (-1) has settings pages, so the button is off for
    // both.
    GetDlgItem(IDC_READER_SETUP).EnableWindow(readerType > 0);
}

// The sheet writes into the working copies. Its OK therefore changes nothing in the document until
// this dialog is confirmed too, and Cancel here drops those changes. The readerType is current
// because each change of the reader list runs UpdateData.
void CStartupDlg::OnReaderSetup() { RunReaderSettingsSheet(static_cast<DWORD>(readerType), reader1D, reader2D); }

void CStartupDlg::updateIndicationButtons()
{
    // Item 0 turns Setup on and Remove off; no selection (-1) turns both off.
    const int selected = GetDlgItem(IDC_INDICATION_LIST).GetCurSel();
    GetDlgItem(IDC_INDICATION_SETUP).EnableWindow(selected >= 0);
    // The Default indication, always first, cannot be removed.
    GetDlgItem(IDC_INDICATION_REMOVE).EnableWindow(selected >= 1);
}

void CStartupDlg::OnAddIndication()
{
    // The slot supplies both the number for the new indication and its place in the list, which
    // may lie between existing entries.
    const FreeSlot slot = NewIndicationSlot(workIndications);
    auto indication = NewIndication(slot.number);
    // The indication is not yet in the list at this point, so cancelling its dialog simply
    // destroys it.
    if (CErrorIndicationDlg(*indication).DoModal() != IDOK) return;
    const int item = static_cast<int>(slot.position);
    CDlgItem list = GetDlgItem(IDC_INDICATION_LIST);
    // The caption is read before the next line moves the pointer away; after the move, indication
    // is null.
    list.InsertString(item, indication->m_strCaption);
    workIndications.insert(workIndications.begin() + item, std::move(indication));
    list.SetCurSel(item);
    updateIndicationButtons();
}

void CStartupDlg::OnSetupIndication()
{
    CDlgItem list = GetDlgItem(IDC_INDICATION_LIST);
    const int item = list.GetCurSel();
    // A missing selection gives -1, which must not be used as an index.
    if (item < 0 || item >= static_cast<int>(workIndications.size())) return;
    CIndication& indication = *workIndications[static_cast<size_t>(item)];
    if (CErrorIndicationDlg(indication).DoModal() == IDOK) {
        // The caption may have changed, so the item is replaced at the same index to stay in step
        // with workIndications. Deleting it loses the selection, which is set again below.
        list.DeleteString(item);
        list.InsertString(item, indication.m_strCaption);
    }
    list.SetCurSel(item);
    updateIndicationButtons();
}

void CStartupDlg::OnRemoveIndication()
{
    CDlgItem list = GetDlgItem(IDC_INDICATION_LIST);
    const int item = list.GetCurSel();
    // The lower limit of 1 excludes both a missing selection and the Default indication at 0.
    if (item < 1 || item >= static_cast<int>(workIndications.size())) return;
    if (AfxMessageBox(dlg_msg::kRemoveIndicationQuestion, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    list.DeleteString(item);
    // The number is noted before erase destroys the indication. References in the document stay as
    // they are until OnOK, so Cancel undoes the removal completely.
    removedIndications.push_back(workIndications[static_cast<size_t>(item)]->m_nId);
    workIndications.erase(workIndications.begin() + item);
    // Nothing is selected afterwards, so Setup and Remove go off until the user picks another
    // item.
    list.SetCurSel(-1);
    updateIndicationButtons();
}

void CStartupDlg::OnOK()
{
    // A refused value keeps the dialog open. All writes to the document come after this test, so a
    // refusal leaves it unchanged.
    if (!UpdateData(TRUE)) return;
    const std::vector<FontEntry>& fonts = SystemFontList();
    // With a missing face at the top, item 0 gives -1 and keeps the project's font, while item 3
    // gives fonts[2].
    const int font = GetDlgItem(IDC_FONT_FACE).GetCurSel() - firstFontItem;
    // Without a font entry (none installed, or the project's own face that is not) the project
    // keeps its font.
    if (font >= 0 && font < static_cast<int>(fonts.size())) {
        doc->m_strFontFace = FaceNameOf(fonts[static_cast<size_t>(font)]);
        doc->m_nFontCharSet = fonts[static_cast<size_t>(font)].logFont.lfCharSet;
    }
    const int startForm = GetDlgItem(IDC_START_FORM).GetCurSel();
    // Without a selection the stored start form stays, even one that names no existing form.
    if (startForm >= 0 && startForm < static_cast<int>(startFormIds.size()))
        doc->m_nStartForm = startFormIds[static_cast<size_t>(startForm)];

    // A choice showing no item (a value from a damaged file) keeps the project's value.
    auto chosen = [](DWORD& field, int item) {
        // Without this test a -1 would be stored as 4294967295.
        if (item >= 0) field = static_cast<DWORD>(item);
    };
    chosen(doc->m_nCharWidth, twoByteFont);
    chosen(doc->m_nFontSize, bigFont);
    // Check boxes have no "no item" state to guard against, so they are written directly.
    doc->m_bStatusBar = statusBar;
    doc->m_bKeyP1 = pKeyOn[0];
    doc->m_bKeyP2 = pKeyOn[1];
    doc->m_bKeyP3 = pKeyOn[2];
    doc->m_nKeyP1Code = pKeyCode[0];
    doc->m_nKeyP2Code = pKeyCode[1];
    doc->m_nKeyP3Code = pKeyCode[2];
    doc->m_bAutoOff = autoOffOn;
    doc->m_nAutoOffSeconds = autoOffSeconds;
    doc->m_bBacklight = backlightOn;
    doc->m_nBacklightSeconds = backlightSeconds;
    doc->m_bKeyClick = keyClickOn;
    chosen(doc->m_nKeyClickMode, keyClickMode);
    for (int port = 0; port < kLinkingPorts; ++port)
        chosen(doc->m_anPortConnect[static_cast<size_t>(port)], connectMode[static_cast<size_t>(port)]);

    // The list is replaced first and the references are cleared next. A removed number is cleared
    // even if OnAddIndication gave it out again, because the old references meant the indication
    // that is gone.
    ReplaceProjectIndications(*doc, workIndications);
    // As the removal's question promised: what used a removed indication now uses the default.
    for (DWORD removed : removedIndications) doc->ClearIndicationReferences(removed);

    doc->m_bRFModule = rfModule;
    chosen(doc->m_nReaderType, readerType);
    // Both blocks are written whichever reader is chosen, so the settings of the other one survive
    // a switch.
    doc->m_Reader1D = reader1D;
    doc->m_Reader2D = reader2D;
    // The base OnOK is not called; the dialog closes here, once everything has been written.
    EndDialog(IDOK);
}
