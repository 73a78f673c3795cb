// CSimLCD: the 160 x 160 LCD, drawn from the device's pixel store stretched to the control.
#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

class CSimLCD : public QWidget {
public:
    explicit CSimLCD(QWidget* parent = nullptr);

    // The pixel store is the device's, shared with the device interface; nothing shows until
    // the next paint.
    void SetPixelIndex(int x, int y, int colour);
    unsigned GetPixelIndex(int x, int y) const;

    // Keeps a bitmap file by name (it is not drawn); a file that cannot be loaded is reported
    // and forgotten.
    void SetFilename(const QString& name);
    QString GetFilename() const { return filename_; }

    // The store as an image, one image pixel per LCD pixel.
    static QImage StoreImage();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString filename_;
    QImage loaded_;
};
