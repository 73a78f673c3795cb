// The PC speaker through the kernel's input-event speaker device, when the user may write to it.
#include "platform/os/tone.h"

#include <fcntl.h>
#include <linux/input.h>
#include <unistd.h>

#include <mutex>

namespace os {

namespace {

constexpr const char* kSpeakerDevice = "/dev/input/by-path/platform-pcspkr-event-spkr";

std::mutex speakerMutex;

void SendTone(std::uint32_t hz)
{
    std::lock_guard lock(speakerMutex);
    const int fd = ::open(kSpeakerDevice, O_WRONLY | O_CLOEXEC);
    if (fd < 0) return;  // no speaker, or not ours to drive: the beep stays silent
    input_event event{};
    event.type = EV_SND;
    event.code = SND_TONE;
    event.value = static_cast<int>(hz);
    [[maybe_unused]] const ssize_t written = ::write(fd, &event, sizeof event);
    ::close(fd);
}

}  // namespace

void StartTone(std::uint32_t hz) { SendTone(hz); }
void StopTone() { SendTone(0); }

}  // namespace os
