// Reading, overwriting and appending records and fields of a ready context.
#include <cstring>
#include <vector>

#include "terminal/kernel/database/dbms_internal.h"
#include "terminal/kernel/database/dbms_search.h"
#include "terminal/kernel/storage/volumes.h"

namespace {
// These two bytes are the 2 that Dbms_Stride adds to the record length.
constexpr char kLineEnd[2] = {'\r', '\n'};

DWORD RecordStart(const __DBMS* db, int n) { return static_cast<DWORD>(n) * Dbms_Stride(db); }
}  // namespace

long Kernel_SeekRecord(__DBMS* db, int n)
{
    if (!Dbms_Ready(db) || !Dbms_ValidRecord(db, n)) return -1;
    Dbms_SeekTo(db->dataFile, RecordStart(db, n));
    db->currentRecord = static_cast<DWORD>(n);
    // Returns the position the file reports after the seek, not the one computed.
    return static_cast<long>(Dbms_Tell(db->dataFile));
}

int Kernel_GetRecordNum(__DBMS* db)
{
    if (!Dbms_Ready(db)) return -1;
    // Counts afresh from the file length, and the division drops an incomplete tail: 250 bytes
    // with a stride of 100 are 2 records.
    db->recordCount = Fat_FileLength(db->dataFile) / Dbms_Stride(db);
    return static_cast<int>(db->recordCount);
}

int Kernel_ReadRecord(__DBMS* db, int n, char* buffer)
{
    if (!Dbms_Ready(db) || !Dbms_ValidRecord(db, n)) return -1;
    // Without a buffer the call only places the file at the record and tells how long it is, so a
    // caller can size the buffer first: recordLength + 1 bytes, for the closing zero.
    if (!buffer) {
        Dbms_SeekTo(db->dataFile, RecordStart(db, n));
        return static_cast<int>(db->recordLength);
    }
    const bool ok = Dbms_ReadAt(db->dataFile, RecordStart(db, n), buffer, db->recordLength);
    // The read leaves the file behind the text, so it is put back to the record's start, also
    // after a failure. The current record is not changed.
    Dbms_SeekTo(db->dataFile, RecordStart(db, n));
    if (!ok) return -1;
    buffer[db->recordLength] = '\0';
    return 1;
}

int Kernel_ReadField(__DBMS* db, int n, int field, char* buffer)
{
    if (!Dbms_Ready(db) || !Dbms_ValidRecord(db, n) || !Dbms_ValidField(db, field)) return -1;
    if (!buffer) return static_cast<int>(Dbms_FieldWidth(db, field));
    return Dbms_CopyField(db, n, field, buffer);
}

int Kernel_WriteRecord(__DBMS* db, int n, const char* text)
{
    // The text must fill the record exactly: a longer one would run into the next record, and a
    // shorter one would leave the line end in the wrong place.
    if (!Dbms_Ready(db) || !text || !Dbms_ValidRecord(db, n) || std::strlen(text) != db->recordLength) return -1;
    const DWORD saved = Dbms_Tell(db->dataFile);
    std::vector<BYTE> record(text, text + db->recordLength);
    record.insert(record.end(), kLineEnd, kLineEnd + 2);
    // Emptied before the write, so that even a write that fails halfway cannot leave old text to
    // be found in the cache.
    Dbms_EmptyCache(db);
    if (!Dbms_WriteAt(db->dataFile, RecordStart(db, n), record.data(), Dbms_Stride(db))) {
        Dbms_SeekTo(db->dataFile, saved);
        return -1;
    }
    // The index follows once the record is stored; with the old hashes, an indexed search would
    // pass over the new text.
    Dbms_WriteIndexEntry(db, static_cast<DWORD>(n), record.data());
    db->currentRecord = static_cast<DWORD>(n);
    Dbms_SeekTo(db->dataFile, RecordStart(db, n));
    return static_cast<int>(db->recordLength);
}

int Kernel_WriteField(__DBMS* db, int n, int field, const char* text)
{
    if (!Dbms_Ready(db) || !text || !Dbms_ValidRecord(db, n) || !Dbms_ValidField(db, field)) return -1;
    const DWORD width = Dbms_FieldWidth(db, field);
    if (std::strlen(text) != width) return -1;
    const DWORD saved = Dbms_Tell(db->dataFile);
    Dbms_EmptyCache(db);
    // Only the field's own bytes are written; its neighbours and the line end stay as they are.
    if (!Dbms_WriteAt(db->dataFile, RecordStart(db, n) + Dbms_FieldOffset(db, field), text, width)) {
        Dbms_SeekTo(db->dataFile, saved);
        return -1;
    }
    Dbms_WriteIndexField(db, static_cast<DWORD>(n), field, reinterpret_cast<const BYTE*>(text));
    Dbms_SeekTo(db->dataFile, RecordStart(db, n));
    return static_cast<int>(width);
}

int Kernel_AppendRecord(__DBMS* db, const char* text)
{
    if (!Dbms_Ready(db) || !text || std::strlen(text) != db->recordLength) return -1;
    const DWORD saved = Dbms_Tell(db->dataFile);
    // The new record goes where recordCount says the records end. The cache can stay, since no
    // stored record moves and the new number lies outside the cached range.
    const DWORD end = db->recordCount * Dbms_Stride(db);
    std::vector<BYTE> record(text, text + db->recordLength);
    record.insert(record.end(), kLineEnd, kLineEnd + 2);
    if (!Dbms_WriteAt(db->dataFile, end, record.data(), Dbms_Stride(db))) {
        // A part of a record would shift every record after it: cut it off again.
        Fat_Truncate(db->dataFile, end);
        Dbms_SeekTo(db->dataFile, saved);
        return -1;
    }
    // Uses the count before it grows: with 5 records the new one is number 5, and its entry lands
    // right behind entry 4.
    Dbms_WriteIndexEntry(db, db->recordCount, record.data());
    db->currentRecord = db->recordCount;
    ++db->recordCount;
    Dbms_SeekTo(db->dataFile, end);
    return static_cast<int>(db->recordLength);
}
