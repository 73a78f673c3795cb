// Helpers shared by the record database's files: geometry, positioned reads and writes, the
// record cache and the key index.
#pragma once

#include <cstddef>

#include "terminal/kernel/database/dbms.h"

// Record file geometry.
inline DWORD Dbms_Stride(const __DBMS* db) { return db->recordLength + 2; }
DWORD Dbms_FieldOffset(const __DBMS* db, int field);
inline DWORD Dbms_FieldWidth(const __DBMS* db, int field) { return db->fieldLengths[field]; }
inline bool Dbms_ValidField(const __DBMS* db, int field)
{
    return field >= 0 && static_cast<DWORD>(field) < db->fieldCount;
}
inline bool Dbms_ValidRecord(const __DBMS* db, int n)
{
    return n >= 0 && static_cast<DWORD>(n) < db->recordCount;
}
// A context between a successful init call and its close.
inline bool Dbms_Ready(const __DBMS* db) { return db && db->dataFile && db->workBuffer; }

// Bytes moved per read or write of whole pieces: 64 KB on drive D:, where every flash access
// costs a block operation, 2 KB elsewhere.
DWORD Dbms_PieceBytes(FAT_FILE* file);

// Positioned I/O: true when all bytes moved.
bool Dbms_ReadAt(FAT_FILE* file, DWORD position, void* buffer, DWORD bytes);
bool Dbms_WriteAt(FAT_FILE* file, DWORD position, const void* buffer, DWORD bytes);
DWORD Dbms_Tell(FAT_FILE* file);
void Dbms_SeekTo(FAT_FILE* file, DWORD position);
// Moves the bytes after [from, from + gap) down over it and cuts the file by gap bytes, using the
// scratch area for the pieces.
bool Dbms_CloseGap(FAT_FILE* file, DWORD from, DWORD gap, BYTE* scratch, DWORD scratchBytes);

inline void Dbms_SetCache(__DBMS* db, DWORD first, DWORD count, DWORD bytes)
{
    db->workBuffer->firstRecord = first;
    db->workBuffer->recordCount = count;
    db->workBuffer->byteCount = bytes;
}
inline void Dbms_EmptyCache(__DBMS* db)
{
    if (db->workBuffer) Dbms_SetCache(db, 0, 0, 0);
}

// The key index.
// Position of the field in the key list, or -1.
int Dbms_KeyPosition(const __DBMS* db, int field);
// The K hash bytes of one record (L bytes).
void Dbms_IndexEntry(const __DBMS* db, const BYTE* record, BYTE* entry);
// Removes an existing index of the same name, creates a new one and fills it from the records.
// 1 built, 0 no memory or a file failure (the index is then gone).
int Dbms_BuildIndex(__DBMS* db);
// Entry n rewritten from the record text; appended when n is the count of entries.
bool Dbms_WriteIndexEntry(__DBMS* db, DWORD n, const BYTE* record);
// One key byte of entry n rewritten for the field's new text.
bool Dbms_WriteIndexField(__DBMS* db, DWORD n, int field, const BYTE* text);
// Entry n removed; entries after it move down.
bool Dbms_RemoveIndexEntry(__DBMS* db, DWORD n);
// The index cut to count entries.
bool Dbms_TruncateIndex(__DBMS* db, DWORD count);
// Closes the index file and removes it from its drive.
void Dbms_DropIndex(__DBMS* db);
