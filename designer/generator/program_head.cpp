// Writes the program head around the form scan.
#include "designer/generator/program_head.h"

#include "designer/generator/generator_messages.h"
#include "designer/generator/program_text.h"
#include "designer/project/document.h"

#include <algorithm>
#include <set>
#include <string>

namespace {

// Turns the document into the generated statements that stand before and after the form scan.
// WriteHeadStart and WriteHeadEnd append to one ProgramWriter, and the order of the helper calls
// is the order in which the terminal runs the lines: folders come before the copies into them, and
// the LinkPort variables get a value before a port is opened. Project data is read through
// BuildContext, which also takes the errors. An error does not stop the writing: the line
// concerned is left out, or written in a form that keeps the rest of the program in shape, so one
// build can report several errors.
enum Drive : DWORD { DriveC = 0, DriveD = 1, DriveE = 2 };

char driveLetter(DWORD location)
{
    if (location == DriveC) return 'C';
    if (location == DriveD) return 'D';
    return 'E';
}

// A folder is no file to copy: CFile refuses it.
bool opensForReading(const CString& path)
{
    CFile file;
    return file.Open(path.str(), CFile::modeRead | CFile::typeBinary);
}

// The project's folder as it stands in the program's literals.
CString projectFolder(const CDravikDoc& doc) { return LiteralText(doc.m_strProjectName.view()); }

// Checks that a PC file can be named in a copy line; reports why not.
bool copyable(const BuildContext& ctx, const CString& pcPath)
{
    // The whole path is tested first. The file name is a piece of it, so a path that passes also
    // yields a name without quotes or line breaks.
    if (!FitsInLiteral(pcPath.view())) {
        ctx.ErrorF(genmsg::kPathNotLiteralFormat, PrintableText(pcPath).GetString());
        return false;
    }
    CString name = PcFileName(pcPath);
    // From C:\data\stock.txt the name is stock.txt, which passes; inventory.txt has nine
    // characters before the dot and is refused.
    if (!IsShortFileName(name.view())) {
        ctx.ErrorF(genmsg::kNotShortNameFormat, PrintableText(pcPath).GetString(), PrintableText(name).GetString());
        return false;
    }
    return true;
}

// The PC file goes into the project's folder on the drive under its own name.
void writeCopyLine(ProgramWriter& out, const CDravikDoc& doc, const CString& pcPath, char drive)
{
    // Path and file name go in unescaped, so the caller must have had copyable accept the path.
    // For project DEMO and drive D, C:\data\stock.txt gives
    // COPYFILETOPDT("C:\data\stock.txt","D:\DEMO\stock.txt"). The temporary strings live until the
    // call ends, which keeps their GetString pointers valid.
    out.LineF("COPYFILETOPDT(\"%s\",\"%c:\\%s\\%s\")", pcPath.GetString(), drive, projectFolder(doc).GetString(),
              PcFileName(pcPath).GetString());
}

void writeFolders(ProgramWriter& out, BuildContext& ctx)
{
    const CDravikDoc& doc = ctx.doc;
    const CString& name = doc.m_strProjectName;
    // Neither test covers the other: the folder rule skips the byte after a double-byte lead, so a
    // quote in that place is found by FitsInLiteral alone. After an error the MKDIR lines are
    // still written, and projectFolder doubles the quotes so that the literal stays closed.
    if (!FitsInLiteral(name.view()) || !IsShortFolderName(name.view()))
        ctx.ErrorF(genmsg::kProjectNameFormat, PrintableText(name).GetString());

    auto anyOn = [&](DWORD drive) {
        return std::any_of(doc.m_DataFileList.begin(), doc.m_DataFileList.end(),
                           [&](const auto& file) { return file->m_nLocation == drive; });
    };
    // Drive D gets its folder unconditionally, because package files and Rodu Duvor files are
    // copied there whatever the data files use. C and E get one when a data file is placed on
    // them.
    out.LineF("Temp1%% = MKDIR \"D:\\%s\"", projectFolder(doc).GetString());
    if (anyOn(DriveC)) out.LineF("Temp1%% = MKDIR \"C:\\%s\"", projectFolder(doc).GetString());
    if (anyOn(DriveE)) out.LineF("Temp1%% = MKDIR \"E:\\%s\"", projectFolder(doc).GetString());
}

void writeCopies(ProgramWriter& out, BuildContext& ctx)
{
    const CDravikDoc& doc = ctx.doc;
    // The project font and the files of Output actions enter this list in BuildProjectFont, which
    // must have run before for them to get a copy line. They are not opened here, unlike the files
    // of the two lists below.
    for (const CString& path : doc.m_PackageFiles) {
        if (copyable(ctx, path)) writeCopyLine(out, doc, path, 'D');
    }
    for (const auto& file : doc.m_DataFileList) {
        // The else-if and the early returns in copyable limit each file to one error, and a file
        // with an error gets no copy line.
        if (!opensForReading(file->m_strPath)) {
            ctx.ErrorF(genmsg::kDataFileInvalidFormat, PrintableText(file->m_strPath).GetString());
        } else if (copyable(ctx, file->m_strPath)) {
            writeCopyLine(out, doc, file->m_strPath, driveLetter(file->m_nLocation));
        }
    }
    for (const auto& magic : doc.m_DataMagicList) {
        if (!opensForReading(magic->m_strPath)) {
            ctx.ErrorF(genmsg::kDataMagicInvalidFormat, PrintableText(magic->m_strPath).GetString());
        } else if (copyable(ctx, magic->m_strPath)) {
            writeCopyLine(out, doc, magic->m_strPath, 'D');
        }
    }
}

void writeReaderBlock(ProgramWriter& out, BuildContext& ctx, const GeneratorParts& parts)
{
    // A reader type other than 1 or 2 writes no block, and neither does a type whose part is not
    // set.
    if (ctx.doc.m_nReaderType == 1 && parts.ccdReaderBlock) parts.ccdReaderBlock(out, ctx);
    if (ctx.doc.m_nReaderType == 2 && parts.imagerReaderBlock) parts.imagerReaderBlock(out, ctx);
}

void writeDataFileGlobals(ProgramWriter& out, BuildContext& ctx)
{
    for (const auto& file : ctx.doc.m_DataFileList) {
        const DWORD id = file->m_nId;
        // A stored count above kMaxFields is cut, which also bounds the index into
        // m_anFieldLength. Fields count from 1 in the program and from 0 in the array.
        const DWORD fields = std::min<DWORD>(file->m_nFieldCount, kMaxFields);
        out.LineF("SearField%u%% = 0", id);
        DWORD recordLength = 0;
        for (DWORD n = 1; n <= fields; ++n) {
            const DWORD length = file->m_anFieldLength[n - 1];
            // For id 2 with lengths 10 and 5, the loop writes Qel_DataField2_Length1% = 10 and
            // Qel_DataField2_Length2% = 5, and the sum is 15.
            recordLength += length;
            out.LineF("Qel_DataFile%u_Field%u$ = \"\"", id, n);
            out.LineF("Qel_DataField%u_Length%u%% = %u", id, n, length);
        }
        // A record of exactly 255 passes and 256 is reported. The file's globals are already
        // written by then and stay in the program.
        if (recordLength > static_cast<DWORD>(kMaxRecordLength))
            ctx.ErrorF(genmsg::kRecordTooLongFormat, PrintableText(file->m_strCaption).GetString(), recordLength,
                       kMaxRecordLength);
    }
}

void writeVariables(ProgramWriter& out, BuildContext& ctx)
{
    std::set<std::string> declared;
    for (const auto& variable : ctx.doc.m_VariableList) {
        const CString& name = variable->m_strName;
        if (!IsIdentifierText(name.view())) {
            ctx.ErrorF(genmsg::kVariableNameFormat, PrintableText(name).GetString());
            continue;
        }
        // The suffix carries the type and is part of the collision key: Total as type 0 and Total
        // as type 1 become V_Total$ and V_Total% and both stand, while a second Total of the same
        // type is reported and left out.
        const char* suffix = variable->m_nType == 0 ? "$" : variable->m_nType == 1 ? "%" : "!";
        // Every project variable is V_ + its name; no name of the generator's own begins so,
        // so only two project variables can meet in one program variable.
        if (!declared.insert("V_" + name.str() + suffix).second) {
            ctx.ErrorF(genmsg::kVariableCollisionFormat, name.GetString());
            continue;
        }
        if (variable->m_nType == 0)
            out.LineF("V_%s$ = \"\"", name.GetString());
        else if (variable->m_nType == 1)
            out.LineF("V_%s%% = 0", name.GetString());
        else
            out.LineF("V_%s! = 0", name.GetString());
    }
}

void writeStartupSettings(ProgramWriter& out, BuildContext& ctx)
{
    const CDravikDoc& doc = ctx.doc;
    // Every port gets its variable, opened or not. The value -1 is also the result for which the
    // opening block shows no message.
    for (int port = 1; port <= kLinkPortCount; ++port) out.LineF("LinkPort%d%% = -1", port);
    if (doc.m_nReaderType == 1) out.LineF("VIBRATOR_TIMER = %d", doc.m_Reader1D.Word(ccd::kSetupVibrator));
    out.Line("SET_PRECISION(6)");
    const std::array<BOOL, 3> keyOn{doc.m_bKeyP1, doc.m_bKeyP2, doc.m_bKeyP3};
    const std::array<DWORD, 3> keyCode{doc.m_nKeyP1Code, doc.m_nKeyP2Code, doc.m_nKeyP3Code};
    for (int key = 0; key < 3; ++key) {
        if (keyOn[key]) out.LineF("DEF_PKEY(%d, %u)", key + 1, keyCode[key]);
    }
    if (doc.m_bAutoOff) out.LineF("AUTO_OFF(%u)", doc.m_nAutoOffSeconds);
    if (doc.m_bBacklight) {
        out.Line("KEYPAD_BL(1)");
        out.LineF("BACK_LIGHT_DURATION(%u)", doc.m_nBacklightSeconds);
    }
    if (doc.m_bKeyClick) out.LineF("KEY_CLICK(%u)", doc.m_nKeyClickMode);
    // The font reaches this folder through its copy line, so this must come after writeCopies. The
    // file name here has to match kProjectFontFileName, from which the copied file takes its name.
    out.LineF("Temp1%% = DISPFONT_SETFONT(3,\"D:\\%s\\Font16.lft\")", projectFolder(doc).GetString());
    out.LineF("ICON_ZONE_PRINT(%d)", doc.m_bStatusBar);
}

// The default indication's signals, in the order beeper, vibrator, LED.
void writeIndication(ProgramWriter& out, const CDravikDoc& doc)
{
    if (doc.m_IndicationList.empty()) return;  // a project without indications signals nothing
    // Only the first indication of the list is used.
    const CIndication& indication = *doc.m_IndicationList.front();
    if (indication.m_bBeeper) out.LineF("BEEP(%u,%u,0,0)", indication.m_nFrequency, indication.m_nDuration);
    if (indication.m_bVibrator) out.Line("VIBRATOR(1)");
    if (indication.m_bLED) {
        out.Line("LED(2, 3, 30)");
        out.Line("WAIT(100)");
        out.Line("LED(2, 2, 0)");
    }
}

void writePortOpening(ProgramWriter& out, const CDravikDoc& doc, int port)
{
    // The message is an expression of the generated program, not bare text: callers supply the
    // quotes, which lets the last case join a number to it.
    auto failure = [&](const CString& message) {
        out.Line("nFunction% = 0");
        writeIndication(out, doc);
        out.LineF("Qel_Print$ = %s", message.GetString());
        out.Line("GOSUB FN_MESSAGE");
    };
    CString text;
    out.LineF("LinkPort%d%% = LINKPORT_OPEN(%d)", port, port);
    // The branch for -1 is empty on purpose: the port opened, and the program goes on without a
    // message.
    out.LineF("IF LinkPort%d%% = -1 THEN", port);
    out.LineF("ELSE IF LinkPort%d%% = -2 THEN", port);
    text.Format("\"Linking port %d is using!\"", port);
    failure(text);
    out.LineF("ELSE IF LinkPort%d%% = -3 THEN", port);
    text.Format("\"Linking port %d - Port is using by other connection!\"", port);
    failure(text);
    out.LineF("ELSE IF LinkPort%d%% = -7 THEN", port);
    text.Format("\"Linking port %d is empty!\"", port);
    failure(text);
    out.Line("ELSE");
    // For port 2 this yields "Linking port 2 unknow error:" + STR$(LinkPort2%), so the terminal
    // shows the code that has no branch of its own.
    text.Format("\"Linking port %d unknow error:\" + STR$(LinkPort%d%%)", port, port);
    failure(text);
    out.Line("END IF");
}

bool formExists(const CDravikDoc& doc, DWORD id)
{
    return std::any_of(doc.m_FormList.begin(), doc.m_FormList.end(),
                       [&](const auto& form) { return form->m_nId == id; });
}

}  // namespace

void WriteHeadStart(ProgramWriter& out, BuildContext& ctx, const GeneratorParts& parts)
{
    writeFolders(out, ctx);
    writeCopies(out, ctx);
    writeReaderBlock(out, ctx, parts);
    writeDataFileGlobals(out, ctx);
    writeVariables(out, ctx);
    writeStartupSettings(out, ctx);
}

void WriteHeadEnd(ProgramWriter& out, BuildContext& ctx, const FormScanResult& scan)
{
    const CDravikDoc& doc = ctx.doc;
    if (scan.readerUse) {
        out.Line("ENABLE READER(1)");
        out.Line("SLEEP_READER(1)");
    }
    // The input routines read these before a caller may have set them, and a variable
    // exists only once assigned.
    out.Line("Qel_Bound% = 0");
    out.Line("Qel_MaxLen% = 0");
    out.Line("Qel_MinLen% = 0");
    out.Line("Qel_Password% = 0");

    DWORD startForm = doc.m_nStartForm;
    if (startForm == 0) {
        ctx.Error(genmsg::kStartFormNotSet);
    } else if (!formExists(doc, startForm)) {
        ctx.ErrorF(genmsg::kStartFormMissingFormat, startForm);
        // With 0 in place of the missing number, the program never names a form that does not
        // exist.
        startForm = 0;
    }
    // This must precede the port blocks: a failed opening sets nFunction% back to 0, and a later
    // assignment here would undo that.
    out.LineF("nFunction%% = %u", startForm);

    for (int port = 0; port < kLinkPortCount; ++port) {
        if (scan.openAtStart[port]) writePortOpening(out, doc, port + 1);
    }
}
