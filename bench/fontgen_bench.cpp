// Times generating a 16x16 two-byte font of every GB2312 character with the system's faces.
#include "fontgen/font_files.h"
#include "fontgen/font_generator.h"
#include "fontgen/font_head.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <iconv.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Every code that GB2312 itself defines (not the GBK additions in the same rows).
std::vector<std::uint8_t> AllGb2312Characters()
{
    // Tries 87 lead bytes with 94 trail bytes, 8,178 pairs in all, and keeps those the converter
    // accepts. They are stored as bare two-byte codes in ascending order, with nothing between
    // them.
    std::vector<std::uint8_t> text;
    const iconv_t gb2312 = iconv_open("UTF-32LE", "GB2312");
    // iconv_open reports failure as -1 cast to its handle type, not as null; the list is then
    // empty.
    if (gb2312 == reinterpret_cast<iconv_t>(-1)) return text;
    for (int lead = 0xA1; lead <= 0xF7; ++lead) {
        for (int trail = 0xA1; trail <= 0xFE; ++trail) {
            char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            char32_t out[2];
            char* in = pair;
            char* to = reinterpret_cast<char*>(out);
            size_t inLeft = 2, outLeft = sizeof out;
            // A call with null buffers returns the converter to its initial state, so a rejected
            // pair cannot affect the next one.
            iconv(gb2312, nullptr, nullptr, nullptr, nullptr);
            if (iconv(gb2312, &in, &inLeft, &to, &outLeft) == static_cast<size_t>(-1)) continue;
            text.push_back(static_cast<std::uint8_t>(lead));
            text.push_back(static_cast<std::uint8_t>(trail));
        }
    }
    iconv_close(gb2312);
    return text;
}

void GenerateGb2312Font(benchmark::State& state)
{
    // The process number in the name keeps runs at the same time out of each other's files.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("glyfor-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // File names are appended to this as plain text, so it must end in a slash.
    const std::string prefix = folder.string() + "/";
    const std::vector<std::uint8_t> text = AllGb2312Characters();
    fontgen::WriteWholeFile(prefix + "TextData.txt", text);

    FONTFILEHEAD head{};
    head.signature = QV_FONT_SIGNATURE;
    head.version = QV_FONT_VERSION;
    head.kind = 1;
    head.fontId = 16;
    head.indexFlag = 1;
    head.charSet = 134;
    fontgen::CopyFaceName(head.faceName, "AR PL UMing CN");
    const auto headBytes = fontgen::WriteFontHead(head);

    int characters = 0;
    for (auto _ : state) {
        // A new generator for each iteration keeps codes from an earlier run out of the count; its
        // construction is therefore part of the measured time.
        fontgen::FontGenerator generator(FONTINFO{}, nullptr, "", CString(prefix));
        generator.SetSourceDataFile(CString(prefix + "TextData.txt"));
        if (generator.ModifyFont(headBytes, CString(prefix + "Font16.lft"), 1) != 1) {
            state.SkipWithError("font generation failed");
            break;
        }
        characters = static_cast<int>(generator.codes.size());
    }
    state.counters["characters"] = characters;
    // Multiplying by the last run's count is right because every iteration reads the same text
    // file.
    state.SetItemsProcessed(state.iterations() * characters);
    std::filesystem::remove_all(folder);
}
BENCHMARK(GenerateGb2312Font)->Unit(benchmark::kMillisecond);

}  // namespace
