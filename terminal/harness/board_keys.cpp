// The factory board's key lines as a test or a script reports them, through the programs' board seam.
#include "terminal/harness/board_keys.h"

#include <atomic>

#include "terminal/menus/factory_programs.h"

namespace {

std::atomic<DWORD> reported{mimbrel::kNoKey};

// A press: the keys read once, then none again.
DWORD ReadOnce()
{
    return reported.exchange(mimbrel::kNoKey);
}

}  // namespace

void BoardKeys_ReportOnce(mimbrel::ScanKeyMask keys)
{
    reported.store(keys);
    Factory_SetBoard({nullptr, &ReadOnce, nullptr});
}
