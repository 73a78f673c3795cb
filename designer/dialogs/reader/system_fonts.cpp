// The system font list: the installed font families by script, in the designer's order.
#include "designer/dialogs/reader/system_fonts.h"

#include "platform/ui/text_codec.h"

#include <QFontDatabase>
#include <QList>
#include <QStringList>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

namespace {

// The scripts a desktop font can cover, with the character set the terminal fonts name them by.
struct Script {
    QFontDatabase::WritingSystem system;
    BYTE charSet;
    const char* name;
};
constexpr Script kScripts[] = {
    {QFontDatabase::Latin, 0, "Western"},
    {QFontDatabase::Symbol, 2, "Symbol"},
    {QFontDatabase::Japanese, 128, "Japanese"},
    {QFontDatabase::Korean, 129, "Hangul"},
    {QFontDatabase::SimplifiedChinese, 134, "CHINESE_GB2312"},
    {QFontDatabase::TraditionalChinese, 136, "CHINESE_BIG5"},
    {QFontDatabase::Greek, 161, "Greek"},
    {QFontDatabase::Vietnamese, 163, "Vietnamese"},
    {QFontDatabase::Hebrew, 177, "Hebrew"},
    {QFontDatabase::Arabic, 178, "Arabic"},
    {QFontDatabase::Cyrillic, 204, "Cyrillic"},
    {QFontDatabase::Thai, 222, "Thai"},
};

std::string lower(const CString& text)
{
    std::string result = text.str();
    std::transform(result.begin(), result.end(), result.begin(), [](unsigned char ch) { return std::tolower(ch); });
    return result;
}

bool sortsBefore(const FontEntry& entry, const FontEntry& other)
{
    const std::string face = lower(FaceNameOf(entry));
    const std::string otherFace = lower(FaceNameOf(other));
    if (face != otherFace) return face < otherFace;
    return entry.script.str() < other.script.str();
}

bool italicOnly(const QString& family)
{
    const QStringList styles = QFontDatabase::styles(family);
    return !styles.isEmpty() && std::all_of(styles.begin(), styles.end(),
                                            [&](const QString& style) { return QFontDatabase::italic(family, style); });
}

}  // namespace

std::vector<FontEntry>& SystemFontList()
{
    static std::vector<FontEntry> list;
    return list;
}

CString FaceNameOf(const FontEntry& entry)
{
    const char* face = entry.logFont.lfFaceName;
    return CString(face, static_cast<int>(strnlen(face, LF_FACESIZE)));
}

void AddEnumeratedFont(std::vector<FontEntry>& list, const EnumeratedFont& font)
{
    if (!font.scalable || font.entry.logFont.lfCharSet == kMacCharSet || font.italic) return;
    if (font.fullName.GetLength() > 0 && font.fullName[0] == '@') return;
    const auto place = std::find_if(list.begin(), list.end(),
                                    [&](const FontEntry& entry) { return sortsBefore(font.entry, entry); });
    list.insert(place, font.entry);
}

void RebuildSystemFontList()
{
    std::vector<FontEntry>& list = SystemFontList();
    list.clear();
    for (const QString& family : QFontDatabase::families()) {
        const CString face = platform::ui::FromQString(family);
        const QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(family);
        for (const Script& script : kScripts) {
            if (!systems.contains(script.system)) continue;
            EnumeratedFont font;
            font.entry.logFont.lfCharSet = script.charSet;
            std::strncpy(font.entry.logFont.lfFaceName, face.GetString(), LF_FACESIZE - 1);
            font.entry.script = script.name;
            font.scalable = QFontDatabase::isSmoothlyScalable(family);
            font.fullName = face;
            font.italic = italicOnly(family);
            AddEnumeratedFont(list, font);
        }
    }
}
