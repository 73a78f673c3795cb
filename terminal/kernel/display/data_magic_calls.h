// The Rodu Duvor run that line input makes, until the Rodu Duvor module declares it.
#pragma once

// Edits data in place by the named profile (at most 2047 characters): 1 applied, -10 no setup
// loaded, -11 no such profile, -12 no rule applies.
int Kernel_DataMagic_Run(const char* profile, int checkCodeType, short codeType, char* data);
