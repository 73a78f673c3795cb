// CBuildOutputWnd: the main frame's modeless Build output window, the list the generator
// writes its progress, errors and warnings into.
#pragma once

#include "designer/generator/build_output.h"
#include "platform/ui/dialog.h"

#include <QColor>

inline constexpr int IDD_BUILD_OUTPUT = 170;
inline constexpr int IDC_BUILD_LIST = 1189;

class CBuildOutputWnd : public CDialog, public CBuildOutputDlg {
public:
    explicit CBuildOutputWnd(QWidget* parent = nullptr);
    ~CBuildOutputWnd() override;

    void Clear() override;
    // The list keeps its scroll position: the user reads from the top.
    void AddLine(CString line, BuildLineKind kind = BuildLineKind::Text) override;
    // The first time in the main frame's bottom-left corner, later where the user left it.
    void Show() override;

    // Errors and warnings stand out from the progress lines by their colour.
    static QColor LineColour(BuildLineKind kind);

protected:
    void OnOK() override;

private:
    static void placeAtFramesBottomLeft(QWidget& window);
    bool m_bPlaced = false;
};
