// The record-database keywords: DBMS_INIT_SEARCH(, DBMS_INIT_SEARCHADV(, the searches and reads,
// and the statements that append, update, delete, empty and close.
#include <array>
#include <cstdlib>
#include <string>
#include <string_view>

#include "terminal/basic/basic_glue.h"
#include "terminal/basic/basic_run.h"
#include "terminal/basic/basic_stack.h"
#include "terminal/basic/basic_statement_args.h"
#include "terminal/basic/basic_statements.h"
#include "terminal/basic/basic_terminal_functions.h"
#include "terminal/kernel/database/dbms.h"
#include "terminal/kernel/storage/file_api.h"
#include "terminal/kernel/storage/file_handles.h"

namespace {

constexpr int kDatabases = 10;
constexpr int kMaxFieldCount = 20;
constexpr size_t kPathLimit = 49;
constexpr size_t kTextLimit = 255;
constexpr size_t kAdvTextLimit = 256;

// The contexts behind gBasRun.searches: a slot is in use while its pointer there is set, and
// run cleanup closes what is still in use.
std::array<__DBMS, kDatabases> contexts;

bool ValidNumber(int db) { return db >= 1 && db <= kDatabases; }

// The context of a database number in use; nullptr for a free one or a number outside 1..10,
// which therefore never reaches the kernel.
__DBMS* InUse(int db)
{
    if (!ValidNumber(db)) return nullptr;
    return static_cast<__DBMS*>(gBasRun.searches[static_cast<size_t>(db - 1)]);
}

// "5,10,3": one byte per piece, in order.
int SplitNumbers(std::string_view text, BYTE* out, int capacity, int adjust)
{
    int count = 0;
    size_t at = 0;
    while (count < capacity) {
        const size_t comma = text.find(',', at);
        const std::string piece(text.substr(at, comma == std::string_view::npos ? std::string_view::npos : comma - at));
        out[count++] = static_cast<BYTE>(std::atoi(piece.c_str()) + adjust);
        if (comma == std::string_view::npos) break;
        at = comma + 1;
    }
    return count;
}

struct SearchRequest {
    std::string path;
    int db = 0;
    std::string lengths;
    std::string keys;
    int keyCount = 0;
    int mode = 0;
    int recordLength = 0;
    int fieldCount = 0;
    bool advanced = false;
};

// Opens the file, checks the request and sets the context up. The file is closed again on every
// path that leaves no context holding it.
int InitSearch(const SearchRequest& r)
{
    const int handle = Kernel_open_file(r.path.c_str());
    if (handle == -1) return kDbmsResultNoFile;
    auto refuse = [handle](int result) {
        Kernel_close_file(handle);
        return result;
    };
    if (!ValidNumber(r.db)) return refuse(kDbmsResultBadNumber);
    if (InUse(r.db)) return refuse(kDbmsResultInUse);
    if (r.mode != 0 && r.mode != 1) return refuse(kDbmsResultBadMode);

    std::array<BYTE, 256> lengths{};
    std::array<BYTE, 256> keys{};
    if (r.mode == 1) {
        // Mode 1 passes the first four characters on as the kernel's field separators.
        for (size_t i = 0; i < 4 && i < r.lengths.size(); ++i) lengths[i] = static_cast<BYTE>(r.lengths[i]);
    } else {
        SplitNumbers(r.lengths, lengths.data(), static_cast<int>(lengths.size()), 0);
        if (r.advanced) SplitNumbers(r.keys, keys.data(), static_cast<int>(keys.size()), -1);
    }
    if (r.fieldCount < 0 || r.fieldCount > kMaxFieldCount) return refuse(kDbmsResultBadFieldCount);

    __DBMS& context = contexts[static_cast<size_t>(r.db - 1)];
    context = __DBMS{};
    FAT_FILE* file = File_FromHandle(handle);
    const int result = r.advanced ? Kernel_Ini_SearchAdv(file, &context, lengths.data(), keys.data(), r.keyCount,
                                                         r.mode, r.recordLength, r.fieldCount, -1)
                                  : (Kernel_Ini_Search(file, &context, lengths.data(), r.mode, r.recordLength,
                                                       r.fieldCount, -1) != 0 ? 1 : 0);
    if (result != 1) return refuse(result);
    gBasRun.searches[static_cast<size_t>(r.db - 1)] = &context;
    return result;
}

void FnInitSearch()
{
    gBas.token += 2;
    SearchRequest r;
    r.path = bas_stmt_string(kPathLimit);
    r.db = bas_stmt_int();
    r.lengths = bas_stmt_string(kTextLimit);
    r.mode = bas_stmt_int();
    r.recordLength = bas_stmt_int();
    r.fieldCount = bas_stmt_int(')');
    bas_push_int(InitSearch(r));
}

void FnInitSearchAdv()
{
    gBas.token += 2;
    SearchRequest r;
    r.advanced = true;
    r.path = bas_stmt_string(kPathLimit);
    r.db = bas_stmt_int();
    r.lengths = bas_stmt_string(kAdvTextLimit);
    r.keys = bas_stmt_string(kAdvTextLimit);
    r.keyCount = bas_stmt_int();
    r.mode = bas_stmt_int();
    r.recordLength = bas_stmt_int();
    r.fieldCount = bas_stmt_int(')');
    bas_push_int(InitSearch(r));
}

void FnGetCount()
{
    gBas.token += 2;
    __DBMS* context = InUse(bas_stmt_int(')'));
    bas_push_int(context ? Kernel_GetRecordNum(context) : -1);
}

void FnGetData()
{
    gBas.token += 2;
    __DBMS* context = InUse(bas_stmt_int());
    const int record = bas_stmt_int();
    const int field = bas_stmt_int(')');
    std::array<char, 256> buffer{};
    if (!context || record == 0 || Kernel_ReadField(context, record - 1, field - 1, buffer.data()) == -1) {
        bas_push_string_copy("");
        return;
    }
    bas_push_string_copy(buffer.data());
}

// Kernel search result as a record number from 1; 0 when nothing matched.
int Search(__DBMS* context, const std::string& key, int field, int start, int direction)
{
    if (!context) return 0;
    return Kernel_SearchField(context, key.c_str(), field - 1, start, direction) + 1;
}

void FnFindRecord()
{
    gBas.token += 2;
    __DBMS* context = InUse(bas_stmt_int());
    const int field = bas_stmt_int();
    const std::string key = bas_stmt_string(kTextLimit, ')');
    bas_push_int(Search(context, key, field, 0, kDbmsForward));
}

void FnFindRecordBackward()
{
    gBas.token += 2;
    __DBMS* context = InUse(bas_stmt_int());
    const int field = bas_stmt_int();
    const std::string key = bas_stmt_string(kTextLimit, ')');
    bas_push_int(Search(context, key, field, context ? Kernel_GetRecordNum(context) - 1 : 0, kDbmsBackward));
}

void FnSearchField()
{
    gBas.token += 2;
    __DBMS* context = InUse(bas_stmt_int());
    const int field = bas_stmt_int();
    const int start = bas_stmt_int();
    const std::string key = bas_stmt_string(kTextLimit);
    const int direction = bas_stmt_int(')');
    bas_push_int(Search(context, key, field, start - 1, direction));
}

void StatementCloseSearch()
{
    ++gBas.token;
    const int db = bas_stmt_int(')');
    // Closing a free context is harmless: generated programs close database 1 on several paths.
    if (__DBMS* context = InUse(db)) {
        Kernel_Close_Search(context);
        gBasRun.searches[static_cast<size_t>(db - 1)] = nullptr;
    }
}

void StatementAppendData()
{
    ++gBas.token;
    __DBMS* context = InUse(bas_stmt_int());
    const std::string text = bas_stmt_string(kTextLimit, ')');
    if (context) Kernel_AppendRecord(context, text.c_str());
}

void StatementUpdateData()
{
    ++gBas.token;
    __DBMS* context = InUse(bas_stmt_int());
    const int record = bas_stmt_int();
    const int field = bas_stmt_int();
    const std::string text = bas_stmt_string(kTextLimit, ')');
    if (context && record != 0) Kernel_WriteField(context, record - 1, field - 1, text.c_str());
}

void StatementDelData()
{
    ++gBas.token;
    __DBMS* context = InUse(bas_stmt_int());
    const int record = bas_stmt_int(')');
    if (context) Kernel_DeleteRecord(context, record - 1);
}

int SetUpAgain(FAT_FILE* file, __DBMS* context, const __DBMS& kept)
{
    if (kept.keyCount > 0)
        return Kernel_Ini_SearchAdv(file, context, kept.fieldLengths, kept.keyFields, static_cast<int>(kept.keyCount),
                                    static_cast<int>(kept.mode), static_cast<int>(kept.recordLength),
                                    static_cast<int>(kept.fieldCount), -1);
    return Kernel_Ini_Search(file, context, kept.fieldLengths, static_cast<int>(kept.mode),
                             static_cast<int>(kept.recordLength), static_cast<int>(kept.fieldCount), -1);
}

// Empties the record file and sets the context up again as it was. The file is cut through the
// kernel's handle call on the context's own open file, which reaches every drive and needs no
// reopening; when it cannot be cut the context stays as it was, records and all. Every failure
// leaves its code in the file error word.
void StatementEmpty()
{
    ++gBas.token;
    const int db = bas_stmt_int(')');
    __DBMS* context = InUse(db);
    if (!context) return;
    const __DBMS kept = *context;
    if (Kernel_chsize(File_HandleOf(kept.dataFile), 0) != 1) {
        if (Kernel_read_error_code() == kFileErrNone) bas_set_file_error(kFileErrShortWrite);
        return;
    }
    if (SetUpAgain(kept.dataFile, context, kept) != 1) {
        Kernel_Close_Search(context);
        Kernel_fclose(kept.dataFile);
        gBasRun.searches[static_cast<size_t>(db - 1)] = nullptr;
        bas_set_file_error(kFileErrCannotOpen);
        return;
    }
    // Setting up again recreates the index file, which the open notes as a new file; the
    // emptying itself succeeded.
    bas_set_file_error(kFileErrNone);
}

}  // namespace

void bas_install_dbms_functions()
{
    bas_set_ext_function(0x30, &FnInitSearch);
    bas_set_ext_function(0x12, &FnInitSearchAdv);
    bas_set_ext_function(0x45, &FnGetCount);
    bas_set_ext_function(0x44, &FnGetData);
    bas_set_ext_function(0x46, &FnFindRecord);
    bas_set_ext_function(0x3D, &FnFindRecordBackward);
    bas_set_ext_function(0x72, &FnSearchField);
    bas_set_statement(0xD4, &StatementCloseSearch);
    bas_set_statement(0xF4, &StatementAppendData);
    bas_set_statement(0xF5, &StatementUpdateData);
    bas_set_statement(0xF2, &StatementDelData);
    bas_set_statement(0xF3, &StatementEmpty);
}
