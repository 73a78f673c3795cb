// The reader settings sheet of the Startup dialog's "..." button.
#pragma once

#include "designer/project/reader_settings.h"

// Runs the sheet over the working blocks: reader type 1 the 1D pages, 2 the 2D pages, any
// other none. Pages that were shown write into the blocks on OK; Cancel writes nothing.
void RunReaderSettingsSheet(DWORD readerType, Reader1DSettings& reader1D, Reader2DSettings& reader2D);
