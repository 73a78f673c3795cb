// The terminal's file calls: handle files, FILE streams, names, folder listings and disk sizes.
//
// Paths are terminal paths with the drive first ("C:\Data\a.txt", "d:\Fonts\big.lft"); names are
// 8.3 with a 1-3 character extension. At most 30 files are open at once, by handle and by stream
// together. Every call runs in the calling task and may wait for the volume's lock.
//
// Handle calls clear the error word first and leave a code in it on failure (FileError below);
// Kernel_read_error_code() returns it. The word is shared by all tasks.
#pragma once

#include "platform/types/types.h"

// Codes of the file API's error word.
enum FileError : int {
    kFileErrNone = 0,
    kFileErrNoName = 1,          // null name, or no drive in it
    kFileErrBadHandle = 2,       // null or invalid handle; no such (plain) file; unmappable path
    kFileErrExists = 3,          // the new name of a rename exists
    kFileErrBadRename = 4,       // not the same folder and drive, trailing backslash, invalid name
    kFileErrNameTooLong = 5,     // a rename name longer than 255 characters
    kFileErrCannotOpen = 6,      // cannot open or create; the file is open; other rename failures
    kFileErrNotOpenRead = 7,     // handle not open (read, readln, tell, write, writeln)
    kFileErrNotOpen = 8,         // handle not open (append, close, eof, lseek, ...); close failed
    kFileErrBadCount = 9,        // negative count or offset; writeln line too long; E: missing
    kFileErrShortWrite = 10,     // short write, failed truncation, no memory, bad seek origin
    kFileErrLineTooLong = 11,    // appendln line longer than 65535 characters
    kFileErrBeyondEnd = 15,      // seek beyond the end of the file
};

// The error word; SDK_fErrorCode points here.
int* File_ErrorWord();
extern "C" {
extern int* const SDK_fErrorCode;
}
int Kernel_read_error_code();

// Handle calls. A handle is a small positive integer (1..30); 0 and -1 are never handles.
int Kernel_open_file(const char* name);  // "r+", else created "w+"; -1 on failure
int Kernel_close_file(int handle);       // 1, or 0
int Kernel_read_file(int handle, char* buffer, int n);
int Kernel_write_file(int handle, const char* buffer, int n);
int Kernel_append(int handle, const char* buffer, int n);
int Kernel_appendln(int handle, const char* text);  // writes the text and its zero byte at the end
int Kernel_writeln(int handle, const char* text);   // the text and its zero byte at the position
// A line ends at a zero byte. Returns the bytes the line took (characters + 1), 1 at the end of
// the file, max when the line was cut; the buffer must hold max + 1 bytes.
int Kernel_readln(int handle, char* buffer, unsigned int max);
// Origin 1 from the start, 0 from the position, -1 from the end; the new position, or -1.
long Kernel_lseek_file(int handle, long offset, int origin);
long Kernel_tell(int handle);
int Kernel_eof(int handle);
long Kernel_filelength_int(int handle);
int Kernel_chsize(int handle, long size);  // 1, or 0
int Kernel_delete_top(int handle, int n);  // bytes removed, or -1
int Kernel_delete_topln(int handle);

// Names.
int Kernel_access(const char* name);  // 1 when the file can be opened for reading, 0 if not, -1 for null
int Kernel_remove(const char* name);  // 1, or -1
int Kernel_rename(const char* oldName, const char* newName);  // same folder only; 1, or 0
int Kernel_CreateDIR(const char* path);  // in a root folder or one level below; 1, or 0
int Kernel_DeleteDIR(const char* path);  // a whole tree, never a standard folder; 1, or 0

// Folder listings. With a null buffer the list calls return the buffer size they need.
int Kernel_getDirNum(const char* path);   // folders in the folder; -2 drive not ready, -1 error
int Kernel_getFileNum(const char* path);  // files in the folder; -2 drive not ready, -1 error
int Kernel_getDirList(const char* path, char* buffer);   // "NAME NAME2"
int Kernel_getFileList(const char* path, char* buffer);  // "NAME.EXT size " per file
int Kernel_filelist(char* buffer);                       // C:\Data\ with the folder before each name

// Drives: 1 formatted with the standard folders, 0 refused (a file open) or failed.
int Kernel_DiskC_format();
int Kernel_DiskD_format();
int Kernel_DiskE_format();
// Kilobytes, or -1 when the drive is not ready.
int Kernel_DiskC_totalsize();
int Kernel_DiskD_totalsize();
int Kernel_DiskE_totalsize();
int Kernel_DiskC_usedsize();
int Kernel_DiskD_usedsize();
int Kernel_DiskE_usedsize();
int Kernel_DiskC_freesize();
int Kernel_DiskD_freesize();
int Kernel_DiskE_freesize();

// FILE streams over the same 30 file objects. Modes: "r", "r+", "w", "w+", "a", "a+" (b, t, n
// ignored); "w" empties the file; "a" opens at position 0, callers seek to the end themselves.
struct FAT_FILE;
FAT_FILE* Kernel_fopen(const char* path, const char* mode);  // nullptr on failure
// A stream that is not one of the 30 objects gives -1.
int Kernel_fclose(FAT_FILE* stream);  // 0, or -1
int Kernel_fread(void* buffer, UINT size, UINT count, FAT_FILE* stream);         // bytes read
int Kernel_fwrite(const void* buffer, UINT size, UINT count, FAT_FILE* stream);  // bytes written
// Origin 0 from the start, 1 from the position (offset taken modulo 2^32), else to the end;
// the position never passes the end. 0, or -1.
int Kernel_fseek(FAT_FILE* stream, long offset, int origin);
long Kernel_filelength(FAT_FILE* stream);
void Kernel_fcloseAll();
