// The order of a build: reset, save, font, head, dispatch loop, form routines, shared
// routines, summary.
#include "designer/generator/generate_program.h"

#include "designer/generator/form_names.h"
#include "designer/generator/form_scan.h"
#include "designer/generator/generator_messages.h"
#include "designer/generator/main_loop.h"
#include "designer/generator/program_head.h"
#include "designer/generator/shared_routines.h"
#include "designer/project/document.h"

namespace {

void resetRoutineFlags(CDravikDoc& doc)
{
    doc.m_bPrintLineUsed = FALSE;
    doc.m_abSystemSubUsed.fill(FALSE);
    doc.m_bInputBUsed = FALSE;
    doc.m_bInputKUsed = FALSE;
    doc.m_bInputSUsed = FALSE;
}

// A project made in code or by an older designer may hold an id the file check never saw.
void checkFormIds(const BuildContext& ctx)
{
    for (const auto& form : ctx.doc.m_FormList) {
        if (form->m_nId > kMaxFormId)
            ctx.ErrorF(genmsg::kFormIdTooLargeFormat, PrintableText(form->m_strName).GetString(), form->m_nId);
    }
}

void addSummary(const CDravikDoc& doc, CBuildOutputDlg& output)
{
    CString summary;
    summary.Format(genmsg::kSummaryFormat, static_cast<int>(doc.m_nErrorCount), static_cast<int>(doc.m_nWarningCount));
    output.AddLine("");
    output.AddLine(summary);
}

// Writes the whole program; returns whether the build's own checks passed.
bool writeProgram(CFile& file, BuildContext& ctx, const GeneratorParts& parts)
{
    ProgramWriter out(file);
    WriteHeadStart(out, ctx, parts);
    const FormScanResult scan = ScanForms(ctx.doc);
    WriteHeadEnd(out, ctx, scan);
    WriteMainLoop(out, ctx);
    WriteMainEnd(out, scan);
    const bool checksPassed = ctx.doc.m_nErrorCount == 0;

    for (const auto& form : ctx.doc.m_FormList) {
        if (parts.formRoutine) parts.formRoutine(*form, out, ctx);
        out.EmptyLine();
    }
    GenerateCommonSubs(out, ctx, parts);
    // The texts are checked where they are written; this catches any line they let through.
    if (out.LongLines() > 0) ctx.ErrorF(genmsg::kLongLinesFormat, out.LongLines(), out.FirstLongLine(), kLongestLine);
    return checksPassed;
}

}  // namespace

int GenerateProgram(CDravikDoc& doc, const CString& outputPath, BuildHost& host, CBuildOutputDlg& output,
                    const GeneratorParts& parts)
{
    doc.m_PackageFiles.clear();
    doc.m_nErrorCount = 0;
    doc.m_nWarningCount = 0;
    // Flags of an earlier build must not outlive it, even when this one stops early.
    resetRoutineFlags(doc);
    output.Clear();

    if (doc.m_FormList.empty()) {
        host.ShowMessage(genmsg::kNoObjectDefined);
        // The summary counts the warning it follows.
        doc.m_nWarningCount = 1;
        addSummary(doc, output);
        return 0;
    }
    if (!host.SaveBeforeBuild()) return 0;

    output.AddLine(genmsg::kBuildJob);
    output.AddLine("");
    output.Show();

    BuildContext ctx{doc, output, doc.m_nFontSize};
    if (ctx.bigFont != 0) {
        // No text block of the terminal holds the big font's cells: build as small font.
        ctx.Warning(genmsg::kBigFontWarning);
        ctx.bigFont = 0;
    }

    WarnAmbiguousFormNames(ctx);
    checkFormIds(ctx);

    if (parts.buildProjectFont) parts.buildProjectFont(ctx);

    bool checksPassed = false;
    try {
        CFile file;
        CFileException error(CFileException::none, "");
        if (!file.Open(outputPath.str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary, &error))
            throw error;
        checksPassed = writeProgram(file, ctx, parts);
        file.Close();
    } catch (const CFileException&) {
        // Like a failed save: a message, and the build ends without its summary.
        CString message;
        message.Format(genmsg::kWriteFailedFormat, outputPath.GetString());
        host.ShowMessage(message);
        return 0;
    }

    addSummary(doc, output);
    return checksPassed ? 1 : 0;
}
