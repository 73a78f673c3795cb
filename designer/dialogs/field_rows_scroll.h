// The scroll bar beside the five rows of the dialogs that show a data file's fields a few
// at a time: line step 1, page step of the rows, shown only when the fields do not fit.
#pragma once

#include "platform/ui/dialog.h"

#include <QScrollBar>

#include <algorithm>
#include <functional>

// Puts a vertical scroll bar in place of the dialog's control id (while the dialog runs);
// onScroll receives each new position, the first field shown.
inline QScrollBar* AttachFieldRowsScrollBar(CDialog& dialog, int id, int rows, int fieldCount,
                                            std::function<void(int)> onScroll)
{
    auto* bar = dialog.SubclassDlgItem<QScrollBar>(id, Qt::Vertical);
    bar->setVisible(fieldCount > rows);
    bar->setSingleStep(1);
    bar->setPageStep(rows);
    bar->setRange(0, std::max(0, fieldCount - rows));
    QObject::connect(bar, &QScrollBar::valueChanged, bar, std::move(onScroll));
    return bar;
}
