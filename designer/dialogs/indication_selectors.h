// The indication selectors of a dialog: drop-down lists with "New..." first and then the
// indications of a working copy of the project's list, each with a "..." button that edits
// the indication it shows in the Error Indication dialog.
//
// A host declares its selectors in its constructor (Add), binds Handlers() there too, calls
// Open() from OnInitDialog and, once confirmed, WriteBack() to replace the project's list.
#pragma once

#include "designer/dialogs/indication_list.h"
#include "platform/ui/dialog.h"

#include <functional>
#include <vector>

class CIndicationSelectors {
public:
    CIndicationSelectors(CDialog& host, const CDravikDoc& document);

    // A selector: its list, its "..." button and the host's member that stores the number of
    // the indication it shows.
    void Add(int listId, int setupButtonId, DWORD& indicationId);

    struct Handler {
        int id;
        Notify code;
        std::function<void()> run;
    };
    // The notifications of the lists and buttons, for the host's message map.
    std::vector<Handler> Handlers();

    // Fills the lists and shows each selector's indication; a number that no indication has
    // becomes the Default indication's.
    void Open();
    // For a selector that belongs to an option check box: its "..." button is enabled only
    // while the option is ticked.
    void SetOptionOn(int listId, bool on);

    const IndicationList& Working() const { return working; }
    void WriteBack(CDravikDoc& document) const { ReplaceProjectIndications(document, working); }

private:
    struct Selector {
        int listId;
        int buttonId;
        DWORD* indicationId;
        bool optionOn = true;
    };
    void onSelChange(Selector& selector);
    void onSetup(Selector& selector);
    void show(Selector& selector, int item);
    void updateButton(const Selector& selector);

    CDialog& host;
    IndicationList working;
    std::vector<Selector> selectors;
};
