// The pages of the 1D (CCD) reader settings sheet, in sheet order: the Setup page, then one
// page per symbology record of the 1D block.
#pragma once

#include "designer/dialogs/reader/reader_page.h"

#include <span>

std::span<const ReaderPageRow> CcdReaderPages();
