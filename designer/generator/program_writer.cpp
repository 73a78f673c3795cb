// Line output of the generated program.
#include "designer/generator/program_writer.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

// Most lines are short: the text and its CR LF go out in one write.
constexpr size_t kShortLine = 256;

void ProgramWriter::Line(std::string_view text)
{
    if (text.size() + 2 > kShortLine) {
        Raw(text);
        Raw("\r\n");
        return;
    }
    char line[kShortLine];
    if (!text.empty()) std::memcpy(line, text.data(), text.size());
    line[text.size()] = '\r';
    line[text.size() + 1] = '\n';
    Raw(std::string_view(line, text.size() + 2));
}

void ProgramWriter::LineF(const char* format, ...)
{
    char line[kShortLine];
    va_list args;
    va_start(args, format);
    const int length = std::vsnprintf(line, sizeof line - 2, format, args);
    va_end(args);
    if (length >= 0 && static_cast<size_t>(length) + 2 <= sizeof line - 2) {
        line[length] = '\r';
        line[length + 1] = '\n';
        Raw(std::string_view(line, static_cast<size_t>(length) + 2));
        return;
    }
    // Too long for the stack line: format again into a string of its own size.
    va_start(args, format);
    CString text;
    text.FormatV(format, args);
    va_end(args);
    Line(text.view());
}

void ProgramWriter::Raw(std::string_view bytes)
{
    if (bytes.empty()) return;
    m_file.Write(bytes.data(), bytes.size());
    countLines(bytes);
}

void ProgramWriter::countLines(std::string_view bytes)
{
    while (!bytes.empty()) {
        const size_t end = bytes.find('\n');
        const size_t taken = end == std::string_view::npos ? bytes.size() : end + 1;
        m_lineLength += taken;
        if (end == std::string_view::npos) return;
        if (m_lineLength >= kLongestLine && m_longLines++ == 0) m_firstLongLine = m_lineNumber;
        ++m_lineNumber;
        m_lineLength = 0;
        bytes.remove_prefix(taken);
    }
}
