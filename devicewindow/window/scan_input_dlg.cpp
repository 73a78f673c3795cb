// The Scan dialog's controls: the type list 2004 and the text field 2005.
#include "devicewindow/window/scan_input_dlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>

#include "devicewindow/device/device_state.h"
#include "devicewindow/window/window_texts.h"

// Builds a form with a list of barcode types, a text field and OK and Cancel buttons. The
// accessors read the widgets directly, so the dialog must still exist when they are called, and
// they give values after Cancel too; the result of exec() tells whether to use them.
CScanInputDlg::CScanInputDlg(QWidget* parent)
    : QDialog(parent), typeList_(new QComboBox(this)), dataEdit_(new QLineEdit(this))
{
    setWindowTitle(QString::fromUtf8(mimbrel::texts::kScanDialogTitle));
    typeList_->setObjectName("2004");
    // The order of the names becomes the number that TypeIndex returns, so reordering them changes
    // its meaning.
    for (const char* name : mimbrel::texts::kScanTypeNames) typeList_->addItem(QString::fromUtf8(name));
    typeList_->setCurrentIndex(0);
    dataEdit_->setObjectName("2005");
    // Qt cuts typed and pasted text at this length, so ScanData needs no check of its own.
    dataEdit_->setMaxLength(mimbrel::kScanTextMax);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QFormLayout(this);
    layout->addRow(QString::fromUtf8(mimbrel::texts::kScanTypeLabel), typeList_);
    layout->addRow(QString::fromUtf8(mimbrel::texts::kScanDataLabel), dataEdit_);
    layout->addRow(buttons);
    dataEdit_->setFocus();
}

int CScanInputDlg::TypeIndex() const
{
    return typeList_->currentIndex();
}

QString CScanInputDlg::ScanData() const
{
    return dataEdit_->text();
}
