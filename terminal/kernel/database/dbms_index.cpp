// The temporary key index beside a record file: one hash byte per key field and record.
#include <algorithm>
#include <strings.h>

#include <cstring>
#include <string>

#include "terminal/kernel/boot/heap.h"
#include "terminal/kernel/database/dbms_internal.h"
#include "terminal/kernel/storage/file_api.h"
#include "terminal/kernel/storage/file_pool.h"
#include "terminal/kernel/storage/volumes.h"

namespace {

// The record file's path with its extension replaced by ".idx".
std::string IndexPathFor(const char* dataPath)
{
    std::string path(dataPath);
    // The dot is looked for only behind the last separator, so a dot in a directory name is left
    // alone. The first dot of the name counts, not the last: "C:\my.dir\a.b.dat" becomes
    // "C:\my.dir\a.idx".
    const size_t nameStart = path.find_last_of("\\/:") == std::string::npos ? 0 : path.find_last_of("\\/:") + 1;
    const size_t dot = path.find('.', nameStart);
    if (dot != std::string::npos) path.erase(dot);
    return path + ".idx";
}

// A small heap block that is returned when the scope ends.
struct HeapBlock {
    explicit HeapBlock(DWORD bytes) : data(static_cast<BYTE*>(Kernel_Tmalloc(bytes))) {}
    ~HeapBlock() { Kernel_Tfree(data); }
    HeapBlock(const HeapBlock&) = delete;
    HeapBlock& operator=(const HeapBlock&) = delete;
    BYTE* data;
};

}  // namespace

// Adds up the bytes, each shifted left by its position modulo 8, with the bits pushed out at the
// top added back at the bottom, and keeps the low 8 bits. "AB" gives 0x41 + 0x84 = 0xC5. Different
// texts can share a hash, so a match is only a hint that IndexedSearch confirms against the
// record.
BYTE Dbms_KeyHash(const char* text, size_t length)
{
    unsigned sum = 0;
    for (size_t i = 0; i < length; ++i) {
        const unsigned s = i % 8;
        const unsigned c = static_cast<BYTE>(text[i]);
        // The signed value makes bytes from 0x80 up bring in ones from the left: 0x81 at position
        // 1 adds 0x02 + 0xFF, which leaves 0x01. Stored and searched hashes both come from here,
        // so any change must reach both.
        const int sign = static_cast<signed char>(text[i]);
        sum += ((c << s) & 0xFF) + (static_cast<unsigned>(sign >> (8 - s)) & 0xFF);
    }
    return static_cast<BYTE>(sum);
}

int Dbms_KeyPosition(const __DBMS* db, int field)
{
    for (DWORD k = 0; k < db->keyCount; ++k) {
        if (db->keyFields[k] == field) return static_cast<int>(k);
    }
    return -1;
}

// Byte k of the entry belongs to keyFields[k], the same order that Dbms_KeyPosition reports to the
// search. The entry needs room for keyCount bytes.
void Dbms_IndexEntry(const __DBMS* db, const BYTE* record, BYTE* entry)
{
    for (DWORD k = 0; k < db->keyCount; ++k) {
        const int field = db->keyFields[k];
        entry[k] = Dbms_KeyHash(reinterpret_cast<const char*>(record + Dbms_FieldOffset(db, field)),
                                Dbms_FieldWidth(db, field));
    }
}

int Dbms_BuildIndex(__DBMS* db)
{
    const std::string path = IndexPathFor(db->dataFile->path);
    if (Kernel_access(path.c_str()) == 1) Kernel_remove(path.c_str());
    db->indexFile = Kernel_fopen(path.c_str(), "w+");
    if (!db->indexFile) return 0;

    const DWORD stride = Dbms_Stride(db);
    const DWORD keys = db->keyCount;
    const DWORD hashBytes = Dbms_PieceBytes(db->dataFile);
    HeapBlock hashes(hashBytes);
    if (!hashes.data) {
        Dbms_DropIndex(db);
        return 0;
    }
    // Records are read in whole records of about 2 KB (at least one) into the record cache.
    const DWORD perPiece = std::max<DWORD>(1, 2048 / stride);
    BYTE* records = db->workBuffer->records;
    DWORD held = 0;
    bool ok = true;
    for (DWORD first = 0; ok && first < db->recordCount; first += perPiece) {
        const DWORD count = std::min(perPiece, db->recordCount - first);
        ok = Dbms_ReadAt(db->dataFile, first * stride, records, count * stride);
        for (DWORD r = 0; ok && r < count; ++r) {
            // Flushes before an entry would overrun the block, so entries stay whole: with 3 keys
            // and 2048 bytes, 682 entries (2046 bytes) are held and the next one forces the write.
            if (held + keys > hashBytes) {
                ok = Kernel_fwrite(hashes.data, 1, held, db->indexFile) == static_cast<int>(held);
                held = 0;
            }
            Dbms_IndexEntry(db, records + r * stride, hashes.data + held);
            held += keys;
        }
    }
    if (ok && held > 0) ok = Kernel_fwrite(hashes.data, 1, held, db->indexFile) == static_cast<int>(held);
    // The cache area was used as a plain read buffer, so its bookkeeping no longer describes what
    // it holds.
    Dbms_EmptyCache(db);
    Dbms_SeekTo(db->dataFile, 0);
    if (!ok) {
        Dbms_DropIndex(db);
        return 0;
    }
    return 1;
}

// Without an index there is nothing to keep in step, which counts as success. Entry n starts at n
// * keyCount, so n equal to the number of entries writes at the end and extends the file.
bool Dbms_WriteIndexEntry(__DBMS* db, DWORD n, const BYTE* record)
{
    if (!db->indexFile || db->keyCount == 0) return true;
    BYTE entry[kDbmsMaxKeys];
    Dbms_IndexEntry(db, record, entry);
    return Dbms_WriteAt(db->indexFile, n * db->keyCount, entry, db->keyCount);
}

bool Dbms_WriteIndexField(__DBMS* db, DWORD n, int field, const BYTE* text)
{
    if (!db->indexFile) return true;
    const BYTE hash = Dbms_KeyHash(reinterpret_cast<const char*>(text), Dbms_FieldWidth(db, field));
    bool ok = true;
    for (DWORD k = 0; k < db->keyCount; ++k) {
        // The write stands before "&& ok" so that a failure does not skip later positions when the
        // same field is listed as a key more than once.
        if (db->keyFields[k] == field) ok = Dbms_WriteAt(db->indexFile, n * db->keyCount + k, &hash, 1) && ok;
    }
    return ok;
}

bool Dbms_RemoveIndexEntry(__DBMS* db, DWORD n)
{
    if (!db->indexFile || db->keyCount == 0) return true;
    // Borrows the cache's records area as scratch, so the caller must empty the cache afterwards,
    // as Kernel_DeleteRecord does. With 3 keys, removing entry 4 takes out bytes 12 to 14.
    return Dbms_CloseGap(db->indexFile, n * db->keyCount, db->keyCount, db->workBuffer->records,
                         Dbms_PieceBytes(db->dataFile));
}

bool Dbms_TruncateIndex(__DBMS* db, DWORD count)
{
    if (!db->indexFile) return true;
    return Fat_Truncate(db->indexFile, count * db->keyCount) == 1;
}

void Dbms_DropIndex(__DBMS* db)
{
    if (!db->indexFile) return;
    FAT_FILE* index = db->indexFile;
    // Cleared before the checks, so the context holds no index whichever way the function returns.
    db->indexFile = nullptr;
    // Only an open object of the pool that names an index is ours to close: a stale pointer left
    // in a reused context must not close a file someone else opened since.
    if (File_ValidateHandle(index) != 0 || FilePool_VolumeOf(index) < 0) return;
    // The path is copied while the file object is still open, because the removal needs it after
    // the close.
    const std::string path(index->path);
    if (path.size() < 4 || strcasecmp(path.c_str() + path.size() - 4, ".idx") != 0) return;
    Kernel_fclose(index);
    Kernel_remove(path.c_str());
}
