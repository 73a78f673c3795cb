// Character classes of the tokeniser: seven-bit codes only, bytes 0x80..0xFF belong to none.
#pragma once

// Sorts character codes by plain range tests that ignore the locale, building the wider classes
// from the narrower ones. The classes overlap: 9 to 13, tab to carriage return, count as both
// space and control. A negative int, as from a signed char, matches none.
inline bool bas_is_upper(int c) { return c >= 'A' && c <= 'Z'; }
inline bool bas_is_lower(int c) { return c >= 'a' && c <= 'z'; }
inline bool bas_is_letter(int c) { return bas_is_upper(c) || bas_is_lower(c); }
inline bool bas_is_digit(int c) { return c >= '0' && c <= '9'; }
inline bool bas_is_hex(int c) { return bas_is_digit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }
inline bool bas_is_alnum(int c) { return bas_is_letter(c) || bas_is_digit(c); }
inline bool bas_is_ident_start(int c) { return bas_is_letter(c) || c == '_' || c == '`'; }
inline bool bas_is_ident_char(int c) { return bas_is_alnum(c) || c == '_' || c == '`'; }
inline bool bas_is_space(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
inline bool bas_is_control(int c) { return (c >= 0 && c < 0x20) || c == 0x7F; }
