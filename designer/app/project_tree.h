// CBracketFrame: the project tree pane, every object of the project under its group, from
// which objects are opened for editing, created and deleted.
#pragma once

#include "designer/project/document.h"

#include <QTreeWidget>

#include <array>
#include <functional>

class CMainFrame;

// The tree control: reports double-clicks and right-button presses to the pane.
class CProjectTreeCtrl : public QTreeWidget {
public:
    std::function<void(QPoint)> onDoubleClick;
    std::function<void(QPoint)> onRightButtonDown;

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};

class CBracketFrame : public QWidget {
public:
    enum SelectionState { GroupSelected = 0, StartupSelected = 1, ObjectSelected = 3 };
    // The seven groups, in the order the pane keeps their items.
    enum Group { DataFileGroup, MenuFormGroup, ActionFormGroup, TransFormGroup, DMFormGroup, OptionMenuFormGroup,
                 DataMagicGroup, GroupCount };

    CBracketFrame(CMainFrame& frame, CDravikDoc& doc, QWidget* parent = nullptr);

    // Builds the tree from the document.
    void OnInitialUpdate();

    // The popup menu's commands and their enabling.
    bool IsCommandEnabled(int id) const;
    void OnCommand(int id);
    void NewInGroup();
    void EditSelected();
    void DeleteSelected();

    // In the group of kind, the first item named oldName takes newName.
    void RenameFormItem(int kind, const CString& oldName, const CString& newName);

    QTreeWidgetItem* GroupItem(Group group) const { return m_hGroups[group]; }
    static Group GroupOfFormKind(DWORD kind);
    CProjectTreeCtrl& Tree() { return m_tree; }
    int SelectionStateValue() const { return m_nSelectState; }

    // Runs instead of showing the popup menu: receives the enabled state of New, Edit and
    // Delete and returns the chosen command id, 0 for none. Returns the previous hook.
    using PopupHook = std::function<int(bool newEnabled, bool editEnabled, bool deleteEnabled)>;
    static PopupHook SetPopupHook(PopupHook hook);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Records the hit item; false when the point hits none.
    bool selectAt(QPoint point);
    void showPopup(QPoint point);
    CForm* selectedForm() const;
    template <typename List>
    typename List::value_type::pointer selectedObject(const List& list) const;
    int occurrenceOfSelected() const;
    void editForm(CForm& form);
    void invalidateCell(const CForm& form);

    CMainFrame& m_frame;
    CDravikDoc& m_doc;
    int m_bInitialized = 0;
    int m_nSelectState = GroupSelected;
    CString m_strSelectLabel;
    QTreeWidgetItem* m_hSelectItem = nullptr;
    std::array<QTreeWidgetItem*, GroupCount> m_hGroups{};
    CProjectTreeCtrl m_tree;
};
