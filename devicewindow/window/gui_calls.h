// Runs the requests of task threads on the window's thread, waiting for them unless the window closes.
#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

class QObject;

namespace mimbrel {

class GuiCalls {
public:
    explicit GuiCalls(QObject* context);

    // Runs call on the context's thread and waits for it. On that thread it runs at once.
    // False when the calls were cancelled before call finished; call may then still be running,
    // so it must keep its results in shared state, never on the waiting caller's stack.
    bool Run(std::function<void()> call);
    // Posts call to the context's thread without waiting (dropped once cancelled).
    void Post(std::function<void()> call);
    // Wakes every waiting caller and refuses later calls: the window is closing.
    void Cancel();
    bool Cancelled() const;
    // Takes calls again after a Cancel; the calls cancelled stay dropped.
    void Reopen();

private:
    // Shared with the queued calls, which may run after this object has gone.
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        bool cancelled = false;
    };

    std::shared_ptr<State> state() const;

    QObject* context_;
    mutable std::mutex stateMutex_;  // Reopen replaces state_ while task threads may read it
    std::shared_ptr<State> state_;
};

}  // namespace mimbrel
