// The kernel routines behind the SDK exports of the LED, keypad, input, LCD, COM and system families.
#pragma once

#include <span>

#include "platform/types/types.h"
#include "terminal/kernel/boot/power.h"
#include "terminal/kernel/boot/sys_delay.h"
#include "terminal/kernel/display/text_blocks.h"

// LED.
void Kernel_set_led(int colour, int mode, int duration);

// Keypad.
void Kernel_clr_kb();
void Kernel_dis_alpha();
void Kernel_en_alpha();
int Kernel_get_alpha_enable_state();
int Kernel_get_alpha_mode_state();
void Kernel_set_alpha_mode_state(int mode);
int Kernel_kbhit();
// The next key as a character: 0 when none, 27 ESC, 13 ENT, 5/6/7/11 arrows, 8 BS.
int Kernel_getchar();
int Kernel_GetKeyClick();
void Kernel_SetKeyClick(int on);
int Kernel_get_keypad_BL();
int Kernel_get_keypad_BL_Timer();
void Kernel_Def_PKey(int key, char character);
void Kernel_Def_PKey_MultiInput(int key, const char* text, int length);
void Kernel_FNKey_Reset();
char Kernel_FNKey_GetState(short index);
char Kernel_FNKey_SetUserDef(short index, void (*function)());

// Input: line input parsed by a scanf format. 255 after ESC, -1 when no buffer could be had or
// the format's width is refused (more than 8 digits).
int Kernel_scanf(const char* format, ...);
int Kernel_scanf_DefaultStr(const char* defaultText, const char* format, ...);
int Kernel_scanf_DataMagic(const char* profile, const char* format, ...);
void Kernel_scanf_ctrl_ScannerStatus(int on);
void Kernel_scanf_ctrl_ScannerSleep(int on);
void Kernel_scanf_ctrl_Vibrate(int on);
void Kernel_scanf_ctrl_ScanWithENT(int on);
void Kernel_scanf_ctrl_AlphaKey(int on);
void Kernel_scanf_ctrl_AlphaKey_Mode(int mode);
void Kernel_scanf_ctrl_password(char character);
void Kernel_scanf_ctrl_KeypadLock(int on);

// LCD.
int Kernel_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
int Kernel_putchar(char character);
int Kernel_puts(const char* text);
void Kernel_clr_scr();
void Kernel_clr_eol();
void Kernel_clr_rect(int x, int y, int width, int height);
void Kernel_fill_rect(int x, int y, int width, int height);
void Kernel_reverse_rect(int x, int y, int width, int height);
// Draws a BMP file image whose bytes are all of `image`; its headers are believed only as far as
// those bytes reach. False, drawing nothing, for anything but a 1-bit BMP whose headers, palette
// and rows lie inside them.
bool Kernel_show_image_bmp(int x, int y, int width, int height, std::span<const BYTE> image);
int Kernel_Get_Cursor();
int Kernel_gotoxy(int column, int row);
int Kernel_wherex();
int Kernel_wherey();
int Kernel_wherexy(int* column, int* row);
void Kernel_lcd_backlit_Setlv(int level);
void Kernel_lcd_backlit_SetTimer(int seconds);
int Kernel_lcd_backlit_Getlv();
int Kernel_lcd_backlit_GetTimer();
int Kernel_lcd_contrast_Getlv();
void Kernel_lcd_contrast_Setlv(int level);

// COM (port 1 is the host channel; nothing is ever received or sent) and USB.
void Kernel_clear_com(int port);
int Kernel_close_com(int port);
int Kernel_read_com(int port, char* byte);
int Kernel_write_com(int port, const char* text);
int Kernel_nwrite_com(int port, const char* data, int length);
int Kernel_open_com(int port, int baud);
int Kernel_com_cts(int port);
int Kernel_com_eot(int port);
int Kernel_com_overrun(int port);
void Kernel_com_rts(int port, int on);
void Kernel_USB_Open();
void Kernel_USB_Close();
int Kernel_USB_ReadWrite(unsigned char* buffer, unsigned int length);
void Kernel_USB_Flush();

// System (Kernel_SysDelay, Kernel_SysSuspend and Kernel_SetAutoPWOff live with the tasks and
// power timers).
void Kernel_SetPowerOnState(int on);
int Kernel_GetPowerOnState();
int Kernel_GetAutoPWOff();
void Kernel_SetStatusBAR(int on);
int Kernel_GetStatusBAR();
void Kernel_SN_Get(char* buffer);
void Kernel_BIOS_SetDefault();
void Kernel_GetKernelVer(char* buffer);
