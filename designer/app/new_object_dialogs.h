// The small dialogs that ask what to create and under which name: the kind of a new form,
// the name of a new form, the name of a new template. None checks its input.
#pragma once

#include "platform/ui/dialog.h"

inline constexpr int IDC_NEW_NAME = 1173;
inline constexpr int IDC_KIND_ACTION = 3101;  // then Menu, Trans., DM and Option Menu Form
inline constexpr int IDC_KIND_PICTURE = 3201; // the five pictures, in the same order

// Dialog 164 "New": the kind of a new form (0 to 4, a FormKind), Action Form at first.
class CNewFormDlg : public CDialog {
public:
    explicit CNewFormDlg(QWidget* parent = nullptr);
    int m_nKind = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    void showPictureOfKind();
};

// Dialog 209 "New Object": the name of a new form.
class CNewObjectDlg : public CDialog {
public:
    explicit CNewObjectDlg(const CString& name, QWidget* parent = nullptr);
    CString m_strName;

protected:
    void DoDataExchange(CDataExchange& dx) override;
};

// Dialog 161 "New Template": the name of a new template.
class CNewTemplateDlg : public CDialog {
public:
    explicit CNewTemplateDlg(const CString& name, QWidget* parent = nullptr);
    CString m_strName;

protected:
    void DoDataExchange(CDataExchange& dx) override;
};
