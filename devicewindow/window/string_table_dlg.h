// CStringTableDlg: the string-table editor: a list of the runtime's messages kept in a string
// file and a define file, and the C arrays generated from them (records and a font).
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>

#include "devicewindow/device/string_table.h"
#include "platform/ui/dialog.h"

class QAction;
class QMenu;
class QPoint;
class QTreeWidget;

inline constexpr int IDD_STRING_TABLE = 12043;
inline constexpr int IDC_STRING_LIST = 12045;
// Menu 12044's commands.
inline constexpr int ID_FILE_LOAD = 32783;
inline constexpr int ID_FILE_SAVE = 32779;
inline constexpr int ID_FILE_BUILD_TABLE = 32780;
inline constexpr int ID_FILE_BUILD_FONT = 32781;
inline constexpr int ID_FILE_EXIT = 2;
inline constexpr int ID_EDIT_INSERT_BEFORE = 32774;
inline constexpr int ID_EDIT_INSERT_AFTER = 32775;
inline constexpr int ID_EDIT_MODIFY = 32776;
inline constexpr int ID_EDIT_DELETE = 32777;

// Files are named without folders, as the user chose them; they live in the working folder,
// the folder of the file chosen last (at first the current folder). The process's current
// folder is left alone: the runtime's tasks run meanwhile.
class CStringTableDlg : public CDialog {
public:
    explicit CStringTableDlg(QWidget* parent = nullptr);
    ~CStringTableDlg() override;

    // A menu command as the user gives it, while the dialog runs.
    void Command(int id);
    QAction* CommandAction(int id) const;
    QMenu* EditMenu() const { return editMenu_; }
    QTreeWidget* List() const;

    const mimbrel::StringTable& Table() const { return table_; }
    int SelectedItem() const { return selected_; }
    void SelectItem(int index);
    const std::string& StringFileName() const { return stringFile_; }
    const std::string& DefineFileName() const { return defineFile_; }
    const std::string& WorkFolder() const { return folder_; }

protected:
    BOOL OnInitDialog() override;
    void OnCancel() override;

private:
    void BuildMenu();
    void SetUpList();
    void FillList();
    void ShowContextMenu(const QPoint& at);
    // Yes saves first, No goes on; false: stop (Cancel, or the save did not happen).
    bool OfferToSave();

    void OnLoad();
    bool OnSave();
    void OnBuildStringTable();
    void OnBuildFont();
    void OnExit();
    void OnInsert(bool after);
    void OnModify();
    void OnDelete();

    std::string PathOf(const std::string& name) const;
    // The chosen path: its folder becomes the working folder; nothing when cancelled.
    std::optional<std::string> AskFile(bool save, const char* title, const char* filter, const std::string& name,
                                       const std::string& folder);
    int CharSet() const;

    mimbrel::StringTable table_;
    int selected_ = -1;
    std::string stringFile_;
    std::string defineFile_;
    std::string folder_;
    QMenu* editMenu_ = nullptr;
    std::map<int, QAction*> actions_;
};
