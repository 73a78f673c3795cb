// Prompts answered by a script: records every message and dialog, answers in order.
#pragma once

#include "designer/project/document_prompts.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Stands in for the user in document tests. Code under test asks through the DocumentPrompts
// interface; the question is recorded, and the reply comes from the front of a queue that the test
// fills beforehand. Boxes with only an OK button are recorded but use up no scripted answer. A
// queue that has run dry replies No or Cancel, so an unplanned question does not block the test.
// TempFolder gives a test a directory of its own on disk.
class ScriptedPrompts : public DocumentPrompts {
public:
    int MessageBox(const CString& text, Buttons buttons) override
    {
        messages.push_back(text.str());
        if (buttons == ButtonsOK) return IDOK;
        int answer = answers.empty() ? IDNO : answers.front();
        if (!answers.empty()) answers.pop_front();
        return answer;
    }
    std::optional<CString> FileName(const FileDialog& dialog) override
    {
        dialogs.push_back(dialog);
        if (fileNames.empty()) return std::nullopt;
        auto name = fileNames.front();
        fileNames.pop_front();
        return name;
    }
    void SetReaderPaneText(DWORD readerType) override { readerPane = readerType; }

    std::deque<int> answers;                        // for Yes/No boxes
    std::deque<std::optional<CString>> fileNames;   // nullopt = Cancel
    std::vector<std::string> messages;
    std::vector<FileDialog> dialogs;
    // Stays empty until the pane is set, so a test can tell "not called" from a reader type of 0.
    std::optional<DWORD> readerPane;
};

// A fresh folder under the build tree for the running test, removed with the object.
class TempFolder {
public:
    // Construct it only while a test runs: current_test_info() is null outside one.
    explicit TempFolder(const std::string& name)
        : m_path(std::filesystem::path(QV_BINARY_DIR) / "test-tmp" /
                 (name + "." + ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() + "." +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        // Clears what an aborted run left behind.
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~TempFolder() { std::filesystem::remove_all(m_path); }
    std::string path() const { return m_path.string(); }
    std::string operator/(const std::string& name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};
