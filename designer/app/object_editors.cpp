// The process-wide editor set and the editors' names.
#include "designer/app/object_editors.h"

// Builds the editor set on first use and hands the same mutable object to each caller; kinds
// without their own case are named "Form Setup".
ObjectEditors& Editors()
{
    static ObjectEditors editors;
    return editors;
}

const char* FormEditorName(DWORD kind)
{
    switch (kind) {
    case MenuForm: return "Menu Setup";
    case TransForm: return "Transmission Form";
    case DMForm: return "Data Manager";
    case OptionMenuForm: return "Option Menu Setup";
    default: return "Form Setup";
    }
}
