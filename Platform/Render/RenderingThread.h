// The rendering thread: the game thread enqueues render commands, the
// rendering thread runs them in order and owns every GL object. Without a
// thread (-onethread, tests) a command runs at once on the calling thread.
#pragma once

#include "Platform/Core/FString.h"

#include <atomic>
#include <memory>
#include <type_traits>
#include <utility>

class FRenderContext;

// True while a separate rendering thread runs.
extern std::atomic<bool> GIsThreadedRendering;

// True on the rendering thread, and on the game thread while no separate
// rendering thread runs (commands run inline there).
bool IsInRenderingThread();
bool IsInGameThread();

// One unit of work for the rendering thread. Its data is its own copy.
class FRenderCommand
{
public:
    virtual ~FRenderCommand() = default;
    virtual void Execute() = 0;
    // The command's type name, for logs ("ClearSceneCommand").
    virtual const TCHAR* DescribeCommand() const = 0;
};

// Hands a command to the rendering thread, or runs it now when there is none
// (or when called on the rendering thread itself).
void EnqueueRenderCommand(std::unique_ptr<FRenderCommand> Command);

template <class TLambda> class TLambdaRenderCommand final : public FRenderCommand
{
public:
    TLambdaRenderCommand(const TCHAR* InName, TLambda&& InLambda) : Name(InName), Lambda(std::move(InLambda))
    {
    }
    void Execute() override { Lambda(); }
    const TCHAR* DescribeCommand() const override { return Name; }

private:
    const TCHAR* Name;
    TLambda Lambda;
};

// Enqueues a lambda. Its captures must be copies: the game thread goes on
// while the command waits.
template <class TLambda> void EnqueueUniqueRenderCommand(const TCHAR* TypeName, TLambda&& Lambda)
{
    using TStored = std::decay_t<TLambda>;
    EnqueueRenderCommand(
        std::make_unique<TLambdaRenderCommand<TStored>>(TypeName, TStored(std::forward<TLambda>(Lambda))));
}

// ENQUEUE_UNIQUE_RENDER_COMMAND(TypeName, [Copy = Value] { ... });
#define ENQUEUE_UNIQUE_RENDER_COMMAND(TypeName, ...) EnqueueUniqueRenderCommand(TEXT(#TypeName), __VA_ARGS__)

// A mark in the command stream: Wait blocks until every command enqueued
// before the last BeginFence has run.
class FRenderCommandFence
{
public:
    FRenderCommandFence() = default;
    ~FRenderCommandFence();
    FRenderCommandFence(const FRenderCommandFence&) = delete;
    FRenderCommandFence& operator=(const FRenderCommandFence&) = delete;

    void BeginFence();
    void Wait() const;
    // Fences begun and not yet passed by the rendering thread.
    int32 GetNumPendingFences() const { return NumPendingFences.load(); }

private:
    std::atomic<int32> NumPendingFences{0};
};

// Waits until the rendering thread has run every command enqueued so far.
void FlushRenderingCommands();

// Starts the rendering thread; Context (may be null: recording) is made
// current on it before any command runs. Does nothing when it runs already.
void StartRenderingThread(FRenderContext* Context);
// Runs what is queued, releases the context on the thread and joins it;
// commands run inline afterwards. The context is left current nowhere.
void StopRenderingThread();

// Commands run by the rendering thread since it started (tests, logs).
uint64 GetNumRenderCommandsExecuted();
