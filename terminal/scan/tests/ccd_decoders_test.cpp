// The CCD symbology decoders on widths rendered from known barcodes, at several sizes and noise.
#include "ccd_decode_fixture.h"

#include <vector>

#include "terminal/scan/symbologies/code128_patterns.h"

namespace {

using Decoders = CcdDecoding;

// Runs barcodes through the whole decoder dispatch and compares both the text and the name of the
// symbology that claimed them. Most inputs come from the renderers, with element widths scaled and
// disturbed by a seeded jitter, and many are also read backward. Because a renderer and its
// decoder could share a mistake, further tests use module lists written out by hand. Settings
// persist between reads within a test, so the order of Set calls matters, and the settings test
// starts the engine afresh for each case.
TEST_F(Decoders, Code39ReadsForwardBackwardAndAtEverySize)
{
    const Modules modules = Render("Code-39", "CODE 39-1");
    for (double size : {4.0, 7.0, 12.0, 20.0}) {
        for (unsigned seed = 1; seed <= 5; ++seed) {
            EXPECT_EQ(DecodeModules(modules, size, 0.15, seed), (Read{"CODE 39-1", "Code-39"})) << size << " " << seed;
            // Reversing the elements gives what a scan from the other side sees; the list starts
            // and ends with a bar, so bars stay bars.
            const Modules backward(modules.rbegin(), modules.rend());
            EXPECT_EQ(DecodeModules(backward, size, 0.15, seed), (Read{"CODE 39-1", "Code-39"})) << size << " " << seed;
        }
    }
}

// Each symbology with its default check handling, read forward and backward at several sizes
// and noise seeds.
struct Sample {
    const char* symbology;
    // The dispatch only reports an enabled symbology, so the test switches this group on first.
    int group;  // read enabled for the case
    const char* text;
    bool withCheck;
    // What the reader should send, which often differs from the text drawn: added check digits,
    // dropped start and stop characters or a cut leading zero.
    Read read;
};

TEST_F(Decoders, EverySymbologyReadsItsRenderedBarcodes)
{
    // UPC-A 03600029145 gets check digit 2 and by default loses its leading zero, giving
    // 36000291452. An RSS-14 GTIN of 13 digits gets its check digit 9 and the prefix 01. In RSS
    // Expanded a \x1d separates a field of variable length from the next one. The literals are
    // split after \x1d because a hexadecimal escape swallows all hexadecimal digits that follow,
    // so "\x1d2112" would be one oversized character.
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
        {"RSS-14", 29, "2001234567890", false, {"0120012345678909", "RSS-14"}},
        {"RSS-14", 29, "0199999999999997", false, {"0199999999999997", "RSS-14"}},
        {"RSS limited", 30, "1501234567890", false, {"0115012345678907", "RSS limited"}},
        {"RSS limited", 30, "0000000000000", false, {"0100000000000000", "RSS limited"}},
        {"RSS expanded", 31, "(10)1", false, {"101", "RSS expanded"}},
        {"RSS expanded", 31, "(01)98898765432106(10)ABC-123/x(21)12", false,
         {"0198898765432106" "10ABC-123/x\x1d" "2112", "RSS expanded"}},
        {"RSS expanded", 31, "(90)Lot 7: 50% off!(91)xyz", false,
         {"90Lot 7: 50% off!\x1d" "91xyz", "RSS expanded"}},
    };
    for (const Sample& sample : samples) {
        // Nothing is switched off between samples, so the later barcodes also prove that the
        // symbologies enabled earlier do not claim them.
        Set(sample.group, 1, 1);
        // The noise is applied in DecodeModules, so one rendering serves all sizes and seeds.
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

// Settings the decoders follow: check characters, Full ASCII, start and stop, lengths, cuts,
// UPC and EAN forms, add-ons. An empty read: nothing decoded.
struct Setting {
    int group;
    // In the cases below 1 enables reading, 2 is the check mode, 4 and 5 are the maximum and
    // minimum length, 6 and 7 the cuts at the start and end; numbers from 10 on are the
    // symbology's own options.
    int param;
    int value;
};

struct SettingCase {
    const char* name;
    // Applied in order on top of the factory records; an empty list tests the defaults.
    std::vector<Setting> settings;
    const char* symbology;
    std::string text;
    bool withCheck;
    // Left empty where the barcode must be rejected, which equals the Read that DecodeWidths
    // returns when nothing decoded.
    Read read;
};

TEST_F(Decoders, FollowTheirSettings)
{
    // Some expected values worked out: Code-39 ABC has 10 + 11 + 12 = 33, which is X, so the sent
    // check gives ABCX. Cuts of 2 and 1 leave CDE of ABCDEF. Code-93 AB has 11 + 2 * 10 = 31, V,
    // then 31 + 2 * 11 + 3 * 10 = 83, and 83 mod 47 = 36, the '-'. UPC-E 0123456 ends in 6, so it
    // expands to 01234500006 with check 5. Code 32 writes 012345676 in base 32 as 0CSSBD, while
    // ZZZZZZ stands for 1073741823 and is too large.
    const SettingCase cases[] = {
        {"Code-39 check verified, dropped", {{11, 2, 1}}, "Code-39", "ABC", true, {"ABC", "Code-39"}},
        {"Code-39 check verified, sent", {{11, 2, 2}}, "Code-39", "ABC", true, {"ABCX", "Code-39"}},
        {"Code-39 wrong check", {{11, 2, 1}}, "Code-39", "ABC", false, {}},
        {"Code-39 Full ASCII", {{11, 10, 1}}, "Code-39", "a+b", false, {"a+b", "Code-39"}},
        {"Code-39 standard shows the pairs", {}, "Code-39", "a+b", false, {"+A++B", "Code-39"}},
        {"Code-39 start and stop sent", {{11, 13, 1}}, "Code-39", "AB", false, {"*AB*", "Code-39"}},
        {"Code-39 cuts", {{11, 6, 2}, {11, 7, 1}}, "Code-39", "ABCDEF", false, {"CDE", "Code-39"}},
        {"cuts that leave nothing", {{11, 6, 3}, {11, 7, 3}}, "Code-39", "ABCDEF", false, {}},
        {"under the minimum length", {{11, 5, 5}}, "Code-39", "ABC", false, {}},
        {"over the maximum length", {{11, 4, 2}}, "Code-39", "ABC", false, {}},
        {"Code 32 with leading A", {{32, 1, 1}, {32, 10, 1}}, "Ita. Pharmacy", "01234567", false, {"A012345676", "Ita. Pharmacy"}},
        {"Code 32 off: six characters stay Code-39", {}, "Ita. Pharmacy", "01234567", false, {"0CSSBD", "Code-39"}},
        {"a Code 32 value above 999999999 stays Code-39", {{32, 1, 1}}, "Code-39", "ZZZZZZ", false, {"ZZZZZZ", "Code-39"}},
        {"Codabar start and stop as ABCD/TN*E", {{14, 1, 1}, {14, 10, 2}, {14, 11, 1}}, "Codabar", "C123D", false, {"C123E", "Codabar"}},
        {"Codabar check dropped", {{14, 1, 1}, {14, 2, 1}}, "Codabar", "A123B", true, {"123", "Codabar"}},
        {"Codabar wrong check", {{14, 1, 1}, {14, 2, 1}}, "Codabar", "A123B", false, {}},
        {"Interleaved 25 check kept", {{18, 2, 2}}, "Interleaved-25", "1234567", true, {"12345670", "Interleaved-25"}},
        {"Interleaved 25 check dropped", {{18, 2, 1}}, "Interleaved-25", "1234567", true, {"1234567", "Interleaved-25"}},
        {"Code-11 two checks", {{10, 1, 1}, {10, 2, 2}}, "Code-11", "0123456789-", true, {"0123456789-", "Code-11"}},
        {"Code-11 two checks sent", {{10, 1, 1}, {10, 2, 4}}, "Code-11", "0123456789-", true, {"0123456789-06", "Code-11"}},
        {"Code-93 checks sent", {{12, 1, 1}, {12, 2, 2}}, "Code-93", "AB", false, {"ABV-", "Code-93"}},
        {"MSI-Plessey mod 10 dropped", {{20, 1, 1}, {20, 2, 1}}, "MSI-Plessey", "1234567", true, {"1234567", "MSI-Plessey"}},
        {"UK-Plessey CRC sent", {{21, 1, 1}, {21, 2, 2}}, "UK-Plessey", "1F2A3", false, {"1F2A311", "UK-Plessey"}},
        {"Telepen full ASCII", {{22, 1, 1}, {22, 10, 1}}, "Telepen", "Hello!", false, {"Hello!", "Telepen"}},
        {"UPC-A as twelve digits", {{23, 11, 0}}, "UPC-A", "03600029145", false, {"036000291452", "UPC-A"}},
        {"UPC-A expanded to EAN-13", {{23, 11, 2}}, "UPC-A", "03600029145", false, {"0036000291452", "UPC-A"}},
        {"UPC-A check not sent", {{23, 2, 0}}, "UPC-A", "03600029145", false, {"3600029145", "UPC-A"}},
        {"UPC-A off: read as EAN-13", {{23, 1, 0}}, "UPC-A", "03600029145", false, {"0036000291452", "EAN-13"}},
        {"ISBN", {{16, 12, 1}}, "EAN-13", "978030640615", false, {"0306406152", "EAN-13"}},
        {"EAN-8 expanded", {{15, 11, 2}}, "EAN-8", "9638507", false, {"0000096385074", "EAN-8"}},
        {"UPC-E expanded to UPC-A", {{24, 11, 3}}, "UPC-E", "0123456", false, {"012345000065", "UPC-E"}},
        {"UPC-E number system 1 needs UPCE1", {}, "UPC-E", "1123456", false, {}},
        {"UPC-E number system 1", {{24, 13, 1}}, "UPC-E", "1123456", false, {"11234562", "UPC-E"}},
        {"EAN-8 expansion", {{15, 12, 1}}, "EAN-8", "9638507", false, {"0000096385074", "EAN-8"}},
        {"EAN-8 expansion, a leading zero cut", {{15, 12, 1}, {15, 11, 1}}, "EAN-8", "9638507", false, {"000096385074", "EAN-8"}},
        {"UPC-E expansion", {{24, 12, 1}}, "UPC-E", "0123456", false, {"012345000065", "UPC-E"}},
        {"UPC-E expansion, a leading zero cut", {{24, 12, 1}, {24, 11, 1}}, "UPC-E", "0123456", false, {"12345000065", "UPC-E"}},
        {"EAN-13 UCC/EAN-128 supplement", {{16, 10, 4}}, "EAN-13", "4006381333931+(8100)712345(21)A1", false,
         {"4006381333931" "8100712345\x1d" "21A1", "EAN-13"}},
        {"UPC-A with every supplement", {{23, 10, 7}}, "UPC-A", "03600029145+(8100)712345", false, {"36000291452" "8100712345", "UPC-A"}},
        {"UCC/EAN-128 supplement not asked for", {{16, 10, 3}}, "EAN-13", "4006381333931+(8100)712345", false, {"4006381333931", "EAN-13"}},
        {"EAN-13 two-digit add-on", {{16, 10, 1}}, "EAN-13", "4006381333931+12", false, {"400638133393112", "EAN-13"}},
        {"EAN-13 five-digit add-on", {{16, 10, 3}}, "EAN-13", "4006381333931+52495", false, {"400638133393152495", "EAN-13"}},
        {"add-on not asked for", {}, "EAN-13", "4006381333931+12", false, {"4006381333931", "EAN-13"}},
        {"Code-128 UCC/EAN", {{13, 10, 1}}, "Code-128", "]C10112345678901231\x1d" "10AB", false, {"]C10112345678901231\x1d" "10AB", "Code-128"}},
        {"Code-128 standard drops the leading FNC1", {}, "Code-128", "]C1011234", false, {"011234", "Code-128"}},
        {"RSS-14 as UCC/EAN-128", {{29, 1, 1}, {29, 11, 1}}, "RSS-14", "2001234567890", false, {"]C10120012345678909", "RSS-14"}},
        {"RSS-14 cuts the AI", {{29, 1, 1}, {29, 6, 2}}, "RSS-14", "2001234567890", false, {"20012345678909", "RSS-14"}},
        {"RSS-14 off", {}, "RSS-14", "2001234567890", false, {}},
        {"RSS Limited as UCC/EAN-128", {{30, 1, 1}, {30, 11, 1}}, "RSS limited", "0987654321012", false, {"]C10109876543210128", "RSS limited"}},
    };
    for (const SettingCase& c : cases) {
        // The reset must come before SetUp, which then loads the factory records again; otherwise
        // the options of one case would leak into the next.
        Terminal_StopAndReset();
        SetUp();
        // The command must report 1, so a refused setting stops the test here instead of showing
        // up as a puzzling decode result.
        for (const Setting& s : c.settings) ASSERT_EQ(Set(s.group, s.param, s.value), 1) << c.name;
        const Modules modules = Render(c.symbology, c.text, c.withCheck);
        // Uses the default size, jitter and seed, since these cases are about the options and not
        // about noise.
        EXPECT_EQ(DecodeModules(modules), c.read) << c.name;
    }
}

// Symbols as the published symbology tables lay them out (modules from the guard bar on): the
// decoders read them and the renderers draw the same.
TEST_F(Decoders, RssReadsSymbolsOfThePublishedTables)
{
    struct Published {
        const char* symbology;
        int group;
        const char* gtin;
        // Written out as numbers, so it checks the renderer and the decoder independently of each
        // other.
        Modules modules;
    };
    const Published symbols[] = {
        {"RSS-14", 29, "2001234567890",
         {1, 1, 1, 3, 3, 1, 1, 5, 1, 2, 7, 4, 1, 1, 1, 2, 2, 1, 2, 1, 5, 1, 2, 5, 1, 2, 1, 1, 1, 2, 1, 1, 2, 8, 3, 3,
          2, 1, 2, 1, 2, 3, 2, 1, 1}},
        {"RSS limited", 30, "0987654321012",
         {1, 1, 1, 5, 2, 2, 3, 1, 2, 1, 1, 2, 3, 1, 1, 2, 1, 1, 1, 1, 2, 1, 2, 1, 1, 2, 1, 1, 1, 1, 5, 4, 1, 1, 1, 1,
          2, 1, 3, 2, 2, 1, 1, 1, 1}},
    };
    for (const Published& symbol : symbols) {
        Set(symbol.group, 1, 1);
        // Compares before any noise is added, so a single wrong module fails even if the decoder
        // would tolerate it.
        EXPECT_EQ(Render(symbol.symbology, symbol.gtin), symbol.modules) << symbol.symbology;
        const Read read = DecodeModules(symbol.modules);
        // The read is the prefix 01, 13 digits and a check digit; skipping two characters and
        // taking 13 leaves the GTIN as it was given, for example 2001234567890 out of
        // 0120012345678909.
        EXPECT_EQ(read.text.substr(2, 13), symbol.gtin) << symbol.symbology;
        EXPECT_EQ(read.name, symbol.symbology);
    }

    // RSS Expanded in each way of packing its data: compressed GTIN with weights, prices and
    // dates, and the general modes.
    struct Expanded {
        // The text as sent, without brackets: 0198898765432106 320200 1234 in the first entry is
        // the GTIN, then the weight field 3202 with 001234, followed by 15 with the date 991231.
        const char* elementString;
        Modules modules;
    };
    // The entries differ in what follows the GTIN (a weight with or without a date, a price, a
    // price with a currency), because each combination is packed in its own way. The last two hold
    // free data, one with a GTIN and one without.
    const Expanded expanded[] = {
        {"0198898765432106320201234515991231",
         {1, 2, 1, 4, 2, 3, 2, 1, 2, 1, 8, 4, 1, 1, 3, 4, 2, 2, 1, 1, 1, 3, 2, 1, 1, 6, 2, 3, 1, 1, 1, 1, 6,
          4, 3, 1, 1, 2, 3, 6, 1, 2, 1, 1, 1, 2, 5, 1, 3, 2, 2, 3, 6, 4, 1, 1, 3, 1, 2, 5, 1, 2, 1, 2, 1, 3,
          4, 2, 1, 1, 2, 3, 1, 1, 8, 2, 3, 3, 2, 1, 4, 1, 1, 4, 1, 1, 1}},
        {"01988987654321063103001750",
         {1, 1, 1, 2, 3, 5, 1, 2, 2, 1, 8, 4, 1, 1, 1, 3, 1, 2, 3, 4, 2, 1, 2, 1, 5, 1, 2, 3, 1, 2, 1, 1, 4,
          6, 3, 1, 4, 1, 1, 2, 2, 3, 3, 1, 2, 2, 5, 3, 1, 2, 1, 3, 6, 4, 1, 1, 1, 1, 2, 4, 1, 2, 5, 1, 1}},
        {"019889876543210639221234",
         {1, 2, 1, 1, 1, 3, 1, 4, 4, 1, 8, 4, 1, 1, 2, 5, 2, 1, 2, 2, 1, 2, 2, 1, 1, 6, 2, 3, 1, 1, 1, 1, 6,
          4, 3, 1, 1, 2, 3, 6, 1, 2, 1, 1, 1, 2, 5, 1, 3, 2, 2, 3, 6, 4, 1, 1, 1, 1, 2, 4, 1, 1, 5, 2, 1, 3,
          2, 5, 1, 1, 2, 2, 1, 1, 8, 2, 3, 1, 1}},
        {"019889876543210639329781234",
         {1, 3, 2, 1, 2, 4, 1, 2, 2, 1, 8, 4, 1, 1, 1, 1, 2, 5, 1, 2, 3, 2, 2, 1, 1, 6, 2, 3, 1, 1, 1, 1, 6,
          4, 3, 1, 1, 2, 3, 6, 1, 2, 1, 1, 1, 2, 5, 1, 3, 2, 2, 3, 6, 4, 1, 1, 4, 3, 1, 1, 2, 1, 4, 1, 1, 2,
          5, 3, 1, 1, 3, 1, 1, 1, 8, 2, 3, 3, 2, 1, 4, 2, 1, 1, 3, 1, 1}},
        {"0198898765432106310200175011100312",
         {1, 3, 1, 1, 2, 1, 3, 5, 1, 1, 8, 4, 1, 1, 3, 1, 2, 3, 1, 4, 1, 2, 2, 1, 1, 6, 2, 3, 1, 1, 1, 1, 6,
          4, 3, 1, 1, 2, 3, 6, 1, 2, 1, 1, 1, 2, 5, 1, 3, 2, 2, 3, 6, 4, 1, 1, 4, 2, 1, 5, 1, 1, 1, 2, 1, 1,
          1, 2, 3, 1, 5, 3, 1, 1, 8, 2, 3, 6, 1, 1, 1, 2, 1, 2, 3, 1, 1}},
        {"010001234567890510ABC-123/x\x1d" "2112",
         {1, 2, 2, 1, 1, 1, 1, 4, 5, 1, 8, 4, 1, 1, 2, 2, 2, 4, 1, 1, 4, 1, 1, 1, 4, 2, 2, 1, 5, 1, 1, 1, 5,
          6, 2, 3, 1, 1, 2, 4, 2, 1, 3, 3, 4, 1, 2, 1, 1, 1, 4, 3, 6, 4, 1, 1, 3, 3, 2, 2, 1, 4, 1, 1, 1, 2,
          3, 1, 6, 1, 2, 1, 1, 1, 8, 2, 3, 1, 4, 2, 4, 3, 1, 1, 1, 1, 5, 2, 1, 1, 2, 4, 1, 2, 6, 5, 1, 1, 1,
          4, 3, 2, 2, 1, 1, 3, 1, 1, 3, 3, 2, 3, 2, 2, 1, 1, 9, 2, 2, 2, 2, 2, 2, 4, 1, 1, 3, 3, 2, 1, 5, 2,
          1, 2, 1, 2, 2, 9, 1, 5, 1}},
        {"101",
         {1, 2, 1, 1, 2, 5, 1, 4, 1, 1, 8, 4, 1, 1, 1, 3, 1, 7, 1, 1, 2, 1, 2, 1, 5, 1, 1, 1, 2, 4, 1, 1, 4,
          8, 1, 1, 1, 1, 5, 4, 1, 1, 3, 1, 1}},
    };
    Set(31, 1, 1);
    for (const Expanded& symbol : expanded) {
        EXPECT_EQ(DecodeModules(symbol.modules).text, symbol.elementString);
        const Modules backward(symbol.modules.rbegin(), symbol.modules.rend());
        // A different size, stronger jitter and another seed than in the forward read, so the two
        // directions do not share the same disturbed widths.
        EXPECT_EQ(DecodeModules(backward, 12, 0.1, 3).text, symbol.elementString);
    }
    // Takes the last entry, "101", so a new entry has to go before it or this comparison checks
    // the wrong symbol.
    EXPECT_EQ(Render("RSS expanded", "(10)1"), expanded[std::size(expanded) - 1].modules);
}

TEST_F(Decoders, RssRenderersRefuseWhatTheSymbolCannotCarry)
{
    std::string error;
    // The valid check digit for 2001234567890 is 9, so a final 0 must be refused rather than
    // corrected.
    EXPECT_FALSE(Render_Rss14("20012345678900", false, error)) << "wrong check digit";
    EXPECT_FALSE(Render_Rss14("12345", false, error));
    // The leading digit 2 is what makes this fail; RSS-14 draws the same number in the tests
    // above.
    EXPECT_FALSE(Render_RssLimited("2001234567890", false, error)) << "Limited carries indicator digits 0 and 1";
    // Each call shares the error string, so this looks at the reason left by the RSS Limited call
    // just before.
    EXPECT_NE(error.find("0 or 1"), std::string::npos) << error;
}

// FNC4: one puts the next character in the upper half, two in a row latch it until two more,
// and while latched one puts the next character back in the lower half.
TEST_F(Decoders, Code128Fnc4ReachesTheUpperHalf)
{
    // Start B, FNC4 FNC4, A, B, FNC4, C, FNC4 FNC4, D, FNC4, E.
    std::vector<int> values = {104, 100, 100, 33, 34, 100, 35, 100, 100, 36, 100, 37};
    // The start value counts once and every later value is weighted by its position. Here the sum
    // is 4580, and 4580 mod 103 = 48 becomes the check value.
    int sum = values[0];
    for (size_t i = 1; i < values.size(); ++i) sum += values[i] * static_cast<int>(i);
    // Added only after the loop, because the check value does not count towards its own sum; the
    // stop, 106, follows it.
    values.push_back(sum % 103);
    values.push_back(106);
    Modules modules;
    for (int v : values)
        for (BYTE m : ccd::kCode128Patterns[static_cast<size_t>(v)]) modules.push_back(m);
    // The stop has a seventh element, a closing bar of two modules, which the six-element patterns
    // do not hold.
    modules.push_back(2);
    // While latched, A and B gain 0x80 and become C1 and C2; the single FNC4 keeps C plain, the
    // next two end the latch before D, and the last one lifts only E to C5. The literal is split
    // because C and D are hexadecimal digits too.
    EXPECT_EQ(DecodeModules(modules).text, "\xC1\xC2" "CD\xC5");

    // Mixes runs and single characters of the upper half with plain text and a run of digits, so
    // the renderer has to change between them several times.
    const std::string text = "\xC4\xD6\xDC\xE9\xF1 ok \xB0 12345678 \xE0\xE1\xE2\xE3x";
    const Modules rendered = Render("Code-128", text);
    EXPECT_EQ(DecodeModules(rendered).text, text);
    EXPECT_EQ(DecodeModules(Modules(rendered.rbegin(), rendered.rend()), 12, 0.1, 2).text, text);
}

TEST_F(Decoders, AimModifierFollowsTheCheckMode)
{
    Set(6, 8, 2);
    Set(11, 2, 1);
    // An assertion, since the checks below inspect the shared output record that this decode
    // leaves behind.
    ASSERT_EQ(DecodeModules(Render("Code-39", "AB", true)).text, "AB");
    // Check mode 1, verified and dropped, must show as modifier '3'.
    EXPECT_EQ(Ccd_Output().aim[1], '3');
    // The output's end is the offset just behind the text, where the two bytes 0xAA and 0x55 must
    // stand.
    const BYTE* end = Ccd_Output().buffer + Ccd_Output().end;
    EXPECT_EQ(end[0], 0xAA);
    EXPECT_EQ(end[1], 0x55);
}

}  // namespace
