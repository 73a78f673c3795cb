// The go-to dialog, the save prompt and the progress window.
#include "fontgen/dialogs/small_dialogs.h"

#include "fontgen/dialogs/font_text.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <QThread>

namespace {

// Lays out three small dialogs as constant tables, whose built-in texts the base class translates.
// The go-to dialog turns the typed text into font bytes and stays open until their length suits
// the font; the save prompt has only its two buttons. The progress window is driven from outside
// by Begin, then Step, then End, and handles Qt events itself, because its caller holds the thread
// between those calls.
constexpr DialogControl kGotoControls[] = {
    // As tall as the other labels: a line of Chinese is taller than 8 units at Linux fonts.
    {IDC_STATIC, ControlKind::Static, 7, 9, 50, 9, "編輯字元"},
    {IDC_GOTO_TEXT, ControlKind::Edit, 60, 7, 60, 12},
    {IDOK, ControlKind::DefPushButton, 128, 6, 50, 14, "確定"},
    {IDCANCEL, ControlKind::PushButton, 128, 23, 50, 14, "取消"},
};
constexpr DialogTemplate kGotoTemplate{IDD_GOTO_CHAR, "切換到", 185, 44, kGotoControls};

constexpr DialogControl kSavePromptControls[] = {
    {IDC_STATIC, ControlKind::Static, 10, 9, 140, 9, "尚未存檔"},
    {IDC_STATIC, ControlKind::Static, 10, 22, 140, 9, "你要儲存檔案嗎?"},
    {IDOK, ControlKind::DefPushButton, 24, 40, 50, 14, "是"},
    {IDCANCEL, ControlKind::PushButton, 86, 40, 50, 14, "否"},
};
constexpr DialogTemplate kSavePromptTemplate{IDD_SAVE_PROMPT, "儲存", 160, 62, kSavePromptControls};

constexpr DialogControl kProgressControls[] = {
    {IDC_PROGRESS_TEXT, ControlKind::Static, 7, 7, 170, 9},
    {IDC_PROGRESS_BAR, ControlKind::Progress, 7, 20, 170, 10},
};
constexpr DialogTemplate kProgressTemplate{IDD_FONT_PROGRESS, fontgen::kProgressCaption, 184, 38, kProgressControls};

constexpr int kProgressLingerMs = 500;

// Delivers pending events, paints and clicks included, so their handlers can run inside Begin,
// Step and End.
void ProcessEvents() { QApplication::processEvents(); }

}  // namespace

CGotoCharDlg::CGotoCharDlg(int length, int set, QWidget* parent)
    : GlyforDialog(kGotoTemplate, parent), expectedLength(length), charSet(set)
{
}

void CGotoCharDlg::OnOK()
{
    const QString typed = GetDlgItem(IDC_GOTO_TEXT).GetWindowTextW();
    // Stored before the length is checked, so a refused attempt also leaves its result here.
    character = fontgen::ToFontBytes(charSet, typed);
    // A character the font's set cannot hold is not in the font: the caller says so.
    const int length = character ? character->GetLength() : expectedLength;
    // A two-byte character passes for 2 and 3 but not for 1, and a result of zero bytes is refused
    // for all three.
    const bool accepted = expectedLength == 3 ? (!character || length == 1 || length == 2) : length == expectedLength;
    if (!accepted) {
        fontgen::GlyforMessageBox(fontgen::GlyforString(fontgen::kTextWrongLength));
        // Returning without EndDialog keeps the dialog open for another try.
        GetDlgItem(IDC_GOTO_TEXT).SetFocus();
        return;
    }
    EndDialog(IDOK);
}

CSavePromptDlg::CSavePromptDlg(QWidget* parent) : GlyforDialog(kSavePromptTemplate, parent) {}

CFontProgressDlg::CFontProgressDlg(QWidget* parent) : GlyforDialog(kProgressTemplate, parent) {}

void CFontProgressDlg::Begin(const std::string& text)
{
    Create();
    GetDlgItem(IDC_PROGRESS_TEXT).SetWindowTextW(QString::fromStdString(text));
    GetDlgItem(IDC_PROGRESS_BAR).SetRange(0, 100);
    GetDlgItem(IDC_PROGRESS_BAR).SetPos(0);
    GetWindow()->show();
    ProcessEvents();
}

void CFontProgressDlg::Step(int percent)
{
    GetDlgItem(IDC_PROGRESS_BAR).SetPos(percent);
    ProcessEvents();
}

void CFontProgressDlg::End()
{
    // Fills the bar even when the last Step stopped below 100.
    GetDlgItem(IDC_PROGRESS_BAR).SetPos(100);
    ProcessEvents();
    QElapsedTimer shown;
    shown.start();
    // Keeps the window painted while it lingers; the 20 ms sleep limits this to about 25 rounds
    // instead of a busy loop.
    while (shown.elapsed() < kProgressLingerMs) {
        ProcessEvents();
        QThread::msleep(20);
    }
    DestroyWindow();
}
