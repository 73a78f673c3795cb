// The Transmission Form dialog, opened from the project tree and by New...: the baud rate
// shown for "Com" only, what OK stores, and the caption check.
#include "designer/app/command_ids.h"
#include "designer/dialogs/dialog_messages.h"
#include "designer/dialogs/transmission_form_dlg.h"
#include "designer_window.h"
#include "form_editors_shell.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The label and the list must always be shown or hidden together, so the helper checks that the
// two agree and then returns the state of the label for both.
bool baudShown(CDialog& d)
{
    const bool label = d.GetDlgItem(IDC_TRANS_BAUD_LABEL).IsWindowVisible();
    EXPECT_EQ(label, d.GetDlgItem(IDC_TRANS_BAUD).IsWindowVisible());
    return label;
}

TEST_F(FormEditorsShell, TransmissionBaudRateBelongsToComOnly)
{
    CForm& send = formNamed("Send");
    // The form starts with a port that hides the baud rate but with a rate already stored, so the
    // steps below can show that the hidden rate is neither lost nor reset.
    send.m_nTransPort = 2;  // USB
    send.m_nTransBaud = 3;
    editFromTree("Send", {{kTransmissionFormDialogId, [&](CDialog& d) {
        EXPECT_EQ(d.GetWindow()->windowTitle().toStdString(), "Transmission Form");
        EXPECT_THAT(ListTexts(d.GetDlgItem(IDC_TRANS_PORT)), ElementsAre("By System Setting", "Com", "USB", "BlueTooth", "WIFI"));
        EXPECT_EQ(d.GetDlgItem(IDC_TRANS_PORT).GetWindowText(), "USB");
        EXPECT_FALSE(baudShown(d));
        d.GetDlgItem(IDC_TRANS_PORT).UserSelect(1);
        EXPECT_TRUE(baudShown(d));
        EXPECT_EQ(d.GetDlgItem(IDC_TRANS_BAUD_LABEL).GetWindowText(), "Baudrate:");
        EXPECT_THAT(ListTexts(d.GetDlgItem(IDC_TRANS_BAUD)),
                    ElementsAre("By System", "115200", "57600", "38400", "19200", "9600", "4800"));
        // The stored rate is a position in the list above: 0 is "By System", so 3 is "38400".
        EXPECT_EQ(d.GetDlgItem(IDC_TRANS_BAUD).GetWindowText(), "38400");
        EXPECT_THAT(ClippedTexts(d.GetWindow(), "transmission-form", {d.GetDlgItem(IDC_TRANS_ESC).widget()}), IsEmpty());
        d.GetDlgItem(IDC_TRANS_BAUD).UserSelect(5);  // 9600
        d.GetDlgItem(IDC_TRANS_PORT).UserSelect(4);  // WIFI
        EXPECT_FALSE(baudShown(d));
        // The form targets follow "Exit" in this list, and two forms named "Scan" stay two
        // separate items. Item 5, "Browse", is stored as 6 below, so the stored target is not the
        // list position.
        EXPECT_THAT(ListTexts(d.GetDlgItem(IDC_TRANS_ESC)), ElementsAre("Exit", "Main", "Scan", "Scan", "Send", "Browse"));
        d.GetDlgItem(IDC_TRANS_ESC).UserSelect(5);
        d.GetDlgItem(IDOK).Click();
    }}});
    EXPECT_EQ(send.m_nTransPort, 4u);
    // The rate picked while "Com" was chosen is written even though the final port is WIFI.
    EXPECT_EQ(send.m_nTransBaud, 5u);
    EXPECT_EQ(send.m_nEscForm, 6u);
}

TEST_F(FormEditorsShell, NewTransmissionFormStartsWithTheSystemSettings)
{
    newForm(cmd::kNewTransForm, "Upload", {{kTransmissionFormDialogId, [&](CDialog& d) {
        EXPECT_EQ(d.GetDlgItem(IDC_TRANS_PORT).GetWindowText(), "By System Setting");
        EXPECT_EQ(d.GetDlgItem(IDC_TRANS_CAPTION).GetWindowText(), "Upload");
        d.GetDlgItem(IDC_TRANS_PORT).UserSelect(1);
        // A new form has rate 0, which selects the first item once "Com" makes the list visible.
        EXPECT_EQ(d.GetDlgItem(IDC_TRANS_BAUD).GetWindowText(), "By System");
        d.GetDlgItem(IDOK).Click();
    }}});
    EXPECT_EQ(formNamed("Upload").m_nTransPort, 1u);
    EXPECT_EQ(formNamed("Upload").m_nTransBaud, 0u);
}

// A refused caption keeps the dialog open with nothing written; a port this dialog does not
// list (a damaged or newer project) is kept unless the user picks one.
TEST_F(FormEditorsShell, TransmissionCaptionCheckAndAnUnlistedPort)
{
    CForm& send = formNamed("Send");
    send.m_nTransPort = 9;
    send.m_nTransBaud = 2;
    send.m_nEscForm = 1;
    editFromTree("Send", {{kTransmissionFormDialogId, [&](CDialog& d) {
        // The list has five ports, at positions 0 to 4, so a stored 9 selects nothing.
        EXPECT_EQ(d.GetDlgItem(IDC_TRANS_PORT).GetCurSel(), -1);
        d.GetDlgItem(IDC_TRANS_CAPTION).UserType("Send:");
        d.GetDlgItem(IDOK).Click();
        EXPECT_FALSE(d.HasEnded());
        EXPECT_EQ(send.m_strName, "Send");
        // An empty caption is accepted, unlike one with a colon, so this second OK closes the
        // dialog.
        d.GetDlgItem(IDC_TRANS_CAPTION).UserType("");
        d.GetDlgItem(IDOK).Click();
    }}});
    // Two clicks on OK gave one message, which belongs to the refused "Send:".
    EXPECT_THAT(boxes->texts, ElementsAre(dlg_msg::kCaptionInvalid));
    EXPECT_TRUE(send.m_strName.IsEmpty());
    EXPECT_EQ(send.m_nTransPort, 9u);
    EXPECT_EQ(send.m_nTransBaud, 2u);
    EXPECT_EQ(send.m_nEscForm, 1u);
}

}  // namespace
