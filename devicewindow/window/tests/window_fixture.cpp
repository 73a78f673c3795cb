// The window tests' application, runtime stand-in, waits and modal answers.
#include "window_fixture.h"

#include <cstdlib>
#include <thread>

#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include "devicewindow/window/message_box.h"
#include "devicewindow/window/runtime_loader.h"

namespace mimbrel::testing {

QApplication& Application()
{
    static int argc = 1;
    static char name[] = "mimbrel_window_tests";
    static char* argv[] = {name, nullptr};
    // Kept for the whole process: task threads may still post to it while the process ends.
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        // Asks once more at the deadline, since the condition may have come true after the loop's
        // last check.
        if (std::chrono::steady_clock::now() > deadline) return done();
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

void Pump(std::chrono::milliseconds time)
{
    // A condition that never holds makes the wait last the full time.
    WaitFor([] { return false; }, time);
}

void SaveShot(QWidget& widget, const std::string& name)
{
    if (const char* folder = std::getenv("QV_DIALOG_SHOTS"))
        widget.grab().save(QString::fromStdString(std::string(folder) + "/" + name + ".png"));
}

std::string FakeRuntime::PathOf(const std::string& name)
{
    return std::string(FAKE_RUNTIME_DIR) + "/lib" + name + ".so";
}

FakeRuntime::FakeRuntime(const std::string& name)
{
    std::string error;
    // A failed load is recorded with its error text, but construction goes on.
    EXPECT_TRUE(library.Open(PathOf(name), &error)) << error;
}

template <typename F>
F Entry(const os::SharedLibrary& library, const char* name)
{
    // The cast checks nothing: F must match the exported function's real signature.
    auto entry = reinterpret_cast<F>(library.Symbol(name));
    if (!entry) ADD_FAILURE() << "the stand-in runtime lacks " << name;
    return entry;
}

int FakeRuntime::StartCalls() const { return Entry<int (*)()>(library, "FakeRuntime_StartCalls")(); }
std::string FakeRuntime::StartPath() const { return Entry<const char* (*)()>(library, "FakeRuntime_StartPath")(); }
void FakeRuntime::SetScannerOpen(bool open) const
{
    Entry<void (*)(int)>(library, "FakeRuntime_SetScannerOpen")(open ? 1 : 0);
}
int FakeRuntime::BarcodeCalls() const { return Entry<int (*)()>(library, "FakeRuntime_BarcodeCalls")(); }
int FakeRuntime::BarcodeType() const { return Entry<int (*)()>(library, "FakeRuntime_BarcodeType")(); }
std::string FakeRuntime::BarcodeText() const
{
    return Entry<const char* (*)()>(library, "FakeRuntime_BarcodeText")();
}

void WindowTest::SetUp()
{
    Application();
    // The handler captures this fixture, so TearDown must remove it before the fixture is
    // destroyed.
    SetMessageHandler([this](const QString&, const QString& text) { messages.push_back(text); });
}

void WindowTest::TearDown()
{
    SetMessageHandler(nullptr);
    // The name is kept outside the fixture; without this, the next test would inherit this one's
    // choice.
    SetRuntimeLibraryName(kRuntimeLibraryName);
}

void WindowTest::UseRuntimeLibrary(const std::string& nameOrPath)
{
    SetRuntimeLibraryName(nameOrPath);
}

void AnswerNextModalWidget(std::function<bool(QWidget&)> answer)
{
    auto* timer = new QTimer(&Application());
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Fires every 5 ms inside the dialog's own event loop. While answer returns false, as for a
    // dialog of another type, polling goes on until 30 seconds have passed.
    QObject::connect(timer, &QTimer::timeout, timer, [timer, answer, deadline] {
        QWidget* modal = QApplication::activeModalWidget();
        if ((modal && answer(*modal)) || std::chrono::steady_clock::now() > deadline) {
            timer->stop();
            // Deleted later because this code runs within the timer's own signal.
            timer->deleteLater();
        }
    });
    timer->start(5);
}

}  // namespace mimbrel::testing

// Qt's font database keeps fontconfig's patterns for the life of the process; they are not ours.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
