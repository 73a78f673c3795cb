// The fixture projects of the Output, Import and RF Tag Calling actions: every source and
// destination, both connect settings of the ports, convert tables of one and of several
// entries, both tag call modes, and the settings a build refuses before an action opens a
// block.
#include "fixture_projects.h"

#include "designer/generator/form_messages.h"
#include "program_checks.h"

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

// Each variable type out of ports opened by the action (1, 3) and at program start (2); a
// file sent as it is; the same file rewritten through a table of three entries (a key word
// holding a quote, an integer and a real) and through a table of one.
void outputProject(CDravikDoc& doc, const fs::path& documents)
{
    variables(doc);
    doc.m_anPortConnect = {EachTime, AtStart, EachTime, AtStart};
    doc.m_nStartForm = 1;
    CForm& send = form(doc, 1, "Send");
    output(send, 1, Port1, Text);
    output(send, 2, Port2, Count);
    output(send, 3, Port3, Price);
    const std::string file = PcFile(documents, "send.txt", "Code <CODE> x <QTY>\r\n");
    fileOutput(send, 4, Port4, file);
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
    import(take, 1, Port1, -1, 5).m_nOutputVariable = Text;
    import(take, 2, Port2, 4, -1).m_nOutputVariable = Count;
    import(take, 3, Port3, 10, 3).m_nOutputVariable = Price;
    fileImport(take, 4, Port4, -1, 5, "in.txt");
    fileImport(take, 5, Port1, 3000, 2, "big.txt");
    fileImport(take, 6, Port2, 20, -1, "some.txt");
    import(take, 7, Port3, -1, 0).m_nOutputVariable = Text;  // a loop that never runs
}

CRFTagItem tag(DWORD format, DWORD source, const char* text, DWORD variable = 0)
{
    return {format, source, text, variable};
}

// Listed tags (fixed, in full and short, and from variables in both forms) with each field of
// the indication word changed, a list of none at the defaults; tags from a Left-aligned data
// file on D: by a text key, first record only, and from a Right-aligned one on E: by an
// integer key, every record, whose branches leave the action.
void rfTagProject(CDravikDoc& doc, const fs::path& documents)
{
    variables(doc);
    doc.m_bRFModule = TRUE;
    doc.m_nStartForm = 1;
    AddDataFile(doc, 1, PcFile(documents, "tags.txt", "A0001%$VOSK-00A1B2\r\n"), 1, {5, 13});
    AddDataFile(doc, 2, PcFile(documents, "shelf.txt", "     7001122\r\n"), 2, {6, 6}).m_nFieldAlign = 1;
    CForm& call = form(doc, 1, "Call");

    CFormAction& listed = action(call, 1, ActionRFTagCalling);
    listed.m_nTagLoop = 2;
    listed.m_nTagStop = 3;
    listed.m_nTagBeep3 = 2;
    listed.m_nTagBeep2 = 3;
    listed.m_nTagBeep1 = 2;
    listed.m_pTagList = std::vector<CRFTagItem>{tag(FullId, FixedId, "%$VOSK-000000"), tag(PartialId, FixedId, "12AB"),
                                                tag(PartialId, VariableId, "", Text), tag(FullId, VariableId, "", Count)};
    action(call, 2, ActionRFTagCalling);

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
    every.m_nElseMode = ReAction;
    every.m_nElseAction = 1;
    form(doc, 2, "Done");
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
