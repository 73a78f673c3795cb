// What the kernel runs of the layers above it (menus, scan engine), handed over at start-up.
#pragma once

#include "platform/types/types.h"

struct CCD_SETTING_A;
struct CCD_SETTING_B;
struct IMAGER_SETTING;

// Set once by the terminal's start-up before any task starts; an entry left empty does nothing
// (and its Upper_ call answers 0 or nothing).
struct KernelUpperLayers {
    void (*applicationMain)() = nullptr;  // one pass of the application task: the main menu
    void (*scanBootInit)() = nullptr;     // the scan engine's part of device start-up
    int (*ccdScanStep)() = nullptr;       // one pass of the scanner task with the CCD engine
    void (*imagerStep)() = nullptr;       // one pass of the scanner task with the imager
    void (*scanIdleTick)() = nullptr;     // the reader's idle timer, from the device poll task
    void (*testClockTick)() = nullptr;    // the test programs' clock lines, from housekeeping

    // The scan engine's view of the reader records in the settings, and its factory defaults.
    void (*ccdRecords)(CCD_SETTING_A* current, CCD_SETTING_B* currentB, CCD_SETTING_A* image,
                       CCD_SETTING_B* imageB) = nullptr;
    void (*imagerRecords)(IMAGER_SETTING* live, IMAGER_SETTING* edit) = nullptr;
    int (*ccdDefaults)() = nullptr;
    int (*imagerDefaults)() = nullptr;
    int (*scannerVersion)(char* out) = nullptr;

    // The menus' texts of the user's language.
    const char* (*menuTextSlot)(int slot) = nullptr;
    void (*menuTextLoad)(DWORD lcid) = nullptr;
    void (*menuTextApplyLanguage)(DWORD lcid) = nullptr;
    // The boot dispatcher's state: the boot mode (1 user menu .. 5 inspection) and whether the
    // application runs; and the menus' "remote setup allowed" flag.
    int (*bootMode)() = nullptr;
    int (*appStarted)() = nullptr;
    int (*remoteSetupAllowed)() = nullptr;
};

void Kernel_SetUpperLayers(const KernelUpperLayers& layers);
const KernelUpperLayers& Kernel_UpperLayers();

// The boot modes the kernel tells apart (the boot dispatcher's numbers).
inline constexpr int kUpperBootRunInTest = 4;
inline constexpr int kUpperBootInspection = 5;

// The calls the kernel makes through the hand-over.
void Upper_CcdRecords(CCD_SETTING_A* current, CCD_SETTING_B* currentB, CCD_SETTING_A* image, CCD_SETTING_B* imageB);
void Upper_ImagerRecords(IMAGER_SETTING* live, IMAGER_SETTING* edit);
int Upper_CcdDefaults();
int Upper_ImagerDefaults();
int Upper_ScannerVersion(char* out);
const char* Upper_MenuTextSlot(int slot);  // nullptr when there is none
void Upper_MenuTextLoad(DWORD lcid);
void Upper_MenuTextApplyLanguage(DWORD lcid);
int Upper_BootMode();
int Upper_AppStarted();
int Upper_RemoteSetupAllowed();
