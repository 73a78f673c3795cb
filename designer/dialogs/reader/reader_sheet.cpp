// The reader settings sheet: built anew on each press with one page per row of the reader's
// description table, over the Startup dialog's working block.
#include "designer/dialogs/reader/reader_sheet.h"

#include "designer/dialogs/reader/ccd_pages.h"
#include "designer/dialogs/reader/imager_pages.h"

#include <memory>
#include <vector>

void RunReaderSettingsSheet(DWORD readerType, Reader1DSettings& reader1D, Reader2DSettings& reader2D)
{
    std::span<const ReaderPageRow> rows;
    std::span<BYTE> block;
    if (readerType == 1) {
        rows = CcdReaderPages();
        block = reader1D.m_Bytes;
    } else if (readerType == 2) {
        rows = ImagerReaderPages();
        block = reader2D.m_Bytes;
    } else {
        return;
    }
    std::vector<std::unique_ptr<CReaderPage>> pages;
    CPropertySheet sheet;
    for (const ReaderPageRow& row : rows) {
        pages.push_back(std::make_unique<CReaderPage>(row, block));
        sheet.AddPage(pages.back().get());
    }
    sheet.DoModal();
}
