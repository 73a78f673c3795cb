// The USB device: open flag, string descriptors and the receive buffer; no transfers.
#pragma once

#include <span>
#include <string_view>

#include "platform/types/types.h"

void Usb_Open();
void Usb_Close();
BOOL Usb_IsOpen();
// 0: nothing is ever transferred.
int Usb_Read(BYTE* buffer, int n);
int Usb_Write(const BYTE* buffer, int n);
void Usb_Flush();
void Usb_SuspendHook();
void Usb_ResumeHook();

void BuildUsbStringDescriptors();
std::span<const BYTE> Usb_ProductDescriptor();
std::span<const BYTE> Usb_SerialDescriptor();

// The 7-character model name for the scanner engine and radio option characters; empty when unknown.
std::string_view Usb_ModelName(char engine, char radio);
