// Placeholder until the identity record lands: answers with the default identity.
#include "terminal/kernel/boot/identity.h"

void Ident_SetDefaults() {}
char Ident_GetScannerEngine() { return '0'; }
char Ident_GetRadioOption() { return '2'; }
const char* Ident_GetSerialNumber() { return "12345678"; }
