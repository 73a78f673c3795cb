// Gathers the texts of a project for its two-byte font.
#include "designer/generator/project_font_texts.h"

#include "designer/project/document.h"

#include <fstream>
#include <iterator>

namespace {

// Collects the project texts from which the two-byte font takes its characters. GatherProjectTexts
// feeds one gatherer with the data files and then with each form, choosing the method by the
// form's kind; the methods follow the form's settings to pick its texts. All of them append to the
// same byte string without separators, and Take moves that string out, so it comes last. A text
// newly shown on the terminal has to be added here too, or the font may lack its characters.
class TextGatherer {
public:
    // Empty texts add nothing, so callers need not test them.
    void Add(const CString& text) { m_bytes += text.str(); }

    // A PC file that cannot be read adds nothing; the program head reports it.
    void AddFile(const CString& path)
    {
        // Binary mode and the stream buffer iterators bring in the bytes unchanged, blanks and
        // line ends included.
        std::ifstream in(path.str(), std::ios::binary);
        if (!in) return;
        m_bytes.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    void AddActionForm(const CForm& form)
    {
        for (const CFormAction& action : form.m_Actions) {
            Add(action.m_strCaption);
            // An Input action with target 0 adds its own entry texts, each only when its setting
            // is on. Any other target falls through to the branch test below.
            if (action.m_nKind == ActionInput && action.m_nInputTarget == 0) {
                if (action.m_bBound) Add(action.m_strInvalidLenMessage);
                if (action.m_bPrefix) Add(action.m_strPrefix);
                if (action.m_bSuffix) Add(action.m_strSuffix);
                if (action.m_nInitialType == 1) Add(action.m_strInitialText);
            } else if (hasBranchMessages(action)) {
                // Both messages are added without asking whether they are switched on. An unused
                // one merely adds characters to the font.
                Add(action.m_strThenMessage);
                Add(action.m_strElseMessage);
            }
        }
    }

    void AddMenuForm(const CForm& form)
    {
        Add(form.m_strTitle);
        for (int item = 0; item < kMenuItems; ++item) {
            // An item without an action has its prompt left out.
            if (form.m_anItemAction[item] != 0) Add(form.m_astrItemPrompt[item]);
        }
    }

    void AddDataManagerForm(const CForm& form)
    {
        Add(form.m_strTitle);
        // The functions are bits: 1 browse, 2 edit, 4 delete. A value of 5 takes the browse and
        // delete prompts, each still subject to its own flag, and skips the edit prompts.
        if (form.m_nDMFunctions & 1) {
            if (form.m_bBrowseFromHead) Add(form.m_strBrowseFromHeadPrompt);
            if (form.m_bBrowseAssigned) Add(form.m_strBrowseAssignedPrompt);
            if (form.m_bBrowseSearch) Add(form.m_strBrowseSearchPrompt);
        }
        if (form.m_nDMFunctions & 2) {
            if (form.m_bEditAssigned) Add(form.m_strEditAssignedPrompt);
            if (form.m_bEditSearch) Add(form.m_strEditSearchPrompt);
        }
        if (form.m_nDMFunctions & 4) {
            if (form.m_bDeleteAssigned) Add(form.m_strDeleteAssignedPrompt);
            if (form.m_bDeleteSearch) Add(form.m_strDeleteSearchPrompt);
            if (form.m_bDeleteAll) Add(form.m_strDeleteAllPrompt);
        }
    }

    void AddOptionMenuForm(const CForm& form)
    {
        Add(form.m_strTitle);
        // The loop runs over pointers, so none of the three lists is copied.
        for (const auto* list : {&form.m_OptionInputList, &form.m_OptionPromptList, &form.m_OptionReferList}) {
            for (const CString& text : *list) Add(text);
        }
    }

    std::string Take() { return std::move(m_bytes); }

private:
    // The actions whose two branches may show a message.
    static bool hasBranchMessages(const CFormAction& action)
    {
        switch (action.m_nKind) {
        case ActionInput:
            return action.m_nInputTarget != 0 && action.m_bInputLookup;
        case ActionLookup:
        case ActionDataVerify:
        case ActionValueCompare:
        case ActionRFTagCalling:
            return true;
        default:
            return false;
        }
    }

    std::string m_bytes;
};

}  // namespace

std::string GatherProjectTexts(const CDravikDoc& doc)
{
    TextGatherer texts;
    if (doc.m_nCharWidth == 0) return texts.Take();

    for (const auto& file : doc.m_DataFileList) texts.AddFile(file->m_strPath);
    for (const auto& form : doc.m_FormList) {
        // A form kind without a case here adds nothing and raises no error, so a new kind that
        // shows text needs its own case.
        switch (form->m_nKind) {
        case ActionForm:
            texts.AddActionForm(*form);
            break;
        case MenuForm:
            texts.AddMenuForm(*form);
            break;
        case DMForm:
            texts.AddDataManagerForm(*form);
            break;
        case OptionMenuForm:
            texts.AddOptionMenuForm(*form);
            break;
        default:
            break;  // a Transmission form shows no project text
        }
    }
    return texts.Take();
}
