// bramblex-make-sample <path.dvp>: writes a small stock-taking project with a form of every
// kind, two data files and a Rodu Duvor object, so the sample is rebuilt the same way.
#include "designer/project/document.h"
#include "designer/project/work_folder.h"

#include <cstdio>
#include <initializer_list>

namespace {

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

void addDataFile(CDravikDoc& doc, DWORD id, const char* caption, const char* fileName,
                 std::initializer_list<std::pair<const char*, DWORD>> fields)
{
    auto file = std::make_unique<CDataFile>();
    file->m_nId = id;
    file->m_strCaption = caption;
    file->m_strPath = CString(ProjectFolder() + "/" + fileName);
    int i = 0;
    for (const auto& [title, length] : fields) {
        file->m_astrFieldTitle[i] = title;
        file->m_anFieldLength[i] = length;
        ++i;
    }
    file->m_nFieldCount = static_cast<DWORD>(i);
    doc.m_DataFileList.push_back(std::move(file));
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <path.dvp>\n", argv[0]);
        return 2;
    }
    CDravikDoc doc;
    doc.OnNewDocument();
    doc.m_nReaderType = 1;  // CCD 1D
    doc.m_nStartForm = 1;

    CForm& menu = addForm(doc, 1, MenuForm, "Main Menu", "STOCK TAKING");
    const char* prompts[] = {"Receiving", "Stocktake", "Records", "Upload"};
    const DWORD targets[] = {2, 3, 5, 4};
    for (int i = 0; i < 4; ++i) {
        menu.m_astrItemPrompt[i] = prompts[i];
        menu.m_anItemAction[i] = 1;  // Goto
        menu.m_anItemTarget[i] = targets[i];
    }
    addForm(doc, 2, ActionForm, "Receiving", "Receiving").m_nEscForm = 1;
    addForm(doc, 3, ActionForm, "Stocktake", "Stocktake").m_nEscForm = 1;
    addForm(doc, 4, TransForm, "Upload", "Upload").m_nEscForm = 1;
    CForm& records = addForm(doc, 5, DMForm, "Records", "Records");
    records.m_DMFileList = {2};
    records.m_nDMFunctions = 0x7;
    records.m_nEscForm = 1;
    addForm(doc, 6, OptionMenuForm, "Choose Shop", "Shop");

    addDataFile(doc, 1, "Items", "ITEMS.TXT", {{"Barcode", 13}, {"Name", 20}});
    addDataFile(doc, 2, "Stock", "STOCK.TXT", {{"Barcode", 13}, {"Qty", 6}});
    auto magic = std::make_unique<CDataMagic>();
    magic->m_nId = 1;
    magic->m_strCaption = "Labels";
    magic->m_strPath = CString(ProjectFolder() + "/LABELS.dmf");
    doc.m_DataMagicList.push_back(std::move(magic));

    if (doc.SaveWithNameCheck(argv[1]) != 1) {
        std::fprintf(stderr, "could not write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
