// The kernel calls the interpreter makes: keypad, key ring, kernel API, record database, PC link.
#pragma once

#include "terminal/kernel/comms/remote_link.h"
#include "terminal/kernel/database/dbms.h"
#include "terminal/kernel/display/kernel_api.h"
#include "terminal/kernel/display/keypad.h"

// The character code of a programmable key's own text, passed through like a plain character.
inline constexpr int kKeyPKeyChar = 596;
