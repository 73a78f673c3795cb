// Input and text helpers of the remote and linking port settings screens.
#pragma once

#include <cstddef>
#include <span>

// The text of a slot of the menu text table.
const char* PortText(int slot);
// Clears the screen and prints the title slot on row 0.
void PortScreen_Begin(int titleSlot);
// How a text input ended.
enum class Typed { Text, Empty, Escape };
// Reads a line with the scanf text format (e.g. "%16s") at (0, row) into out (empty unless Text).
// With a password character the echo is masked with it.
Typed PortScreen_ReadText(int row, const char* format, std::span<char> out, char password = 0);
// The same; true when something was typed.
bool PortScreen_AskText(int row, const char* format, std::span<char> out, char password = 0);
// Reads a number with the format (e.g. "%2d"); true when one was typed.
bool PortScreen_AskNumber(int row, const char* format, int& value);
// A stored text at the row: as it is, or eight '*' when masked and not empty.
void PortScreen_ShowField(int row, const char* text, size_t width, bool masked = false);
// A message at (column, row), then a key wait.
void PortScreen_Message(int column, int row, const char* text);
// Copies text into a fixed field, cut to leave its terminator, the rest zeroed.
void PortScreen_SetField(std::span<char> field, const char* text);
