// The Build output window.
#include "designer/app/build_output_window.h"

#include <QApplication>
#include <QScreen>
#include <QListWidget>
#include <QPalette>

#include <algorithm>

namespace {

constexpr DialogControl kBuildOutputControls[] = {
    {IDC_BUILD_LIST, ControlKind::ListBox, 7, 7, 306, 118},
    {IDOK, ControlKind::DefPushButton, 263, 131, 50, 14, "OK"},
};
constexpr DialogTemplate kBuildOutputTemplate{IDD_BUILD_OUTPUT, "Build", 320, 152, kBuildOutputControls};

}  // namespace

CBuildOutputWnd::CBuildOutputWnd(QWidget* parent) : CDialog(kBuildOutputTemplate, parent) {}

// The window's controls call back into this object: they go before it does.
CBuildOutputWnd::~CBuildOutputWnd() { DestroyWindow(); }

QColor CBuildOutputWnd::LineColour(BuildLineKind kind)
{
    switch (kind) {
    case BuildLineKind::Error: return QColor(192, 0, 0);
    case BuildLineKind::Warning: return QColor(160, 96, 0);
    case BuildLineKind::Text: break;
    }
    return QApplication::palette().color(QPalette::Text);
}

void CBuildOutputWnd::Clear() { GetDlgItem(IDC_BUILD_LIST).ResetContent(); }

void CBuildOutputWnd::AddLine(CString line, BuildLineKind kind)
{
    CDlgItem list = GetDlgItem(IDC_BUILD_LIST);
    if (!list.IsValid()) return;
    const int row = list.AddString(line);
    if (kind != BuildLineKind::Text)
        static_cast<QListWidget*>(list.widget())->item(row)->setForeground(LineColour(kind));
}

void CBuildOutputWnd::Show()
{
    QWidget* window = GetWindow();
    if (!window) return;
    if (!m_bPlaced) {
        placeAtFramesBottomLeft(*window);
        m_bPlaced = true;  // after that where the user puts it
    }
    window->show();
    window->raise();
    window->activateWindow();
}

void CBuildOutputWnd::placeAtFramesBottomLeft(QWidget& window)
{
    const QWidget* frame = window.parentWidget();
    if (!frame) return;
    // The simulator opens at the screen's right edge: in the frame's bottom-left corner the
    // window stays clear of it. Its title bar, which the desktop adds once it shows, is
    // allowed for.
    constexpr int kTitleBarAllowance = 32;
    const int height = window.height() + kTitleBarAllowance;
    const QRect area = frame->geometry();
    QPoint place(area.left(), area.bottom() + 1 - height);
    if (const QScreen* screen = frame->screen()) {
        const QRect free = screen->availableGeometry();
        place.setX(std::clamp(place.x(), free.left(), std::max(free.left(), free.right() + 1 - window.width())));
        place.setY(std::clamp(place.y(), free.top(), std::max(free.top(), free.bottom() + 1 - height)));
    }
    window.move(place);
}

void CBuildOutputWnd::OnOK()
{
    // Hidden, not destroyed: the main frame keeps the window and its lines.
    if (QWidget* window = GetWindow()) window->hide();
}
