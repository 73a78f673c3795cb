// Throughput of the FAT module: a 1 MiB file written and read on a formatted in-memory C: drive.
#include "terminal/kernel/storage/fat/fat.h"
#include "terminal/kernel/storage/fat/memory_device.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

// Times writing and reading one file in chunks whose size is the benchmark's argument: 512 bytes,
// 4096 bytes or the whole file at once. Both benchmarks work on a drive object that holds the
// device, the volume mounted on it and the data to write. The write benchmark repeats the whole
// open, write and close cycle in its timed loop, while the read benchmark writes the file once
// beforehand and times only reading it back.
constexpr size_t kFileSize = 1 << 20;

struct Drive {
    fat::MemoryBlockDevice device{32768, 512, 128};
    fat::Volume volume;
    std::vector<BYTE> data = std::vector<BYTE>(kFileSize);

    Drive()
    {
        // The bytes run 7, 138, 13 (269 less 256) and so on, repeating every 256 bytes.
        for (size_t i = 0; i < data.size(); ++i)
            data[i] = static_cast<BYTE>(i * 131 + 7);
        // Format is given only the volume, so Mount has to tie the volume to the device first.
        fat::Mount(volume, device);
        fat::Format(volume);
    }

    bool WriteFile(size_t chunk)
    {
        fat::File f;
        if (fat::Open(volume, f, "/DATA.BIN", fat::kModeWrite | fat::kModeCreateAlways) != fat::Result::Ok)
            return false;
        for (size_t at = 0; at < data.size(); at += chunk) {
            UINT n = 0;
            // The last chunk is cut to what is left; the registered sizes all divide 1 MiB evenly,
            // so there it is a full one.
            const size_t len = std::min(chunk, data.size() - at);
            if (fat::Write(f, std::span(data).subspan(at, len), n) != fat::Result::Ok || n != len)
                return false;
        }
        return fat::Close(f) == fat::Result::Ok;
    }
};

void BM_FatWrite1MiB(benchmark::State& state)
{
    Drive drive;
    const size_t chunk = static_cast<size_t>(state.range(0));
    for (auto _ : state)
        if (!drive.WriteFile(chunk))
            state.SkipWithError("write failed");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFileSize));
}
BENCHMARK(BM_FatWrite1MiB)->Arg(512)->Arg(4096)->Arg(kFileSize);

void BM_FatRead1MiB(benchmark::State& state)
{
    Drive drive;
    if (!drive.WriteFile(kFileSize)) {
        state.SkipWithError("write failed");
        return;
    }
    const size_t chunk = static_cast<size_t>(state.range(0));
    std::vector<BYTE> out(chunk);
    for (auto _ : state) {
        fat::File f;
        fat::Open(drive.volume, f, "/DATA.BIN", fat::kModeRead);
        size_t total = 0;
        UINT n = 0;
        // A read shorter than the chunk ends the loop. With a chunk of 1 MiB the first read fills
        // it, so a second one that returns 0 is needed to stop.
        do {
            fat::Read(f, out, n);
            total += n;
        } while (n == chunk);
        fat::Close(f);
        if (total != kFileSize)
            state.SkipWithError("short read");
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFileSize));
}
BENCHMARK(BM_FatRead1MiB)->Arg(512)->Arg(4096)->Arg(kFileSize);

} // namespace
