// The "Scan set init." notice in kernel text block 19 while reader factory settings are restored.
#pragma once

void Scan_ShowResetNotice();
void Scan_HideResetNotice();
