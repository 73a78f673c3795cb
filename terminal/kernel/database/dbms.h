// The record database: a file of fixed-length records, each ended by CR LF, treated as a table
// that can be searched by field (optionally through a temporary key index beside it), read,
// overwritten, appended to and shortened.
//
// The caller opens the record file with Kernel_fopen and owns the __DBMS; an init call makes the
// context ready and Kernel_Close_Search closes the record file and removes the index. Record
// numbers start at 0; direction 1 searches forward from the start record, 2 backward.
#pragma once

#include <cstddef>

#include "platform/types/types.h"

struct FAT_FILE;

inline constexpr int kDbmsMaxKeys = 8;
inline constexpr int kDbmsMaxFields = 51;
inline constexpr DWORD kDbmsCacheBytes = 65536;
inline constexpr int kDbmsForward = 1;
inline constexpr int kDbmsBackward = 2;

// The work buffer taken from the kernel heap: a cache of whole records read from the file.
struct DBMS_WORK_BUFFER {
    DWORD firstRecord;   // record number of records[0]
    DWORD recordCount;   // records held
    DWORD byteCount;     // 0: the cache is empty
    BYTE records[kDbmsCacheBytes];
};
static_assert(sizeof(DBMS_WORK_BUFFER) == 65548);

// A search context (the caller's memory; the init calls fill it).
struct __DBMS {
    FAT_FILE* dataFile = nullptr;   // nullptr: no context
    FAT_FILE* indexFile = nullptr;  // the key index, or nullptr
    BYTE keyFields[kDbmsMaxKeys + 4] = {};
    DWORD keyCount = 0;
    DBMS_WORK_BUFFER* workBuffer = nullptr;
    DWORD reserved = 0;
    BYTE fieldLengths[kDbmsMaxFields + 1] = {};
    DWORD mode = 0;                 // always 0: fixed-length records
    DWORD recordLength = 0;         // L, without the CR LF
    DWORD fieldCount = 0;
    DWORD recordCount = 0;
    DWORD currentRecord = 0;
};

// Set-up: 1 ready, 0 refused (mode not 0, no file, no memory, undetectable record length, a file
// length that is not a multiple of L + 2, field lengths that do not add up to L, no field or more
// than kDbmsMaxFields). A record length below 1 is detected from the file's first lines.
int Kernel_Ini_Search(FAT_FILE* dataFile, __DBMS* db, const BYTE* fieldLengths, int mode, int recordLength,
                      int fieldCount, int recordCount);
// As Kernel_Ini_Search, and builds a ".idx" index of the key fields beside the record file.
// -1 for a bad key list (more than 8 keys, or a key field not below the field count).
int Kernel_Ini_SearchAdv(FAT_FILE* dataFile, __DBMS* db, const BYTE* fieldLengths, const BYTE* keyFields,
                         int keyCount, int mode, int recordLength, int fieldCount, int recordCount);
// Closes the record file, closes and removes the index, releases the work buffer: 1; 0 when the
// context had no record file.
int Kernel_Close_Search(__DBMS* db);

// Searches: the first matching record number (it becomes current and the file is positioned at
// its start), or -1 when none matches or an argument is bad.
int Kernel_SearchField(__DBMS* db, const char* key, int field, int start, int direction);
// With a buffer (L + 1 bytes) the record is copied and the record number returned; without, L.
int Kernel_SearchField_GR(__DBMS* db, const char* key, int field, int start, char* record, int direction);
// With a buffer the output field is copied and the record number returned; without, its width.
int Kernel_SearchField_GF(__DBMS* db, const char* key, int field, int start, int outField, char* buffer,
                          int direction);
// conditions: "value,field;value,field..." (at most 160 characters); every condition must hold.
int Kernel_SearchMultiField_GF(__DBMS* db, const char* conditions, int start, int outField, char* buffer,
                               int direction);

// Moves to record n and makes it current: the file position, or -1 for a bad n.
long Kernel_SeekRecord(__DBMS* db, int n);
// The record count from the file length (also stored in the context); -1 without a record file.
int Kernel_GetRecordNum(__DBMS* db);
// With a buffer (L + 1 bytes): the record and a zero byte, 1; without: L. -1 for a bad n.
int Kernel_ReadRecord(__DBMS* db, int n, char* buffer);
// With a buffer (width + 1 bytes): the field and a zero byte, 1; without: the width. -1 when bad.
int Kernel_ReadField(__DBMS* db, int n, int field, char* buffer);
// The text must be exactly L characters: L, or -1.
int Kernel_WriteRecord(__DBMS* db, int n, const char* text);
// The text must be exactly the field's width: the width, or -1.
int Kernel_WriteField(__DBMS* db, int n, int field, const char* text);
// The text must be exactly L characters: L, or -1 (the file unchanged).
int Kernel_AppendRecord(__DBMS* db, const char* text);
// 1, or 0 for an empty file, a bad n or a failure.
int Kernel_DeleteRecord(__DBMS* db, int n);
int Kernel_DeleteLastRecord(__DBMS* db);

// The one-byte hash of a key text, as the index holds it for each key field.
BYTE Dbms_KeyHash(const char* text, size_t length);
