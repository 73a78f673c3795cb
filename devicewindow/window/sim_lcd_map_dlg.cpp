// The Debug Window: the resolution list, the map's size for each cell size, and the refresh.
#include "devicewindow/window/sim_lcd_map_dlg.h"

#include <QComboBox>
#include <QLabel>

#include "devicewindow/device/device_state.h"
#include "devicewindow/window/lcd_map_ctrl.h"
#include "devicewindow/window/window_texts.h"

namespace {

// Where the map and the list sit; the dialog is 32 pixels wider and 80 higher than the map.
constexpr int kMargin = 16;
constexpr int kListTop = 12;
constexpr int kMapTop = 48;
constexpr int kExtraWidth = 32;
constexpr int kExtraHeight = 80;

}  // namespace

CSimLcdMapDlg::CSimLcdMapDlg(QWidget* owner)
    : QDialog(owner), resolution_(new QComboBox(this)), map_(new CLcdMapCtrl(this))
{
    setWindowTitle(QString::fromUtf8(mimbrel::texts::kDebugWindowTitle));
    auto* label = new QLabel(QString::fromUtf8(mimbrel::texts::kResolutionLabel), this);
    label->adjustSize();
    label->move(kMargin, kListTop + 4);
    resolution_->setObjectName(QString::number(kResolutionControl));
    for (const char* entry : mimbrel::texts::kResolutions) resolution_->addItem(QString::fromUtf8(entry));
    resolution_->adjustSize();
    resolution_->move(label->geometry().right() + 8, kListTop);
    map_->setObjectName(QString::number(kMapControl));
    map_->move(kMargin, kMapTop);
    connect(resolution_, &QComboBox::currentIndexChanged, this, [this] { OnSelchangeResolution(); });
    OnInitDialog();
    mimbrel::TheDevice().AddObserver(this);
}

CSimLcdMapDlg::~CSimLcdMapDlg()
{
    calls_.Cancel();
    mimbrel::TheDevice().RemoveObserver(this);
}

void CSimLcdMapDlg::OnInitDialog()
{
    const QSignalBlocker quiet(resolution_);
    resolution_->setCurrentIndex(0);
    SizeFor(kFirstCellSize);
}

void CSimLcdMapDlg::SizeFor(int cellSize)
{
    map_->SetCellSize(cellSize);
    const int side = CLcdMapCtrl::SideFor(cellSize);
    setFixedSize(side + kExtraWidth, side + kExtraHeight);
}

void CSimLcdMapDlg::OnSelchangeResolution()
{
    SizeFor(resolution_->currentIndex() + kFirstCellSize);
    map_->repaint();
}

void CSimLcdMapDlg::Reflash()
{
    const mimbrel::LcdPixels& lcd = mimbrel::TheDevice().Lcd();
    for (int y = 0; y < CLcdMapCtrl::kRows; ++y) {
        for (int x = 0; x < CLcdMapCtrl::kColumns; ++x) map_->SetPixel(x, y, lcd.Get(x, y));
    }
    map_->update();
}

void CSimLcdMapDlg::showEvent(QShowEvent* event)
{
    // What the LCD shows now; the map draws it from its second drawing on.
    Reflash();
    QDialog::showEvent(event);
}

void CSimLcdMapDlg::OnLcdRefresh()
{
    // Many refreshes before the window's thread gets round to one are one repaint.
    if (refreshQueued_.exchange(true)) return;
    calls_.Post([this] {
        refreshQueued_.store(false);
        if (isVisible()) Reflash();
    });
}
