// The Rodu Duvor run that line input makes over a scanned or typed line.
#pragma once

#include "terminal/kernel/datamagic/data_magic.h"
