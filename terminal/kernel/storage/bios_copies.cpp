// The settings record's live, edit and flash copies: selecting, copying, loading and saving them.
#include <atomic>
#include <bit>
#include <cstring>
#include <memory>
#include <mutex>

#include "terminal/kernel/boot/identity.h"
#include "terminal/kernel/boot/kernel_reset.h"
#include "terminal/kernel/comms/radio.h"
#include "terminal/kernel/display/lcd.h"
#include "terminal/kernel/display/text_blocks.h"
#include "terminal/kernel/storage/bios_internal.h"
#include "terminal/kernel/storage/flash.h"
#include "terminal/kernel/boot/upper_layers.h"

static_assert(std::endian::native == std::endian::little, "the record is stored as it lies in memory");

namespace {

constexpr int kNoticeBlock = 19;

// edit is refilled from live whenever edit mode is selected; image holds what was last read from
// or handed to flash. Only live is ever saved, so edits have to be committed into it first.
struct BiosCopies {
    BIOS_SETTING live{};
    BIOS_SETTING edit{};
    BIOS_SETTING image{};
};

BiosCopies copies;
std::mutex settingsMutex;
// Taken after settingsMutex where both are held.
std::recursive_mutex msgQueueMutex;
std::atomic<BIOS_SETTING*> current{&copies.live};
std::atomic<int> editMode{0};
std::atomic<int> loadInProgress{0};

void ResetCopies()
{
    const std::lock_guard lock(settingsMutex);
    copies = BiosCopies{};
    current = &copies.live;
    editMode = 0;
    loadInProgress = 0;
}


BYTE* Bytes(BIOS_SETTING& record)
{
    return reinterpret_cast<BYTE*>(&record);
}

}  // namespace

// The caller owns the returned lock and must let it go before calling a function that takes it
// itself, such as Bios_SaveToFlash; a second take by the same thread would deadlock.
std::unique_lock<std::mutex> Bios_LockSettings()
{
    return std::unique_lock(settingsMutex);
}

BIOS_SETTING& Bios_LiveCopy() { return copies.live; }
BIOS_SETTING& Bios_EditCopy() { return copies.edit; }
BIOS_SETTING& Bios_FlashImage() { return copies.image; }
BIOS_SETTING& Bios_CurrentRecord() { return *current.load(); }

void Bios_SetLoadInProgress(int on) { loadInProgress = on; }
int Bios_LoadInProgress() { return loadInProgress; }

// Hands out addresses inside the selected record, so it has to run again after each change of
// copy; the pointers given before still lead into the former one.
void Bios_PointCcdRecords()
{
    Upper_CcdRecords(Bios_CcdSettingA(), Bios_CcdSettingB(), Bios_CcdSettingAImage(), Bios_CcdSettingBImage());
}

// Mode 1 refills the edit copy from the live one, which drops edits not yet committed; any other
// mode selects the live copy.
void Bios_SelectCopy(int mode)
{
    editMode = mode;
    if (mode == 1) {
        current = &copies.edit;
        Bios_CopyLiveToEdit();
    } else {
        current = &copies.live;
    }
    Bios_PointCcdRecords();
}

int Bios_IsEditMode()
{
    return editMode == 1 ? 1 : 0;
}

void Bios_CopyLiveToEdit()
{
    const auto lock = Bios_LockSettings();
    std::memcpy(Bytes(copies.edit), Bytes(copies.live), kBiosEditableBytes);
}

void Bios_CommitEditCopy()
{
    {
        // The message store stays as the link task keeps it in the live copy.
        const auto lock = Bios_LockSettings();
        std::memcpy(Bytes(copies.live), Bytes(copies.edit), kBiosEditableBytes);
    }
    Bios_SaveToFlash();
}

void Bios_LoadFromFlash()
{
    // Flash I/O waits for the volume lock, so it reads into a buffer outside the settings lock.
    auto stored = std::make_unique<BIOS_SETTING>();
    // A failed read leaves no valid record, so the loads rebuild it.
    if (Flash_Read(kBiosFlashOffset, Bytes(*stored), sizeof(BIOS_SETTING)) != kFlashOk)
        std::memset(Bytes(*stored), 0, sizeof(BIOS_SETTING));
    const auto lock = Bios_LockSettings();
    const auto queueLock = Bios_LockMsgQueue();
    copies.image = *stored;
    copies.live = copies.image;
}

// Takes a snapshot under both locks and writes it after they are released, so tasks that read
// settings do not wait for the flash.
void Bios_SaveToFlash()
{
    auto toWrite = std::make_unique<BIOS_SETTING>();
    {
        const auto lock = Bios_LockSettings();
        const auto queueLock = Bios_LockMsgQueue();
        copies.image = copies.live;
        *toWrite = copies.image;
    }
    Flash_Write(kBiosFlashOffset, Bytes(*toWrite), sizeof(BIOS_SETTING));
}

// Returns 1 when the live record equals the stored one over its whole length, so a changed message
// queue counts as a difference too. The image copy is replaced by what was read.
int Bios_CompareWithFlash()
{
    auto stored = std::make_unique<BIOS_SETTING>();
    std::memset(Bytes(*stored), 0, sizeof(BIOS_SETTING));
    Flash_Read(kBiosFlashOffset, Bytes(*stored), sizeof(BIOS_SETTING));
    const auto lock = Bios_LockSettings();
    const auto queueLock = Bios_LockMsgQueue();
    copies.image = *stored;
    return std::memcmp(Bytes(copies.live), Bytes(copies.image), sizeof(BIOS_SETTING)) == 0 ? 1 : 0;
}

DWORD Bios_LiveMagic()
{
    const auto lock = Bios_LockSettings();
    return copies.live.magic;
}

void Bios_MarkForDefaults()
{
    {
        const auto lock = Bios_LockSettings();
        if (copies.live.magic == kBiosMagicMarkedForDefaults) return;
        copies.live.magic = kBiosMagicMarkedForDefaults;
    }
    Bios_SaveToFlash();
}

// Reads the record and then decides by its magic: the current one is kept, the two old ones are
// upgraded, and anything else gets factory defaults, as does force 1 whatever the magic.
void Bios_Load(int force)
{
    const bool wasEditMode = Bios_IsEditMode() == 1;
    loadInProgress = 1;
    // The live copy has to be selected while it is rebuilt, since accessors write to the selected
    // copy. Selecting edit mode again at the end refills the edit copy, so pending edits are lost.
    if (wasEditMode) Bios_SelectCopy(0);
    {
        const auto lock = Bios_LockSettings();
        const auto queueLock = Bios_LockMsgQueue();
        std::memset(Bytes(copies.live), 0xFF, sizeof(BIOS_SETTING));
    }
    Bios_LoadFromFlash();
    const DWORD magic = Bios_LiveMagic();
    if (force == 1) {
        Bios_SetFactoryDefaults();
    } else if (magic == kBiosMagic) {
        // kept as stored
    } else if (magic == kBiosMagicOld1 || magic == kBiosMagicOld2) {
        Bios_UpgradeDefaults();
    } else {
        Bios_SetFactoryDefaults();
    }
    if (wasEditMode) Bios_SelectCopy(1);
    loadInProgress = 0;
}

void Bios_LoadAtBoot()
{
    Bios_LoadFromFlash();
    if (Bios_LiveMagic() != kBiosMagic) Bios_SetBasicDefaults();
}

void Bios_LoadForApp()
{
    Bios_LoadFromFlash();
    Lcd_ClearScreen();
    const DWORD magic = Bios_LiveMagic();
    // An old magic passes 0 so that Bios_Load can upgrade it; with 1 the stored settings would
    // give way to factory defaults.
    if (magic != kBiosMagic) Bios_Load(magic == kBiosMagicOld1 || magic == kBiosMagicOld2 ? 0 : 1);
    Bios_ApplyRadioFlags();
}

void Bios_ApplyRadioFlags()
{
    switch (Ident_GetRadioOption()) {
    case '1':
    case '4':
        Bt_SetPresent(1);
        Wifi_SetPresent(0);
        break;
    case '2':
        Bt_SetPresent(1);
        Wifi_SetPresent(1);
        break;
    default:
        break;
    }
}

void Bios_ShowNotice(BiosNotice notice)
{
    // Menu text slots: "BIOS Initial" 3 with 1 and 2; "Modify BIOS Settings" 4 with 5 and 6.
    static constexpr int kFactorySlots[3] = {3, 1, 2};
    static constexpr int kUpgradeSlots[3] = {4, 5, 6};
    const int* slots = notice == BiosNotice::kUpgrade ? kUpgradeSlots : kFactorySlots;
    Lcd_ResetDisplay();
    // Defining and setting the block come before the clear and the cursor moves, because those act
    // on the current block. Mode 4 is reverse, in 20 columns by 3 rows.
    TextBlock_SysDefine(kNoticeBlock, 0, 4, nullptr, 20, 3, 0, 48);
    TextBlock_SysSet(kNoticeBlock, 1);
    Lcd_ClearScreen();
    for (int row = 0; row < 3; ++row) {
        Lcd_GotoXY(0, row);
        const char* text = Upper_MenuTextSlot(slots[row]);
        TextBlock_PrintCentred(text ? text : "");
    }
}

void Bios_HideNotice()
{
    TextBlock_SysReset(kNoticeBlock);
}

CCD_SETTING_A* Bios_CcdSettingA() { return &Bios_CurrentRecord().ccdA; }
CCD_SETTING_B* Bios_CcdSettingB() { return &Bios_CurrentRecord().ccdB; }
CCD_SETTING_A* Bios_CcdSettingAImage() { return &copies.image.ccdA; }
CCD_SETTING_B* Bios_CcdSettingBImage() { return &copies.image.ccdB; }

// Both addresses are given at once and copies never moves, so unlike the CCD records this needs no
// repeat when the selected copy changes.
void Bios_BindImagerSetting()
{
    Upper_ImagerRecords(&copies.live.imager, &copies.edit.imager);
}

// Points into the live copy in edit mode too. Loads replace these contents under
// Bios_LockMsgQueue, so readers of the queue need that lock.
MSG_HISTORY* Bios_RemoteMsgHistory() { return &copies.live.msgHistory; }
MSG_QUEUE* Bios_RemoteMsgQueue() { return &copies.live.msgQueue; }
// Recursive, so one thread may nest it. A holder must not go on to call a setting accessor, which
// would take the settings lock second, against the order.
std::unique_lock<std::recursive_mutex> Bios_LockMsgQueue() { return std::unique_lock(msgQueueMutex); }
CURRENT_MESSAGE* Bios_RemoteHostMsg() { return &copies.live.hostMessage; }

void BiosCopies_ResetGlobals()
{
    ResetCopies();
}
