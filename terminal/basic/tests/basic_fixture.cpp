// Running BASIC programs in tests and showing executable forms.
#include "basic_fixture.h"

#include <cstdio>
#include <cstring>

#include "devicewindow/device/device_state.h"
#include "terminal/basic/basic_errors.h"
#include "terminal/basic/basic_glue.h"
#include "terminal/basic/basic_keywords.h"
#include "terminal/basic/basic_memory.h"
#include "terminal/basic/basic_run.h"
#include "terminal/basic/basic_state.h"
#include "terminal/basic/basic_tokens.h"
#include "terminal/basic/basic_variables.h"
#include "terminal/harness/screen_text.h"
#include "terminal/kernel/boot/heap.h"
#include "terminal/boot/terminal_start.h"
#include "terminal/kernel/display/lcd.h"
#include "terminal/kernel/storage/disk_layer.h"
#include "terminal/kernel/storage/flash.h"
#include "terminal/kernel/storage/settings.h"
#include "terminal/kernel/storage/volumes.h"

namespace {

// The key source and the run-end hook are functions without arguments, so what belongs to one run
// is kept here. RunWith fills these three before it starts the program, AnswerKey counts into the
// first, and CaptureVariables reads the second and writes through the third.
int keyWaits = 0;
std::vector<std::string> wanted;
// Points at RunWith's local result, so it is valid only from there until RunWith sets it back to
// null.
RunResult* current = nullptr;

// Answers every wait at once with Enter, so a report cannot hold up a test, and the count tells
// how many reports were shown.
int AnswerKey()
{
    ++keyWaits;
    return 13;
}

// Ten significant digits hide the rounding of binary fractions and drop trailing zeros: 5.0 reads
// "5" and 1.5 reads "1.5".
std::string Format(double v)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.10g", v);
    return text;
}

// "N%(3)" or "M$(1,2)": the element of a dimensioned array.
bool ReadElement(const std::string& name, std::string& out)
{
    const auto open = name.find('(');
    // The bracket belongs to an array's name in the symbol table, so "N%(3)" is looked up as
    // "N%(", apart from a plain N%.
    const std::string arrayName = name.substr(0, open + 1);
    BasVariable* v = bas_find_variable(arrayName.c_str(), static_cast<int>(arrayName.size()));
    if (!v || !v->value.array) return false;
    const BasArray* a = v->value.array;
    int64_t element = 0;
    int d = 0;
    size_t at = open + 1;
    // Each index is folded in row by row. With sizes 4 and 5, "M$(1,2)" gives 0 * 4 + 1 = 1, then
    // 1 * 5 + 2 = 7. atoi stops at the comma or bracket, and the step past the closing bracket
    // ends the loop.
    while (at < name.size() && d < a->dimensions) {
        const int index = std::atoi(name.c_str() + at);
        element = element * a->size[d] + index;
        ++d;
        at = name.find_first_of(",)", at) + 1;
    }
    if (v->kind == vkind::kIntArray) out = std::to_string(reinterpret_cast<int32_t*>(a->data)[element]);
    else if (v->kind == vkind::kFloatArray) out = Format(reinterpret_cast<double*>(a->data)[element]);
    else {
        const BasString& s = reinterpret_cast<BasString*>(a->data)[element];
        out.assign(s.text, static_cast<size_t>(s.length));
    }
    return true;
}

// Runs as the run-end hook, while the program's variables still exist. A name that is not found is
// left out of the values, which lets a test tell "never assigned" from zero or empty text.
void CaptureVariables()
{
    for (const std::string& name : wanted) {
        std::string value;
        // Two-character names such as "C%" are the static integers, outside the symbol table: '@'
        // is index 0 and 'C' is 3. They have a value even if the program never touched them, so
        // only longer names can turn out absent.
        if (name.size() == 2 && name[1] == '%' && (name[0] == '@' || (name[0] >= 'A' && name[0] <= 'Z'))) {
            value = std::to_string(gBasStatic[name[0] == '@' ? 0 : name[0] - 'A' + 1]);
        } else if (name.find('(') != std::string::npos && name.back() == ')') {
            if (!ReadElement(name, value)) continue;
        } else {
            BasVariable* v = bas_find_variable(name.c_str(), static_cast<int>(name.size()));
            if (!v) continue;
            if (v->kind == vkind::kInt) value = std::to_string(v->value.i);
            else if (v->kind == vkind::kFloat) value = Format(v->value.f);
            else if (v->kind == vkind::kString) value.assign(v->value.s.text, static_cast<size_t>(v->value.s.length));
            else continue;
        }
        current->values[name] = value;
    }
    Lcd_PublishPending();  // the device poll task's part: there is none here
    current->screen = RecogniseScreen([](int x, int y) { return mimbrel::TheDevice().Lcd().Get(x, y); },
                                      Screen_CurrentFont());
}

}  // namespace

void BasicTest::SetUp()
{
    Terminal_StopAndReset();
    Heap_ClearTable();
    Bios_SetBasicDefaults();
    Lcd_ResetDisplay();
    bas_set_key_source(&AnswerKey);
}

void BasicTest::TearDown() { Terminal_StopAndReset(); }

// A failed ASSERT leaves only this function; the calling SetUp carries on after it.
void BasicTest::FormatVolumes()
{
    Flash_Init();
    Fat_ResetPool();
    ASSERT_EQ(Fat_MountAll(), 1);
    Disk_LoadCacheD();
    for (int volume = 0; volume < kFatVolumes; ++volume) ASSERT_EQ(Fat_FormatVolume(volume), 1);
}

namespace {
// Run and RunFile differ only in how the program is started, which the callable supplies. The hook
// must be in place before start(), because the variables and the screen are captured during that
// call, while the error details are read after it returns.
template <class Start>
RunResult RunWith(const std::vector<std::string>& names, Start start)
{
    RunResult result;
    current = &result;
    wanted = names;
    keyWaits = 0;
    bas_set_key_source(&AnswerKey);
    bas_set_run_end_hook(&CaptureVariables);
    start();
    result.error = bas_last_error_number();
    result.erl = bas_erl();
    result.errorText = std::string(bas_error_text());
    result.keyWaits = keyWaits;
    current = nullptr;
    return result;
}
}  // namespace

RunResult BasicTest::Run(const std::string& program, const std::vector<std::string>& names)
{
    return RunWith(names, [&] { bas_run_text(program); });
}

RunResult BasicTest::RunFile(const std::string& name, const std::vector<std::string>& names)
{
    return RunWith(names, [&] { bas_run_file(name.c_str()); });
}

std::vector<std::string> BasicTest::ScreenRows()
{
    Lcd_PublishPending();
    return RecogniseScreen([](int x, int y) { return mimbrel::TheDevice().Lcd().Get(x, y); }, Screen_CurrentFont());
}

// Tokenises the line into a local record and walks its executable part up to the zero byte.
// References are followed back into the source part of the same record, so the output shows names
// and strings instead of distances.
std::string ExecForm(const std::string& line, bool numbersAllowed)
{
    BYTE record[kBasRecordBufferSize] = {};
    bas_set_key_source(&AnswerKey);
    bas_tokenise_line(line.c_str(), record, numbersAllowed);
    std::string out;
    char hex[8];
    const BYTE* p = record + bas_line_exec_offset(record);
    // The name has no length of its own here, so it ends at the first character that cannot belong
    // to one, or just after "(", which is part of an array's name.
    auto name = [](const BYTE* at) {
        std::string n;
        while (*at && (std::isalnum(*at) || *at == '_' || *at == '%' || *at == '$' || *at == '!' || *at == '&' || *at == '(' || *at == '`')) {
            n += static_cast<char>(*at);
            if (*at == '(' ) break;
            ++at;
        }
        return n;
    };
    while (*p) {
        if (!out.empty()) out += ' ';
        std::snprintf(hex, sizeof hex, "%02X", *p);
        out += hex;
        const BYTE c = *p;
        if (c == tok::kVarUnresolved || c == tok::kNameRef) {
            // The four-byte operand is a distance back from the marker itself. For a name
            // reference it leads to the byte in front of the name, hence the extra 1.
            const BYTE* at = p - bas_get32(p + 1) + (c == tok::kNameRef ? 1 : 0);
            out += "[" + name(at) + "]";
            p += 5;
        } else if (c == tok::kString || c == tok::kStringQuotes) {
            const BYTE* at = p - bas_get16(p + 1);
            std::string text;
            // The length at offset 3 counts characters of the value, not source bytes: a""b has
            // length 3 but takes four bytes, so the second quote is stepped over without being
            // counted.
            for (int i = 0; i < bas_get16(p + 3); ++i, ++at) {
                text += static_cast<char>(*at);
                if (c == tok::kStringQuotes && *at == '"') ++at;  // a doubled quote stands for one
            }
            out += "[\"" + text + "\"]";
            p += 5;
        } else {
            BYTE* next = const_cast<BYTE*>(p);
            // These three tokens are taken as a single byte, so what follows them is printed as
            // items of its own and not as operand bytes.
            const BYTE* after = (c == tok::kGosubName || c == tok::kLabel || c == tok::kGoto) ? p + 1 : bas_skip_token(next);
            for (const BYTE* q = p + 1; q < after; ++q) {
                std::snprintf(hex, sizeof hex, ":%02X", *q);
                out += hex;
            }
            p = after;
        }
    }
    return out;
}

// A warning waits for a key when it is shown, so the number of answered keys is the number of
// warnings.
int TokeniseWarnings(const std::string& line)
{
    BYTE record[kBasRecordBufferSize] = {};
    keyWaits = 0;
    bas_set_key_source(&AnswerKey);
    bas_tokenise_line(line.c_str(), record, true);
    return keyWaits;
}
