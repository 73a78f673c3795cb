// The Build output window as the generator sees it: a list of text lines, each of a kind.
// The designer's window implements it; tests and the command-line compiler keep the lines.
#pragma once

#include "platform/archive/cstring.h"

#include <vector>

enum class BuildLineKind { Text, Error, Warning };

class CBuildOutputDlg {
public:
    virtual ~CBuildOutputDlg() = default;
    // Empties the list.
    virtual void Clear() = 0;
    // Appends one line at the end of the list.
    virtual void AddLine(CString line, BuildLineKind kind = BuildLineKind::Text) = 0;
    // Shows the window and brings it to the top.
    virtual void Show() {}
};

struct BuildLine {
    CString text;
    BuildLineKind kind = BuildLineKind::Text;
};

// Keeps the lines in memory.
class CBuildOutputLines : public CBuildOutputDlg {
public:
    void Clear() override { m_lines.clear(); }
    void AddLine(CString line, BuildLineKind kind = BuildLineKind::Text) override
    {
        m_lines.push_back({std::move(line), kind});
    }
    void Show() override { ++m_showCount; }

    const std::vector<BuildLine>& Lines() const { return m_lines; }
    std::vector<CString> Texts() const;
    int ShowCount() const { return m_showCount; }

private:
    std::vector<BuildLine> m_lines;
    int m_showCount = 0;
};
