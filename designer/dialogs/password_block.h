// The password a Menu or Option Menu form asks for on entry, as its editors keep a working
// copy of it, and the Password Setting dialog run over that copy.
#pragma once

#include "designer/project/document.h"

class QWidget;

struct PasswordBlock {
    CString password;
    int okAction = 0;
    int badAction = 1;
    int okTargetId = 0;
    int badTargetId = 0;
};

PasswordBlock PasswordOf(const CForm& form);
void StorePassword(const PasswordBlock& block, CForm& form);
// Opens the Password Setting dialog over the block; on OK the block takes its values.
int EditPassword(PasswordBlock& block, const CDravikDoc& document, QWidget* parent);
