// The three-line notice shown while the reader's factory settings are written.
#include "terminal/scan/scan_notice.h"

#include "terminal/kernel/display/text_blocks.h"
#include "terminal/kernel/display/text_output.h"
#include "terminal/menus/menu_texts.h"

namespace {

constexpr int kNoticeBlock = 19;
constexpr int kNoticeRows = 3;
// Menu text slots 0..2: "Scan set init.", "Please wait.", "Don't power off."
constexpr int kFirstNoticeSlot = 0;

}  // namespace

void Scan_ShowResetNotice()
{
    TextBlock_SysDefine(kNoticeBlock, 0, kBlockModeReverse, nullptr, 20, kNoticeRows, 0, 48);
    TextBlock_SysSet(kNoticeBlock, 1);
    Lcd_ClearScreen();
    for (int row = 0; row < kNoticeRows; ++row) {
        Lcd_GotoXY(0, row);
        TextBlock_PrintCentred(MenuText_Slot(kFirstNoticeSlot + row));
    }
}

void Scan_HideResetNotice() { TextBlock_SysReset(kNoticeBlock); }
