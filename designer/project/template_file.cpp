// Template files: write, read, detection and listing.
#include "designer/project/template_file.h"

#include "designer/project/document.h"
#include "designer/project/file_version.h"
#include "designer/project/messages.h"
#include "designer/project/record_io.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>

namespace {

// Stores forms as a tagged, versioned archive and loads them back, and finds such archives in a
// folder. Writer and reader must agree on the order: tag, four version words, count, forms. The
// reader checks the tag and then the version before it touches the global file version, which it
// changes only while the forms load. Listing relies on the same tag, tested on raw bytes without
// opening an archive.
constexpr std::string_view kTemplateTagText = "\x02" "TEMPLATE" "\x02";
constexpr std::uint32_t kMinFormBytes = 2000;

}  // namespace

void WriteTemplate(CArchive& ar, const FormList& forms)
{
    ar << CString(kTemplateTagText);
    ar << kCurrentFileVersion.major << kCurrentFileVersion.minor << kCurrentFileVersion.build
       << kCurrentFileVersion.revision;
    ar << static_cast<std::uint32_t>(forms.size());
    // One folder lookup serves the paths of all forms written below.
    const DocumentsFolderScope documentsFolder;
    for (const auto& form : forms) form->Serialize(ar);
}

bool ReadTemplate(CArchive& ar, CDravikDoc& doc, FormList& forms, DocumentPrompts& prompts)
{
    forms.clear();
    // Form records are read under the global version, so the caller's value is kept here and put
    // back after success or a damaged archive. The two early refusals return before it is changed.
    const FileVersion versionBefore = g_FileVersion;
    try {
        CString tag;
        ar >> tag;
        if (tag != CString(kTemplateTagText)) {
            prompts.MessageBox(msg::kUnknownTemplate, DocumentPrompts::ButtonsOK);
            return false;
        }
        FileVersion version;
        ar >> version.major >> version.minor >> version.build >> version.revision;
        if (!CheckFileVersion(version.major, version.minor, version.build, version.revision)) {
            prompts.MessageBox(NewerVersionMessage(version), DocumentPrompts::ButtonsOK);
            return false;
        }
        g_FileVersion = version;
        const DocumentsFolderScope documentsFolder;
        // The minimum form size lets a count too large for the data be refused before any form is
        // built.
        std::uint32_t count = ar.ReadCount(0xFFFF, kMinFormBytes);
        for (std::uint32_t i = 0; i < count; ++i) {
            auto form = std::make_unique<CForm>(doc);
            form->Serialize(ar);
            forms.push_back(std::move(form));
        }
    } catch (const CArchiveException&) {
        // Forms read before the failure are dropped too, so the caller gets all of them or none.
        forms.clear();
        g_FileVersion = versionBefore;
        prompts.MessageBox(msg::kUnknownTemplate, DocumentPrompts::ButtonsOK);
        return false;
    }
    g_FileVersion = versionBefore;
    return true;
}

bool IsTemplateFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::array<char, 100> head{};
    in.read(head.data(), head.size());
    auto got = static_cast<size_t>(in.gcount());
    // The skipped first byte is the string's length byte. The tag has 10 characters, so at least
    // 11 bytes must have been read.
    return got >= 1 + kTemplateTagText.size() && std::string_view(head.data() + 1, kTemplateTagText.size()) == kTemplateTagText;
}

std::string TemplatePath(const std::string& templateFolder, const CString& name)
{
    return templateFolder + "/" + name.str() + ".ate";
}

std::vector<CString> ListTemplateNames(const std::string& templateFolder)
{
    std::vector<CString> names;
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(templateFolder, error)) {
        const auto& path = entry.path();
        if (path.extension() == ".ate" && entry.is_regular_file(error) && IsTemplateFile(path.string()))
            names.emplace_back(path.stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

CString ProposeTemplateName(const std::string& templateFolder)
{
    // Gaps are filled: with Template1 and Template3 present the result is Template2. The name is
    // not reserved, as no file is created here.
    for (int n = 1;; ++n) {
        CString name;
        name.Format("Template%d", n);
        if (!std::filesystem::exists(TemplatePath(templateFolder, name))) return name;
    }
}
