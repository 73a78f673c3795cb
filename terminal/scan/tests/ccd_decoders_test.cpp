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

}  // namespace
