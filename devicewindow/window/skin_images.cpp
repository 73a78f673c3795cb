// Draws every skin of the window: strip sizes as the keys need them, frames normal, hover,
// pressed, disabled and a spare; white stands for transparent, magenta for outside the body.
#include "devicewindow/window/skin_images.h"

#include <map>
#include <mutex>

#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include "devicewindow/window/key_buttons.h"

namespace mimbrel {
namespace {

// Draws the window's bitmaps on first request and keeps them for later ones. SkinBitmap looks the
// id up in its map and, if it is new, has Draw choose the painter: body, icon, LED strip or key
// strip. For a key, LookOf gives the strip's size and colours, and CaptionOf takes the text from
// the key button table. An id that no painter covers yields a null image, which is kept like the
// others.
struct StripLook {
    QSize size;
    QColor face;
    QColor text;
};

// The size is that of the whole strip, so its width must divide by kStripFrames: 235 x 46 makes
// five frames of 47 x 46. An unknown id gets a default QSize, which is invalid; Draw relies on
// that to tell keys from ids without a skin.
StripLook LookOf(unsigned id)
{
    const QColor grey(0xD8, 0xDC, 0xE2), dark(0x3A, 0x40, 0x4A), light(0x20, 0x24, 0x2A);
    switch (id) {
    case 12005: return {{235, 46}, QColor(0xF0, 0x8A, 0x24), Qt::white};          // Scan
    case 12006: case 12007: return {{275, 24}, grey, light};                      // Up, Down
    case 12008: case 12009: return {{120, 55}, grey, light};                      // Right, Left
    case 12011: return {{235, 43}, QColor(0xD0, 0x40, 0x3A), Qt::white};          // ESC
    case 12010: return {{235, 43}, QColor(0x3A, 0xA0, 0x50), Qt::white};          // ENT
    case 12012: case 12013: return {{235, 43}, QColor(0x5A, 0x78, 0xA8), Qt::white};  // BS, FN
    case 12026: return {{150, 16}, dark, Qt::white};                              // P1
    case 12029: return {{150, 16}, QColor(0xB0, 0x30, 0x30), Qt::white};          // Power
    case 12027: case 12028: return {{140, 16}, dark, Qt::white};                  // P2, P3
    case 12031: return {{65, 13}, QColor(0x80, 0x86, 0x90), Qt::white};           // close
    default: break;
    }
    if (id >= 12014 && id <= 12025) return {{225, 24}, grey, light};  // digits, Alpha, point
    return {};
}

// An id missing from the table gives an empty caption, so its key is drawn blank.
const char* CaptionOf(unsigned id)
{
    for (const KeyButtonRow& row : KeyButtons()) {
        if (row.bitmapId == id) return row.caption;
    }
    return "";
}

// Frame 0 normal, 1 hover (lighter), 2 pressed (darker, moved down), 3 disabled (grey), 4 spare.
QImage DrawKeyStrip(unsigned id)
{
    const StripLook look = LookOf(id);
    QImage strip(look.size, QImage::Format_RGB32);
    // Whatever the rounded shapes leave uncovered, such as the corners, keeps this colour and so
    // stays transparent.
    strip.fill(kSkinTransparent);
    const int w = look.size.width() / kStripFrames;
    const int h = look.size.height();
    QPainter p(&strip);
    // Smoothed edges would blend the face with white into shades that no longer equal the
    // transparent colour and would show as a fringe.
    p.setRenderHint(QPainter::Antialiasing, false);
    QFont font("DejaVu Sans");
    font.setBold(true);
    // Six pixels less than the key's height, held between 7 and 14: a strip 46 high gets 14, one
    // 16 high gets 10, one 13 high gets 7.
    font.setPixelSize(std::max(7, std::min(h - 6, 14)));
    p.setFont(font);
    for (int frame = 0; frame < kStripFrames; ++frame) {
        QColor face = look.face;
        QColor text = look.text;
        int shift = 0;
        if (frame == 1) face = face.lighter(115);
        if (frame == 2) { face = face.darker(130); shift = 1; }
        if (frame == 3) { face = QColor(0xA8, 0xA8, 0xA8); text = QColor(0x70, 0x70, 0x70); }
        // Never quite white, or the face itself would turn transparent.
        if (face.rgb() == kSkinTransparent) face = QColor(0xFE, 0xFE, 0xFE);
        // One pixel is left free at each side as room for the outline. When pressed, the top moves
        // down by one and the height shrinks by one, so the bottom edge stays put: at h = 24, top
        // 1 and height 22 become top 2 and height 21.
        const QRect key(frame * w + 1, 1 + shift, w - 2, h - 2 - shift);
        QPainterPath shape;
        shape.addRoundedRect(key, std::min(6, h / 3), std::min(6, h / 3));
        p.fillPath(shape, face);
        p.setPen(face.darker(160));
        p.drawPath(shape);
        p.setPen(text);
        p.drawText(key, Qt::AlignCenter, QString::fromUtf8(CaptionOf(id)));
    }
    return strip;
}

// LED frames: off, green, yellow, red, orange (the runtime's colours use 0, 1, 3 and 4).
QImage DrawLedStrip()
{
    // Five frames of 4 x 10 side by side, each filled to its edges.
    QImage strip(20, 10, QImage::Format_RGB32);
    const QRgb colours[kStripFrames] = {0xFF70787F, 0xFF30D040, 0xFFE8E030, 0xFFE03030, 0xFFF09020};
    for (int frame = 0; frame < kStripFrames; ++frame) {
        for (int y = 0; y < 10; ++y) {
            for (int x = 0; x < 4; ++x) strip.setPixel(frame * 4 + x, y, colours[frame]);
        }
    }
    return strip;
}

// 226 x 534: a rounded terminal body, magenta outside, a bezel around the LCD.
QImage DrawBody()
{
    QImage body(226, 534, QImage::Format_RGB32);
    // Filled first, so that the corners beyond the rounded outline keep the outside colour.
    body.fill(kBodyOutside);
    QPainter p(&body);
    p.setRenderHint(QPainter::Antialiasing, false);
    QPainterPath outline;
    outline.addRoundedRect(QRectF(0, 0, 226, 534), 26, 26);
    p.fillPath(outline, QColor(0x2C, 0x34, 0x40));
    QPainterPath face;
    face.addRoundedRect(QRectF(6, 6, 214, 522), 22, 22);
    p.fillPath(face, QColor(0x3C, 0x46, 0x56));
    // Six pixels of bezel on every side: the origin moves back by 6 and the size grows by 12.
    p.fillRect(QRect(kLcdPosition - QPoint(6, 6), kLcdSize + QSize(12, 12)), QColor(0x1A, 0x1E, 0x24));
    p.fillRect(QRect(kLcdPosition, kLcdSize), QColor(0xB8, 0xC4, 0xA8));
    QFont font("DejaVu Sans");
    font.setBold(true);
    font.setPixelSize(13);
    p.setFont(font);
    p.setPen(QColor(0xC8, 0xD0, 0xDC));
    p.drawText(QRect(0, 482, 226, 24), Qt::AlignCenter, QStringLiteral("QV-40"));
    return body;
}

QImage DrawIcon()
{
    // Has an alpha channel, so unlike the strips it needs no key colour.
    QImage icon(32, 32, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.fillRect(QRect(8, 1, 16, 30), QColor(0x2C, 0x34, 0x40));
    p.fillRect(QRect(10, 4, 12, 11), QColor(0xB8, 0xC4, 0xA8));
    p.fillRect(QRect(12, 18, 8, 3), QColor(0xF0, 0x8A, 0x24));
    return icon;
}

QImage Draw(unsigned id)
{
    if (id == kBodyBitmap) return DrawBody();
    if (id == kIconBitmap) return DrawIcon();
    // Three consecutive ids share one drawing.
    if (id >= kFirstLedBitmap && id < kFirstLedBitmap + 3) return DrawLedStrip();
    if (LookOf(id).size.isValid()) return DrawKeyStrip(id);
    return {};
}

}  // namespace

// The lock is held while drawing too, so threads asking for the same new id get one drawing
// between them. The returned QImage shares its pixels with the kept one until either is written
// to, so a caller may change its copy.
QImage SkinBitmap(unsigned id)
{
    static std::mutex mutex;
    static std::map<unsigned, QImage> drawn;
    std::lock_guard lock(mutex);
    auto found = drawn.find(id);
    if (found == drawn.end()) found = drawn.emplace(id, Draw(id)).first;
    return found->second;
}

}  // namespace mimbrel
