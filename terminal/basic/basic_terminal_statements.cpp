// The terminal statements of display, text blocks, sound, vibrator, keypad, input settings, power
// and clock: each reads its arguments and calls one kernel operation.
#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "terminal/basic/basic_run.h"
#include "terminal/basic/basic_statement_args.h"
#include "terminal/basic/basic_statements.h"
#include "terminal/kernel/boot/beeper.h"
#include "terminal/kernel/boot/clock.h"
#include "terminal/kernel/boot/heap.h"
#include "terminal/kernel/boot/power.h"
#include "terminal/kernel/device/device_texts.h"
#include "terminal/kernel/display/kernel_api.h"
#include "terminal/kernel/display/keypad.h"
#include "terminal/kernel/display/text_blocks.h"
#include "terminal/kernel/storage/file_api.h"

namespace {

// --- display ---

void StatementLed()
{
    ++gBas.token;
    const int colour = bas_stmt_int();
    const int mode = bas_stmt_int();
    const int duration = bas_stmt_int(')');
    Kernel_set_led(colour, mode, duration);
}

void StatementBackLightDuration()
{
    ++gBas.token;
    Kernel_lcd_backlit_SetTimer(bas_stmt_int(')'));
}

void StatementLcdContrast()
{
    ++gBas.token;
    const int n = bas_stmt_int(')');
    if (n < 1) return;
    Kernel_lcd_contrast_Setlv(std::min(n, 10));
}

void StatementCursor()
{
    ++gBas.token;
    Kernel_Set_Cursor(bas_stmt_int(')'));
}

// LOCATE has no parentheses: only the "," between its two arguments is passed over.
void StatementLocate()
{
    ++gBas.token;
    const int column = bas_stmt_int();
    const int row = bas_eval_int_arg();
    if (column >= 0 && row >= 0) Kernel_gotoxy(column, row);
}

// x, y, width, height; `last` follows the height.
void ReadRect(int (&r)[4], char last)
{
    ++gBas.token;
    for (int i = 0; i < 3; ++i) r[i] = bas_stmt_int();
    r[3] = bas_stmt_int(last);
}

void StatementFillRect()
{
    int r[4];
    ReadRect(r, ')');
    Kernel_fill_rect(r[0], r[1], r[2], r[3]);
}

void StatementClrRect()
{
    int r[4];
    ReadRect(r, ')');
    Kernel_clr_rect(r[0], r[1], r[2], r[3]);
}

void StatementShowImage()
{
    int r[4];
    ReadRect(r, ',');
    const std::string path = bas_stmt_string(49, ')');
    FAT_FILE* file = Kernel_fopen(path.c_str(), "r");
    if (!file) return;
    const long length = Kernel_filelength(file);
    auto* data = length > 0 ? static_cast<BYTE*>(Kernel_Tmalloc(static_cast<DWORD>(length))) : nullptr;
    if (!data) {
        Kernel_fclose(file);
        return;
    }
    // The image is what was read: its own header does not say how far it reaches.
    const int got = Kernel_fread(data, 1, static_cast<UINT>(length), file);
    Kernel_fclose(file);
    const std::span<const BYTE> image(data, got > 0 ? static_cast<size_t>(got) : 0);
    if (!Kernel_show_image_bmp(r[0], r[1], r[2], r[3], image)) device_texts::Show(device_texts::kImageRefused, path.c_str());
    Kernel_Tfree(data);
}

void StatementClrEol()
{
    ++gBas.token;
    Kernel_clr_eol();
}

// Rows count from 1 in BASIC and from 0 in the kernel; cleared from the last row upwards. Rows
// past the current block's last one cannot be cleared, so the count stops there.
void StatementClrLine()
{
    ++gBas.token;
    const int first = bas_stmt_int();
    const int count = bas_stmt_int(')');
    if (first < 1 || count < 1) return;
    const int64_t last = std::min<int64_t>(int64_t{first} - 1 + count - 1, TextBlock_GetRows() - 1);
    for (int64_t row = last; row >= first - 1; --row)
        if (Kernel_gotoxy(0, static_cast<int>(row))) Kernel_clr_eol();
}

// --- text blocks ---

void StatementSetTextBlockCur()
{
    ++gBas.token;
    const int id = bas_stmt_int();
    const int column = bas_stmt_int();
    const int row = bas_stmt_int(')');
    Kernel_SetTextBlockCur(id, column, row);
}

void StatementShowTextBlockCursor()
{
    ++gBas.token;
    const int id = bas_stmt_int();
    const int on = bas_stmt_int();
    const int shape = bas_stmt_int(')');
    Kernel_ShowTextBlockCursor(id, on, shape);
}

void StatementResetTextBlock()
{
    ++gBas.token;
    const int id = bas_stmt_int(')');
    Kernel_ResetTextBlock(id);
    // The image table has one entry per block id; other ids have no image to free.
    if (id < 0 || id >= static_cast<int>(gBasRun.blockImages.size())) return;
    BYTE*& image = gBasRun.blockImages[static_cast<size_t>(id)];
    if (image) Kernel_Tfree(image);
    image = nullptr;
}

void StatementPrintTextBlock()
{
    ++gBas.token;
    const int id = bas_stmt_int();
    const int column = bas_stmt_int();
    const int row = bas_stmt_int();
    const std::string text = bas_stmt_string(255);
    const int n = bas_stmt_int(')');
    Kernel_PrintTextBlock(id, column, row, text.c_str(), static_cast<unsigned>(n));
}

// The board has no background colour for text blocks: the value is read and dropped.
void StatementTextBlockSetBgColor()
{
    ++gBas.token;
    bas_stmt_int(')');
}

// --- sound and vibrator ---

// Values are read while each is followed by ","; the kernel plays them as (tone, length) pairs.
// Values past the 50 the sequence holds are read and dropped, so the statement still ends at
// its ")" instead of leaving numbers to the statement loop.
void StatementBeep()
{
    ++gBas.token;
    std::array<int, kBeepWords> words{};
    size_t n = 0;
    for (;;) {
        const int32_t v = bas_eval_int_arg();
        if (n < words.size()) words[n++] = v;
        const bool more = *gBas.token == ',';
        bas_stmt_separator(more ? ',' : ')');
        if (!more) break;
    }
    Kernel_on_beeper(words.data());
}

void StatementStopBeep()
{
    ++gBas.token;
    Kernel_off_beeper();
}

void StatementSetBuzzerVol()
{
    ++gBas.token;
    const int level = bas_stmt_int(')');
    Kernel_SetBuzzerVol(level);
    if (level == 0) Kernel_off_beeper();
}

void StatementVibrator()
{
    ++gBas.token;
    if (bas_stmt_int(')') != 0) Vibrator_Start();
    else Vibrator_Stop();
}

// The assignment forms: the value is one factor after "="; without "=" nothing more happens.
bool AssignmentValue(int32_t* value)
{
    ++gBas.token;
    if (*gBas.token != '=') return false;
    ++gBas.token;
    *value = bas_eval_int_factor();
    return true;
}

void StatementVibratorTimer()
{
    int32_t v = 0;
    if (AssignmentValue(&v)) Vibrator_SetTime(v & 0xFF);  // a byte of 100 ms units
}

void StatementKeypadBl()
{
    ++gBas.token;
    Kernel_lcd_backlit_Setlv(bas_stmt_int(')'));
}

void StatementKeypadBlTimer()
{
    int32_t v = 0;
    if (AssignmentValue(&v)) Kernel_lcd_backlit_SetTimer(v);
}

// --- clock ---

// Replaces `width` characters of the clock text from `at`. A value shorter than its field would
// leave the clock half set, so it changes nothing.
void SetClockPart(size_t at, size_t width)
{
    ++gBas.token;
    if (*gBas.token != '=') return;
    ++gBas.token;
    const std::string value = bas_stmt_string_value(width);
    if (value.size() < width) return;
    char clock[16] = {};
    Kernel_get_time(clock);
    std::memcpy(clock + at, value.data(), width);
    Kernel_set_time(clock);
}

void StatementDate() { SetClockPart(0, 8); }
void StatementTime() { SetClockPart(8, 6); }

// --- keypad, input settings, power ---

void StatementClrKbd()
{
    ++gBas.token;
    Key_Flush();
}

void StatementDefPKey()
{
    ++gBas.token;
    const int key = bas_stmt_int();
    const int character = bas_stmt_int(')');
    if (key < 1 || key > 3 || character < 0 || character > 255) return;
    Kernel_Def_PKey(20 + key, static_cast<char>(character));
}

void StatementAutoOff()
{
    ++gBas.token;
    int seconds = bas_stmt_int(')');
    if (seconds < 0) return;
    if (seconds > 65535) seconds = 65535;
    if (seconds >= 1 && seconds <= 29) seconds = 30;
    Kernel_SetAutoPWOff(seconds);
}

void StatementPowerOn()
{
    ++gBas.token;
    Kernel_SetPowerOnState(bas_stmt_int(')'));
}

void StatementIconZonePrint()
{
    ++gBas.token;
    Kernel_SetStatusBAR(bas_stmt_int(')'));
}

void StatementSetPrecision()
{
    ++gBas.token;
    gBasRun.printPrecision = std::clamp(bas_stmt_int(')'), 0, 6);
}

void StatementInputMode()
{
    ++gBas.token;
    switch (bas_stmt_int(')')) {
    case 0: Kernel_scanf_ctrl_password(' '); break;
    case 1: Kernel_scanf_ctrl_password(0); break;
    case 2: Kernel_scanf_ctrl_password('*'); break;
    default: break;
    }
}

void StatementInputVibrate()
{
    ++gBas.token;
    Kernel_scanf_ctrl_Vibrate(bas_stmt_int(')'));
}

void StatementInputCarryEnt()
{
    ++gBas.token;
    Kernel_scanf_ctrl_ScanWithENT(bas_stmt_int(')'));
}

void StatementInputSleep()
{
    ++gBas.token;
    Kernel_scanf_ctrl_ScannerSleep(bas_stmt_int(')'));
}

}  // namespace

void bas_install_terminal_statements()
{
    bas_set_statement(0xEE, &StatementLed);
    bas_set_statement(0x0E, &StatementBackLightDuration);
    bas_set_statement(0x0F, &StatementLcdContrast);
    bas_set_statement(0x19, &StatementCursor);
    bas_set_statement(0x1C, &StatementLocate);
    bas_set_statement(0x1D, &StatementFillRect);
    bas_set_statement(0xEF, &StatementClrRect);
    bas_set_statement(0xF0, &StatementShowImage);
    bas_set_statement(0x94, &StatementClrEol);
    bas_set_statement(0x9C, &StatementClrLine);
    bas_set_statement(0xC0, &StatementSetTextBlockCur);
    bas_set_statement(0xC1, &StatementShowTextBlockCursor);
    bas_set_statement(0xC3, &StatementResetTextBlock);
    bas_set_statement(0xC4, &StatementPrintTextBlock);
    bas_set_statement(0xAC, &StatementTextBlockSetBgColor);
    bas_set_statement(0xF7, &StatementBeep);
    bas_set_statement(0xF8, &StatementStopBeep);
    bas_set_statement(0x92, &StatementSetBuzzerVol);
    bas_set_statement(0xC7, &StatementVibrator);
    bas_set_statement(0xCA, &StatementVibratorTimer);
    bas_set_statement(0xCB, &StatementKeypadBl);
    bas_set_statement(0xD0, &StatementKeypadBlTimer);
    bas_set_statement(0xF9, &StatementDate);
    bas_set_statement(0xFB, &StatementTime);
    bas_set_statement(0xFC, &StatementClrKbd);
    bas_set_statement(0x93, &StatementDefPKey);
    bas_set_statement(0xB0, &StatementAutoOff);
    bas_set_statement(0xBD, &StatementPowerOn);
    bas_set_statement(0xBA, &StatementIconZonePrint);
    bas_set_statement(0xCF, &StatementSetPrecision);
    bas_set_statement(0xAF, &StatementInputMode);
    bas_set_statement(0xAB, &StatementInputVibrate);
    bas_set_statement(0xD3, &StatementInputCarryEnt);
    bas_set_statement(0xF1, &StatementInputSleep);
}
