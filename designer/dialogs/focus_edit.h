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
    void focusOutEvent(QFocusEvent* event) override
    {
        QLineEdit::focusOutEvent(event);
        if (onKillFocus) onKillFocus();
    }
};
