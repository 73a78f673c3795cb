// CConnectSetupDlg: the port and baud rate through which the designer reaches a terminal. The
// port list holds the link library's USB link devices, then the machine's serial ports; a
// device path typed into it becomes a serial port of its own.
#pragma once

#include "platform/ui/dialog.h"

#include <memory>

class LinkLibrary;
class QFileSystemWatcher;

inline constexpr int IDC_CONNECT_PORT = 1063;
inline constexpr int IDC_CONNECT_BAUD = 1002;

class CConnectSetupDlg : public CDialog {
public:
    // baudIndex as the project stores it: 1 (4800) to 6 (115200).
    CConnectSetupDlg(CString portName, DWORD baudIndex, LinkLibrary& library, QWidget* parent = nullptr);
    ~CConnectSetupDlg() override;

    CString m_strPortName;
    int m_nBaudSelection;

    void FillPortList();
    // What a device added or removed does: the list again, the port of the opening chosen again.
    void OnDeviceChange();

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override;
    void OnDestroy() override;

private:
    void selectPort(const CString& name);
    void enableBaud();

    LinkLibrary& m_library;
    CString m_strOpenedPort;
    std::unique_ptr<QFileSystemWatcher> m_pDevices;
};
