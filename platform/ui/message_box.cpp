// The message-box service and its Qt presentation.
#include "platform/ui/message_box.h"

#include "platform/ui/text_codec.h"

#include <QApplication>
#include <QMessageBox>

namespace platform::ui {
namespace {

// The one installed handler, kept in a function-local static so that it exists from the first
// call, even one made while other static objects are still being set up. It is returned by
// reference: SetMessageBoxHandler replaces it in place, and an empty one makes ShowMessageBox use
// Qt.
MessageBoxHandler& handler()
{
    static MessageBoxHandler installed;
    return installed;
}

CString& applicationTitle()
{
    static CString title;
    return title;
}

int showQtMessageBox(const MessageBoxRequest& request)
{
    QMessageBox box(QApplication::activeWindow());
    const auto text = [&](const CString& bytes) { return request.utf8 ? QString::fromStdString(bytes.str()) : ToQString(bytes); };
    box.setWindowTitle(text(request.caption));
    box.setText(text(request.text));
    switch (request.type & MB_ICONMASK) {
    case MB_ICONERROR: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONWARNING: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    // Icon and buttons come from separate bits of type: 0x24 is MB_ICONQUESTION (0x20) plus
    // MB_YESNO (0x4).
    switch (request.type & MB_TYPEMASK) {
    case MB_OKCANCEL: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case MB_YESNOCANCEL: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel); break;
    case MB_YESNO: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    default: box.setStandardButtons(QMessageBox::Ok); break;
    }
    switch (box.exec()) {
    case QMessageBox::Yes: return IDYES;
    case QMessageBox::No: return IDNO;
    case QMessageBox::Cancel: return IDCANCEL;
    case QMessageBox::Ok: return IDOK;
    default:  // closed with Escape or the title bar
        // A box without a Cancel button must not answer IDCANCEL, so a Yes/No box counts as No.
        return (request.type & MB_TYPEMASK) == MB_OK ? IDOK : (request.type & MB_TYPEMASK) == MB_YESNO ? IDNO : IDCANCEL;
    }
}

}  // namespace

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler next)
{
    // The old handler has to be moved out before the new one takes its place, or the caller could
    // not put it back later.
    MessageBoxHandler previous = std::move(handler());
    handler() = std::move(next);
    return previous;
}

int ShowMessageBox(const MessageBoxRequest& request)
{
    MessageBoxRequest shown = request;
    // The stored title is in the code page. A UTF-8 request needs it converted, since one flag
    // governs the decoding of both text and caption. An installed handler sees the completed
    // caption too.
    if (shown.caption.IsEmpty())
        shown.caption = shown.utf8 ? CString(ToQString(applicationTitle()).toStdString()) : applicationTitle();
    return handler() ? handler()(shown) : showQtMessageBox(shown);
}

void SetApplicationTitle(const CString& title) { applicationTitle() = title; }
const CString& ApplicationTitle() { return applicationTitle(); }

}  // namespace platform::ui

int AfxMessageBox(const CString& text, unsigned type) { return platform::ui::ShowMessageBox({text, CString(), type}); }

int MessageBox(const CString& text, const CString& caption, unsigned type)
{
    return platform::ui::ShowMessageBox({text, caption, type});
}
