// CDialog: a modal dialog declared by a table of controls in dialog units, with handlers
// bound to control ids and data exchange between controls and members.
#pragma once

#include "platform/archive/cstring.h"
#include "platform/types/types.h"
#include "platform/ui/message_box.h"

#include <QPixmap>
#include <QRect>

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <utility>
#include <vector>

class QButtonGroup;
class QDialog;
class QString;
class QWidget;

inline constexpr int IDC_STATIC = -1;

enum class ControlKind {
    Static,         // a text label
    Edit,
    PushButton,
    DefPushButton,  // the button Enter presses
    CheckBox,
    RadioButton,    // a run of radios from one with CS_GROUP up to the next CS_GROUP is one group
    GroupBox,       // a frame with a caption drawn behind its neighbours
    ComboBox,       // a drop-down list; with CS_EDITABLE the user may type
    ListBox,
    ListControl,    // a list with columns (report view)
    Picture,        // shows a pixmap
    UpDown,         // arrows that step the integer in the control before it (its buddy edit)
    Progress,       // a progress bar
};

// Style bits of a control.
inline constexpr DWORD CS_GROUP = 0x1;      // starts a radio group
inline constexpr DWORD CS_DISABLED = 0x2;
inline constexpr DWORD CS_HIDDEN = 0x4;
inline constexpr DWORD CS_MULTILINE = 0x8;
inline constexpr DWORD CS_PASSWORD = 0x10;
inline constexpr DWORD CS_READONLY = 0x20;
inline constexpr DWORD CS_EDITABLE = 0x40;
inline constexpr DWORD CS_SORT = 0x80;
inline constexpr DWORD CS_CENTER = 0x100;   // centred static text
inline constexpr DWORD CS_NUMBER = 0x200;   // an edit that takes typed digits only
inline constexpr DWORD CS_BORDER = 0x400;   // a static text in a sunken frame

// One control of a dialog: geometry in dialog units, as the dialog templates give it.
struct DialogControl {
    int id = IDC_STATIC;
    ControlKind kind = ControlKind::Static;
    int x = 0, y = 0, w = 0, h = 0;
    const char* text = "";
    DWORD style = 0;
};

struct DialogTemplate {
    int id = 0;
    const char* caption = "";
    int width = 0, height = 0;  // dialog units
    std::span<const DialogControl> controls;
};

// Notifications a handler can be bound to.
enum class Notify { Clicked, Changed, SelChange, DblClk };

// Dialog units to pixels with the dialog font's average character width and height.
QRect DialogUnitsToPixels(int x, int y, int w, int h);

// A control of a running dialog, by id; operations on a missing control do nothing.
class CDlgItem {
public:
    CDlgItem() = default;
    explicit CDlgItem(QWidget* widget) : m_widget(widget) {}

    bool IsValid() const { return m_widget != nullptr; }
    QWidget* widget() const { return m_widget; }

    void SetWindowText(const CString& text);
    CString GetWindowText() const;
    // The same with Unicode text, for texts that are not in the document's code page.
    void SetWindowTextW(const QString& text);
    QString GetWindowTextW() const;
    int GetCheck() const;
    void SetCheck(int check);
    void EnableWindow(bool enable = true);
    bool IsWindowEnabled() const;
    void ShowWindow(bool show);
    bool IsWindowVisible() const;
    void MoveWindow(const QRect& pixels);
    void SetFocus();
    // An edit holds at most maxBytes bytes of the document's code page, whole characters:
    // what typing or pasting would put beyond them is left out, and a text set from the
    // program, the one there now included, is cut to them.
    void LimitText(int maxBytes);

    // List box, combo box and list control rows.
    int AddString(const CString& text);
    int InsertString(int index, const CString& text);
    int AddStringW(const QString& text);
    int InsertStringW(int index, const QString& text);
    int DeleteString(int index);
    void ResetContent();
    int GetCount() const;
    int GetCurSel() const;
    void SetCurSel(int index);
    CString GetText(int index) const;
    QString GetTextW(int index) const;
    int FindStringExact(const CString& text) const;

    // List control columns and cells.
    void InsertColumn(int column, const CString& heading, int widthPixels);
    void SetItemText(int row, int column, const CString& text);
    CString GetItemText(int row, int column) const;

    void SetPicture(const QPixmap& pixmap);

    // Up-down and progress controls. An up-down's position is its buddy's number, clamped
    // into the range; text that is no number leaves the last position.
    void SetRange(int minValue, int maxValue);
    void SetPos(int pos);
    int GetPos() const;

    // What a user's action does: press the button, type the text, choose the row; the
    // dialog's handlers run as for the real input. Tests drive dialogs with these.
    void Click();
    void UserType(const CString& text);
    void UserSelect(int index);

private:
    QWidget* m_widget = nullptr;
};

class CDialog;

// Moves values between the controls and the members (UpdateData). A failed check shows
// its message, puts the focus on the control and stops the exchange.
class CDataExchange {
public:
    CDataExchange(CDialog& dialog, bool saveAndValidate) : m_dialog(dialog), m_bSaveAndValidate(saveAndValidate) {}

    CDialog& dialog() const { return m_dialog; }
    bool saving() const { return m_bSaveAndValidate; }
    bool failed() const { return m_bFailed; }
    int lastControl() const { return m_lastControl; }
    void setLastControl(int id) { m_lastControl = id; }
    void Fail(const CString& message);

private:
    CDialog& m_dialog;
    bool m_bSaveAndValidate;
    bool m_bFailed = false;
    int m_lastControl = 0;
};

void DDX_Text(CDataExchange& dx, int id, CString& value);
void DDX_Text(CDataExchange& dx, int id, int& value);
void DDX_Text(CDataExchange& dx, int id, DWORD& value);
void DDX_Check(CDataExchange& dx, int id, int& value);
// The index of the checked radio in the group that starts at id; -1 when none is.
void DDX_Radio(CDataExchange& dx, int id, int& value);
void DDX_CBIndex(CDataExchange& dx, int id, int& value);
void DDX_LBIndex(CDataExchange& dx, int id, int& value);
void DDV_MaxChars(CDataExchange& dx, const CString& value, int maxChars);
void DDV_MinMaxInt(CDataExchange& dx, int value, int minValue, int maxValue);
void DDV_MinMaxUInt(CDataExchange& dx, DWORD value, DWORD minValue, DWORD maxValue);

class CDialog {
public:
    explicit CDialog(const DialogTemplate& dialogTemplate, QWidget* parent = nullptr);
    CDialog(const CDialog&) = delete;
    CDialog& operator=(const CDialog&) = delete;
    virtual ~CDialog();

    // Creates the window and its controls, runs OnInitDialog and the dialog; the result of
    // EndDialog (IDCANCEL when the dialog was closed otherwise). The controls exist only
    // while it runs.
    virtual int DoModal();
    // Modeless: creates the window (hidden) and its controls and runs OnInitDialog; false
    // when it already exists. The window lives until DestroyWindow or the destructor; OK and
    // Cancel only hide it.
    bool Create();
    // As a child of parent (a property page in its sheet): creates the window and its
    // controls at the parent's origin, shows it and runs OnInitDialog; false when it exists.
    bool CreateChild(QWidget* parent);
    void DestroyWindow();
    void EndDialog(int result);
    // saveAndValidate: controls to members with checks; else members to controls.
    bool UpdateData(bool saveAndValidate = true);

    CDlgItem GetDlgItem(int id) const;
    const DialogTemplate& Template() const { return m_template; }
    QWidget* GetWindow() const;
    bool IsRunning() const { return m_window != nullptr; }
    // EndDialog was called since the window was made: a modal run is over once its caller
    // regains control.
    bool HasEnded() const { return m_bEnded; }

    // Runs with the dialog open instead of the event loop: tests drive the controls and
    // end the dialog. Returns the previous hook; an empty hook restores the event loop.
    using ModalHook = std::function<void(CDialog&)>;
    static ModalHook SetModalHook(ModalHook hook);

    // The radio buttons of the group that starts at id, in table order.
    std::vector<int> RadioGroup(int id) const;

    // Puts a control of the dialog's own class in the place of the table's control with that
    // id, while the dialog runs (in OnInitDialog): same geometry, state, text and
    // notifications. The dialog's window owns it; null when the table has no such control.
    template <typename Control, typename... Args>
    Control* SubclassDlgItem(int id, Args&&... args)
    {
        auto* control = new Control(std::forward<Args>(args)...);
        if (replaceControl(id, control)) return control;
        delete control;
        return nullptr;
    }

protected:
    // The text shown for a caption or control text of the table; by default the bytes in the
    // document's code page. Dialogs with texts of their own (translated ones) override it.
    virtual QString TemplateText(const char* text) const;

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    virtual void DoDataExchange(CDataExchange& dx);
    // The window is about to be destroyed, its controls still there.
    virtual void OnDestroy() {}

    // The message map: binds a handler to a control's notification.
    void OnNotify(int id, Notify code, std::function<void()> handler);
    void OnClicked(int id, std::function<void()> handler) { OnNotify(id, Notify::Clicked, std::move(handler)); }

private:
    class Window;
    void createWindow(QWidget* parent);
    void createControls();
    QWidget* createControl(const DialogControl& control);
    bool replaceControl(int id, QWidget* control);
    void route(int id, Notify code);

    const DialogTemplate& m_template;
    QWidget* m_pParent;
    std::unique_ptr<Window> m_window;
    std::map<int, QWidget*> m_controls;
    std::vector<QButtonGroup*> m_radioGroups;  // owned by the window
    std::map<std::pair<int, Notify>, std::function<void()>> m_handlers;
    int m_nResult = IDCANCEL;
    bool m_bEnded = false;
};
