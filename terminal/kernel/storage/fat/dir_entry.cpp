// Byte layout of the directory entry and the 8.3 name rules.
#include "terminal/kernel/storage/fat/dir_entry.h"

#include "terminal/kernel/storage/fat/le_bytes.h"

#include <cstring>

namespace fat {

// The fields fill bytes 0 to 31 without a gap, so unlike the boot sector nothing has to be cleared
// first.
void WriteDirEntry(const DirEntry& e, std::span<BYTE, kEntrySize> s)
{
    BYTE* p = s.data();
    std::memcpy(p, e.DIR_Name.data(), 11);
    p[11] = e.DIR_Attr;
    p[12] = e.DIR_NTRes;
    p[13] = e.DIR_CrtTimeTenth;
    StoreWord(p + 14, e.DIR_CrtTime);
    StoreWord(p + 16, e.DIR_CrtDate);
    StoreWord(p + 18, e.DIR_LstAccDate);
    // The first cluster is split, with the write time and date between its halves: cluster
    // 0x00012345 is stored as 0x0001 here and 0x2345 at offset 26.
    StoreWord(p + 20, e.DIR_FstClusHI);
    StoreWord(p + 22, e.DIR_WrtTime);
    StoreWord(p + 24, e.DIR_WrtDate);
    StoreWord(p + 26, e.DIR_FstClusLO);
    StoreDword(p + 28, e.DIR_FileSize);
}

DirEntry ReadDirEntry(std::span<const BYTE, kEntrySize> s)
{
    const BYTE* p = s.data();
    DirEntry e;
    std::memcpy(e.DIR_Name.data(), p, 11);
    e.DIR_Attr = p[11];
    e.DIR_NTRes = p[12];
    e.DIR_CrtTimeTenth = p[13];
    e.DIR_CrtTime = LoadWord(p + 14);
    e.DIR_CrtDate = LoadWord(p + 16);
    e.DIR_LstAccDate = LoadWord(p + 18);
    e.DIR_FstClusHI = LoadWord(p + 20);
    e.DIR_WrtTime = LoadWord(p + 22);
    e.DIR_WrtDate = LoadWord(p + 24);
    e.DIR_FstClusLO = LoadWord(p + 26);
    e.DIR_FileSize = LoadDword(p + 28);
    return e;
}

namespace {

bool AllowedInShortName(BYTE c)
{
    if (c < 0x20 || c == 0x7F)
        return false;
    // strchr also matches the terminating zero, but a zero byte has already been refused above.
    // Blanks and bytes from 0x80 up pass; MakeShortName deals with misplaced blanks itself.
    return std::strchr("\"*+,./:;<=>?[\\]|", c) == nullptr;
}

BYTE UpperAscii(BYTE c) { return (c >= 'a' && c <= 'z') ? static_cast<BYTE>(c - 'a' + 'A') : c; }

} // namespace

// Builds the blank-padded 11-byte form: i is the next position to fill and limit the end of the
// current part, so "ab.c" becomes "AB", six blanks, "C" and two blanks. On InvalidName the output
// may be left partly filled.
Result MakeShortName(std::string_view comp, ShortName& name)
{
    name.fill(' ');
    UINT i = 0;
    UINT limit = 8;
    bool dot = false;
    for (size_t k = 0; k < comp.size(); ++k) {
        const BYTE c = static_cast<BYTE>(comp[k]);
        if (c == '.') {
            // Refuses a second dot and a leading one, so "." and ".." cannot be made through this
            // function.
            if (dot || i == 0)
                return Result::InvalidName;
            dot = true;
            i = 8;
            limit = 11;
            continue;
        }
        if (IsDoubleByteLead(c) && k + 1 < comp.size()) {
            // A double-byte character may not be split between name and extension.
            if (i + 2 > limit)
                return Result::InvalidName;
            name[i++] = c;
            // The second byte is copied as it is: it may have the value of a letter or a forbidden
            // character, and changing its case would produce a different character.
            name[i++] = static_cast<BYTE>(comp[++k]);
            continue;
        }
        if (i >= limit || !AllowedInShortName(c))
            return Result::InvalidName;
        name[i++] = UpperAscii(c);
    }
    // Blanks are padding on disk: a leading one or one before the '.' or the end cannot be kept.
    if (i == 0 || name[0] == ' ' || (dot && i == 8))
        return Result::InvalidName;
    if (!comp.empty() && comp.back() == ' ')
        return Result::InvalidName;
    // The original text is examined because in the padded name a blank before the dot, as in "AB
    // .C", can no longer be told from padding.
    if (dot) {
        const size_t dotAt = comp.find('.');
        if (dotAt > 0 && comp[dotAt - 1] == ' ')
            return Result::InvalidName;
    }
    // A first byte equal to kEntryFree would mark the entry as free, so a substitute is stored;
    // ShortNameText turns it back.
    if (name[0] == kEntryFree)
        name[0] = kEntryKanjiE5;
    return Result::Ok;
}

// Compares single bytes without regard to ASCII case but second bytes of double-byte characters
// exactly; trail says that the next byte is such a second byte.
bool SameShortName(const BYTE* stored, const ShortName& name)
{
    bool trail = false;
    for (UINT i = 0; i < 11; ++i) {
        if (i == 8)
            trail = false;
        const BYTE a = stored[i];
        const BYTE b = name[i];
        if (trail) {
            trail = false;
            if (a != b)
                return false;
            continue;
        }
        if (UpperAscii(a) != UpperAscii(b))
            return false;
        // The substitute is undone before the lead-byte test, as it is the real character that
        // decides whether a second byte follows. Positions 7 and 10 end their parts, so no pair
        // can start there.
        const BYTE real = (i == 0 && a == kEntryKanjiE5) ? kEntryFree : a;
        trail = IsDoubleByteLead(real) && i != 7 && i != 10;
    }
    return true;
}

// Only trailing blanks of each part are padding: a blank inside the name ("MY PROG") is part of
// it, so the name reads back as it was made and opens again under that name.
void ShortNameText(const BYTE* stored, char (&text)[13])
{
    UINT nameEnd = 8;
    while (nameEnd > 0 && stored[nameEnd - 1] == ' ')
        --nameEnd;
    UINT extEnd = 11;
    while (extEnd > 8 && stored[extEnd - 1] == ' ')
        --extEnd;
    UINT n = 0;
    for (UINT i = 0; i < nameEnd; ++i)
        text[n++] = static_cast<char>(i == 0 && stored[0] == kEntryKanjiE5 ? kEntryFree : stored[i]);
    // An all-blank extension leaves extEnd at 8, and then no dot is written.
    if (extEnd > 8) {
        text[n++] = '.';
        for (UINT i = 8; i < extEnd; ++i)
            text[n++] = static_cast<char>(stored[i]);
    }
    // The longest result is 8 + 1 + 3 characters plus this terminator, exactly the 13 that text
    // holds.
    text[n] = '\0';
}

} // namespace fat
