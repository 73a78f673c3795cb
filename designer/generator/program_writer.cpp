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
    if (!bytes.empty()) m_file.Write(bytes.data(), bytes.size());
}
