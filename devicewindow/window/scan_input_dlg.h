// CScanInputDlg: the Scan dialog, a barcode type and up to 255 characters of barcode text.
#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QLineEdit;

class CScanInputDlg : public QDialog {
public:
    explicit CScanInputDlg(QWidget* parent = nullptr);

    // The chosen entry of the type list (0..20) and the text, read after the dialog ends.
    int TypeIndex() const;
    QString ScanData() const;

    QComboBox* TypeList() const { return typeList_; }
    QLineEdit* DataEdit() const { return dataEdit_; }

private:
    QComboBox* typeList_;
    QLineEdit* dataEdit_;
};
