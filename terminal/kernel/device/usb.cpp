// USB: the string descriptors built from the identity, and the receive buffer.
#include "terminal/kernel/device/usb.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "terminal/kernel/boot/identity.h"
#include "terminal/kernel/boot/kernel_reset.h"
#include "terminal/kernel/device/board_stubs.h"

namespace {

// Builds the product and serial string descriptors from the terminal's identity and keeps them in
// one static record with the open flag and the receive buffer. Opening a closed device builds
// them, and resuming an open one builds them again. The descriptor accessors return views into
// that record, not copies, so a later build or reset changes what an earlier view shows.
constexpr int kModelChars = 7;
constexpr int kSerialMaxChars = 12;
constexpr BYTE kStringDescriptorType = 3;

struct UsbState {
    BOOL open = FALSE;
    // Two header bytes come first, then two bytes per character: 16 bytes here and at most 26 for
    // the serial number.
    std::array<BYTE, 2 + 2 * kModelChars> product{};
    std::array<BYTE, 2 + 2 * kSerialMaxChars> serial{};
    size_t serialLength = 0;
    std::array<BYTE, 3072> receive{};
    DWORD receiveRead = 0;
    DWORD receiveWrite = 0;
};

UsbState usb;

void ResetUsb()
{
    usb = UsbState{};
}


}  // namespace

std::string_view Usb_ModelName(char engine, char radio)
{
    static constexpr std::array<std::array<std::string_view, 4>, 3> kNames{{
        {"QV-4000", "QV-4010", "QV-4030", "QV-4060"},
        {"QV-4100", "QV-4110", "QV-4130", "QV-4160"},
        {"QV-4200", "QV-4210", "QV-4230", "QV-4260"},
    }};
    static constexpr std::string_view kRadios = "0124";
    // Row 3 marks an unknown engine. The column is the position in kRadios, not the digit's value:
    // engine '1' with radio '4' gives row 1, column 3, "QV-4160".
    const size_t row = engine >= '0' && engine <= '2' ? static_cast<size_t>(engine - '0') : 3;
    const size_t column = kRadios.find(radio);
    if (row > 2 || column == std::string_view::npos) return {};
    return kNames[row][column];
}

void BuildUsbStringDescriptors()
{
    const std::string_view model = Usb_ModelName(Ident_GetScannerEngine(), Ident_GetRadioOption());
    usb.product = {};
    usb.product[0] = static_cast<BYTE>(usb.product.size());
    usb.product[1] = kStringDescriptorType;
    // Each character fills the low byte of a 16-bit unit, and the clearing above supplies the zero
    // high byte. An unknown model leaves all characters zero, but the length byte stays 16.
    for (size_t i = 0; i < model.size() && i < kModelChars; ++i) usb.product[2 + 2 * i] = static_cast<BYTE>(model[i]);

    const char* serialText = Ident_GetSerialNumber();
    const size_t length = serialText ? std::strlen(serialText) : 0;
    // Lengths 2 to 12 are kept; any other falls back to 12. Eight characters give (8 + 1) * 2 = 18
    // bytes, a null text gives 26 with zero characters, and a longer text is cut after 12.
    const size_t chars = length >= 2 && length <= kSerialMaxChars ? length : kSerialMaxChars;
    usb.serial = {};
    usb.serial[0] = static_cast<BYTE>((chars + 1) * 2);
    usb.serial[1] = kStringDescriptorType;
    // A text shorter than the 12 characters taken is padded with zeros, never read past its end.
    for (size_t i = 0; i < chars && i < length; ++i) usb.serial[2 + 2 * i] = static_cast<BYTE>(serialText[i]);
    usb.serialLength = (chars + 1) * 2;
}

std::span<const BYTE> Usb_ProductDescriptor() { return usb.product; }

std::span<const BYTE> Usb_SerialDescriptor()
{
    // Only the part in use is returned; before the first build the length is 0 and the view is
    // empty.
    return std::span<const BYTE>(usb.serial).first(usb.serialLength);
}

void Usb_Open()
{
    // A second open keeps the existing descriptors, so a changed identity shows only after a close
    // and open, a resume, or a direct build.
    if (usb.open) return;
    BuildUsbStringDescriptors();
    usb.open = TRUE;
}

void Usb_Close()
{
    if (usb.open) usb.open = FALSE;
}

BOOL Usb_IsOpen() { return usb.open; }

int Usb_Read(BYTE*, int)
{
    return usb.open ? BoardStubZero() : 0;
}

int Usb_Write(const BYTE*, int)
{
    return usb.open ? BoardStubZero() : 0;
}

void Usb_Flush()
{
    usb.receive.fill(0);
    usb.receiveRead = 0;
    usb.receiveWrite = 0;
}

void Usb_SuspendHook() {}

void Usb_ResumeHook()
{
    if (usb.open) BuildUsbStringDescriptors();
}

void Usb_ResetGlobals()
{
    ResetUsb();
}
