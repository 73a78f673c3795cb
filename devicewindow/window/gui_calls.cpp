// Queued calls with a wait that the window's closing can break.
#include "devicewindow/window/gui_calls.h"

#include <QMetaObject>
#include <QObject>
#include <QThread>

namespace mimbrel {

GuiCalls::GuiCalls(QObject* context) : context_(context), state_(std::make_shared<State>()) {}

bool GuiCalls::Run(std::function<void()> call)
{
    if (QThread::currentThread() == context_->thread()) {
        if (Cancelled()) return false;
        call();
        return true;
    }
    if (Cancelled()) return false;
    auto done = std::make_shared<bool>(false);
    QMetaObject::invokeMethod(context_, [state = state_, done, call = std::move(call)] {
        {
            std::lock_guard lock(state->mutex);
            if (state->cancelled) return;
        }
        call();
        std::lock_guard lock(state->mutex);
        *done = true;
        state->changed.notify_all();
    }, Qt::QueuedConnection);
    std::unique_lock lock(state_->mutex);
    state_->changed.wait(lock, [&] { return *done || state_->cancelled; });
    return *done;
}

void GuiCalls::Post(std::function<void()> call)
{
    if (Cancelled()) return;
    QMetaObject::invokeMethod(context_, [state = state_, call = std::move(call)] {
        {
            std::lock_guard lock(state->mutex);
            if (state->cancelled) return;
        }
        call();
    }, Qt::QueuedConnection);
}

void GuiCalls::Cancel()
{
    std::lock_guard lock(state_->mutex);
    state_->cancelled = true;
    state_->changed.notify_all();
}

bool GuiCalls::Cancelled() const
{
    std::lock_guard lock(state_->mutex);
    return state_->cancelled;
}

}  // namespace mimbrel
