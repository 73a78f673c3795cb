// Setting up and closing a record database context.
#include <algorithm>
#include <cstring>

#include "terminal/kernel/boot/heap.h"
#include "terminal/kernel/database/dbms_internal.h"
#include "terminal/kernel/storage/file_api.h"
#include "terminal/kernel/storage/volumes.h"

namespace {

constexpr DWORD kDetectBytes = 1024;
constexpr DWORD kMaxDetectedLine = 512;

// The record length from the file's first lines: 0 when there is no line feed, -1 when the
// lines differ, a line is too long or the file is not made of whole lines.
long DetectRecordLength(FAT_FILE* file)
{
    BYTE head[kDetectBytes];
    const DWORD length = Fat_FileLength(file);
    const DWORD bytes = std::min(length, kDetectBytes);
    const bool read = Dbms_ReadAt(file, 0, head, bytes);
    Dbms_SeekTo(file, 0);
    if (!read) return -1;
    DWORD lineLength = 0;
    DWORD start = 0;
    for (DWORD i = 0; i < bytes; ++i) {
        if (head[i] != '\n') continue;
        const DWORD line = i + 1 - start;
        if (line > kMaxDetectedLine || (lineLength != 0 && line != lineLength)) return -1;
        lineLength = line;
        start = i + 1;
    }
    if (lineLength == 0) return 0;
    if (length % lineLength != 0) return -1;
    const bool carriageReturn = lineLength >= 2 && head[lineLength - 2] == '\r';
    return carriageReturn ? static_cast<long>(lineLength) - 2 : static_cast<long>(lineLength) - 1;
}

void ReleaseWorkBuffer(__DBMS* db)
{
    if (db->workBuffer) Kernel_Tfree(db->workBuffer);
    db->workBuffer = nullptr;
}

// Steps shared by both init calls, on a cleared context: 1 ready, 0 refused (nothing held).
int SetUp(__DBMS* db, FAT_FILE* dataFile, const BYTE* fieldLengths, int mode, int recordLength, int fieldCount,
          int recordCount)
{
    if (mode != 0 || !dataFile || File_ValidateHandle(dataFile) != 0) return 0;
    // The context holds at most kDbmsMaxFields field lengths; more would run past it.
    if (!fieldLengths || fieldCount < 1 || fieldCount > kDbmsMaxFields) return 0;

    db->workBuffer = static_cast<DBMS_WORK_BUFFER*>(Kernel_Tmalloc(sizeof(DBMS_WORK_BUFFER)));
    if (!db->workBuffer) return 0;
    std::memset(db->workBuffer, 0, sizeof(DBMS_WORK_BUFFER));
    db->fieldCount = static_cast<DWORD>(fieldCount);
    db->recordCount = static_cast<DWORD>(std::max(recordCount, 0));
    db->mode = 0;
    db->currentRecord = 0;
    Dbms_SeekTo(dataFile, 0);

    long length = recordLength;
    if (length < 1) length = DetectRecordLength(dataFile);
    DWORD sum = 0;
    for (int f = 0; f < fieldCount; ++f) sum += fieldLengths[f];
    const DWORD fileLength = Fat_FileLength(dataFile);
    if (length < 1 || fileLength % (static_cast<DWORD>(length) + 2) != 0 || sum != static_cast<DWORD>(length)) {
        ReleaseWorkBuffer(db);
        return 0;
    }
    db->recordLength = static_cast<DWORD>(length);
    db->recordCount = fileLength / Dbms_Stride(db);
    std::memcpy(db->fieldLengths, fieldLengths, static_cast<size_t>(fieldCount));
    db->dataFile = dataFile;
    return 1;
}

}  // namespace

int Kernel_Ini_Search(FAT_FILE* dataFile, __DBMS* db, const BYTE* fieldLengths, int mode, int recordLength,
                      int fieldCount, int recordCount)
{
    if (!db) return 0;
    // As in Kernel_Ini_SearchAdv: a ready context gives its work buffer and index back first,
    // or clearing it would lose both.
    ReleaseWorkBuffer(db);
    Dbms_DropIndex(db);
    *db = __DBMS{};
    return SetUp(db, dataFile, fieldLengths, mode, recordLength, fieldCount, recordCount);
}

int Kernel_Ini_SearchAdv(FAT_FILE* dataFile, __DBMS* db, const BYTE* fieldLengths, const BYTE* keyFields,
                         int keyCount, int mode, int recordLength, int fieldCount, int recordCount)
{
    if (!db) return 0;
    // A context set up before may still hold its work buffer and index: let both go first, so
    // repeated set-ups leak neither heap nor one of the 30 file objects.
    ReleaseWorkBuffer(db);
    Dbms_DropIndex(db);
    *db = __DBMS{};

    if (SetUp(db, dataFile, fieldLengths, mode, recordLength, fieldCount, recordCount) != 1) {
        *db = __DBMS{};
        return 0;
    }
    if (keyFields) {
        bool valid = keyCount >= 0 && keyCount <= kDbmsMaxKeys;
        for (int k = 0; valid && k < keyCount; ++k) valid = keyFields[k] < db->fieldCount;
        if (!valid) {
            ReleaseWorkBuffer(db);
            *db = __DBMS{};
            return -1;
        }
        std::memcpy(db->keyFields, keyFields, static_cast<size_t>(keyCount));
        db->keyCount = static_cast<DWORD>(keyCount);
    }
    if (db->keyCount > 0 && Dbms_BuildIndex(db) != 1) {
        ReleaseWorkBuffer(db);
        *db = __DBMS{};
        return 0;
    }
    return 1;
}

int Kernel_Close_Search(__DBMS* db)
{
    if (!db) return 0;
    if (!db->dataFile) {
        ReleaseWorkBuffer(db);
        return 0;
    }
    Kernel_fclose(db->dataFile);
    Dbms_DropIndex(db);
    ReleaseWorkBuffer(db);
    *db = __DBMS{};
    return 1;
}
