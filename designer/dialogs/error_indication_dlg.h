// CErrorIndicationDlg: edits one indication in place: caption, LED, vibrator and beeper with
// its frequency and duration.
#pragma once

#include "designer/project/data_objects.h"
#include "platform/ui/dialog.h"

inline constexpr int IDC_INDICATION_CAPTION = 1028;
inline constexpr int IDC_INDICATION_LED = 1366;
inline constexpr int IDC_INDICATION_BEEPER = 1367;
inline constexpr int IDC_INDICATION_VIBRATOR = 1368;
inline constexpr int IDC_INDICATION_DURATION = 1392;
inline constexpr int IDC_INDICATION_FREQUENCY = 1393;

class CErrorIndicationDlg : public CDialog {
public:
    // The record gets the new values only on IDOK.
    explicit CErrorIndicationDlg(CIndication& record, QWidget* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override;

private:
    void OnBeeper();

    CIndication& record;
    int beeper;
    int led;
    int vibrator;
    CString caption;
    DWORD duration;
    DWORD frequency;
};
