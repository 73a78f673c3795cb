// Test helpers of the generator tests.
#include "program_checks.h"

#include <fstream>
#include <random>
#include <sstream>

namespace gentest {

// Builds documents in memory, runs the generator on them and cuts the program text into pieces a
// test can compare. The add helpers move a heap object into its list of the document and return a
// reference to it, so a test can go on filling it in. Build turns such a document into a BuildRun,
// whose program text then goes to Routine or CountLine.
CForm& AddForm(CDravikDoc& doc, DWORD id, DWORD kind)
{
    auto form = std::make_unique<CForm>(doc);
    form->m_nId = id;
    form->m_nKind = kind;
    form->m_pDoc = &doc;
    form->m_strName.Format("Form%u", id);
    doc.m_FormList.push_back(std::move(form));
    return *doc.m_FormList.back();
}

CDataFile& AddDataFile(CDravikDoc& doc, DWORD id, const std::string& path, DWORD location,
                       std::vector<DWORD> fieldLengths)
{
    auto file = std::make_unique<CDataFile>();
    file->m_nId = id;
    file->m_strCaption.Format("File%u", id);
    file->m_strPath = path;
    file->m_nLocation = location;
    file->m_nFieldCount = static_cast<DWORD>(fieldLengths.size());
    for (size_t i = 0; i < fieldLengths.size() && i < kMaxFields; ++i) file->m_anFieldLength[i] = fieldLengths[i];
    doc.m_DataFileList.push_back(std::move(file));
    return *doc.m_DataFileList.back();
}

CVariableItem& AddVariable(CDravikDoc& doc, DWORD id, const std::string& name, DWORD type)
{
    auto variable = std::make_unique<CVariableItem>();
    variable->m_nId = id;
    variable->m_strName = name;
    variable->m_nType = type;
    doc.m_VariableList.push_back(std::move(variable));
    return *doc.m_VariableList.back();
}

CConvertTable& UseConvertTable(CDravikDoc& doc, DWORD id, std::vector<CConvertEntry> entries)
{
    // Ids start at 1 and slots at 0, so table 1 is slot 0. Id 0 wraps to a huge index, which at()
    // answers with an exception.
    CConvertTable& table = doc.m_ConvertTables.at(id - 1);
    table.m_bUsed = TRUE;
    table.m_strName.Format("Table%u", id);
    table.m_EntryList = std::move(entries);
    return table;
}

TempFolder::TempFolder()
{
    std::random_device random;
    m_path = std::filesystem::temp_directory_path() / ("qv-gen-" + std::to_string(random()));
    std::filesystem::create_directories(m_path);
}

TempFolder::~TempFolder()
{
    // With the error code a failed removal is dropped; without it, remove_all could throw out of
    // the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

std::string TempFolder::File(const std::string& name, const std::string& content) const
{
    std::filesystem::path path = m_path / name;
    // Binary mode keeps CR LF as given. The unnamed stream closes at the end of this statement, so
    // the content is written before the path is returned.
    std::ofstream(path, std::ios::binary) << content;
    return path.string();
}

BuildRun Build(CDravikDoc& doc, const GeneratorParts& parts, BuildHost* host)
{
    // Declared before the input stream, so it is destroyed after it: the file is closed before its
    // folder goes. The output path is dead once Build returns, which is why the text is copied
    // into the run.
    TempFolder folder;
    ScriptedHost defaultHost;
    BuildRun run;
    const std::filesystem::path output = folder.Path() / "Archtmp.tmp";
    run.result = GenerateProgram(doc, output.string(), host ? *host : defaultHost, run.output, parts);
    std::ifstream in(output, std::ios::binary);
    if (in) {
        std::stringstream text;
        text << in.rdbuf();
        run.program = text.str();
    }
    return run;
}

std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            // Text after the last CR LF still counts as a line, but a closing CR LF adds no empty
            // one: "a\r\n\r\nb\r\n" gives "a", "" and "b".
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

std::string Routine(const std::string& program, const std::string& name)
{
    const std::string head = "SUB " + name + "\r\n";
    // The head has to begin a line, so it is looked for after a CR LF, with 2 added to step over
    // that, or at the very start of the program.
    size_t start = program.rfind("\r\n" + head) != std::string::npos ? program.find("\r\n" + head) + 2
                   : program.rfind(head, 0) == 0                  ? 0
                                                                  : std::string::npos;
    if (start == std::string::npos) return {};
    size_t end = program.find("END SUB\r\n", start);
    // The 9 is the length of "END SUB" plus CR LF, so the line end is part of the result. A
    // routine without an end gives an empty string, just like an absent one.
    return end == std::string::npos ? std::string() : program.substr(start, end + 9 - start);
}

int CountLine(const std::string& program, const std::string& line)
{
    int count = 0;
    for (const std::string& each : SplitLines(program)) count += each == line;
    return count;
}

}  // namespace gentest
