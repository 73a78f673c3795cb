// Writes the data file open with the messages of a file that did not open, the guard of a
// field buffer without a found record and the field fill; names the trim of a file's fill.
#include "designer/generator/action_idioms.h"
#include "designer/generator/program_text.h"

#include <algorithm>

// Writes the BASIC that opens a data file for searching, reports a failed open, stops when no
// record was found and fits a value to a field's width. WriteDataFileOpen leaves its result in
// Temp1%, which WriteOpenResultChain tests, so nothing may change it in between. The open and its
// failure text build the same path.
char DataFileDrive(const CDataFile& file)
{
    if (file.m_nLocation == 0) return 'C';
    if (file.m_nLocation == 1) return 'D';
    return 'E';
}

// Fields count from 1, and a stored count above kMaxFields is cut to it, as in WriteDataFileOpen.
bool IsFileField(const CDataFile& file, DWORD field)
{
    return field >= 1 && field <= std::min<DWORD>(file.m_nFieldCount, kMaxFields);
}

// Lengths 10, 5 and 20 give the width list "10,5,20", a record length of 35 and a field count of
// 3.
void WriteDataFileOpen(FormContext& fc, const CDataFile& file)
{
    CString widths;
    unsigned recordLength = 0;
    const DWORD fields = std::min<DWORD>(file.m_nFieldCount, kMaxFields);
    for (DWORD k = 0; k < fields; ++k) {
        widths.AppendFormat("%s%u", k ? "," : "", file.m_anFieldLength[k]);
        recordLength += file.m_anFieldLength[k];
    }
    fc.out.LineF("Temp1%% = DBMS_INIT_SEARCH(\"%c:\\%s\\%s\",1,\"%s\",0,%u,%u)", DataFileDrive(file),
                 LiteralText(fc.Doc().m_strProjectName.view()).GetString(),
                 LiteralText(PcFileName(file.m_strPath).view()).GetString(), widths.GetString(), recordLength,
                 fields);
}

// Continues an IF the caller has already begun with the success case, and closes it.
// firstOnFailure, when not null, goes into both failure branches ahead of the alert.
void WriteOpenResultChain(FormContext& fc, const CDataFile& file, const char* firstOnFailure)
{
    fc.out.Line("ELSE IF Temp1% = 5 THEN");
    if (firstOnFailure) fc.out.Line(firstOnFailure);
    WriteAlertBlock(fc);
    CString openFail;
    openFail.Format("%c:\\%s\\%s open fail", DataFileDrive(file), LiteralText(fc.Doc().m_strProjectName.view()).GetString(),
                    LiteralText(PcFileName(file.m_strPath).view()).GetString());
    WriteSystemMessageBlock(fc, openFail.GetString());
    fc.out.Line("ELSE");
    if (firstOnFailure) fc.out.Line(firstOnFailure);
    WriteAlertBlock(fc);
    // Passed as an expression because the result code is known only when the program runs.
    WriteSystemMessageExpression(fc, "\"DBMS Initial unknow fail:\" + STR$(Temp1%)");
    fc.out.Line("END IF");
}

// The exit block ends in RETURN, so lines after this guard run only with a nonzero SearField
// value.
void WriteSearchGuard(FormContext& fc, DWORD file)
{
    fc.out.LineF("IF SearField%u%% = 0 THEN", file);
    WriteExitMessageBlock(fc);
    fc.out.Line("END IF");
}

// Takes and returns the value in Temp1$, and overwrites Temp2%, Temp3% and Temp2$. With length 5,
// "ABCDEFG" is cut to "ABCDE"; "AB" gets three spaces, after it for alignment 0 and before it
// otherwise.
void WriteFieldFill(FormContext& fc, const CDataFile& file, DWORD length)
{
    fc.out.Line("Temp2% = LEN(Temp1$)");
    fc.out.LineF("IF Temp2%% > %u THEN", length);
    fc.out.LineF("Temp1$ = LEFT$(Temp1$, %u)", length);
    fc.out.Line("ELSE");
    fc.out.Line("Temp3% = 0");
    fc.out.Line("Temp2$ = \"\"");
    fc.out.LineF("WHILE Temp3%% < %u - Temp2%%", length);
    fc.out.Line("Temp2$ = Temp2$ + \" \"");
    fc.out.Line("Temp3% = Temp3% + 1");
    fc.out.Line("WEND");
    fc.out.Line(file.m_nFieldAlign == 0 ? "Temp1$ = Temp1$ + Temp2$" : "Temp1$ = Temp2$ + Temp1$");
    fc.out.Line("END IF");
}

// Trims the side that WriteFieldFill pads, so the two must change together.
const char* FieldTrimFunction(const CDataFile& file) { return file.m_nFieldAlign == 0 ? "TRIM_RIGHT$" : "TRIM_LEFT$"; }
