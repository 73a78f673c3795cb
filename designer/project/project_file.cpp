// The project file: CDravikDoc::Serialize writes version 1.0.3.0 and reads 1.0.0.0 to
// 1.0.3.x, bringing older files up to the current model while reading.
#include "designer/project/document.h"
#include "designer/project/file_version.h"
#include "designer/project/messages.h"
#include "designer/project/record_io.h"

#include <set>

namespace {

const CString kProjectTag("\x1A" "UNKE" "\x01");

// Lists are bounded by what a file of their smallest records could hold.
constexpr std::uint32_t kMaxListCount = 0xFFFF;
constexpr std::uint32_t kMinFormBytes = 2000;  // 20 actions of several hundred bytes each
constexpr std::uint32_t kMinDataFileBytes = 130;
constexpr std::uint32_t kMinDataMagicBytes = 6;
constexpr std::uint32_t kMinVariableBytes = 9;
constexpr std::uint32_t kMinIndicationBytes = 25;

void dropWord(CArchive& ar)
{
    DWORD ignored = 0;
    ar >> ignored;
}

void dropString(CArchive& ar)
{
    CString ignored;
    ar >> ignored;
}

// Reserved items: written 0 or empty, skipped when read.
void exchangeReservedWord(CArchive& ar)
{
    if (ar.IsStoring())
        ar << DWORD{0};
    else
        dropWord(ar);
}

void exchangeReservedString(CArchive& ar)
{
    if (ar.IsStoring())
        ar << CString();
    else
        dropString(ar);
}

// Objects refer to each other by these numbers: each must be unique in its list.
template <typename List>
void checkUniqueIds(const List& list, bool zeroAllowed, const char* what)
{
    std::set<DWORD> seen;
    for (const auto& item : list) {
        if ((item->m_nId == 0 && !zeroAllowed) || !seen.insert(item->m_nId).second) ThrowDamaged(what);
    }
}

// A refusal whose message was already shown.
class RefusedFile : public CArchiveException {
public:
    explicit RefusedFile(const char* what) : CArchiveException(badFormat, what) {}
};

}  // namespace

void CDravikDoc::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        serializeProject(ar);
        return;
    }
    ResetProject();
    try {
        serializeProject(ar);
    } catch (const RefusedFile&) {
        ResetProject();
        throw;
    } catch (const CArchiveException&) {
        ResetProject();
        showMessage(msg::kUnknownDocument);
        throw;
    }
}

void CDravikDoc::serializeProject(CArchive& ar)
{
    const DocumentsFolderScope documentsFolder;
    CString tag = kProjectTag;
    ar.Exchange(tag);
    if (tag != kProjectTag) {
        showMessage(msg::kUnknownDocument);
        throw RefusedFile("not a project file");
    }

    DWORD headerFlag = 0;
    ar.Exchange(headerFlag);
    if (ar.IsLoading() && headerFlag == 1) ar >> m_nSpareWord2;

    FileVersion version = kCurrentFileVersion;
    ar.Exchange(version.major).Exchange(version.minor).Exchange(version.build).Exchange(version.revision);
    if (ar.IsLoading()) {
        g_FileVersion = version;
        if (!CheckFileVersion(version.major, version.minor, version.build, version.revision)) {
            showMessage(NewerVersionMessage(version));
            throw RefusedFile("newer file version");
        }
    }
    const bool oldest = ar.IsLoading() && !version.AtLeast(1, 0, 1);
    const bool withPorts = ar.IsStoring() || version.AtLeast(1, 0, 2);

    ar.Exchange(m_nSpareWord).Exchange(m_nCharWidth).Exchange(m_nFontSize).Exchange(m_strFontFace);
    ar.Exchange(m_nFontCharSet);
    exchangeReservedWord(ar);
    exchangeReservedString(ar);
    exchangeReservedString(ar);
    ar.Exchange(m_nStartForm).Exchange(m_bStatusBar);
    ar.Exchange(m_bKeyP1).Exchange(m_bKeyP2).Exchange(m_bKeyP3);
    ar.Exchange(m_nKeyP1Code).Exchange(m_nKeyP2Code).Exchange(m_nKeyP3Code);
    ar.Exchange(m_bAutoOff).Exchange(m_bBacklight);
    exchangeReservedWord(ar);
    ar.Exchange(m_bKeyClick).Exchange(m_nAutoOffSeconds).Exchange(m_nBacklightSeconds);
    exchangeReservedWord(ar);
    ar.Exchange(m_nKeyClickMode);

    if (oldest) {
        // LED, beeper, vibrator of the one indication these files had.
        CIndication& indication = *m_IndicationList.front();
        ar >> indication.m_bLED >> indication.m_bBeeper >> indication.m_bVibrator;
        m_nReaderType = 1;
    } else {
        if (withPorts) {
            ExchangeArray(ar, m_anPortConnect);
            ar.Exchange(m_bRFModule);
        }
        ar.Exchange(m_nReaderType);
    }

    ar.ExchangeBlock(m_Reader1D.m_Bytes);
    if (!oldest) ar.ExchangeBlock(m_Reader2D.m_Bytes);
    ar.Exchange(m_strLinkPort).Exchange(m_nLinkBaud);
    for (auto& table : m_ConvertTables) table.Serialize(ar);

    ExchangeRecordList(ar, m_FormList, kMaxListCount, kMinFormBytes, [this] { return std::make_unique<CForm>(*this); });
    ExchangeRecordList(ar, m_DataFileList, kMaxListCount, kMinDataFileBytes,
                       [] { return std::make_unique<CDataFile>(); });
    if (!oldest)
        ExchangeRecordList(ar, m_DataMagicList, kMaxListCount, kMinDataMagicBytes,
                           [] { return std::make_unique<CDataMagic>(); });
    ExchangeRecordList(ar, m_VariableList, kMaxListCount, kMinVariableBytes,
                       [] { return std::make_unique<CVariableItem>(); });
    if (!oldest) {
        if (ar.IsStoring()) {
            ExchangeRecordList(ar, m_IndicationList, kMaxListCount, kMinIndicationBytes,
                               [] { return std::make_unique<CIndication>(); });
        } else {
            // The first stored indication replaces the default one the reset made.
            std::uint32_t count = ar.ReadCount(kMaxListCount, kMinIndicationBytes);
            for (std::uint32_t i = 0; i < count; ++i) {
                if (i > 0) m_IndicationList.push_back(std::make_unique<CIndication>());
                m_IndicationList.back()->Serialize(ar);
            }
        }
    }

    if (ar.IsLoading()) {
        checkLoadedProject(ar);
        if (!version.AtLeast(1, 0, 3)) upgradeRecordKeys();
    }
}

void CDravikDoc::checkLoadedProject(const CArchive& ar) const
{
    // A font size or reader type of another value reads as the big font and as no reader
    // the build knows; only values that would index past an array are refused.
    CheckLoaded(ar, m_nCharWidth, 1, "character width");
    CheckLoaded(ar, m_nLinkBaud, 6, "baud index");
    checkUniqueIds(m_FormList, false, "form id");
    for (const auto& form : m_FormList) {
        if (form->m_nId > kMaxFormId) ThrowDamaged("form id");
    }
    checkUniqueIds(m_DataFileList, false, "data file number");
    checkUniqueIds(m_DataMagicList, false, "Rodu Duvor number");
    checkUniqueIds(m_VariableList, false, "variable number");
    checkUniqueIds(m_IndicationList, true, "indication number");
}

// Files before 1.0.3 had no record key flags: a Record action keys on its data file's
// key field.
void CDravikDoc::upgradeRecordKeys()
{
    for (auto& form : m_FormList) {
        if (form->m_nKind != ActionForm) continue;
        for (auto& action : form->m_Actions) {
            if (action.m_nKind != ActionRecord) continue;
            for (const auto& file : m_DataFileList) {
                if (file->m_nId != action.m_nRecordFile) continue;
                action.m_abRecordKey[file->m_nKeyField] = TRUE;  // key field checked on load
                break;
            }
        }
    }
}
