// The reader settings blocks of a project: the 944-byte 1D CCD block and the 532-byte 2D
// block. The project file stores them as raw bytes, so they are kept as bytes here, with
// word and byte-field access at the offsets of their layout.
#pragma once

#include "platform/types/types.h"

#include <array>
#include <cstddef>
#include <span>

namespace reader_detail {
LONG LoadWord(std::span<const BYTE> block, size_t byteOffset);
void StoreWord(std::span<BYTE> block, size_t byteOffset, LONG value);
}  // namespace reader_detail

// Byte offsets of the records of Reader1DSettings.
namespace ccd {
inline constexpr size_t kSetup = 0;
inline constexpr size_t kCode11 = 108;
inline constexpr size_t kCode39 = 140;
inline constexpr size_t kCode93 = 192;
inline constexpr size_t kCode128 = 224;
inline constexpr size_t kCodabar = 272;
inline constexpr size_t kEAN8 = 316;
inline constexpr size_t kEAN13 = 364;
inline constexpr size_t kIndustrial25 = 412;
inline constexpr size_t kInterleaved25 = 444;
inline constexpr size_t kStandard25 = 476;
inline constexpr size_t kMSIPlessey = 508;
inline constexpr size_t kUKPlessey = 540;
inline constexpr size_t kTelepen = 572;
inline constexpr size_t kUPCA = 612;
inline constexpr size_t kUPCE = 656;
inline constexpr size_t kMatrix25 = 708;
inline constexpr size_t kChinaPost = 740;
inline constexpr size_t kRSS14 = 772;
inline constexpr size_t kRSSLimited = 816;
inline constexpr size_t kRSSExpanded = 860;
inline constexpr size_t kItalianPharmacode39 = 904;

// Offsets within the Setup record.
inline constexpr size_t kSetupLED = 0, kSetupBuzzer = 4, kSetupVibrator = 8, kSetupPreamble = 12,
                        kSetupPostamble = 16, kSetupIdPosition = 20, kSetupCodeId = 24, kSetupCodeLength = 28,
                        kSetupCodeName = 32, kSetupConversion = 36, kSetupDoubleConfirm = 44,
                        kSetupMinCodeLength = 48, kSetupMaxCodeLength = 52, kSetupInvertedImage = 56,
                        kSetupPrefixChars = 60, kSetupSuffixChars = 72, kSetupPreambleChars = 84,
                        kSetupPostambleChars = 96, kSetupCharsWidth = 12;
// Offsets within every symbology record (record-specific fields start at 36).
inline constexpr size_t kRead = 0, kChecksum = 4, kMaxLength = 12, kMinLength = 16, kTruncateLeading = 20,
                        kTruncateEnding = 24, kCodeIdChars = 28, kCodeIdWidth = 2, kSpecific = 36;
}  // namespace ccd

struct Reader1DSettings {
    static constexpr size_t kSize = 944;
    std::array<BYTE, kSize> m_Bytes = Defaults();

    // The 32-bit word at a byte offset of the block.
    LONG Word(size_t byteOffset) const { return reader_detail::LoadWord(m_Bytes, byteOffset); }
    void SetWord(size_t byteOffset, LONG value) { reader_detail::StoreWord(m_Bytes, byteOffset, value); }
    // A byte field (Code ID, prefix, suffix, preamble, postamble characters).
    std::span<BYTE> Field(size_t byteOffset, size_t width) { return std::span(m_Bytes).subspan(byteOffset, width); }
    std::span<const BYTE> Field(size_t byteOffset, size_t width) const
    {
        return std::span(m_Bytes).subspan(byteOffset, width);
    }

    static std::array<BYTE, kSize> Defaults();
    friend bool operator==(const Reader1DSettings&, const Reader1DSettings&) = default;
};

struct Reader2DSettings {
    static constexpr size_t kSize = 532;
    static constexpr size_t kWords = kSize / 4;
    std::array<BYTE, kSize> m_Bytes = Defaults();

    // Word n (0 to 132) of the block.
    LONG Word(size_t index) const { return reader_detail::LoadWord(m_Bytes, index * 4); }
    void SetWord(size_t index, LONG value) { reader_detail::StoreWord(m_Bytes, index * 4, value); }

    static std::array<BYTE, kSize> Defaults();
    friend bool operator==(const Reader2DSettings&, const Reader2DSettings&) = default;
};
