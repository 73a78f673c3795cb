// The indication selectors: "New..." makes an indication, "..." edits one, and every list of
// the dialog follows.
#include "designer/dialogs/indication_selectors.h"

#include "designer/dialogs/dialog_messages.h"
#include "designer/dialogs/error_indication_dlg.h"

// Keeps several drop-down lists in step with one working copy of the indications. In every list
// item 0 is "New..." and item k stands for working[k - 1], so an insertion or a changed caption is
// carried to all lists at the same item. Choices go straight into the host's members through
// stored pointers, while the indications stay private until the host calls WriteBack.
CIndicationSelectors::CIndicationSelectors(CDialog& host, const CDravikDoc& document)
    : host(host), working(CopyIndications(document.m_IndicationList))
{
}

void CIndicationSelectors::Add(int listId, int setupButtonId, DWORD& indicationId)
{
    // The address is kept, so the host's member must live as long as this object.
    selectors.push_back({listId, setupButtonId, &indicationId});
}

std::vector<CIndicationSelectors::Handler> CIndicationSelectors::Handlers()
{
    std::vector<Handler> handlers;
    for (size_t i = 0; i < selectors.size(); ++i) {
        // The handlers hold an index, not a reference, because a later Add may move the vector's
        // elements. They also hold this, so the object must stay where it is. Selectors added
        // after this call get no handlers.
        handlers.push_back({selectors[i].listId, Notify::SelChange, [this, i] { onSelChange(selectors[i]); }});
        handlers.push_back({selectors[i].buttonId, Notify::Clicked, [this, i] { onSetup(selectors[i]); }});
    }
    return handlers;
}

void CIndicationSelectors::Open()
{
    for (Selector& selector : selectors) {
        CDlgItem list = host.GetDlgItem(selector.listId);
        list.ResetContent();
        list.AddString(dlg_msg::kNewIndicationItem);
        // Item 1, the first indication, is the fallback when no record has the stored number.
        int shown = 1;
        for (size_t i = 0; i < working.size(); ++i) {
            list.AddString(working[i]->m_strCaption);
            if (working[i]->m_nId == *selector.indicationId) shown = static_cast<int>(i) + 1;
        }
        show(selector, shown);
    }
}

void CIndicationSelectors::SetOptionOn(int listId, bool on)
{
    for (Selector& selector : selectors) {
        if (selector.listId != listId) continue;
        selector.optionOn = on;
        updateButton(selector);
    }
}

// Item k (1 or more) stands for the working indication at k - 1; nothing shown stores 0.
void CIndicationSelectors::show(Selector& selector, int item)
{
    CDlgItem list = host.GetDlgItem(selector.listId);
    list.SetCurSel(item);
    // Read back because the requested item may not exist: with an empty working copy there is no
    // item 1, and the stored number then follows what the list really shows.
    item = list.GetCurSel();
    *selector.indicationId = item >= 1 ? working[static_cast<size_t>(item - 1)]->m_nId : 0;
    updateButton(selector);
}

void CIndicationSelectors::updateButton(const Selector& selector)
{
    const int item = host.GetDlgItem(selector.listId).GetCurSel();
    host.GetDlgItem(selector.buttonId).EnableWindow(item >= 1 && selector.optionOn);
}

void CIndicationSelectors::onSelChange(Selector& selector)
{
    const int item = host.GetDlgItem(selector.listId).GetCurSel();
    if (item != 0) {
        show(selector, item);
        return;
    }
    const FreeSlot slot = NewIndicationSlot(working);
    auto indication = NewIndication(slot.number);
    CErrorIndicationDlg dialog(*indication);
    if (dialog.DoModal() != IDOK) {
        // Nothing was inserted yet, so giving up only moves the selector from "New..." to the
        // first indication.
        show(selector, 1);
        return;
    }
    const int newItem = static_cast<int>(slot.position) + 1;
    // The captions go into the lists before the record is moved into the vector, since indication
    // is empty afterwards. A slot at position 2 becomes item 3 everywhere.
    for (const Selector& each : selectors) host.GetDlgItem(each.listId).InsertString(newItem, indication->m_strCaption);
    working.insert(working.begin() + static_cast<std::ptrdiff_t>(slot.position), std::move(indication));
    show(selector, newItem);
}

void CIndicationSelectors::onSetup(Selector& selector)
{
    const int item = host.GetDlgItem(selector.listId).GetCurSel();
    if (item < 1) return;
    CIndication& indication = *working[static_cast<size_t>(item - 1)];
    const CString before = indication.m_strCaption;
    // The dialog edits the working record itself, so the lists need work only when the caption
    // differs.
    if (CErrorIndicationDlg(indication).DoModal() != IDOK || indication.m_strCaption == before) return;
    for (const Selector& each : selectors) {
        CDlgItem list = host.GetDlgItem(each.listId);
        // Replacing an item can drop the selection. Deletion and insertion use the same place, so
        // the saved item number still names the same indication.
        const int shown = list.GetCurSel();
        list.DeleteString(item);
        list.InsertString(item, indication.m_strCaption);
        list.SetCurSel(shown);
    }
}
