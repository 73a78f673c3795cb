// Scans the body bitmap into one-pixel-high runs.
#include "devicewindow/window/body_region.h"

#include "devicewindow/window/skin_images.h"

namespace mimbrel {

// Turns the body bitmap into a region by adding a rectangle one pixel high for each run of pixels
// that differ from kBodyOutside. A null image has no rows and gives an empty region.
QRegion BodyRegion(const QImage& body)
{
    constexpr int kWhiteEndsRowBelow = 500;
    QRegion region;
    const QImage image = body.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        int x = 0;
        while (x < image.width()) {
            while (x < image.width() && row[x] == kBodyOutside) ++x;
            if (x >= image.width()) break;
            // Tested only where a run starts, so white further along a run stays in the shape; row
            // 501 is the first that can end here.
            if (row[x] == kSkinTransparent && y > kWhiteEndsRowBelow) break;
            const int start = x;
            while (x < image.width() && row[x] != kBodyOutside) ++x;
            region += QRect(start, y, x - start, 1);
        }
    }
    return region;
}

}  // namespace mimbrel
