// CMenuSetupDlg: the editor of a Menu form: caption, title, layout, the ten items (prompt,
// None/Goto/Setting and its target), the ESC target and the password, with a preview of the
// terminal screen that follows every edit. Writes the form only on OK.
#pragma once

#include "designer/dialogs/password_block.h"
#include "designer/project/document.h"
#include "platform/ui/dialog.h"

#include <array>

class CScreenPreview;

inline constexpr int IDC_MENU_HEAD = 1040;  // repeats the caption above the preview
inline constexpr int IDC_MENU_CAPTION = 1041;
inline constexpr int IDC_MENU_TITLE = 1042;
inline constexpr int IDC_MENU_FORMAT = 1043;
inline constexpr int IDC_MENU_ESC = 1044;
inline constexpr int IDC_MENU_PASSWORD = 1045;
inline constexpr int IDC_MENU_PASSWORD_SETUP = 1046;
inline constexpr int IDC_MENU_PROMPT = 1050;  // + item index 0 to 9 (keys 1 to 9, 0)
inline constexpr int IDC_MENU_ACTION = 1060;  // + item index
inline constexpr int IDC_MENU_TARGET = 1070;  // + item index

inline constexpr int kMenuSetupDialogId = 136;

// The Setting action's system functions, by the index the form stores.
std::span<const char* const> SystemFunctionList();

class CMenuSetupDlg : public CDialog {
public:
    CMenuSetupDlg(CForm& form, CDravikDoc& document, QWidget* parent = nullptr);

    int DoModal() override;
    CScreenPreview* Preview() const { return preview; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override;

private:
    void OnCaptionChange();
    void OnTitleOrFormatChange();
    void OnActionChange(int item);
    void RefreshPreview();
    void OnPasswordCheck();
    void OnPasswordSetup();
    void UpdateLastItems();
    void applyActionChange(int item);

    CForm* form;
    CDravikDoc* document;
    CString caption;
    CString title;
    int menuFormat;
    std::array<CString, kMenuItems> itemPrompts;
    int passwordOn;
    PasswordBlock password;
    CScreenPreview* preview = nullptr;  // owned by the dialog's window
};
