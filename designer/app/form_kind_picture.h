// The small pictures of the form kinds that the New dialog shows beside its choices.
#pragma once

#include "designer/project/form.h"

#include <QPixmap>

QPixmap FormKindPicture(DWORD kind);
