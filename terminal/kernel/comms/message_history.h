// The host message history in the settings record, the newest received message and the list of
// messages that arrived and were not shown yet.
#pragma once

#include <string_view>

#include "platform/types/types.h"

inline constexpr int kMsgNormalList = 1;
inline constexpr int kMsgPriorityList = 0;

struct MSG_ARRIVAL_LIST {
    BYTE count = 0;
    BYTE unreadPriority = 0;
    BYTE unreadNormal = 0;
    BYTE list[30] = {};   // kMsgNormalList or kMsgPriorityList
    BYTE index[30] = {};  // the record's index in its list
};

// A received message: stored in its list (priority when the station begins with '9'), added to
// the arrival list and copied to the current message. Returns the list.
int MsgHistory_StoreReceived(std::string_view label, std::string_view station, std::string_view time, std::string_view text);
// Whether the message equals the newest of the list it would go to.
bool MsgHistory_IsNewest(std::string_view label, std::string_view station, std::string_view time, std::string_view text);
// A message the terminal sent, into the normal list as read.
void MsgHistory_StoreSent(std::string_view label, std::string_view station, std::string_view time, std::string_view text);

MSG_ARRIVAL_LIST MsgArrival_Get();
// Takes the oldest arrival: false when none waits.
bool MsgArrival_Take(int& list, int& index);
