// Download project over the link library: the package's entries and its manifest to the terminal.
#include "designer/commands/download_command.h"

#include "designer/commands/link_error_text.h"
#include "designer/commands/link_messages.h"
#include "designer/project/document.h"
#include "designer/project/whole_file.h"
#include "designer/project/work_folder.h"
#include "wirlane.h"

#include <filesystem>

namespace {

// A download compiles the project, opens the link, reads the package back from disk and compares
// the terminal's model before anything is sent. sendPackage then makes the folders, passes each
// entry through a temporary file in the companion folder and finishes with the manifest. The first
// failing step ends the sequence, and its result code becomes the message text. Once the link is
// open, every way out closes it.
constexpr int kFolderExists = 2630;  // making a folder that is there already is no failure

bool folderMade(int result) { return result == 0 || result == kFolderExists; }

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// The file's bytes into path; false when it cannot be written.
bool writeFile(const std::string& path, std::span<const std::uint8_t> bytes)
{
    return WriteWholeFile(CString(path), bytes);
}

// Steps 9 to 13: the folders, the entries and the manifest; the last result.
int sendPackage(LinkLibrary& library, LinkLibrary::Handle link, const std::vector<std::uint8_t>& bytes,
                const DownloadPackage& package, const std::string& project)
{
    const std::string text(bytes.begin(), bytes.end());
    for (const char* drive : {"C", "E"}) {
        // An entry such as "[Info]C:\DEMO\items.txt,12" causes C:\DEMO to be made; a drive the
        // package does not mention is left alone. D is not in this list because its folder is made
        // in any case.
        if (!contains(text, (std::string(package::kInfoPrefix) + drive + ":").c_str())) continue;
        const int result = library.MakeFolder(link, std::string(drive) + ":\\" + project);
        if (!folderMade(result)) return result;
    }
    const std::string companion = CompanionFolder();
    const std::string manifest = companion + "/" + project + ".inf";
    const std::string entryFile = companion + "/" + project + ".tmp";
    std::error_code ec;
    // The first headerLength bytes end with the last "[Info]" line, so the manifest lists the
    // entries without their data.
    if (!writeFile(manifest, std::span(bytes).first(package.headerLength))) return WIRLANE_OPEN_FILE_FAIL;
    int result = library.MakeFolder(link, "D:\\" + project);
    if (!folderMade(result)) {
        std::filesystem::remove(manifest, ec);
        return result;
    }
    // An accepted kFolderExists must not remain here: with no entries to overwrite it, it would
    // count as a failure below and hold back the manifest.
    result = 0;
    const CString programPath = ProgramEntryPath(CString(project));
    for (const PackageEntry& entry : package.entries) {
        // The package is const, so the program is unscrambled in a copy.
        std::vector<std::uint8_t> content = entry.bytes;
        // The program travels in plain text; only its entry is stored scrambled, so a data file
        // that happens to be named *.bas goes as it is.
        if (entry.terminalPath == programPath) UnscrambleProgramText(content);
        // One temporary file serves all entries in turn. A failure to write it on the PC is given
        // a library code, so the caller can report it like a failed transfer.
        result = writeFile(entryFile, content) ? library.PutFile(link, entryFile, entry.terminalPath.str())
                                               : WIRLANE_OPEN_FILE_FAIL;
        std::filesystem::remove(entryFile, ec);
        if (result != 0) break;
    }
    // The manifest goes last and only after every entry was accepted, so an interrupted download
    // does not deliver a new one.
    if (result == 0) result = library.PutFile(link, manifest, "D:\\" + project + ".inf");
    std::filesystem::remove(manifest, ec);
    return result;
}

}  // namespace

// The model is matched by substring. Without the RF module, type 0 accepts any model, while types
// 1 and 2 need one of their own. With it, types 0 and 1 need a QV-4060, and type 2 gives false for
// every model.
bool ModelSuitsProject(const std::string& model, BOOL rfModule, DWORD readerType)
{
    if (rfModule == 0) {
        switch (readerType) {
        case 0: return true;
        case 1: return contains(model, "QV-4030") || contains(model, "QV-4060");
        case 2: return contains(model, "QV-4230");
        default: return false;
        }
    }
    return readerType <= 1 && contains(model, "QV-4060");
}

void OnDownloadProject(BuildCommands& build, LinkLibrary& library, LinkPrompts& prompts)
{
    if (OnBuildCompile(build) != 0 || build.doc.m_nErrorCount != 0) return;

    const CString& portName = build.doc.m_strLinkPort;
    const LinkPortChoice port = ChooseDownloadPort(portName, library);
    if (!port.found) {
        CString text;
        text.Format(link_msg::kUsbPortNotFoundFormat, portName.GetString());
        prompts.ShowMessage(text);
        return;
    }
    const LinkLibrary::Handle link = library.LinkOpen(port.kind, port.number, static_cast<int>(build.doc.m_nLinkBaud));
    if (link == 0) {
        prompts.ShowMessage(link_msg::kPortOpenFail);
        return;
    }
    library.AttachNotifyWindow(link);

    std::vector<std::uint8_t> bytes;
    DownloadPackage package;
    // Reading the file back supplies both the raw header bytes and headerLength, which only
    // ReadDownloadPackage sets; sendPackage cuts the manifest from them.
    if (ReadWholeFile(build.packagePath, bytes) != FileRead::Ok || !ReadDownloadPackage(bytes, package)) {
        library.LinkClose(link);
        prompts.ShowMessage(link_msg::kBuildProjectFail);
        return;
    }
    std::string model;
    if (library.GetDeviceInfo(link, model) != 0) {
        library.LinkClose(link);
        prompts.ShowMessage(link_msg::kConnectDeviceFail);
        return;
    }
    if (!ModelSuitsProject(model, build.doc.m_bRFModule, build.doc.m_nReaderType) &&
        !prompts.AskYesNo(link_msg::kModelQuestion)) {
        library.LinkClose(link);
        return;
    }

    // The project name must come from the package path: sendPackage recognizes the scrambled
    // program by the entry path built from it.
    const int result = sendPackage(library, link, bytes, package, ProjectNameFromPath(build.packagePath).str());
    if (result != 0) prompts.ShowMessage(LinkErrorText(result));
    library.DetachNotifyWindow(link);
    library.LinkClose(link);
    build.output.Show();
}
