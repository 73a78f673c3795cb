// Reading a scanner settings file and loading it into the engine's settings.
#include "terminal/scan/scanner_setting_file.h"

#include <cstring>
#include <memory>
#include <vector>

#include "terminal/kernel/storage/file_api.h"
#include "terminal/scan/ccd_settings.h"
#include "terminal/scan/imager_driver.h"
#include "terminal/scan/scan_engine.h"

namespace {

// Loads a scanner settings file into the records of the active engine. Kernel_ScannerSetFromFile
// reads the file into memory, ScanSettingFile_Read checks it and returns a view of its records,
// and the loader for the matching engine copies them in config mode. Format, sum, kind and size
// are checked before the copy, so a refused file leaves the records unchanged.
DWORD ReadDword(const BYTE* p)
{
    // Lowest byte first, whatever the host's byte order: 10 00 00 02 in hex gives 0x2000010.
    return DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16 | DWORD(p[3]) << 24;
}

struct StreamCloser {
    void operator()(FAT_FILE* stream) const { Kernel_fclose(stream); }
};
using Stream = std::unique_ptr<FAT_FILE, StreamCloser>;

std::optional<std::vector<BYTE>> ReadWholeFile(const char* path)
{
    const Stream stream(Kernel_fopen(path, "r"));
    if (!stream) return std::nullopt;
    const long length = Kernel_filelength(stream.get());
    if (length < 0 || length > kSettingFileMaxSize) return std::nullopt;
    std::vector<BYTE> bytes(static_cast<size_t>(length));
    // An empty file skips the read and is refused later by the head size check.
    if (length > 0 && Kernel_fread(bytes.data(), 1, static_cast<UINT>(length), stream.get()) != length)
        return std::nullopt;
    return bytes;
}

// Runs a load between config start and end unless the caller had already started config mode.
template <typename Load>
void InConfigMode(Load load)
{
    // A caller's own config session stays open, because only a session started here is ended here.
    const bool wasConfigMode = Scan_IsConfigMode() != 0;
    if (!wasConfigMode) Scan_ConfigStart();
    load();
    if (!wasConfigMode) Scan_ConfigEnd();
}

int LoadCcd(std::span<const BYTE> records)
{
    // Bytes beyond the two records are accepted and ignored.
    if (records.size() < sizeof(CCD_SETTING_A) + sizeof(CCD_SETTING_B) || !Ccd_RecordsBound()) return 0;
    InConfigMode([records] {
        // The lock ends with this lambda, before config mode is left and the settings are saved.
        const auto lock = Ccd_LockWorkCopy();
        CCD_WORK_COPY& work = Ccd_WorkCopy();
        std::memcpy(&work.a, records.data(), sizeof work.a);
        std::memcpy(&work.b, records.data() + sizeof work.a, sizeof work.b);
        *Ccd_CurrentA() = work.a;
        *Ccd_CurrentB() = work.b;
    });
    // Saved as a parameter write saves, so that the next open does not find the records changed
    // without a save and restore the factory settings. This also reloads the affixes.
    if (Ccd_SaveChangedSettings() == 0) Scan_LoadAffixes();
    return 1;
}

int LoadImager(std::span<const BYTE> records)
{
    if (records.size() < sizeof(IMAGER_SETTING)) return 0;
    int loaded = 0;
    InConfigMode([records, &loaded] {
        // Without a bound record nothing is copied and the load reports 0.
        if (IMAGER_SETTING* current = Imager_CurrentRecord()) {
            std::memcpy(current, records.data(), sizeof *current);
            loaded = 1;
        }
    });
    return loaded;
}

}  // namespace

WORD ScanSettingFile_Sum(std::span<const BYTE> bytes)
{
    WORD sum = 0;
    // Wraps at 16 bits: a total of 65537 becomes 1.
    for (BYTE b : bytes) sum = static_cast<WORD>(sum + b);
    return sum;
}

std::optional<ScannerSettingFile> ScanSettingFile_Read(std::span<const BYTE> bytes)
{
    // At least 10 bytes are needed, which keeps the offsets below inside the file.
    if (bytes.size() < kSettingFileHeadSize + kSettingFileSumSize) return std::nullopt;
    if (ReadDword(bytes.data() + 4) != kSettingFileFormat) return std::nullopt;
    // In a 20-byte file the sum sits at 18, covers bytes 0 to 17 including the head, and leaves 10
    // bytes of records from offset 8.
    const size_t sumAt = bytes.size() - kSettingFileSumSize;
    const WORD stored = static_cast<WORD>(bytes[sumAt] | bytes[sumAt + 1] << 8);
    if (ScanSettingFile_Sum(bytes.first(sumAt)) != stored) return std::nullopt;
    return ScannerSettingFile{ReadDword(bytes.data()), bytes.subspan(kSettingFileHeadSize, sumAt - kSettingFileHeadSize)};
}

int Kernel_ScannerSetFromFile(const char* path)
{
    if (!path) return 0;
    const std::optional<std::vector<BYTE>> bytes = ReadWholeFile(path);
    if (!bytes) return 0;
    // The records are a view into bytes, which must therefore live until the loader has returned.
    const std::optional<ScannerSettingFile> file = ScanSettingFile_Read(*bytes);
    if (!file) return 0;
    const int type = Scan_EngineType();
    if (type == kEngineCcd && file->kind == kSettingFileKindCcd) return LoadCcd(file->records);
    if (type == kEngineImager && file->kind == kSettingFileKindImager) return LoadImager(file->records);
    return 0;
}
