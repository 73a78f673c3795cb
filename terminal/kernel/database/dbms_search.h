// The search shared by the single- and multi-field search calls.
#pragma once

#include "terminal/kernel/database/dbms.h"

// The first record from start in the direction whose field matches the key (see Kernel_SearchField).
int Dbms_Search(__DBMS* db, const char* key, int field, int start, int direction);
// Field of record n and a zero byte into buffer (width + 1 bytes); the file ends at the record's
// start. 1, or -1.
int Dbms_CopyField(__DBMS* db, int n, int field, char* buffer);
