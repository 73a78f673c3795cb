// What the document asks of the user interface: message boxes, the file dialogs, and the
// views and main window it keeps informed. The shell fills it with Qt; tests script it.
#pragma once

#include "platform/archive/cstring.h"
#include "platform/types/types.h"

#include <optional>

class DocumentPrompts {
public:
    enum Buttons { ButtonsOK, ButtonsYesNo };
    enum Answer { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

    struct FileDialog {
        bool save = true;             // save dialog, else open dialog
        CString defaultExtension;     // ".dvp": added when the user types none
        CString fileName;             // proposed file name (may be empty)
        CString initialFolder;
        CString filter;               // "Bramblex Files(*.dvp) | *.dvp||"
    };

    virtual ~DocumentPrompts() = default;

    // Shows text with the buttons; returns the answer (IDOK for an OK box).
    virtual int MessageBox(const CString& text, Buttons buttons) = 0;
    // Runs a file dialog; the chosen full path, or nothing when cancelled.
    virtual std::optional<CString> FileName(const FileDialog& dialog) = 0;

    // The views repaint and run their initial update.
    virtual void UpdateAllViews() {}
    // The main window's status pane shows the reader type.
    virtual void SetReaderPaneText(DWORD /*readerType*/) {}
    virtual void AddToRecentFileList(const CString& /*path*/) {}
};

// Answers nothing: messages are dropped and every file dialog is cancelled.
class SilentDocumentPrompts : public DocumentPrompts {
public:
    int MessageBox(const CString&, Buttons buttons) override { return buttons == ButtonsYesNo ? IDNO : IDOK; }
    std::optional<CString> FileName(const FileDialog&) override { return std::nullopt; }
};
