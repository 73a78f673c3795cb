// Data exchange between controls and members, with the standard checks.
#include "platform/ui/dialog.h"

#include "platform/ui/ui_messages.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {

// A whole number that fits the range, surrounded by blanks at most.
bool parseInteger(const CString& text, long long minValue, long long maxValue, long long& value)
{
    // Works on a copy. strtoll skips leading blanks by itself but stops at trailing ones, which
    // the end test below would reject.
    CString trimmed = text;
    trimmed.Trim();
    // strtoll turns empty text into 0 without an error, so it needs a test of its own.
    if (trimmed.IsEmpty()) return false;
    // strtoll sets errno on overflow but does not clear it, and a stale value would reject a good
    // number.
    errno = 0;
    char* end = nullptr;
    const long long parsed = std::strtoll(trimmed.GetString(), &end, 10);
    if (errno != 0 || *end != '\0' || parsed < minValue || parsed > maxValue) return false;
    value = parsed;
    return true;
}

// long long holds the ranges of both int and DWORD, so the limits are tested before the narrowing
// cast: 4294967295 passes for a DWORD and fails for an int, -1 the other way round. On failure
// value keeps what it had.
template <typename Int>
void exchangeInteger(CDataExchange& dx, int id, Int& value, long long minValue, long long maxValue)
{
    if (dx.failed()) return;
    dx.setLastControl(id);
    CDlgItem item = dx.dialog().GetDlgItem(id);
    if (!dx.saving()) {
        CString text;
        text.Format("%lld", static_cast<long long>(value));
        item.SetWindowText(text);
        return;
    }
    long long parsed = 0;
    if (!parseInteger(item.GetWindowText(), minValue, maxValue, parsed)) {
        dx.Fail(platform::ui::msg::kEnterInteger);
        return;
    }
    value = static_cast<Int>(parsed);
}

}  // namespace

// Only the first failure of an exchange speaks. The other functions here test failed() first and
// then do nothing, but members saved before the failure keep their new values. The focus moves
// after the message box has closed and returned.
void CDataExchange::Fail(const CString& message)
{
    if (m_bFailed) return;
    m_bFailed = true;
    AfxMessageBox(message, MB_ICONWARNING);
    m_dialog.GetDlgItem(m_lastControl).SetFocus();
}

void DDX_Text(CDataExchange& dx, int id, CString& value)
{
    if (dx.failed()) return;
    dx.setLastControl(id);
    CDlgItem item = dx.dialog().GetDlgItem(id);
    if (dx.saving()) value = item.GetWindowText();
    else item.SetWindowText(value);
}

void DDX_Text(CDataExchange& dx, int id, int& value) { exchangeInteger(dx, id, value, INT_MIN, INT_MAX); }

void DDX_Text(CDataExchange& dx, int id, DWORD& value) { exchangeInteger(dx, id, value, 0, UINT32_MAX); }

void DDX_Check(CDataExchange& dx, int id, int& value)
{
    if (dx.failed()) return;
    dx.setLastControl(id);
    CDlgItem item = dx.dialog().GetDlgItem(id);
    if (dx.saving()) value = item.GetCheck();
    else item.SetCheck(value);
}

// value is a position counted from 0 within the group, not a control id: with radios 10, 11 and 12
// and 11 checked, saving gives 1. No checked radio gives -1. id has to be the group's first radio,
// since RadioGroup collects from there on.
void DDX_Radio(CDataExchange& dx, int id, int& value)
{
    if (dx.failed()) return;
    dx.setLastControl(id);
    const std::vector<int> group = dx.dialog().RadioGroup(id);
    if (dx.saving()) {
        value = -1;
        for (size_t i = 0; i < group.size(); ++i)
            if (dx.dialog().GetDlgItem(group[i]).GetCheck()) value = static_cast<int>(i);
        return;
    }
    for (size_t i = 0; i < group.size(); ++i) dx.dialog().GetDlgItem(group[i]).SetCheck(static_cast<int>(i) == value);
}

void DDX_CBIndex(CDataExchange& dx, int id, int& value)
{
    if (dx.failed()) return;
    dx.setLastControl(id);
    CDlgItem item = dx.dialog().GetDlgItem(id);
    if (dx.saving()) value = item.GetCurSel();
    else item.SetCurSel(value);
}

void DDX_LBIndex(CDataExchange& dx, int id, int& value) { DDX_CBIndex(dx, id, value); }

// Has no id of its own, so a failure puts the focus on the control exchanged last. It therefore
// has to follow directly after the DDX call of its value.
void DDV_MaxChars(CDataExchange& dx, const CString& value, int maxChars)
{
    if (dx.failed() || !dx.saving() || value.GetLength() <= maxChars) return;
    CString text;
    text.Format(platform::ui::msg::kEnterAtMostCharsFormat, maxChars);
    dx.Fail(text);
}

// Both limits are allowed values. They are tested on saving only, so a member outside them is
// still shown.
void DDV_MinMaxInt(CDataExchange& dx, int value, int minValue, int maxValue)
{
    if (dx.failed() || !dx.saving() || (value >= minValue && value <= maxValue)) return;
    CString text;
    text.Format(platform::ui::msg::kEnterIntegerBetweenFormat, minValue, maxValue);
    dx.Fail(text);
}

void DDV_MinMaxUInt(CDataExchange& dx, DWORD value, DWORD minValue, DWORD maxValue)
{
    if (dx.failed() || !dx.saving() || (value >= minValue && value <= maxValue)) return;
    CString text;
    text.Format(platform::ui::msg::kEnterUIntBetweenFormat, minValue, maxValue);
    dx.Fail(text);
}
