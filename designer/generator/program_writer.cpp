// Line output of the generated program.
#include "designer/generator/program_writer.h"

#include <cstdarg>

void ProgramWriter::Line(std::string_view text)
{
    Raw(text);
    Raw("\r\n");
}

void ProgramWriter::LineF(const char* format, ...)
{
    va_list args;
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
