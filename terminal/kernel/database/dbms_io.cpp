// Positioned reads and writes of the record and index files, and record geometry.
#include <algorithm>

#include "terminal/kernel/database/dbms_internal.h"
#include "terminal/kernel/storage/file_api.h"
#include "terminal/kernel/storage/file_pool.h"
#include "terminal/kernel/storage/volumes.h"

namespace {
constexpr int kVolumeD = 1;
constexpr DWORD kSmallPiece = 2048;
constexpr DWORD kLargePiece = 65536;
}  // namespace

// Fields lie back to back without separators, so the offset is the sum of the widths before it:
// widths 4, 10 and 6 put field 2 at 14. The caller checks the field number.
DWORD Dbms_FieldOffset(const __DBMS* db, int field)
{
    DWORD offset = 0;
    for (int f = 0; f < field; ++f) offset += db->fieldLengths[f];
    return offset;
}

DWORD Dbms_PieceBytes(FAT_FILE* file)
{
    return FilePool_VolumeOf(file) == kVolumeD ? kLargePiece : kSmallPiece;
}

bool Dbms_ReadAt(FAT_FILE* file, DWORD position, void* buffer, DWORD bytes)
{
    if (bytes == 0) return true;
    // The position is compared as well as the seek result, so a seek that stopped short cannot
    // pass for a good one and deliver bytes from another place.
    if (Kernel_fseek(file, static_cast<long>(position), 0) != 0 || Fat_FilePosition(file) != position) return false;
    return Kernel_fread(buffer, 1, bytes, file) == static_cast<int>(bytes);
}

bool Dbms_WriteAt(FAT_FILE* file, DWORD position, const void* buffer, DWORD bytes)
{
    if (bytes == 0) return true;
    // The stream seek never passes the end, so a write may only start inside or at the end.
    if (Kernel_fseek(file, static_cast<long>(position), 0) != 0 || Fat_FilePosition(file) != position) return false;
    return Kernel_fwrite(buffer, 1, bytes, file) == static_cast<int>(bytes);
}

DWORD Dbms_Tell(FAT_FILE* file) { return Fat_FilePosition(file); }

void Dbms_SeekTo(FAT_FILE* file, DWORD position) { Kernel_fseek(file, static_cast<long>(position), 0); }

bool Dbms_CloseGap(FAT_FILE* file, DWORD from, DWORD gap, BYTE* scratch, DWORD scratchBytes)
{
    const DWORD length = Fat_FileLength(file);
    if (from + gap > length) return false;
    // Pieces go from low to high, each read in full before it is written gap bytes lower, so no
    // unread byte is overwritten. With length 50, from 10, gap 10 and a scratch of 16, bytes 20-35
    // go to 10, 36-49 go to 26, and the file is cut to 40. A gap at the very end skips the loop
    // and is only cut off.
    for (DWORD source = from + gap; source < length;) {
        const DWORD piece = std::min(scratchBytes, length - source);
        if (!Dbms_ReadAt(file, source, scratch, piece) || !Dbms_WriteAt(file, source - gap, scratch, piece)) {
            return false;
        }
        source += piece;
    }
    return Fat_Truncate(file, length - gap) == 1;
}
