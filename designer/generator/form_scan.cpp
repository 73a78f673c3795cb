// Input routine flags, reader use and port use from the project's forms.
#include "designer/generator/form_scan.h"

#include "designer/project/document.h"

namespace {

// Walks the project's forms once, setting the document's input routine flags and noting port use,
// then derives reader use and the ports to open at start. Flags are only set here, so one left
// from an earlier build would count again; GenerateProgram clears them before the scan.
enum InputSource : DWORD { KeypadAndReader = 0, KeypadOnly = 1, ReaderOnly = 2, DateAndTime = 3 };

void scanActions(CDravikDoc& doc, const CForm& form, FormScanResult& result)
{
    for (const CFormAction& action : form.m_Actions) {
        if (action.m_nKind == ActionInput) {
            switch (action.m_nInputSource) {
            case KeypadAndReader: doc.m_bInputBUsed = TRUE; break;
            case KeypadOnly:
            case DateAndTime: doc.m_bInputKUsed = TRUE; break;
            case ReaderOnly: doc.m_bInputSUsed = TRUE; break;
            default: break;
            }
        } else if (action.m_nKind == ActionOutput || action.m_nKind == ActionImport) {
            // An action names port 1 to 4 as 0 to 3; anything else names no port.
            if (action.m_nLinkPort < kLinkPortCount) result.portUsed[action.m_nLinkPort] = true;
        }
    }
}

}  // namespace

FormScanResult ScanForms(CDravikDoc& doc)
{
    FormScanResult result;
    bool optionMenuReads = false;
    for (const auto& form : doc.m_FormList) {
        switch (form->m_nKind) {
        case ActionForm: scanActions(doc, *form, result); break;
        case MenuForm:
        case OptionMenuForm:
            // A password menu needs the keypad input and print line routines even if no action
            // asks for them.
            if (form->m_bPassword) {
                doc.m_bInputKUsed = TRUE;
                doc.m_bPrintLineUsed = TRUE;
            }
            // Kept apart from the flags because an option menu counts as reader use without asking
            // for an input routine.
            if (form->m_nKind == OptionMenuForm && form->m_nOptionSelect != 0 && form->m_nOptionInputSource != 0)
                optionMenuReads = true;
            break;
        default: break;
        }
    }
    // Only complete after the loop, since the last form can still set a flag; keypad input alone
    // does not count.
    result.readerUse = doc.m_bInputBUsed || doc.m_bInputSUsed || optionMenuReads;
    for (int port = 0; port < kLinkPortCount; ++port)
        result.openAtStart[port] = result.portUsed[port] && doc.m_anPortConnect[port] == 0;
    return result;
}
