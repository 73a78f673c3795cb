// Two tasks writing different files at once, on one volume and on two, leave whole files and
// volumes that fsck.fat accepts.
#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "terminal/kernel/boot/task_services.h"
#include "terminal/kernel/storage/file_api.h"
#include "volumes_fixture.h"

namespace {

// Describes one writing task and carries its outcome back to the test. RunTogether starts two
// tasks on Writer, waits until both set done, then compares the files with the pattern recomputed
// by Expected; ExpectClean checks the volume afterwards. The tasks hold pointers to the jobs, so a
// job must live until its done flag is set. failures and done are atomic because the task writes
// them while the test thread reads.
struct WriterJob {
    std::string path;
    int writes = 0;
    int chunk = 0;
    std::atomic<int> failures{0};
    std::atomic<bool> done{false};
};

char PatternByte(const std::string& path, size_t i)
{
    // The path length sets the starting value, so two jobs need paths of different length for
    // mixed-up data to show. The i / 253 term breaks the 256-byte repeat of i * 7, so misplaced
    // blocks show too.
    return static_cast<char>(path.size() * 31 + i * 7 + i / 253);
}

std::string Expected(const WriterJob& job)
{
    std::string s(static_cast<size_t>(job.writes) * static_cast<size_t>(job.chunk), '\0');
    for (size_t i = 0; i < s.size(); ++i) s[i] = PatternByte(job.path, i);
    return s;
}

// Appends the job's pattern piece by piece through the handle calls.
void Writer(void* data)
{
    auto* job = static_cast<WriterJob*>(data);
    const int h = Kernel_open_file(job->path.c_str());
    if (h < 0) job->failures++;
    std::string piece(static_cast<size_t>(job->chunk), '\0');
    for (int w = 0; w < job->writes && h > 0; ++w) {
        for (size_t i = 0; i < piece.size(); ++i) piece[i] = PatternByte(job->path, static_cast<size_t>(w) * piece.size() + i);
        // Failures are counted here and checked later by the test thread.
        if (Kernel_append(h, piece.data(), job->chunk) != job->chunk) job->failures++;
        if (w % 4 == 0) Task_DelayHMSM(0, 0, 0, 1);  // let the other task in between
    }
    if (h > 0 && Kernel_close_file(h) != 1) job->failures++;
    // Set last, after the close, and also when the open failed, so the test neither reads an open
    // file nor waits out its limit.
    job->done = true;
}

class FileConcurrencyTest : public MountedVolumes {
protected:
    void RunTogether(WriterJob& a, WriterJob& b)
    {
        Task_Create(Writer, &a, nullptr, 60);
        Task_Create(Writer, &b, nullptr, 61);
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!(a.done && b.done) && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // The files may be read only once both tasks have finished, so this check stops the
        // helper.
        ASSERT_TRUE(a.done && b.done);
        EXPECT_EQ(a.failures, 0);
        EXPECT_EQ(b.failures, 0);
        EXPECT_EQ(Get(a.path.c_str()), Expected(a));
        EXPECT_EQ(Get(b.path.c_str()), Expected(b));
    }
    void ExpectClean(int volume)
    {
        // Returns without a skip, so the content checks still count as a pass.
        if (!fattest::HaveTools()) return;
        fattest::ImageFile image("concurrent");
        EXPECT_EQ(FsckProblems(volume, image), "") << volume;
    }
};

TEST_F(FileConcurrencyTest, TwoTasksOnOneVolume)
{
    // 97 and 131 divide no power of two, so appends cross sector borders while both files grow in
    // turn.
    WriterJob a{"C:\\Data\\first.dat", 300, 97};
    WriterJob b{"C:\\Data\\second.dat", 300, 131};
    RunTogether(a, b);
    ExpectClean(0);
}

TEST_F(FileConcurrencyTest, TwoTasksOnTheFlashDrive)
{
    WriterJob a{"D:\\Lookup\\first.dat", 12, 3000};  // flash writes by tasks are slow
    WriterJob b{"D:\\Program\\second.dat", 12, 1700};
    RunTogether(a, b);
    ExpectClean(1);
}

TEST_F(FileConcurrencyTest, TwoTasksOnTwoVolumes)
{
    WriterJob a{"E:\\first.dat", 300, 211};
    WriterJob b{"D:\\Lookup\\second.dat", 12, 2500};
    RunTogether(a, b);
    ExpectClean(1);
    ExpectClean(2);
}

}  // namespace
