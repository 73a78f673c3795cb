// The kernel API table and its build, block by block.
#include "terminal/sdk/kernel_api_table.h"

#include <array>
#include <atomic>
#include <initializer_list>

#include "terminal/kernel/boot/beeper.h"
#include "terminal/kernel/boot/clock.h"
#include "terminal/kernel/boot/heap.h"
#include "terminal/kernel/comms/linking_port.h"
#include "terminal/kernel/comms/number_text.h"
#include "terminal/kernel/comms/radio.h"
#include "terminal/kernel/comms/remote_link.h"
#include "terminal/kernel/comms/remote_port.h"
#include "terminal/kernel/database/dbms.h"
#include "terminal/kernel/datamagic/data_magic.h"
#include "terminal/kernel/device/tick_counter.h"
#include "terminal/kernel/display/font_slots.h"
#include "terminal/kernel/display/kernel_api.h"
#include "terminal/kernel/display/text_blocks.h"
#include "terminal/kernel/storage/file_api.h"
#include "terminal/kernel/storage/settings.h"
#include "terminal/menus/menu_engine.h"
#include "terminal/scan/scan_engine.h"
#include "terminal/sdk/sdk_resets.h"
#include "terminal/sdk/sdk_runtime.h"

namespace {

// Holds the addresses of kernel routines and data words in numbered slots that callers find by a
// fixed byte offset. A build empties the table and then stores each family as a run of consecutive
// slots from its own starting offset; a lookup turns an offset back into a slot number. Offsets
// count four bytes to a slot although a slot here is as wide as an address, so they must not be
// used as real memory distances. Each slot is atomic by itself but the build as a whole is not: a
// lookup during it can read 0.
std::array<std::atomic<std::uintptr_t>, kApiTableSlots> table;

// A slot's value: a routine's or a data word's address, or 0 for a slot left empty.
struct Entry {
    std::uintptr_t value = 0;
    // Takes both routines and data, and arrays decay to the address of their first element. It is
    // left implicit so that the braced lists can mix them. An overloaded routine name could not be
    // entered bare, as its type could not be deduced.
    template <typename Target>
    Entry(Target* address) : value(reinterpret_cast<std::uintptr_t>(address)) {}
    // The template cannot deduce a type from nullptr, so empty slots need this constructor; the
    // value stays 0.
    Entry(std::nullptr_t) {}
};

// Places the entries one after another from the given offset, so an entry's position in the list
// is its address in the layout. Inserting or dropping one shifts those behind it to wrong offsets;
// a gap has to be held by nullptr. Nothing here checks the offset, which must be a multiple of 4,
// or the end of the table.
void Fill(int byteOffset, std::initializer_list<Entry> entries)
{
    int slot = byteOffset / kApiTableSlotBytes;
    for (const Entry& entry : entries) table[static_cast<std::size_t>(slot++)].store(entry.value);
}

void Clear()
{
    // Works slot by slot because atomics cannot be assigned as a whole array.
    for (auto& slot : table) slot.store(0);
}

}  // namespace

void ApiTable_Build()
{
    // Clearing first gives the unfilled gaps between blocks the value 0 on a rebuild too. The
    // blocks do not overlap, so the order of the calls below does not matter.
    Clear();
    Fill(0, {&Kernel_Ini_Search, &Kernel_Ini_SearchAdv, &Kernel_Close_Search, &Kernel_SearchField,
             &Kernel_SearchField_GR, &Kernel_SearchField_GF, &Kernel_SearchMultiField_GF, &Kernel_SeekRecord,
             &Kernel_GetRecordNum, &Kernel_DeleteRecord, &Kernel_DeleteLastRecord, &Kernel_AppendRecord,
             &Kernel_WriteField, &Kernel_WriteRecord, &Kernel_ReadField, &Kernel_ReadRecord});
    // The Bluetooth driver's read, write, flush, settings read-back, inquiry and port routines
    // are not there yet: their slots stay empty.
    Fill(240, {&Bt_Start, &Bt_Stop, &Bt_Open, &Bt_Close, nullptr, nullptr, nullptr, nullptr, &Bt_SetLocalSetting,
               nullptr, nullptr, nullptr, nullptr});
    Fill(720, {&Kernel_beeper_status, &Kernel_off_beeper, &Kernel_on_beeper, &Kernel_SetBuzzerVol,
               &Kernel_GetBuzzerVol});
    Fill(840, {&Kernel_DayOfWeek, &Kernel_get_time, &Kernel_set_time});
    // Kernel_USB_ReadWrite fills two neighbouring slots, 2208 and 2212, so a caller reaches the
    // same routine through either.
    Fill(2160, {&Kernel_clear_com, &Kernel_close_com, &Kernel_com_cts, &Kernel_com_eot, &Kernel_com_overrun,
                &Kernel_com_rts, &Kernel_nwrite_com, &Kernel_open_com, &Kernel_read_com, &Kernel_write_com,
                &Kernel_USB_Open, &Kernel_USB_Close, &Kernel_USB_ReadWrite, &Kernel_USB_ReadWrite, &Kernel_USB_Flush});
    Fill(3480, {&Kernel_itoa, &Kernel_ltoa, &Kernel_ultoa});
    // The first slot is the address of the error word, not a routine: a caller reads through it
    // and must not call it. The two length routines are separate entries, Kernel_filelength_int at
    // 996 and Kernel_filelength at 1124.
    Fill(960, {File_ErrorWord(), &Kernel_access, &Kernel_append, &Kernel_appendln, &Kernel_chsize,
               &Kernel_close_file, &Kernel_delete_top, &Kernel_delete_topln, &Kernel_eof, &Kernel_filelength_int,
               &Kernel_filelist, &Kernel_lseek_file, &Kernel_open_file, &Kernel_read_file, &Kernel_read_error_code,
               &Kernel_readln, &Kernel_remove, &Kernel_rename, &Kernel_tell, &Kernel_write_file, &Kernel_writeln,
               &Kernel_DiskC_format, &Kernel_DiskD_format, &Kernel_DiskE_format, &Kernel_DiskC_totalsize,
               &Kernel_DiskD_totalsize, &Kernel_DiskE_totalsize, &Kernel_DiskC_usedsize, &Kernel_DiskD_usedsize,
               &Kernel_DiskE_usedsize, &Kernel_DiskC_freesize, &Kernel_DiskD_freesize, &Kernel_DiskE_freesize,
               &Kernel_getDirNum, &Kernel_getFileNum, &Kernel_getDirList, &Kernel_getFileList, &Kernel_fopen,
               &Kernel_fclose, &Kernel_fcloseAll, &Kernel_fseek, &Kernel_filelength, &Kernel_fread, &Kernel_fwrite,
               &Kernel_CreateDIR, &Kernel_DeleteDIR});
    Fill(2040, {&Kernel_DispFont_SetFont, &Kernel_DispFont_GetFontInfo});
    // One backlight level for LCD and keypad: the keypad's setter is the LCD's export itself.
    Fill(1400, {&Kernel_clr_kb, &Kernel_dis_alpha, &Kernel_en_alpha, &Kernel_get_alpha_enable_state,
                &Kernel_set_alpha_mode_state, &Kernel_get_alpha_mode_state, &SDK_lcd_backlit_Setlv,
                &Kernel_get_keypad_BL, &Kernel_lcd_backlit_SetTimer, &Kernel_get_keypad_BL_Timer, &Kernel_kbhit,
                &Kernel_getchar, &Kernel_GetKeyClick, &Kernel_SetKeyClick, &Kernel_Def_PKey,
                &Kernel_Def_PKey_MultiInput, &Kernel_FNKey_Reset, &Kernel_FNKey_GetState, &Kernel_FNKey_SetUserDef,
                &Kernel_scanf, &Kernel_scanf_DefaultStr, &Kernel_scanf_ctrl_ScannerStatus,
                &Kernel_scanf_ctrl_ScannerSleep, &Kernel_scanf_ctrl_Vibrate, &Kernel_scanf_ctrl_ScanWithENT,
                &Kernel_scanf_ctrl_AlphaKey, &Kernel_scanf_ctrl_AlphaKey_Mode, &Kernel_scanf_ctrl_password,
                &Kernel_scanf_ctrl_KeypadLock, &Kernel_scanf_DataMagic});
    // The kernel's image routine takes the image with its length; the export finds the length.
    Fill(1640, {&Kernel_clr_eol, &Kernel_clr_rect, &Kernel_clr_scr, &Kernel_fill_rect, &Kernel_reverse_rect,
                &Kernel_Get_Cursor, &Kernel_Set_Cursor, &Kernel_gotoxy, &Kernel_wherex, &Kernel_wherexy,
                &Kernel_wherey, &Kernel_lcd_backlit_Setlv, &Kernel_lcd_backlit_SetTimer, &Kernel_lcd_backlit_Getlv,
                &Kernel_lcd_backlit_GetTimer, &Kernel_lcd_contrast_Getlv, &Kernel_lcd_contrast_Setlv, &Kernel_printf,
                &Kernel_putchar, &Kernel_puts, &SDK_show_image_bmp});
    Fill(1280, {&Kernel_set_led});
    Fill(2840, {&Kernel_Tfree, &Kernel_Tmalloc, &Kernel_TotalHeapSize, &Kernel_UsedHeapSize, &Kernel_FreeHeapSize});
    Fill(3160, {&Kernel_prc_menu, &Kernel_prc_menu_scroll, &Kernel_prc_menu_Set_SelectWithEnt,
                &Kernel_prc_menu_Get_SelectWithEnt, &Kernel_prc_menu_GetMenuSelect, &Kernel_DataMagic_Set,
                &Kernel_DataMagic_Run});
    // The trigger state and the engine type from the identity have no kernel routine of their own.
    Fill(480, {SDK_CodeBuf, SDK_CodeLen, SDK_FullCodeBuf, SDK_CodeID, SDK_CodeName, SDK_Preamble, SDK_Postamble,
               SDK_Prefix, SDK_Suffix, &Scan_Init, &Kernel_Decode, &Scan_Sleep, &Scan_Halt, &SDK_TriggerStatus,
               &Scan_ResetDefaults, &Scan_ConfigStart, &Scan_ConfigEnd, &Kernel_SCAN_SendCommand,
               &Kernel_SCAN_QueryStatus, &Kernel_ScannerSetFromFile, &Scan_GetVersion, &Scan_ScanKeyPress,
               SDK_CodeType, &SDK_Scanner_GetType});
    // The first two slots are the addresses of the tick and second words, so a caller can read the
    // counters without a call. The nullptr holds 2572 empty and keeps Kernel_GetKernelVer at 2576.
    Fill(2520, {Kernel_TicksWord(), Kernel_SecondsWord(), &Kernel_SysSuspend, &Kernel_SysDelay,
                &Kernel_SetPowerOnState, &Kernel_GetPowerOnState, &Kernel_SetAutoPWOff, &Kernel_GetAutoPWOff,
                &Kernel_SetStatusBAR, &Kernel_GetStatusBAR, &Kernel_SN_Get, &Kernel_BIOS_SetDefault,
                &Bios_CommitEditCopy, nullptr, &Kernel_GetKernelVer, &Bios_SetDcInAlwaysOn, &Bios_GetDcInAlwaysOn});
    Fill(1880, {&Kernel_DefineTextBlock, &Kernel_SetTextBlock, &Kernel_ResetTextBlock, &Kernel_PrintTextBlock,
                &Kernel_GetTextBlockCur, &Kernel_SetTextBlockCur, &Kernel_ShowTextBlockCursor,
                &Kernel_SwitchTextBlock});
    // The 24 entries end just before 2496, and the next block starts at 2520. That leaves room for
    // six more slots before the two would collide.
    Fill(2400, {&Kernel_RemoteLink, &Kernel_RemoteLink_RealTime, &Kernel_RemotePort_SelectIF,
                &Kernel_RemotePort_GetSelectIF, &Kernel_RemotePort_SetCOM, &Kernel_RemotePort_GetCOM,
                &Kernel_RemotePort_SetBT, &Kernel_RemotePort_GetBT, &Kernel_RemotePort_SetWIFI,
                &Kernel_RemotePort_GetWIFI, &Kernel_RemotePort_SendMsg, &Kernel_RemotePort_SendBarcode,
                &Kernel_RemotePort_SendBarcode_Status, &Kernel_RemotePort_SendBarcode_Clr,
                &Kernel_RemotePort_ReadBarcode, &Kernel_RemotePort_ReadBarcode_Status,
                &Kernel_RemotePort_ReadBarcode_Clr, &Kernel_RemotePort_SendMsg_1, &Kernel_RemotePort_SendMsg_Status_1,
                &Kernel_RemotePort_ReadMsg_1, &Kernel_RemotePort_FileTran_Status, &Kernel_RemotePort_FileTran_Success,
                &Kernel_RemotePort_FileTran_StatusClr, &Kernel_RemotePort_FileTran_Info});
    Fill(3000, {&Vibrator_Stop, &Vibrator_Start, &Vibrator_SetTime, &Vibrator_GetTime});
    // Write and Write_n, Read and Read_n are one routine each.
    Fill(3640, {&Kernel_LinkingPort_Open, &Kernel_LinkingPort_Close, &Kernel_LinkingPort_SetSelectIF,
                &Kernel_LinkingPort_GetSelectIF, &Kernel_LinkingPort_SetCOM, &Kernel_LinkingPort_GetCOM,
                &Kernel_LinkingPort_SetBT, &Kernel_LinkingPort_GetBT, &Kernel_LinkingPort_SetWIFI,
                &Kernel_LinkingPort_GetWIFI, &Kernel_LinkingPort_Write, &Kernel_LinkingPort_Write,
                &Kernel_LinkingPort_Flush, &Kernel_LinkingPort_Read, &Kernel_LinkingPort_Read});
    // The RF module's driver routines are not there yet: the block at 3840 stays empty.
    Fill(3920, {&RFHost_Open, &RFHost_Close, &Kernel_RFHost_GetVersion, &SDK_RFHost_CallTagID});
}

// A result of 0 can mean a bad offset or a slot left empty, so a caller must test it before use.
std::uintptr_t ApiTable_Slot(int byteOffset)
{
    // The range is tested before the cast, which would turn a negative offset into a huge index.
    // The last valid offset is 4876, slot 1219; 4880 is past the end, and 242 falls between slots
    // since 242 % 4 is 2.
    if (byteOffset < 0 || byteOffset >= kApiTableBytes || byteOffset % kApiTableSlotBytes != 0) return 0;
    return table[static_cast<std::size_t>(byteOffset / kApiTableSlotBytes)].load();
}

// Leaves the table empty, not rebuilt: lookups give 0 until ApiTable_Build runs again.
void KernelApiTable_ResetGlobals()
{
    Clear();
}
