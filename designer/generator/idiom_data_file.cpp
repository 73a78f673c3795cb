// Writes the data file open and names the trim of a file's field fill.
#include "designer/generator/action_idioms.h"
#include "designer/generator/program_text.h"

#include <algorithm>

char DataFileDrive(const CDataFile& file)
{
    if (file.m_nLocation == 0) return 'C';
    if (file.m_nLocation == 1) return 'D';
    return 'E';
}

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

const char* FieldTrimFunction(const CDataFile& file) { return file.m_nFieldAlign == 0 ? "TRIM_RIGHT$" : "TRIM_LEFT$"; }
