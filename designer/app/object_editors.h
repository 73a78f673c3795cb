// The editors the tree and the New Object commands open, by object kind. The dialogs that
// edit forms, data files, Rodu Duvor objects and the start-up settings install themselves
// here; a kind without an editor tells the user so.
#pragma once

#include "designer/project/document.h"

#include <array>
#include <functional>

struct ObjectEditors {
    // Each returns IDOK when the object now holds the user's settings, else anything else
    // and leaves the object as it was.
    std::array<std::function<int(CForm&, CDravikDoc&)>, kLastFormKind + 1> form;
    std::function<int(CDataFile&, CDravikDoc&)> dataFile;
    std::function<int(CDataMagic&, CDravikDoc&)> dataMagic;
    std::function<int(CDravikDoc&)> startup;
    // Tools > Convert Table and View > Variable Table over the project.
    std::function<int(CDravikDoc&)> convertTable;
    std::function<int(CDravikDoc&)> variableTable;
    // The Key define dialog over a key value: IDOK when confirmed, the value then chosen.
    // For the key of P1, P2 or P3 programmableKey is that key's own value (21 to 23), and
    // the other two are refused; 0 for any other key.
    std::function<int(DWORD& keyValue, DWORD programmableKey)> keyDefine;
};

// The process-wide set.
ObjectEditors& Editors();

// The editor's name for the "not available" messages.
const char* FormEditorName(DWORD kind);
inline constexpr const char* kDataFileEditorName = "Data File Setup";
inline constexpr const char* kDataMagicEditorName = "Rodu Duvor Setup";
inline constexpr const char* kStartupEditorName = "Startup";
inline constexpr const char* kKeyDefineEditorName = "Key define";
