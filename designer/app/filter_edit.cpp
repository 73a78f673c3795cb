// Filtering typed characters by mode, and the key picker's Key define dialog.
#include "designer/app/filter_edit.h"

#include "designer/app/app_messages.h"
#include "designer/app/object_editors.h"
#include "platform/ui/message_box.h"

#include <QKeyEvent>
#include <QMouseEvent>


namespace {

constexpr unsigned char kBackspace = 8;
constexpr int kFreePositions = 7;  // FreeThenHex: characters 0 to 6 are free

bool isDigit(int ch) { return ch >= '0' && ch <= '9'; }
bool isHex(int ch) { return isDigit(ch) || (ch >= 'A' && ch <= 'F') || (ch >= 'a' && ch <= 'f'); }
bool isLetter(int ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); }

// The character a key press types, as the edit control would receive it; -1 for a key that
// types nothing (arrows, Home, Delete and the like), which the edit control handles itself.
int typedCharacter(const QKeyEvent& event)
{
    if (event.key() == Qt::Key_Backspace) return kBackspace;
    if ((event.modifiers() & Qt::ControlModifier) && event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z)
        return event.key() - Qt::Key_A + 1;  // Ctrl+letter: a control character (Ctrl+V is 22)
    const QString text = event.text();
    if (text.isEmpty()) return -1;
    return static_cast<int>(text.at(0).unicode());
}

bool isDialogKey(const QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return true;
    default: return false;
    }
}

}  // namespace

CFilterEdit::CFilterEdit(QWidget* parent) : QLineEdit(parent) {}

bool CFilterEdit::Accepts(int ch, int caretIndex) const
{
    switch (m_nMode) {
    case Decimal: return isDigit(ch) || ch == '.' || ch == kBackspace;
    case Identifier: return isDigit(ch) || isLetter(ch) || ch == '_' || ch == kBackspace;
    case Hexadecimal: return isHex(ch) || ch == kBackspace;
    case FreeThenHex: return caretIndex < kFreePositions || isHex(ch) || ch == kBackspace;
    case SignedInteger: return isDigit(ch) || ch == '-' || ch == kBackspace;
    default: return false;  // the key picker and unknown modes take nothing
    }
}

void CFilterEdit::keyPressEvent(QKeyEvent* event)
{
    if (isDialogKey(*event)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // The key picker's field changes only through the Key define dialog.
    if (m_nMode == KeyPicker && event->key() == Qt::Key_Delete) return;
    const int ch = typedCharacter(*event);
    if (ch < 0) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (!Accepts(ch, cursorPosition())) return;  // dropped silently
    QLineEdit::keyPressEvent(event);
}

void CFilterEdit::mousePressEvent(QMouseEvent* event)
{
    QLineEdit::mousePressEvent(event);
    if (m_nMode != KeyPicker || event->button() != Qt::LeftButton) return;
    const auto& keyDefine = Editors().keyDefine;
    if (!keyDefine) {
        CString text;
        text.Format(app_msg::kEditorNotAvailableFormat, kKeyDefineEditorName);
        AfxMessageBox(text, MB_ICONINFORMATION);
        return;
    }
    DWORD key = m_nKeyCode;
    if (keyDefine(key, m_nProgrammableKey) != IDOK) return;
    m_nKeyCode = key;
    setText(QString::number(static_cast<int>(key)));
}
