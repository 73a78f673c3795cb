// CFocusEdit: an edit box that tells its dialog when it gets and loses the keyboard focus.
#pragma once

#include <QFocusEvent>
#include <QLineEdit>

#include <functional>

class CFocusEdit : public QLineEdit {
public:
    std::function<void()> onSetFocus;
    std::function<void()> onKillFocus;

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        QLineEdit::focusInEvent(event);
        if (onSetFocus) onSetFocus();
    }
    // Only the focus moving to another control counts: a window opening over the dialog (a
    // message box the handler itself shows) or the dialog closing does not.
    void focusOutEvent(QFocusEvent* event) override
    {
        QLineEdit::focusOutEvent(event);
        const bool leftTheWindow =
            event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
        if (onKillFocus && !leftTheWindow) onKillFocus();
    }
};
