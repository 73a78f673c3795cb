// A QMessageBox, or the handler that a test put in its place.
#include "devicewindow/window/message_box.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace mimbrel {
namespace {

MessageHandler& Handler()
{
    static MessageHandler handler;
    return handler;
}

}  // namespace

void SetMessageHandler(MessageHandler handler)
{
    Handler() = std::move(handler);
}

void ShowMessage(QWidget* parent, const QString& text, const QString& caption)
{
    const QString title = caption.isEmpty() ? QCoreApplication::applicationName() : caption;
    if (Handler()) {
        Handler()(title, text);
        return;
    }
    QMessageBox::information(parent, title, text, QMessageBox::Ok);
}

}  // namespace mimbrel
