// The one message-box service: the program shows a Qt message box, a test installs a
// handler that reads the text and chooses the answer.
#pragma once

#include "platform/archive/cstring.h"

#include <functional>
#include <string>

// Buttons and icons of a message box, and its answers.
inline constexpr unsigned MB_OK = 0x0;
inline constexpr unsigned MB_OKCANCEL = 0x1;
inline constexpr unsigned MB_YESNOCANCEL = 0x3;
inline constexpr unsigned MB_YESNO = 0x4;
inline constexpr unsigned MB_ICONERROR = 0x10;
inline constexpr unsigned MB_ICONQUESTION = 0x20;
inline constexpr unsigned MB_ICONWARNING = 0x30;
inline constexpr unsigned MB_ICONINFORMATION = 0x40;
inline constexpr unsigned MB_TYPEMASK = 0xF;
inline constexpr unsigned MB_ICONMASK = 0xF0;

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

namespace platform::ui {

struct MessageBoxRequest {
    CString text;     // bytes in the texts' code page
    CString caption;  // the application title unless the caller gave one
    unsigned type = MB_OK;
    bool utf8 = false;  // text and caption are UTF-8 (texts of their own, not the document's)
};

using MessageBoxHandler = std::function<int(const MessageBoxRequest&)>;

// Installs a handler (an empty one restores the Qt box); returns the previous handler.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);
int ShowMessageBox(const MessageBoxRequest& request);

// The title message boxes carry when the caller names none.
void SetApplicationTitle(const CString& title);
const CString& ApplicationTitle();

}  // namespace platform::ui

int AfxMessageBox(const CString& text, unsigned type = MB_OK);
int MessageBox(const CString& text, const CString& caption, unsigned type = MB_OK);
