// The kernel's task set: priorities, the 15 task state words and the routines that act on them.
#pragma once

#include <initializer_list>
#include <span>

#include "platform/types/types.h"

enum TaskPriority : BYTE {
    kPrioPower = 4,
    kPrioTick = 5,
    kPrioDevicePoll = 8,
    kPrioIdle = 11,
    kPrioScanner = 14,
    kPrioSysKeys = 20,
    kPrioWarmReset = 25,
    kPrioBluetooth = 30,
    kPrioWifi = 31,
    kPrioRemoteLink = 35,
    kPrioRemoteReceive = 36,
    kPrioRemoteSend = 37,
    kPrioHostMessage = 41,
    kPrioMessageViewer = 42,
    kPrioFnKey = 45,
    kPrioHousekeeping = 48,
    kPrioApplication = 50,
};

// The state words, in their order; one per task or task group.
enum TaskWord {
    kWordPower,
    kWordTick,
    kWordDevicePoll,
    kWordIdle,
    kWordScanner,
    kWordSysKeys,
    kWordRemoteLink,  // 35, 36 and 37
    kWordFnKey,
    kWordHousekeeping,
    kWordWarmReset,
    kWordApplication,
    kWordHostMessage,
    kWordMessageViewer,
    kWordBluetooth,
    kWordWifi,
    kTaskWordCount,
};

enum TaskState : int { kTaskNotCreated = 0, kTaskRunning = 1, kTaskSuspended = 2 };

int Task_GetState(TaskWord word);
void Task_SetState(TaskWord word, int state);
void Task_ClearStates();
// The priorities a word stands for (three for the remote link group).
std::span<const BYTE> Task_PrioritiesOf(TaskWord word);

// Act only in the right state: suspend when running (word 2, then the task or group suspended),
// resume when suspended (word 1, then resumed).
void Task_SuspendWord(TaskWord word);
void Task_ResumeWord(TaskWord word);

void Task_SuspendAll();
void Task_ResumeAll();

// Tasks created on demand.
void Task_CreateScanner();
void Task_DeleteScanner();
void Task_CreateBluetooth();
void Task_DeleteBluetooth();
void Task_CreateWifi();
void Task_DeleteWifi();
// The remote link group 35, 36, 37 with the link prepared before and closed after.
void Task_StartRemoteLink();
void Task_StopRemoteLink();
// Called by each of the group's three bodies as it begins and as it ends.
void Task_RemoteBodyStarted();
void Task_RemoteBodyEnded();
int Task_RemoteLinkRunning();
// 1 when the group is as the last start or stop left it: all three bodies running after a
// start, none after a stop.
int Task_RemoteLinkSettled();

// The boot task set's bodies and the order in which start-up creates them.
void Task_PowerBody(void*);
void Task_TickBody(void*);
void Task_DevicePollBody(void*);
void Task_IdleBody(void*);
void Task_SysKeysBody(void*);
void Task_WarmResetBody(void*);
void Task_FnKeyBody(void*);
void Task_HostMessageBody(void*);
void Task_MessageViewerBody(void*);
void Task_HousekeepingBody(void*);
void Task_ApplicationBody(void*);
// The bodies of the tasks created on demand.
void Task_ScannerBody(void*);
void Task_BluetoothBody(void*);
void Task_WifiBody(void*);
void Task_RemoteLinkBody(void*);
void Task_RemoteReceiveBody(void*);
void Task_RemoteSendBody(void*);

// The power task's two request words; when one is 1 as it is resumed it would run the power-off
// and resume sequence, which the simulated terminal does not offer.
DWORD* Task_PowerRequestWords();
// Raised while a warm reset is under way; the simulated board never raises it.
int Task_WarmResetUnderWay();
