// What the kernel's tasks run of the layers above it (menus, scan engine), handed over at start-up.
#pragma once

// Set once by the terminal's start-up before any task starts; an entry left empty does nothing.
struct KernelUpperLayers {
    void (*applicationMain)() = nullptr;  // one pass of the application task: the main menu
    void (*scanBootInit)() = nullptr;     // the scan engine's part of device start-up
    int (*ccdScanStep)() = nullptr;       // one pass of the scanner task with the CCD engine
    void (*imagerStep)() = nullptr;       // one pass of the scanner task with the imager
    void (*scanIdleTick)() = nullptr;     // the reader's idle timer, from the device poll task
    void (*testClockTick)() = nullptr;    // the test programs' clock lines, from housekeeping
};

void Kernel_SetUpperLayers(const KernelUpperLayers& layers);
const KernelUpperLayers& Kernel_UpperLayers();
