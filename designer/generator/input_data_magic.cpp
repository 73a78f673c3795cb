// Writes the Rodu Duvor pieces of an Input action: loading the rule file and naming its
// profile before the input, and acting on the result of the run after it.
#include "designer/generator/input_blocks.h"
#include "designer/generator/input_messages.h"
#include "designer/generator/program_text.h"
#include "designer/project/data_magic_file.h"

#include <climits>

namespace {

const CDataMagic* findDataMagic(const CDravikDoc& doc, DWORD id)
{
    for (const auto& magic : doc.m_DataMagicList) {
        if (magic->m_nId == id) return magic.get();
    }
    return nullptr;
}

// The result codes of DATAMAGIC_SET that end the program, each with its message.
struct SetFailure {
    int code;
    const char* message;
};
constexpr SetFailure kSetFailures[] = {
    {-1, "Rodu Duvor File is not exist!"},
    {-2, "Rodu Duvor File is using by other application!"},
    {-3, "Rodu Duvor File is not correct file!"},
    {-4, "Firmware can't supoort this Rodu Duvor File version!"},
    {-5, "Rodu Duvor File is not match with Reader!"},
};

void endProgram(FormContext& fc)
{
    fc.out.Line("nFunction% = 0");
    fc.out.Line("RESETTEXTBLOCK(1)");
    fc.out.Line("RETURN");
}

void message(FormContext& fc, const char* text)
{
    fc.out.LineF("Qel_Print$ = \"%s\"", text);
    fc.CallMessage();
}

}  // namespace

ActionResult WriteDataMagicSetUp(FormContext& fc, int n, const CFormAction& action)
{
    const CDataMagic* magic = findDataMagic(fc.Doc(), action.m_nDataMagic);
    if (!magic) {
        fc.build.ErrorF(genmsg::kDataMagicSetupFormat, fc.Name().GetString(), n);
        return ActionResult::Stopped;
    }
    // The program head copies the rule file into the project's folder on D:.
    fc.out.LineF("Temp1%% = DATAMAGIC_SET(\"D:\\%s\\%s\")", LiteralText(fc.Doc().m_strProjectName.view()).GetString(),
                 LiteralText(PcFileName(magic->m_strPath).view()).GetString());
    fc.out.Line("IF Temp1% <> 1 THEN");
    WriteAlertBlock(fc);
    fc.out.Line("END IF");
    fc.out.Line("IF Temp1% = 1 THEN");
    for (const SetFailure& failure : kSetFailures) {
        fc.out.LineF("ELSE IF Temp1%% = %d THEN", failure.code);
        message(fc, failure.message);
        endProgram(fc);
    }
    fc.out.Line("ELSE");
    fc.out.Line("Qel_Print$ = \"Unknow error in DATAMAGIC_SET:\" + STR$(Temp1%)");
    fc.CallMessage();
    endProgram(fc);
    fc.out.Line("END IF");

    // The profile is named in the program; the designer reads its name from the file.
    CDataMagicFile file;
    file.Load(magic->m_strPath);
    const auto profile = action.m_nDataMagicProfile <= static_cast<DWORD>(INT_MAX)
                             ? file.SelectProfile(static_cast<int>(action.m_nDataMagicProfile))
                             : std::nullopt;
    if (!profile) {
        fc.build.ErrorF(genmsg::kDataMagicProfileFormat, fc.Name().GetString(), n);
        return ActionResult::Stopped;
    }
    fc.out.LineF("DataMagicProfile$ = \"%s\"", fc.Literal(profile->m_strName).GetString());
    return ActionResult::Written;
}

void WriteDataMagicCheck(FormContext& fc)
{
    // After ESC the input routine ran no rule, so DATAMAGIC_STA tells of an earlier run;
    // its "no rule fits" would clear Cancel% and the form would go on with an empty value.
    fc.out.Line("IF Cancel% = 0 THEN");
    fc.out.Line("Temp1% = DATAMAGIC_STA");
    fc.out.Line("IF Temp1% <> 1 AND Temp1% <> -12 THEN");
    WriteAlertBlock(fc);
    fc.out.Line("END IF");
    fc.out.Line("IF Temp1% = 1 THEN");
    fc.out.Line("ELSE IF Temp1% = -10 THEN");
    message(fc, "Rodu Duvor File is not set!");
    fc.out.Line("Cancel% = 1");
    fc.out.Line("ELSE IF Temp1% = -11 THEN");
    message(fc, "Rodu Duvor File profile is not exist!");
    fc.out.Line("Cancel% = 1");
    fc.out.Line("ELSE IF Temp1% = -12 THEN");
    fc.out.Line("Cancel% = 0");  // no rule fits: the value stays as entered
    fc.out.Line("ELSE");
    fc.out.Line("Qel_Print$ = \"Unknow error in DATAMAGIC_RUN:\" + STR$(Temp1%)");
    fc.CallMessage();
    fc.out.Line("Cancel% = 1");
    fc.out.Line("END IF");
    fc.out.Line("END IF");
}
