// Walking a Rodu Duvor file by profile, rule and action, inside the loaded bytes only.
#include "designer/project/data_magic_file.h"

#include "platform/archive/file.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Counts in the file are signed words; a count below 1 means none.
size_t countOf(LONG value) { return value > 0 ? static_cast<size_t>(value) : 0; }

}  // namespace

// Reads a whole rule file into memory and finds its profiles, rules and actions by walking the
// records from the header on. No index is kept: records vary in length, so reaching one means
// passing over those before it. LoadBytes makes the first profile and its first rule current.
// SelectProfile moves only the profile, so SelectRule must follow before GetRuleAction gives
// actions of the new one. word, half and text do not check bounds themselves; their callers must
// have done so with fits.
int CDataMagicFile::Load(const CString& path)
{
    CFile file;
    std::vector<BYTE> bytes;
    try {
        if (!file.Open(path.str(), CFile::modeRead | CFile::typeBinary)) return 1;
        bytes.resize(file.GetLength());
        // Cuts the buffer to the bytes really read, so a short read does not leave zeros that
        // would count as file data.
        bytes.resize(file.Read(bytes.data(), bytes.size()));
    } catch (const CFileException&) {
        return 1;
    }
    // Reached only after a successful read into the local buffer, which is why a failure leaves
    // the earlier data and path in place.
    LoadBytes(bytes);
    m_strPath = path;
    return 0;
}

void CDataMagicFile::LoadBytes(std::span<const BYTE> bytes)
{
    m_Data.assign(bytes.begin(), bytes.end());
    m_nLength = static_cast<DWORD>(m_Data.size());
    m_Header.fill(0);
    // A file shorter than its header leaves the missing words 0 (so no profiles).
    for (size_t i = 0; i < m_Header.size() && fits(i * 4, 4); ++i) m_Header[i] = static_cast<DWORD>(word(i * 4));
    // Must follow the filling of m_Header, from which profileAt takes the number of profiles.
    m_CurrentProfile = profileAt(1);
    m_CurrentRule = m_CurrentProfile ? ruleAt(*m_CurrentProfile, 1) : std::nullopt;
}

DWORD* CDataMagicFile::GetHeader(DWORD header[9]) const
{
    // Copies all header words, so the caller's array must have room for nine; the size in the
    // parameter is not enforced by the language.
    std::copy(m_Header.begin(), m_Header.end(), header);
    return header;
}

LONG CDataMagicFile::word(size_t offset) const
{
    // Puts the bytes together lowest first, whatever the host's byte order or the offset's
    // alignment: 01 02 00 00 gives 1 + 2 * 256 = 513.
    std::uint32_t bits = 0;
    for (size_t i = 0; i < 4; ++i) bits |= static_cast<std::uint32_t>(m_Data[offset + i]) << (8 * i);
    return static_cast<LONG>(bits);
}

std::int16_t CDataMagicFile::half(size_t offset) const
{
    // The cast restores the sign: the bytes FF FF give 65535 and then -1.
    return static_cast<std::int16_t>(m_Data[offset] | (m_Data[offset + 1] << 8));
}

CString CDataMagicFile::text(size_t offset, size_t width) const
{
    const char* start = reinterpret_cast<const char*>(m_Data.data() + offset);
    // Stops at the first zero byte or at the field's width, so a completely filled field needs no
    // terminator.
    return CString(std::string(start, strnlen(start, width)));
}

std::optional<size_t> CDataMagicFile::endOfRule(size_t ruleOffset) const
{
    if (!fits(ruleOffset, kRuleHeadBytes)) return std::nullopt;
    size_t actions = countOf(word(ruleOffset + dmf::kActionCountAt));
    // Cannot wrap, because the check above proved that the rule head fits.
    size_t actionBytes = m_Data.size() - ruleOffset - kRuleHeadBytes;
    // Dividing the remaining bytes avoids a product that a huge count could overflow. With room
    // for three whole actions, a count of 4 is refused.
    if (actions > actionBytes / kActionBytes) return std::nullopt;
    return ruleOffset + kRuleHeadBytes + actions * kActionBytes;
}

std::optional<size_t> CDataMagicFile::profileAt(int n) const
{
    size_t profiles = countOf(static_cast<LONG>(m_Header[dmf::kProfileCountAt / 4]));
    if (n < 1 || static_cast<size_t>(n) > profiles) return std::nullopt;
    size_t offset = kHeaderBytes;
    // Ends only by a return. For n = 2 the first round passes over the head of profile 1 and each
    // of its rules, and the second returns the offset reached. Every round moves forward by at
    // least a profile head, so false counts end at the edge of the data.
    for (int visited = 1;; ++visited) {
        if (!fits(offset, kProfileHeadBytes)) return std::nullopt;
        if (visited == n) return offset;
        size_t rules = countOf(word(offset + dmf::kRuleCountAt));
        offset += kProfileHeadBytes;
        for (size_t r = 0; r < rules; ++r) {
            auto next = endOfRule(offset);
            if (!next) return std::nullopt;
            offset = *next;
        }
    }
}

std::optional<size_t> CDataMagicFile::ruleAt(size_t profileOffset, int n) const
{
    // Read without a check, so profileOffset must come from profileAt, which has made sure that
    // the profile head fits.
    size_t rules = countOf(word(profileOffset + dmf::kRuleCountAt));
    if (n < 1 || static_cast<size_t>(n) > rules) return std::nullopt;
    size_t offset = profileOffset + kProfileHeadBytes;
    // Passes over the n - 1 rules before the wanted one; for n = 1 the offset is already right.
    for (int r = 1; r < n; ++r) {
        auto next = endOfRule(offset);
        if (!next) return std::nullopt;
        offset = *next;
    }
    // The rule head itself must lie inside the data; its actions are checked when asked.
    return fits(offset, kRuleHeadBytes) ? std::optional(offset) : std::nullopt;
}

std::optional<DataMagicProfile> CDataMagicFile::SelectProfile(int n)
{
    auto offset = profileAt(n);
    if (!offset) return std::nullopt;
    // Set only after the lookup succeeded, so a wrong number changes nothing.
    m_CurrentProfile = offset;
    // The rule count is given as stored, so a damaged file may state more rules than SelectRule
    // can reach. The name takes the rest of the profile head.
    return DataMagicProfile{static_cast<DWORD>(word(*offset + dmf::kRuleCountAt)),
                            text(*offset + dmf::kProfileNameAt, kProfileHeadBytes - dmf::kProfileNameAt)};
}

std::optional<DataMagicRule> CDataMagicFile::SelectRule(int n)
{
    if (!m_CurrentProfile) return std::nullopt;
    auto offset = ruleAt(*m_CurrentProfile, n);
    if (!offset) return std::nullopt;
    m_CurrentRule = offset;
    size_t o = *offset;
    return DataMagicRule{static_cast<DWORD>(word(o + dmf::kRuleLengthAt)),
                         half(o + dmf::kCodeTypesAt),
                         static_cast<DWORD>(word(o + dmf::kTextFlagAt)),
                         static_cast<DWORD>(word(o + dmf::kTextPositionAt)),
                         text(o + dmf::kCheckTextAt, dmf::kTextBytes),
                         text(o + dmf::kRuleNameAt, dmf::kRuleNameBytes),
                         static_cast<DWORD>(word(o + dmf::kActionCountAt))};
}

std::optional<DataMagicAction> CDataMagicFile::GetRuleAction(int n) const
{
    if (!m_CurrentRule) return std::nullopt;
    size_t actions = countOf(word(*m_CurrentRule + dmf::kActionCountAt));
    if (n < 1 || static_cast<size_t>(n) > actions) return std::nullopt;
    // Actions have a fixed size, so no walk is needed: action 3 starts two action lengths after
    // the rule head.
    size_t o = *m_CurrentRule + kRuleHeadBytes + static_cast<size_t>(n - 1) * kActionBytes;
    // Needed because ruleAt checked only the rule head, and the action count may promise more than
    // the data holds.
    if (!fits(o, kActionBytes)) return std::nullopt;
    return DataMagicAction{static_cast<DWORD>(word(o + dmf::kActionTypeAt)), half(o + dmf::kActionPosAt),
                           half(o + dmf::kActionLenAt), text(o + dmf::kActionFirstAt, dmf::kTextBytes),
                           text(o + dmf::kActionSecondAt, dmf::kTextBytes)};
}
