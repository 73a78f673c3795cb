// The CCD symbology decoders on widths rendered from known barcodes, at several sizes and noise.
#include "ccd_decode_fixture.h"

namespace {

using Decoders = CcdDecoding;

TEST_F(Decoders, Code39ReadsForwardBackwardAndAtEverySize)
{
    const Modules modules = Render("Code-39", "CODE 39-1");
    for (double size : {4.0, 7.0, 12.0, 20.0}) {
        for (unsigned seed = 1; seed <= 5; ++seed) {
            EXPECT_EQ(DecodeModules(modules, size, 0.15, seed), (Read{"CODE 39-1", "Code-39"})) << size << " " << seed;
            const Modules backward(modules.rbegin(), modules.rend());
            EXPECT_EQ(DecodeModules(backward, size, 0.15, seed), (Read{"CODE 39-1", "Code-39"})) << size << " " << seed;
        }
    }
}

// Each symbology with its default check handling, read forward and backward at several sizes
// and noise seeds.
struct Sample {
    const char* symbology;
    int group;  // read enabled for the case
    const char* text;
    bool withCheck;
    Read read;
};

TEST_F(Decoders, EverySymbologyReadsItsRenderedBarcodes)
{
    const Sample samples[] = {
        {"Interleaved-25", 18, "12345670", false, {"12345670", "Interleaved-25"}},
        {"Industrial-25", 17, "9876543", false, {"9876543", "Industrial-25"}},
        {"Standard-25", 19, "0123456789", false, {"0123456789", "Standard-25"}},
        {"Matrix-25 Eur", 25, "31415926", false, {"31415926", "Matrix-25 Eur"}},
        {"China-post", 28, "12345678901", false, {"12345678901", "China-post"}},
        {"Codabar", 14, "A40156B", false, {"40156", "Codabar"}},
        {"Code-11", 10, "123-45", true, {"123-45", "Code-11"}},
        {"Code-128", 13, "Code 128 / 2468", false, {"Code 128 / 2468", "Code-128"}},
        {"Code-128", 13, "0123456789", false, {"0123456789", "Code-128"}},
        {"EAN-13", 16, "4006381333931", false, {"4006381333931", "EAN-13"}},
        {"UPC-A", 23, "03600029145", false, {"36000291452", "UPC-A"}},
        {"EAN-8", 15, "9638507", false, {"96385074", "EAN-8"}},
        {"UPC-E", 24, "0123456", false, {"01234565", "UPC-E"}},
        {"Code-93", 12, "TEST93 a/b", false, {"TEST93 a/b", "Code-93"}},
        {"MSI-Plessey", 20, "1234567", false, {"1234567", "MSI-Plessey"}},
        {"UK-Plessey", 21, "1F2A3", false, {"1F2A3", "UK-Plessey"}},
        {"Telepen", 22, "123456", false, {"123456", "Telepen"}},
        {"Ita. Pharmacy", 32, "01234567", false, {"012345676", "Ita. Pharmacy"}},
    };
    for (const Sample& sample : samples) {
        Set(sample.group, 1, 1);
        const Modules modules = Render(sample.symbology, sample.text, sample.withCheck);
        const Modules backward(modules.rbegin(), modules.rend());
        for (double size : {7.0, 10.0, 16.0}) {
            for (unsigned seed = 1; seed <= 4; ++seed) {
                EXPECT_EQ(DecodeModules(modules, size, 0.08, seed), sample.read) << sample.symbology << " " << size << " " << seed;
                EXPECT_EQ(DecodeModules(backward, size, 0.08, seed), sample.read) << sample.symbology << " back " << size;
            }
        }
    }
}

}  // namespace
