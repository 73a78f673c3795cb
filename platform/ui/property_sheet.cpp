// The property sheet: its tabs and buttons, pages made on first show, checks on leaving a
// page, and write-back on OK.
#include "platform/ui/property_sheet.h"

#include "platform/ui/text_codec.h"

#include <QSignalBlocker>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>

namespace {

constexpr int kMargin = 7;          // dialog units around the tabs and the buttons
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 14;
constexpr int kButtonGap = 4;

}  // namespace

void CPropertyPage::OnCancel()
{
    // m_pSheet stays null until AddPage, so a page used outside a sheet ignores Escape here.
    if (m_pSheet) m_pSheet->OnCancel();
}

// SheetTemplate is the first base, so layout is already built when CDialog receives it. The
// buttons carry only their size; OnInitDialog gives them their places.
CPropertySheet::CPropertySheet(const char* caption)
    : SheetTemplate{{{IDOK, ControlKind::DefPushButton, 0, 0, kButtonWidth, kButtonHeight, "OK"},
                     {IDCANCEL, ControlKind::PushButton, 0, 0, kButtonWidth, kButtonHeight, "Cancel"},
                     {ID_APPLY_NOW, ControlKind::PushButton, 0, 0, kButtonWidth, kButtonHeight, "Apply", CS_DISABLED}},
                    {0, caption, 0, 0, {}}},
      CDialog(layout)
{
    layout.controls = controls;
}

// Add pages before the sheet opens: OnInitDialog makes the tabs once, and a tab's index must equal
// the page's index in m_pages.
void CPropertySheet::AddPage(CPropertyPage* page)
{
    page->m_pSheet = this;
    m_pages.push_back(page);
}

BOOL CPropertySheet::OnInitDialog()
{
    // The tabs take the largest page; the buttons sit below them, on the right.
    QSize page;
    for (const CPropertyPage* each : m_pages) {
        const QRect size = DialogUnitsToPixels(0, 0, each->Template().width, each->Template().height);
        // Width and height grow separately: pages of 200x100 and 150x120 make room for 200x120.
        page = page.expandedTo(size.size());
    }
    const QRect margin = DialogUnitsToPixels(kMargin, kMargin, kButtonWidth, kButtonHeight);
    const QRect gap = DialogUnitsToPixels(0, 0, kButtonGap, kButtonGap);

    m_pTabs = new QTabWidget(GetWindow());
    m_pTabs->setUsesScrollButtons(true);
    // Each tab starts as an empty widget; activate() builds the page inside it on first show.
    for (const CPropertyPage* each : m_pages)
        m_pTabs->addTab(new QWidget(), platform::ui::ToQString(CString(each->Template().caption)));
    const int frame = 2 * m_pTabs->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, m_pTabs) + 2;
    const QSize tabs(page.width() + frame, page.height() + frame + m_pTabs->tabBar()->sizeHint().height());
    m_pTabs->setGeometry(QRect(margin.topLeft(), tabs));
    m_pTabs->show();

    const QSize button = margin.size();
    const int buttonsY = margin.y() + tabs.height() + gap.height();
    const int width = margin.x() * 2 + tabs.width();
    int x = width - margin.x() - button.width();
    // Placed from the right edge leftwards, so the row reads OK, Cancel, Apply.
    for (int id : {ID_APPLY_NOW, IDCANCEL, IDOK}) {
        GetDlgItem(id).MoveWindow(QRect(QPoint(x, buttonsY), button));
        x -= button.width() + gap.width();
    }
    GetWindow()->setFixedSize(width, buttonsY + button.height() + margin.y());

    // Connected only after the tabs are in, because QTabWidget already reports a change when its
    // first tab is added. The first page is then activated explicitly.
    QObject::connect(m_pTabs, &QTabWidget::currentChanged, m_pTabs, [this](int index) { onTabChanged(index); });
    if (!m_pages.empty()) activate(0);
    return TRUE;
}

bool CPropertySheet::SetActivePage(int index)
{
    if (!m_pTabs || index < 0 || index >= GetPageCount()) return false;
    m_pTabs->setCurrentIndex(index);
    // The slot runs inside setCurrentIndex, so m_nActive already tells whether the old page let
    // go.
    return m_nActive == index;
}

void CPropertySheet::onTabChanged(int index)
{
    if (index == m_nActive) return;
    if (!activate(index)) {
        // Qt has switched the tab by now, so a refusal has to switch it back, without reporting
        // that as another change.
        const QSignalBlocker blocker(m_pTabs);
        m_pTabs->setCurrentIndex(m_nActive);
    }
}

// The old page is asked first; if it refuses, nothing has been created or changed. An index of -1
// means no page is shown yet and there is nobody to ask.
bool CPropertySheet::activate(int index)
{
    if (m_nActive >= 0 && !GetPage(m_nActive)->OnKillActive()) return false;
    CPropertyPage* page = GetPage(index);
    if (!page->IsRunning()) page->CreateChild(m_pTabs->widget(index));
    page->OnSetActive();
    m_nActive = index;
    const QSignalBlocker blocker(m_pTabs);
    m_pTabs->setCurrentIndex(index);
    return true;
}

void CPropertySheet::OnOK()
{
    // Only the shown page needs checking here, as the others passed their checks when they were
    // left. No page writes back before this one has passed.
    if (m_nActive >= 0 && !GetPage(m_nActive)->OnKillActive()) return;
    for (CPropertyPage* page : m_pages)
        if (page->IsRunning()) page->OnOK();
    EndDialog(IDOK);
}

void CPropertySheet::OnDestroy()
{
    // The pages' windows sit in the tabs, which the sheet's window is about to delete.
    for (CPropertyPage* page : m_pages) page->DestroyWindow();
    m_pTabs = nullptr;
    // Without this reset, the next opening would ask a page without a window to check its values.
    m_nActive = -1;
}
