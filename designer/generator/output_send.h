// The pieces of the Output action's sends that its writers share: the chain over a write's
// result, and the file rewritten through a convert table before it is sent.
#pragma once

#include "designer/generator/action_idioms.h"

#include <initializer_list>

// The longest piece of a file that the sends read at once.
inline constexpr int kSendPieceLength = 255;

// The chain over one LINKPORT_WRITE result in the variable result: bytes moved run the
// advance line and clear the retry count; a write that moved nothing waits and counts, the
// eleventh in a row, a broken connection (-5) and any other failure show their message and
// run the stop lines, which end the send.
void WriteWriteResultChain(FormContext& fc, const char* result, const char* advance,
                           std::initializer_list<const char*> stop);

// The convert pass over the project's terminal file through the action's convert table,
// then the send of its result out of the port and its removal. Stopped after an error
// report on the table.
ActionResult WriteConvertedFileSend(FormContext& fc, int n, int port, const CString& terminalFile);
