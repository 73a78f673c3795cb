// Writes the body of a Transmission form's routine: the link's interface and baud rate,
// the file transmission, and the form that follows it.
#include "designer/generator/form_messages.h"
#include "designer/generator/form_routine.h"

namespace {

constexpr DWORD kPortBySystem = 0;
constexpr DWORD kPortCom = 1;
constexpr DWORD kLastPort = 4;  // WIFI
constexpr DWORD kBaudBySystem = 0;

}  // namespace

void WriteTransFormBody(FormContext& fc)
{
    const CForm& form = fc.form;
    // The form's port values are the terminal's interface numbers; its baud list starts
    // with "By System", one before the terminal's baud index.
    if (form.m_nTransPort != kPortBySystem && form.m_nTransPort <= kLastPort) {
        fc.out.LineF("FILE_TRANS_INTERFACE = %u", form.m_nTransPort);
        if (form.m_nTransPort == kPortCom && form.m_nTransBaud != kBaudBySystem)
            fc.out.LineF("FILE_TRANS_BAUD = %u", form.m_nTransBaud - 1);
    }
    fc.out.Line("FILE_TRANS");
    if (form.m_nEscForm == 0)
        fc.build.WarningF(genmsg::kEscToExitFormat, fc.Name().GetString());
    else if (!FindForm(fc.Doc(), form.m_nEscForm))
        fc.build.ErrorF(genmsg::kEscFormMissingFormat, fc.Name().GetString(), form.m_nEscForm);
    fc.out.LineF("nFunction%% = %u", form.m_nEscForm);
}
