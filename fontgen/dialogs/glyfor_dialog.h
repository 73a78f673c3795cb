// GlyforDialog: the base of Glyfor's dialogs, whose table texts are built-in texts shown in
// the language that is switched on.
#pragma once

#include "fontgen/dialogs/glyfor_texts.h"
#include "platform/ui/dialog.h"

class GlyforDialog : public CDialog {
public:
    using CDialog::CDialog;

protected:
    QString TemplateText(const char* text) const override { return fontgen::GlyforTr(text); }
};
