// The Key define dialog: the key table picture and the check of the value taken.
#include "designer/dialogs/key_define_dlg.h"

#include "designer/dialogs/dialog_messages.h"

#include <QPainter>
#include <QWidget>
#include <QPixmap>

#include <cctype>
#include <string>
#include <vector>

namespace {

// Asks for one key value as a number, beside a drawn table of keys and their values. When the
// dialog opens, the cells from keyTable are painted into a picture sized to its control. The
// number passes between the edit box and keyValue through the data exchange, and OK closes the
// dialog only when IsAccessibleKey accepts it. That check does not consult the table, so a key
// added to one has to be matched in the other by hand.
constexpr DialogControl kKeyDefineControls[] = {
    {IDC_STATIC, ControlKind::Static, 7, 9, 52, 8, "Define Value:"},
    {IDC_KEY_VALUE, ControlKind::Edit, 62, 7, 50, 12, "", CS_NUMBER},
    {IDC_STATIC, ControlKind::Static, 7, 26, 60, 8, "Key Table:"},
    {IDC_KEY_TABLE, ControlKind::Picture, 7, 37, 216, 146},
    {IDOK, ControlKind::DefPushButton, 61, 190, 50, 14, "OK"},
    {IDCANCEL, ControlKind::PushButton, 119, 190, 50, 14, "Cancel"},
};
constexpr DialogTemplate kKeyDefineTemplate{146, "Key define", 230, 211, kKeyDefineControls};

constexpr DWORD kFirstProgrammableKey = 21;
constexpr DWORD kLastProgrammableKey = 23;
constexpr int kTableRows = 16;

struct KeyCell {
    std::string key;
    std::string value;
};

// The key table: named keys, then every printable character but the digits and letters,
// which take one row per run.
std::vector<KeyCell> keyTable()
{
    std::vector<KeyCell> cells = {{"UP", "5"},   {"DOWN", "6"}, {"LEFT", "7"}, {"RIGHT", "11"},
                                  {"BS", "8"},   {"DEL", "127"}, {"ENT", "13"}, {"P1", "21"},
                                  {"P2", "22"},  {"P3", "23"},  {"ESC", "27"}, {"SP", "32"}};
    for (int ch = '!'; ch <= '~'; ++ch) {
        // The first character of a run adds the row for the whole run before isalnum skips it, so
        // "0 ~ 9" lands between "/" and ":".
        if (ch == '0') cells.push_back({"0 ~ 9", "48 ~ 57"});
        else if (ch == 'A') cells.push_back({"A ~ Z", "65 ~ 90"});
        else if (ch == 'a') cells.push_back({"a ~ z", "97 ~ 122"});
        if (std::isalnum(ch)) continue;
        cells.push_back({std::string(1, static_cast<char>(ch)), std::to_string(ch)});
    }
    return cells;
}

QPixmap keyTablePicture(QSize size)
{
    const std::vector<KeyCell> cells = keyTable();
    // Rounds up so that a part-filled last column counts: 12 named keys, 3 runs and 32 other
    // characters make 47 cells, and (47 + 15) / 16 gives 3 columns.
    const int columns = static_cast<int>((cells.size() + kTableRows - 1) / kTableRows);
    QPixmap picture(size);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    // The pixel held back leaves room for the outer right and bottom lines, since drawRect draws
    // them one pixel beyond the cell's width and height.
    const int cellWidth = (size.width() - 1) / columns;
    const int rowHeight = (size.height() - 1) / kTableRows;
    const int keyWidth = cellWidth * 5 / 12;
    for (size_t i = 0; i < cells.size(); ++i) {
        const int column = static_cast<int>(i) / kTableRows;
        const int row = static_cast<int>(i) % kTableRows;
        const QRect cell(column * cellWidth, row * rowHeight, cellWidth, rowHeight);
        painter.setPen(Qt::gray);
        painter.drawRect(cell);
        painter.drawLine(cell.left() + keyWidth, cell.top(), cell.left() + keyWidth, cell.bottom());
        painter.setPen(Qt::black);
        painter.drawText(cell.adjusted(4, 0, 0, 0).marginsRemoved({0, 0, cellWidth - keyWidth, 0}),
                         Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(cells[i].key));
        painter.drawText(cell.adjusted(keyWidth + 4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                         QString::fromStdString(cells[i].value));
    }
    return picture;
}

}  // namespace

CKeyDefineDlg::CKeyDefineDlg(DWORD keyValue, DWORD programmableKey, QWidget* parent)
    : CDialog(kKeyDefineTemplate, parent), keyValue(keyValue), programmableKey(programmableKey)
{
}

bool CKeyDefineDlg::IsAccessibleKey(DWORD value, DWORD programmableKey)
{
    // With programmableKey 22 this takes 22 and refuses 21 and 23; with 0 it takes all three.
    if (value >= kFirstProgrammableKey && value <= kLastProgrammableKey)
        return programmableKey == 0 || value == programmableKey;
    switch (value) {
    case 5:
    case 6:
    case 7:
    case 8:
    case 11:
    case 13:
    case 27: return true;
    default: return value >= 32 && value <= 126;
    }
}

BOOL CKeyDefineDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CDlgItem table = GetDlgItem(IDC_KEY_TABLE);
    table.SetPicture(keyTablePicture(table.widget()->size()));
    return TRUE;
}

void CKeyDefineDlg::DoDataExchange(CDataExchange& dx) { DDX_Text(dx, IDC_KEY_VALUE, keyValue); }

void CKeyDefineDlg::OnOK()
{
    if (!UpdateData(TRUE)) return;
    // keyValue already holds the typed number here, refused or not, so a caller should read it
    // only after IDOK.
    if (!IsAccessibleKey(keyValue, programmableKey)) {
        AfxMessageBox(dlg_msg::kKeyValueRefused);
        return;
    }
    EndDialog(IDOK);
}
