// Numbers to text in a radix, as the C library's itoa family writes them.
#pragma once

// Radix 2..36, digits above 9 in lower case. A negative value has a minus sign in radix 10 only;
// in any other radix its two's complement bits are written. The buffer must hold the digits and
// the zero byte (at most 66 bytes). Each returns the buffer; a radix outside 2..36 leaves an empty
// text, and a null buffer gives null.
char* Kernel_itoa(int value, char* buffer, int radix);
char* Kernel_ltoa(long value, char* buffer, int radix);
char* Kernel_ultoa(unsigned long value, char* buffer, int radix);
