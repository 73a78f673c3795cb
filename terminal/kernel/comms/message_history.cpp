// The host message history, the current message and the arrival list.
#include "terminal/kernel/comms/message_history.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include "terminal/kernel/comms/remote_link.h"
#include "terminal/kernel/storage/settings.h"

namespace {

// The record counts of the two lists. Together they make 30, the room in the arrival arrays, and
// View in message_screen.cpp repeats them as 20 and 10.
constexpr int kNormalSize = 20;
constexpr int kPrioritySize = 10;
constexpr DWORD kStateReceived = 1;
constexpr DWORD kStateSent = 2;

// Held around every use of arrivals, so its count, unread bytes and two parallel arrays change
// together.
std::mutex arrivalMutex;
MSG_ARRIVAL_LIST arrivals;

// Fills the field with zeros first and copies at most N - 1 characters, so the result always ends
// in a zero byte and no old text stays behind it.
template <size_t N>
void CopyText(char (&field)[N], std::string_view text)
{
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}

// Cuts the text to N - 1 characters as CopyText does, so a text that was shortened when stored
// still equals its full form.
template <size_t N>
bool SameText(const char (&field)[N], std::string_view text)
{
    return std::string_view(field, strnlen(field, N)) == text.substr(0, std::min(text.size(), N - 1));
}

// The list a message goes to and its record array, size, count and newest index.
struct ListRef {
    MSG_RECORD* records;
    int size;
    DWORD* count;
    DWORD* newest;
};

// The pointers lead into the settings' own history, so writing through them changes it in place.
// Any list other than kMsgPriorityList gives the normal one.
ListRef ListOf(int list)
{
    MSG_HISTORY* h = Bios_RemoteMsgHistory();
    if (list == kMsgPriorityList) return {h->priority, kPrioritySize, &h->priorityCount, &h->priorityNewest};
    return {h->normal, kNormalSize, &h->normalCount, &h->normalNewest};
}

// The empty test comes first because an empty view has no character 0 to read.
int ListForStation(std::string_view station) { return !station.empty() && station[0] == '9' ? kMsgPriorityList : kMsgNormalList; }

int Store(int list, DWORD state, std::string_view label, std::string_view station, std::string_view time, std::string_view text)
{
    ListRef ref = ListOf(list);
    // The list is a ring. An empty one starts at slot 0 whatever newest holds; otherwise the slot
    // after the newest is used, so in the normal list 19 is followed by (19 + 1) % 20 = 0.
    const int slot = *ref.count == 0 ? 0 : static_cast<int>((*ref.newest + 1) % static_cast<DWORD>(ref.size));
    MSG_RECORD& record = ref.records[slot];
    record = MSG_RECORD{};
    record.state = state;
    // A sent message counts as read at once; a received one becomes read in MsgArrival_Take.
    record.readFlag = state == kStateSent ? 1 : 0;
    CopyText(record.label, label);
    CopyText(record.station, station);
    CopyText(record.time, time);
    CopyText(record.text, text.substr(0, 100));
    *ref.newest = static_cast<DWORD>(slot);
    // Stops at the list's size; from then on each store replaces the oldest record.
    if (*ref.count < static_cast<DWORD>(ref.size)) ++*ref.count;
    return slot;
}

void AddArrival(int list, int index)
{
    std::lock_guard lock(arrivalMutex);
    BYTE& unread = list == kMsgPriorityList ? arrivals.unreadPriority : arrivals.unreadNormal;
    const int limit = list == kMsgPriorityList ? kPrioritySize : kNormalSize;
    // A list keeps only 20 or 10 records, so one more unread entry than that would point to a
    // record already overwritten.
    if (unread >= limit) {
        // The oldest entry of this list leaves; the ones behind it move up.
        for (int i = 0; i < arrivals.count; ++i) {
            if (arrivals.list[i] != list) continue;
            std::copy(arrivals.list + i + 1, arrivals.list + arrivals.count, arrivals.list + i);
            std::copy(arrivals.index + i + 1, arrivals.index + arrivals.count, arrivals.index + i);
            // Lowered only after both copies, which need the old count as their end.
            --arrivals.count;
            --unread;
            break;
        }
    }
    if (arrivals.count >= 30) return;
    arrivals.list[arrivals.count] = static_cast<BYTE>(list);
    arrivals.index[arrivals.count] = static_cast<BYTE>(index);
    ++arrivals.count;
    ++unread;
}

}  // namespace

int MsgHistory_StoreReceived(std::string_view label, std::string_view station, std::string_view time, std::string_view text)
{
    const int list = ListForStation(station);
    const int index = Store(list, kStateReceived, label, station, time, text);
    // Comes after Store, so whoever takes the arrival finds its record filled.
    AddArrival(list, index);
    CURRENT_MESSAGE* current = Bios_RemoteHostMsg();
    *current = CURRENT_MESSAGE{};
    CopyText(current->text, text.substr(0, 100));
    CopyText(current->label, label);
    CopyText(current->station, station);
    CopyText(current->time, time);
    // Capped like the text: a message of 130 characters is kept as 100 with length 100.
    current->length = static_cast<DWORD>(std::min<size_t>(text.size(), 100));
    current->listFlag = static_cast<DWORD>(list == kMsgNormalList ? 1 : 0);
    return list;
}

// Only the newest record is compared, so a repeat of an older message is not recognised. Sent
// messages enter the normal list too and can be that newest record.
bool MsgHistory_IsNewest(std::string_view label, std::string_view station, std::string_view time, std::string_view text)
{
    const ListRef ref = ListOf(ListForStation(station));
    if (*ref.count == 0) return false;
    // The remainder keeps the index inside the array even if the stored one is out of range.
    const MSG_RECORD& newest = ref.records[*ref.newest % static_cast<DWORD>(ref.size)];
    return SameText(newest.label, label) && SameText(newest.station, station) && SameText(newest.time, time) &&
           SameText(newest.text, text);
}

void MsgHistory_StoreSent(std::string_view label, std::string_view station, std::string_view time, std::string_view text)
{
    Store(kMsgNormalList, kStateSent, label, station, time, text);
}

// Returns a copy made under the lock, so the caller can read it while new messages arrive.
MSG_ARRIVAL_LIST MsgArrival_Get()
{
    std::lock_guard lock(arrivalMutex);
    return arrivals;
}

bool MsgArrival_Take(int& list, int& index)
{
    std::lock_guard lock(arrivalMutex);
    if (arrivals.count == 0) return false;
    list = arrivals.list[0];
    index = arrivals.index[0];
    std::copy(arrivals.list + 1, arrivals.list + arrivals.count, arrivals.list);
    std::copy(arrivals.index + 1, arrivals.index + arrivals.count, arrivals.index);
    --arrivals.count;
    BYTE& unread = list == kMsgPriorityList ? arrivals.unreadPriority : arrivals.unreadNormal;
    // The test keeps the byte from wrapping from 0 to 255.
    if (unread > 0) --unread;
    ListRef ref = ListOf(list);
    // The record is marked read when it is taken, before the caller shows it.
    if (index < ref.size) ref.records[index].readFlag = 1;
    return true;
}

void RemoteMsg_ClearArrivalList()
{
    std::lock_guard lock(arrivalMutex);
    arrivals = MSG_ARRIVAL_LIST{};
}
