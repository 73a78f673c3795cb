// The fixture projects of the Input actions: input into variables from every source with
// every kind of initial value and length check, Rodu Duvor profiles, input into data file
// fields with and without a lookup, and the settings a build refuses.
#include "fixture_projects.h"

#include "designer/generator/form_messages.h"
#include "designer/generator/generator_messages.h"
#include "designer/generator/input_messages.h"
#include "program_checks.h"
#include "tests/support/one_rule_file.h"

#include <cstring>
#include <fstream>

namespace gentest {
namespace {

namespace fs = std::filesystem;

enum Variable : DWORD { Name = 1, Count = 2, Price = 3, Code = 4, RecordText = 5, FieldNumber = 6 };
enum InvalidLen : DWORD { LenNone = 0, LenReInput = 1, LenGoto = 2 };

void put32(std::string& bytes, size_t at, DWORD value)
{
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A Rodu Duvor file with the named profiles; the first holds one rule of one action, so
// that finding the second walks over them.
std::string dmfFile(const fs::path& documents, const std::string& name, const std::vector<std::string>& profiles)
{
    std::string bytes(36, '\0');
    std::memcpy(&bytes[12], "QV-42", 5);
    put32(bytes, 32, static_cast<DWORD>(profiles.size()));
    for (size_t p = 0; p < profiles.size(); ++p) {
        std::string head(32, '\0');
        put32(head, 4, p == 0 ? 1 : 0);
        head.replace(8, profiles[p].size(), profiles[p]);
        bytes += head;
        if (p != 0) continue;
        std::string rule(428, '\0');
        put32(rule, 384, 1);
        std::string action(524, '\0');
        put32(action, 0, 4);  // Delete
        bytes += rule + action;
    }
    return PcFile(documents, name, bytes);
}

CForm& form(CDravikDoc& doc, DWORD id, const char* name)
{
    CForm& added = AddForm(doc, id, ActionForm);
    added.m_strName = name;
    return added;
}

CFormAction& input(CForm& form, int n, DWORD source, DWORD variable, DWORD display, const char* prompt = "")
{
    CFormAction& action = form.m_Actions[n - 1];
    action.m_nKind = ActionInput;
    action.m_nInputSource = source;
    action.m_nInputVariable = variable;
    action.m_nDisplayMode = display;
    action.m_strCaption = prompt;
    return action;
}

CFormAction& fieldInput(CForm& form, int n, DWORD source, DWORD file, DWORD field, BOOL lookup, DWORD display,
                        const char* prompt = "")
{
    CFormAction& action = input(form, n, source, 0, display, prompt);
    action.m_nInputTarget = 1;
    action.m_nInputFile = file;
    action.m_nInputField = field;
    action.m_bInputLookup = lookup;
    return action;
}

void bound(CFormAction& action, DWORD minLength, DWORD maxLength, DWORD onInvalid)
{
    action.m_bBound = TRUE;
    action.m_nMinLength = minLength;
    action.m_nMaxLength = maxLength;
    action.m_nInvalidLenAction = onInvalid;
}

void variables(CDravikDoc& doc)
{
    AddVariable(doc, Name, "Name", 0);
    AddVariable(doc, Count, "Count", 1);
    AddVariable(doc, Price, "Price", 2);
    AddVariable(doc, Code, "Code", 0);
    AddVariable(doc, RecordText, "RecNo", 0);
    AddVariable(doc, FieldNumber, "FieldNo", 1);
}

// Input into variables: each source, each display setting, prefix and suffix, the length
// check's three actions, locked values and dates; then every initial value kind.
void inputProject(CDravikDoc& doc, const fs::path& documents)
{
    variables(doc);
    AddDataFile(doc, 1, PcFile(documents, "items.txt", "A0001Apple     \r\n"), 0, {5, 10});
    AddDataFile(doc, 2, PcFile(documents, "stock.txt", "  A1    12 7\r\n"), 1, {4, 6, 2}).m_nFieldAlign = 1;
    doc.m_nStartForm = 1;

    CForm& sources = form(doc, 1, "Sources");
    sources.m_nEscForm = 3;
    sources.m_anItemTarget[0] = 2;
    CFormAction& both = input(sources, 1, 0, Name, 1, "Name \"first\":");
    both.m_bAutoScan = TRUE;
    both.m_bReadConfirm = TRUE;
    both.m_bPrefix = TRUE;
    both.m_strPrefix = "N-";
    both.m_bSuffix = TRUE;
    both.m_strSuffix = "!";
    CFormAction& keypad = input(sources, 2, 1, Count, 0, "Count:");
    keypad.m_bAutoScan = TRUE;  // the keypad reads no reader: written as 0
    keypad.m_bReadConfirm = TRUE;
    keypad.m_nInitialType = 1;
    keypad.m_strInitialText = "12";
    bound(keypad, 2, 4, LenReInput);
    keypad.m_bInvalidLenMessage = TRUE;
    keypad.m_strInvalidLenMessage = "2 to 4 digits";
    CFormAction& reader = input(sources, 3, 2, Price, 12, "Price:");
    reader.m_bAutoScan = TRUE;
    reader.m_nInitialType = 3;
    reader.m_nInitialVariable = Code;
    reader.m_bExtract = TRUE;
    reader.m_nExtractFrom = 3;
    reader.m_nExtractTo = 5;
    bound(reader, 1, 8, LenGoto);
    reader.m_nInvalidLenForm = 3;
    input(sources, 4, 3, Code, 2, "Ignored").m_nDateTimeFormat = 28;
    sources.m_Actions[3].m_bLockValue = TRUE;
    input(sources, 5, 3, Code, 3).m_nDateTimeFormat = 0;
    CFormAction& length = input(sources, 6, 1, Count, 4, "Length:");
    length.m_nInitialType = 3;
    length.m_nInitialVariable = Name;
    length.m_nVariableDetail = 1;
    length.m_bLockValue = TRUE;
    bound(length, 0, 3, LenNone);
    // A locked value with Re-Input: no loop, a warning.
    CFormAction& locked = input(sources, 7, 0, Name, 2, "Locked:");
    locked.m_nInitialType = 1;
    locked.m_strInitialText = "ABC";
    locked.m_bLockValue = TRUE;
    bound(locked, 1, 2, LenReInput);

    // The initial value from data files and variables.
    CForm& initial = form(doc, 2, "Initial");
    initial.m_nEscForm = 1;
    CFormAction& count = input(initial, 1, 1, Count, 2, "Records:");
    count.m_nInitialType = 2;
    count.m_nInitialFile = 1;
    CFormAction& filtered = input(initial, 2, 1, Count, 2, "Filtered:");
    filtered.m_nInitialType = 2;
    filtered.m_nInitialFile = 2;
    filtered.m_bFilter = TRUE;
    filtered.m_abFilterField[0] = TRUE;
    filtered.m_anFilterVariable[0] = Code;
    filtered.m_abFilterField[2] = TRUE;
    filtered.m_anFilterVariable[2] = Count;
    filtered.m_abFilterField[5] = TRUE;  // beyond the file's three fields: not taken
    CFormAction& unmarked = input(initial, 3, 1, Count, 2, "No filter field:");
    unmarked.m_nInitialType = 2;
    unmarked.m_nInitialFile = 1;
    unmarked.m_bFilter = TRUE;
    CFormAction& lastFound = input(initial, 4, 0, Name, 2, "Last found:");
    lastFound.m_nInitialType = 2;
    lastFound.m_nInitialFile = 1;
    lastFound.m_nInitialDetail = 1;
    lastFound.m_nInitialField = 2;
    lastFound.m_bExtract = TRUE;
    lastFound.m_nExtractFrom = 2;
    lastFound.m_nExtractTo = 1;  // written as computed: a count of 0
    CFormAction& assigned = input(initial, 5, 0, Name, 2, "Assigned:");
    assigned.m_nInitialType = 2;
    assigned.m_nInitialFile = 2;
    assigned.m_nInitialDetail = 2;
    assigned.m_nRecordNumber = 3;
    assigned.m_nFieldNumber = 2;
    CFormAction& fromVariables = input(initial, 6, 0, Name, 2, "From variables:");
    fromVariables.m_nInitialType = 2;
    fromVariables.m_nInitialFile = 1;
    fromVariables.m_nInitialDetail = 2;
    fromVariables.m_bRecordFromVariable = TRUE;
    fromVariables.m_nRecordVariable = RecordText;
    fromVariables.m_bFieldFromVariable = TRUE;
    fromVariables.m_nFieldVariable = FieldNumber;
    CFormAction& badDetail = input(initial, 7, 1, Name, 2, "Odd detail:");
    badDetail.m_nInitialType = 2;
    badDetail.m_nInitialFile = 1;
    badDetail.m_nInitialDetail = 5;
    CFormAction& lostVariable = input(initial, 8, 1, Name, 2, "Lost variable:");
    lostVariable.m_nInitialType = 3;
    lostVariable.m_nInitialVariable = 99;
    CFormAction& priceText = input(initial, 9, 1, Price, 2, "Price text:");
    priceText.m_nInitialType = 3;
    priceText.m_nInitialVariable = Price;

    form(doc, 3, "Done");
}

// Rodu Duvor profiles on each reading source, inside a Re-Input loop too.
void dataMagicProject(CDravikDoc& doc, const fs::path& documents)
{
    variables(doc);
    auto magic = std::make_unique<CDataMagic>();
    magic->m_nId = 4;
    magic->m_strCaption = "Rules";
    // Profile 2 drops the first of five characters; profile 1 the last of six.
    magic->m_strPath = PcFile(documents, "rules.dmf", testsupport::RuleFile({{"Clean", 6, 5}, {"To \"upper\"", 5, 0}}));
    doc.m_DataMagicList.push_back(std::move(magic));
    doc.m_nStartForm = 1;

    CForm& scan = form(doc, 1, "Scan");
    scan.m_nEscForm = 1;
    CFormAction& both = input(scan, 1, 0, Code, 2, "Code:");
    both.m_bDataMagic = TRUE;
    both.m_nDataMagic = 4;
    both.m_nDataMagicProfile = 2;
    both.m_bAutoScan = TRUE;
    CFormAction& keypad = input(scan, 2, 1, Code, 2, "Again:");
    keypad.m_bDataMagic = TRUE;
    keypad.m_nDataMagic = 4;
    keypad.m_nDataMagicProfile = 1;
    bound(keypad, 4, 4, LenReInput);
    CFormAction& reader = input(scan, 3, 2, Name, 0, "Scan:");
    reader.m_bDataMagic = TRUE;
    reader.m_nDataMagic = 4;
    reader.m_nDataMagicProfile = 1;
    reader.m_bReadConfirm = TRUE;
}

// Input into data file fields: looked up with each branch mode, written into the last
// found record, dates, a locked value, and a right-aligned file.
void fieldInputProject(CDravikDoc& doc, const fs::path& documents)
{
    variables(doc);
    AddDataFile(doc, 1, PcFile(documents, "items.txt", "A0001Apple     \r\n"), 0, {5, 10});
    AddDataFile(doc, 2, PcFile(documents, "prices.txt", "A0001  0.99\r\n"), 1, {5, 6}).m_nFieldAlign = 1;
    auto magic = std::make_unique<CDataMagic>();
    magic->m_nId = 1;
    magic->m_strPath = dmfFile(documents, "rules.dmf", {"Clean"});
    doc.m_DataMagicList.push_back(std::move(magic));
    doc.m_nStartForm = 1;

    CForm& field = form(doc, 1, "Field");
    field.m_nEscForm = 2;
    field.m_anItemTarget[0] = 2;
    // Found: indication and message, on; unfound: back to action 3 from the first action.
    CFormAction& item = fieldInput(field, 1, 0, 1, 1, TRUE, 1, "Item:");
    item.m_bThenIndication = TRUE;
    item.m_nThenIndicationId = 1;
    item.m_bThenMessage = TRUE;
    item.m_strThenMessage = "Found";
    item.m_nElseMode = 2;
    item.m_nElseAction = 3;
    item.m_bElseReserveDisplay = FALSE;
    item.m_bElseMessage = TRUE;
    item.m_strElseMessage = "Not found";
    // Right-aligned file: found goes back to action 1, unfound to the form "Other".
    CFormAction& price = fieldInput(field, 2, 1, 2, 2, TRUE, 0, "Price:");
    price.m_nThenMode = 2;
    price.m_nThenAction = 1;
    price.m_bThenReserveDisplay = FALSE;
    price.m_nElseMode = 1;
    price.m_nElseForm = 2;
    // Edits the name of the record last found, offering it.
    CFormAction& edit = fieldInput(field, 3, 2, 1, 2, FALSE, 4, "New name:");
    edit.m_bAutoScan = TRUE;
    edit.m_nInitialType = 2;
    edit.m_nInitialFile = 1;
    edit.m_nInitialDetail = 1;
    edit.m_nInitialField = 2;
    // Dates: one locked into the right-aligned file, one to be edited and looked up,
    // going forward to action 6 keeping the screen.
    fieldInput(field, 4, 3, 2, 1, FALSE, 2).m_bLockValue = TRUE;
    field.m_Actions[3].m_nDateTimeFormat = 23;
    CFormAction& time = fieldInput(field, 5, 3, 1, 1, TRUE, 2);
    time.m_nDateTimeFormat = 27;
    time.m_nThenMode = 2;
    time.m_nThenAction = 6;
    // A locked offered value: no input step; Rodu Duvor is not run without input.
    CFormAction& locked = fieldInput(field, 6, 0, 1, 1, TRUE, 2, "Fixed:");
    locked.m_nInitialType = 1;
    locked.m_strInitialText = "A0001";
    locked.m_bLockValue = TRUE;
    // Rodu Duvor on a keypad input into a field.
    CFormAction& cleaned = fieldInput(field, 7, 1, 2, 1, TRUE, 2, "Cleaned:");
    cleaned.m_bDataMagic = TRUE;
    cleaned.m_nDataMagic = 1;
    cleaned.m_nDataMagicProfile = 1;

    form(doc, 2, "Other");
}

// Settings the build refuses before the action opens a block (those found inside one
// leave the failed program unbalanced, and are tested apart).
void refusedInputProject(CDravikDoc& doc, const fs::path& documents)
{
    variables(doc);
    AddDataFile(doc, 1, PcFile(documents, "items.txt", "A0001Apple     \r\n"), 0, {5, 10});
    auto magic = std::make_unique<CDataMagic>();
    magic->m_nId = 1;
    magic->m_strPath = dmfFile(documents, "rules.dmf", {"Clean"});
    doc.m_DataMagicList.push_back(std::move(magic));
    doc.m_nStartForm = 1;

    CForm& bad = form(doc, 1, "Bad");
    input(bad, 1, 0, 42, 2);  // no such variable
    input(bad, 2, 0, Name, 2).m_bDataMagic = TRUE;
    bad.m_Actions[1].m_nDataMagic = 7;  // no such Rodu Duvor file
    input(bad, 3, 0, Name, 2).m_bDataMagic = TRUE;
    bad.m_Actions[2].m_nDataMagic = 1;
    bad.m_Actions[2].m_nDataMagicProfile = 2;  // the file has one profile
    CFormAction& noFile = input(bad, 4, 1, Name, 2);
    noFile.m_nInitialType = 2;
    noFile.m_nInitialFile = 5;
    CFormAction& noFieldFile = input(bad, 5, 1, Name, 2);
    noFieldFile.m_nInitialType = 2;
    noFieldFile.m_nInitialFile = 5;
    noFieldFile.m_nInitialDetail = 1;
    CFormAction& fieldNone = input(bad, 6, 1, Name, 2);
    fieldNone.m_nInitialType = 2;
    fieldNone.m_nInitialFile = 1;
    fieldNone.m_nInitialDetail = 1;
    fieldNone.m_nInitialField = 0;
    CFormAction& fieldBeyond = input(bad, 7, 1, Name, 2);
    fieldBeyond.m_nInitialType = 2;
    fieldBeyond.m_nInitialFile = 1;
    fieldBeyond.m_nInitialDetail = 2;
    fieldBeyond.m_nFieldNumber = 3;
    input(bad, 8, 5, Name, 2);  // no such source
    input(bad, 9, 1, Name, 2, "Still written");

    CForm& badField = form(doc, 2, "BadField");
    fieldInput(badField, 1, 1, 3, 1, TRUE, 2);  // no such file
    fieldInput(badField, 2, 1, 1, 0, TRUE, 2);  // field none
    fieldInput(badField, 3, 1, 1, 3, TRUE, 2);  // beyond the two fields
}

}  // namespace

void AddInputFixtures(std::vector<FixtureProject>& fixtures)
{
    fixtures.push_back({"input", inputProject,
                        BuildOutput({Line(genmsg::kLockedReInputFormat, "Sources", 7),
                                Line(genmsg::kInitialInvalidFormat, "Initial", 7),
                                Line(genmsg::kInitialInvalidFormat, "Initial", 8)},
                               0, 3)});
    fixtures.push_back({"inmagic", dataMagicProject, BuildOutput({}, 0, 0)});
    fixtures.push_back({"fieldin", fieldInputProject, BuildOutput({}, 0, 0)});
    fixtures.push_back({"inrefuse", refusedInputProject,
                        BuildOutput({Line(genmsg::kInputVariableFormat, "Bad", 1),
                                Line(genmsg::kDataMagicSetupFormat, "Bad", 2),
                                Line(genmsg::kDataMagicProfileFormat, "Bad", 3),
                                Line(genmsg::kInitialFileFormat, "Bad", 4),
                                Line(genmsg::kInitialFieldFileFormat, "Bad", 5),
                                Line(genmsg::kInitialFieldFormat, "Bad", 6),
                                Line(genmsg::kInitialFieldFormat, "Bad", 7),
                                Line(genmsg::kInputSourceFormat, "Bad", 8, 5u),
                                Line(genmsg::kInputDataFileFormat, "BadField", 1),
                                Line(genmsg::kInputFieldFormat, "BadField", 2),
                                Line(genmsg::kInputFieldFormat, "BadField", 3)},
                               11, 0),
                        1});
}

}  // namespace gentest
