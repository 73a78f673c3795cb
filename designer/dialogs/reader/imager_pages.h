// The pages of the 2D (imager) reader settings sheet, in sheet order: the Setup page, then
// the symbology pages; each edits one run of words of the 2D block.
#pragma once

#include "designer/dialogs/reader/reader_page.h"

#include <span>

std::span<const ReaderPageRow> ImagerReaderPages();
