// CFolderDialog: the folder picker of the File Transmission dialog.
#pragma once

#include "platform/archive/cstring.h"

class CFolderDialog {
public:
    explicit CFolderDialog(CString initialFolder = {}) : m_strInitialFolder(initialFolder), m_strSelectedPath(initialFolder) {}

    // IDOK when a folder that can be entered was chosen (then GetSelectedPath), else IDCANCEL.
    // A chosen folder that cannot be accessed says so and the picker opens again.
    int DoModal();
    const CString& GetSelectedPath() const { return m_strSelectedPath; }

private:
    CString m_strInitialFolder;
    CString m_strSelectedPath;
};
