// Writing and reading the string and define files, and writing the generated C arrays.
#include "devicewindow/device/string_table_files.h"

#include <cstdio>

namespace mimbrel {
namespace {

// These functions turn a message list into file text and back, working on strings in memory and
// leaving disk access to the caller. StringFileText and DefineFileText write the pair that
// ParseStringTable joins again by ID. StringTableSource and FontSource send bytes through
// ByteArrayWriter to form C arrays. The file name helpers at the end derive array titles, output
// names and the font choice.
constexpr std::string_view kDefine = "#define";
constexpr std::string_view kTabPair = "\t\t";
constexpr std::size_t kValuesPerLine = 16;

// The lines of a text without their line ends (LF, with or without CR).
std::vector<std::string_view> Lines(std::string_view text)
{
    std::vector<std::string_view> lines;
    // Text ending in a line feed gives no extra empty line, while blank lines in the middle are
    // kept. The views point into text, so it must outlive them.
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

std::string_view Trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// The C array writer: values separated by ", ", a line break before every 16th.
class ByteArrayWriter {
public:
    explicit ByteArrayWriter(std::string& out) : out_(out) {}
    void Add(std::uint8_t value, bool last)
    {
        // This is also true for the first value, so the data starts on a new line after the
        // opening brace.
        if (count_ % kValuesPerLine == 0) out_ += "\r\n";
        char text[8];
        // Both forms take six characters and a closing 0, which fits the 8-byte buffer. The last
        // value closes the array itself, as in 0x41};.
        std::snprintf(text, sizeof text, last ? "0x%02x};" : "0x%02x, ", value);
        out_ += text;
        ++count_;
    }

private:
    std::string& out_;
    std::size_t count_ = 0;
};

std::string Upper(std::string_view text)
{
    std::string upper(text);
    for (char& c : upper) {
        // Just ASCII letters change, so the result does not depend on the locale.
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return upper;
}

}  // namespace

std::string StringFileText(std::span<const StringItem> items)
{
    std::string text;
    // The caption goes out as stored. A line feed is still the two characters \n there, so a
    // message stays on one line.
    for (const StringItem& item : items) text += item.id + "\t" + item.caption + "\r\n";
    return text;
}

std::string DefineFileText(std::span<const StringItem> items)
{
    int count = 0;
    // The same rule as StringTable::MessageCount: a value without a leading number counts as 0 and
    // so as a message.
    for (const StringItem& item : items) count += ValueNumber(item.value) <= kLastMessageValue ? 1 : 0;
    std::string text = "#define TOTAL_MSG\t\t" + std::to_string(count) + "\r\n\r\n";
    for (const StringItem& item : items) text += "#define " + item.id + "\t\t" + item.value + "\r\n";
    return text;
}

std::vector<StringItem> ParseStringTable(std::string_view defineText, std::string_view stringText)
{
    const std::vector<std::string_view> stringLines = Lines(stringText);
    std::vector<StringItem> items;
    const std::vector<std::string_view> defineLines = Lines(defineText);
    // Starts at 1 because DefineFileText puts TOTAL_MSG on the first line, and it must not become
    // a message.
    for (std::size_t i = 1; i < defineLines.size(); ++i) {
        std::string_view line = Trimmed(defineLines[i]);
        // The size test comes before the index, so a bare #define cannot read past the end. A word
        // such as #defined is skipped as well.
        if (!line.starts_with(kDefine) || line.size() == kDefine.size() ||
            (line[kDefine.size()] != ' ' && line[kDefine.size()] != '\t'))
            continue;
        line = Trimmed(line.substr(kDefine.size()));
        StringItem item;
        // The editor writes ID and value apart by a tab pair; a hand-written define may use
        // blanks or one tab.
        std::size_t split = line.find(kTabPair);
        // The tab pair is tried first, so an ID written with a blank inside survives: "A B", two
        // tabs and 5 gives ID "A B" and value "5".
        if (split == std::string_view::npos) split = line.find_first_of(" \t");
        item.id = std::string(line.substr(0, split));
        // split still points at the separator, and Trimmed drops it. With no separator the value
        // stays empty.
        if (split != std::string_view::npos) item.value = std::string(Trimmed(line.substr(split)));
        if (item.id.empty()) continue;
        // Marked until a caption is found; the match below clears it.
        item.changed = true;
        // The tab is part of the key so that MSG_1 does not match the line of MSG_10.
        const std::string key = item.id + "\t";
        for (std::string_view stringLine : stringLines) {
            if (stringLine.starts_with(key)) {
                item.caption = std::string(stringLine.substr(key.size()));
                item.changed = false;
                // The first matching line wins when the string file repeats an ID.
                break;
            }
        }
        items.push_back(std::move(item));
    }
    return items;
}

std::string StringTableSource(std::string_view title, std::span<const StringItem> items)
{
    char head[160];
    std::snprintf(head, sizeof head, "const unsigned char gausImage_%.*s_message[%zu][%zu] = {",
                  static_cast<int>(title.size()), title.data(), items.size(), kMessageRecordBytes);
    std::string out = head;
    ByteArrayWriter writer(out);
    for (std::size_t i = 0; i < items.size(); ++i) {
        std::string record = CaptionRecordBytes(items[i].caption);
        // The first resize cuts or zero-fills to 23 bytes and the second adds the closing 0, so
        // even an overlong caption stays terminated. "OK" becomes 0x4f, 0x4b and 22 zeros.
        record.resize(kCaptionMaxBytes);
        record.resize(kMessageRecordBytes, '\0');
        for (std::size_t b = 0; b < record.size(); ++b)
            writer.Add(static_cast<std::uint8_t>(record[b]), i + 1 == items.size() && b + 1 == record.size());
    }
    // With no items the writer never ran, so the closing brace has to come from here.
    if (items.empty()) out += "};";
    out += "\r\n\r\n";
    return out;
}

std::string FontSource(std::string_view name, std::span<const std::uint8_t> font)
{
    char head[160];
    std::snprintf(head, sizeof head, "const unsigned char gausImage_%.*s[%zu] = {", static_cast<int>(name.size()),
                  name.data(), font.size());
    std::string out = head;
    ByteArrayWriter writer(out);
    // The bytes are copied unchanged, with no record structure or padding.
    for (std::size_t i = 0; i < font.size(); ++i) writer.Add(font[i], i + 1 == font.size());
    if (font.empty()) out += "};";
    return out;
}

std::string FileTitle(std::string_view fileName)
{
    // The last dot counts: "a.b.txt" gives "a.b", while NameUpToFirstDot gives "a". A name without
    // a dot comes back whole from both.
    const std::size_t dot = fileName.rfind('.');
    return std::string(dot == std::string_view::npos ? fileName : fileName.substr(0, dot));
}

std::string NameUpToFirstDot(std::string_view fileName)
{
    return std::string(fileName.substr(0, fileName.find('.')));
}

std::string WithExtension(std::string_view fileName, std::string_view extension)
{
    // The extension must bring its own dot: "En.txt" with ".c" gives "En.c".
    return FileTitle(fileName) + std::string(extension);
}

int FontKindOfStringFile(std::string_view fileName)
{
    // Derived from the character set, so a name added there gets the two-byte font kind too.
    return CharSetOfStringFile(fileName) != 0 ? 2 : 0;
}

int CharSetOfStringFile(std::string_view fileName)
{
    // Case is ignored, but the whole name must match: "ct.txt" gives 136, while a name with a
    // folder in front gives 0.
    const std::string upper = Upper(fileName);
    if (upper == "CT.TXT") return 136;
    if (upper == "CC.TXT") return 134;
    if (upper == "JP.TXT") return 128;
    return 0;
}

}  // namespace mimbrel
