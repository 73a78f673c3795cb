// The terminal's programming interface for native terminal programs: every SDK_ call and data
// item that libtervane.so exports, family by family. Plain C; no call lets an exception out.
//
// Pointers are native pointers on this machine: a file stream (SDK_fopen) is the address of one
// of the runtime's 30 file objects, checked by every stream call; the data items point at the
// runtime's own storage. Paths are terminal paths with the drive first ("C:\\Data\\a.txt").
#pragma once

#include "tervane_sdk_types.h"

#ifdef __cplusplus
extern "C" {
#endif

// Scanner. The decode result is published in the data items below.
void SDK_InitScanner1(void);
int SDK_Decode(void);  // the decoded length (CCD) or 1 (imager); 0 when nothing waits
void SDK_SleepScanner1(int sleep);
void SDK_HaltScanner1(void);
int SDK_TriggerStatus(void);  // always 0: the terminal has no trigger key
int SDK_Scanner_Reset(void);
void SDK_Scanner_Config_Start(void);
void SDK_Scanner_Config_End(void);
int SDK_SCAN_SendCommand(int group, int param, char* value);
int SDK_SCAN_QueryStatus(int group, int param, char* value);
int SDK_ScannerSetFromFile(char* path);
int SDK_Scanner_Version(char* text);
void SDK_Sim_ScanKey_Press(int on);  // on != 0 also offers the device window's barcode entry
int SDK_Scanner_GetType(void);       // 0 CCD, 1, 2 imager, -1 other

// Beeper: tone sequences of (tone, length in 10 ms) pairs ended by 0, 0.
int SDK_beeper_status(void);
void SDK_off_beeper(void);
void SDK_on_beeper(int* sequence);
void SDK_SetBuzzerVol(int level);  // 0..3
int SDK_GetBuzzerVol(void);

// Clock: YYYYMMDDhhmmss digit strings.
int SDK_DayOfWeek(void);  // Monday 1 .. Sunday 7
int SDK_get_time(char* text);
int SDK_set_time(char* text);  // 1, or 0 when refused

// COM ports (port 1 is the host channel; nothing is sent or received in the simulator).
void SDK_clear_com(int port);
int SDK_close_com(int port);
int SDK_com_cts(int port);
int SDK_com_eot(int port);
int SDK_com_overrun(int port);
void SDK_com_rts(int port, int on);
int SDK_nwrite_com(int port, char* data, int length);
int SDK_open_com(int port, int baud);
int SDK_read_com(int port, char* byte);
int SDK_write_com(int port, char* text);

// USB.
void SDK_USB_Open(void);
void SDK_USB_Close(void);
int SDK_USB_Read(unsigned char* buffer, unsigned int length);
void SDK_USB_Write(unsigned char* buffer, unsigned int length);
void SDK_USB_Flush(void);

// Number text (radix 2..36); each returns the buffer.
char* SDK_itoa(int value, char* buffer, int radix);
char* SDK_ltoa(long value, char* buffer, int radix);
char* SDK_ultoa(unsigned long value, char* buffer, int radix);

// Files by handle and drives. Handle calls leave a code in the error word on failure.
int SDK_access(const char* name);
int SDK_append(int handle, char* data, int length);
int SDK_appendln(int handle, char* text);
int SDK_chsize(int handle, long size);
int SDK_close_file(int handle);
int SDK_delete_top(int handle, int length);
int SDK_delete_topln(int handle);
int SDK_filelist(char* buffer);
long SDK_lseek_file(int handle, long offset, int origin);  // origin 1 start, 0 current, -1 end
int SDK_open_file(const char* name);  // the handle, or -1
int SDK_read_file(int handle, char* buffer, int length);
int SDK_read_error_code(void);
int SDK_readln(int handle, char* buffer, unsigned int max);
int SDK_remove(const char* name);
int SDK_rename(char* oldName, char* newName);
int SDK_writeln(int handle, char* text);
int SDK_DiskC_format(void);
int SDK_DiskD_format(void);
int SDK_DiskE_format(void);
// Drive sizes in KB; 0xFFFFFFFF when the drive is not mounted.
unsigned int SDK_DiskC_totalsize(void);
unsigned int SDK_DiskD_totalsize(void);
unsigned int SDK_DiskE_totalsize(void);
unsigned int SDK_DiskC_usedsize(void);
unsigned int SDK_DiskD_usedsize(void);
unsigned int SDK_DiskE_usedsize(void);
unsigned int SDK_DiskC_freesize(void);
unsigned int SDK_DiskD_freesize(void);
unsigned int SDK_DiskE_freesize(void);
int SDK_getDirNum(char* path);
int SDK_getFileNum(char* path);
int SDK_getDirList(char* path, char* buffer);
int SDK_getFileList(char* path, char* buffer);
int SDK_write_file(int handle, char* data, int length);
long SDK_tell(int handle);
long SDK_filelength(int handle);
int SDK_eof(int handle);  // 1 at the end, 0 before, -1 for a bad handle
void SDK_fcloseAll(void);

// File streams and folders. The stream overload of SDK_filelength is exported as
// SDK_filelength_stream (C cannot overload); C++ and C11 callers may write SDK_filelength.
unsigned long* SDK_fopen(const char* path, const char* mode);  // null on failure
int SDK_fclose(unsigned long* stream);
int SDK_fseek(unsigned long* stream, long offset, int origin);
unsigned int SDK_filelength_stream(unsigned long* stream);
unsigned int SDK_fread(void* buffer, unsigned int size, unsigned int count, unsigned long* stream);
unsigned int SDK_fwrite(const void* buffer, unsigned int size, unsigned int count, unsigned long* stream);
int SDK_CreateDIR(const char* path);
int SDK_DeleteDIR(const char* path);

// Display fonts: a font file into slot 2..9; the kind, glyph width and height of a slot.
int SDK_DispFont_SetFont(int slot, const char* path);
int SDK_DispFont_GetFontInfo(int slot, int* kind, int* width, int* height);

// Keypad and line input.
void SDK_clr_kb(void);
void SDK_dis_alpha(void);
void SDK_en_alpha(void);
int SDK_get_alpha_enable_state(void);
void SDK_set_alpha_mode_state(int mode);
int SDK_get_alpha_mode_state(void);
int SDK_kbhit(void);
int SDK_GetKeyClick(void);
void SDK_SetKeyClick(int on);
int SDK_getchar(void);  // the next key as a character, 0 when none waits
void SDK_Def_PKey(int key, char character);
void SDK_Def_PKey_MultiInput(int key, char* text, int length);
void SDK_FNKey_Reset(void);
char SDK_FNKey_GetState(short index);
char SDK_FNKey_SetUserDef(short index, void (*function)(void));
void SDK_scanf_ctrl_ScannerStatus(int on);
void SDK_scanf_ctrl_ScannerSleep(int on);
void SDK_scanf_ctrl_Vibrate(int on);
void SDK_scanf_ctrl_ScanWithENT(int on);
void SDK_scanf_ctrl_AlphaKey(int on);
void SDK_scanf_ctrl_AlphaKey_Mode(int mode);
void SDK_scanf_ctrl_password(char character);
void SDK_scanf_ctrl_KeypadLock(int on);
// One typed line parsed by a one-field format into value; 255 after ESC.
int SDK_scanf(const char* format, char* value);
int SDK_scanf_DefaultStr(char* defaultText, const char* format, char* value);
int SDK_scanf_DataMagic(char* profile, const char* format, char* value);
void SDK_set_keypad_BL(int level);  // the one backlight level of LCD and keypad
int SDK_get_keypad_BL(void);
void SDK_set_keypad_BL_Timer(int seconds);
int SDK_get_keypad_BL_Timer(void);

// Text output, cursor, backlight and contrast.
int SDK_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
int SDK_putchar(char character);
char SDK_puts(char* text);
void SDK_clr_rect(int x, int y, int width, int height);
void SDK_clr_scr(void);
void SDK_clr_eol(void);
void SDK_fill_rect(int x, int y, int width, int height);
void SDK_reverse_rect(int x, int y, int width, int height);
// A 1-bit BMP file image in memory; its length is the file size in its header.
void SDK_show_image_bmp(int x, int y, int width, int height, const void* image);
int SDK_Get_Cursor(void);
void SDK_Set_Cursor(int shape);
int SDK_gotoxy(int column, int row);
int SDK_wherex(void);
int SDK_wherexy(int* column, int* row);
int SDK_wherey(void);
void SDK_lcd_backlit_Setlv(int level);
void SDK_lcd_backlit_SetTimer(int seconds);
int SDK_lcd_backlit_Getlv(void);
int SDK_lcd_backlit_GetTimer(void);
int SDK_lcd_contrast_Getlv(void);
void SDK_lcd_contrast_Setlv(int level);  // 1..10

// LED.
void SDK_set_led(int colour, int mode, int duration);

// Terminal heap.
void SDK_Tfree(void* block);
void* SDK_Tmalloc(unsigned int size);
int SDK_TotalHeapSize(void);  // KB
int SDK_UsedHeapSize(void);
int SDK_FreeHeapSize(void);

// Menus.
void SDK_prc_menu(SMENU* menu);
void SDK_prc_menu_scroll(SMENU_SCROLL* menu);
void SDK_prc_menu_Set_SelectWithEnt(int on);
int SDK_prc_menu_Get_SelectWithEnt(void);
int SDK_prc_menu_GetMenuSelect(void);  // 1-based, -1 after ESC

// Rodu Duvor rules.
int SDK_DataMagic_Set(char* path);
int SDK_DataMagic_Run(char* profile, int codeTypeCheck, short codeType, char* data);

// Remote link and remote port.
void SDK_RemoteLink(void);
void SDK_RemoteLink_RealTime(int on);
int SDK_RemotePort_SelectIF(unsigned int interface);
int SDK_RemotePort_GetSelectIF(void);
int SDK_RemotePort_SetCOM(unsigned int baudIndex);
int SDK_RemotePort_GetCOM(void);
int SDK_RemotePort_SetBT(__BT_INFO* info);
int SDK_RemotePort_GetBT(__BT_INFO* info);
int SDK_RemotePort_SetWIFI(__WIFI_INFO* info);
int SDK_RemotePort_GetWIFI(__WIFI_INFO* info);
int SDK_RemotePort_SendMsg(char* text, char kind, char* label);
int SDK_RemotePort_SendBarcode(char* data, int length, char* label);
int SDK_RemotePort_SendBarcode_Status(void);
void SDK_RemotePort_SendBarcode_Clr(void);
int SDK_RemotePort_ReadBarcode(char* station, char* time, char* data, int* length);
int SDK_RemotePort_ReadBarcode_Status(void);
void SDK_RemotePort_ReadBarcode_Clr(void);
int SDK_RemotePort_SendMsg_1(char* text, int length, char* label);
int SDK_RemotePort_SendMsg_Status_1(void);
int SDK_RemotePort_ReadMsg_1(int* listFlag, char* station, char* time, char* text, int* length);
int SDK_RemotePort_FileTran_Status(void);
int SDK_RemotePort_FileTran_Success(int log);
void SDK_RemotePort_FileTran_StatusClr(void);
int SDK_RemotePort_FileTran_Info(int log, int index, char* folder, char* name, char* time);

// System.
void SDK_SysDelay(unsigned int ms);
void SDK_SysSuspend(void);
void SDK_SetPowerOnState(int on);
int SDK_GetPowerOnState(void);
void SDK_SetAutoPWOff(int seconds);
int SDK_GetAutoPWOff(void);
void SDK_SetStatusBAR(int on);
int SDK_GetStatusBAR(void);
void SDK_SN_Get(char* buffer);
void SDK_BIOS_SetDefault(void);
void SDK_BIOS_Setting_SaveToKernel(void);
void SDK_GetKernelVer(char* buffer);
void SDK_SetDCIn_AlwaysOn(int on);
unsigned int SDK_GetDCIn_AlwaysOn(void);

// Text blocks (ids 1..15).
int SDK_DefineTextBlock(int id, int slot, int mode, unsigned int* colour, int columns, int rows, int x, int y);
int SDK_SetTextBlock(int id, int unused);
void SDK_ResetTextBlock(int id);
tagPOINT SDK_PrintTextBlock(int id, int column, int row, char* text, unsigned int unused);
tagPOINT SDK_GetTextBlockCur(int id);
void SDK_SetTextBlockCur(int id, int column, int row);
void SDK_ShowTextBlockCursor(int id, int on, int shape);
int SDK_SwitchTextBlock(int id);

// Vibrator (time in 100 ms).
void SDK_off_vibrator(void);
void SDK_on_vibrator(void);
void SDK_set_vibrator_timer(unsigned char time);
unsigned char SDK_get_vibrator_timer(void);

// Linking ports 1..4.
int SDK_LinkingPort_Open(unsigned int port);
int SDK_LinkingPort_Close(unsigned int port);
int SDK_LinkingPort_SetSelectIF(unsigned int port, unsigned int interface);
int SDK_LinkingPort_GetSelectIF(unsigned int port);
int SDK_LinkingPort_SetCOM(unsigned int port, unsigned int baudIndex);
int SDK_LinkingPort_GetCOM(unsigned int port);
int SDK_LinkingPort_SetBT(unsigned int port, __BT_INFO* info);
int SDK_LinkingPort_GetBT(unsigned int port, __BT_INFO* info);
int SDK_LinkingPort_SetWIFI(unsigned int port, __WIFI_INFO* info);
int SDK_LinkingPort_GetWIFI(unsigned int port, __WIFI_INFO* info);
int SDK_LinkingPort_Write(unsigned int port, unsigned char* data, unsigned int length);
int SDK_LinkingPort_Write_n(unsigned int port, unsigned char* data, unsigned int length);
int SDK_LinkingPort_Read(unsigned int port, unsigned char* buffer, unsigned int length);
int SDK_LinkingPort_Read_n(unsigned int port, unsigned char* buffer, unsigned int length);
int SDK_LinkingPort_Flush(unsigned int port);

// Whole files between the PC and the terminal (problems are shown in a message box).
void SDK_CopyFileToTerminal(char* pcPath, char* terminalPath);
void SDK_BackupDataFiletoPC(char* terminalPath, char* pcPath);

// Record database over a stream from SDK_fopen.
int SDK_Ini_Search(unsigned long* dataFile, __DBMS* db, unsigned char* fieldLengths, int mode, int recordLength,
                   int fieldCount, int recordCount);
int SDK_Ini_SearchAdv(unsigned long* dataFile, __DBMS* db, unsigned char* fieldLengths, unsigned char* keyFields,
                      int keyCount, int mode, int recordLength, int fieldCount, int recordCount);
int SDK_Close_Search(__DBMS* db);
int SDK_SearchField(__DBMS* db, char* key, int field, int start, int direction);  // -1 when none
int SDK_SearchField_GR(__DBMS* db, char* key, int field, int start, char* record, int direction);
int SDK_SearchField_GF(__DBMS* db, char* key, int field, int start, int outField, char* buffer, int direction);
int SDK_SearchMultiField_GF(__DBMS* db, char* conditions, int start, int outField, char* buffer, int direction);
long SDK_SeekRecord(__DBMS* db, int n);
int SDK_GetRecordNum(__DBMS* db);
int SDK_DeleteRecord(__DBMS* db, int n);
int SDK_DeleteLastRecord(__DBMS* db);
int SDK_AppendRecord(__DBMS* db, char* text);
int SDK_WriteField(__DBMS* db, int n, int field, char* text);
int SDK_WriteRecord(__DBMS* db, int n, char* text);
int SDK_ReadField(__DBMS* db, int n, int field, char* buffer);
int SDK_ReadRecord(__DBMS* db, int n, char* buffer);

// RF host (RFID) module.
int SDK_RFHost_Open(void);
void SDK_RFHost_Close(void);
int SDK_RFHost_CallTagID(char* address, short count);  // -2 bad address text, -1 module closed
int SDK_RFHost_GetVersion(char* buffer);                // 12 bytes; -1 module closed

#ifndef TERVANE_SDK_RUNTIME
// Data: each points at the runtime's own storage. The code texts are zero-ended; the four affixes
// may fill all 12 bytes without a terminator.
extern unsigned int* const SDK_CodeBuf;      // the decoded barcode text
extern unsigned int* const SDK_CodeLen;      // its length
extern unsigned int* const SDK_CodeType;     // its code type
extern unsigned int* const SDK_FullCodeBuf;  // the barcode with its affixes
extern unsigned int* const SDK_CodeID;
extern unsigned int* const SDK_CodeName;
extern unsigned int* const SDK_Preamble;
extern unsigned int* const SDK_Postamble;
extern unsigned int* const SDK_Prefix;
extern unsigned int* const SDK_Suffix;
extern int* const SDK_fErrorCode;  // the file calls' error word
extern int nTervane;               // 0, unused
#endif

#ifdef __cplusplus
}

inline unsigned int SDK_filelength(unsigned long* stream) { return SDK_filelength_stream(stream); }
#elif defined(__STDC_VERSION__) && __STDC_VERSION__ >= 201112L
#define SDK_filelength(x) _Generic((x), unsigned long*: SDK_filelength_stream, default: SDK_filelength)(x)
#endif
