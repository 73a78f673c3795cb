// The link library's C interface: open links by handle, the last open error, and each
// operation passed to its link's session without letting an exception out.
#include "wirlane.h"

#include "linklib/host_session.h"
#include "platform/os/serial_ports.h"

#include <cstring>
#include <map>
#include <mutex>

namespace {

using wirlane::HostSession;

// Callers of these C functions hold integer handles, while the sessions behind them live in one
// table guarded by a mutex. LinkOpen checks the port kind and baud index, opens the serial line
// and stores a new session under the next handle; LinkClose takes it out again. The device and
// file operations go through onLink, which looks the handle up and turns exceptions into result
// codes, so none crosses the C boundary. A failed open returns 0 and leaves its reason in an error
// slot shared by all links.
constexpr int kBauds[] = {4800, 9600, 19200, 38400, 57600, 115200};
constexpr size_t kInfoBuffer = 20;

// The mutex covers the map, the handle counter and the error code. Handles count up from 1 and are
// not reused after a close, so 0 stays free to mean a failed open.
struct Links {
    std::mutex mutex;
    std::map<intptr_t, std::unique_ptr<HostSession>> open;
    intptr_t next = 1;
    int lastError = 0;
};

Links& links()
{
    static Links all;  // one function-local instance: nothing depends on start-up order
    return all;
}

HostSession* find(intptr_t link)
{
    // std::mutex is not recursive, so code that already holds this lock must not call find or
    // setLastError.
    std::lock_guard lock(links().mutex);
    auto it = links().open.find(link);
    return it == links().open.end() ? nullptr : it->second.get();
}

// Runs an operation on the link's session: its result, 2802 for an unknown handle, 2801 when
// something threw.
template <typename Operation>
int onLink(intptr_t link, Operation operation)
{
    HostSession* session = find(link);
    if (!session) return WIRLANE_INVALID_HANDLE;
    try {
        return operation(*session);
    } catch (const std::bad_alloc&) {
        return WIRLANE_NO_MEMORY;
    } catch (...) {
        return WIRLANE_FUNCTION_FAIL;
    }
}

int setLastError(int code)
{
    std::lock_guard lock(links().mutex);
    links().lastError = code;
    return code;
}

void copyText(char* buffer, const std::string& text)
{
    if (!buffer) return;
    // One of the 20 bytes is kept for the terminator: a 25-character text is cut to 19 characters
    // plus the zero.
    const size_t n = std::min(text.size(), kInfoBuffer - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
}

}  // namespace

extern "C" {

int LinkInit(int) { return 0; }

// The designer's terminals are reached over serial ports only: no USB link device is known here.
int UsbDeviceCount(void) { return 0; }
int UsbDeviceNameLength(void) { return 0; }
int UsbDeviceName(int, char* name, int*)
{
    if (name) name[0] = '\0';
    return WIRLANE_INVALID_PARAMETER;
}

intptr_t LinkOpen(int kind, int number, int, int baudIndex, int, int, int, int, int)
{
    try {
        // Baud indexes start at 1, so 1 picks 4800 and 6 picks 115200. A port kind other than
        // serial is reported as a failed open, whatever the baud index.
        if (kind != WIRLANE_PORT_SERIAL || baudIndex < 1 || baudIndex > 6) {
            setLastError(kind == WIRLANE_PORT_SERIAL ? WIRLANE_INVALID_PARAMETER : WIRLANE_OPEN_PORT_FAIL);
            return 0;
        }
        const std::string device = platform::SerialDeviceOf(number);
        std::unique_ptr<wirlane::SerialLine> line =
            device.empty() ? nullptr : wirlane::SerialLine::Open(device, kBauds[baudIndex - 1]);
        if (!line) {
            setLastError(WIRLANE_OPEN_PORT_FAIL);
            return 0;
        }
        std::lock_guard lock(links().mutex);
        const intptr_t handle = links().next++;
        // The right side is evaluated before the map entry is made, so a failed allocation leaves
        // no handle with an empty session behind.
        links().open[handle] = std::make_unique<HostSession>(std::move(line));
        return handle;
    } catch (...) {
        // The lock taken inside the try block is already released here, so setLastError can take
        // the mutex itself.
        setLastError(WIRLANE_FUNCTION_FAIL);
        return 0;
    }
}

int LinkLastError(void)
{
    std::lock_guard lock(links().mutex);
    return links().lastError;
}

int AttachNotifyWindow(intptr_t link, void*) { return find(link) ? WIRLANE_OK : WIRLANE_INVALID_HANDLE; }
int DetachNotifyWindow(intptr_t link) { return find(link) ? WIRLANE_OK : WIRLANE_INVALID_HANDLE; }

int GetDeviceInfo(intptr_t link, char* model, char* kernel, char* serial, char* scanner, char* equipment, char* pcba,
                  char* hardware, char* reserved)
{
    return onLink(link, [&](HostSession& session) -> int {
        std::array<std::string, 8> fields;
        const int result = session.DeviceInfo(fields);
        // On failure the caller's buffers stay untouched.
        if (result != WIRLANE_OK) return result;
        char* buffers[8] = {model, kernel, serial, scanner, equipment, pcba, hardware, reserved};
        for (size_t i = 0; i < fields.size(); ++i) copyText(buffers[i], fields[i]);
        return WIRLANE_OK;
    });
}

int MakeFolder(intptr_t link, const char* terminalFolder)
{
    if (!terminalFolder) return WIRLANE_INVALID_PARAMETER;
    return onLink(link, [&](HostSession& session) { return session.MakeFolder(terminalFolder); });
}

int PutFile(intptr_t link, const char* pcPath, const char* terminalPath, int overwrite, int)
{
    if (!pcPath || !terminalPath) return WIRLANE_INVALID_PARAMETER;
    // Only 1 asks for overwriting; another nonzero value such as 2 does not.
    return onLink(link, [&](HostSession& session) { return session.PutFile(pcPath, terminalPath, overwrite == 1); });
}

int SendFile(intptr_t link, const char* pcPath, const char* terminalPath, int overwrite, int, int, int reserved)
{
    return PutFile(link, pcPath, terminalPath, overwrite, reserved);
}

int ReceiveFile(intptr_t link, const char* terminalPath, const char* pcPath, int)
{
    if (!pcPath || !terminalPath) return WIRLANE_INVALID_PARAMETER;
    return onLink(link, [&](HostSession& session) { return session.ReceiveFile(terminalPath, pcPath); });
}

int LinkClose(intptr_t link)
{
    // Declared outside the locked block so that the session and its serial line are destroyed
    // after the mutex is released, and closing a device does not hold up calls on other links.
    std::unique_ptr<HostSession> closing;
    {
        std::lock_guard lock(links().mutex);
        auto it = links().open.find(link);
        if (it == links().open.end()) return WIRLANE_INVALID_HANDLE;
        closing = std::move(it->second);
        links().open.erase(it);
    }
    return WIRLANE_OK;
}

}  // extern "C"
