// The folder listings of the file API: counts, and folder and file names as one text.
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "terminal/kernel/boot/heap.h"
#include "terminal/kernel/storage/file_api.h"
#include "terminal/kernel/storage/file_errors.h"
#include "terminal/kernel/storage/volumes.h"

namespace {

// Turns the volume layer's folder entries into counts and into one space-separated text. A list
// call counts the entries first, then lists them again into a heap array of that size and builds
// the text in a string before it touches the caller's buffer. With a null buffer it answers the
// bytes the text needs, zero byte included. No call takes a buffer size, so callers ask for the
// size first and then pass a buffer that large.
constexpr const char* kDataFolder = "C:\\Data\\";

// Lets unique_ptr return kernel heap memory through Kernel_Tfree on each way out; the default
// delete does not match Kernel_Tmalloc.
struct HeapFree {
    void operator()(void* p) const { Kernel_Tfree(p); }
};

// -2 when the path names a drive (C:, D:, E:) that is not ready, else 0.
int DriveNotReady(const char* path)
{
    // A path without a drive at its start counts as no objection here, and the listing itself
    // decides.
    if (!path || std::strlen(path) < 2 || path[1] != ':') return 0;
    const char letter = path[0];
    if (letter != 'C' && letter != 'c' && letter != 'D' && letter != 'd' && letter != 'E' && letter != 'e') return 0;
    return Fat_VolumeReady(Fat_VolumeOfPath(std::string_view(&letter, 1))) ? 0 : -2;
}

// The bound matters for a name that fills its whole field and so has no zero byte after it.
std::string_view Field(const char* text, size_t size)
{
    return {text, ::strnlen(text, size)};
}

// Lists up to n entries into a work array from the kernel heap and hands each to add.
template <typename Add>
bool EachEntry(const char* path, int n, int mode, Add&& add)
{
    // Callers pass n of at least 1, because they return early on an empty folder or an error.
    std::unique_ptr<FAT_DIR_ENTRY, HeapFree> work(
        static_cast<FAT_DIR_ENTRY*>(Kernel_Tmalloc(static_cast<DWORD>(n) * sizeof(FAT_DIR_ENTRY))));
    if (!work) return false;
    const int listed = Fat_ListDir(path, work.get(), n, mode);
    if (listed < 0) return false;
    // The folder can change between counting and listing: fewer entries end the loop early, and i
    // < n keeps it inside the array.
    for (int i = 0; i < listed && i < n; ++i) add(work.get()[i]);
    return true;
}

// "NAME.EXT size " for each file, with a prefix before each name.
bool FileText(const char* path, int n, std::string_view prefix, std::string& text)
{
    // A.TXT of 12 bytes gives "A.TXT 12 ", or "C:\Data\A.TXT 12 " with the data folder as prefix.
    // A name without an extension gets no dot.
    return EachEntry(path, n, kListFiles, [&](const FAT_DIR_ENTRY& e) {
        text += prefix;
        text += Field(e.name, sizeof e.name);
        const std::string_view ext = Field(e.ext, sizeof e.ext);
        if (!ext.empty()) {
            text += '.';
            text += ext;
        }
        text += ' ';
        text += std::to_string(e.size);
        text += ' ';
    });
}

void CopyOut(const std::string& text, char* buffer)
{
    // Clears one byte more than the copy fills, which leaves the closing zero.
    std::memset(buffer, 0, text.size() + 1);
    std::memcpy(buffer, text.data(), text.size());
}

}  // namespace

int Kernel_getDirNum(const char* path)
{
    File_ClearError();
    if (const int notReady = DriveNotReady(path)) return notReady;
    return Fat_ListDir(path, nullptr, 0, kListFolders);
}

int Kernel_getFileNum(const char* path)
{
    File_ClearError();
    const int n = Fat_ListDir(path, nullptr, 0, kListFiles);
    if (n >= 0) return n;
    // The drive is looked at only after the listing failed, to tell -2 for a drive that is not
    // ready from -1 for other failures.
    return DriveNotReady(path) ? -2 : -1;
}

int Kernel_getDirList(const char* path, char* buffer)
{
    const int n = Kernel_getDirNum(path);
    // 0, -1 and -2 go back as they are, with the buffer untouched.
    if (n < 1) return n;
    std::string text;
    int count = 0;
    const bool listed = EachEntry(path, n, kListFolders, [&](const FAT_DIR_ENTRY& e) {
        if (count++ > 0) text += ' ';
        text += Field(e.name, sizeof e.name);
    });
    if (!listed) return -1;
    if (!buffer) return text.empty() ? 0 : static_cast<int>(text.size() + 1);
    CopyOut(text, buffer);
    return count;
}

int Kernel_getFileList(const char* path, char* buffer)
{
    const int n = Kernel_getFileNum(path);
    if (n < 1) return n;
    std::string text;
    if (!FileText(path, n, {}, text)) return -1;
    if (!buffer) return static_cast<int>(text.size() + 1);
    CopyOut(text, buffer);
    return n;
}

int Kernel_filelist(char* buffer)
{
    // Emptied first, so the caller finds an empty text whenever 0 comes back, which here covers
    // failures as well as an empty folder.
    if (buffer) buffer[0] = '\0';
    const int n = Kernel_getFileNum(kDataFolder);
    if (n < 1) return 0;
    std::string text;
    if (!FileText(kDataFolder, n, kDataFolder, text)) return 0;
    if (!buffer) return static_cast<int>(text.size() + 1);
    CopyOut(text, buffer);
    return n;
}
