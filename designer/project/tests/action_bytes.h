// A hand-made current (1.0.3) action record, member by member, for fixtures.
#pragma once

#include "byte_builder.h"

#include <string>
#include <string_view>

struct ActionBytesOptions {
    std::uint32_t kind = 0;
    std::string_view caption = "";
    std::string_view outputFile = "";
    std::uint32_t tagCount = 0;  // items: Fixed "T<n>" then Variable n
    std::uint32_t thenForm = 0;
};

// Default values everywhere else.
inline Bytes CurrentActionBytes(const ActionBytesOptions& o = {})
{
    Bytes b;
    b.u32(o.kind).str(o.caption);
    b.u32(4).words(13, 0).u32(1).u32(0)   // display mode .. invalid-length action, message flag
        .str("")                            // invalid-length message
        .u32(0).u32(0).u32(1).u32(255).u32(0).u32(0)  // goto form, bound, min, max, prefix/suffix flags
        .str("").str("")                    // prefix, suffix
        .u32(0).str("")                     // initial type, initial text
        .words(4, 0).words(40, 0)           // initial file, detail, field, filter; filter flags and variables
        .u32(0).u32(0).u32(1).u32(1)        // record/field from variable, record and field numbers
        .words(4, 0).u32(0).u32(1).u32(1)   // record/field variables, detail, initial variable; extract
        .u32(0).words(3, 0).words(4, 0)     // lock; Rodu Duvor; lookup file, position, start, extra
        .words(40, 0).words(10, 0)          // lookup keys and variables; result .. operand 2 kind
        .str("0").words(5, 0)               // operand 2 constant; its variable, file, field; verify variable, kind
        .str("")                            // verify constant
        .words(4, 0).u32(1).u32(1).u32(0)   // verify variable 2, file, field, part; from, to; record file
        .words(40, 0).words(3, 0)           // record keys and variables; port, output source, variable
        .str(o.outputFile)
        .u32(0).u32(0).u32(0xFFFFFFFF).u32(5).words(6, 0)  // convert, table, read length, time-out; value 1, operator, value 2 kind
        .str("0").words(4, 0).u32(1)        // value 2 constant; its variable, file, field; tag call mode, ID format
        .words(5, 0).words(5, 1);           // tag key variable .. multi-tag; beeps, stop, loop
    b.u32(o.tagCount);
    for (std::uint32_t i = 0; i < o.tagCount; ++i) {
        bool variable = i % 2 == 1;
        b.u32(1).u32(variable ? 1 : 0).str(variable ? "" : "T" + std::to_string(i)).u32(variable ? i : 0);
    }
    b.u32(0).u32(o.thenForm).u32(1).u32(0).u32(0).str("").u32(0).u32(1);  // THEN group
    b.u32(0).u32(0).u32(1).u32(0).u32(0).str("").u32(0).u32(1);           // ELSE group
    return b;
}

// The form head of a hand-made record, up to and including the end mode.
inline Bytes FormHeadBytes(bool withOptionItems, std::uint32_t kind, std::uint32_t optionInputSource)
{
    Bytes b;
    b.u32(5).u32(kind).u32(1).u32(2).str("Main").str("Title").u32(0).u32(1);
    for (int i = 0; i < 10; ++i) b.str(i == 0 ? "First" : "");
    b.u32(1).words(9, 0).u32(3).words(9, 0).words(10, 0);  // item actions, targets, settings
    b.u32(1).str("pw").u32(0).u32(1).u32(0).u32(0);
    if (withOptionItems) {
        b.u32(0).u32(2).u32(0).u32(optionInputSource).words(5, 0);  // option select .. refer field
        b.words(10, 0).u32(0);                                       // option keys, variable
        b.u32(2).str("x").str("y").u32(0).u32(0);                    // three option lists
    }
    b.u32(1).u32(2);                                   // transmission port and baud
    b.u32(1).u32(4);                                   // Data Manager files
    b.u32(1).u32(1).u32(0).u32(0).str("From Head").str("Assigned").str("Search");
    b.words(3, 0).str("Assigned").str("Search").str("Delete All");
    b.words(2, 0).str("Assigned").str("Search");
    b.u32(0);  // end mode
    return b;
}

