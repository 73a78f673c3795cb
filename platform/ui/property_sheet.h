// CPropertySheet and CPropertyPage: a modal dialog of tabbed pages. A page's window and
// controls are made when the page is first shown; leaving a page checks its values; OK lets
// every page that was shown write back, so a page never shown writes nothing.
#pragma once

#include "platform/ui/dialog.h"

#include <vector>

class CPropertySheet;
class QTabWidget;

inline constexpr int ID_APPLY_NOW = 0x3021;

class CPropertyPage : public CDialog {
public:
    // The template's caption is the page's tab caption.
    explicit CPropertyPage(const DialogTemplate& pageTemplate) : CDialog(pageTemplate) {}

protected:
    // The page becomes the shown one.
    virtual BOOL OnSetActive() { return TRUE; }
    // The page is left (another tab, or OK): takes the controls' values with their checks;
    // FALSE keeps the page shown.
    virtual BOOL OnKillActive() { return UpdateData(TRUE); }
    // OK on the sheet, for every page that was shown, once the page left has passed its
    // checks: the page writes its values back.
    void OnOK() override {}
    // Escape inside the page cancels the sheet.
    void OnCancel() override;

private:
    friend class CPropertySheet;
    CPropertySheet* m_pSheet = nullptr;
};

namespace platform::ui::detail {
// Holds the sheet's template, so that it exists before the dialog base that refers to it.
struct SheetTemplate {
    std::vector<DialogControl> controls;
    DialogTemplate layout;
};
}  // namespace platform::ui::detail

class CPropertySheet : private platform::ui::detail::SheetTemplate, public CDialog {
public:
    explicit CPropertySheet(const char* caption = "");

    // The pages, in tab order; not owned, and they must outlive DoModal.
    void AddPage(CPropertyPage* page);

    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CPropertyPage* GetPage(int index) const { return m_pages.at(static_cast<size_t>(index)); }
    int GetActiveIndex() const { return m_nActive; }
    CPropertyPage* GetActivePage() const { return m_nActive < 0 ? nullptr : GetPage(m_nActive); }
    // As a click on the page's tab: the page left checks its values first. False when it
    // refused and stays shown.
    bool SetActivePage(int index);
    QTabWidget* TabControl() const { return m_pTabs; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnDestroy() override;

private:
    friend class CPropertyPage;
    void onTabChanged(int index);
    bool activate(int index);

    std::vector<CPropertyPage*> m_pages;
    QTabWidget* m_pTabs = nullptr;  // owned by the window
    int m_nActive = -1;
};
