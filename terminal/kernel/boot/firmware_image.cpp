// The firmware image check: every length and offset is tested against the image size before use.
#include "terminal/kernel/boot/firmware_image.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <numeric>
#include <string_view>

#include "terminal/kernel/boot/identity.h"
#include "terminal/kernel/boot/kernel_reset.h"

namespace {

constexpr std::array<BYTE, 7> kMarker = {0x90, 0x10, 0x30, 0x40, 0x42, 0x69, 0x6E};
constexpr size_t kVersionWord0 = 12;
constexpr size_t kVersionWord1 = 16;
constexpr size_t kVersionWord2 = 20;
constexpr size_t kKnlVersionBytes = 10;
constexpr size_t kModelCodeByte0 = 16;  // byte 48 of the identity: offset 16 of the model block
constexpr size_t kModelCodeByte1 = 17;

struct MarkerName {
    std::string_view name;
    FwPartKind kind;
    size_t versionEnd;  // bytes from the marker's first byte to the end of its version data
};
constexpr MarkerName kMarkerNames[] = {
    {"IPL", kFwPartIpl, kVersionWord1 + 4},
    {"BOOT", kFwPartBoot, kVersionWord1 + 4},
    {"KNL", kFwPartKnl, kVersionWord2 + 2},
};

struct FirmwareState {
    FW_IMAGE_INFO info;
    size_t receivedSize = 0;
};

FirmwareState firmware;
// The receive buffer is large; it is made on first use and kept.
std::unique_ptr<BYTE[]> receiveBuffer;

void ResetFirmware()
{
    firmware = FirmwareState{};
    if (receiveBuffer) std::memset(receiveBuffer.get(), 0, kFwImageBufferSize);
}


DWORD ReadWord(std::span<const BYTE> bytes, size_t at)
{
    return static_cast<DWORD>(bytes[at]) | static_cast<DWORD>(bytes[at + 1]) << 8 |
           static_cast<DWORD>(bytes[at + 2]) << 16 | static_cast<DWORD>(bytes[at + 3]) << 24;
}

DWORD ByteSum(std::span<const BYTE> bytes)
{
    return std::accumulate(bytes.begin(), bytes.end(), DWORD{0}, [](DWORD s, BYTE b) { return s + b; });
}

// Reads the word at `at` when it lies inside the image.
bool WordAt(std::span<const BYTE> image, uint64_t at, DWORD& out)
{
    if (at + 4 > image.size()) return false;
    out = ReadWord(image, static_cast<size_t>(at));
    return true;
}

// One part: its length and sum words at `at`, its bytes right after them.
bool ReadPart(std::span<const BYTE> image, uint64_t at, FW_PART_INFO& part)
{
    if (!WordAt(image, at, part.length) || !WordAt(image, at + 4, part.sum)) return false;
    const uint64_t start = at + 8;
    if (part.length == 0 || start + part.length > image.size()) return false;
    part.position = static_cast<DWORD>(start);
    return true;
}

std::span<const BYTE> PartBytes(std::span<const BYTE> image, const FW_PART_INFO& part)
{
    return image.subspan(part.position, part.length);
}

bool PartIsGood(std::span<const BYTE> image, FW_PART_INFO& part, FwPartKind expected)
{
    const std::span<const BYTE> bytes = PartBytes(image, part);
    if (ByteSum(bytes) != part.sum) return false;
    return FwImage_FindPart(bytes, part.version) == expected;
}

}  // namespace

int FwImage_FindPart(std::span<const BYTE> part, FW_PART_VERSION& record)
{
    record = FW_PART_VERSION{};
    const size_t length = part.size();
    // Positions length, length - 2, ... down to 1, as the terminal searches; a position only counts
    // where the whole marker and the version data behind it lie inside the part.
    for (size_t p = length; p >= 1; p -= 2) {
        for (const MarkerName& m : kMarkerNames) {
            const size_t needed = std::max(kMarker.size() + m.name.size(), m.versionEnd);
            if (p > length || length - p < needed) continue;
            if (!std::equal(kMarker.begin(), kMarker.end(), part.begin() + static_cast<ptrdiff_t>(p))) continue;
            const auto* name = reinterpret_cast<const char*>(part.data() + p + kMarker.size());
            if (std::string_view(name, m.name.size()) != m.name) continue;
            record.version0 = ReadWord(part, p + kVersionWord0);
            record.version1 = ReadWord(part, p + kVersionWord1);
            if (m.kind == kFwPartKnl) {
                record.version2 = static_cast<WORD>(part[p + kVersionWord2] | part[p + kVersionWord2 + 1] << 8);
                std::memcpy(record.text, part.data() + p + kVersionWord0, kKnlVersionBytes);
            }
            return m.kind;
        }
        if (p < 2) break;
    }
    return kFwPartNone;
}

int FwImage_CheckImage(std::span<const BYTE> image)
{
    FW_IMAGE_INFO& info = firmware.info;
    info = FW_IMAGE_INFO{};

    // 1. The layout.
    if (!WordAt(image, 0, info.kind) || !WordAt(image, 4, info.headerLength) || !WordAt(image, 8, info.headerSum))
        return kFwImageBad;
    if (info.kind < 1 || info.kind > 7 || info.headerLength < 1) return kFwImageBad;
    info.headerPosition = 12;
    if (uint64_t{info.headerPosition} + info.headerLength > image.size()) return kFwImageBad;

    const bool hasIpl = info.kind == 1 || info.kind == 2 || info.kind == 3 || info.kind == 6;
    const bool hasBoot = info.kind == 1 || info.kind == 2 || info.kind == 4 || info.kind == 6;
    const bool hasKnl = info.kind == 1 || info.kind == 5 || info.kind == 6 || info.kind == 7;
    uint64_t next = 12;
    if (hasIpl) {
        if (!ReadPart(image, next, info.ipl)) return kFwImageBad;
        next = uint64_t{info.ipl.position} + info.ipl.length;
    }
    if (hasBoot) {
        if (!ReadPart(image, next, info.boot)) return kFwImageBad;
        next = uint64_t{info.boot.position} + info.boot.length;
    }
    if (hasKnl && !ReadPart(image, next, info.knl)) return kFwImageBad;

    // 2. Byte sums and the marker of each part.
    if (ByteSum(image.subspan(info.headerPosition, info.headerLength)) != info.headerSum) return kFwImageBad;
    if (hasIpl && !PartIsGood(image, info.ipl, kFwPartIpl)) return kFwImageBad;
    if (hasBoot && !PartIsGood(image, info.boot, kFwPartBoot)) return kFwImageBad;
    if (hasKnl && !PartIsGood(image, info.knl, kFwPartKnl)) return kFwImageBad;

    // 3. The model code against the identity as it stands; a check never rewrites the identity.
    if (info.kind != 6 && info.knl.version.text[0] != 0) {
        const char* model = Ident_GetModelBlock();
        if (info.knl.version.text[0] != model[kModelCodeByte0]) return kFwImageOtherModel1;
        if (info.knl.version.text[1] != model[kModelCodeByte1]) return kFwImageOtherModel2;
    }

    // 4. Part sizes.
    if (info.ipl.length > kFwMaxIplLength) return kFwImageIplTooLarge;
    if (info.boot.length > kFwMaxBootLength) return kFwImageBootTooLarge;
    if (info.knl.length > kFwMaxKnlLength) return kFwImageKnlTooLarge;
    return kFwImageGood;
}

std::span<BYTE> FwImage_Buffer()
{
    if (!receiveBuffer) receiveBuffer = std::make_unique<BYTE[]>(kFwImageBufferSize);
    return {receiveBuffer.get(), kFwImageBufferSize};
}

void FwImage_SetReceivedSize(size_t size)
{
    firmware.receivedSize = std::min(size, kFwImageBufferSize);
}

int FwImage_Check()
{
    return FwImage_CheckImage(FwImage_Buffer().first(firmware.receivedSize));
}

const FW_IMAGE_INFO& FwImage_Info()
{
    return firmware.info;
}

void FirmwareImage_ResetGlobals()
{
    ResetFirmware();
}
