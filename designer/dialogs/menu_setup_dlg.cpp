// The Menu Setup dialog: the items' actions and targets, the rows the screen has room for,
// the preview, the password and confirming.
#include "designer/dialogs/menu_setup_dlg.h"

#include "designer/app/screen_preview.h"
#include "designer/dialogs/dialog_messages.h"
#include "designer/dialogs/form_setup_text.h"
#include "designer/dialogs/form_target_list.h"

namespace {

// Edits a menu form: its caption, title and format, ten items with prompt, action and target, the
// ESC form and the password. Texts and the format pass through the data exchange into members,
// while actions and targets live in their lists until OnOK reads them. An item's action decides
// what its target list holds, so the action has to be set first and the target selected
// afterwards. Changes to the title, format, prompts or actions redraw the preview, and title and
// format also decide whether the last two items are available. The form is written only in OnOK,
// once the caption has passed its check.
constexpr int itemY(int item) { return 70 + 15 * item; }

// Control ids are a base plus the item's index, which the loops over kMenuItems rely on. Index 9
// is the item labelled "0:".
#define QV_MENU_ITEM(i, label)                                                               \
    {IDC_STATIC, ControlKind::Static, 204, itemY(i) + 2, 12, 8, label},                      \
    {IDC_MENU_PROMPT + (i), ControlKind::Edit, 218, itemY(i), 80, 12},                       \
    {IDC_MENU_ACTION + (i), ControlKind::ComboBox, 302, itemY(i), 48, 60},                   \
    {IDC_MENU_TARGET + (i), ControlKind::ComboBox, 354, itemY(i), 88, 100}

constexpr DialogControl kMenuSetupControls[] = {
    {IDC_MENU_HEAD, ControlKind::Static, 12, 8, 180, 12, "Menu1"},
    {IDC_STATIC, ControlKind::Static, 204, 10, 36, 8, "Caption:"},
    {IDC_MENU_CAPTION, ControlKind::Edit, 242, 8, 120, 12},
    {IDC_STATIC, ControlKind::Static, 204, 26, 36, 8, "Title:"},
    {IDC_MENU_TITLE, ControlKind::Edit, 242, 24, 120, 12},
    {IDC_STATIC, ControlKind::Static, 204, 42, 36, 8, "Format:"},
    {IDC_MENU_FORMAT, ControlKind::ComboBox, 242, 40, 60, 60},
    {IDC_STATIC, ControlKind::Static, 218, 58, 60, 8, "Prompt:"},
    {IDC_STATIC, ControlKind::Static, 302, 58, 40, 8, "Action:"},
    QV_MENU_ITEM(0, "1:"), QV_MENU_ITEM(1, "2:"), QV_MENU_ITEM(2, "3:"), QV_MENU_ITEM(3, "4:"), QV_MENU_ITEM(4, "5:"),
    QV_MENU_ITEM(5, "6:"), QV_MENU_ITEM(6, "7:"), QV_MENU_ITEM(7, "8:"), QV_MENU_ITEM(8, "9:"), QV_MENU_ITEM(9, "0:"),
    {IDC_STATIC, ControlKind::Static, 204, 226, 36, 8, "ESC:"},
    {IDC_MENU_ESC, ControlKind::ComboBox, 242, 224, 120, 100},
    {IDC_MENU_PASSWORD, ControlKind::CheckBox, 204, 242, 52, 10, "Password"},
    {IDC_MENU_PASSWORD_SETUP, ControlKind::PushButton, 258, 240, 20, 14, "..."},
    {IDOK, ControlKind::DefPushButton, 166, 264, 50, 14, "OK"},
    {IDCANCEL, ControlKind::PushButton, 230, 264, 50, 14, "Cancel"},
};
#undef QV_MENU_ITEM
constexpr DialogTemplate kMenuSetupTemplate{kMenuSetupDialogId, dlg_msg::kMenuSetupCaption, 450, 286, kMenuSetupControls};

// A QRect made from two points includes both corners, so the preview is 322 by 322.
const QRect kPreviewRect(QPoint(20, 48), QPoint(341, 369));

constexpr const char* kFormatNames[] = {"Type1", "Type2", "Type3"};
// The order must match ItemAction, because list positions are compared with its values and stored
// as the action.
constexpr const char* kActionNames[] = {"None", "Goto", "Setting"};
// An item stores the position in this list as its setting, so reordering the names would change
// what existing forms call.
constexpr const char* kSystemFunctions[] = {"Disk Info.",  "Vibration",   "Backlight timer",
                                            "Key click",   "Date & Time", "System Information"};
enum ItemAction : int { ItemNone = 0, ItemGoto = 1, ItemSetting = 2 };
constexpr int kOneColumn = 0;

}  // namespace

// The span refers to a static array, so callers may keep it.
std::span<const char* const> SystemFunctionList() { return kSystemFunctions; }

// The password, like the texts, is edited as a copy, so Cancel leaves the form as it was. The
// handlers capture item by value because they outlive the loop.
CMenuSetupDlg::CMenuSetupDlg(CForm& form, CDravikDoc& document, QWidget* parent)
    : CDialog(kMenuSetupTemplate, parent), form(&form), document(&document), caption(form.m_strName),
      title(form.m_strTitle), menuFormat(static_cast<int>(form.m_nMenuFormat)), itemPrompts(form.m_astrItemPrompt),
      passwordOn(form.m_bPassword ? 1 : 0), password(PasswordOf(form))
{
    OnNotify(IDC_MENU_CAPTION, Notify::Changed, [this] { OnCaptionChange(); });
    OnNotify(IDC_MENU_TITLE, Notify::Changed, [this] { OnTitleOrFormatChange(); });
    OnNotify(IDC_MENU_FORMAT, Notify::SelChange, [this] { OnTitleOrFormatChange(); });
    for (int item = 0; item < kMenuItems; ++item) {
        OnNotify(IDC_MENU_ACTION + item, Notify::SelChange, [this, item] { OnActionChange(item); });
        OnNotify(IDC_MENU_PROMPT + item, Notify::Changed, [this] { RefreshPreview(); });
    }
    OnClicked(IDC_MENU_PASSWORD, [this] { OnPasswordCheck(); });
    OnClicked(IDC_MENU_PASSWORD_SETUP, [this] { OnPasswordSetup(); });
}

int CMenuSetupDlg::DoModal()
{
    const int result = CDialog::DoModal();
    // The preview is a child of the dialog's window, and Qt deletes children with their parent.
    // With the pointer cleared, the null checks hold again if the dialog is run a second time and
    // its controls are refilled.
    preview = nullptr;  // gone with the window
    return result;
}

BOOL CMenuSetupDlg::OnInitDialog()
{
    // Both kinds of list are filled before the base call, because the data exchange selects the
    // format by index.
    for (const char* name : kFormatNames) GetDlgItem(IDC_MENU_FORMAT).AddString(name);
    for (int item = 0; item < kMenuItems; ++item)
        for (const char* name : kActionNames) GetDlgItem(IDC_MENU_ACTION + item).AddString(name);
    CDialog::OnInitDialog();

    // Created after the base call, so change notices sent while the controls are first filled find
    // no preview and do nothing.
    preview = new CScreenPreview(static_cast<int>(form->m_nKind), document->m_bStatusBar,
                                 static_cast<int>(document->m_nCharWidth), static_cast<int>(document->m_nFontSize),
                                 document->m_strFontFace, document->m_nFontCharSet, GetWindow());
    preview->setGeometry(kPreviewRect);
    preview->setObjectName("preview");
    preview->show();
    preview->TitleLine().m_strText = title;
    preview->TitleLine().Render();
    preview->SetLayout(menuFormat);

    const auto& forms = document->m_FormList;
    for (int item = 0; item < kMenuItems; ++item) {
        const size_t i = static_cast<size_t>(item);
        GetDlgItem(IDC_MENU_ACTION + item).SetCurSel(static_cast<int>(form->m_anItemAction[i]));
        // This refills the target list and resets its selection, so the stored target can be
        // selected only after it.
        applyActionChange(item);
        CDlgItem target = GetDlgItem(IDC_MENU_TARGET + item);
        if (form->m_anItemAction[i] == ItemGoto) {
            // Stays -1 when the target form no longer exists, which shows an empty choice; OnOK
            // then stores 0.
            int selection = -1;
            for (size_t position = 0; position < forms.size() && selection < 0; ++position)
                if (forms[position]->m_nId == form->m_anItemTarget[i]) selection = static_cast<int>(position);
            target.SetCurSel(selection);
        } else if (form->m_anItemAction[i] == ItemSetting) {
            target.SetCurSel(static_cast<int>(form->m_anItemSetting[i]));
        }
    }
    FillFormTargetList(GetDlgItem(IDC_MENU_ESC), *document, form->m_nEscForm);

    OnCaptionChange();
    OnPasswordCheck();
    RefreshPreview();
    // Has to come after the loop: applyActionChange enables prompt and target by action alone, and
    // this takes items 9 and 0 back out where the screen has no room for them.
    UpdateLastItems();
    return TRUE;
}

void CMenuSetupDlg::DoDataExchange(CDataExchange& dx)
{
    DDX_Text(dx, IDC_MENU_CAPTION, caption);
    DDX_Text(dx, IDC_MENU_TITLE, title);
    DDX_CBIndex(dx, IDC_MENU_FORMAT, menuFormat);
    for (int item = 0; item < kMenuItems; ++item) DDX_Text(dx, IDC_MENU_PROMPT + item, itemPrompts[static_cast<size_t>(item)]);
    DDX_Check(dx, IDC_MENU_PASSWORD, passwordOn);
}

void CMenuSetupDlg::OnCaptionChange()
{
    // Copies from control to control without a data exchange, so the heading follows each
    // keystroke while the caption member waits for the next UpdateData.
    GetDlgItem(IDC_MENU_HEAD).SetWindowText(GetDlgItem(IDC_MENU_CAPTION).GetWindowText());
}

void CMenuSetupDlg::OnTitleOrFormatChange()
{
    if (!preview) return;  // the controls are being filled
    // UpdateLastItems reads the title and format members, so they have to be brought up to date
    // first.
    UpdateData(true);
    UpdateLastItems();
    RefreshPreview();
}

// UpdateLastItems need not run here: an item without room has its action list disabled, so the
// user cannot change its action.
void CMenuSetupDlg::OnActionChange(int item) { applyActionChange(item); }

// The item's prompt and target take input unless it does nothing; its target list offers
// what its action leads to.
void CMenuSetupDlg::applyActionChange(int item)
{
    const int action = GetDlgItem(IDC_MENU_ACTION + item).GetCurSel();
    GetDlgItem(IDC_MENU_PROMPT + item).EnableWindow(action != ItemNone);
    CDlgItem target = GetDlgItem(IDC_MENU_TARGET + item);
    target.EnableWindow(action != ItemNone);
    target.ResetContent();
    if (action == ItemGoto) {
        // Every form is added in document order, which lets OnOK turn the selected position back
        // into a form id. No target is preselected for a jump, whereas a setting starts on the
        // first function.
        for (const auto& each : document->m_FormList) target.AddString(each->m_strName);
        target.SetCurSel(-1);
    } else if (action == ItemSetting) {
        for (const char* name : kSystemFunctions) target.AddString(name);
        target.SetCurSel(0);
    }
    RefreshPreview();
}

void CMenuSetupDlg::RefreshPreview()
{
    if (!preview) return;
    UpdateData(true);
    preview->TitleLine().m_strText = title;
    preview->TitleLine().Render();
    preview->SetLayout(menuFormat);
    for (int item = 0; item < kMenuItems; ++item) {
        // An item set to "None" is drawn blank, but its prompt text stays in the edit box and is
        // still stored on OK.
        const bool shown = GetDlgItem(IDC_MENU_ACTION + item).GetCurSel() != ItemNone;
        preview->SetItemText(item, shown ? itemPrompts[static_cast<size_t>(item)] : CString());
    }
    preview->update();
}

// Items 9 and 0 fit the one-column screen only when the title and the status bar leave
// their rows free; a disabled item keeps what it holds.
void CMenuSetupDlg::UpdateLastItems()
{
    const bool columns = menuFormat != kOneColumn;
    const bool statusBar = document->m_bStatusBar != 0;
    // In one column, item 9 gives way only when title and status bar are both present, and item 0
    // when either is. With a title and no status bar, item 9 stays and item 0 goes; the other
    // formats keep both.
    const bool available[2] = {columns || !statusBar || title.IsEmpty(), columns || (!statusBar && title.IsEmpty())};
    for (int last = 0; last < 2; ++last) {
        const int item = 8 + last;
        const int action = GetDlgItem(IDC_MENU_ACTION + item).GetCurSel();
        // With room available, an item whose action is "None" or not listed still has prompt and
        // target disabled.
        const bool usable = available[last] && (action == ItemGoto || action == ItemSetting);
        GetDlgItem(IDC_MENU_ACTION + item).EnableWindow(available[last]);
        GetDlgItem(IDC_MENU_PROMPT + item).EnableWindow(usable);
        GetDlgItem(IDC_MENU_TARGET + item).EnableWindow(usable);
    }
}

void CMenuSetupDlg::OnPasswordCheck()
{
    GetDlgItem(IDC_MENU_PASSWORD_SETUP).EnableWindow(GetDlgItem(IDC_MENU_PASSWORD).GetCheck() != 0);
}

// Works on the dialog's copy of the password, which OnOK stores.
void CMenuSetupDlg::OnPasswordSetup() { EditPassword(password, *document, GetWindow()); }

void CMenuSetupDlg::OnOK()
{
    // Both checks come before the first write, so a refused caption leaves the form untouched and
    // the dialog open.
    if (!UpdateData(true)) return;
    if (!IsValidCaption(caption)) {
        AfxMessageBox(dlg_msg::kCaptionInvalid);
        return;
    }
    form->m_strName = caption;
    form->m_strTitle = title;
    form->m_nMenuFormat = static_cast<DWORD>(menuFormat);
    form->m_astrItemPrompt = itemPrompts;
    const auto& forms = document->m_FormList;
    // All ten items are stored, including those UpdateLastItems has disabled, so they are there
    // again when the title or format makes room.
    for (int item = 0; item < kMenuItems; ++item) {
        const size_t i = static_cast<size_t>(item);
        const int action = GetDlgItem(IDC_MENU_ACTION + item).GetCurSel();
        const int target = GetDlgItem(IDC_MENU_TARGET + item).GetCurSel();
        // An action this dialog does not list stays as stored.
        if (action < 0) continue;
        form->m_anItemAction[i] = static_cast<DWORD>(action);
        if (action == ItemGoto) {
            // The form's id is stored instead of its list position, with 0 for no selection. The
            // setting is cleared along with it, so an item carries either a target form or a
            // setting.
            form->m_anItemTarget[i] = target >= 0 && static_cast<size_t>(target) < forms.size() ? forms[static_cast<size_t>(target)]->m_nId : 0;
            form->m_anItemSetting[i] = 0;
        } else if (action == ItemSetting) {
            form->m_anItemTarget[i] = 0;
            // A system function the list does not offer keeps its number: the program still calls it.
            if (target >= 0) form->m_anItemSetting[i] = static_cast<DWORD>(target);
        } else {
            form->m_anItemTarget[i] = 0;
            form->m_anItemSetting[i] = 0;
        }
    }
    form->m_nEscForm = ChosenFormTarget(GetDlgItem(IDC_MENU_ESC), *document);
    form->m_bPassword = passwordOn ? TRUE : FALSE;
    // The password is stored whether or not the box is ticked; the flag above records the tick
    // separately.
    StorePassword(password, *form);
    EndDialog(IDOK);
}
