// bramblex-make-sample <path.dvp>: writes a small stock-taking project with a form of every
// kind and two data files, so the sample is rebuilt the same way. Every form is complete, so
// the sample compiles and runs in the simulator.
// bramblex-make-sample --companions: writes the sample's data files into the work folder's
// project folder where they are missing (never over a user's file).
#include "designer/project/document.h"
#include "designer/project/work_folder.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string_view>

namespace {

enum InputSource : DWORD { FromBoth = 0, FromKeypad = 1 };
enum DisplaySource : DWORD { ShowField = 1, ShowVariable = 2 };
enum DisplayHold : DWORD { HoldNone = 0, HoldAnyKey = 1, HoldNoDelay = 2 };
enum Branch : DWORD { BranchAction = 2 };
enum FormEnd : DWORD { EndHalfSecond = 2 };
enum Variables : DWORD { Barcode = 1, Quantity = 2, Shop = 3 };

constexpr std::string_view kItemsName = "ITEMS.TXT";
constexpr std::string_view kStockName = "STOCK.TXT";
// Barcode (13) and name (20) per record, as the Items file's fields say.
constexpr std::string_view kItems =
    "4006381333931Pencil HB           \r\n"
    "5012345678900Notebook A5         \r\n"
    "9780201379624Ruler 30 cm         \r\n";

CForm& addForm(CDravikDoc& doc, DWORD id, DWORD kind, const char* name, const char* title)
{
    auto form = std::make_unique<CForm>(doc);
    form->m_nId = id;
    form->m_nKind = kind;
    form->m_strName = name;
    form->m_strTitle = title;
    form->m_nColumn = 1;
    form->m_nRow = id;
    form->m_nAltColumn = 2;
    form->m_nAltRow = id;
    doc.m_FormList.push_back(std::move(form));
    return *doc.m_FormList.back();
}

void addDataFile(CDravikDoc& doc, DWORD id, const char* caption, std::string_view fileName,
                 std::initializer_list<std::pair<const char*, DWORD>> fields)
{
    auto file = std::make_unique<CDataFile>();
    file->m_nId = id;
    file->m_strCaption = caption;
    file->m_strPath = CString(ProjectFolder() + "/" + std::string(fileName));
    int i = 0;
    for (const auto& [title, length] : fields) {
        file->m_astrFieldTitle[i] = title;
        file->m_anFieldLength[i] = length;
        ++i;
    }
    file->m_nFieldCount = static_cast<DWORD>(i);
    doc.m_DataFileList.push_back(std::move(file));
}

void addVariable(CDravikDoc& doc, DWORD id, const char* name)
{
    auto variable = std::make_unique<CVariableItem>();
    variable->m_nId = id;
    variable->m_strName = name;
    doc.m_VariableList.push_back(std::move(variable));
}

CFormAction& input(CForm& form, int n, DWORD source, DWORD variable, const char* prompt)
{
    CFormAction& action = form.m_Actions[n - 1];
    action.m_nKind = ActionInput;
    action.m_nInputSource = source;
    action.m_nInputVariable = variable;
    action.m_nDisplayMode = HoldNone;
    action.m_strCaption = prompt;
    return action;
}

CFormAction& display(CForm& form, int n, DWORD source, DWORD hold, const char* prompt)
{
    CFormAction& action = form.m_Actions[n - 1];
    action.m_nKind = ActionDisplay;
    action.m_nDisplaySource = source;
    action.m_nDisplayMode = hold;
    action.m_strCaption = prompt;
    return action;
}

// Barcode and quantity appended to the Stock file, then the form again; ESC to the menu.
void fillReceiving(CForm& form)
{
    input(form, 1, FromBoth, Barcode, "Barcode:");
    input(form, 2, FromKeypad, Quantity, "Qty:");
    CFormAction& record = form.m_Actions[2];
    record.m_nKind = ActionRecord;
    record.m_nRecordFile = 2;
    record.m_anRecordVariable[0] = Barcode;
    record.m_anRecordVariable[1] = Quantity;
    display(form, 4, ShowVariable, HoldNoDelay, "Saved:").m_nDisplayVariable = Barcode;
    form.m_nEndMode = EndHalfSecond;
    form.m_anItemTarget[0] = form.m_nId;
    form.m_nEscForm = 1;
}

// The Stock file's records: browsed from the head or by barcode, edited by barcode, deleted
// by barcode or all at once.
void fillRecords(CForm& form)
{
    form.m_DMFileList = {2};
    form.m_nDMFunctions = 0x7;
    form.m_bBrowseFromHead = form.m_bBrowseSearch = TRUE;
    form.m_bEditSearch = TRUE;
    form.m_bDeleteSearch = form.m_bDeleteAll = TRUE;
    form.m_nEscForm = 1;
}

// The shop the stock is counted for, by its key, into the Shop variable.
void fillChooseShop(CForm& form)
{
    const char* shops[] = {"North", "South", "East"};
    for (int i = 0; i < 3; ++i) {
        form.m_anOptionKey[i] = static_cast<DWORD>(i + 1);
        form.m_OptionPromptList[i] = shops[i];
        form.m_OptionReferList[i] = shops[i];
    }
    form.m_bOptionRefer = TRUE;
    form.m_nOptionVariable = Shop;
    form.m_nOptionInputSource = 0;
    form.m_anItemTarget[0] = 1;
    form.m_nEscForm = 1;
}

// A barcode looked up in the Items file: its name until a key, or "Not found" and again.
void fillStocktake(CForm& form)
{
    CFormAction& item = input(form, 1, FromBoth, 0, "Barcode:");
    item.m_nInputTarget = 1;
    item.m_nInputFile = 1;
    item.m_nInputField = 1;
    item.m_bInputLookup = TRUE;
    item.m_bElseMessage = TRUE;
    item.m_strElseMessage = "Not found";
    item.m_nElseMode = BranchAction;
    item.m_nElseAction = 1;
    CFormAction& name = display(form, 2, ShowField, HoldAnyKey, "Item:");
    name.m_nDisplayFile = 1;
    name.m_nDisplayField = 2;
    form.m_anItemTarget[0] = form.m_nId;
    form.m_nEscForm = 1;
}

bool writeIfMissing(const std::filesystem::path& path, std::string_view bytes)
{
    std::error_code error;
    if (std::filesystem::exists(path, error)) return true;
    std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) std::fprintf(stderr, "could not write %s\n", path.c_str());
    return static_cast<bool>(out);
}

int writeCompanions()
{
    const std::filesystem::path folder = ProjectFolder();
    const bool items = writeIfMissing(folder / kItemsName, kItems);
    const bool stock = writeIfMissing(folder / kStockName, "");
    return items && stock ? 0 : 1;
}

void printUsage(std::FILE* out, const char* program)
{
    std::fprintf(out,
                 "usage: %s <path.dvp>      writes the sample project\n"
                 "       %s --companions    writes its data files into the work folder's project folder\n",
                 program, program);
}

}  // namespace

int main(int argc, char* argv[])
{
    const std::string_view argument = argc == 2 ? std::string_view(argv[1]) : std::string_view();
    if (argument == "--companions") return writeCompanions();
    if (argument == "--help" || argument == "-h") {
        printUsage(stdout, argv[0]);
        return 0;
    }
    // An option it does not know is no project name: "./-name.dvp" still writes one.
    if (argc != 2 || argument.empty() || argument.front() == '-') {
        printUsage(stderr, argv[0]);
        return 2;
    }
    CDravikDoc doc;
    doc.OnNewDocument();
    doc.m_nReaderType = 1;  // CCD 1D
    doc.m_nStartForm = 1;
    addVariable(doc, Barcode, "Barcode");
    addVariable(doc, Quantity, "Qty");
    addVariable(doc, Shop, "Shop");

    CForm& menu = addForm(doc, 1, MenuForm, "Main Menu", "STOCK TAKING");
    const char* prompts[] = {"Receiving", "Stocktake", "Upload", "Records", "Choose Shop"};
    const DWORD targets[] = {2, 3, 4, 5, 6};
    for (int i = 0; i < 5; ++i) {
        menu.m_astrItemPrompt[i] = prompts[i];
        menu.m_anItemAction[i] = 1;  // Goto
        menu.m_anItemTarget[i] = targets[i];
    }
    fillReceiving(addForm(doc, 2, ActionForm, "Receiving", "Receiving"));
    fillStocktake(addForm(doc, 3, ActionForm, "Stocktake", "Stocktake"));
    addForm(doc, 4, TransForm, "Upload", "Upload").m_nEscForm = 1;
    fillRecords(addForm(doc, 5, DMForm, "Records", "Records"));
    fillChooseShop(addForm(doc, 6, OptionMenuForm, "Choose Shop", "Shop"));

    addDataFile(doc, 1, "Items", kItemsName, {{"Barcode", 13}, {"Name", 20}});
    addDataFile(doc, 2, "Stock", kStockName, {{"Barcode", 13}, {"Qty", 6}});

    if (doc.SaveWithNameCheck(argv[1]) != 1) {
        std::fprintf(stderr, "could not write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
