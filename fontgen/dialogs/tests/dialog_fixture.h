// What the dialog tests share: a scratch folder, font files made to order, a script that
// answers the dialogs the generator opens, and the generator dialog run as a user runs it.
#pragma once

#include "fontgen/dialogs/font_ge_dlg.h"
#include "fontgen/font_codes.h"
#include "generation_fixture.h"
#include "platform/ui/message_box_script.h"
#include "test_device.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace fontgen::testing {

// Runs the steps queued for a dialog when the dialog opens; a dialog without steps is
// cancelled. Records the dialogs in the order they opened.
class DialogScript {
public:
    using Step = std::function<void(CDialog&)>;
    DialogScript();
    ~DialogScript();
    DialogScript(const DialogScript&) = delete;
    DialogScript& operator=(const DialogScript&) = delete;

    void Then(int dialogId, Step step) { steps[dialogId].push_back(std::move(step)); }
    void AnswerSavePrompt(bool yes);
    // Types text into the go-to dialog and presses OK; refused: the dialog refuses it and the
    // user cancels.
    void TypeGoTo(const QString& text, bool refused = false);
    int Count(int dialogId) const;

    std::vector<int> opened;

private:
    std::map<int, std::deque<Step>> steps;
    CDialog::ModalHook previous;
};

// A whole font file: glyph bytes differ per glyph and byte, the index holds codes as given.
std::vector<std::uint8_t> MakeFontFile(int kind, int sizeIndex, const std::vector<TwoByteCode>& codes,
                                       int charSet = 136, int fontId = 16);
// The Big5 codes of a text, sorted.
std::vector<TwoByteCode> Big5Codes(const QString& text);
QString Utf8(const std::string& text);

class GeneratorDialogTest : public ::testing::Test {
protected:
    GeneratorDialogTest();
    ~GeneratorDialogTest() override;

    static FONTINFO Info(int kind, const char* face = "Test Sans", int sizeIndex = 0, int charSet = 136);
    // Runs the generator dialog over the scratch folder; steps run while it is open.
    int Run(const FONTINFO& info, const std::function<void(CFontGeDlg&)>& steps, const std::string& openFile = "",
            int language = kLanguageTraditionalChinese);

    void WriteFont(const std::string& name, const std::vector<std::uint8_t>& bytes) const;
    static QString Message(CFontGeDlg& dialog);
    static QString Text(CFontGeDlg& dialog, int id);
    static void ClickCell(CEditFont& editor, int column, int row);
    // Opens a file through Open as the user does (the file dialog answers with path).
    void OpenThroughDialog(CFontGeDlg& dialog, const std::string& path);

    ScratchFolder folder;
    TestDevice device;
    platform::ui::ScriptedMessageBoxes boxes;
    DialogScript script;
};

}  // namespace fontgen::testing
