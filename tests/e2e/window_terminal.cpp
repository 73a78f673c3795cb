// Driving the device window and reading its LCD back as text.
#include "tests/e2e/window_terminal.h"

#include <array>
#include <cstdint>
#include <span>
#include <unordered_map>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QtTest/QTest>

#include "devicewindow/device/device_state.h"
#include "devicewindow/device/lcd_pixels.h"
#include "devicewindow/window/key_buttons.h"
#include "devicewindow/window/scan_input_dlg.h"
#include "devicewindow/window/sim_corvane_dlg.h"
#include "devicewindow/window/sim_lcd.h"
#include "devicewindow/window/vop_button.h"
#include "terminal/kernel/display/builtin_fonts.h"
#include "window_fixture.h"

namespace e2e {
namespace {

using mimbrel::testing::Pump;
using mimbrel::testing::WaitFor;

constexpr auto kKeyTakenTimeout = std::chrono::seconds(30);
// The device poll task sees the key released and the key task acts on it within its passes.
constexpr auto kKeyActedTime = std::chrono::milliseconds(80);

int ControlOfKey(mimbrel::DeviceKey key)
{
    for (const mimbrel::KeyButtonRow& row : mimbrel::KeyButtons()) {
        if (row.role == mimbrel::ButtonRole::Key && row.key == key) return row.controlId;
    }
    return 0;
}

// The LCD as the window paints it, after the queued calls from the task threads have landed.
QImage LcdAsShown(CSimCorvaneDlg& window)
{
    QApplication::processEvents(QEventLoop::AllEvents, 10);
    return window.Lcd()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// One pixel row of the LCD as bits, x = 0 the lowest bit of the first word.
using InkRow = std::array<std::uint64_t, (mimbrel::kLcdWidth + 63) / 64 + 1>;

// The `width` (at most 64) bits of a row starting at pixel x.
std::uint64_t RowBits(const InkRow& row, int x, int width)
{
    const int word = x / 64;
    const int shift = x % 64;
    std::uint64_t bits = row[static_cast<size_t>(word)] >> shift;
    if (shift != 0) bits |= row[static_cast<size_t>(word) + 1] << (64 - shift);
    return width == 64 ? bits : bits & ((std::uint64_t{1} << width) - 1);
}

// A cell's ink as a key: one 64-bit word a pixel row, bytes in a string for hashing.
std::string CellKey(std::span<const std::uint64_t> rows)
{
    return {reinterpret_cast<const char*>(rows.data()), rows.size_bytes()};
}

// Rows of text read from the image with their top at each pixel row and their left at each
// offset within a cell: each cell is looked up among the glyphs, plain or inverted, whole. A
// poll has to finish well within the time a short message stays up, sanitizer builds included,
// so cells are compared as packed rows.
void AddRowsAtEveryOffset(const QImage& image, const ScreenFont& font, std::vector<std::string>& rows)
{
    if (font.Empty() || font.cellWidth > 64 || image.width() < mimbrel::kLcdWidth ||
        image.height() < mimbrel::kLcdHeight)
        return;
    const int width = font.cellWidth;
    const int height = font.cellHeight;
    const std::uint64_t all = width == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << width) - 1;
    std::unordered_map<std::string, char> glyphs;
    std::vector<std::uint64_t> cell(static_cast<size_t>(height));
    std::vector<std::uint64_t> inverted(cell.size());
    for (const ScreenGlyph& glyph : font.glyphs) {
        for (int y = 0; y < height; ++y) {
            std::uint64_t bits = 0;
            for (int x = 0; x < width; ++x)
                if (glyph.ink[static_cast<size_t>(y * width + x)]) bits |= std::uint64_t{1} << x;
            cell[static_cast<size_t>(y)] = bits;
            inverted[static_cast<size_t>(y)] = ~bits & all;
        }
        glyphs.emplace(CellKey(cell), glyph.character);
        glyphs.emplace(CellKey(inverted), glyph.character);
    }
    std::vector<InkRow> ink(static_cast<size_t>(mimbrel::kLcdHeight), InkRow{});
    for (int y = 0; y < mimbrel::kLcdHeight; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        InkRow& row = ink[static_cast<size_t>(y)];
        for (int x = 0; x < mimbrel::kLcdWidth; ++x)
            if (line[x] == qRgb(0, 0, 0)) row[static_cast<size_t>(x / 64)] |= std::uint64_t{1} << (x % 64);
    }
    for (int top = 0; top + height <= mimbrel::kLcdHeight; ++top) {
        for (int left = 0; left < width; ++left) {
            std::string row;
            for (int x0 = left; x0 + width <= mimbrel::kLcdWidth; x0 += width) {
                for (int y = 0; y < height; ++y)
                    cell[static_cast<size_t>(y)] = RowBits(ink[static_cast<size_t>(top + y)], x0, width);
                const auto found = glyphs.find(CellKey(cell));
                row.push_back(found == glyphs.end() ? '?' : found->second);
            }
            rows.push_back(std::move(row));
        }
    }
}

std::string_view Trimmed(std::string_view row)
{
    const size_t first = row.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return row.substr(first, row.find_last_not_of(' ') - first + 1);
}

}  // namespace

WindowTerminal::WindowTerminal(const std::string& programPath)
    : window_(std::make_unique<CSimCorvaneDlg>(0, programPath.c_str()))
{
    fonts_.push_back(ScreenFontOfImage(BuiltinFont_English()));
    window_->show();
}

bool WindowTerminal::ReadAlsoInFont(const std::string& fontFilePath)
{
    QFile file(QString::fromStdString(fontFilePath));
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = file.readAll();
    ScreenFont font = ScreenFontOfImage({reinterpret_cast<const BYTE*>(bytes.constData()), static_cast<size_t>(bytes.size())});
    if (font.Empty()) return false;
    fonts_.push_back(std::move(font));
    return true;
}

std::vector<std::string> WindowTerminal::RowsAtEveryOffset() const
{
    const QImage image = LcdAsShown(*window_);
    std::vector<std::string> rows;
    for (const ScreenFont& font : fonts_) AddRowsAtEveryOffset(image, font, rows);
    return rows;
}

WindowTerminal::~WindowTerminal()
{
    if (window_->isVisible()) Close();
}

bool WindowTerminal::RuntimeLoaded() const { return window_->RuntimeLoaded(); }

void WindowTerminal::PowerOn() { QTest::mouseClick(window_->Button(mimbrel::kPowerControl), Qt::LeftButton); }

bool WindowTerminal::PowerOnHolding(std::string_view label)
{
    const QString wanted = QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size()));
    for (QAction* action : window_->PowerMenu()->actions()) {
        if (!action->text().startsWith(wanted)) continue;
        action->trigger();
        return true;
    }
    return false;
}

void WindowTerminal::Close()
{
    QTest::mouseClick(window_->Button(mimbrel::kCloseControl), Qt::LeftButton);
    if (window_->isVisible()) window_->reject();
}

bool WindowTerminal::PressKey(mimbrel::DeviceKey key, std::string* error)
{
    const int control = ControlOfKey(key);
    if (control == 0 || window_->Button(control) == nullptr) {
        if (error) *error = "the window has no button for the key";
        return false;
    }
    QTest::mouseClick(window_->Button(control), Qt::LeftButton);
    if (!WaitFor([] { return mimbrel::TheDevice().Keys().IsEmpty(); }, kKeyTakenTimeout)) {
        if (error) *error = "the terminal did not take the key";
        return false;
    }
    Pump(kKeyActedTime);
    return true;
}

bool WindowTerminal::Type(std::string_view text, std::string& error)
{
    for (const char c : text) {
        std::optional<mimbrel::DeviceKey> key;
        if (c >= '0' && c <= '9') key = mimbrel::KeyFromName(std::string(1, c));
        else if (c == '.') key = mimbrel::DeviceKey::Point;
        if (!key) {
            error = std::string("only digits and '.' are typed through the window, not '") + c + "'";
            return false;
        }
        if (!PressKey(*key, &error)) return false;
    }
    return true;
}

bool WindowTerminal::Scan(const std::string& text)
{
    if (!ReaderOpen()) return false;
    bool answered = false;
    mimbrel::testing::AnswerNextModal<CScanInputDlg>([&answered, text](CScanInputDlg& dialog) {
        dialog.DataEdit()->setText(QString::fromLatin1(text.c_str()));
        answered = true;
        dialog.accept();
    });
    // The click runs the dialog on this thread before it returns: answered already tells whether
    // it opened (the reader may have closed since the check).
    QTest::mouseClick(window_->Button(mimbrel::kScanControl), Qt::LeftButton);
    return answered;
}

bool WindowTerminal::ReaderOpen() const
{
    QApplication::processEvents(QEventLoop::AllEvents, 5);
    const mimbrel::RuntimeEntries& runtime = mimbrel::TheDevice().Runtime();
    return runtime.fnScan_IsOpen && runtime.fnScan_IsOpen() != 0;
}

bool WindowTerminal::CaptureScanLine(const std::string&, const std::string&, std::string& error)
{
    error = "scan lines reach the terminal's decoders only in the headless terminal";
    return false;
}

bool WindowTerminal::PowerCycle(mimbrel::ScanKeyMask, std::string& error)
{
    error = "the device window powers on once; a power cycle is the headless terminal's";
    return false;
}

bool WindowTerminal::ReportBoardKeys(mimbrel::ScanKeyMask, std::string& error)
{
    error = "the factory board's key lines are reported only in the headless terminal";
    return false;
}

bool WindowTerminal::ScreenShows(std::string_view text) const
{
    for (const std::string& row : RowsAtEveryOffset()) {
        if (row.find(text) != std::string::npos) return true;
    }
    return false;
}

bool WindowTerminal::ScreenHasRow(std::string_view text) const
{
    for (const std::string& row : RowsAtEveryOffset()) {
        if (Trimmed(row) == text) return true;
    }
    return false;
}

std::vector<std::string> WindowTerminal::ScreenRows() const
{
    const QImage image = LcdAsShown(*window_);
    const PixelReader pixel = [&image](int x, int y) {
        return image.pixel(x, y) == qRgb(0, 0, 0) ? mimbrel::kLcdInk : mimbrel::kLcdPaper;
    };
    std::vector<std::string> rows;
    for (const ScreenFont& font : fonts_) {
        for (std::string& row : RecogniseScreen(pixel, font)) rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace e2e
