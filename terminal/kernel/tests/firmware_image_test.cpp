// The firmware image check: good images, each refusal, and truncated or malformed images read safely.
#include <cstring>
#include <string>
#include <vector>

#include "terminal/kernel/boot/firmware_image.h"
#include "terminal/kernel/boot/identity.h"
#include "kernel_globals_fixture.h"

namespace {

using Bytes = std::vector<BYTE>;

void PutWord(Bytes& b, DWORD w)
{
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<BYTE>(w >> (8 * i)));
}

DWORD Sum(const Bytes& b, size_t from, size_t n)
{
    DWORD s = 0;
    for (size_t i = from; i < from + n; ++i) s += b[i];
    return s;
}

// A part's bytes: some filler, the marker with its name, then the version data at 12, 16 (and 20).
Bytes Part(const std::string& name, size_t filler = 6, const char model[2] = nullptr, size_t length = 0)
{
    Bytes part(filler, 0x11);
    const BYTE marker[] = {0x90, 0x10, 0x30, 0x40, 0x42, 0x69, 0x6E};
    const size_t at = part.size();
    part.insert(part.end(), marker, marker + 7);
    part.insert(part.end(), name.begin(), name.end());
    part.resize(at + 24, 0);
    part[at + 12] = model ? static_cast<BYTE>(model[0]) : 0x01;
    part[at + 13] = model ? static_cast<BYTE>(model[1]) : 0x02;
    part[at + 16] = 0x05;
    part[at + 20] = 0x34;
    part[at + 21] = 0x12;
    if (length > part.size()) part.resize(length, 0x22);
    return part;
}

// An image of the kind with its parts in order; the header part covers headerLength bytes from 12.
Bytes Image(DWORD kind, const std::vector<Bytes>& parts, DWORD headerLength = 8)
{
    Bytes image;
    PutWord(image, kind);
    PutWord(image, headerLength);
    PutWord(image, 0);  // header sum, below
    for (const Bytes& p : parts) {
        PutWord(image, static_cast<DWORD>(p.size()));
        PutWord(image, Sum(p, 0, p.size()));
        image.insert(image.end(), p.begin(), p.end());
    }
    if (image.size() < 12 + headerLength) image.resize(12 + headerLength, 0);
    const DWORD headerSum = Sum(image, 12, headerLength);
    std::memcpy(image.data() + 8, &headerSum, 4);
    return image;
}

class FirmwareImageTest : public KernelGlobals {
protected:
    void SetUp() override
    {
        KernelGlobals::SetUp();
        Ident_SetDefaults();
    }
};

TEST_F(FirmwareImageTest, GoodImagesOfEveryKind)
{
    // A model code of zero bytes is not compared.
    const Bytes ipl = Part("IPL"), boot = Part("BOOT"), knl = Part("KNL", 6, "\0\0");
    struct Case {
        DWORD kind;
        std::vector<Bytes> parts;
    };
    const Case cases[] = {
        {1, {ipl, boot, knl}}, {2, {ipl, boot}}, {3, {ipl}}, {4, {boot}}, {5, {knl}}, {6, {ipl, boot, knl}}, {7, {knl}},
    };
    for (const Case& c : cases) EXPECT_EQ(FwImage_CheckImage(Image(c.kind, c.parts)), kFwImageGood) << c.kind;
    const FW_IMAGE_INFO& info = FwImage_Info();
    EXPECT_EQ(info.kind, 7u);
    EXPECT_EQ(info.knl.position, 20u);
    EXPECT_EQ(info.knl.version.version2, 0x1234);
}

TEST_F(FirmwareImageTest, LayoutAndVersionDataOfAThreePartImage)
{
    const Bytes ipl = Part("IPL", 10), boot = Part("BOOT", 4), knl = Part("KNL", 2, "\0\0");
    ASSERT_EQ(FwImage_CheckImage(Image(1, {ipl, boot, knl})), kFwImageGood);
    const FW_IMAGE_INFO& info = FwImage_Info();
    const DWORD l = static_cast<DWORD>(ipl.size()), b = static_cast<DWORD>(boot.size());
    EXPECT_EQ(info.ipl.position, 20u);
    EXPECT_EQ(info.boot.position, l + 28);
    EXPECT_EQ(info.knl.position, l + b + 36);
    EXPECT_EQ(info.ipl.version.version0, 0x0201u);
    EXPECT_EQ(info.ipl.version.version1, 5u);
    EXPECT_EQ(info.ipl.sum, Sum(ipl, 0, ipl.size()));
}

TEST_F(FirmwareImageTest, RefusalsOfBadImages)
{
    const Bytes ipl = Part("IPL");
    Bytes offByOne = Image(3, {ipl});
    offByOne[16] += 1;  // the IPL byte sum
    EXPECT_EQ(FwImage_CheckImage(offByOne), kFwImageBad);

    Bytes headerSum = Image(3, {ipl});
    headerSum[8] += 1;
    EXPECT_EQ(FwImage_CheckImage(headerSum), kFwImageBad);

    EXPECT_EQ(FwImage_CheckImage(Image(0, {ipl})), kFwImageBad);
    EXPECT_EQ(FwImage_CheckImage(Image(8, {ipl})), kFwImageBad);
    EXPECT_EQ(FwImage_CheckImage(Image(3, {ipl}, 0)), kFwImageBad);
    EXPECT_EQ(FwImage_CheckImage(Image(3, {Part("BOOT")})), kFwImageBad);    // wrong marker
    EXPECT_EQ(FwImage_CheckImage(Image(3, {Bytes(40, 0x11)})), kFwImageBad);  // no marker
    EXPECT_EQ(FwImage_CheckImage(Image(2, {ipl, Bytes{}})), kFwImageBad);     // empty BOOT
}

TEST_F(FirmwareImageTest, ModelCodeIsComparedWithTheIdentityWhichStaysUnchanged)
{
    Ident_SetHwVersion("10000000240", 11);
    EXPECT_EQ(FwImage_CheckImage(Image(5, {Part("KNL", 6, "AB")})), kFwImageOtherModel1);
    // Kind 6 is not compared.
    EXPECT_EQ(FwImage_CheckImage(Image(6, {Part("IPL"), Part("BOOT"), Part("KNL", 6, "AB")})), kFwImageGood);
    // The check leaves the identity as it was.
    EXPECT_STREQ(Ident_GetHwVersion(), "10000000240");
}

TEST_F(FirmwareImageTest, PartsOverTheirLimits)
{
    EXPECT_EQ(FwImage_CheckImage(Image(3, {Part("IPL", 6, nullptr, kFwMaxIplLength + 2)})), kFwImageIplTooLarge);
    EXPECT_EQ(FwImage_CheckImage(Image(4, {Part("BOOT", 6, nullptr, kFwMaxBootLength + 2)})), kFwImageBootTooLarge);
    EXPECT_EQ(FwImage_CheckImage(Image(7, {Part("KNL", 6, "\0\0", kFwMaxKnlLength + 2)})), kFwImageKnlTooLarge);
}

TEST_F(FirmwareImageTest, TruncatedImagesAreRefusedWithoutReadingPastThem)
{
    // Each prefix of a good image lives in its own heap block of exactly its size, so a read past
    // it is caught by the address sanitizer.
    const Bytes good = Image(1, {Part("IPL"), Part("BOOT"), Part("KNL", 6, "\0\0")});
    ASSERT_EQ(FwImage_CheckImage(good), kFwImageGood);
    for (size_t n = 0; n < good.size(); ++n) {
        const Bytes prefix(good.begin(), good.begin() + static_cast<ptrdiff_t>(n));
        EXPECT_EQ(FwImage_CheckImage(prefix), kFwImageBad) << n;
    }
}

TEST_F(FirmwareImageTest, LengthsThatPointPastTheImageAreRefused)
{
    Bytes image = Image(3, {Part("IPL")});
    for (DWORD length : {0xFFFFFFFFu, 0xFFFFFFF0u, 0x7FFFFFFFu, 1000u}) {
        Bytes bad = image;
        std::memcpy(bad.data() + 12, &length, 4);
        EXPECT_EQ(FwImage_CheckImage(bad), kFwImageBad) << length;
        Bytes badHeader = image;
        std::memcpy(badHeader.data() + 4, &length, 4);
        EXPECT_EQ(FwImage_CheckImage(badHeader), kFwImageBad) << length;
    }
}

TEST_F(FirmwareImageTest, MarkerSearchIgnoresAMarkerWhoseVersionDataWouldNotFit)
{
    const Bytes whole = Part("KNL", 6);
    // The 16-bit word behind the marker is cut off.
    const std::span<const BYTE> cut = std::span<const BYTE>(whole).first(whole.size() - 3);
    FW_PART_VERSION version;
    EXPECT_EQ(FwImage_FindPart(cut, version), kFwPartNone);
    EXPECT_EQ(FwImage_FindPart(Part("KNL", 6), version), kFwPartKnl);
    EXPECT_EQ(FwImage_FindPart(std::span<const BYTE>{}, version), kFwPartNone);
    // The search steps by two from the end: a marker at an odd distance from the end is not seen.
    EXPECT_EQ(FwImage_FindPart(Part("IPL", 7, nullptr, 31), version), kFwPartIpl);
    EXPECT_EQ(FwImage_FindPart(Part("IPL", 6, nullptr, 31), version), kFwPartNone);
}

TEST_F(FirmwareImageTest, ReceiveBufferChecksOnlyWhatWasReceived)
{
    const Bytes good = Image(3, {Part("IPL")});
    std::memcpy(FwImage_Buffer().data(), good.data(), good.size());
    FwImage_SetReceivedSize(good.size());
    EXPECT_EQ(FwImage_Check(), kFwImageGood);
    FwImage_SetReceivedSize(good.size() - 1);
    EXPECT_EQ(FwImage_Check(), kFwImageBad);
}

}  // namespace
