// Queued calls with a wait that the window's closing can break.
#include "devicewindow/window/gui_calls.h"

#include <QMetaObject>
#include <QObject>
#include <QThread>

namespace mimbrel {

bool GuiCalls::Run(std::function<void()> call)
{
    if (QThread::currentThread() == context_->thread()) {
        if (Cancelled()) return false;
        call();
        return true;
    }
    auto pending = std::make_shared<Pending>();
    {
        std::lock_guard lock(mutex_);
        if (cancelled_) return false;
    }
    QMetaObject::invokeMethod(context_, [this, pending, call = std::move(call)] {
        if (Cancelled()) return;
        call();
        std::lock_guard lock(mutex_);
        pending->done = true;
        changed_.notify_all();
    }, Qt::QueuedConnection);
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return pending->done || cancelled_; });
    return pending->done;
}

void GuiCalls::Post(std::function<void()> call)
{
    if (Cancelled()) return;
    QMetaObject::invokeMethod(context_, [this, call = std::move(call)] {
        if (!Cancelled()) call();
    }, Qt::QueuedConnection);
}

void GuiCalls::Cancel()
{
    std::lock_guard lock(mutex_);
    cancelled_ = true;
    changed_.notify_all();
}

bool GuiCalls::Cancelled() const
{
    std::lock_guard lock(mutex_);
    return cancelled_;
}

}  // namespace mimbrel
