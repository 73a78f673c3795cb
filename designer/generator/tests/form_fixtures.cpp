// The fixture projects of the form routines: Action forms with Display and Record actions,
// Menu forms, Transmission forms, and the settings a build refuses.
#include "fixture_projects.h"

#include "designer/generator/form_messages.h"
#include "designer/generator/generator_messages.h"
#include "program_checks.h"

#include <fstream>

namespace gentest {
namespace {

namespace fs = std::filesystem;

CForm& form(CDravikDoc& doc, DWORD id, DWORD kind, const char* name)
{
    CForm& added = AddForm(doc, id, kind);
    added.m_strName = name;
    return added;
}

CFormAction& display(CForm& form, int n, DWORD source, DWORD mode, const char* prompt)
{
    CFormAction& action = form.m_Actions[n - 1];
    action.m_nKind = ActionDisplay;
    action.m_nDisplaySource = source;
    action.m_nDisplayMode = mode;
    action.m_strCaption = prompt;
    return action;
}

void item(CForm& menu, int k, DWORD action, DWORD value, const char* prompt)
{
    menu.m_anItemAction[k - 1] = action;
    (action == 1 ? menu.m_anItemTarget : menu.m_anItemSetting)[k - 1] = value;
    menu.m_astrItemPrompt[k - 1] = prompt;
}

std::string dataFile(const fs::path& documents, const std::string& name)
{
    return PcFile(documents, name, "A0001Apple     \r\n");
}

// Display actions of every source and display setting; the three form ends.
void displayProject(CDravikDoc& doc, const fs::path& documents)
{
    AddDataFile(doc, 1, dataFile(documents, "items.txt"), 0, {5, 10});
    AddVariable(doc, 1, "Name", 0);
    AddVariable(doc, 2, "Count", 1);
    AddVariable(doc, 3, "Price", 2);
    doc.m_nStartForm = 1;

    // Any key resume at the end: ESC to form 3, other keys to form 2.
    CForm& show = form(doc, 1, ActionForm, "Show");
    display(show, 1, 0, 2, "Hello \"you\"");
    display(show, 2, 1, 1, "Item:").m_nDisplayFile = 1;
    show.m_Actions[1].m_nDisplayField = 2;
    display(show, 3, 2, 4, "Name:").m_nDisplayVariable = 1;
    display(show, 4, 2, 0, "Count:").m_nDisplayVariable = 2;
    display(show, 5, 2, 12, "Price:").m_nDisplayVariable = 3;
    display(show, 7, 0, 3, "Done");
    show.m_nEndMode = 1;
    show.m_anItemTarget[0] = 2;
    show.m_nEscForm = 3;

    // A field and a variable in the first action; a pause of 0.5 s at the end.
    CForm& first = form(doc, 2, ActionForm, "First");
    display(first, 1, 1, 2, "Code:").m_nDisplayFile = 1;
    first.m_Actions[0].m_nDisplayField = 1;
    first.m_nEndMode = 2;
    first.m_anItemTarget[0] = 3;

    CForm& last = form(doc, 3, ActionForm, "Last");
    display(last, 1, 2, 2, "Count:").m_nDisplayVariable = 2;
    last.m_nEndMode = 11;  // 5.0 s, then the program ends
}

// Menus of the three layouts with Goto and Setting items, passwords and every system
// function; no status bar, so the screens have 10 rows.
void menuProject(CDravikDoc& doc, const fs::path&)
{
    doc.m_bStatusBar = FALSE;
    doc.m_nStartForm = 1;

    CForm& main = form(doc, 1, MenuForm, "Main");
    main.m_strTitle = "Main menu of the terminal";  // cut to the screen's 20 columns
    main.m_nMenuFormat = 0;
    item(main, 1, 1, 2, "Stock taking by shelf");  // cut to 18 characters
    item(main, 2, 2, 0, "Disk");
    item(main, 3, 2, 1, "Vibration");
    item(main, 4, 2, 2, "Backlight");
    item(main, 5, 2, 3, "Key click");
    item(main, 6, 2, 4, "Date & Time");
    item(main, 7, 2, 5, "System");
    item(main, 8, 1, 0, "Quit");
    item(main, 10, 2, 4, "Clock again");  // the same routine, written once
    main.m_nEscForm = 3;

    // Two columns, items 1-5 left; a password with Retry when wrong, the menu when right.
    CForm& link = form(doc, 2, MenuForm, "Link");
    link.m_nMenuFormat = 1;
    item(link, 1, 2, 6, "Remote link");
    item(link, 6, 2, 7, "Baud rate");
    item(link, 10, 2, 8, "Bluetooth");
    item(link, 5, 1, 1, "Back to main");
    link.m_bPassword = TRUE;
    link.m_strPassword = "12.4";
    link.m_nPassCorrectAction = 0;
    link.m_nPassWrongAction = 1;
    link.m_nEscForm = 1;

    // Odd items left, even right; a password that goes back to Main when wrong; ESC ends the
    // program.
    CForm& grid = form(doc, 3, MenuForm, "Grid");
    grid.m_strTitle = "Grid";
    grid.m_nMenuFormat = 2;
    item(grid, 1, 1, 1, "Main menu");
    item(grid, 4, 1, 2, "Link setup");
    grid.m_bPassword = TRUE;
    grid.m_strPassword = "0000";
    grid.m_nPassCorrectAction = 0;
    grid.m_nPassWrongAction = 2;
    grid.m_nPassWrongForm = 1;
    grid.m_nEscForm = 0;

    // No item at all: only ESC is answered.
    form(doc, 4, MenuForm, "Empty").m_nEscForm = 1;
}

// Each port with and without a baud rate.
void transProject(CDravikDoc& doc, const fs::path&)
{
    doc.m_nStartForm = 1;
    struct Setting {
        DWORD port, baud, esc;
    };
    const Setting settings[] = {{1, 5, 2}, {0, 3, 3}, {2, 1, 4}, {1, 0, 5}, {1, 6, 6}, {4, 2, 7}, {9, 1, 0}};
    DWORD id = 1;
    for (const Setting& setting : settings) {
        CForm& trans = form(doc, id, TransForm, "");
        trans.m_strName.Format("Send%u", id);
        trans.m_nTransPort = setting.port;
        trans.m_nTransBaud = setting.baud;
        trans.m_nEscForm = setting.esc;
        ++id;
    }
}

// Settings the build refuses: targets that name no form, an empty password, a system
// function out of the table, a Display field out of the file and a lost variable.
void refusedProject(CDravikDoc& doc, const fs::path& documents)
{
    AddDataFile(doc, 1, dataFile(documents, "items.txt"), 0, {5, 10});
    doc.m_nStartForm = 1;

    CForm& action = form(doc, 1, ActionForm, "Act");
    display(action, 1, 1, 2, "None:").m_nDisplayFile = 1;  // field 0: none chosen
    display(action, 2, 1, 2, "Third:").m_nDisplayFile = 1;
    action.m_Actions[1].m_nDisplayField = 3;
    display(action, 3, 1, 2, "Lost file:").m_nDisplayFile = 7;
    action.m_Actions[2].m_nDisplayField = 1;
    display(action, 4, 2, 2, "Lost variable:").m_nDisplayVariable = 9;
    display(action, 5, 5, 2, "Bad source");
    display(action, 6, 0, 2, "Still shown");
    action.m_nEndMode = 1;
    action.m_anItemTarget[0] = 8;
    action.m_nEscForm = 9;

    CForm& menu = form(doc, 2, MenuForm, "Menu");
    menu.m_bPassword = TRUE;
    menu.m_nPassCorrectAction = 2;
    menu.m_nPassCorrectForm = 5;
    menu.m_nPassWrongAction = 2;
    menu.m_nPassWrongForm = 0;  // ends the program: no error
    item(menu, 1, 1, 6, "Gone");
    item(menu, 2, 2, 9, "No such function");
    menu.m_nEscForm = 7;

    form(doc, 3, TransForm, "Send").m_nEscForm = 4;
}

// Record actions: an Append file built from a text, an integer and no variable; an
// Overwrite file found by two keys with its other field updated; an Overwrite file on E:
// found by its one key, without other fields.
void recordProject(CDravikDoc& doc, const fs::path& documents)
{
    AddVariable(doc, 1, "Code", 0);
    AddVariable(doc, 2, "Count", 1);
    AddVariable(doc, 3, "Price", 2);
    // Each file's records have its own field widths, or the terminal refuses to open it.
    AddDataFile(doc, 1, PcFile(documents, "log.txt", "C00001   1 ok\r\n"), 0, {6, 4, 3});
    CDataFile& stock = AddDataFile(doc, 2, PcFile(documents, "stock.txt", "A0001   7   1.5\r\n"), 1, {5, 4, 6});
    stock.m_nRecordFormat = 1;
    stock.m_nFieldAlign = 1;
    AddDataFile(doc, 3, PcFile(documents, "codes.txt", "A0001\r\n"), 2, {5}).m_nRecordFormat = 1;
    doc.m_nStartForm = 1;

    CForm& write = form(doc, 1, ActionForm, "Write");
    CFormAction& log = write.m_Actions[0];
    log.m_nKind = ActionRecord;
    log.m_nRecordFile = 1;
    log.m_anRecordVariable[0] = 1;
    log.m_anRecordVariable[1] = 2;
    CFormAction& update = write.m_Actions[1];
    update.m_nKind = ActionRecord;
    update.m_nRecordFile = 2;
    update.m_abRecordKey[0] = TRUE;
    update.m_abRecordKey[1] = TRUE;
    update.m_anRecordVariable[0] = 1;
    update.m_anRecordVariable[1] = 2;
    update.m_anRecordVariable[2] = 3;
    CFormAction& codes = write.m_Actions[2];
    codes.m_nKind = ActionRecord;
    codes.m_nRecordFile = 3;
    codes.m_abRecordKey[0] = TRUE;
    codes.m_anRecordVariable[0] = 1;
}

}  // namespace

void AddFormFixtures(std::vector<FixtureProject>& fixtures)
{
    fixtures.push_back({"display", displayProject, BuildOutput({}, 0, 0)});
    fixtures.push_back({"menu", menuProject,
                        BuildOutput({Line(genmsg::kExitOnKeyFormat, "Main", 8), Line(genmsg::kEscToExitFormat, "Grid")}, 0,
                               2)});
    fixtures.push_back({"record", recordProject, BuildOutput({}, 0, 0)});
    fixtures.push_back({"trans", transProject, BuildOutput({Line(genmsg::kEscToExitFormat, "Send7")}, 0, 1)});
    fixtures.push_back({"refused", refusedProject,
                        BuildOutput({Line(genmsg::kDisplayInvalidFieldFormat, "Act", 1),
                                Line(genmsg::kDisplayInvalidFieldFormat, "Act", 2),
                                Line(genmsg::kDisplayInvalidFieldFormat, "Act", 3),
                                Line(genmsg::kInvalidSetupFormat, "Act", 4), Line(genmsg::kInvalidSetupFormat, "Act", 5),
                                Line(genmsg::kNextFormMissingFormat, "Act", 8u),
                                Line(genmsg::kEscFormMissingFormat, "Act", 9u),
                                Line(genmsg::kPasswordEmptyFormat, "Menu"),
                                Line(genmsg::kPasswordFormMissingFormat, "Menu", "correct", 5u),
                                Line(genmsg::kItemFormMissingFormat, "Menu", 1, 6u),
                                Line(genmsg::kSystemFunctionFormat, "Menu", 2, 9u),
                                Line(genmsg::kEscFormMissingFormat, "Menu", 7u),
                                Line(genmsg::kEscFormMissingFormat, "Send", 4u)},
                               13, 0),
                        1});
}

}  // namespace gentest
