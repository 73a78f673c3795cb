// The task state words and the suspend, resume, create and delete routines that keep them.
#include "terminal/kernel/boot/task_set.h"

#include <array>
#include <atomic>

#include "terminal/kernel/boot/kernel_reset.h"
#include "terminal/kernel/boot/task_services.h"
#include "terminal/kernel/comms/remote_link.h"

namespace {

std::array<std::atomic<int>, kTaskWordCount> stateWords{};
std::array<int, kTaskWordCount> savedWords{};
std::atomic<int> remoteLinkRunning{0};

constexpr BYTE kPrioOf[kTaskWordCount][3] = {
    {kPrioPower},       {kPrioTick},         {kPrioDevicePoll},  {kPrioIdle},
    {kPrioScanner},     {kPrioSysKeys},      {kPrioRemoteLink, kPrioRemoteReceive, kPrioRemoteSend},
    {kPrioFnKey},       {kPrioHousekeeping}, {kPrioWarmReset},   {kPrioApplication},
    {kPrioHostMessage}, {kPrioMessageViewer}, {kPrioBluetooth},  {kPrioWifi},
};

void ResetTaskSet()
{
    Task_ClearStates();
    savedWords = {};
    remoteLinkRunning.store(0);
}


}  // namespace

int Task_GetState(TaskWord word)
{
    return stateWords[word].load();
}

void Task_SetState(TaskWord word, int state)
{
    stateWords[word].store(state);
}

void Task_ClearStates()
{
    for (auto& word : stateWords) word.store(kTaskNotCreated);
}

std::span<const BYTE> Task_PrioritiesOf(TaskWord word)
{
    return {kPrioOf[word], word == kWordRemoteLink ? 3u : 1u};
}

void Task_SuspendWord(TaskWord word)
{
    int expected = kTaskRunning;
    if (!stateWords[word].compare_exchange_strong(expected, kTaskSuspended)) return;
    // A task suspending itself parks in its own call; the group's own members are taken last.
    for (BYTE prio : Task_PrioritiesOf(word)) {
        if (prio != Task_CurrentPriority()) Task_Suspend(prio);
    }
    for (BYTE prio : Task_PrioritiesOf(word)) {
        if (prio == Task_CurrentPriority()) Task_Suspend(prio);
    }
}

void Task_ResumeWord(TaskWord word)
{
    int expected = kTaskSuspended;
    if (!stateWords[word].compare_exchange_strong(expected, kTaskRunning)) return;
    for (BYTE prio : Task_PrioritiesOf(word)) Task_Resume(prio);
}

void Task_SuspendAll()
{
    for (int i = 0; i < kTaskWordCount; ++i) savedWords[i] = stateWords[i].load();
    for (TaskWord word : {kWordApplication, kWordSysKeys, kWordDevicePoll, kWordRemoteLink, kWordScanner,
                          kWordFnKey, kWordWarmReset, kWordHousekeeping, kWordBluetooth, kWordWifi})
        Task_SuspendWord(word);
}

void Task_ResumeAll()
{
    for (TaskWord word : {kWordApplication, kWordSysKeys, kWordDevicePoll, kWordScanner, kWordRemoteLink,
                          kWordFnKey, kWordWarmReset, kWordHousekeeping, kWordBluetooth, kWordWifi}) {
        if (savedWords[word] == kTaskRunning) Task_ResumeWord(word);
    }
}

namespace {

// Creates a task on demand only when its word says it is not there yet.
void CreateOnDemand(TaskWord word, TaskBody body, BYTE prio)
{
    int expected = kTaskNotCreated;
    if (!stateWords[word].compare_exchange_strong(expected, kTaskRunning)) return;
    Task_Create(body, nullptr, nullptr, prio);
}

void DeleteOnDemand(TaskWord word, BYTE prio)
{
    stateWords[word].store(kTaskNotCreated);
    Task_Delete(prio);
}

}  // namespace

void Task_CreateScanner() { CreateOnDemand(kWordScanner, Task_ScannerBody, kPrioScanner); }
void Task_DeleteScanner() { DeleteOnDemand(kWordScanner, kPrioScanner); }
void Task_CreateBluetooth() { CreateOnDemand(kWordBluetooth, Task_BluetoothBody, kPrioBluetooth); }
void Task_DeleteBluetooth() { DeleteOnDemand(kWordBluetooth, kPrioBluetooth); }
void Task_CreateWifi() { CreateOnDemand(kWordWifi, Task_WifiBody, kPrioWifi); }
void Task_DeleteWifi() { DeleteOnDemand(kWordWifi, kPrioWifi); }

namespace {

// The remote link group's bodies not yet ended: stopping the group frees the buffers they use.
std::atomic<int> remoteBodiesRunning{0};
// Those of the group's bodies that have begun since its last start.
std::atomic<int> remoteBodiesStarted{0};
constexpr int kRemoteBodies = 3;

}  // namespace

void Task_StartRemoteLink()
{
    int expected = kTaskNotCreated;
    if (!stateWords[kWordRemoteLink].compare_exchange_strong(expected, kTaskRunning)) return;
    RemoteLink_Start();
    remoteBodiesStarted.store(0);
    remoteBodiesRunning.store(kRemoteBodies);
    Task_Create(Task_RemoteLinkBody, nullptr, nullptr, kPrioRemoteLink);
    Task_Create(Task_RemoteReceiveBody, nullptr, nullptr, kPrioRemoteReceive);
    Task_Create(Task_RemoteSendBody, nullptr, nullptr, kPrioRemoteSend);
    remoteLinkRunning.store(1);
}

void Task_StopRemoteLink()
{
    const int state = stateWords[kWordRemoteLink].exchange(kTaskNotCreated);
    if (state != kTaskRunning && state != kTaskSuspended) return;
    // A suspended group could be parked inside a cycle: let it finish before waiting for that.
    if (state == kTaskSuspended) {
        for (BYTE prio : Task_PrioritiesOf(kWordRemoteLink)) Task_Resume(prio);
    }
    while (RemoteLink_IsBusy()) Task_DelayHMSM(0, 0, 0, 5);
    for (BYTE prio : Task_PrioritiesOf(kWordRemoteLink)) Task_Delete(prio);
    // Each body ends at its next device call; the wait is bounded for a caller that is one of them.
    for (int i = 0; i < 400 && remoteBodiesRunning.load() > 0; ++i) Task_DelayHMSM(0, 0, 0, 5);
    RemoteLink_Shutdown();
    remoteLinkRunning.store(0);
}

void Task_RemoteBodyStarted()
{
    remoteBodiesStarted.fetch_add(1);
}

void Task_RemoteBodyEnded()
{
    remoteBodiesRunning.fetch_sub(1);
}

int Task_RemoteLinkRunning()
{
    return remoteLinkRunning.load();
}

int Task_RemoteLinkSettled()
{
    if (Task_RemoteLinkRunning()) return remoteBodiesStarted.load() >= kRemoteBodies ? 1 : 0;
    return remoteBodiesRunning.load() <= 0 ? 1 : 0;
}

void TaskSet_ResetGlobals()
{
    remoteBodiesRunning.store(0);
    remoteBodiesStarted.store(0);
    ResetTaskSet();
}
