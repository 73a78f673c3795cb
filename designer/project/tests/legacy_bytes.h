// Hand-made action records of the older file versions, for the record and file tests.
#pragma once

#include "byte_builder.h"
#include "designer/project/form_action.h"

#include <string_view>

namespace legacy {

// Runs of the member table, with default values unless given.
inline void kindToDateTime(Bytes& b, std::uint32_t kind, std::uint32_t displayMode = 4)
{
    b.u32(kind).str("cap").u32(displayMode).words(6, 0);
}
inline void inputTargetToReadConfirm(Bytes& b, std::uint32_t target = 0, std::uint32_t lookup = 0)
{
    b.u32(target).u32(0).u32(0).u32(0).u32(lookup).u32(0).u32(0);
}
inline void invalidLenToLockValue(Bytes& b)
{
    b.u32(1).u32(0).str("").u32(0).u32(0).u32(1).u32(255).u32(0).u32(0).str("").str("");
    b.u32(0).str("").words(4, 0).words(40, 0).u32(0).u32(0).u32(1).u32(1).words(4, 0).u32(0).u32(1).u32(1).u32(0);
}
inline void resultToVerifyTo(Bytes& b)
{
    b.words(10, 0).str("0").words(5, 0).str("").words(4, 0).u32(1).u32(1);
}
inline void recordVariablesToConvertTable(Bytes& b)
{
    b.words(20, 0).words(3, 0).str("").u32(0).u32(0);
}
inline void value1ToValue2Field(Bytes& b)
{
    b.words(6, 0).str("0").words(3, 0);
}
inline void oldBranches(Bytes& b, std::uint32_t thenForm, std::uint32_t elseForm)
{
    b.u32(1).u32(thenForm).u32(3).u32(2).u32(elseForm).u32(4);
}
inline void oldestBranches(Bytes& b, std::uint32_t flag, std::string_view thenText)
{
    b.words(3, 9).u32(flag).str(thenText).words(3, 9).u32(0).str("no");
}

inline Bytes action102(std::uint32_t kind, std::uint32_t oldMode)
{
    Bytes b;
    kindToDateTime(b, kind);
    inputTargetToReadConfirm(b);
    invalidLenToLockValue(b);
    b.words(3, 0).words(4, 0).words(40, 0);  // Rodu Duvor; lookup file .. extra; keys and variables
    resultToVerifyTo(b);
    b.u32(3);  // record file
    recordVariablesToConvertTable(b);
    value1ToValue2Field(b);
    b.u32(oldMode).u32(1).str("TAGID").u32(8).u32(2).u32(3).u32(4);  // old tag block
    b.words(5, 2);                                                       // beeps, stop, loop
    b.u32(1).u32(6).u32(2).u32(1).u32(1).str("yes").u32(3).u32(0);
    b.u32(0).u32(0).u32(1).u32(0).u32(0).str("").u32(0).u32(1);
    return b;
}

inline Bytes action101(std::uint32_t kind)
{
    Bytes b;
    kindToDateTime(b, kind);
    inputTargetToReadConfirm(b);
    invalidLenToLockValue(b);
    b.words(3, 0).words(4, 0).words(40, 0);
    oldBranches(b, 11, 12);  // Lookup
    resultToVerifyTo(b);
    oldBranches(b, 13, 14);  // Verify
    b.u32(0);
    recordVariablesToConvertTable(b);
    value1ToValue2Field(b);
    oldBranches(b, 15, 16);  // Compare
    b.u32(1).u32(1).str("then").u32(2).u32(0).u32(1).str("else").u32(0).u32(0).u32(1);
    return b;
}

inline Bytes action100x(std::uint32_t revision, std::uint32_t kind, std::uint32_t displayMode, std::uint32_t target = 0,
                 std::uint32_t lookup = 0)
{
    Bytes b;
    kindToDateTime(b, kind, displayMode);
    if (revision == 2) {
        b.u32(target).u32(5).u32(0).u32(0).u32(lookup).u32(1);  // input target .. auto scan
    } else {
        b.u32(5).u32(1);  // input variable, auto scan
    }
    invalidLenToLockValue(b);
    b.u32(2).words(20, 0).words(20, 0);  // lookup file, keys, variables
    oldestBranches(b, 1, "found");
    resultToVerifyTo(b);
    oldestBranches(b, 1, "same");
    b.u32(0);
    recordVariablesToConvertTable(b);
    value1ToValue2Field(b);
    oldestBranches(b, 1, "true");
    return b;
}

inline Bytes action1000(std::uint32_t kind, std::uint32_t key, std::uint32_t variable)
{
    Bytes b;
    kindToDateTime(b, kind, 1);
    b.u32(6);  // input variable
    b.u32(1).u32(0).str("").u32(0).u32(0).u32(1).u32(255).u32(0).u32(0).str("").str("");  // .. prefix, suffix
    b.u32(0).str("").u32(0);                 // initial type, text, file
    b.u32(0).u32(0).u32(1).u32(2);           // initial field, initial variable, lock, lookup file
    b.u32(key).u32(variable);                // old key number and its word
    oldestBranches(b, 0, "");
    b.u32(7).u32(8).u32(2).u32(1).u32(9).str("3.5");  // result .. operand 2 constant
    b.u32(0).u32(0).str("").words(3, 0).u32(0).u32(1).u32(1);  // verify variable .. to
    oldestBranches(b, 0, "");
    b.u32(4);
    recordVariablesToConvertTable(b);
    return b;
}

}  // namespace legacy
