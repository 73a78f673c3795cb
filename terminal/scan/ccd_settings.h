// The CCD records: current and flash-image pointers, the working copy, factory values and saving.
#pragma once

#include <mutex>

#include "terminal/kernel/storage/bios_setting.h"

// The copy of both records that the scan step and the decoders read.
struct CCD_WORK_COPY {
    CCD_SETTING_A a{};
    CCD_SETTING_B b{};
};
static_assert(sizeof(CCD_WORK_COPY) == 320 + 416);

// The records of the settings record in use; nullptr before start-up binds them.
CCD_SETTING_A* Ccd_CurrentA();
CCD_SETTING_B* Ccd_CurrentB();
CCD_SETTING_A* Ccd_ImageA();
CCD_SETTING_B* Ccd_ImageB();
bool Ccd_RecordsBound();

CCD_WORK_COPY& Ccd_WorkCopy();
// Held while the working copy is read or changed: the scanner task decodes with it while the
// application task changes and saves the settings. Never held across a device call.
std::unique_lock<std::mutex> Ccd_LockWorkCopy();
// The factory records.
const CCD_WORK_COPY& Ccd_FactoryRecords();
void Ccd_LoadFactoryWork();
// Copies the current records into the working copy and saves the settings record.
void Ccd_CommitSettings();
// Outside edit mode 0 when the current records differ from their flash images; otherwise the
// working copy follows the current records and the result is 1.
int Ccd_CheckSettings();
// After a change of the current records: saves them when they now differ from flash (outside
// edit mode) and reloads the affixes. 1 when saved.
int Ccd_SaveChangedSettings();
