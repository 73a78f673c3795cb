// Working copies of the project's indications.
#include "designer/dialogs/indication_list.h"

#include "designer/dialogs/dialog_messages.h"

// Copies indications record by record, so a dialog can edit its list without touching the
// project's. A new record takes its number and place from NewIndicationSlot.
IndicationList CopyIndications(const IndicationList& list)
{
    IndicationList copy;
    for (const auto& indication : list) copy.push_back(std::make_unique<CIndication>(*indication));
    return copy;
}

FreeSlot NewIndicationSlot(const IndicationList& list) { return FreeListSlot(list, 0); }

std::unique_ptr<CIndication> NewIndication(DWORD number)
{
    auto indication = std::make_unique<CIndication>(DefaultIndication());
    indication->m_nId = number;
    indication->m_strCaption.Format(dlg_msg::kNewIndicationCaptionFormat, static_cast<int>(number));
    return indication;
}

void ReplaceProjectIndications(CDravikDoc& document, const IndicationList& working)
{
    // Copying once more keeps the document and the dialog from sharing records.
    document.m_IndicationList = CopyIndications(working);
}
