// Searching a field for a key: through the record cache, or through the key index.
#include <algorithm>
#include <cstring>
#include <vector>

#include "terminal/kernel/database/dbms_internal.h"
#include "terminal/kernel/database/dbms_search.h"
#include "terminal/kernel/storage/volumes.h"

namespace {

// Record n from the cache, refilling it from n on (forward) or so that it ends at n (backward).
const BYTE* CachedRecord(__DBMS* db, DWORD n, bool forward)
{
    DBMS_WORK_BUFFER* cache = db->workBuffer;
    const DWORD stride = Dbms_Stride(db);
    // A byteCount of zero marks the cache as empty, which is what Dbms_EmptyCache sets.
    if (cache->byteCount != 0 && n >= cache->firstRecord && n < cache->firstRecord + cache->recordCount) {
        return cache->records + (n - cache->firstRecord) * stride;
    }
    const DWORD capacity = kDbmsCacheBytes / stride;
    // Backward, the piece ends at n so that the next steps down hit the cache: with room for 20
    // records, n = 50 loads 31 to 50. Near the start it begins at 0, so n = 5 loads 0 to 19, or
    // fewer if the file has fewer.
    const DWORD first = forward ? n : (n + 1 > capacity ? n + 1 - capacity : 0);
    const DWORD count = std::min(capacity, db->recordCount - first);
    if (!Dbms_ReadAt(db->dataFile, first * stride, cache->records, count * stride)) {
        // A failed read may have overwritten part of the area, so the old range must not be served
        // any more.
        Dbms_EmptyCache(db);
        return nullptr;
    }
    Dbms_SetCache(db, first, count, count * stride);
    return cache->records + (n - first) * stride;
}

// The key compared over the field's width only, stopping where both hold a zero byte.
bool KeyMatchesField(const char* key, const BYTE* field, DWORD width)
{
    for (DWORD i = 0; i < width; ++i) {
        // A key shorter than the field fails here unless the field holds a zero byte at the same
        // place: "AB" does not match "AB" followed by blanks. A key longer than the field matches
        // on its first width bytes.
        if (static_cast<BYTE>(key[i]) != field[i]) return false;
        // Stopping here also keeps the loop from reading behind the key's terminator.
        if (key[i] == '\0') return true;
    }
    return true;
}

int SequentialSearch(__DBMS* db, const char* key, int field, DWORD start, bool forward)
{
    const DWORD offset = Dbms_FieldOffset(db, field);
    const DWORD width = Dbms_FieldWidth(db, field);
    for (DWORD n = start;; forward ? ++n : --n) {
        if (n >= db->recordCount) return -1;  // past the last, or below 0 after wrapping
        const BYTE* record = CachedRecord(db, n, forward);
        if (!record) return -1;
        if (KeyMatchesField(key, record + offset, width)) return static_cast<int>(n);
    }
}

int IndexedSearch(__DBMS* db, const char* key, int field, int keyPosition, DWORD start, bool forward)
{
    const size_t keyLength = std::strlen(key);
    const DWORD width = Dbms_FieldWidth(db, field);
    // Only a key of the field's full width can equal it.
    if (keyLength != width) return -1;
    const BYTE hash = Dbms_KeyHash(key, keyLength);
    const DWORD keys = db->keyCount;
    // Whole entries only, so no entry is split between two reads: 2048 bytes with 3 keys make 682
    // entries.
    const DWORD perPiece = std::max<DWORD>(1, Dbms_PieceBytes(db->dataFile) / keys);
    const DWORD offset = Dbms_FieldOffset(db, field);
    std::vector<BYTE> entries(perPiece * keys);
    std::vector<BYTE> text(width);

    // Equal hashes do not prove equal text: "AB" and "CA" both hash to 0xC5. The field itself is
    // therefore read from the record file and compared, which happens only for entries whose hash
    // fits.
    auto candidate = [&](DWORD n) {
        return Dbms_ReadAt(db->dataFile, n * Dbms_Stride(db) + offset, text.data(), width) &&
               std::memcmp(text.data(), key, width) == 0;
    };
    if (forward) {
        for (DWORD first = start; first < db->recordCount; first += perPiece) {
            const DWORD count = std::min(perPiece, db->recordCount - first);
            if (!Dbms_ReadAt(db->indexFile, first * keys, entries.data(), count * keys)) return -1;
            for (DWORD i = 0; i < count; ++i) {
                // The test of the hash stands first, so the record file is not touched for entries
                // that cannot match.
                if (entries[i * keys + keyPosition] == hash && candidate(first + i)) return static_cast<int>(first + i);
            }
        }
    } else {
        // Here end is one past the last entry still to check. From start 999 with 682 entries a
        // piece, the first round covers 318 to 999, the second 0 to 317, and end reaches 0.
        for (DWORD end = start + 1; end > 0;) {
            const DWORD count = std::min(perPiece, end);
            const DWORD first = end - count;
            if (!Dbms_ReadAt(db->indexFile, first * keys, entries.data(), count * keys)) return -1;
            // Walks down inside the piece, so the match nearest to start wins. The decrement
            // inside the test lets the unsigned counter stop after entry 0.
            for (DWORD i = count; i-- > 0;) {
                if (entries[i * keys + keyPosition] == hash && candidate(first + i)) return static_cast<int>(first + i);
            }
            end = first;
        }
    }
    return -1;
}

}  // namespace

int Dbms_Search(__DBMS* db, const char* key, int field, int start, int direction)
{
    if (!Dbms_Ready(db) || !key || key[0] == '\0' || !Dbms_ValidField(db, field)) return -1;
    // The start must be an existing record, so a search in an empty file returns -1 here.
    if (!Dbms_ValidRecord(db, start) || (direction != kDbmsForward && direction != kDbmsBackward)) return -1;
    const bool forward = direction == kDbmsForward;
    const DWORD savedRecord = db->currentRecord;
    const DWORD savedPosition = Dbms_Tell(db->dataFile);

    // The index serves only fields listed as keys; any other field, or a context without an index,
    // is scanned through the cache. The two ways differ for a key longer than the field: the scan
    // compares its first bytes, the index search refuses it.
    const int keyPosition = db->indexFile ? Dbms_KeyPosition(db, field) : -1;
    const int found = keyPosition >= 0 ? IndexedSearch(db, key, field, keyPosition, static_cast<DWORD>(start), forward)
                                       : SequentialSearch(db, key, field, static_cast<DWORD>(start), forward);
    // Both ways of searching move the file position, so a search without a hit puts the context
    // back where it was.
    if (found < 0) {
        db->currentRecord = savedRecord;
        Dbms_SeekTo(db->dataFile, savedPosition);
        return -1;
    }
    db->currentRecord = static_cast<DWORD>(found);
    Dbms_SeekTo(db->dataFile, static_cast<DWORD>(found) * Dbms_Stride(db));
    return found;
}

// The record and field numbers are not checked here; the callers pass a record just found or one
// they have checked.
int Dbms_CopyField(__DBMS* db, int n, int field, char* buffer)
{
    const DWORD start = static_cast<DWORD>(n) * Dbms_Stride(db);
    const DWORD width = Dbms_FieldWidth(db, field);
    const bool ok = Dbms_ReadAt(db->dataFile, start + Dbms_FieldOffset(db, field), buffer, width);
    Dbms_SeekTo(db->dataFile, start);
    if (!ok) return -1;
    buffer[width] = '\0';
    return 1;
}

int Kernel_SearchField(__DBMS* db, const char* key, int field, int start, int direction)
{
    return Dbms_Search(db, key, field, start, direction);
}

int Kernel_SearchField_GR(__DBMS* db, const char* key, int field, int start, char* record, int direction)
{
    const int found = Dbms_Search(db, key, field, start, direction);
    if (found < 0) return -1;
    // The search has already moved the context to the match, but without a buffer the result is
    // the record length instead of the record number.
    if (!record) return static_cast<int>(db->recordLength);
    return Kernel_ReadRecord(db, found, record) == 1 ? found : -1;
}

int Kernel_SearchField_GF(__DBMS* db, const char* key, int field, int start, int outField, char* buffer,
                          int direction)
{
    // The output field is checked before the search, so a bad one leaves the current record and
    // the file position alone.
    if (!Dbms_Ready(db) || !Dbms_ValidField(db, outField)) return -1;
    const int found = Dbms_Search(db, key, field, start, direction);
    if (found < 0) return -1;
    if (!buffer) return static_cast<int>(Dbms_FieldWidth(db, outField));
    return Dbms_CopyField(db, found, outField, buffer) == 1 ? found : -1;
}
