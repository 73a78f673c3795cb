// What every writer of one build shares: the document, the Build output window and the
// settings the build decided on. Writers report errors and warnings through it, so that
// each reported line is counted in the document's GeneratorFlags.
#pragma once

#include "designer/generator/build_output.h"
#include "platform/types/types.h"

class CDravikDoc;

struct BuildContext {
    CDravikDoc& doc;
    CBuildOutputDlg& output;
    // The font size the build uses: 0 small, 1 big. Writers read it instead of the
    // document's m_nFontSize, since a big-font project is built with the small font.
    DWORD bigFont = 0;

    // A plain line.
    void Line(const CString& text) const;
    // A line counted in m_nErrorCount / m_nWarningCount.
    void Error(const CString& text) const;
    void Warning(const CString& text) const;
    // printf-style forms of the same.
    void ErrorF(const char* format, ...) const __attribute__((format(printf, 2, 3)));
    void WarningF(const char* format, ...) const __attribute__((format(printf, 2, 3)));

    // Text columns of a form screen and of the framed boxes' inner block.
    int ScreenColumns() const { return bigFont ? 16 : 20; }
    int BoxColumns() const { return bigFont ? 14 : 18; }
};

// A project text made safe to show as one Build output line (control bytes become '?').
CString PrintableText(const CString& text);
