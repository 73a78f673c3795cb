// The file field of the Data File and Rodu Duvor dialogs: the full path while the user
// edits it and a shortened one otherwise, and the file picker whose choice must be a name
// the terminal's drives take.
#pragma once

#include "designer/project/document.h"
#include "platform/ui/dialog.h"

#include <optional>

// Puts a focus-aware edit in place of the dialog's edit id (while the dialog runs): it
// shows path shortened, the whole path while it has the focus, and takes the edited text
// as the path when the focus leaves.
void AttachPathField(CDialog& dialog, int id, CString& path);
// The path as typed when the field still has the focus (OK pressed with Enter).
void TakeTypedPath(CDialog& dialog, int id, CString& path);
// Shows path shortened in the field.
void ShowPath(CDialog& dialog, int id, const CString& path);

// Opens the file picker in the project's folder (the Project work folder for a project
// never saved). The chosen path, or nothing when cancelled or refused (with its message).
std::optional<CString> PickTerminalFile(const CDravikDoc& document, const char* title, const char* filter);
// Shows the message refusing the path's file name; true when the name is good.
bool CheckTerminalFileName(const CString& path);
