// A native terminal program's view of libtervane.so: built against include/ alone, it loads the
// runtime with dlopen as the device window does, finds every export by name, starts the terminal
// through fnTervane and calls each family of the SDK.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tervane.h"
#include "tervane_sdk.h"

// Defined in sdk_header_c_check.c, which is compiled as C, so it needs C linkage to be found from
// here.
extern "C" int SdkHeaderCompilesAsC(void);

namespace {

// Every name the library exports: the SDK's calls and data, and the device window's entries.
const char* const kExports[] = {
    "SDK_AppendRecord", "SDK_BIOS_SetDefault", "SDK_BIOS_Setting_SaveToKernel", "SDK_BackupDataFiletoPC",
    "SDK_Close_Search", "SDK_CodeBuf", "SDK_CodeID", "SDK_CodeLen", "SDK_CodeName", "SDK_CodeType",
    "SDK_CopyFileToTerminal", "SDK_CreateDIR", "SDK_DataMagic_Run", "SDK_DataMagic_Set", "SDK_DayOfWeek",
    "SDK_Decode", "SDK_Def_PKey", "SDK_Def_PKey_MultiInput", "SDK_DefineTextBlock", "SDK_DeleteDIR",
    "SDK_DeleteLastRecord", "SDK_DeleteRecord", "SDK_DiskC_format", "SDK_DiskC_freesize", "SDK_DiskC_totalsize",
    "SDK_DiskC_usedsize", "SDK_DiskD_format", "SDK_DiskD_freesize", "SDK_DiskD_totalsize", "SDK_DiskD_usedsize",
    "SDK_DiskE_format", "SDK_DiskE_freesize", "SDK_DiskE_totalsize", "SDK_DiskE_usedsize",
    "SDK_DispFont_GetFontInfo", "SDK_DispFont_SetFont", "SDK_FNKey_GetState", "SDK_FNKey_Reset",
    "SDK_FNKey_SetUserDef", "SDK_FreeHeapSize", "SDK_FullCodeBuf", "SDK_GetAutoPWOff", "SDK_GetBuzzerVol",
    "SDK_GetDCIn_AlwaysOn", "SDK_GetKernelVer", "SDK_GetKeyClick", "SDK_GetPowerOnState", "SDK_GetRecordNum",
    "SDK_GetStatusBAR", "SDK_GetTextBlockCur", "SDK_Get_Cursor", "SDK_HaltScanner1", "SDK_Ini_Search",
    "SDK_Ini_SearchAdv", "SDK_InitScanner1", "SDK_LinkingPort_Close", "SDK_LinkingPort_Flush",
    "SDK_LinkingPort_GetBT", "SDK_LinkingPort_GetCOM", "SDK_LinkingPort_GetSelectIF", "SDK_LinkingPort_GetWIFI",
    "SDK_LinkingPort_Open", "SDK_LinkingPort_Read", "SDK_LinkingPort_Read_n", "SDK_LinkingPort_SetBT",
    "SDK_LinkingPort_SetCOM", "SDK_LinkingPort_SetSelectIF", "SDK_LinkingPort_SetWIFI", "SDK_LinkingPort_Write",
    "SDK_LinkingPort_Write_n", "SDK_Postamble", "SDK_Preamble", "SDK_Prefix", "SDK_PrintTextBlock",
    "SDK_RFHost_CallTagID", "SDK_RFHost_Close", "SDK_RFHost_GetVersion", "SDK_RFHost_Open", "SDK_ReadField",
    "SDK_ReadRecord", "SDK_RemoteLink", "SDK_RemoteLink_RealTime", "SDK_RemotePort_FileTran_Info",
    "SDK_RemotePort_FileTran_Status", "SDK_RemotePort_FileTran_StatusClr", "SDK_RemotePort_FileTran_Success",
    "SDK_RemotePort_GetBT", "SDK_RemotePort_GetCOM", "SDK_RemotePort_GetSelectIF", "SDK_RemotePort_GetWIFI",
    "SDK_RemotePort_ReadBarcode", "SDK_RemotePort_ReadBarcode_Clr", "SDK_RemotePort_ReadBarcode_Status",
    "SDK_RemotePort_ReadMsg_1", "SDK_RemotePort_SelectIF", "SDK_RemotePort_SendBarcode",
    "SDK_RemotePort_SendBarcode_Clr", "SDK_RemotePort_SendBarcode_Status", "SDK_RemotePort_SendMsg",
    "SDK_RemotePort_SendMsg_1", "SDK_RemotePort_SendMsg_Status_1", "SDK_RemotePort_SetBT",
    "SDK_RemotePort_SetCOM", "SDK_RemotePort_SetWIFI", "SDK_ResetTextBlock", "SDK_SCAN_QueryStatus",
    "SDK_SCAN_SendCommand", "SDK_SN_Get", "SDK_ScannerSetFromFile", "SDK_Scanner_Config_End",
    "SDK_Scanner_Config_Start", "SDK_Scanner_GetType", "SDK_Scanner_Reset", "SDK_Scanner_Version",
    "SDK_SearchField", "SDK_SearchField_GF", "SDK_SearchField_GR", "SDK_SearchMultiField_GF", "SDK_SeekRecord",
    "SDK_SetAutoPWOff", "SDK_SetBuzzerVol", "SDK_SetDCIn_AlwaysOn", "SDK_SetKeyClick", "SDK_SetPowerOnState",
    "SDK_SetStatusBAR", "SDK_SetTextBlock", "SDK_SetTextBlockCur", "SDK_Set_Cursor", "SDK_ShowTextBlockCursor",
    "SDK_Sim_ScanKey_Press", "SDK_SleepScanner1", "SDK_Suffix", "SDK_SwitchTextBlock", "SDK_SysDelay",
    "SDK_SysSuspend", "SDK_Tfree", "SDK_Tmalloc", "SDK_TotalHeapSize", "SDK_TriggerStatus", "SDK_USB_Close",
    "SDK_USB_Flush", "SDK_USB_Open", "SDK_USB_Read", "SDK_USB_Write", "SDK_UsedHeapSize", "SDK_WriteField",
    "SDK_WriteRecord", "SDK_access", "SDK_append", "SDK_appendln", "SDK_beeper_status", "SDK_chsize",
    "SDK_clear_com", "SDK_close_com", "SDK_close_file", "SDK_clr_eol", "SDK_clr_kb", "SDK_clr_rect",
    "SDK_clr_scr", "SDK_com_cts", "SDK_com_eot", "SDK_com_overrun", "SDK_com_rts", "SDK_delete_top",
    "SDK_delete_topln", "SDK_dis_alpha", "SDK_en_alpha", "SDK_eof", "SDK_fErrorCode", "SDK_fclose",
    "SDK_fcloseAll", "SDK_filelength", "SDK_filelength_stream", "SDK_filelist", "SDK_fill_rect", "SDK_fopen",
    "SDK_fread", "SDK_fseek", "SDK_fwrite", "SDK_getDirList", "SDK_getDirNum", "SDK_getFileList",
    "SDK_getFileNum", "SDK_get_alpha_enable_state", "SDK_get_alpha_mode_state", "SDK_get_keypad_BL",
    "SDK_get_keypad_BL_Timer", "SDK_get_time", "SDK_get_vibrator_timer", "SDK_getchar", "SDK_gotoxy",
    "SDK_itoa", "SDK_kbhit", "SDK_lcd_backlit_GetTimer", "SDK_lcd_backlit_Getlv", "SDK_lcd_backlit_SetTimer",
    "SDK_lcd_backlit_Setlv", "SDK_lcd_contrast_Getlv", "SDK_lcd_contrast_Setlv", "SDK_lseek_file", "SDK_ltoa",
    "SDK_nwrite_com", "SDK_off_beeper", "SDK_off_vibrator", "SDK_on_beeper", "SDK_on_vibrator", "SDK_open_com",
    "SDK_open_file", "SDK_prc_menu", "SDK_prc_menu_GetMenuSelect", "SDK_prc_menu_Get_SelectWithEnt",
    "SDK_prc_menu_Set_SelectWithEnt", "SDK_prc_menu_scroll", "SDK_printf", "SDK_putchar", "SDK_puts",
    "SDK_read_com", "SDK_read_error_code", "SDK_read_file", "SDK_readln", "SDK_remove", "SDK_rename",
    "SDK_reverse_rect", "SDK_scanf", "SDK_scanf_DataMagic", "SDK_scanf_DefaultStr", "SDK_scanf_ctrl_AlphaKey",
    "SDK_scanf_ctrl_AlphaKey_Mode", "SDK_scanf_ctrl_KeypadLock", "SDK_scanf_ctrl_ScanWithENT",
    "SDK_scanf_ctrl_ScannerSleep", "SDK_scanf_ctrl_ScannerStatus", "SDK_scanf_ctrl_Vibrate",
    "SDK_scanf_ctrl_password", "SDK_set_alpha_mode_state", "SDK_set_keypad_BL", "SDK_set_keypad_BL_Timer",
    "SDK_set_led", "SDK_set_time", "SDK_set_vibrator_timer", "SDK_show_image_bmp", "SDK_tell", "SDK_ultoa",
    "SDK_wherex", "SDK_wherexy", "SDK_wherey", "SDK_write_com", "SDK_write_file", "SDK_writeln",
    "fnScan_IsOpen", "fnScan_SetBarcodeData", "fnTervane", "nTervane",
};

// Loads the runtime on first use and keeps it for the life of the process; a failed load is
// remembered as null and not tried again. RTLD_NOW resolves the library's own references at once,
// so a missing one fails here and not in the middle of a later call.
void* Library()
{
    static void* const library = dlopen(TERVANE_LIBRARY, RTLD_NOW | RTLD_GLOBAL);
    return library;
}

// Null stands for both a library that did not load and a name that it does not export.
void* Symbol(const char* name)
{
    return Library() ? dlsym(Library(), name) : nullptr;
}

// An export, typed by its declaration in the public header. The library is the only place the
// program finds it: the program is not linked with the runtime.
template <typename Function>
Function* Call(const char* name)
{
    // A missing export ends the whole process with its name on stderr, because calling through a
    // null pointer would crash without saying which one it was.
    void* symbol = Symbol(name);
    if (symbol == nullptr) {
        std::fprintf(stderr, "%s is not exported\n", name);
        std::abort();
    }
    return reinterpret_cast<Function*>(symbol);
}
// The name is used twice: decltype reads its type from the header without creating a link
// reference, and #name gives the text for dlsym. It needs a name with a single declaration, so the
// overloaded SDK_filelength goes through Call with its type written out.
#define SDK(name) (*Call<decltype(name)>(#name))

// A data export's value: the pointer that the library's data item holds.
template <typename Pointer>
Pointer Data(const char* name)
{
    // dlsym answers the address of the library's pointer variable, so one dereference gives the
    // buffer or word it points at. The result is not checked for null: the name must be an
    // exported one.
    return *static_cast<Pointer const*>(Symbol(name));
}

// The terminal, started once per process through fnTervane as the window's Power key starts it.
void Boot()
{
    // The static runs the start once and keeps its result, so each later test shares the same
    // running terminal and any settings that earlier tests left in it. The path is a local array
    // because the entry takes writable text, and the start has to answer 0 although it names no
    // real program.
    static const bool booted = [] {
        char path[] = "/tmp/no-such-program.bas";
        return SDK(fnTervane)(path) == 0;
    }();
    ASSERT_TRUE(booted);
}

// Asks the nm tool which names the library really exports, which dlsym cannot do, as it only
// answers for names one already knows.
std::vector<std::string> DefinedDynamicSymbols()
{
    std::vector<std::string> names;
    // The option -D reads the dynamic symbol table, and --defined-only leaves out what the library
    // imports from others. The single quotes keep a path with spaces in one piece.
    const std::string command = std::string("'") + NM_PROGRAM + "' -D --defined-only '" + TERVANE_LIBRARY + "'";
    FILE* pipe = popen(command.c_str(), "r");
    // An empty list cannot equal the expected names, so a tool that does not start makes the
    // export test fail and not pass unnoticed.
    if (pipe == nullptr) return names;
    char line[512];
    while (std::fgets(line, sizeof line, pipe)) {
        std::istringstream fields(line);
        // A line of nm holds the address, the type letter and the name, so the name is the last
        // field. Blank lines have no fields and are skipped.
        std::vector<std::string> parts{std::istream_iterator<std::string>(fields), {}};
        if (!parts.empty()) names.push_back(parts.back());
    }
    pclose(pipe);
    std::sort(names.begin(), names.end());
    return names;
}

TEST(SdkExports, TheLibraryExportsExactlyTheSdkAndTheWindowEntriesAndEachResolves)
{
    ASSERT_NE(Library(), nullptr) << dlerror();
    std::vector<std::string> expected(std::begin(kExports), std::end(kExports));
    // Both lists are sorted by the same string comparison, so the order in which kExports is
    // written does not matter.
    std::sort(expected.begin(), expected.end());
    // Counts the table itself, so a name dropped from it or entered twice is reported as a plain
    // number before the long comparison. A new export changes both the table and this count.
    EXPECT_EQ(expected.size(), 253u);
    // Equality works in both directions: a missing export fails, and so does an internal symbol
    // that has become visible by accident.
    EXPECT_EQ(DefinedDynamicSymbols(), expected);
    for (const char* name : kExports) EXPECT_NE(Symbol(name), nullptr) << name;
    // This item is a plain int, so the symbol's address is read directly; Data is for the items
    // that are pointers.
    EXPECT_EQ(*static_cast<int*>(Symbol("nTervane")), 0);
    EXPECT_EQ(SdkHeaderCompilesAsC(), 1);
}

TEST(SdkExports, ScannerPublishesAHandedOverBarcodeInTheDataItems)
{
    Boot();
    EXPECT_EQ(SDK(SDK_Scanner_GetType)(), 0);
    EXPECT_EQ(SDK(fnScan_IsOpen)(), 0);
    SDK(SDK_InitScanner1)();
    EXPECT_EQ(SDK(fnScan_IsOpen)(), 1);
    // The handed-over text has four characters, and that length comes back three times: here, from
    // SDK_Decode, and in SDK_CodeLen. The scanner must be open before this step.
    ASSERT_EQ(SDK(fnScan_SetBarcodeData)(0, "4711"), 4);
    EXPECT_EQ(SDK(SDK_Decode)(), 4);
    // The header types the buffer as unsigned int, but it holds characters, so the pointer is cast
    // before the comparison.
    EXPECT_STREQ(reinterpret_cast<const char*>(Data<unsigned int*>("SDK_CodeBuf")), "4711");
    EXPECT_EQ(*Data<unsigned int*>("SDK_CodeLen"), 4u);
    EXPECT_EQ(SDK(SDK_Decode)(), 0) << "taken once";
    // The version text has seven characters, which with the terminator fill the array exactly.
    char version[8] = {};
    EXPECT_EQ(SDK(SDK_Scanner_Version)(version), 1);
    EXPECT_STREQ(version, "S-01.00");
    // Sleeping already closes the scanner for fnScan_IsOpen, and a halt after it must leave it
    // closed.
    SDK(SDK_SleepScanner1)(1);
    EXPECT_EQ(SDK(fnScan_IsOpen)(), 0);
    SDK(SDK_HaltScanner1)();
    EXPECT_EQ(SDK(fnScan_IsOpen)(), 0);
}

TEST(SdkExports, BeeperVibratorClockComAndUsb)
{
    Boot();
    int tones[] = {1000, 100, 0, 0};
    SDK(SDK_on_beeper)(tones);
    EXPECT_EQ(SDK(SDK_beeper_status)(), 1);
    SDK(SDK_off_beeper)();
    EXPECT_EQ(SDK(SDK_beeper_status)(), 0);
    SDK(SDK_SetBuzzerVol)(2);
    EXPECT_EQ(SDK(SDK_GetBuzzerVol)(), 2);

    SDK(SDK_set_vibrator_timer)(7);
    EXPECT_EQ(SDK(SDK_get_vibrator_timer)(), 7);
    SDK(SDK_on_vibrator)();
    SDK(SDK_off_vibrator)();

    char now[32] = {};
    SDK(SDK_get_time)(now);
    EXPECT_EQ(std::strlen(now), 14u);
    // Together with the length check this proves that all 14 characters are digits, with no
    // separators between them.
    EXPECT_EQ(std::strspn(now, "0123456789"), 14u);
    const int day = SDK(SDK_DayOfWeek)();
    EXPECT_TRUE(day >= 1 && day <= 7) << day;
    // Four digits cannot fill the 14 that SDK_get_time writes, so the clock must refuse the text
    // with 0.
    char badTime[] = "2026";
    EXPECT_EQ(SDK(SDK_set_time)(badTime), 0);

    EXPECT_EQ(SDK(SDK_open_com)(1, 115200), 1);
    char text[] = "abc";
    // The answer is the number of characters sent, 3 for abc. The read below answers 0 because
    // nothing has arrived on the port.
    EXPECT_EQ(SDK(SDK_write_com)(1, text), 3);
    EXPECT_EQ(SDK(SDK_com_overrun)(1), 0);
    char byte = 0;
    EXPECT_EQ(SDK(SDK_read_com)(1, &byte), 0);
    unsigned char usb[4] = {};
    EXPECT_EQ(SDK(SDK_USB_Read)(usb, sizeof usb), 0);
}

TEST(SdkExports, FilesByHandleStreamsAndDrives)
{
    Boot();
    const char* name = "C:\\Data\\SDK.TXT";
    const int handle = SDK(SDK_open_file)(name);
    ASSERT_GT(handle, 0);
    char hello[] = "hello";
    EXPECT_EQ(SDK(SDK_write_file)(handle, hello, 5), 5);
    // Origin 1 means the start of the file here: after the write the position is 5, yet the call
    // answers 0 and the read gets all five bytes. SDK_fseek below uses 0 for the start.
    EXPECT_EQ(SDK(SDK_lseek_file)(handle, 0, 1), 0);
    // The zeroed array is longer than the five bytes read, so the text is terminated for the
    // comparison.
    char back[8] = {};
    EXPECT_EQ(SDK(SDK_read_file)(handle, back, 5), 5);
    EXPECT_STREQ(back, "hello");
    // C++ sees SDK_filelength overloaded by the header; the export itself is the handle one.
    EXPECT_EQ(Call<long(int)>("SDK_filelength")(handle), 5);
    EXPECT_EQ(SDK(SDK_eof)(handle), 1);
    // The handle calls answer 1 for success, whereas SDK_fclose further down answers 0.
    EXPECT_EQ(SDK(SDK_close_file)(handle), 1);
    EXPECT_EQ(SDK(SDK_access)(name), 1);

    // A failing handle call leaves its code in the word that SDK_fErrorCode points at.
    EXPECT_EQ(SDK(SDK_eof)(29), -1);
    EXPECT_NE(SDK(SDK_read_error_code)(), 0);
    EXPECT_EQ(*Data<int*>("SDK_fErrorCode"), SDK(SDK_read_error_code)());
    EXPECT_EQ(SDK(SDK_remove)(name), 1);
    EXPECT_EQ(SDK(SDK_access)(name), 0);

    // The mode w+ allows reading too, so the same stream can hand back what was written to it.
    unsigned long* stream = SDK(SDK_fopen)("C:\\Data\\STREAM.TXT", "w+");
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(SDK(SDK_fwrite)("abc", 1, 3, stream), 3u);
    EXPECT_EQ(SDK(SDK_filelength_stream)(stream), 3u);
    // The position stands behind the three written bytes, so without this step the read would find
    // nothing. The C library also requires a reposition between writing and reading a stream.
    EXPECT_EQ(SDK(SDK_fseek)(stream, 0, 0), 0);
    char read[4] = {};
    EXPECT_EQ(SDK(SDK_fread)(read, 1, 3, stream), 3u);
    EXPECT_STREQ(read, "abc");
    EXPECT_EQ(SDK(SDK_fclose)(stream), 0);
    // An address that is not one of the runtime's file objects must be answered with -1 and not
    // used as a stream.
    unsigned long notAStream[8] = {};
    EXPECT_EQ(SDK(SDK_fclose)(notAStream), -1);

    const unsigned int total = SDK(SDK_DiskC_totalsize)();
    // This value is what a failed size query would look like, so it is excluded before the total
    // serves as an upper limit.
    EXPECT_NE(total, 0xFFFFFFFFu);
    EXPECT_GT(total, 0u);
    EXPECT_LE(SDK(SDK_DiskC_freesize)(), total);
    char data[] = "C:\\Data";
    // STREAM.TXT was closed but not removed, so the folder holds at least one file.
    EXPECT_GE(SDK(SDK_getFileNum)(data), 1);
}

TEST(SdkExports, RecordDatabaseOverAStream)
{
    Boot();
    unsigned long* stream = SDK(SDK_fopen)("C:\\Data\\RECORDS.TXT", "w+");
    ASSERT_NE(stream, nullptr);
    const char records[] = "AAA01\r\nBBB02\r\n";
    // Two records of five characters, each followed by a two-byte line end, make 14 bytes.
    ASSERT_EQ(SDK(SDK_fwrite)(records, 1, 14, stream), 14u);
    __DBMS db = {};
    // The field widths 3 and 2 add up to the record length 5 passed to SDK_Ini_Search; the line
    // end is not part of it.
    unsigned char fields[] = {3, 2};
    ASSERT_EQ(SDK(SDK_Ini_Search)(stream, &db, fields, 0, 5, 2, 0), 1);
    EXPECT_EQ(SDK(SDK_GetRecordNum)(&db), 2);
    char key[] = "BBB";
    EXPECT_EQ(SDK(SDK_SearchField)(&db, key, 0, 0, 1), 1);
    char field[4] = {};
    // Records and fields count from 0: record 1 is BBB02, and its field 1 is the two characters
    // after the key, 02.
    EXPECT_EQ(SDK(SDK_ReadField)(&db, 1, 1, field), 1);
    EXPECT_STREQ(field, "02");
    EXPECT_EQ(SDK(SDK_Close_Search)(&db), 1);
}

TEST(SdkExports, PcFilesCopyInAndBackOut)
{
    Boot();
    // The process id keeps two test runs on the same machine from sharing a folder and deleting
    // each other's files.
    const auto folder = std::filesystem::temp_directory_path() / ("qv_sdk_native_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::string pcIn = (folder / "in.txt").string();
    std::string pcOut = (folder / "out.txt").string();
    std::ofstream(pcIn, std::ios::binary) << "from the PC";
    char terminal[] = "C:\\Data\\PC.TXT";
    // The result of neither copy call is looked at. The proof is the file found on the terminal,
    // and then the same text read back from the second PC file.
    SDK(SDK_CopyFileToTerminal)(pcIn.data(), terminal);
    EXPECT_EQ(SDK(SDK_access)(terminal), 1);
    SDK(SDK_BackupDataFiletoPC)(terminal, pcOut.data());
    std::ifstream copied(pcOut, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copied), {}), "from the PC");
    std::filesystem::remove_all(folder);
}

TEST(SdkExports, KeypadInputDisplayAndTextBlocks)
{
    Boot();
    SDK(SDK_SetKeyClick)(1);
    EXPECT_EQ(SDK(SDK_GetKeyClick)(), 1);
    SDK(SDK_dis_alpha)();
    EXPECT_EQ(SDK(SDK_get_alpha_enable_state)(), 0);
    SDK(SDK_en_alpha)();
    EXPECT_EQ(SDK(SDK_get_alpha_enable_state)(), 1);
    EXPECT_EQ(SDK(SDK_kbhit)(), 0);

    // One backlight level for the LCD and the keypad.
    SDK(SDK_set_keypad_BL)(2);
    EXPECT_EQ(SDK(SDK_lcd_backlit_Getlv)(), 2);
    SDK(SDK_lcd_contrast_Setlv)(7);
    EXPECT_EQ(SDK(SDK_lcd_contrast_Getlv)(), 7);
    SDK(SDK_set_led)(1, 1, 0);

    // The starting sizes of 0 would fail the checks below, so passing them proves that the call
    // filled them in.
    int kind = -1, width = 0, height = 0;
    EXPECT_EQ(SDK(SDK_DispFont_GetFontInfo)(0, &kind, &width, &height), 1);
    EXPECT_GT(width, 0);
    EXPECT_GT(height, 0);
    // A font file that does not exist is refused with 0.
    EXPECT_EQ(SDK(SDK_DispFont_SetFont)(2, "C:\\Data\\NOFONT.LFT"), 0);

    // The order matters: a block is defined, then shown, and only then has a cursor. Until
    // SDK_SetTextBlock the cursor's x is -1.
    ASSERT_EQ(SDK(SDK_DefineTextBlock)(5, 0, 3, nullptr, 4, 1, 0, 0), 1);
    EXPECT_EQ(SDK(SDK_GetTextBlockCur)(5).x, -1) << "not shown yet";
    ASSERT_EQ(SDK(SDK_SetTextBlock)(5, 0), 1);
    char text[] = "AB";
    const tagPOINT printed = SDK(SDK_PrintTextBlock)(5, 0, 0, text, 0);
    // Two characters printed from column 0 leave the cursor in column 2 of the same row. The
    // returned point and the cursor asked for afterwards must agree.
    EXPECT_EQ(printed.x, 2);
    EXPECT_EQ(printed.y, 0);
    const tagPOINT cursor = SDK(SDK_GetTextBlockCur)(5);
    EXPECT_EQ(cursor.x, 2);
    EXPECT_EQ(cursor.y, 0);
    SDK(SDK_ResetTextBlock)(5);
}

TEST(SdkExports, HeapMenusRoduDuvorAndNumberText)
{
    Boot();
    EXPECT_EQ(SDK(SDK_TotalHeapSize)(), 10240);
    const int used = SDK(SDK_UsedHeapSize)();
    void* block = SDK(SDK_Tmalloc)(4096);
    ASSERT_NE(block, nullptr);
    // The heap is counted in kilobytes, so a block of 4096 bytes adds 4.
    EXPECT_EQ(SDK(SDK_UsedHeapSize)(), used + 4);
    SDK(SDK_Tfree)(block);
    EXPECT_EQ(SDK(SDK_UsedHeapSize)(), used);

    SDK(SDK_prc_menu_Set_SelectWithEnt)(1);
    EXPECT_EQ(SDK(SDK_prc_menu_Get_SelectWithEnt)(), 1);
    // The terminal is shared by the tests of this process, so the switch is put back to 0.
    SDK(SDK_prc_menu_Set_SelectWithEnt)(0);

    char setup[] = "C:\\Data\\NONE.dmf";
    // The setup file does not exist, and the call says so with -1. The run that follows answers
    // -10, a code of its own.
    EXPECT_EQ(SDK(SDK_DataMagic_Set)(setup), -1);
    char profile[] = "P";
    char data[2048] = "123";
    EXPECT_EQ(SDK(SDK_DataMagic_Run)(profile, 0, 0, data), -10);

    char number[80];
    EXPECT_STREQ(SDK(SDK_itoa)(-42, number, 10), "-42");
    EXPECT_STREQ(SDK(SDK_ultoa)(255, number, 16), "ff");
}

TEST(SdkExports, RemotePortLinkingPortsSystemAndRfHost)
{
    Boot();
    EXPECT_EQ(SDK(SDK_RemotePort_ReadBarcode_Status)(), 0);
    EXPECT_EQ(SDK(SDK_RemotePort_SelectIF)(99), -4);
    EXPECT_EQ(SDK(SDK_RemotePort_ReadBarcode)(nullptr, nullptr, nullptr, nullptr), -1);

    unsigned char bytes[4] = {};
    // The port number is checked before the port's state: 9 is refused with -4, while port 1 is
    // accepted and then answers -6 because it is not open.
    EXPECT_EQ(SDK(SDK_LinkingPort_GetSelectIF)(9), -4);
    EXPECT_EQ(SDK(SDK_LinkingPort_Write_n)(9, bytes, 4), -4);
    EXPECT_EQ(SDK(SDK_LinkingPort_Read)(1, bytes, 4), -6) << "not open";

    char version[64] = {};
    SDK(SDK_GetKernelVer)(version);
    EXPECT_NE(version[0], '\0');
    SDK(SDK_SetDCIn_AlwaysOn)(1);
    EXPECT_EQ(SDK(SDK_GetDCIn_AlwaysOn)(), 1u);
    // Puts the setting back to 0 so that it does not carry over into tests that run later in the
    // same process.
    SDK(SDK_SetDCIn_AlwaysOn)(0);

    char rf[12];
    EXPECT_EQ(SDK(SDK_RFHost_GetVersion)(rf), -1) << "closed";
    char address[] = "12G4";
    // The G makes the address invalid, so the answer is -2 even though the module is closed and
    // would otherwise answer -1.
    EXPECT_EQ(SDK(SDK_RFHost_CallTagID)(address, 1), -2);
}

}  // namespace

// The terminal's tasks run until the process ends: leave without running destructors under them.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    // std::_Exit does not flush the C streams, so test output still in a buffer would be lost
    // without this step.
    std::fflush(nullptr);
    std::_Exit(result);
}
