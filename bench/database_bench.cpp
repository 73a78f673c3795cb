// Key lookups in a record file of 100,000 records on drive C:, sequential and through the index.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "terminal/kernel/boot/heap.h"
#include "terminal/boot/terminal_start.h"
#include "terminal/kernel/database/dbms.h"
#include "terminal/kernel/storage/file_api.h"
#include "terminal/kernel/storage/flash.h"
#include "terminal/kernel/storage/volumes.h"

namespace {

// Builds a file of fixed-length records with ascending keys and times finding keys in it, once by
// plain search and once through an index. Both benchmarks share one routine, which writes the file
// on fresh volumes, prepares the search in the chosen way and then asks for the same sequence of
// keys, so the two times compare directly. Keys are written in order, so the record number found
// must equal the number its key was made from, and each lookup checks this.
constexpr int kRecords = 100000;
constexpr int kLength = 20;
// The widths must add up to kLength: 8 for the zero-padded key and 12 for "description" with its
// tab make 20.
constexpr BYTE kWidths[] = {8, 12};
constexpr const char* kPath = "C:\\Data\\items.txt";

std::string Key(int i)
{
    char key[16];
    std::snprintf(key, sizeof key, "%08d", i);
    return key;
}

// Fresh volumes holding the record file.
void MakeVolumes()
{
    Terminal_StopAndReset();
    Heap_ClearTable();
    Flash_Init();
    Fat_ResetPool();
    Fat_MountAll();
    Disk_LoadCacheD();
    for (int volume = 0; volume < kFatVolumes; ++volume) Fat_FormatVolume(volume);
    std::string data;
    // Each record takes its 20 characters plus CR and LF, so 2,200,000 bytes are reserved.
    data.reserve(static_cast<size_t>(kRecords) * (kLength + 2));
    for (int i = 0; i < kRecords; ++i) data += Key(i) + "description\t\r\n";
    FAT_FILE* file = Kernel_fopen(kPath, "w");
    Kernel_fwrite(data.data(), 1, static_cast<UINT>(data.size()), file);
    Kernel_fclose(file);
}

void Lookups(benchmark::State& state, bool indexed)
{
    MakeVolumes();
    __DBMS db;
    FAT_FILE* file = Kernel_fopen(kPath, "r+");
    const BYTE key = 0;
    const int ready = indexed ? Kernel_Ini_SearchAdv(file, &db, kWidths, &key, 1, 0, kLength, 2, 0)
                              : Kernel_Ini_Search(file, &db, kWidths, 0, kLength, 2, 0);
    if (ready != 1) {
        state.SkipWithError("set-up refused");
        return;
    }
    // Keys spread over the whole file, so each lookup crosses most of it.
    int i = 0;
    for (auto _ : state) {
        // 7919 shares no factor with 100,000, so the first 100,000 lookups each ask for a
        // different record: 0, 7919, 15838, and at i = 13, 102947 wraps to 2947.
        const int wanted = (i++ * 7919) % kRecords;
        const int found = Kernel_SearchField(&db, Key(wanted).c_str(), 0, 0, kDbmsForward);
        if (found != wanted) {
            state.SkipWithError("wrong record");
            break;
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations());
    Kernel_Close_Search(&db);
    Terminal_StopAndReset();
}

void BM_KeyLookupSequential(benchmark::State& state) { Lookups(state, false); }
void BM_KeyLookupIndexed(benchmark::State& state) { Lookups(state, true); }

}  // namespace

BENCHMARK(BM_KeyLookupSequential)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeyLookupIndexed)->Unit(benchmark::kMillisecond);
