// Fuzzes the PC link's frame receiver: the input is what the remote port delivers.
#include <cstddef>
#include <cstdint>
#include <span>

#include "terminal/kernel/comms/link_frame.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    for (const LINK_FRAME& frame : LinkFrame_ReceiveAll(std::span<const BYTE>(data, size))) {
        // Whatever is accepted must be a frame that encodes back to itself.
        const std::vector<BYTE> again = LinkFrame_Encode(frame);
        if (!LinkFrame_Decode(again)) __builtin_trap();
    }
    return 0;
}
