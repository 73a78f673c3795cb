// The three FAT volumes: their block devices over the disk layer, mounting, formatting and sizes.
#include "terminal/kernel/storage/volumes.h"

#include <array>

#include "terminal/kernel/boot/kernel_reset.h"
#include "terminal/kernel/storage/disk_layer.h"
#include "terminal/kernel/storage/file_pool.h"
#include "terminal/kernel/storage/volume_internal.h"

void Fat_InstallPcCopyFiles();

namespace {

// The FAT module's view of one drive of the disk layer.
class DriveDevice : public fat::BlockDevice {
public:
    explicit DriveDevice(int drive) : drive_(drive) {}

    BYTE Initialize() override { return Disk_Initialize(drive_); }
    BYTE Status() override { return Disk_Status(drive_); }
    fat::DiskResult Read(DWORD sector, UINT count, std::span<BYTE> buffer) override
    {
        // The disk layer gets a bare pointer without a length, so the span is checked here. The
        // product is taken in size_t so that a large count does not wrap.
        if (buffer.size() < size_t{count} * kDiskSectorSize) return fat::DiskResult::ParameterError;
        return Result(Disk_Read(drive_, buffer.data(), sector, count));
    }
    fat::DiskResult Write(DWORD sector, UINT count, std::span<const BYTE> buffer) override
    {
        if (buffer.size() < size_t{count} * kDiskSectorSize) return fat::DiskResult::ParameterError;
        return Result(Disk_Write(drive_, buffer.data(), sector, count));
    }
    fat::DiskResult Control(fat::ControlCode code, DWORD& value) override
    {
        // The code is passed on by number, so the values of fat::ControlCode must agree with the
        // disk layer's control codes.
        return Result(Disk_Ioctl(drive_, static_cast<BYTE>(code), &value));
    }
    fat::DiskResult WriteFolderCluster(DWORD sector, UINT count, std::span<const BYTE> buffer) override
    {
        if (buffer.size() < size_t{count} * kDiskSectorSize) return fat::DiskResult::ParameterError;
        return Result(Disk_WriteFolder(drive_, buffer.data(), sector, count));
    }
    DWORD Timestamp() override { return Fat_GetTimestamp(); }

private:
    // A plain cast: the disk layer's results and fat::DiskResult must keep the same numbering.
    static fat::DiskResult Result(int r) { return static_cast<fat::DiskResult>(r); }
    int drive_;
};

// Indexed by volume number, so the order must follow the drive numbers. The devices have static
// lifetime because mounting hands them to the volumes.
std::array<DriveDevice, kFatVolumes> devices{DriveDevice{kDriveC}, DriveDevice{kDriveD}, DriveDevice{kDriveE}};
std::array<fat::Volume, kFatVolumes> volumes;

void ResetVolumes()
{
    for (fat::Volume& v : volumes) v = fat::Volume{};
}


// The standard folders that formatting makes, as volume paths.
constexpr const char* kFoldersC[] = {"0:/Data"};
constexpr const char* kFoldersD[] = {"1:/Program", "1:/Fonts", "1:/Lookup"};

bool CardMissing(int volume)
{
    return volume == kDriveE && !Disk_SdCardPresent();
}

// Kilobytes of a number of clusters.
DWORD ClusterKB(const fat::Geometry& g, DWORD clusters)
{
    // Multiplies in 64 bits before halving 512-byte units into kilobytes. With 512-byte sectors, 8
    // to a cluster, 1000 clusters give 1000 * 8 * 1 / 2 = 4000 KB; an odd number of units rounds
    // down.
    return static_cast<DWORD>(uint64_t{clusters} * g.sectorsPerCluster * (g.sectorSize / 512) / 2);
}

// Reads the free count and the geometry under one lock, so both describe the same state. The count
// comes first because it mounts the volume. The outputs are to be used only when this returns
// true.
bool Sizes(int volume, fat::Geometry& geometry, DWORD& freeClusters)
{
    if (!Fat_ValidVolume(volume) || CardMissing(volume)) return false;
    VolumeOperation op(volume);
    return fat::GetFree(op.Volume(), freeClusters) == fat::Result::Ok &&
           fat::GetGeometry(op.Volume(), geometry) == fat::Result::Ok;
}

}  // namespace

// The index is not checked here; callers pass a number that Fat_ValidVolume has accepted.
fat::Volume& Fat_ModuleVolume(int volume)
{
    return volumes[static_cast<size_t>(volume)];
}

bool Fat_ValidVolume(int volume)
{
    return volume >= 0 && volume < kFatVolumes;
}

// The guard member is built before the body runs, so D:'s gathered range is written with the lock
// already held.
VolumeOperation::VolumeOperation(int volume) : volume_(volume), lock_(volume)
{
    if (volume_ == kDriveD) Disk_FlushGatherD();
}

// The body runs before the guard member is destroyed, so this second write still happens under the
// lock.
VolumeOperation::~VolumeOperation()
{
    if (volume_ == kDriveD) Disk_FlushGatherD();
}

// Frees the locks whoever holds them, so it belongs to start-up, before any volume operation is
// running.
int Fat_ResetPool()
{
    Fat_ClearVolumeLocks();
    FilePool_Reset();
    Disk_ResetD();
    return 1;
}

int Fat_MountAll()
{
    Disk_InitAll();
    bool mounted = true;
    for (int v = 0; v < kFatVolumes; ++v) {
        Disk_Initialize(v);
        VolumeOperation op(v);
        // A failed mount is only remembered: the remaining volumes are still tried, and the PC
        // copy files are installed in either case.
        if (fat::Mount(op.Volume(), devices[static_cast<size_t>(v)], v) != fat::Result::Ok) mounted = false;
    }
    Fat_InstallPcCopyFiles();
    return mounted ? 1 : 0;
}

int Fat_VolumeReady(int volume)
{
    // The number and the card are checked before the lock is taken, so a missing card answers
    // without waiting for another task.
    if (!Fat_ValidVolume(volume) || CardMissing(volume)) return 0;
    VolumeOperation op(volume);
    DWORD freeClusters = 0;
    return fat::GetFree(op.Volume(), freeClusters) == fat::Result::Ok ? 1 : 0;
}

// The lock is held from the open-file check to the last folder. Formatting E: adds no folders.
int Fat_FormatVolume(int volume)
{
    if (!Fat_ValidVolume(volume) || CardMissing(volume)) return 0;
    VolumeOperation op(volume);
    // Checked under the lock, so no file of the volume can be opened in between.
    if (FilePool_VolumeHasOpenFile(volume)) return 0;
    if (fat::Format(op.Volume()) != fat::Result::Ok) return 0;
    if (volume == kDriveC) {
        for (const char* folder : kFoldersC) fat::MkDir(op.Volume(), folder);
    } else if (volume == kDriveD) {
        for (const char* folder : kFoldersD) fat::MkDir(op.Volume(), folder);
    }
    return 1;
}

DWORD Fat_TotalSizeKB(int volume)
{
    fat::Geometry g;
    DWORD freeClusters = 0;
    return Sizes(volume, g, freeClusters) ? ClusterKB(g, g.clusterCount) : 0;
}

DWORD Fat_UsedSizeKB(int volume)
{
    fat::Geometry g;
    DWORD freeClusters = 0;
    if (!Sizes(volume, g, freeClusters)) return 0;
    // Both terms are rounded down separately and then subtracted, so used plus free gives the
    // total exactly when the volume has not changed between the calls.
    return ClusterKB(g, g.clusterCount) - ClusterKB(g, freeClusters);
}

DWORD Fat_FreeSizeKB(int volume)
{
    fat::Geometry g;
    DWORD freeClusters = 0;
    return Sizes(volume, g, freeClusters) ? ClusterKB(g, freeClusters) : 0;
}

DWORD Fat_FreeSizeKBByLetter(char letter)
{
    // The letter is passed as a path of one character; a negative result means that it names no
    // volume, and the size is then 0.
    const int volume = Fat_VolumeOfPath(std::string_view(&letter, 1));
    return volume < 0 ? 0 : Fat_FreeSizeKB(volume);
}

int Fat_VolumeHasOpenFile(int volume, char letter)
{
    // A letter other than 0 replaces the number, even a valid one. The check below comes
    // afterwards, so it also catches a letter that names no volume.
    if (letter != 0) volume = Fat_VolumeOfPath(std::string_view(&letter, 1));
    if (!Fat_ValidVolume(volume)) return 0;
    return FilePool_VolumeHasOpenFile(volume) ? 1 : 0;
}

int Fat_AllFilesOpen()
{
    return FilePool_AllInUse() ? 1 : 0;
}

void Volumes_ResetGlobals()
{
    ResetVolumes();
}
