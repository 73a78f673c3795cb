// The test of a digit key on the terminal keypad, in every keypad mode: the digit and the
// letters or signs that share its key, each compared with Temp1$.
#pragma once

#include <string>

// "Temp1$ = \"2\" OR Temp1$ = \"A\" OR ..." for digit 0 to 9.
std::string KeyTestCondition(int digit);
