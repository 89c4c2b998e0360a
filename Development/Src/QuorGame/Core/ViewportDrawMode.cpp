/*
 * Keeps the process-wide table of draw modes and runs the current mode's hooks in four passes:
 * update, tick, pre-draw and draw. The entry points at the end look up the table and go through
 * RunCurrent, which keeps the callback depth above zero while a pass runs. A callback may
 * therefore register a mode over the running one: the old mode goes to Retired and is destroyed
 * when the depth is back at zero. Within a living mode, a hook is first ended, then marked for
 * removal, and is erased only by the sweep at the end of DrawHooks.
 */
#include "Development/Src/QuorGame/Core/ViewportDrawMode.h"

#include "Platform/Core/Parse.h"

#include "Platform/Core/Log.h"

#include <algorithm>

namespace
{
std::unique_ptr<FViewportDrawModeTable> GDrawModeTable;

// Calls a copy, so that a callback may replace or clear itself on its hook.
template <class TFn, class... TArgs> void Call(const TFn& Fn, TArgs&&... Args)
{
    // Calling an empty std::function throws, so callbacks that were left unset are skipped here
    // for all the passes.
    if (Fn)
    {
        TFn Copy = Fn;
        Copy(std::forward<TArgs>(Args)...);
    }
}
} // namespace

// ---- Hooks ----

void FViewportDrawHook::EndHook()
{
    // The sweep, the replacement of a mode and the mode's destructor can all reach the same hook;
    // this test keeps End from running again for a hook that has ended.
    if (HasAnyFlags(DRAWHOOK_Ended))
        return;
    Call(End, *this);
    Flags |= DRAWHOOK_Ended;
}

void FViewportDrawHook::DelayHook(float Seconds)
{
    Flags |= DRAWHOOK_Delayed;
    // A second call replaces the time left, it does not add to it.
    Delay = Seconds;
}

void FViewportDrawHook::ResumeHook()
{
    Flags &= ~uint32(DRAWHOOK_Delayed | DRAWHOOK_Suspended);
    Delay = 0.0f;
}

// ---- Modes ----

FViewportDrawMode::~FViewportDrawMode()
{
    EndAllHooks();
}

void FViewportDrawMode::EndAllHooks()
{
    for (const std::unique_ptr<FViewportDrawHook>& Hook : Hooks)
        Hook->EndHook();
}

FViewportDrawHook* FViewportDrawMode::AddDrawHook(int32 Priority, bool bSuspended)
{
    auto Hook = std::make_unique<FViewportDrawHook>();
    Hook->Priority = Priority;
    if (bSuspended)
        Hook->Flags |= DRAWHOOK_Suspended;
    FViewportDrawHook* Added = Hook.get();
    // After the last hook whose priority is not greater.
    auto Before = Hooks.end();
    // Walks back from the end past the greater priorities. With 0, 5, 5, 9 in the list, a new 5
    // passes the 9 and lands after the second 5, so hooks of equal priority run in the order they
    // were added.
    while (Before != Hooks.begin() && (*std::prev(Before))->Priority > Priority)
        --Before;
    // Inserting into a std::list leaves its iterators valid, so a callback may add a hook during a
    // pass. A hook inserted behind the running one is still reached by that same pass.
    Hooks.insert(Before, std::move(Hook));
    return Added;
}

TArray<FViewportDrawHook*> FViewportDrawMode::GetDrawHooks() const
{
    TArray<FViewportDrawHook*> Out;
    for (const std::unique_ptr<FViewportDrawHook>& Hook : Hooks)
        Out.push_back(Hook.get());
    return Out;
}

void FViewportDrawMode::UpdateHooks(float DeltaSeconds)
{
    for (const std::unique_ptr<FViewportDrawHook>& Ptr : Hooks)
    {
        FViewportDrawHook& Hook = *Ptr;
        if (Hook.HasAnyFlags(DRAWHOOK_Ended | DRAWHOOK_Remove))
            continue;
        // Time also counts while the hook is delayed or suspended, and the first update already
        // includes its own DeltaSeconds.
        Hook.ElapsedTime += DeltaSeconds;
        float Value = Hook.ElapsedTime;
        if (!Hook.HasAnyFlags(DRAWHOOK_Started))
        {
            if (Hook.Start)
            {
                // Copied by hand because Call drops the answer, and here the answer becomes the
                // value of the first update. Start also runs for a hook that is delayed or
                // suspended.
                auto Start = Hook.Start;
                Value = Start(Hook);
            }
            Hook.Flags |= DRAWHOOK_Started;
        }
        if (Hook.HasAnyFlags(DRAWHOOK_Delayed))
        {
            // The delay ends only below zero. With Delay 0.5 and steps of 0.25 it goes to 0.25, 0
            // and -0.25, so the third update clears the flag and is the first to call Update, with
            // the value 0.
            Hook.Delay -= DeltaSeconds;
            if (Hook.Delay < 0.0f)
                Hook.Flags &= ~uint32(DRAWHOOK_Delayed);
            Value = 0.0f;
        }
        if (!Hook.HasAnyFlags(DRAWHOOK_Delayed | DRAWHOOK_Suspended))
            Call(Hook.Update, Value, Hook, DeltaSeconds);
    }
}

void FViewportDrawMode::TickHooks(float DeltaSeconds)
{
    for (const std::unique_ptr<FViewportDrawHook>& Ptr : Hooks)
        if (!Ptr->HasAnyFlags(DRAWHOOK_Inactive))
            Call(Ptr->Tick, *Ptr, DeltaSeconds);
}

void FViewportDrawMode::PreDrawHooks(FViewport* Viewport, FCanvas* Canvas)
{
    for (const std::unique_ptr<FViewportDrawHook>& Ptr : Hooks)
        if (!Ptr->HasAnyFlags(DRAWHOOK_Inactive))
            Call(Ptr->PreDraw, *Ptr, Viewport, Canvas);
}

void FViewportDrawMode::DrawHooks(FViewport* Viewport, FCanvas* Canvas)
{
    for (const std::unique_ptr<FViewportDrawHook>& Ptr : Hooks)
        if (!Ptr->HasAnyFlags(DRAWHOOK_Inactive))
            Call(Ptr->Draw, *Ptr, Viewport, Canvas);

    for (auto It = Hooks.begin(); It != Hooks.end();)
    {
        // Ending and freeing take two draws. One sweep marks the ended hook, the next one erases
        // it, so a pointer from AddDrawHook can still be read in between to see that the hook
        // ended.
        FViewportDrawHook& Hook = **It;
        if (Hook.HasAnyFlags(DRAWHOOK_Remove))
        {
            It = Hooks.erase(It);
            continue;
        }
        if (!Hook.HasFrameCallbacks())
            Hook.EndHook();
        if (Hook.HasAnyFlags(DRAWHOOK_Ended))
            Hook.Flags |= DRAWHOOK_Remove;
        ++It;
    }
}

// ---- The table ----

void FViewportDrawModeTable::Create()
{
    if (!GDrawModeTable)
        GDrawModeTable = std::make_unique<FViewportDrawModeTable>();
}

void FViewportDrawModeTable::Destroy()
{
    // reset() empties the pointer before it deletes the table, so end callbacks that run during
    // the destruction get nullptr from Get().
    GDrawModeTable.reset();
}

FViewportDrawModeTable* FViewportDrawModeTable::Get()
{
    return GDrawModeTable.get();
}

FViewportDrawModeTable::~FViewportDrawModeTable()
{
    // In order, each mode ending its own hooks.
    for (std::unique_ptr<FViewportDrawMode>& Mode : Modes)
        Mode.reset();
}

void FViewportDrawModeTable::BeginCallbacks()
{
    ++CallbackDepth;
}

void FViewportDrawModeTable::EndCallbacks()
{
    // Calls nest, for example when a hook registers a mode during a pass. Only the outermost call
    // frees the retired modes.
    if (--CallbackDepth == 0)
        Retired.clear();
}

int32 FViewportDrawModeTable::FindIndex(const FViewportDrawMode* Mode) const
{
    for (int32 I = 0; I < Num(); ++I)
        if (Modes[I].get() == Mode)
            return I;
    return INDEX_NONE;
}

int32 FViewportDrawModeTable::Register(FViewportDrawMode Mode)
{
    BeginCallbacks();
    for (int32 I = 0; I < Num(); ++I)
    {
        if (Modes[I]->Name != Mode.Name)
            continue;
        std::unique_ptr<FViewportDrawMode> Removed = std::move(Modes[I]);
        Modes.erase(Modes.begin() + I);
        // The index must follow the erase. With modes A, B, C and C current (2), replacing B makes
        // the index 1, which is still C. With B current, it becomes 2, the place where the new B
        // is appended; until then GetCurrent finds it out of range and answers nullptr.
        if (I == CurrentIndex)
            CurrentIndex = Num(); // the replacement takes the last place
        else if (CurrentIndex > I)
            --CurrentIndex;
        // Freed once no callback of the table runs any more: its hooks may be running now.
        Removed->EndAllHooks();
        Retired.push_back(std::move(Removed));
        break;
    }
    Modes.push_back(std::make_unique<FViewportDrawMode>(std::move(Mode)));
    const int32 Index = Num() - 1;
    EndCallbacks();
    return Index;
}

void FViewportDrawModeTable::SetCurrent(const FString& Name)
{
    FViewportDrawMode* Target = nullptr;
    for (const std::unique_ptr<FViewportDrawMode>& Mode : Modes)
        if (Mode->Name == Name)
        {
            Target = Mode.get();
            break;
        }
    if (!Target)
        return;
    // Keeps modes replaced by the callbacks alive until the end. Current and Target thus stay
    // valid, and no new mode can take Target's address and pass the FindIndex tests by mistake.
    BeginCallbacks();
    FViewportDrawMode* Current = GetCurrent();
    if (Current && Current != Target)
        Call(Current->Leave, *Current);
    // The callbacks may have replaced the target.
    if (FindIndex(Target) != INDEX_NONE)
        Call(Target->Enter, *Target);
    // Looked up again because Enter may have moved or replaced the target. The index changes only
    // now, so during Leave and Enter GetCurrent does not yet answer the new mode on account of
    // this call.
    const int32 Index = FindIndex(Target);
    if (Index != INDEX_NONE)
        CurrentIndex = Index;
    EndCallbacks();
}

FViewportDrawMode* FViewportDrawModeTable::GetCurrent()
{
    return CurrentIndex >= 0 && CurrentIndex < Num() ? Modes[CurrentIndex].get() : nullptr;
}

template <class TFn> void FViewportDrawModeTable::RunCurrent(TFn&& Fn)
{
    // The mode is fetched once: when a callback makes another mode current, this pass still
    // finishes on the old one.
    FViewportDrawMode* Mode = GetCurrent();
    if (!Mode)
        return;
    BeginCallbacks();
    Fn(*Mode);
    EndCallbacks();
}

// ---- Entry points ----

int32 RegisterViewportDrawMode(FViewportDrawMode Mode)
{
    FViewportDrawModeTable* Table = FViewportDrawModeTable::Get();
    if (!Table)
    {
        GLog->Logf(NAME_Warning, TEXT("No viewport draw-mode table: mode %s not registered"), *Mode.Name);
        return INDEX_NONE;
    }
    return Table->Register(std::move(Mode));
}

void SetViewportDrawMode(const FString& Name)
{
    if (FViewportDrawModeTable* Table = FViewportDrawModeTable::Get())
        Table->SetCurrent(Name);
}

FViewportDrawMode* GetCurrentViewportDrawMode()
{
    FViewportDrawModeTable* Table = FViewportDrawModeTable::Get();
    return Table ? Table->GetCurrent() : nullptr;
}

int32 GetCurrentViewportDrawModeId()
{
    const FViewportDrawMode* Mode = GetCurrentViewportDrawMode();
    return Mode ? Mode->ModeId : INDEX_NONE;
}

void UpdateViewportDrawHooks(float DeltaSeconds)
{
    if (FViewportDrawModeTable* Table = FViewportDrawModeTable::Get())
        Table->RunCurrent([DeltaSeconds](FViewportDrawMode& Mode) { Mode.UpdateHooks(DeltaSeconds); });
}

void TickViewportDrawHooks(float DeltaSeconds)
{
    if (FViewportDrawModeTable* Table = FViewportDrawModeTable::Get())
        Table->RunCurrent([DeltaSeconds](FViewportDrawMode& Mode) { Mode.TickHooks(DeltaSeconds); });
}

void PreDrawViewportDrawHooks(FViewport* Viewport, FCanvas* Canvas)
{
    if (FViewportDrawModeTable* Table = FViewportDrawModeTable::Get())
        Table->RunCurrent([=](FViewportDrawMode& Mode) { Mode.PreDrawHooks(Viewport, Canvas); });
}

void RunViewportDrawHooks(FViewport* Viewport, FCanvas* Canvas)
{
    if (FViewportDrawModeTable* Table = FViewportDrawModeTable::Get())
        Table->RunCurrent([=](FViewportDrawMode& Mode) { Mode.DrawHooks(Viewport, Canvas); });
}

bool ExecViewportDrawModeCommand(const TCHAR* Cmd)
{
    // ParseCommand moves Stream past the matched word, which leaves the rest of the line as the
    // name. A null Cmd is read as an empty line.
    const TCHAR* Stream = Cmd ? Cmd : TEXT("");
    if (!ParseCommand(Stream, TEXT("CHGMODE")))
        return false;
    // The rest of the line is the name, blanks after it included.
    SetViewportDrawMode(FString(Stream));
    return true;
}
