// Removing records from a ready context: any record, or the last one.
#include "terminal/kernel/database/dbms_internal.h"
#include "terminal/kernel/storage/volumes.h"

int Kernel_DeleteRecord(__DBMS* db, int n)
{
    if (!Dbms_Ready(db) || db->recordCount == 0 || !Dbms_ValidRecord(db, n)) return 0;
    const DWORD stride = Dbms_Stride(db);
    const DWORD record = static_cast<DWORD>(n);
    DWORD returnTo = record * stride;
    if (db->recordCount == 1) returnTo = 0;
    else if (record == db->recordCount - 1) returnTo = (record - 1) * stride;

    // The cache's records area serves as the scratch for moving; the cache is emptied after.
    Dbms_EmptyCache(db);
    if (!Dbms_CloseGap(db->dataFile, record * stride, stride, db->workBuffer->records,
                       Dbms_PieceBytes(db->dataFile))) {
        return 0;
    }
    Dbms_RemoveIndexEntry(db, record);
    --db->recordCount;
    db->currentRecord = record;
    Dbms_SeekTo(db->dataFile, returnTo);
    Dbms_EmptyCache(db);
    return 1;
}

int Kernel_DeleteLastRecord(__DBMS* db)
{
    if (!Dbms_Ready(db) || db->recordCount == 0) return 0;
    const DWORD remaining = db->recordCount - 1;
    if (Fat_Truncate(db->dataFile, remaining * Dbms_Stride(db)) != 1) return 0;
    Dbms_TruncateIndex(db, remaining);
    db->recordCount = remaining;
    db->currentRecord = remaining;
    Dbms_SeekTo(db->dataFile, remaining * Dbms_Stride(db));
    Dbms_EmptyCache(db);
    return 1;
}
