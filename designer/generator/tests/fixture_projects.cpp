// The fixture projects: one per group of head options and shared routines.
#include "fixture_projects.h"

#include "designer/generator/form_context.h"
#include "designer/generator/form_messages.h"
#include "designer/generator/generator_messages.h"
#include "program_checks.h"

#include <cstdarg>
#include <tuple>
#include <fstream>

namespace gentest {

std::string Line(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    CString text;
    text.FormatV(format, args);
    va_end(args);
    return text.str();
}

std::vector<std::string> BuildOutput(std::vector<std::string> reports, int errors, int warnings)
{
    std::vector<std::string> lines = {genmsg::kBuildJob, ""};
    lines.insert(lines.end(), reports.begin(), reports.end());
    lines.push_back("");
    lines.push_back(Line(genmsg::kSummaryFormat, errors, warnings));
    return lines;
}

std::string PcFile(const std::filesystem::path& documents, const std::string& name, const std::string& content)
{
    std::filesystem::create_directories(documents / "Data");
    const std::filesystem::path path = documents / "Data" / name;
    std::ofstream(path, std::ios::binary) << content;
    return path.string();
}

namespace {

namespace fs = std::filesystem;

const std::string kBuildJob = genmsg::kBuildJob;

CFormAction& action(CForm& form, int number, DWORD kind)
{
    CFormAction& slot = form.m_Actions[number - 1];
    slot.m_nKind = kind;
    return slot;
}

// An Input action of the source into the string variable "Value" (id 1, added once).
CFormAction& input(CDravikDoc& doc, CForm& form, int number, DWORD source)
{
    if (!FindVariable(doc, 1)) AddVariable(doc, 1, "Value", 0);
    CFormAction& slot = action(form, number, ActionInput);
    slot.m_nInputSource = source;
    slot.m_nInputVariable = 1;
    return slot;
}

// One Action form, id 1, start form: the smallest project that runs.
CForm& startForm(CDravikDoc& doc)
{
    CForm& form = AddForm(doc, 1);
    form.m_strName = "Start";
    doc.m_nStartForm = 1;
    return form;
}

std::vector<FixtureProject> makeFixtures()
{
    std::vector<FixtureProject> fixtures;

    // Defaults of a new project, one Action form of None actions.
    fixtures.push_back({"minimal", [](CDravikDoc& doc, const fs::path&) { startForm(doc); },
                        {kBuildJob, "", "", Line(genmsg::kSummaryFormat, 0, 0)}});

    // No start form; two forms make the dispatch chain.
    fixtures.push_back({"nostart",
                        [](CDravikDoc& doc, const fs::path&) {
                            AddForm(doc, 3).m_strName = "First";
                            AddForm(doc, 5, TransForm).m_strName = "Send";
                        },
                        {kBuildJob, "", genmsg::kStartFormNotSet, Line(genmsg::kEscToExitFormat, "Send"), "",
                         Line(genmsg::kSummaryFormat, 1, 1)},
                        1});

    // The start form was deleted after it was chosen.
    fixtures.push_back({"lostart",
                        [](CDravikDoc& doc, const fs::path&) {
                            startForm(doc);
                            doc.m_nStartForm = 9;
                        },
                        {kBuildJob, "", "Error -- The start form (id 9) does not exist, program will not start!!!", "",
                         Line(genmsg::kSummaryFormat, 1, 0)},
                        1});

    // 1D CCD reader with a vibration time and a few settings changed; input from keypad and reader.
    fixtures.push_back({"ccd1d",
                        [](CDravikDoc& doc, const fs::path&) {
                            doc.m_nReaderType = 1;
                            doc.m_Reader1D.SetWord(ccd::kSetupVibrator, 7);
                            // A prefix of CR LF and Code 39 in Full ASCII with its own code ID.
                            doc.m_Reader1D.m_Bytes[ccd::kSetupPrefixChars] = 13;
                            doc.m_Reader1D.m_Bytes[ccd::kSetupPrefixChars + 1] = 10;
                            doc.m_Reader1D.SetWord(ccd::kCode39 + ccd::kSpecific, 1);
                            doc.m_Reader1D.m_Bytes[ccd::kCode39 + ccd::kCodeIdChars] = 'C';
                            doc.m_Reader1D.m_Bytes[ccd::kCode39 + ccd::kCodeIdChars + 1] = '9';
                            input(doc, startForm(doc), 3, 0);
                        },
                        {kBuildJob, "", "", Line(genmsg::kSummaryFormat, 0, 0)}});

    // 2D reader; input from the reader only.
    fixtures.push_back({"imager2d",
                        [](CDravikDoc& doc, const fs::path&) {
                            doc.m_nReaderType = 2;
                            input(doc, startForm(doc), 20, 2);
                        },
                        {kBuildJob, "", "", Line(genmsg::kSummaryFormat, 0, 0)}});

    // Keypad input (keypad, date and time), a password menu and an Option Menu "With Data"
    // from the keypad: FN_INPUT_K, and no reader.
    fixtures.push_back({"keypad",
                        [](CDravikDoc& doc, const fs::path&) {
                            doc.m_nReaderType = 1;  // a reader that no form uses
                            CForm& form = startForm(doc);
                            input(doc, form, 1, 1);
                            input(doc, form, 2, 3);
                            CForm& menu = AddForm(doc, 2, MenuForm);
                            menu.m_bPassword = TRUE;
                            menu.m_strPassword = "1234";
                            CForm& options = AddForm(doc, 4, OptionMenuForm);
                            options.m_nOptionSelect = 1;
                            options.m_nOptionInputSource = 0;
                            options.m_nOptionVariable = 1;
                            options.m_nOptionCount = 2;
                            options.m_OptionInputList[0] = "A1";
                            options.m_OptionInputList[1] = "B1";
                        },
                        {kBuildJob, "", Line(genmsg::kEscToExitFormat, "Form2"), "", Line(genmsg::kSummaryFormat, 0, 1)}});

    // An Option Menu "With Data" from reader and keypad uses the reader.
    fixtures.push_back({"optread",
                        [](CDravikDoc& doc, const fs::path&) {
                            startForm(doc);
                            CForm& options = AddForm(doc, 2, OptionMenuForm);
                            options.m_nOptionSelect = 1;
                            options.m_nOptionInputSource = 2;
                            options.m_bPassword = TRUE;
                            options.m_strPassword = "12";
                            AddVariable(doc, 1, "Value", 0);
                            options.m_nOptionVariable = 1;
                            options.m_nOptionCount = 1;
                            options.m_OptionInputList[0] = "X";
                        },
                        {kBuildJob, "", "", Line(genmsg::kSummaryFormat, 0, 0)}});

    // Linking ports: 1 and 4 open at program start, 3 on each transmission, 2 unused;
    // the default indication beeps, vibrates and lights the LED.
    fixtures.push_back({"ports",
                        [](CDravikDoc& doc, const fs::path&) {
                            CForm& form = startForm(doc);
                            input(doc, form, 3, 0);
                            for (auto [number, kind, port] : {std::tuple{1, ActionOutput, 0}, {2, ActionImport, 2},
                                                              {5, ActionImport, 3}, {6, ActionOutput, 3}}) {
                                CFormAction& used = action(form, number, kind);
                                used.m_nLinkPort = static_cast<DWORD>(port);
                                used.m_nOutputVariable = 1;
                            }
                            doc.m_anPortConnect = {0, 0, 1, 0};
                            CIndication& indication = *doc.m_IndicationList.front();
                            indication.m_bVibrator = TRUE;
                            indication.m_nFrequency = 2700;
                            indication.m_nDuration = 15;
                            doc.m_nReaderType = 2;
                        },
                        {kBuildJob, "", "", Line(genmsg::kSummaryFormat, 0, 0)}});

    // Data files on C:, D: and E: (two on C:, one without fields) and a Rodu Duvor file.
    fixtures.push_back({"datafile",
                        [](CDravikDoc& doc, const fs::path& documents) {
                            startForm(doc);
                            AddDataFile(doc, 1, PcFile(documents, "items.txt", "A0001Apple     \r\n"), 0, {5, 10});
                            AddDataFile(doc, 2, PcFile(documents, "stock.dat", "12\r\n"), 2, {2});
                            AddDataFile(doc, 3, PcFile(documents, "log.txt", ""), 0, {});
                            AddDataFile(doc, 4, PcFile(documents, "prices.txt", "0099\r\n"), 1, {4});
                            auto magic = std::make_unique<CDataMagic>();
                            magic->m_nId = 1;
                            magic->m_strCaption = "Rules";
                            magic->m_strPath = PcFile(documents, "rules.dmf", "DMF");
                            doc.m_DataMagicList.push_back(std::move(magic));
                        },
                        {kBuildJob, "", "", Line(genmsg::kSummaryFormat, 0, 0)}});

    // PC files the terminal cannot take: missing files, names that are not 8.3 or hold a
    // character FAT refuses, a path with a quote, and records longer than the record
    // database takes.
    fixtures.push_back(
        {"badfiles",
         [](CDravikDoc& doc, const fs::path& documents) {
             startForm(doc);
             AddDataFile(doc, 1, (documents / "Data" / "missing.txt").string(), 0, {4});
             AddDataFile(doc, 2, PcFile(documents, "customers.txt", ""), 1, {4});
             AddDataFile(doc, 3, PcFile(documents, "say\"hi.txt", ""), 1, {4});
             AddDataFile(doc, 4, PcFile(documents, "wide.txt", ""), 2, {200, 40, 16}).m_strCaption = "Wide";
             AddDataFile(doc, 5, PcFile(documents, "a+b.txt", ""), 1, {4});  // '+' is no FAT short name character
             auto magic = std::make_unique<CDataMagic>();
             magic->m_nId = 1;
             magic->m_strPath = (documents / "Data" / "gone.dmf").string();
             doc.m_DataMagicList.push_back(std::move(magic));
         },
         {kBuildJob, "", Line(genmsg::kDataFileInvalidFormat, "<DOCUMENTS>/Data/missing.txt"),
          "Error -- File - <DOCUMENTS>/Data/customers.txt can not be copied to the terminal: \"customers.txt\" is "
          "not an 8.3 file name!",
          Line(genmsg::kPathNotLiteralFormat, "<DOCUMENTS>/Data/say\"hi.txt"),
          Line(genmsg::kNotShortNameFormat, "<DOCUMENTS>/Data/a+b.txt", "a+b.txt"),
          Line(genmsg::kDataMagicInvalidFormat, "<DOCUMENTS>/Data/gone.dmf"),
          "Error -- Data File - Wide has records of 256 characters, the terminal accepts at most 255!", "",
          Line(genmsg::kSummaryFormat, 6, 0)},
         1});

    // Variables of every type, a name the interpreter cannot read, and two names that
    // meet in one program variable.
    fixtures.push_back({"vars",
                        [](CDravikDoc& doc, const fs::path&) {
                            startForm(doc);
                            AddVariable(doc, 1, "Name", 0);
                            AddVariable(doc, 2, "Count", 1);
                            AddVariable(doc, 3, "Price", 2);
                            AddVariable(doc, 5, "Total sum", 1);
                            AddVariable(doc, 6, "Count", 1);
                        },
                        {kBuildJob, "", Line(genmsg::kVariableNameFormat, "Total sum"),
                         Line(genmsg::kVariableCollisionFormat, "Count"), "", Line(genmsg::kSummaryFormat, 2, 0)},
                        1});

    // Start-up settings: P2 only, auto off, backlight of 0 seconds, key click, no status bar.
    fixtures.push_back({"startup",
                        [](CDravikDoc& doc, const fs::path&) {
                            startForm(doc);
                            doc.m_bKeyP2 = TRUE;
                            doc.m_nKeyP2Code = 40;
                            doc.m_nKeyP3Code = 41;  // P3 off: its code is not written
                            doc.m_bAutoOff = TRUE;
                            doc.m_nAutoOffSeconds = 300;
                            doc.m_bBacklight = TRUE;
                            doc.m_nBacklightSeconds = 0;
                            doc.m_bKeyClick = TRUE;
                            doc.m_nKeyClickMode = 1;
                            doc.m_bStatusBar = FALSE;
                        },
                        {kBuildJob, "", "", Line(genmsg::kSummaryFormat, 0, 0)}});

    // The big font: built as a small-font project, with a warning.
    fixtures.push_back({"bigfont",
                        [](CDravikDoc& doc, const fs::path&) {
                            doc.m_nFontSize = 1;
                            input(doc, startForm(doc), 1, 0);
                        },
                        {kBuildJob, "", genmsg::kBigFontWarning, "", Line(genmsg::kSummaryFormat, 0, 1)}});

    // A "2 Bytes" project font of Big5 texts in every kind of form and in a data file, with
    // texts the font leaves out (a None menu item, a disabled suffix, Data Delete prompts
    // of a form without Data Delete), and one file that two Output actions both send.
    fixtures.push_back({kTwoByteFixture,
                        [](CDravikDoc& doc, const fs::path& documents) {
                            doc.m_nCharWidth = 1;
                            doc.m_strFontFace = "AR PL UMing TW";
                            doc.m_nFontCharSet = 136;
                            AddDataFile(doc, 1, PcFile(documents, "items.txt", "A001\xBB\xF9\xAE\xE6\r\n"), 0, {4, 4});
                            CForm& form = startForm(doc);
                            CFormAction& input = gentest::input(doc, form, 1, 0);
                            input.m_strCaption = "\xBC\xC6\xB6\x71";  // quantity
                            input.m_bBound = TRUE;
                            input.m_strInvalidLenMessage = "\xBF\xF9\xBB\x7E";  // error
                            input.m_bPrefix = TRUE;
                            input.m_strPrefix = "\xAB\x65";
                            input.m_strSuffix = "\xA6\x57";  // suffix off: left out
                            input.m_nInitialType = 1;
                            input.m_strInitialText = "\xBD\x54\xA9\x77";
                            CFormAction& lookup = action(form, 2, ActionLookup);
                            lookup.m_nLookupFile = 1;
                            lookup.m_abLookupKey[0] = TRUE;
                            lookup.m_anLookupVariable[0] = 1;
                            lookup.m_strThenMessage = "\xB8\xEA\xAE\xC6";
                            lookup.m_strElseMessage = "\xAC\x64\xA7\xE4";
                            const std::string sent = PcFile(documents, "send.txt", "sent\r\n");
                            for (int number : {3, 4}) {
                                CFormAction& output = action(form, number, ActionOutput);
                                output.m_nOutputSource = 1;
                                output.m_strOutputFile = sent;
                            }
                            CForm& menu = AddForm(doc, 2, MenuForm);
                            menu.m_strTitle = "\xBF\xEF\xB3\xE6";
                            menu.m_anItemAction[0] = 1;
                            menu.m_anItemTarget[0] = 1;
                            menu.m_astrItemPrompt[0] = "\xBF\xE9\xA4\x4A";
                            menu.m_astrItemPrompt[1] = "\xBA\xD9";  // item action None: left out
                            CForm& manager = AddForm(doc, 3, DMForm);
                            manager.m_strTitle = "\xBC\xD0\xC3\x44";
                            manager.m_DMFileList.push_back(1);
                            manager.m_nDMFunctions = 2;
                            manager.m_bEditAssigned = TRUE;
                            manager.m_strEditAssignedPrompt = "\xBD\x73\xBF\xE8";
                            manager.m_bDeleteAll = TRUE;
                            manager.m_strDeleteAllPrompt = "\xA7\x52\xB0\xA3";  // no Data Delete: left out
                            CForm& options = AddForm(doc, 4, OptionMenuForm);
                            options.m_strTitle = "\xA4\xA4\xA4\xE5";
                            options.m_nOptionCount = 1;
                            options.m_OptionInputList[0] = "1";
                            options.m_OptionPromptList[0] = "\xB1\xBD\xB4\x79";
                            options.m_anOptionKey[0] = 1;
                            options.m_nOptionVariable = 1;
                        },
                        {kBuildJob, "", Line(genmsg::kEscToExitFormat, "Form2"), Line(genmsg::kEscToExitFormat, "Form4"),
                         "", Line(genmsg::kSummaryFormat, 0, 2)}});

    // No form at all: the warning box (on stderr), and no program.
    fixtures.push_back({"noforms", [](CDravikDoc&, const fs::path&) {}, {"", Line(genmsg::kSummaryFormat, 0, 1)}, 1, false,
                        {genmsg::kNoObjectDefined}});

    AddFormFixtures(fixtures);
    AddInputFixtures(fixtures);
    AddActionFixtures(fixtures);
    AddLinkFixtures(fixtures);
    AddOptionDmFixtures(fixtures);
    return fixtures;
}

}  // namespace

const std::vector<FixtureProject>& FixtureProjects()
{
    static const std::vector<FixtureProject> fixtures = makeFixtures();
    return fixtures;
}

}  // namespace gentest
