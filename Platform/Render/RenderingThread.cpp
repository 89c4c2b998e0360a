/*
 * Runs render commands in order on their own thread, or inline when there is none. Producers push
 * to one locked queue and wake RenderingThreadMain, which pops a command, drops the lock and
 * executes it. A fence is itself a command: it lowers the fence's counter when its turn comes,
 * which is how Wait and FlushRenderingCommands learn that earlier commands have run.
 */
#include "Platform/Render/RenderingThread.h"

#include "Platform/Core/Log.h"
#include "Platform/Render/RenderContext.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

std::atomic<bool> GIsThreadedRendering{false};

namespace
{
struct FRenderQueue
{
    std::mutex Lock;
    std::condition_variable Wake; // a command arrived, or stop
    std::condition_variable Done; // a fence passed
    std::deque<std::unique_ptr<FRenderCommand>> Commands;
    bool bStop = false;
};

FRenderQueue& GetQueue()
{
    static FRenderQueue* Queue = new FRenderQueue;
    return *Queue;
}

std::thread GRenderingThread;
std::thread::id GRenderingThreadId;
std::thread::id GGameThreadId = std::this_thread::get_id();
std::atomic<uint64> GNumExecuted{0};

void RunCommand(FRenderCommand& Command)
{
    Command.Execute();
    GNumExecuted.fetch_add(1, std::memory_order_relaxed);
}

void RenderingThreadMain(FRenderContext* Context)
{
    if (Context && !Context->MakeCurrent())
        GLog->Logf(NAME_Warning, TEXT("The rendering thread cannot make the drawing context current"));
    FRenderQueue& Q = GetQueue();
    for (;;)
    {
        std::unique_ptr<FRenderCommand> Command;
        {
            std::unique_lock<std::mutex> Guard(Q.Lock);
            Q.Wake.wait(Guard, [&] { return Q.bStop || !Q.Commands.empty(); });
            // Stop alone does not end the loop: with three commands queued, all three run before
            // this test finds the queue empty.
            if (Q.Commands.empty())
                break; // stopping, and everything ran
            Command = std::move(Q.Commands.front());
            Q.Commands.pop_front();
        }
        // Executed outside the lock, since a fence command takes the same mutex and would deadlock
        // here.
        RunCommand(*Command);
    }
    if (Context)
        Context->ReleaseCurrent();
}
} // namespace

bool IsInRenderingThread()
{
    if (!GIsThreadedRendering.load())
        return true;
    return std::this_thread::get_id() == GRenderingThreadId;
}

bool IsInGameThread()
{
    return std::this_thread::get_id() == GGameThreadId;
}

void EnqueueRenderCommand(std::unique_ptr<FRenderCommand> Command)
{
    if (!Command)
        return;
    // A command enqueued by the rendering thread runs now, ahead of those still queued; queuing it
    // and then waiting on it would block the thread on itself.
    if (!GIsThreadedRendering.load() || std::this_thread::get_id() == GRenderingThreadId)
    {
        RunCommand(*Command);
        return;
    }
    FRenderQueue& Q = GetQueue();
    {
        std::lock_guard<std::mutex> Guard(Q.Lock);
        Q.Commands.push_back(std::move(Command));
    }
    Q.Wake.notify_one();
}

FRenderCommandFence::~FRenderCommandFence()
{
    // Its passing command points at it: wait so it never runs on freed memory.
    Wait();
}

void FRenderCommandFence::BeginFence()
{
    // Counted before the command is handed over, because that command may already have run when
    // the enqueue returns.
    NumPendingFences.fetch_add(1);
    ENQUEUE_UNIQUE_RENDER_COMMAND(FenceCommand,
                                  [this]
                                  {
                                      FRenderQueue& Q = GetQueue();
                                      {
                                          // Lowered under the queue's lock, so a waiter cannot
                                          // test the count, miss the notify and then sleep for
                                          // good. Once it reaches zero the fence may be destroyed;
                                          // the lines after touch only the queue.
                                          std::lock_guard<std::mutex> Guard(Q.Lock);
                                          NumPendingFences.fetch_sub(1);
                                      }
                                      Q.Done.notify_all();
                                  });
}

void FRenderCommandFence::Wait() const
{
    FRenderQueue& Q = GetQueue();
    std::unique_lock<std::mutex> Guard(Q.Lock);
    Q.Done.wait(Guard, [&] { return NumPendingFences.load() == 0; });
}

void FlushRenderingCommands()
{
    FRenderCommandFence Fence;
    Fence.BeginFence();
    Fence.Wait();
}

void StartRenderingThread(FRenderContext* Context)
{
    if (GIsThreadedRendering.load())
        return;
    // The game thread gives the context up so the new thread can take it.
    if (Context)
        Context->ReleaseCurrent();
    FRenderQueue& Q = GetQueue();
    {
        std::lock_guard<std::mutex> Guard(Q.Lock);
        Q.bStop = false;
    }
    GNumExecuted = 0;
    GRenderingThread = std::thread(RenderingThreadMain, Context);
    // The id is written before the flag is raised, because the id is compared only once the flag
    // reads true.
    GRenderingThreadId = GRenderingThread.get_id();
    GIsThreadedRendering = true;
}

void StopRenderingThread()
{
    if (!GIsThreadedRendering.load())
        return;
    FRenderQueue& Q = GetQueue();
    {
        std::lock_guard<std::mutex> Guard(Q.Lock);
        Q.bStop = true;
    }
    Q.Wake.notify_one();
    // The flag stays up until the join, so commands being drained still run as threaded ones.
    GRenderingThread.join();
    GIsThreadedRendering = false;
    GRenderingThreadId = std::thread::id();
}

uint64 GetNumRenderCommandsExecuted()
{
    return GNumExecuted.load();
}
