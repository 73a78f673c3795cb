// The device interface: what the device window serves to the terminal runtime in place of a board.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

// Formats into a 256-byte text (longer texts are cut) and shows it in a modal box captioned "Tervane".
void DebugMessageBox(const char* format, ...) __attribute__((format(printf, 1, 2)));

// LEDs: which 1 left, 2 middle, 3 right; state is the frame 0..4 of the LED's strip.
void SimDevice_LED(int which, int state);

// LCD: 160 x 160 pixels, colour 0x00BBGGRR; nothing shows until the refresh.
void SimDevice_LCD_SetPixelIndex(int x, int y, int colour);
// count pixels of row y from x on, colours[i] at x + i; the part outside the screen is ignored.
// One call for a run, so a changed row costs the runtime one call instead of one a pixel.
void SimDevice_LCD_SetPixelRun(int x, int y, const unsigned int* colours, int count);
unsigned int SimDevice_LCD_GetPixelIndex(int x, int y);
void SimDevice_LCD_Reflash(void);

// The next key scan word (every bit set but the pressed key's); 0xFFFFFFFF when none waits.
unsigned int SimDevice_Keypad_GetScanKey(void);
// The key scan word of the keys held while Power was pressed (0xFFFFFFFF when none).
unsigned int SimDevice_Keypad_GetPowerOnKeys(void);

// The Scan button's action: the barcode entry, when the runtime's scanner is open.
void SimDevice_Scan(void);

// Vibration for t x 10 ms (plus 100 ms); stop at the next shake tick.
void SimDevice_Shake(int t);
void SimDevice_ShakeStop(void);

// Task emulation: one thread per task, found by its priority.
void SimDevice_OSTaskCreate(void* task, void* pdata, void* ptos, int prio);
int SimDevice_OSTaskSuspend(int prio);
int SimDevice_OSTaskResume(int prio);
int SimDevice_OSTaskDel(int prio);
int SimDevice_OSTimeDlyHMSM(int hours, int minutes, int seconds, int ms);
void SimDevice_OSTimeDly(int ms);

// The PC serial port of the device window (1..4).
int SimDevice_OpenCOM_Port(int n);
unsigned long SimDevice_SDK_WriteFile(unsigned char* data, unsigned long n);
unsigned long SimDevice_SDK_ReadFile(unsigned char* data, unsigned long n);
void SimDevice_CloseCOM_Port(void);

// Threads cannot be suspended or ended from outside on Linux, so a task stops cooperatively:
// it parks at its next device-interface call or delay while suspended, and a deleted task's
// call returns at once so that its body can end.

// 1 when the calling task has been deleted (or the terminal is stopping) and must end now;
// always 0 while the task holds parking (a volume lock) and outside task threads.
int SimDevice_OSTaskEnding(void);

// hold != 0 takes, hold == 0 releases one hold of the calling task; while any hold is taken
// the task is neither parked nor told to end (it holds a volume lock that others wait for).
void SimDevice_OSTaskHoldParking(int hold);

#ifdef __cplusplus
}
#endif
