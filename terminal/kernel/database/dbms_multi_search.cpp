// Searching for a record that meets several "value,field" conditions at once.
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "terminal/kernel/database/dbms_internal.h"
#include "terminal/kernel/database/dbms_search.h"

namespace {

constexpr size_t kMaxConditionText = 160;
constexpr size_t kMaxFieldDigits = 7;

struct Condition {
    std::string value;
    int field = 0;
};

// The conditions of the text, or an empty list when the text is malformed.
std::vector<Condition> ParseConditions(std::string_view text, const __DBMS* db, int outField)
{
    std::vector<Condition> conditions;
    while (true) {
        const size_t end = text.find(';');
        const std::string_view part = text.substr(0, end);
        // The last comma splits the part, so a value may hold commas but no semicolon: "A,B,2"
        // means the value "A,B" in field 2.
        const size_t comma = part.rfind(',');
        if (comma == std::string_view::npos || comma == 0) return {};
        const std::string_view digits = part.substr(comma + 1);
        // Seven digits at most keep the number within an int, since 9999999 is the largest it can
        // become.
        if (digits.empty() || digits.size() > kMaxFieldDigits) return {};
        int field = 0;
        for (char c : digits) {
            if (c < '0' || c > '9') return {};
            field = field * 10 + (c - '0');
        }
        if (!Dbms_ValidField(db, field) || field == outField) return {};
        conditions.push_back({std::string(part.substr(0, comma)), field});
        if (end == std::string_view::npos) break;
        // A semicolon at the end of the text leaves an empty part, which has no comma in the next
        // round and makes the whole text malformed.
        text.remove_prefix(end + 1);
    }
    // Conditions must be fewer than the fields, counting repeated fields too: a record of two
    // fields takes only one condition.
    if (conditions.size() >= db->fieldCount) return {};
    return conditions;
}

// The field of the record equals the value as a whole text.
bool FieldEquals(const BYTE* record, const __DBMS* db, const Condition& condition)
{
    const DWORD width = Dbms_FieldWidth(db, condition.field);
    // The size is compared first, so memcmp reads exactly width bytes on both sides. A shorter
    // value does not match as a prefix.
    return condition.value.size() == width &&
           std::memcmp(record + Dbms_FieldOffset(db, condition.field), condition.value.data(), width) == 0;
}

}  // namespace

int Kernel_SearchMultiField_GF(__DBMS* db, const char* text, int start, int outField, char* buffer, int direction)
{
    if (!Dbms_Ready(db) || !text || !Dbms_ValidField(db, outField)) return -1;
    if (std::strlen(text) > kMaxConditionText) return -1;
    const std::vector<Condition> conditions = ParseConditions(text, db, outField);
    if (conditions.empty()) return -1;

    // Dbms_Search moves both the current record and the file position on every hit, even one that
    // fails the other conditions, so both are kept here for the way out without a match.
    const DWORD savedRecord = db->currentRecord;
    const DWORD savedPosition = Dbms_Tell(db->dataFile);
    std::vector<BYTE> record(db->recordLength);
    for (int from = start;;) {
        // Only the first condition is searched for, through the index if its field is a key; the
        // others are compared on its hits. A first condition that matches few records therefore
        // saves the most reads. A bad start or direction also ends here with -1.
        const int found = Dbms_Search(db, conditions[0].value.c_str(), conditions[0].field, from, direction);
        if (found < 0) break;
        if (!Dbms_ReadAt(db->dataFile, static_cast<DWORD>(found) * Dbms_Stride(db), record.data(), db->recordLength)) {
            break;
        }
        bool all = true;
        for (size_t c = 1; all && c < conditions.size(); ++c) all = FieldEquals(record.data(), db, conditions[c]);
        if (all) {
            db->currentRecord = static_cast<DWORD>(found);
            // Without a buffer the result is the width of the output field, not the record number,
            // but the context still moves to the record found.
            if (!buffer) {
                Dbms_SeekTo(db->dataFile, static_cast<DWORD>(found) * Dbms_Stride(db));
                return static_cast<int>(Dbms_FieldWidth(db, outField));
            }
            return Dbms_CopyField(db, found, outField, buffer) == 1 ? found : -1;
        }
        from = direction == kDbmsForward ? found + 1 : found - 1;
        // Stepping past either end finishes the search: backward from record 0 gives -1, forward
        // from the last gives recordCount.
        if (!Dbms_ValidRecord(db, from)) break;
    }
    db->currentRecord = savedRecord;
    Dbms_SeekTo(db->dataFile, savedPosition);
    return -1;
}
