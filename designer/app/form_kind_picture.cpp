// Draws a form kind's picture: a terminal screen with the kind's typical content.
#include "designer/app/form_kind_picture.h"

#include <QPainter>
#include <QStringList>

// Paints a fixed 100 by 110 picture in layers: the case, the screen, then the text lines chosen by
// kind. A kind without a case of its own gets the "Receiving" lines.
QPixmap FormKindPicture(DWORD kind)
{
    QStringList lines;
    switch (kind) {
    case MenuForm: lines = {"   MENU", "1.Collect", "2.Upload", "3.Setting"}; break;
    case TransForm: lines = {"", " <Remote Link>"}; break;
    case DMForm: lines = {" Data Manager", "1.Browse", "2.Edit", "3.Delete"}; break;
    case OptionMenuForm: lines = {"  Options", "> Yes", "  No"}; break;
    default: lines = {"  Receiving", "Item:", "Qty :"}; break;
    }
    QPixmap pixmap(100, 110);
    pixmap.fill(QColor(0xD8, 0xD8, 0xD0));
    QPainter painter(&pixmap);
    painter.setPen(QColor(0x40, 0x40, 0x40));
    // One pixel smaller than the pixmap each way, because a 1-pixel pen draws one pixel past the
    // rectangle's size.
    painter.drawRoundedRect(QRect(0, 0, 99, 109), 8, 8);
    const QRect screen(10, 10, 80, 80);
    painter.fillRect(screen, QColor(0xB4, 0xC8, 0x9C));
    painter.drawRect(screen);
    QFont font("DejaVu Sans Mono");
    font.setPixelSize(9);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // The text's baseline, not its top: 22 for the first line, then 34, 46 and 58.
    int y = screen.top() + 12;
    for (const QString& line : lines) {
        painter.drawText(screen.left() + 3, y, line);
        y += 12;
    }
    return pixmap;
}
