// The dialog window: creating the controls from the table, routing their notifications to
// the bound handlers, and the modal run.
#include "platform/ui/dialog.h"

#include "platform/ui/text_codec.h"
#include "platform/ui/up_down.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTreeWidget>

namespace {

// One hook for all dialogs, made on first use. While it is empty, DoModal runs the window's own
// event loop.
CDialog::ModalHook& modalHook()
{
    static CDialog::ModalHook hook;
    return hook;
}

}  // namespace

class CDialog::Window : public QDialog {
public:
    Window(CDialog& owner, QWidget* parent) : QDialog(parent), m_owner(owner) {}

    // Escape and the close button cancel the way the Cancel button does.
    void reject() override { m_owner.OnCancel(); }
    // A page inside its sheet leaves Enter to the sheet, whose OK is the default button.
    void keyPressEvent(QKeyEvent* event) override
    {
        if (!isWindow() && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
            event->ignore();
            return;
        }
        QDialog::keyPressEvent(event);
    }
    // Closes the window and ends exec() through QDialog::done. Going through reject() instead
    // would call OnCancel, which itself ends up here.
    void finish(int result) { QDialog::done(result); }

private:
    CDialog& m_owner;
};

// A horizontal unit is a quarter of the average letter width, a vertical one an eighth of the font
// height. The average covers 52 letters and is rounded: an alphabet 390 pixels wide gives 15, then
// (15 + 1) / 2 = 8, so x = 50 becomes 50 * 8 / 4 = 100. Multiplying before dividing keeps the
// fractions that integer division would drop first.
QRect DialogUnitsToPixels(int x, int y, int w, int h)
{
    const QFontMetrics metrics(QApplication::font());
    const int alphabet = metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const int baseX = (alphabet / 26 + 1) / 2;
    const int baseY = metrics.height();
    return QRect(x * baseX / 4, y * baseY / 8, w * baseX / 4, h * baseY / 8);
}

CDialog::CDialog(const DialogTemplate& dialogTemplate, QWidget* parent) : m_template(dialogTemplate), m_pParent(parent) {}

CDialog::~CDialog() = default;

// Returns the hook that was set before, so a caller can put it back when done.
CDialog::ModalHook CDialog::SetModalHook(ModalHook hook)
{
    ModalHook previous = std::move(modalHook());
    modalHook() = std::move(hook);
    return previous;
}

QWidget* CDialog::GetWindow() const { return m_window.get(); }

void CDialog::createWindow(QWidget* parent)
{
    m_window = std::make_unique<Window>(*this, parent);
    m_window->setWindowTitle(TemplateText(m_template.caption));
    const QRect size = DialogUnitsToPixels(0, 0, m_template.width, m_template.height);
    m_window->setFixedSize(size.size());
    // Reset before OnInitDialog runs, so an EndDialog made there counts while the outcome of an
    // earlier run does not. IDCANCEL stays the result if the loop ends without EndDialog.
    m_bEnded = false;
    m_nResult = IDCANCEL;
    createControls();
}

// OnInitDialog may already call EndDialog; the loop is then skipped and its result returned. The
// window and its controls are gone when this returns, so callers read the outcome from the
// dialog's members.
int CDialog::DoModal()
{
    createWindow(m_pParent ? m_pParent : QApplication::activeWindow());
    OnInitDialog();
    if (!m_bEnded) {
        // The hook takes the place of the event loop and has to drive the dialog itself. DoModal
        // does not show the window in that case.
        if (modalHook()) modalHook()(*this);
        else m_window->exec();
    }
    DestroyWindow();
    return m_nResult;
}

// Refuses a second window while one exists. Unlike CreateChild it does not show the window, which
// is left to the caller or to OnInitDialog.
bool CDialog::Create()
{
    if (m_window) return false;
    createWindow(m_pParent);
    OnInitDialog();
    return true;
}

bool CDialog::CreateChild(QWidget* parent)
{
    if (m_window) return false;
    createWindow(parent);
    // Turns the dialog from a window of its own into a plain child, which is what the isWindow()
    // test for Enter relies on. Changing the flags hides a widget, so show() has to come after.
    m_window->setWindowFlags(Qt::Widget);
    m_window->move(0, 0);
    m_window->show();
    OnInitDialog();
    return true;
}

void CDialog::DestroyWindow()
{
    // OnDestroy runs while the controls can still be reached. The two containers hold bare
    // pointers to children of the window, so they are emptied before it is deleted. A second call
    // finds no window and does not notify again.
    if (m_window) OnDestroy();
    m_controls.clear();
    m_radioGroups.clear();
    m_window.reset();
}

void CDialog::EndDialog(int result)
{
    m_nResult = result;
    m_bEnded = true;
    // A window not yet visible, as in OnInitDialog under DoModal, has no loop to end; the flag and
    // result set above are enough.
    if (m_window && m_window->isVisible()) m_window->finish(result);
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(false);
    return TRUE;
}

void CDialog::OnOK()
{
    // When a check fails the dialog stays open, with the focus on the control at fault.
    if (UpdateData(true)) EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::DoDataExchange(CDataExchange&) {}

QString CDialog::TemplateText(const char* text) const { return platform::ui::ToQString(CString(text)); }

// false copies members to controls, true reads and checks the controls. Each call makes its own
// CDataExchange, so one failed attempt does not block the next.
bool CDialog::UpdateData(bool saveAndValidate)
{
    CDataExchange dx(*this, saveAndValidate);
    DoDataExchange(dx);
    return !dx.failed();
}

CDlgItem CDialog::GetDlgItem(int id) const
{
    auto it = m_controls.find(id);
    return CDlgItem(it == m_controls.end() ? nullptr : it->second);
}

// There is one handler per pair of id and code, and a later one replaces it. DestroyWindow leaves
// the handlers in place, so they also serve the next window of this object.
void CDialog::OnNotify(int id, Notify code, std::function<void()> handler) { m_handlers[{id, code}] = std::move(handler); }

// A bound handler replaces the default entirely: one bound to a click on IDOK has to call OnOK
// itself if the dialog is to close.
void CDialog::route(int id, Notify code)
{
    if (auto it = m_handlers.find({id, code}); it != m_handlers.end()) {
        it->second();
        return;
    }
    if (code != Notify::Clicked) return;
    if (id == IDOK) OnOK();
    else if (id == IDCANCEL) OnCancel();
}

// Collects radios in table order from id onwards. With 10 (CS_GROUP), 11 and 12 (CS_GROUP), asking
// for 10 gives 10 and 11, and asking for 11 gives only 11. An id that is missing or no radio gives
// an empty list.
std::vector<int> CDialog::RadioGroup(int id) const
{
    std::vector<int> group;
    bool inGroup = false;
    for (const auto& control : m_template.controls) {
        // Tested before the id is matched, so the first radio's own CS_GROUP does not end the
        // group it opens.
        if (inGroup && (control.kind != ControlKind::RadioButton || (control.style & CS_GROUP))) break;
        if (control.id == id) inGroup = control.kind == ControlKind::RadioButton;
        if (inGroup) group.push_back(control.id);
    }
    return group;
}

// The order of the table matters: it sets Qt's default tab order, pairs an up-down with the edit
// before it and decides which radios belong together.
void CDialog::createControls()
{
    QButtonGroup* radios = nullptr;
    QWidget* previous = nullptr;
    for (const auto& control : m_template.controls) {
        QWidget* widget = createControl(control);
        // An up-down's buddy is the control before it, as with automatic buddies.
        if (auto* upDown = dynamic_cast<UpDownControl*>(widget)) upDown->SetBuddy(qobject_cast<QLineEdit*>(previous));
        previous = widget;
        if (control.kind == ControlKind::RadioButton) {
            // Qt makes every radio of one parent exclusive; groups follow the table instead.
            if (!radios || (control.style & CS_GROUP)) {
                radios = new QButtonGroup(m_window.get());
                m_radioGroups.push_back(radios);
            }
            radios->addButton(static_cast<QRadioButton*>(widget));
        } else {
            // A control of another kind ends the group. RadioGroup stops by the same rule, so the
            // positions DDX_Radio uses match the radios that exclude one another.
            radios = nullptr;
        }
        if (control.kind == ControlKind::ComboBox) {
            // The template's height includes the drop-down list.
            QRect rect = DialogUnitsToPixels(control.x, control.y, control.w, control.h);
            // Takes the closed box's natural height when the template's is larger: 100 pixels
            // against a hint of 24 gives 24.
            rect.setHeight(std::min(rect.height(), widget->sizeHint().height()));
            widget->setGeometry(rect);
        } else {
            widget->setGeometry(DialogUnitsToPixels(control.x, control.y, control.w, control.h));
        }
        if (control.style & CS_DISABLED) widget->setEnabled(false);
        if (control.style & CS_HIDDEN) widget->hide();
        // Put beneath its siblings, so it does not cover controls created before it that it
        // frames.
        if (control.kind == ControlKind::GroupBox) widget->lower();
        // IDC_STATIC is no key for a lookup, so those controls are left out. If another id occurs
        // twice, the later widget is the one found.
        if (control.id != IDC_STATIC) m_controls[control.id] = widget;
    }
}

// Puts control in the place of the one with this id and takes over its geometry, state and text.
// On success the window owns control and the old widget is deleted, so pointers to it must not be
// kept. On false, control is untouched and still the caller's.
bool CDialog::replaceControl(int id, QWidget* control)
{
    auto it = m_controls.find(id);
    if (it == m_controls.end() || !m_window) return false;
    QWidget* old = it->second;
    control->setParent(m_window.get());
    control->setGeometry(old->geometry());
    control->setEnabled(old->isEnabled());
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        if (auto* oldEdit = qobject_cast<QLineEdit*>(old)) {
            edit->setText(oldEdit->text());
            edit->setReadOnly(oldEdit->isReadOnly());
            edit->setEchoMode(oldEdit->echoMode());
            if (!edit->validator()) edit->setValidator(oldEdit->validator());
        }
        // Connected after the text is copied, so taking it over does not reach the Changed
        // handler.
        QObject::connect(edit, &QLineEdit::textChanged, m_window.get(), [this, id] { route(id, Notify::Changed); });
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        if (auto* oldButton = qobject_cast<QAbstractButton*>(old)) button->setText(oldButton->text());
        QObject::connect(button, &QAbstractButton::clicked, m_window.get(), [this, id] { route(id, Notify::Clicked); });
    }
    // The stacking and tab order are taken from old, so both steps must come before it is deleted.
    // control follows directly after old in the tab order and moves up into its place.
    control->stackUnder(old);
    QWidget::setTabOrder(old, control);
    // Asks isHidden(), since isVisible() is false for every control until the window is shown and
    // would hide the new one for good.
    control->setVisible(!old->isHidden());
    it->second = control;
    delete old;
    return true;
}

// The lambdas copy id, and the connections have the window as their context, so they end with it.
// The signals differ in when they fire: textChanged and currentRowChanged also follow changes made
// by code, so filling controls can run those handlers, while clicked and activated do not follow
// setChecked or setCurrentIndex.
QWidget* CDialog::createControl(const DialogControl& control)
{
    QWidget* parent = m_window.get();
    const QString text = TemplateText(control.text);
    const int id = control.id;
    switch (control.kind) {
    case ControlKind::Static: {
        auto* label = new QLabel(text, parent);
        label->setWordWrap(true);
        label->setAlignment((control.style & CS_CENTER) ? Qt::AlignHCenter | Qt::AlignTop : Qt::AlignLeft | Qt::AlignTop);
        if (control.style & CS_BORDER) label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        return label;
    }
    case ControlKind::Picture: return new QLabel(parent);
    case ControlKind::UpDown: return new UpDownControl(parent);
    case ControlKind::Progress: {
        auto* bar = new QProgressBar(parent);
        bar->setTextVisible(false);
        return bar;
    }
    case ControlKind::Edit: {
        if (control.style & CS_MULTILINE) {
            auto* edit = new QPlainTextEdit(text, parent);
            edit->setReadOnly(control.style & CS_READONLY);
            QObject::connect(edit, &QPlainTextEdit::textChanged, parent, [this, id] { route(id, Notify::Changed); });
            return edit;
        }
        auto* edit = new QLineEdit(text, parent);
        edit->setReadOnly(control.style & CS_READONLY);
        if (control.style & CS_PASSWORD) edit->setEchoMode(QLineEdit::Password);
        // Owned by the window, so a control put in the edit's place can keep it.
        if (control.style & CS_NUMBER)
            edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), parent));
        QObject::connect(edit, &QLineEdit::textChanged, parent, [this, id] { route(id, Notify::Changed); });
        return edit;
    }
    case ControlKind::PushButton:
    case ControlKind::DefPushButton: {
        auto* button = new QPushButton(text, parent);
        // Buttons in a QDialog are auto-default unless told otherwise, and the focused one would
        // then take Enter from the default button.
        button->setAutoDefault(false);
        button->setDefault(control.kind == ControlKind::DefPushButton);
        QObject::connect(button, &QPushButton::clicked, parent, [this, id] { route(id, Notify::Clicked); });
        return button;
    }
    case ControlKind::CheckBox: {
        auto* box = new QCheckBox(text, parent);
        QObject::connect(box, &QCheckBox::clicked, parent, [this, id] { route(id, Notify::Clicked); });
        return box;
    }
    case ControlKind::RadioButton: {
        auto* radio = new QRadioButton(text, parent);
        QObject::connect(radio, &QRadioButton::clicked, parent, [this, id] { route(id, Notify::Clicked); });
        return radio;
    }
    case ControlKind::GroupBox: return new QGroupBox(text, parent);
    case ControlKind::ComboBox: {
        auto* combo = new QComboBox(parent);
        combo->setEditable(control.style & CS_EDITABLE);
        QObject::connect(combo, &QComboBox::activated, parent, [this, id] { route(id, Notify::SelChange); });
        if (combo->isEditable())
            QObject::connect(combo, &QComboBox::editTextChanged, parent, [this, id] { route(id, Notify::Changed); });
        return combo;
    }
    case ControlKind::ListBox: {
        auto* list = new QListWidget(parent);
        // With sorting on, the text decides an item's row, so the place it was inserted at is not
        // its index.
        list->setSortingEnabled(control.style & CS_SORT);
        QObject::connect(list, &QListWidget::currentRowChanged, parent, [this, id] { route(id, Notify::SelChange); });
        QObject::connect(list, &QListWidget::itemDoubleClicked, parent, [this, id] { route(id, Notify::DblClk); });
        return list;
    }
    case ControlKind::ListControl: {
        auto* list = new QTreeWidget(parent);
        list->setRootIsDecorated(false);
        // A QTreeWidget starts with one column; removing it leaves just the columns added later.
        list->setColumnCount(0);
        // The headings span the whole list, as a report list's do: the last column takes the
        // room the others leave, and keeps its own width when they leave less.
        list->header()->setStretchLastSection(true);
        QObject::connect(list, &QTreeWidget::currentItemChanged, parent, [this, id] { route(id, Notify::SelChange); });
        QObject::connect(list, &QTreeWidget::itemClicked, parent, [this, id] { route(id, Notify::Clicked); });
        QObject::connect(list, &QTreeWidget::itemDoubleClicked, parent, [this, id] { route(id, Notify::DblClk); });
        return list;
    }
    }
    // Reached only by a kind the switch does not list. An empty widget keeps createControls from
    // working on a null pointer.
    return new QWidget(parent);
}
