// The in-memory Build output list.
#include "designer/generator/build_output.h"

// Copies the text of each kept line, in order, leaving out its kind.
std::vector<CString> CBuildOutputLines::Texts() const
{
    std::vector<CString> texts;
    texts.reserve(m_lines.size());
    for (const BuildLine& line : m_lines) texts.push_back(line.text);
    return texts;
}
