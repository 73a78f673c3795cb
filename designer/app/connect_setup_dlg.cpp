// The Connect Setup dialog: port list, baud list and their enabling.
#include "designer/app/connect_setup_dlg.h"

#include "designer/commands/link_library.h"
#include "designer/commands/link_messages.h"
#include "platform/os/serial_ports.h"

#include <QComboBox>
#include <QFileSystemWatcher>

#include <algorithm>
#include <cctype>

namespace {

// Lets the user pick a USB device or serial port and, for serial ports, a baud rate. Opening fills
// both lists, selects the port passed in and starts a watcher on /dev, which refills the port list
// on each change. Every change of port runs enableBaud. OK turns a typed device path into a port
// name and closes only when a name results; the caller then reads the chosen values from the
// members.
constexpr DialogControl kConnectSetupControls[] = {
    {IDC_STATIC, ControlKind::Static, 10, 12, 40, 8, "Port:"},
    {IDC_CONNECT_PORT, ControlKind::ComboBox, 55, 10, 110, 80, "", CS_EDITABLE},
    {IDC_STATIC, ControlKind::Static, 10, 32, 40, 8, "Baud rate:"},
    {IDC_CONNECT_BAUD, ControlKind::ComboBox, 55, 30, 110, 80},
    {IDOK, ControlKind::DefPushButton, 30, 55, 50, 14, "OK"},
    {IDCANCEL, ControlKind::PushButton, 95, 55, 50, 14, "Cancel"},
};
constexpr DialogTemplate kConnectSetupTemplate{154, "Connect Setup", 175, 78, kConnectSetupControls};

constexpr const char* kBauds[] = {"4800", "9600", "19200", "38400", "57600", "115200"};

// The cast matters: toupper is undefined for negative values, which a plain char can hold.
std::string upper(std::string text)
{
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

// baudIndex counts from 1 and the list from 0: 2 selects entry 1, "9600", and 0 becomes -1, no
// selection.
CConnectSetupDlg::CConnectSetupDlg(CString portName, DWORD baudIndex, LinkLibrary& library, QWidget* parent)
    : CDialog(kConnectSetupTemplate, parent), m_strPortName(portName), m_nBaudSelection(static_cast<int>(baudIndex) - 1),
      m_library(library), m_strOpenedPort(portName)
{
    OnNotify(IDC_CONNECT_PORT, Notify::SelChange, [this] { enableBaud(); });
    // The port box is editable, so typing must update the baud list's state as well as picking an
    // entry.
    OnNotify(IDC_CONNECT_PORT, Notify::Changed, [this] { enableBaud(); });
}

CConnectSetupDlg::~CConnectSetupDlg() = default;

BOOL CConnectSetupDlg::OnInitDialog()
{
    // The rates go in before the base class initialises the dialog, because the data exchange
    // selects one by its index.
    for (const char* baud : kBauds) GetDlgItem(IDC_CONNECT_BAUD).AddString(baud);
    CDialog::OnInitDialog();
    FillPortList();
    selectPort(m_strPortName);
    enableBaud();
    // Serial adapters come and go under /dev: the list follows them while the dialog is open.
    m_pDevices = std::make_unique<QFileSystemWatcher>(QStringList{"/dev"});
    QObject::connect(m_pDevices.get(), &QFileSystemWatcher::directoryChanged, GetWindow(), [this] { OnDeviceChange(); });
    return TRUE;
}

// The watcher's callback uses the dialog's controls, so it ends with the window.
void CConnectSetupDlg::OnDestroy() { m_pDevices.reset(); }

void CConnectSetupDlg::DoDataExchange(CDataExchange& dx) { DDX_CBIndex(dx, IDC_CONNECT_BAUD, m_nBaudSelection); }

void CConnectSetupDlg::FillPortList()
{
    CDlgItem list = GetDlgItem(IDC_CONNECT_PORT);
    // Emptied first, or each device change would add every port again. USB devices come before
    // serial ports, so they are the default when no name is given.
    list.ResetContent();
    const int count = m_library.UsbDeviceCount();
    for (int index = 0; index < count; ++index) list.AddString(m_library.UsbDeviceName(index));
    auto* combo = qobject_cast<QComboBox*>(list.widget());
    for (const platform::SerialPortName& port : platform::ListSerialPorts()) {
        const int item = list.AddString(port.name);
        // The name alone does not tell which device it is.
        if (combo) combo->setItemData(item, QString::fromStdString(port.device), Qt::ToolTipRole);
    }
}

// Compares without regard to case, so "com3" finds "COM3". An empty name takes the first entry; a
// name not in the list clears both selection and text, and OK then asks for a port.
void CConnectSetupDlg::selectPort(const CString& name)
{
    CDlgItem list = GetDlgItem(IDC_CONNECT_PORT);
    if (name.IsEmpty()) {
        list.SetCurSel(list.GetCount() > 0 ? 0 : -1);
        return;
    }
    const std::string wanted = upper(name.str());
    for (int item = 0; item < list.GetCount(); ++item) {
        if (upper(list.GetText(item).str()) == wanted) {
            list.SetCurSel(item);
            return;
        }
    }
    list.SetCurSel(-1);
    list.SetWindowText("");
}

void CConnectSetupDlg::enableBaud()
{
    // Only a name that yields a serial port number has a baud rate to set; for other text, such as
    // an unfinished entry, the list is disabled.
    const bool serial = platform::SerialPortNumber(GetDlgItem(IDC_CONNECT_PORT).GetWindowText().str()).has_value();
    GetDlgItem(IDC_CONNECT_BAUD).EnableWindow(serial);
}

void CConnectSetupDlg::OnDeviceChange()
{
    FillPortList();
    // Refilling loses the selection, so it is set again from the name the dialog was opened with,
    // which stays fixed.
    selectPort(m_strOpenedPort);
    enableBaud();
}

void CConnectSetupDlg::OnOK()
{
    if (!UpdateData(true)) return;
    CString text = GetDlgItem(IDC_CONNECT_PORT).GetWindowText();
    text.Trim();
    // A device path typed in becomes a serial port with a COM name of its own.
    if (!text.IsEmpty() && text.str().front() == '/') {
        // Without a result the text becomes empty and ends in the same message as no choice at
        // all, with the dialog left open.
        const std::optional<std::string> name = platform::AddSerialDevice(text.str());
        text = name ? CString(*name) : CString();
    }
    if (text.IsEmpty()) {
        AfxMessageBox(link_msg::kSelectPort, MB_OK | MB_ICONWARNING);
        return;
    }
    // Stored only once a name is certain, so Cancel or a refused entry keeps the previous port.
    m_strPortName = text;
    EndDialog(IDOK);
}
