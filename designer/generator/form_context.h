// What the writers of one form routine share: the form, the program, the build, and the
// screen geometry and project lookups they all need.
#pragma once

#include "designer/generator/build_context.h"
#include "designer/generator/program_writer.h"
#include "designer/project/document.h"

struct FormContext {
    CForm& form;
    ProgramWriter& out;
    BuildContext& build;
    // Set once a step of the routine leaves for the form's ESC target.
    bool escTargetUsed = false;

    CDravikDoc& Doc() const { return build.doc; }
    // Text block 1: the whole screen below the status bar.
    int Columns() const { return build.ScreenColumns(); }
    int StatusRows() const { return build.doc.m_bStatusBar ? 1 : 0; }
    int Rows() const { return (build.bigFont ? 8 : 10) - StatusRows(); }
    // The form's name as a Build output line shows it.
    CString Name() const { return PrintableText(form.m_strName); }

    // A project text for the inside of a string literal. A line break would end the
    // program line inside the literal: it is reported and written as a blank.
    // A text longer than the terminal's strings is reported too.
    CString Literal(const CString& text) const;
    // Reports a text of action n that, joined to the screen before it, would not fit into
    // one of the terminal's strings.
    bool CheckShownText(int n, const CString& text) const;

    // A text of the form cut to cells without splitting a two-byte character.
    CString CutToCells(const CString& text, int cells) const;
    // A text that the form's editor keeps to its screen row: one of an older project that is
    // longer is cut to the row, with a warning naming what it is.
    CString FitToRow(const CString& text, int cells, const CString& what) const;

    // Lines that cut a string variable to cells when the program runs: by bytes in a one-byte
    // project; in a "2 Bytes" project never inside a character, as the code page leads them.
    void WriteRuntimeCut(const char* variable, int cells) const;

    // The calls of the shared print routines; they mark FN_PrintLine as needed.
    void CallPrintLine() const;
    void CallMessage() const;
};

// The first object with the number in the document's list, or none.
const CForm* FindForm(const CDravikDoc& doc, DWORD id);
const CVariableItem* FindVariable(const CDravikDoc& doc, DWORD id);
const CDataFile* FindDataFile(const CDravikDoc& doc, DWORD id);
