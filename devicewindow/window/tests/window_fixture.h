// What the window tests share: the application, recorded message boxes, a stand-in runtime,
// waiting with events, and answering a modal dialog the way a user would.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <QApplication>
#include <QString>

#include "platform/os/shared_library.h"

namespace mimbrel::testing {

QApplication& Application();

// Processes events until done() holds or timeout passes; the last value of done().
bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::seconds(30));
// Processes events for a while.
void Pump(std::chrono::milliseconds time);

// With QV_DIALOG_SHOTS set, a picture of widget goes there as name.png.
void SaveShot(QWidget& widget, const std::string& name);

// The stand-in runtime of this name (fake_tervane or a variant), loaded by its path.
struct FakeRuntime {
    explicit FakeRuntime(const std::string& name = "fake_tervane");
    static std::string PathOf(const std::string& name);

    int StartCalls() const;
    std::string StartPath() const;
    void SetScannerOpen(bool open) const;
    int BarcodeCalls() const;
    int BarcodeType() const;
    std::string BarcodeText() const;

    os::SharedLibrary library;
};

// Message boxes are recorded instead of shown, and the runtime library is the one chosen.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    void UseRuntimeLibrary(const std::string& nameOrPath);

    std::vector<QString> messages;
};

// When a modal dialog of type T opens (within the timeout), answer(dialog) runs on it.
template <typename T>
void AnswerNextModal(std::function<void(T&)> answer);
void AnswerNextModalWidget(std::function<bool(QWidget&)> answer);

template <typename T>
void AnswerNextModal(std::function<void(T&)> answer)
{
    AnswerNextModalWidget([answer](QWidget& widget) {
        auto* dialog = dynamic_cast<T*>(&widget);
        if (!dialog) return false;
        answer(*dialog);
        return true;
    });
}

}  // namespace mimbrel::testing
