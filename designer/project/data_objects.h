// The project's data objects: data files, convert tables, Rodu Duvor objects, variables
// and error indications. Other objects refer to them by number, never by pointer.
#pragma once

#include "platform/archive/archive.h"
#include "platform/types/types.h"

#include <array>
#include <memory>
#include <vector>

inline constexpr int kMaxFields = 20;      // fields of a data file
inline constexpr int kConvertTableSlots = 5;

class CDataFile {
public:
    virtual ~CDataFile() = default;
    void Serialize(CArchive& ar);

    DWORD m_nId = 0;
    CString m_strCaption;
    CString m_strPath;               // full PC path; its file name is the name on the terminal
    DWORD m_nWorkingFor = 1;         // 0 Lookup Only, 1 Lookup & Record, 2 Record Only
    DWORD m_nFieldCount = 0;         // 0 to 20
    DWORD m_nFieldAlign = 0;         // 0 Left, 1 Right
    DWORD m_nRecordFormat = 0;       // 0 Append, 1 Overwrite
    DWORD m_nLocation = 0;           // 0 C:, 1 D:, 2 E:
    DWORD m_nKeyField = 0;           // 0-based
    std::array<DWORD, kMaxFields> m_anFieldLength{};
    std::array<CString, kMaxFields> m_astrFieldTitle{};
};

struct CConvertEntry {
    CString m_strKey;
    DWORD m_nVariable = 0;
};

class CConvertTable {
public:
    virtual ~CConvertTable() = default;
    void Serialize(CArchive& ar);

    DWORD m_nId = 0;
    BOOL m_bUsed = FALSE;
    CString m_strName;
    std::vector<CConvertEntry> m_EntryList;
};

class CDataMagic {
public:
    virtual ~CDataMagic() = default;
    void Serialize(CArchive& ar);

    DWORD m_nId = 0;
    CString m_strCaption;
    CString m_strPath;  // PC path of the Rodu Duvor file
};

class CVariableItem {
public:
    virtual ~CVariableItem() = default;
    void Serialize(CArchive& ar);

    DWORD m_nId = 0;
    DWORD m_nType = 0;  // 0 String, 1 Integer, 2 Float
    CString m_strName;
};

struct CIndication {
    // The document stores indications inline; this is that item.
    void Serialize(CArchive& ar);

    DWORD m_nId = 0;
    CString m_strCaption;
    BOOL m_bLED = FALSE;
    BOOL m_bVibrator = FALSE;
    BOOL m_bBeeper = FALSE;
    DWORD m_nFrequency = 0;  // Hz, 1 to 2700
    DWORD m_nDuration = 0;   // 0.01 s, 1 to 1000
};

// The indication every project starts with and always keeps first.
CIndication DefaultIndication();
