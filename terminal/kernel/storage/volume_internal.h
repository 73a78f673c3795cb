// What the volume layer's files share: the module's volume objects and the operation guard.
#pragma once

#include "terminal/kernel/storage/fat/fat.h"
#include "terminal/kernel/storage/volume_lock.h"

fat::Volume& Fat_ModuleVolume(int volume);
bool Fat_ValidVolume(int volume);

// One volume operation: waits for a power-off to end, takes the volume's lock, and writes D:'s
// gathered range before the work and again after it.
class VolumeOperation {
public:
    explicit VolumeOperation(int volume);
    ~VolumeOperation();
    VolumeOperation(const VolumeOperation&) = delete;
    VolumeOperation& operator=(const VolumeOperation&) = delete;

    fat::Volume& Volume() { return Fat_ModuleVolume(volume_); }

private:
    int volume_;
    VolumeLockGuard lock_;
};
