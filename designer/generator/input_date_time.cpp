// Writes the value of a Date & Time input: the terminal's date and time in one of the
// formats the Input Setup dialog offers.
#include "designer/generator/input_blocks.h"
#include "designer/generator/input_messages.h"

#include <array>
#include <string>
#include <string_view>

namespace {

// In the order of the dialog's list; the index is stored in the action.
constexpr std::array<std::string_view, 29> kFormats = {
    "mm/dd/yyyy HH:MM", "mm/dd/yyyy HH:MM:SS", "dd/mm/yyyy HH:MM", "dd/mm/yyyy HH:MM:SS",
    "yyyy/mm/dd HH:MM", "yyyy/mm/dd HH:MM:SS", "mm-dd-yyyy HH:MM", "mm-dd-yyyy HH:MM:SS",
    "dd-mm-yyyy HH:MM", "dd-mm-yyyy HH:MM:SS", "yyyy-mm-dd HH:MM", "yyyy-mm-dd HH:MM:SS",
    "mm.dd.yyyy HH:MM", "mm.dd.yyyy HH:MM:SS", "dd.mm.yyyy HH:MM", "dd.mm.yyyy HH:MM:SS",
    "yyyy.mm.dd HH:MM", "yyyy.mm.dd HH:MM:SS", "mm/dd/yyyy",          "dd/mm/yyyy",
    "yyyy/mm/dd",       "mm-dd-yyyy",          "dd-mm-yyyy",          "yyyy-mm-dd",
    "mm.dd.yyyy",       "dd.mm.yyyy",          "yyyy.mm.dd",          "HH:MM",
    "HH:MM:SS"};

struct Element {
    std::string_view name;
    std::string_view piece;  // Date$ holds yyyymmdd, Time$ HHMMSS
};
constexpr std::array<Element, 6> kElements = {{{"yyyy", "MID$(Date$,1,4)"},
                                               {"mm", "MID$(Date$,5,2)"},
                                               {"dd", "MID$(Date$,7,2)"},
                                               {"HH", "MID$(Time$,1,2)"},
                                               {"MM", "MID$(Time$,3,2)"},
                                               {"SS", "MID$(Time$,5,2)"}}};

// The expression of a format: each element by its piece, each separator as a one-character
// literal, joined by " + ".
std::string expression(std::string_view format)
{
    std::string text;
    auto join = [&text](std::string_view part) {
        if (!text.empty()) text += " + ";
        text += part;
    };
    while (!format.empty()) {
        bool matched = false;
        for (const Element& element : kElements) {
            if (format.starts_with(element.name)) {
                join(element.piece);
                format.remove_prefix(element.name.size());
                matched = true;
                break;
            }
        }
        if (!matched) {
            join(std::string("\"") + format.front() + "\"");
            format.remove_prefix(1);
        }
    }
    return text;
}

}  // namespace

ActionResult WriteDateTimeValue(FormContext& fc, int n, const CFormAction& action)
{
    if (action.m_nDateTimeFormat >= kFormats.size()) {
        fc.build.ErrorF(genmsg::kDateTimeFormatFormat, fc.Name().GetString(), n, action.m_nDateTimeFormat);
        return ActionResult::Stopped;
    }
    fc.out.Line("Date$ = DATE$");
    fc.out.Line("Time$ = TIME$");
    fc.out.LineF("Qel_Input$ = %s", expression(kFormats[action.m_nDateTimeFormat]).c_str());
    fc.out.Line("Qel_Prompt$ = \"\"");
    return ActionResult::Written;
}
