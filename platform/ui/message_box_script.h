// Answers message boxes and file dialogs from a script while it lives, recording what was
// asked: how tests talk to the designer's windows.
#pragma once

#include "platform/ui/file_dialog.h"
#include "platform/ui/message_box.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace platform::ui {

class ScriptedMessageBoxes {
public:
    ScriptedMessageBoxes()
    {
        m_previousBox = SetMessageBoxHandler([this](const MessageBoxRequest& request) {
            texts.push_back(request.text.str());
            requests.push_back(request);
            if (answers.empty()) return defaultAnswer(request.type);
            int answer = answers.front();
            answers.pop_front();
            return answer;
        });
        m_previousFile = SetFileDialogHandler([this](const FileDialogRequest& request) -> std::optional<std::string> {
            fileDialogs.push_back(request);
            if (fileNames.empty()) return std::nullopt;
            auto name = fileNames.front();
            fileNames.pop_front();
            return name;
        });
    }
    ~ScriptedMessageBoxes()
    {
        SetMessageBoxHandler(std::move(m_previousBox));
        SetFileDialogHandler(std::move(m_previousFile));
    }
    ScriptedMessageBoxes(const ScriptedMessageBoxes&) = delete;
    ScriptedMessageBoxes& operator=(const ScriptedMessageBoxes&) = delete;

    // Unscripted boxes: OK for an OK box, else No (or Cancel for OK/Cancel).
    static int defaultAnswer(unsigned type)
    {
        switch (type & MB_TYPEMASK) {
        case MB_OK: return IDOK;
        case MB_OKCANCEL: return IDCANCEL;
        default: return IDNO;
        }
    }

    std::deque<int> answers;                            // for boxes with a choice, in order
    std::deque<std::optional<std::string>> fileNames;   // nullopt = Cancel
    std::vector<std::string> texts;
    std::vector<MessageBoxRequest> requests;
    std::vector<FileDialogRequest> fileDialogs;

private:
    MessageBoxHandler m_previousBox;
    FileDialogHandler m_previousFile;
};

}  // namespace platform::ui
