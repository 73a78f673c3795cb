// CTransmissionFormDlg: the editor of a Transmission form: its caption, the link port, the
// baud rate of the serial port and the ESC target. Writes the form only on OK.
#pragma once

#include "designer/project/document.h"
#include "platform/ui/dialog.h"

inline constexpr int IDC_TRANS_CAPTION = 1040;
inline constexpr int IDC_TRANS_PORT = 1041;
inline constexpr int IDC_TRANS_BAUD_LABEL = 1042;
inline constexpr int IDC_TRANS_BAUD = 1043;
inline constexpr int IDC_TRANS_ESC = 1044;

inline constexpr int kTransmissionFormDialogId = 140;

class CTransmissionFormDlg : public CDialog {
public:
    CTransmissionFormDlg(CForm& form, CDravikDoc& document, QWidget* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override;

private:
    void OnPortChange();
    void OnBaudChange();

    CForm* form;
    CDravikDoc* document;
    CString caption;
    int transPort;
    int transBaud;
};
