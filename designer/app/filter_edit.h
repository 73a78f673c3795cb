// CFilterEdit: an edit control that takes only one class of typed characters, or, as a key
// picker, takes none and lets the user choose a terminal key from the key table.
#pragma once

#include "platform/types/types.h"

#include <QLineEdit>

class CFilterEdit : public QLineEdit {
public:
    enum Mode {
        KeyPicker = 0,     // nothing typed; a click opens the Key define dialog
        Decimal = 1,       // 0-9 .
        Identifier = 2,    // 0-9 A-Z a-z _
        Hexadecimal = 3,   // 0-9 A-F a-f
        FreeThenHex = 4,   // anything at character index 0 to 6, hexadecimal from 7 on
        SignedInteger = 5, // 0-9 -
    };

    explicit CFilterEdit(QWidget* parent = nullptr);

    void SetMode(int mode) { m_nMode = mode; }
    int GetMode() const { return m_nMode; }
    // Whether the character (a code point; backspace is 8, control characters are below
    // 32) may be typed with the caret at that character index.
    bool Accepts(int ch, int caretIndex) const;

    // Key picker only: the terminal key value shown in the field; the dialog sets it.
    DWORD m_nKeyCode = 0;
    // Key picker of P1, P2 or P3 only: that key's own value (21 to 23); the Key define
    // dialog then refuses the other two, which would leave the key dead on the terminal.
    DWORD m_nProgrammableKey = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    int m_nMode = KeyPicker;
};
