// The CCD records: pointers into the settings record, the working copy, factory values, saving.
#include "terminal/scan/ccd_settings.h"

#include <cstdio>
#include <cstring>

#include "terminal/scan/scan_resets.h"
#include "terminal/kernel/storage/settings.h"
#include "terminal/scan/ccd_params.h"
#include "terminal/scan/scan_engine.h"

namespace {

// The current records are the ones parameters are written to; the images stand for what flash
// holds. Comparing the two shows an unsaved change.
struct CcdRecordPointers {
    CCD_SETTING_A* currentA = nullptr;
    CCD_SETTING_B* currentB = nullptr;
    CCD_SETTING_A* imageA = nullptr;
    CCD_SETTING_B* imageB = nullptr;
};

CcdRecordPointers pointers;
// Guards the working copy only, not the pointers. It is not recursive, so code that holds it must
// not call a function here that locks it again.
std::mutex workMutex;
CCD_WORK_COPY workCopy;

void ResetCcdSettings()
{
    pointers = {};
    const auto lock = Ccd_LockWorkCopy();
    workCopy = {};
}

// Bytes of record A that no parameter addresses, at their factory values.
struct FixedByte {
    int offset;
    BYTE value;
};
// These fill gaps between table rows: 98 and 100 lie on either side of (7, 4) at 99.
constexpr FixedByte kFixedA[] = {
    {0, 4},   {18, 3},  {19, 1}, {21, 1},  {22, 1},  {23, 2}, {24, 16}, {35, 32},
    {36, 9},  {64, 1},  {67, 7}, {68, 64}, {69, 8},  {98, 80}, {100, 5}, {110, 32},
};

// Symbology records without parameters keep only their AIM characters.
struct FixedAim {
    int group;
    char letter;
    char modifier;
};
constexpr FixedAim kFixedAim[] = {{26, 'L', '0'}, {27, 'K', '0'}, {33, 'L', '0'}, {34, 'B', '0'}, {35, 'e', '0'}};

// Starts from zeroed records and writes the bytes without a parameter first, then each table row's
// factory value. Bytes that neither step names stay zero.
CCD_WORK_COPY BuildFactoryRecords()
{
    CCD_WORK_COPY f;
    auto* a = reinterpret_cast<BYTE*>(&f.a);
    for (const FixedByte& fixed : kFixedA) a[fixed.offset] = fixed.value;
    for (int i = 0; i < 10; ++i) std::snprintf(f.a.groupName[i], sizeof f.a.groupName[i], "GROUP%d", i + 1);
    std::memcpy(f.a.idText, "ID", 2);
    f.a.byte284 = 'G';
    std::memset(f.a.reserved, 0xFF, sizeof f.a.reserved);
    for (const FixedAim& aim : kFixedAim) {
        // Symbology records start at group 10, so group 26 is index 16.
        f.b.symbology[aim.group - 10].aimId[0] = aim.letter;
        f.b.symbology[aim.group - 10].aimId[1] = aim.modifier;
    }
    for (const CCD_PARAM& entry : Ccd_ParamTable()) {
        BYTE* bytes = Ccd_ParamBytes(entry, f.a, f.b);
        if (entry.kind == CcdParamKind::kText || entry.kind == CcdParamKind::kCodeId) {
            // Copied without a terminator; the zeroed record already supplies the fill.
            if (entry.factoryText) std::memcpy(bytes, entry.factoryText, std::strlen(entry.factoryText));
        } else {
            bytes[0] = entry.factory;
        }
    }
    return f;
}

bool Differ(const void* a, const void* b, size_t size) { return std::memcmp(a, b, size) != 0; }

}  // namespace

// Keeps the addresses only, so the records must outlive their use here. The working copy is not
// touched.
void Ccd_SetRecordPointers(CCD_SETTING_A* current, CCD_SETTING_B* currentB, CCD_SETTING_A* image, CCD_SETTING_B* imageB)
{
    pointers = {current, currentB, image, imageB};
}

CCD_SETTING_A* Ccd_CurrentA() { return pointers.currentA; }
CCD_SETTING_B* Ccd_CurrentB() { return pointers.currentB; }
CCD_SETTING_A* Ccd_ImageA() { return pointers.imageA; }
CCD_SETTING_B* Ccd_ImageB() { return pointers.imageB; }

// All four are needed, because the settings check compares each current record with its image.
bool Ccd_RecordsBound()
{
    return pointers.currentA && pointers.currentB && pointers.imageA && pointers.imageB;
}

// Takes no lock itself; the caller holds Ccd_LockWorkCopy while using the reference.
CCD_WORK_COPY& Ccd_WorkCopy() { return workCopy; }
// The lock lasts as long as the returned object, so keep it in a named variable.
std::unique_lock<std::mutex> Ccd_LockWorkCopy() { return std::unique_lock(workMutex); }

const CCD_WORK_COPY& Ccd_FactoryRecords()
{
    // Built once, on the first call; later calls return the same records.
    static const CCD_WORK_COPY factory = BuildFactoryRecords();
    return factory;
}

void Ccd_LoadFactoryWork()
{
    const auto lock = Ccd_LockWorkCopy();
    workCopy = Ccd_FactoryRecords();
}

int Ccd_SetDefaults()
{
    // Locks and releases the mutex itself, so it must run before the lock below is taken. Nothing
    // is saved here: Ccd_Init calls Bios_SaveToFlash afterwards.
    Ccd_LoadFactoryWork();
    if (Ccd_RecordsBound()) {
        const auto lock = Ccd_LockWorkCopy();
        *pointers.currentA = workCopy.a;
        *pointers.currentB = workCopy.b;
    }
    return 1;
}

void Ccd_CommitSettings()
{
    if (!Ccd_RecordsBound()) return;
    {
        // The inner block releases the lock before the flash save, so the scanner task is not held
        // up by the device.
        const auto lock = Ccd_LockWorkCopy();
        workCopy.a = *pointers.currentA;
        workCopy.b = *pointers.currentB;
    }
    Bios_SaveToFlash();
}

int Ccd_CheckSettings()
{
    // Unbound records count as unchanged, so Ccd_SaveChangedSettings then saves nothing.
    if (!Ccd_RecordsBound()) return 1;
    // A difference returns before the working copy is updated; Ccd_CommitSettings does that when
    // it saves. In edit mode differences are accepted and the working copy simply follows.
    if (!Bios_IsEditMode() && (Differ(pointers.currentA, pointers.imageA, sizeof(CCD_SETTING_A)) ||
                               Differ(pointers.currentB, pointers.imageB, sizeof(CCD_SETTING_B))))
        return 0;
    const auto lock = Ccd_LockWorkCopy();
    if (Differ(pointers.currentA, &workCopy.a, sizeof(CCD_SETTING_A))) workCopy.a = *pointers.currentA;
    if (Differ(pointers.currentB, &workCopy.b, sizeof(CCD_SETTING_B))) workCopy.b = *pointers.currentB;
    return 1;
}

int Ccd_SaveChangedSettings()
{
    // Here 0 is the answer that leads to a save. The affixes are reloaded only after the commit
    // has refreshed the working copy.
    if (Ccd_CheckSettings() != 0) return 0;
    Ccd_CommitSettings();
    Scan_LoadAffixes();
    return 1;
}

void CcdSettings_ResetGlobals()
{
    ResetCcdSettings();
}
