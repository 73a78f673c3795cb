// The string-table editor's window: menu, list, and the commands on the list and its files.
#include "devicewindow/window/string_table_dlg.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include <QAction>
#include <QHeaderView>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QTreeWidget>

#include "devicewindow/device/string_table_files.h"
#include "devicewindow/device/string_table_texts.h"
#include "devicewindow/window/string_item_dlg.h"
#include "devicewindow/window/string_text.h"
#include "fontfile.h"
#include "fontgen/dialogs/font_ge_dlg.h"
#include "platform/os/replace_file.h"
#include "platform/ui/file_dialog.h"

namespace fs = std::filesystem;
using namespace mimbrel;

namespace {

// Edits a table of messages held in table_; the list on screen is a copy that FillList rebuilds
// after a command changes the table. File commands ask for a path through AskFile, which also
// moves the working folder, then pass whole files as byte strings through ReadFile and WriteFile,
// which hand back an error text for the caller to show. The row index in selected_ links list and
// table, so the edit commands check it against the table's size first. Opening the dialog goes
// straight into OnLoad, while reloading and leaving pass through OfferToSave. The string file's
// name also picks the code page, so it has to be set before the rows are filled.
constexpr DialogControl kTableControls[] = {
    {IDC_STRING_LIST, ControlKind::ListControl, 0, 0, 330, 220},
};
constexpr DialogTemplate kTableTemplate{IDD_STRING_TABLE, texts::kStringTableTitle, 330, 220, kTableControls};

constexpr int kChangedImage = 1;

// The list's images (bitmap 12047): 0 nothing, 1 the mark of a changed item.
const QIcon& ItemImage(int image)
{
    // Built on the first call and not at namespace scope, because a QPixmap needs the Qt
    // application object to exist already.
    static const QIcon images[2] = {
        [] {
            QPixmap blank(16, 16);
            blank.fill(Qt::transparent);
            return QIcon(blank);
        }(),
        [] {
            QPixmap mark(16, 16);
            mark.fill(Qt::transparent);
            QPainter painter(&mark);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setBrush(QColor(0xD0, 0x20, 0x20));
            painter.setPen(Qt::NoPen);
            painter.drawEllipse(QRectF(4, 4, 8, 8));
            return QIcon(mark);
        }(),
    };
    // The index is not checked: callers pass 0 or kChangedImage.
    return images[image];
}

// The format has to take exactly one string. A result longer than 1023 bytes is cut to fit the
// buffer, so a very long path loses its end but does no harm.
std::string Formatted(const char* format, const std::string& argument)
{
    char text[1024];
    std::snprintf(text, sizeof text, format, argument.c_str());
    return text;
}

// The system's text for a file that cannot be opened, naming the file.
std::string FileError(const std::string& path, int error)
{
    return path + ": " + std::strerror(error);
}

// An empty file gives an empty string, not nullopt, so callers test the optional and not the
// length. On nullopt, *error holds the text to show.
std::optional<std::string> ReadFile(const std::string& path, std::string* error)
{
    std::ifstream in(path, std::ios::binary);
    // A stream need not set errno when opening fails, so a zero is reported as a missing file.
    if (!in) {
        *error = FileError(path, errno != 0 ? errno : ENOENT);
        return std::nullopt;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        *error = FileError(path, EIO);
        return std::nullopt;
    }
    return bytes;
}

// *error is touched only on failure. The reason given by ReplaceFile wins; the general I/O error
// text stands in when it gave none.
bool WriteFile(const std::string& path, const std::string& bytes, std::string* error)
{
    std::string reason;
    const bool written = platform::ReplaceFile(path, [&](CFile& file) { file.Write(bytes.data(), bytes.size()); }, &reason);
    if (!written) *error = reason.empty() ? FileError(path, EIO) : reason;
    return written;
}

// "/work/lang/a.txt" gives "a.txt"; a path ending in a separator gives an empty name.
std::string BareName(const std::string& path)
{
    return fs::path(path).filename().string();
}

}  // namespace

CStringTableDlg::CStringTableDlg(QWidget* parent) : CDialog(kTableTemplate, parent)
{
    // The error_code form does not throw. If the current folder cannot be read, folder_ stays
    // empty and PathOf returns bare names.
    std::error_code error;
    folder_ = fs::current_path(error).string();
}

CStringTableDlg::~CStringTableDlg() = default;

// qobject_cast gives null when the control is not a tree widget, which is why users of the list
// test it first.
QTreeWidget* CStringTableDlg::List() const
{
    return qobject_cast<QTreeWidget*>(GetDlgItem(IDC_STRING_LIST).widget());
}

// Worked out from the name on each call, so a load or a save under another name changes how the
// same bytes are shown at the next FillList.
int CStringTableDlg::CharSet() const
{
    return CharSetOfStringFile(stringFile_);
}

// An empty name gives the folder with a trailing separator: "/work" becomes "/work/". OnBuildFont
// uses this to pass the folder itself.
std::string CStringTableDlg::PathOf(const std::string& name) const
{
    return (fs::path(folder_) / name).string();
}

BOOL CStringTableDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The default names have to be in place before OnLoad, which offers them in its two file
    // dialogs. Cancelling there still opens the editor, with the table as it was.
    stringFile_ = texts::kDefaultStringFile;
    defineFile_ = texts::kDefaultDefineFile;
    BuildMenu();
    SetUpList();
    OnLoad();
    return TRUE;
}

void CStringTableDlg::BuildMenu()
{
    QWidget* window = GetWindow();
    auto* bar = new QMenuBar(window);
    auto add = [&](QMenu* menu, int id, const char* text, std::function<void()> handler) {
        QAction* action = menu->addAction(QString::fromUtf8(text));
        // The window is the connection's context object, so the handlers, which capture this, are
        // disconnected when the window is destroyed.
        QObject::connect(action, &QAction::triggered, window, std::move(handler));
        actions_[id] = action;
    };
    QMenu* file = bar->addMenu("&File");
    // OnLoad replaces the whole table, so unsaved changes are offered for saving first; a false
    // answer skips the load.
    add(file, ID_FILE_LOAD, "&Load String Table", [this] { if (OfferToSave()) OnLoad(); });
    add(file, ID_FILE_SAVE, "&Save String Table", [this] { OnSave(); });
    add(file, ID_FILE_BUILD_TABLE, "Build String &Table Struct File", [this] { OnBuildStringTable(); });
    add(file, ID_FILE_BUILD_FONT, "Build &Font Struct File", [this] { OnBuildFont(); });
    file->addSeparator();
    add(file, ID_FILE_EXIT, "&Exit", [this] { OnExit(); });
    editMenu_ = bar->addMenu("&Edit");
    add(editMenu_, ID_EDIT_INSERT_BEFORE, "Insert Previous Item", [this] { OnInsert(false); });
    add(editMenu_, ID_EDIT_INSERT_AFTER, "Insert Next Item", [this] { OnInsert(true); });
    add(editMenu_, ID_EDIT_MODIFY, "Modify Item", [this] { OnModify(); });
    add(editMenu_, ID_EDIT_DELETE, "Delete Item", [this] { OnDelete(); });

    // The menu bar goes above the controls, which move down by its height.
    const int menuHeight = bar->sizeHint().height();
    bar->setGeometry(0, 0, window->width(), menuHeight);
    // The list is moved but not made smaller, so the window has to grow by the same height or the
    // list's bottom would be cut off.
    if (QTreeWidget* list = List()) list->move(list->x(), list->y() + menuHeight);
    window->setFixedSize(window->width(), window->height() + menuHeight);
}

void CStringTableDlg::SetUpList()
{
    QTreeWidget* list = List();
    if (list == nullptr) return;
    list->setColumnCount(3);
    list->setHeaderLabels({"   ID", "Value", "Caption"});
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setIconSize(QSize(16, 16));
    const int width = list->width();
    // The three shares add up to the full width: a list 330 pixels wide gets columns of 165, 33
    // and 132.
    list->setColumnWidth(0, width / 2);
    list->setColumnWidth(1, width / 10);
    list->setColumnWidth(2, width * 4 / 10);
    // Without this policy Qt does not emit customContextMenuRequested, and the right click would
    // show nothing.
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(list, &QWidget::customContextMenuRequested, GetWindow(), [this](const QPoint& at) { ShowContextMenu(at); });
    OnNotify(IDC_STRING_LIST, Notify::SelChange, [this] {
        // With no current row the index becomes -1, which the edit commands take as nothing
        // chosen.
        if (QTreeWidget* tree = List()) selected_ = tree->indexOfTopLevelItem(tree->currentItem());
    });
    OnNotify(IDC_STRING_LIST, Notify::DblClk, [this] { OnModify(); });
}

// Rebuilds all rows from table_ and puts the selection back at the same index, not at the same
// message. A list with rows always ends up with one selected, since SelectItem raises -1 to 0.
void CStringTableDlg::FillList()
{
    QTreeWidget* list = List();
    if (list == nullptr) return;
    const int keep = selected_;
    // The list's signals stay blocked until this function returns, the SelectItem call included,
    // so clearing and refilling do not pass for the user changing the selection.
    const QSignalBlocker quiet(list);
    list->clear();
    const int charSet = CharSet();
    for (const StringItem& item : table_.Items()) {
        auto* row = new QTreeWidgetItem(list);
        row->setText(0, FromCodePage(charSet, item.id));
        row->setText(1, FromCodePage(charSet, item.value));
        row->setText(2, FromCodePage(charSet, item.caption));
        row->setIcon(0, ItemImage(item.changed ? kChangedImage : 0));
    }
    selected_ = -1;
    SelectItem(keep);
}

void CStringTableDlg::SelectItem(int index)
{
    QTreeWidget* list = List();
    if (list == nullptr || list->topLevelItemCount() == 0) {
        selected_ = -1;
        return;
    }
    // After the last of five rows is deleted, index 4 becomes 3. The empty list has to be dealt
    // with above, because clamp is undefined when its upper bound, here -1, is below the lower
    // one.
    index = std::clamp(index, 0, list->topLevelItemCount() - 1);
    QTreeWidgetItem* row = list->topLevelItem(index);
    list->setCurrentItem(row);
    row->setSelected(true);
    list->scrollToItem(row);
    // Set here directly, because no selection signal arrives while FillList has them blocked.
    selected_ = index;
}

void CStringTableDlg::ShowContextMenu(const QPoint& at)
{
    QTreeWidget* list = List();
    QTreeWidgetItem* row = list != nullptr ? list->itemAt(at) : nullptr;
    if (row == nullptr) return;
    // The clicked row is selected before the menu opens, since the Edit commands act on selected_
    // and know nothing of the click's place.
    SelectItem(list->indexOfTopLevelItem(row));
    // The position is relative to the viewport, not to the list with its header, so the viewport
    // does the mapping to the screen.
    editMenu_->popup(list->viewport()->mapToGlobal(at));
}

void CStringTableDlg::Command(int id)
{
    // An unknown ID is ignored, and trigger does nothing on a disabled action, as with a real menu
    // click.
    if (QAction* action = CommandAction(id)) action->trigger();
}

QAction* CStringTableDlg::CommandAction(int id) const
{
    const auto found = actions_.find(id);
    return found == actions_.end() ? nullptr : found->second;
}

bool CStringTableDlg::OfferToSave()
{
    if (!table_.HasChanges()) return true;
    switch (AfxMessageBox(texts::kSaveChangedTable, MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES: return OnSave();  // a save that did not happen keeps the changes on screen
    case IDNO: return true;
    default: return false;
    }
}

// When the user cancels, folder_ stays as it was. A chosen file moves it at once, even if reading
// or writing that file fails later.
std::optional<std::string> CStringTableDlg::AskFile(bool save, const char* title, const char* filter,
                                                    const std::string& name, const std::string& folder)
{
    platform::ui::FileDialogRequest request;
    request.save = save;
    request.title = title;
    request.filter = filter;
    request.fileName = name;
    request.initialFolder = folder;
    request.defaultExtension = fs::path(name).extension().string();
    std::optional<std::string> chosen = platform::ui::GetFileName(request);
    if (chosen) {
        const fs::path parent = fs::path(*chosen).parent_path();
        folder_ = parent.empty() ? folder_ : parent.string();
        // A relative answer is made absolute to the working folder where that is absolute: "a.txt"
        // with folder_ "/work" becomes "/work/a.txt". An answer without a folder leaves folder_
        // alone.
        if (fs::path(*chosen).is_relative()) chosen = PathOf(BareName(*chosen));
    }
    return chosen;
}

void CStringTableDlg::OnLoad()
{
    const std::string start = (fs::path(folder_) / texts::kMultiLangFolder).lexically_normal().string();
    // Both files are chosen and read before any name or the table changes, so a cancel or an error
    // at either step keeps the list as it was.
    const auto stringPath = AskFile(false, texts::kLoadStringTitle, texts::kStringFilter, stringFile_, start);
    if (!stringPath) return;
    std::string error;
    const auto stringText = ReadFile(*stringPath, &error);
    if (!stringText) {
        AfxMessageBox(Formatted(texts::kStringFileOpenFailed, error));
        return;
    }
    // Starts in the folder of the string file just chosen, because AskFile has moved folder_
    // there.
    const auto definePath = AskFile(false, texts::kLoadDefineTitle, texts::kDefineFilter, defineFile_, folder_);
    if (!definePath) return;
    const auto defineText = ReadFile(*definePath, &error);
    if (!defineText) {
        AfxMessageBox(Formatted(texts::kDefineFileOpenFailed, error));
        return;
    }
    // The names come before FillList, which decodes the rows by the code page of stringFile_.
    stringFile_ = BareName(*stringPath);
    defineFile_ = BareName(*definePath);
    table_.Replace(ParseStringTable(*defineText, *stringText));
    selected_ = 0;
    FillList();
    if (QTreeWidget* list = List()) list->setFocus();
}

bool CStringTableDlg::OnSave()
{
    const auto stringPath = AskFile(true, texts::kSaveStringTitle, texts::kStringFilter, stringFile_, folder_);
    if (!stringPath) return false;
    // Both paths are asked for before the first write, so cancelling here leaves both files
    // untouched.
    const auto definePath = AskFile(true, texts::kSaveDefineTitle, texts::kDefineFilter, defineFile_, folder_);
    if (!definePath) return false;
    std::string error;
    if (!WriteFile(*stringPath, StringFileText(table_.Items()), &error)) {
        AfxMessageBox(Formatted(texts::kStringFileOpenFailed, error));
        return false;
    }
    // The string file is already written at this point. If this write fails, the table still
    // counts as changed and false keeps OfferToSave's caller from going on.
    if (!WriteFile(*definePath, DefineFileText(table_.Items()), &error)) {
        AfxMessageBox(Formatted(texts::kDefineFileOpenFailed, error));
        return false;
    }
    table_.MarkSaved();
    stringFile_ = BareName(*stringPath);
    defineFile_ = BareName(*definePath);
    // Refills the rows to remove the marks of changed items and to apply the code page of a new
    // file name.
    FillList();
    return true;
}

void CStringTableDlg::OnBuildStringTable()
{
    const auto path = AskFile(true, texts::kBuildStructTitle, texts::kStructFilter, WithExtension(stringFile_, ".c"),
                              folder_);
    if (!path) return;
    std::string error;
    // Works from the table in memory, saved or not, and leaves its change marks alone.
    if (!WriteFile(*path, StringTableSource(FileTitle(stringFile_), table_.Items()), &error))
        AfxMessageBox(Formatted(texts::kFileOpenFailed, error));
}

void CStringTableDlg::OnBuildFont()
{
    FONTINFO info{};
    info.kind = FontKindOfStringFile(stringFile_);
    info.style = 0;
    info.sizeIndex = 2;
    // The font is drawn for the code page the string file's texts are written in.
    info.charSet = static_cast<uint8_t>(CharSetOfStringFile(stringFile_));
    // Copies one byte less than the array holds; info was zeroed above, so the name always ends in
    // a null.
    std::strncpy(info.faceName, "Arial", sizeof info.faceName - 1);
    const CString fontName;
    {
        // The generator gets the address of fontName, so that string is declared outside this
        // block and outlives it.
        CFontGeDlg generator(info, nullptr, CString(PathOf(stringFile_)), CString(PathOf("")), &fontName, nullptr);
        generator.DoModal();
    }

    const std::string fontPath = PathOf(texts::kGeneratedFontFile);
    std::string error;
    const auto font = ReadFile(fontPath, &error);
    // The dialog's result is not looked at; whether the generated file can be read decides if
    // there is a font.
    if (!font) {
        AfxMessageBox(Formatted(texts::kFileOpenFailed, error));
        return;
    }
    // The file is only a stepping stone. Once its bytes are in memory it is removed, so that a
    // later cancelled run does not find it and take it for new.
    std::remove(fontPath.c_str());
    // The length test comes first because both bytes are indexed after it. The casts matter where
    // char is signed: a byte of 0x80 or more would compare as negative.
    if (font->size() < 2 || static_cast<unsigned char>((*font)[0]) != QV_FONT_SIGNATURE ||
        static_cast<unsigned char>((*font)[1]) != QV_FONT_VERSION) {
        AfxMessageBox(texts::kNotOurFont);
        return;
    }
    const std::string name = "F" + NameUpToFirstDot(stringFile_);
    const std::vector<std::uint8_t> bytes(font->begin(), font->end());
    if (!WriteFile(PathOf(name + ".c"), FontSource(name, bytes), &error))
        AfxMessageBox(Formatted(texts::kFileOpenFailed, error));
}

void CStringTableDlg::OnExit()
{
    OnCancel();
}

void CStringTableDlg::OnCancel()
{
    // Exit in the menu comes through here as well. A cancelled question or a save that did not
    // happen leaves the dialog open.
    if (!OfferToSave()) return;
    CDialog::OnCancel();
}

void CStringTableDlg::OnInsert(bool after)
{
    if (table_.Size() >= kMaxStringItems) {
        AfxMessageBox(texts::kInvalidInsert);
        return;
    }
    const bool any = selected_ >= 0 && static_cast<std::size_t>(selected_) < table_.Size();
    // With nothing chosen, an insert after goes to the end and an insert before to the start; in
    // an empty table both are 0.
    const std::size_t at = any ? static_cast<std::size_t>(selected_) : (after ? table_.Size() : 0);
    CStringItemDlg dialog(after ? CStringItemDlg::kInsertAfter : CStringItemDlg::kInsertBefore, at, table_, CharSet(),
                          GetWindow());
    if (any) {
        const StringItem& chosen = table_.At(at);
        dialog.id = chosen.id;
        dialog.caption = chosen.caption;
        // Inserting after a message valued 7 offers 8; inserting before it offers 7 itself.
        dialog.value = after ? std::to_string(ValueNumber(chosen.value) + 1) : chosen.value;
    } else {
        // The first message of an empty list: the define values index the message array.
        dialog.value = "0";
    }
    if (dialog.DoModal() != IDOK) return;
    // With row 2 chosen, an insert after lands at 3 and row 2 keeps its index; an insert before
    // lands at 2 and pushes the chosen row to 3, hence the increment below.
    const std::size_t position = any && after ? at + 1 : at;
    table_.Insert(position, StringItem{dialog.id, dialog.value, dialog.caption, true});
    // The item chosen before stays chosen.
    if (any && !after) ++selected_;
    else if (!any) selected_ = 0;
    FillList();
}

void CStringTableDlg::OnModify()
{
    // The sign is tested before the cast, since -1 as size_t would be a huge index. A double click
    // with no row chosen ends here too.
    if (selected_ < 0 || static_cast<std::size_t>(selected_) >= table_.Size()) return;
    const std::size_t at = static_cast<std::size_t>(selected_);
    CStringItemDlg dialog(CStringItemDlg::kModify, at, table_, CharSet(), GetWindow());
    dialog.id = table_.At(at).id;
    dialog.value = table_.At(at).value;
    dialog.caption = table_.At(at).caption;
    if (dialog.DoModal() != IDOK) return;
    // Only the ID and the caption are handed over; the value was put in the dialog for showing.
    table_.Modify(at, dialog.id, dialog.caption);
    FillList();
}

void CStringTableDlg::OnDelete()
{
    if (selected_ < 0 || static_cast<std::size_t>(selected_) >= table_.Size()) return;
    if (AfxMessageBox(texts::kConfirmDelete, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    table_.Remove(static_cast<std::size_t>(selected_));
    // The index is kept, so the row after the deleted one becomes selected, or the new last row if
    // there is none after it.
    FillList();
}
