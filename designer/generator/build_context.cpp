// Reporting lines of a build and counting its errors and warnings.
#include "designer/generator/build_context.h"

#include "designer/project/document.h"

#include <cstdarg>

// Sends build lines to the output window and counts errors and warnings in the document. The
// printf-style forms format first and then call Error or Warning, so each message is counted once.
void BuildContext::Line(const CString& text) const { output.AddLine(text, BuildLineKind::Text); }

void BuildContext::Error(const CString& text) const
{
    output.AddLine(text, BuildLineKind::Error);
    ++doc.m_nErrorCount;
}

void BuildContext::Warning(const CString& text) const
{
    output.AddLine(text, BuildLineKind::Warning);
    ++doc.m_nWarningCount;
}

void BuildContext::ErrorF(const char* format, ...) const
{
    va_list args;
    va_start(args, format);
    CString text;
    text.FormatV(format, args);
    va_end(args);
    Error(text);
}

void BuildContext::WarningF(const char* format, ...) const
{
    va_list args;
    va_start(args, format);
    CString text;
    text.FormatV(format, args);
    va_end(args);
    Warning(text);
}

CString PrintableText(const CString& text)
{
    CString shown = text;
    for (int i = 0; i < shown.GetLength(); ++i) {
        // Without the unsigned cast, bytes from 0x80 up could compare as negative where char is
        // signed, and would be replaced as control bytes.
        unsigned char ch = static_cast<unsigned char>(shown[i]);
        if (ch < 0x20 || ch == 0x7F) shown.SetAt(i, '?');
    }
    return shown;
}
