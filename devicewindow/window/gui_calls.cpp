// Queued calls with a wait that the window's closing can break.
#include "devicewindow/window/gui_calls.h"

#include <QMetaObject>
#include <QObject>
#include <QThread>

namespace mimbrel {

// Hands functions from other threads to the thread of context_ through Qt's event queue. The
// caller, the queued lambda and Cancel share one State; Run and Post check its cancelled flag
// before queuing and the lambda checks it again, so work queued ahead of a Cancel is dropped.
// Reopen swaps in a fresh State, which is why an operation first takes its own shared_ptr copy
// through state().
GuiCalls::GuiCalls(QObject* context) : context_(context), state_(std::make_shared<State>()) {}

std::shared_ptr<GuiCalls::State> GuiCalls::state() const
{
    std::lock_guard lock(stateMutex_);
    return state_;
}

bool GuiCalls::Run(std::function<void()> call)
{
    // Queuing and then waiting here would block the very thread that has to run the call.
    if (QThread::currentThread() == context_->thread()) {
        if (Cancelled()) return false;
        call();
        return true;
    }
    const std::shared_ptr<State> shared = state();
    {
        std::lock_guard lock(shared->mutex);
        if (shared->cancelled) return false;
    }
    // On the heap, because the lambda may still set it after a cancelled Run has returned.
    auto done = std::make_shared<bool>(false);
    QMetaObject::invokeMethod(context_, [state = shared, done, call = std::move(call)] {
        {
            std::lock_guard lock(state->mutex);
            if (state->cancelled) return;
        }
        // Runs with the mutex free, so Cancel can wake the waiting caller during a long call.
        call();
        std::lock_guard lock(state->mutex);
        *done = true;
        state->changed.notify_all();
    }, Qt::QueuedConnection);
    std::unique_lock lock(shared->mutex);
    shared->changed.wait(lock, [&] { return *done || shared->cancelled; });
    return *done;
}

void GuiCalls::Post(std::function<void()> call)
{
    const std::shared_ptr<State> shared = state();
    {
        std::lock_guard lock(shared->mutex);
        if (shared->cancelled) return;
    }
    QMetaObject::invokeMethod(context_, [state = shared, call = std::move(call)] {
        {
            std::lock_guard lock(state->mutex);
            if (state->cancelled) return;
        }
        call();
    }, Qt::QueuedConnection);
}

void GuiCalls::Cancel()
{
    const std::shared_ptr<State> shared = state();
    std::lock_guard lock(shared->mutex);
    shared->cancelled = true;
    shared->changed.notify_all();
}

void GuiCalls::Reopen()
{
    // Calls still queued hold the cancelled state and never run; new ones get a state of their own.
    Cancel();
    // Locked only after Cancel(), which takes stateMutex_ itself through state(); std::mutex is
    // not recursive.
    std::lock_guard lock(stateMutex_);
    state_ = std::make_shared<State>();
}

bool GuiCalls::Cancelled() const
{
    const std::shared_ptr<State> shared = state();
    std::lock_guard lock(shared->mutex);
    return shared->cancelled;
}

}  // namespace mimbrel
