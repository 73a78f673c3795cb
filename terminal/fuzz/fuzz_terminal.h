// The headless terminal the terminal fuzz targets run in, set up as the interpreter's tests set
// it up: every global record at its start value, the heap empty, the drives formatted.
#pragma once

// Once per process: formatting the drives takes long enough to dominate every input.
void FuzzTerminal_Start();
// Before each input: the settings and the display as a program finds them when it starts.
void FuzzTerminal_Tidy();
