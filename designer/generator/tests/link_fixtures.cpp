// The fixture projects of the Output, Import and RF Tag Calling actions: every source and
// destination, both connect settings of the ports, convert tables of one and of several
// entries, both tag call modes, and the settings a build refuses before an action opens a
// block.
#include "fixture_projects.h"

#include "designer/generator/form_messages.h"
#include "program_checks.h"

#include <tuple>

namespace gentest {
namespace {

namespace fs = std::filesystem;

enum Variable : DWORD { Text = 1, Count = 2, Price = 3 };
enum Port : DWORD { Port1 = 0, Port2 = 1, Port3 = 2, Port4 = 3 };
enum Connect : DWORD { AtStart = 0, EachTime = 1 };
enum Source : DWORD { FromVariable = 0, FromFile = 1 };
enum TagMode : DWORD { AssignTag = 0, RefDataFile = 1 };
enum TagId : DWORD { PartialId = 0, FullId = 1 };
enum IdSource : DWORD { FixedId = 0, VariableId = 1 };
enum BranchMode : DWORD { Goto = 1, ReAction = 2 };

// A variable of each type: Text$, Count%, Price!.
void variables(CDravikDoc& doc)
{
    AddVariable(doc, Text, "Text", 0);
    AddVariable(doc, Count, "Count", 1);
    AddVariable(doc, Price, "Price", 2);
}

CForm& form(CDravikDoc& doc, DWORD id, const char* name)
{
    CForm& added = AddForm(doc, id, ActionForm);
    added.m_strName = name;
    return added;
}

CFormAction& action(CForm& form, int n, DWORD kind, DWORD port = Port1)
{
    CFormAction& slot = form.m_Actions[n - 1];
    slot.m_nKind = kind;
    slot.m_nLinkPort = port;
    return slot;
}

CFormAction& output(CForm& form, int n, DWORD port, DWORD variable)
{
    CFormAction& slot = action(form, n, ActionOutput, port);
    slot.m_nOutputVariable = variable;
    return slot;
}

CFormAction& fileOutput(CForm& form, int n, DWORD port, const std::string& path, DWORD table = 0)
{
    CFormAction& slot = action(form, n, ActionOutput, port);
    slot.m_nOutputSource = FromFile;
    slot.m_strOutputFile = path;
    slot.m_bConvert = table != 0;
    slot.m_nConvertTable = table;
    return slot;
}

// Each variable type out of a port opened at program start (1) and ports opened by the
// action (2, 3); a file sent as it is; the same file rewritten through a table of three
// entries (a key word holding a quote, an integer and a real) and through a table of one.
void outputProject(CDravikDoc& doc, const fs::path& documents)
{
    variables(doc);
    doc.m_anPortConnect = {AtStart, EachTime, EachTime, EachTime};
    doc.m_nStartForm = 1;
    CForm& send = form(doc, 1, "Send");
    output(send, 1, Port1, Text);
    output(send, 2, Port2, Count);
    output(send, 3, Port3, Price);
    const std::string file = PcFile(documents, "send.txt", "Code <CODE> x <QTY> say \"hi\"\r\n");
    fileOutput(send, 4, Port2, file);
    UseConvertTable(doc, 2, {{"<CODE>", Text}, {"<QTY>", Count}, {"say \"hi\"", Price}});
    fileOutput(send, 5, Port1, file, 2);
    UseConvertTable(doc, 4, {{"x", Count}});
    fileOutput(send, 6, Port2, file, 4);
}

CFormAction& import(CForm& form, int n, DWORD port, LONG length, LONG timeout)
{
    CFormAction& slot = action(form, n, ActionImport, port);
    slot.m_nReadLength = length;
    slot.m_nTimeout = timeout;
    return slot;
}

CFormAction& fileImport(CForm& form, int n, DWORD port, LONG length, LONG timeout, const char* name)
{
    CFormAction& slot = import(form, n, port, length, timeout);
    slot.m_nOutputSource = FromFile;
    slot.m_strOutputFile = name;
    return slot;
}

// Each variable type and each pair of read length and timeout, into variables and files,
// out of ports opened by the action and at program start.
void importProject(CDravikDoc& doc, const fs::path&)
{
    variables(doc);
    doc.m_anPortConnect = {AtStart, EachTime, AtStart, EachTime};
    doc.m_nStartForm = 1;
    CForm& take = form(doc, 1, "Take");
    import(take, 1, Port1, -1, 2).m_nOutputVariable = Text;
    import(take, 2, Port2, 4, -1).m_nOutputVariable = Count;
    import(take, 3, Port3, 10, 1).m_nOutputVariable = Price;
    fileImport(take, 4, Port4, -1, 5, "in.txt");
    fileImport(take, 5, Port1, 3000, 1, "big.txt");
    fileImport(take, 6, Port2, 20, -1, "some.txt");
    import(take, 7, Port3, -1, 0).m_nOutputVariable = Text;  // a loop that never runs
}

CRFTagItem tag(DWORD format, DWORD source, const char* text, DWORD variable = 0)
{
    return {format, source, text, variable};
}

// A code and a shelf typed; tags from a Left-aligned data file on D: by the text code,
// first record only, and from a Right-aligned one on E: by the integer shelf, every record,
// whose branches leave the action. The form they lead to calls listed tags (fixed, in full
// and short, and from variables in both forms) at the indication word's defaults, then an
// empty list with each field of the word changed.
void rfTagProject(CDravikDoc& doc, const fs::path& documents)
{
    variables(doc);
    doc.m_bRFModule = TRUE;
    doc.m_nStartForm = 1;
    AddDataFile(doc, 1, PcFile(documents, "tags.txt", "10001%$VOSK-00A1B2\r\n"), 1, {5, 13});
    AddDataFile(doc, 2, PcFile(documents, "shelf.txt", "     7001122\r\n     7003344\r\n"), 2, {6, 6})
        .m_nFieldAlign = 1;
    CForm& call = form(doc, 1, "Call");
    for (auto [n, variable, prompt] : {std::tuple{1, Text, "Code:"}, {2, Count, "Shelf:"}}) {
        CFormAction& input = action(call, n, ActionInput);
        input.m_nInputSource = 1;  // keypad
        input.m_nInputVariable = variable;
        input.m_strCaption = prompt;
    }

    CFormAction& first = action(call, 3, ActionRFTagCalling);
    first.m_nTagCallMode = RefDataFile;
    first.m_nTagKeyVariable = Text;
    first.m_nTagFile = 1;
    first.m_nTagSearchField = 1;
    first.m_nTagIdField = 2;
    first.m_bThenMessage = TRUE;
    first.m_strThenMessage = "Called";
    first.m_bElseIndication = TRUE;
    first.m_bElseMessage = TRUE;
    first.m_strElseMessage = "No tag";

    CFormAction& every = action(call, 4, ActionRFTagCalling);
    every.m_nTagCallMode = RefDataFile;
    every.m_nTagIdFormat = PartialId;
    every.m_nTagKeyVariable = Count;
    every.m_nTagFile = 2;
    every.m_nTagSearchField = 1;
    every.m_nTagIdField = 2;
    every.m_bMultiTag = TRUE;
    every.m_nThenMode = Goto;
    every.m_nThenForm = 2;
    every.m_bElseMessage = TRUE;
    every.m_strElseMessage = "No shelf";
    every.m_nElseMode = ReAction;
    every.m_nElseAction = 1;

    CForm& done = form(doc, 2, "Done");
    action(done, 1, ActionRFTagCalling).m_pTagList =
        std::vector<CRFTagItem>{tag(FullId, FixedId, "%$VOSK-000000"), tag(PartialId, FixedId, "12AB"),
                                tag(PartialId, VariableId, "", Text), tag(FullId, VariableId, "", Count)};
    CFormAction& none = action(done, 2, ActionRFTagCalling);
    none.m_pTagList = std::vector<CRFTagItem>{};
    none.m_nTagLoop = 2;
    none.m_nTagStop = 3;
    none.m_nTagBeep3 = 2;
    none.m_nTagBeep2 = 3;
    none.m_nTagBeep1 = 2;
    CFormAction& shown = action(done, 3, ActionDisplay);
    shown.m_nDisplayMode = 1;  // until a key
    shown.m_strCaption = "Done";
}

// Settings refused before an action writes a block: an Import without its variable, an
// Import that reads until a timeout it does not have, and an RF Tag Calling action while the
// RF module is off.
void refusedProject(CDravikDoc& doc, const fs::path&)
{
    variables(doc);
    doc.m_nStartForm = 1;
    CForm& refused = form(doc, 1, "Refused");
    import(refused, 1, Port1, -1, 5).m_nOutputVariable = 9;
    import(refused, 2, Port1, -1, -1).m_nOutputVariable = Text;
    action(refused, 3, ActionRFTagCalling);
}

}  // namespace

void AddLinkFixtures(std::vector<FixtureProject>& fixtures)
{
    fixtures.push_back({"output", outputProject, BuildOutput({}, 0, 0)});
    fixtures.push_back({"import", importProject, BuildOutput({}, 0, 0)});
    fixtures.push_back({"rftag", rfTagProject, BuildOutput({}, 0, 0)});
    std::vector<std::string> reports = {
        Line(genmsg::kImportVariableFormat, "Refused", 1),
        Line(genmsg::kImportNoEndFormat, "Refused", 2),
        Line(genmsg::kRfModuleOffFormat, "Refused", 3),
    };
    fixtures.push_back({"linkrefu", refusedProject, BuildOutput(reports, 3, 0), 1});
}

}  // namespace gentest
