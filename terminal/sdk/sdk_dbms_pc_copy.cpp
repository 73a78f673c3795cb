// The record database and PC file copy families of the SDK.
#include "terminal/kernel/database/dbms.h"
#include "terminal/kernel/device/pc_file_copy.h"
#include "terminal/sdk/sdk_runtime.h"

extern "C" {

// Gives programs file copying between PC and terminal, and a record database worked through a
// __DBMS that the caller owns. The same __DBMS pointer goes to the set-up, search, record and
// close calls, and these wrappers keep nothing between calls. The fallback is 0 for set-up, close
// and delete, and -1 for search, seek, count, append, read and write.
void SDK_CopyFileToTerminal(char* pcPath, char* terminalPath) { SdkGuard([=] { Kernel_CopyFileToTerminal(pcPath, terminalPath); }); }
void SDK_BackupDataFiletoPC(char* terminalPath, char* pcPath) { SdkGuard([=] { Kernel_BackupDataFiletoPC(terminalPath, pcPath); }); }

int SDK_Ini_Search(unsigned long* dataFile, __DBMS* db, unsigned char* fieldLengths, int mode, int recordLength,
                   int fieldCount, int recordCount)
{
    return SdkGuard(0, [=] {
        // SdkStream converts the program's data file pointer to what the kernel takes. It runs
        // inside the lambda, so the guard covers the conversion as well as the search set-up.
        return Kernel_Ini_Search(SdkStream(dataFile), db, fieldLengths, mode, recordLength, fieldCount, recordCount);
    });
}

int SDK_Ini_SearchAdv(unsigned long* dataFile, __DBMS* db, unsigned char* fieldLengths, unsigned char* keyFields,
                      int keyCount, int mode, int recordLength, int fieldCount, int recordCount)
{
    return SdkGuard(0, [=] {
        // Adds keyFields and keyCount ahead of mode. The neighbouring counts are all plain ints,
        // so two swapped arguments would still compile; keep this order in step with the kernel's.
        return Kernel_Ini_SearchAdv(SdkStream(dataFile), db, fieldLengths, keyFields, keyCount, mode, recordLength,
                                    fieldCount, recordCount);
    });
}

int SDK_Close_Search(__DBMS* db) { return SdkGuard(0, [=] { return Kernel_Close_Search(db); }); }

int SDK_SearchField(__DBMS* db, char* key, int field, int start, int direction)
{
    // A fallback of -1 stays distinct from a kernel result of 0.
    return SdkGuard(-1, [=] { return Kernel_SearchField(db, key, field, start, direction); });
}

int SDK_SearchField_GR(__DBMS* db, char* key, int field, int start, char* record, int direction)
{
    return SdkGuard(-1, [=] { return Kernel_SearchField_GR(db, key, field, start, record, direction); });
}

int SDK_SearchField_GF(__DBMS* db, char* key, int field, int start, int outField, char* buffer, int direction)
{
    return SdkGuard(-1, [=] { return Kernel_SearchField_GF(db, key, field, start, outField, buffer, direction); });
}

int SDK_SearchMultiField_GF(__DBMS* db, char* conditions, int start, int outField, char* buffer, int direction)
{
    return SdkGuard(-1, [=] { return Kernel_SearchMultiField_GF(db, conditions, start, outField, buffer, direction); });
}

// Written as -1L so that the fallback has the function's own long type.
long SDK_SeekRecord(__DBMS* db, int n) { return SdkGuard(-1L, [=] { return Kernel_SeekRecord(db, n); }); }
int SDK_GetRecordNum(__DBMS* db) { return SdkGuard(-1, [=] { return Kernel_GetRecordNum(db); }); }
// Both delete calls fall back to 0, unlike the record calls around them, so a test for -1 does not
// catch it.
int SDK_DeleteRecord(__DBMS* db, int n) { return SdkGuard(0, [=] { return Kernel_DeleteRecord(db, n); }); }
int SDK_DeleteLastRecord(__DBMS* db) { return SdkGuard(0, [=] { return Kernel_DeleteLastRecord(db); }); }
int SDK_AppendRecord(__DBMS* db, char* text) { return SdkGuard(-1, [=] { return Kernel_AppendRecord(db, text); }); }
int SDK_WriteField(__DBMS* db, int n, int field, char* text) { return SdkGuard(-1, [=] { return Kernel_WriteField(db, n, field, text); }); }
int SDK_WriteRecord(__DBMS* db, int n, char* text) { return SdkGuard(-1, [=] { return Kernel_WriteRecord(db, n, text); }); }
int SDK_ReadField(__DBMS* db, int n, int field, char* buffer) { return SdkGuard(-1, [=] { return Kernel_ReadField(db, n, field, buffer); }); }
int SDK_ReadRecord(__DBMS* db, int n, char* buffer) { return SdkGuard(-1, [=] { return Kernel_ReadRecord(db, n, buffer); }); }

}  // extern "C"
