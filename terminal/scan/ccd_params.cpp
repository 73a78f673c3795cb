// Reading and writing one CCD parameter through the (group, parameter) table.
#include <cstring>

#include "terminal/scan/ccd_params.h"
#include "terminal/scan/ccd_auto_sense.h"
#include "terminal/scan/ccd_settings.h"
#include "terminal/scan/scan_engine.h"
#include "terminal/scan/scan_state.h"

namespace {

constexpr int kFirstGroup = 5;
constexpr int kLastGroup = 32;
constexpr int kScanModeGroup = 7;
constexpr int kScanModeParam = 1;
constexpr int kScanModeAutoSenseReset = 1;

// The gate shared by reading and writing. Its check for bound records is what lets both callers
// dereference the current pointers after a non-null result.
const CCD_PARAM* Addressable(int group, int param)
{
    if (Scan_EngineType() != kEngineCcd || group < kFirstGroup || group > kLastGroup || !Ccd_RecordsBound())
        return nullptr;
    return Ccd_FindParam(group, param);
}

}  // namespace

int Ccd_GetParam(int group, int param, char* value)
{
    const CCD_PARAM* entry = Addressable(group, param);
    if (!entry || !value) return 0;
    const BYTE* bytes = Ccd_ParamBytes(*entry, *Ccd_CurrentA(), *Ccd_CurrentB());
    switch (entry->kind) {
    case CcdParamKind::kText: {
        // A full text has no terminator, so the length search stops at 12. The caller gets no
        // terminator either and must clear its buffer first.
        const size_t n = strnlen(reinterpret_cast<const char*>(bytes), kCcdTextSize);
        std::memcpy(value, bytes, n);
        break;
    }
    case CcdParamKind::kCodeId:
        // Both bytes are copied, so a one-character ID arrives with a zero after it.
        std::memcpy(value, bytes, kCcdCodeIdSize);
        break;
    default:
        value[0] = static_cast<char>(bytes[0]);
        break;
    }
    return 1;
}

int Ccd_SetParam(int group, int param, const char* value)
{
    if (!Scan_State().configMode.load()) return 0;
    const CCD_PARAM* entry = Addressable(group, param);
    if (!entry || !value) return 0;
    BYTE* bytes = Ccd_ParamBytes(*entry, *Ccd_CurrentA(), *Ccd_CurrentB());
    switch (entry->kind) {
    case CcdParamKind::kText:
    case CcdParamKind::kCodeId: {
        const size_t size = entry->kind == CcdParamKind::kText ? kCcdTextSize : kCcdCodeIdSize;
        // Clears the whole field first, so a shorter value leaves no tail of the old one.
        std::memset(bytes, 0, size);
        std::memcpy(bytes, value, strnlen(value, size));
        break;
    }
    case CcdParamKind::kAnyByte:
        bytes[0] = static_cast<BYTE>(value[0]);
        break;
    case CcdParamKind::kByte: {
        // Bytes from 128 up turn negative: 200 becomes -56 and fails a minimum of 0.
        const int v = static_cast<signed char>(value[0]);
        if (v < entry->min || v > entry->max) return 0;
        bytes[0] = static_cast<BYTE>(v);
        break;
    }
    }
    if (group == kScanModeGroup && param == kScanModeParam && value[0] == kScanModeAutoSenseReset)
        Ccd_ClearAutoSense();
    // The result is ignored: 1 means stored in the current record, even when nothing was saved to
    // flash, as in edit mode.
    Ccd_SaveChangedSettings();
    return 1;
}
