// CStartupDlg: the project's start-up settings (font, start form, status bar, P1-P3 keys,
// auto off, backlight, key click, linking ports, reader and RF module), its indications and,
// through the reader settings sheet, its reader settings. It works on copies and writes them
// all back only when confirmed.
#pragma once

#include "designer/dialogs/indication_list.h"
#include "designer/project/document.h"
#include "platform/ui/dialog.h"

#include <array>
#include <vector>

inline constexpr int IDC_ONE_BYTE = 1001;
inline constexpr int IDC_TWO_BYTES = 1002;
inline constexpr int IDC_SMALL_FONT = 1003;
inline constexpr int IDC_BIG_FONT = 1004;
inline constexpr int IDC_FONT_FACE = 1005;
inline constexpr int IDC_START_FORM = 1006;
inline constexpr int IDC_STATUS_BAR = 1008;
inline constexpr int IDC_P1 = 1009;           // P2, P3 follow
inline constexpr int IDC_P1_KEY = 1012;       // P2, P3 follow
inline constexpr int IDC_AUTO_OFF = 1015;
inline constexpr int IDC_AUTO_OFF_SECONDS = 1016;
inline constexpr int IDC_BACKLIGHT = 1017;
inline constexpr int IDC_BACKLIGHT_SECONDS = 1018;
inline constexpr int IDC_KEY_CLICK = 1021;
inline constexpr int IDC_KEY_CLICK_MODE = 1023;
inline constexpr int IDC_INDICATION_ADD = 1105;
inline constexpr int IDC_INDICATION_REMOVE = 1108;
inline constexpr int IDC_INDICATION_LIST = 1394;
inline constexpr int IDC_INDICATION_SETUP = 1397;
inline constexpr int IDC_READER = 1405;
inline constexpr int IDC_READER_SETUP = 1406;
inline constexpr int IDC_SUPPORT_TEXT = 1407;
inline constexpr int IDC_RF_MODULE = 1431;
inline constexpr int IDC_PORT1_CONNECT = 1475;  // ports 2 to 4 follow

inline constexpr int kProgrammableKeys = 3;

class CStartupDlg : public CDialog {
public:
    explicit CStartupDlg(CDravikDoc& document, QWidget* parent = nullptr);

    // The working copies, for the tests.
    const Reader1DSettings& Working1D() const { return reader1D; }
    const Reader2DSettings& Working2D() const { return reader2D; }
    const IndicationList& WorkingIndications() const { return workIndications; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override;

private:
    void OnOptionClicked();
    void OnProgrammableKeyClicked();
    void OnKillFocusAutoOff();
    void OnKillFocusBacklight();
    void OnReaderSetup();
    void OnAddIndication();
    void OnSetupIndication();
    void OnRemoveIndication();
    void fillFontList();
    void fillStartFormList();
    void enableOptions();
    void enableKeyPickers();
    void updateIndicationButtons();
    void updateSupportText();
    void showSupportText();

    CDravikDoc* doc;
    Reader1DSettings reader1D;
    Reader2DSettings reader2D;
    IndicationList workIndications;
    std::vector<DWORD> removedIndications;  // numbers whose references go back to the default
    std::vector<DWORD> startFormIds;        // the start form list's forms, by item
    int firstFontItem = 0;  // 1 when the project's face, not installed, heads the font list

    int twoByteFont;
    int bigFont;
    int statusBar;
    std::array<int, kProgrammableKeys> pKeyOn;
    std::array<DWORD, kProgrammableKeys> pKeyCode;
    int autoOffOn;
    DWORD autoOffSeconds;
    int backlightOn;
    DWORD backlightSeconds;
    int keyClickOn;
    int keyClickMode;
    int readerType;
    int rfModule;
    std::array<int, kLinkingPorts> connectMode;
    CString supportText;
};
