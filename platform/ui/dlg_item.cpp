// CDlgItem: the control operations dialogs use, over whichever Qt widget holds the control.
#include "platform/ui/dialog.h"

#include "platform/ui/text_codec.h"
#include "platform/ui/up_down.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QTreeWidget>

using platform::ui::FromQString;
using platform::ui::ToQString;

namespace {

// Applies dialog operations to a single Qt widget, found out by type at each call: the casts are
// tried in turn, the first that fits does the work, and a null or unsuited widget ends in no
// action or a neutral result. The CString forms convert and delegate to the QString forms, so each
// operation has one body. Changes to rows and selection made by the program block the widget's
// signals, while Click, UserType and UserSelect leave them on so that the dialog reacts as to
// input. The widget pointer is the only state here, and the widget is never deleted.
template <typename T>
T* as(QWidget* widget)
{
    return qobject_cast<T*>(widget);
}

}  // namespace

void CDlgItem::SetWindowText(const CString& text) { SetWindowTextW(ToQString(text)); }

CString CDlgItem::GetWindowText() const { return FromQString(GetWindowTextW()); }

// Signals stay on here, unlike in the row operations: an edit reports the change, which UserType
// depends on. A combo takes the text only when it is editable; a plain drop-down list ignores
// setEditText and keeps its row.
void CDlgItem::SetWindowTextW(const QString& value)
{
    if (auto* edit = as<QLineEdit>(m_widget)) edit->setText(value);
    else if (auto* multi = as<QPlainTextEdit>(m_widget)) multi->setPlainText(value);
    else if (auto* label = as<QLabel>(m_widget)) label->setText(value);
    else if (auto* button = as<QAbstractButton>(m_widget)) button->setText(value);
    else if (auto* group = as<QGroupBox>(m_widget)) group->setTitle(value);
    else if (auto* combo = as<QComboBox>(m_widget)) combo->setEditText(value);
}

QString CDlgItem::GetWindowTextW() const
{
    if (auto* edit = as<QLineEdit>(m_widget)) return edit->text();
    if (auto* multi = as<QPlainTextEdit>(m_widget)) return multi->toPlainText();
    if (auto* label = as<QLabel>(m_widget)) return label->text();
    if (auto* button = as<QAbstractButton>(m_widget)) return button->text();
    if (auto* group = as<QGroupBox>(m_widget)) return group->title();
    // For a drop-down list this is the chosen row's text, for an editable combo whatever stands in
    // its edit field.
    if (auto* combo = as<QComboBox>(m_widget)) return combo->currentText();
    return {};
}

// Gives exactly 1 or 0, so DDX-style int members can take it directly; a widget that is no button
// counts as unchecked.
int CDlgItem::GetCheck() const
{
    auto* button = as<QAbstractButton>(m_widget);
    return button && button->isChecked() ? 1 : 0;
}

void CDlgItem::SetCheck(int check)
{
    auto* button = as<QAbstractButton>(m_widget);
    if (!button) return;
    // An exclusive group refuses to uncheck its checked radio; a dialog may clear them all.
    QButtonGroup* group = button->group();
    const bool wasExclusive = group && group->exclusive();
    // Lifted only for unchecking. When a radio is checked, the group must stay exclusive, since
    // that is what unchecks the previous one.
    if (wasExclusive && check == 0) group->setExclusive(false);
    button->setChecked(check != 0);
    // Restored at once, or later checks in this group could leave two radios on together.
    if (wasExclusive && check == 0) group->setExclusive(true);
}

void CDlgItem::EnableWindow(bool enable)
{
    if (m_widget) m_widget->setEnabled(enable);
}

// Also false when a parent is disabled, as Qt passes that state down to its children.
bool CDlgItem::IsWindowEnabled() const { return m_widget && m_widget->isEnabled(); }

void CDlgItem::ShowWindow(bool show)
{
    // setHidden records the state on the widget itself even while the dialog is off screen, and
    // IsWindowVisible reads that same flag.
    if (m_widget) m_widget->setHidden(!show);
}

// Visible unless hidden itself: the dialog may not be on screen (tests).
bool CDlgItem::IsWindowVisible() const { return m_widget && !m_widget->isHidden(); }

void CDlgItem::MoveWindow(const QRect& pixels)
{
    if (m_widget) m_widget->setGeometry(pixels);
}

void CDlgItem::SetFocus()
{
    if (m_widget) m_widget->setFocus();
}

int CDlgItem::AddString(const CString& text) { return InsertString(-1, text); }

int CDlgItem::InsertString(int index, const CString& text) { return InsertStringW(index, ToQString(text)); }

int CDlgItem::AddStringW(const QString& text) { return InsertStringW(-1, text); }

// Inserts a row and returns where it ended up, or -1 when the widget holds no rows. A negative
// index or one past the end appends, which is how AddString and AddStringW work by passing -1.
int CDlgItem::InsertStringW(int index, const QString& value)
{
    if (auto* list = as<QListWidget>(m_widget)) {
        // Filling a list in the program must not look like a user's choice, so the widget's
        // signals are held back until the blocker leaves scope.
        const QSignalBlocker blocker(list);
        if (index < 0 || index > list->count()) index = list->count();
        list->insertItem(index, value);
        // A sorting list picks the place itself, so the row is looked up by text: "b" appended to
        // "a", "c" has index 2 but lands in row 1. With equal texts the first match is returned.
        // The search cannot come back empty, as the item was just inserted.
        return list->isSortingEnabled() ? list->row(list->findItems(value, Qt::MatchExactly).front()) : index;
    }
    if (auto* combo = as<QComboBox>(m_widget)) {
        const QSignalBlocker blocker(combo);
        if (index < 0 || index > combo->count()) index = combo->count();
        combo->insertItem(index, value);
        return index;
    }
    if (auto* listControl = as<QTreeWidget>(m_widget)) {
        const QSignalBlocker blocker(listControl);
        if (index < 0 || index > listControl->topLevelItemCount()) index = listControl->topLevelItemCount();
        auto* item = new QTreeWidgetItem();
        item->setText(0, value);
        // The tree takes ownership of the item here; DeleteString or clear() frees it later.
        listControl->insertTopLevelItem(index, item);
        return index;
    }
    return -1;
}

// Returns the number of rows left, or -1 for a bad index: deleting row 2 of 3 gives 2. A null
// widget has a count of 0, so it fails the range check too.
int CDlgItem::DeleteString(int index)
{
    if (index < 0 || index >= GetCount()) return -1;
    if (auto* list = as<QListWidget>(m_widget)) {
        const QSignalBlocker blocker(list);
        // takeItem hands the item back to the caller, so it has to be deleted here; a combo's
        // removeItem needs no such step.
        delete list->takeItem(index);
    } else if (auto* combo = as<QComboBox>(m_widget)) {
        const QSignalBlocker blocker(combo);
        combo->removeItem(index);
    } else if (auto* listControl = as<QTreeWidget>(m_widget)) {
        const QSignalBlocker blocker(listControl);
        delete listControl->takeTopLevelItem(index);
    }
    return GetCount();
}

void CDlgItem::ResetContent()
{
    if (auto* list = as<QListWidget>(m_widget)) {
        const QSignalBlocker blocker(list);
        list->clear();
    } else if (auto* combo = as<QComboBox>(m_widget)) {
        const QSignalBlocker blocker(combo);
        combo->clear();
    } else if (auto* listControl = as<QTreeWidget>(m_widget)) {
        const QSignalBlocker blocker(listControl);
        // Removes the rows only; the columns and their headings stay for the next filling.
        listControl->clear();
    }
}

// The 0 for null or rowless widgets is what makes the range checks in the other row methods reject
// every index.
int CDlgItem::GetCount() const
{
    if (auto* list = as<QListWidget>(m_widget)) return list->count();
    if (auto* combo = as<QComboBox>(m_widget)) return combo->count();
    if (auto* listControl = as<QTreeWidget>(m_widget)) return listControl->topLevelItemCount();
    return 0;
}

int CDlgItem::GetCurSel() const
{
    if (auto* list = as<QListWidget>(m_widget)) return list->currentRow();
    if (auto* combo = as<QComboBox>(m_widget)) return combo->currentIndex();
    if (auto* listControl = as<QTreeWidget>(m_widget)) {
        auto* item = listControl->currentItem();
        // A tree has a current item rather than a current row, so the item is turned back into its
        // index.
        return item ? listControl->indexOfTopLevelItem(item) : -1;
    }
    return -1;
}

// An index at or past the count becomes -1, which leaves no row current: with 3 rows, SetCurSel(3)
// clears the selection. Signals are blocked, in contrast to UserSelect.
void CDlgItem::SetCurSel(int index)
{
    if (index >= GetCount()) index = -1;
    if (auto* list = as<QListWidget>(m_widget)) {
        const QSignalBlocker blocker(list);
        list->setCurrentRow(index);
    } else if (auto* combo = as<QComboBox>(m_widget)) {
        const QSignalBlocker blocker(combo);
        combo->setCurrentIndex(index);
    } else if (auto* listControl = as<QTreeWidget>(m_widget)) {
        const QSignalBlocker blocker(listControl);
        listControl->setCurrentItem(index < 0 ? nullptr : listControl->topLevelItem(index));
    }
}

CString CDlgItem::GetText(int index) const { return FromQString(GetTextW(index)); }

QString CDlgItem::GetTextW(int index) const
{
    if (index < 0 || index >= GetCount()) return {};
    if (auto* list = as<QListWidget>(m_widget)) return list->item(index)->text();
    if (auto* combo = as<QComboBox>(m_widget)) return combo->itemText(index);
    if (auto* listControl = as<QTreeWidget>(m_widget)) return listControl->topLevelItem(index)->text(0);
    return {};
}

// Compares in CString form, converting each row through GetText, and returns the first of equal
// rows.
int CDlgItem::FindStringExact(const CString& text) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (GetText(i) == text) return i;
    return -1;
}

void CDlgItem::InsertColumn(int column, const CString& heading, int widthPixels)
{
    auto* listControl = as<QTreeWidget>(m_widget);
    if (!listControl) return;
    // The count only grows: with 2 columns, column 3 gives max(2, 4) = 4. It must be raised before
    // the width is set, as the column has to exist by then.
    const int count = std::max(listControl->columnCount(), column + 1);
    listControl->setColumnCount(count);
    auto* header = listControl->headerItem();
    header->setText(column, ToQString(heading));
    listControl->setColumnWidth(column, widthPixels);
}

void CDlgItem::SetItemText(int row, int column, const CString& text)
{
    auto* listControl = as<QTreeWidget>(m_widget);
    // topLevelItem gives null outside the rows, so the check must precede the call on its result.
    if (!listControl || row < 0 || row >= listControl->topLevelItemCount()) return;
    listControl->topLevelItem(row)->setText(column, ToQString(text));
}

CString CDlgItem::GetItemText(int row, int column) const
{
    auto* listControl = as<QTreeWidget>(m_widget);
    if (!listControl || row < 0 || row >= listControl->topLevelItemCount()) return {};
    return FromQString(listControl->topLevelItem(row)->text(column));
}

void CDlgItem::SetPicture(const QPixmap& pixmap)
{
    if (auto* label = as<QLabel>(m_widget)) label->setPixmap(pixmap);
}

void CDlgItem::SetRange(int minValue, int maxValue)
{
    // dynamic_cast goes by the C++ type alone, whereas as() relies on Qt's meta-object of the
    // class.
    if (auto* upDown = dynamic_cast<UpDownControl*>(m_widget)) upDown->SetRange(minValue, maxValue);
    else if (auto* bar = as<QProgressBar>(m_widget)) bar->setRange(minValue, maxValue);
}

// A progress bar ignores values outside its range, so SetRange comes first: with 0 to 100,
// SetPos(150) changes nothing.
void CDlgItem::SetPos(int pos)
{
    if (auto* upDown = dynamic_cast<UpDownControl*>(m_widget)) upDown->SetPos(pos);
    else if (auto* bar = as<QProgressBar>(m_widget)) bar->setValue(pos);
}

int CDlgItem::GetPos() const
{
    if (auto* upDown = dynamic_cast<UpDownControl*>(m_widget)) return upDown->GetPos();
    if (auto* bar = as<QProgressBar>(m_widget)) return bar->value();
    return 0;
}

void CDlgItem::Click()
{
    // No enabled check is needed as in the other user actions: Qt's click() does nothing on a
    // disabled button.
    if (auto* button = as<QAbstractButton>(m_widget)) button->click();
}

// Replaces the whole text instead of adding to it. The enabled check is needed because setText
// works on disabled widgets, where a user could not type.
void CDlgItem::UserType(const CString& text)
{
    if (m_widget && m_widget->isEnabled()) SetWindowText(text);
}

// Ignores an index outside the rows, where SetCurSel would clear the selection, because a user can
// only pick an existing row.
void CDlgItem::UserSelect(int index)
{
    if (!m_widget || !m_widget->isEnabled() || index < 0 || index >= GetCount()) return;
    if (auto* list = as<QListWidget>(m_widget)) list->setCurrentRow(index);
    else if (auto* combo = as<QComboBox>(m_widget)) {
        combo->setCurrentIndex(index);
        // Qt emits activated only for a real user choice, not for setCurrentIndex. Emitting it by
        // hand also covers choosing the current row again, when the index does not change.
        emit combo->activated(index);
    } else if (auto* listControl = as<QTreeWidget>(m_widget)) {
        auto* item = listControl->topLevelItem(index);
        listControl->setCurrentItem(item);
        // Setting the current item produces no click, so the click on the first column is
        // signalled separately.
        emit listControl->itemClicked(item, 0);
    }
}
