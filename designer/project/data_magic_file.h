// CDataMagicFile: reads a Rodu Duvor rule file (".dmf") into memory and walks it by
// profile, rule and action number. It never reads outside the loaded bytes, whatever
// the counts in the file say.
#pragma once

#include "data_magic_format.h"
#include "platform/archive/cstring.h"
#include "platform/types/types.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

struct DataMagicProfile {
    DWORD m_nRuleCount = 0;
    CString m_strName;
};

struct DataMagicRule {
    DWORD m_nLength = 0;          // 0 = none
    std::int16_t m_nCodeType = 0; // 0 = all codes
    DWORD m_nPositionFlag = 0;
    DWORD m_nStartPosition = 0;
    CString m_strCheck;           // up to 128 bytes
    CString m_strName;
    DWORD m_nActionCount = 0;
};

struct DataMagicAction {
    DWORD m_nType = 0;            // 1 Cut, 2 Paste, 3 Copy, 4 Delete, 5 Replace
    std::int16_t m_nPosition = 0; // or the quantity of a Replace
    std::int16_t m_nLength = 0;   // or the source flag of a Paste or Replace
    CString m_strFirst;           // paste or compare string
    CString m_strSecond;          // replacement string
};

class CDataMagicFile {
public:
    static constexpr size_t kHeaderBytes = dmf::kHeaderBytes;
    static constexpr size_t kProfileHeadBytes = dmf::kProfileHeadBytes;
    static constexpr size_t kRuleHeadBytes = dmf::kRuleHeadBytes;
    static constexpr size_t kActionBytes = dmf::kActionBytes;

    virtual ~CDataMagicFile() = default;

    // 0 loaded, 1 the file cannot be opened (then the reader keeps what it held).
    int Load(const CString& path);
    // Takes the file's bytes as Load does after reading them.
    void LoadBytes(std::span<const BYTE> bytes);
    // The header's nine words; the last is the profile count.
    DWORD* GetHeader(DWORD header[9]) const;
    // Profile n (1-based), which becomes current; none leaves the current profile.
    std::optional<DataMagicProfile> SelectProfile(int n);
    // Rule n (1-based) of the current profile, which becomes current.
    std::optional<DataMagicRule> SelectRule(int n);
    // Action n (1-based) of the current rule.
    std::optional<DataMagicAction> GetRuleAction(int n) const;

    CString m_strPath;
    DWORD m_nLength = 0;
    std::vector<BYTE> m_Data;
    std::array<DWORD, dmf::kHeaderWords> m_Header{};
    std::optional<size_t> m_CurrentProfile;  // offsets into m_Data
    std::optional<size_t> m_CurrentRule;

private:
    // Offset of the item after the rule at offset, or none when it runs past the data.
    std::optional<size_t> endOfRule(size_t ruleOffset) const;
    std::optional<size_t> profileAt(int n) const;
    std::optional<size_t> ruleAt(size_t profileOffset, int n) const;
    bool fits(size_t offset, size_t size) const { return offset <= m_Data.size() && size <= m_Data.size() - offset; }
    LONG word(size_t offset) const;
    std::int16_t half(size_t offset) const;
    CString text(size_t offset, size_t width) const;
};
