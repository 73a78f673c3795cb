// Stored records of the data objects.
#include "designer/project/data_objects.h"

#include "designer/project/record_io.h"

// Moves each stored object to or from an archive through one chain of calls that serves both
// directions, so the order of those calls is the file layout. Numbers with a known range are
// checked once they have been exchanged.
void CDataFile::Serialize(CArchive& ar)
{
    ar.Exchange(m_nId).Exchange(m_strCaption);
    ExchangePersonalPath(ar, m_strPath);
    ar.Exchange(m_nWorkingFor).Exchange(m_nFieldCount).Exchange(m_nFieldAlign);
    ar.Exchange(m_nRecordFormat).Exchange(m_nLocation).Exchange(m_nKeyField);
    // The limits are inclusive: the count may be 20, but the 0-based key field stops at 19.
    CheckLoaded(ar, m_nFieldCount, kMaxFields, "data file field count");
    CheckLoaded(ar, m_nKeyField, kMaxFields - 1, "data file key field");
    CheckLoaded(ar, m_nWorkingFor, 2, "data file working mode");
    ExchangeArray(ar, m_anFieldLength);
    ExchangeArray(ar, m_astrFieldTitle);
}

void CConvertTable::Serialize(CArchive& ar)
{
    ar.Exchange(m_nId).Exchange(m_bUsed).Exchange(m_strName);
    auto exchangeEntry = [&ar](CConvertEntry& entry) { ar.Exchange(entry.m_strKey).Exchange(entry.m_nVariable); };
    if (ar.IsStoring()) {
        ar << static_cast<std::uint32_t>(m_EntryList.size());
        for (auto& entry : m_EntryList) exchangeEntry(entry);
        return;
    }
    // An entry takes at least its key's length byte and its variable word.
    std::uint32_t count = ar.ReadCount(0xFFFF, 5);
    // Entries are appended, so the table must start empty: loading 3 entries into a table that
    // holds 2 leaves 5.
    for (std::uint32_t i = 0; i < count; ++i) exchangeEntry(m_EntryList.emplace_back());
}

void CDataMagic::Serialize(CArchive& ar)
{
    ar.Exchange(m_nId).Exchange(m_strCaption);
    ExchangePersonalPath(ar, m_strPath);
}

void CVariableItem::Serialize(CArchive& ar)
{
    ar.Exchange(m_nId).Exchange(m_nType).Exchange(m_strName);
    CheckLoaded(ar, m_nType, 2, "variable type");
}

void CIndication::Serialize(CArchive& ar)
{
    ar.Exchange(m_nId).Exchange(m_strCaption).Exchange(m_bLED).Exchange(m_bVibrator);
    ar.Exchange(m_bBeeper).Exchange(m_nFrequency).Exchange(m_nDuration);
}

CIndication DefaultIndication()
{
    // Values follow the member order of CIndication, so reordering its fields shifts them. Id 0
    // matters: a cleared indication reference lands here. Duration 20 is 0.2 s.
    return CIndication{0, "Default", TRUE, FALSE, TRUE, 30, 20};
}
