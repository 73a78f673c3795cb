// The imager's serial packets: checksum, the terminal's fixed packets, sending and reading one.
#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "platform/types/types.h"

inline constexpr BYTE kImagerSourceHost = 0x04;
inline constexpr BYTE kImagerOpAck = 0xD0;
inline constexpr BYTE kImagerOpDecodeData = 0xF3;
inline constexpr BYTE kImagerOpParam = 0xC6;
inline constexpr BYTE kImagerOpRevisionRequest = 0xA3;
inline constexpr BYTE kImagerMultiField = 0x99;
inline constexpr BYTE kImagerPermanentStatus = 0x08;
inline constexpr int kImagerMaxLength = 240;
// One packet with its checksum: a length byte allows at most 255 + 2 bytes.
inline constexpr std::size_t kImagerReceiveSize = 260;

inline constexpr std::array<BYTE, 6> kImagerScanDisable = {0x04, 0xEA, 0x04, 0x00, 0xFF, 0x0E};
inline constexpr std::array<BYTE, 6> kImagerScanEnable = {0x04, 0xE9, 0x04, 0x00, 0xFF, 0x0F};
inline constexpr std::array<BYTE, 6> kImagerSetDefaults = {0x04, 0xC8, 0x04, 0x00, 0xFF, 0x30};
inline constexpr std::array<BYTE, 9> kImagerBaudPermanent = {0x07, 0xC6, 0x04, 0x08, 0xFF, 0x9C, 0x0E, 0xFD, 0x7E};
inline constexpr std::array<BYTE, 9> kImagerBaudTemporary = {0x07, 0xC6, 0x04, 0x00, 0xFF, 0x9C, 0x0E, 0xFD, 0x86};
inline constexpr std::array<BYTE, 6> kImagerRevisionRequest = {0x04, 0xA3, 0x04, 0x00, 0xFF, 0x55};
inline constexpr std::array<BYTE, 6> kImagerAck = {0x04, 0xD0, 0x04, 0x00, 0xFF, 0x28};

// The two's complement of the sum of the first length bytes, modulo 0x10000.
WORD EngineChecksum(std::span<const BYTE> bytes, int length);
// Writes the checksum of bytes 0..length-1 at length, length+1 (high byte first); 1, or 0 for a
// length outside 0..240 or a buffer too small.
int EngineAppendChecksum(std::span<BYTE> packet, int length);
// 1 when the packet holds its length byte, all the bytes it states and a matching checksum.
int EngineChecksumOk(std::span<const BYTE> packet);

// Sends n bytes with the request-line handshake; n, or 0 on a busy time-out or n below 1.
int EngineSendPacket(const BYTE* bytes, int n);
template <std::size_t N>
int EngineSendPacket(const std::array<BYTE, N>& bytes)
{
    return EngineSendPacket(bytes.data(), static_cast<int>(N));
}
// Reads one packet into buffer: stops after the length the first byte states and its checksum,
// at the end of the buffer, or after 25 empty reads in a row. The count read, 0 when nothing came.
int EngineReadPacket(std::span<BYTE> buffer);
