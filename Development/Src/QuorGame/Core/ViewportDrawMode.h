// Viewport draw modes: named modes of which exactly one is current, each
// with a priority-ordered list of draw hooks that the game viewport's tick
// and draw run every frame.
#pragma once

#include "Platform/Core/FString.h"

#include <functional>
#include <list>
#include <memory>

class FCanvas;
class FViewport;
struct FViewportDrawMode;

// FViewportDrawHook::Flags.
enum EViewportDrawHookFlags : uint32
{
    DRAWHOOK_Started = 1u << 0,
    DRAWHOOK_Ended = 1u << 1,
    DRAWHOOK_Remove = 1u << 2, // freed at the next sweep
    DRAWHOOK_Delayed = 1u << 3,
    DRAWHOOK_Suspended = 1u << 4,
    // A hook with any of these gets no tick, pre-draw or draw.
    DRAWHOOK_Inactive = DRAWHOOK_Ended | DRAWHOOK_Remove | DRAWHOOK_Delayed | DRAWHOOK_Suspended,
};

// One overlay of a mode. The callbacks are optional; a hook left without any
// of the four per-frame ones ends at the next draw.
struct FViewportDrawHook
{
    uint32 Flags = 0;
    int32 Priority = 0;
    float ElapsedTime = 0.0f; // seconds since the hook's first update
    float Delay = 0.0f;       // seconds left while delayed

    // Once, before the first update; its answer is that update's value.
    std::function<float(FViewportDrawHook& Hook)> Start;
    // Once, when the hook ends.
    std::function<void(FViewportDrawHook& Hook)> End;
    // Per frame: Value is the elapsed time (0 on the frame a delay runs out).
    std::function<void(float Value, FViewportDrawHook& Hook, float DeltaSeconds)> Update;
    std::function<void(FViewportDrawHook& Hook, float DeltaSeconds)> Tick;
    std::function<void(FViewportDrawHook& Hook, FViewport* Viewport, FCanvas* Canvas)> PreDraw;
    std::function<void(FViewportDrawHook& Hook, FViewport* Viewport, FCanvas* Canvas)> Draw;

    bool HasAnyFlags(uint32 F) const { return (Flags & F) != 0; }
    bool HasFrameCallbacks() const { return Update || Tick || PreDraw || Draw; }

    // Runs the end callback and marks the hook ended, unless it ended already.
    void EndHook();
    // Holds updates back for Seconds (the elapsed time still grows).
    void DelayHook(float Seconds);
    // Clears the delay and the suspension.
    void ResumeHook();
};

struct FViewportDrawMode
{
    FString Name; // compared without case
    int32 ModeId = 0;
    // Called when the mode is made current, and when the current mode is set again.
    std::function<void(FViewportDrawMode& Mode)> Enter;
    // Called when another mode is made current.
    std::function<void(FViewportDrawMode& Mode)> Leave;

    FViewportDrawMode() = default;
    FViewportDrawMode(const FString& InName, int32 InModeId) : Name(InName), ModeId(InModeId) {}
    FViewportDrawMode(FViewportDrawMode&&) = default;
    FViewportDrawMode& operator=(FViewportDrawMode&&) = default;
    // Ends every hook that has not ended.
    ~FViewportDrawMode();

    // A new hook, inserted after the last hook whose priority is not greater
    // (first when there is none); with bSuspended it starts suspended. The
    // hook stays valid until the sweep after it ended.
    FViewportDrawHook* AddDrawHook(int32 Priority, bool bSuspended = false);
    // The hooks in list order (tests and the per-frame passes).
    TArray<FViewportDrawHook*> GetDrawHooks() const;

    void UpdateHooks(float DeltaSeconds);
    void TickHooks(float DeltaSeconds);
    void PreDrawHooks(FViewport* Viewport, FCanvas* Canvas);
    // Draws, then sweeps: frees the hooks marked for removal, ends the hooks
    // left without per-frame callbacks and marks every ended hook for removal.
    void DrawHooks(FViewport* Viewport, FCanvas* Canvas);

    // Ends every hook that has not ended (the mode is going away).
    void EndAllHooks();

private:
    std::list<std::unique_ptr<FViewportDrawHook>> Hooks;
};

// The process-wide table of modes; a row of the game's global objects.
class FViewportDrawModeTable
{
public:
    static void Create();
    // Destroys every mode (ending its hooks) and the table.
    static void Destroy();
    // The table, or nullptr outside its lifetime.
    static FViewportDrawModeTable* Get();

    ~FViewportDrawModeTable();

    // Appends the mode and answers its index. A mode of the same name is
    // removed first and its hooks are ended (it is freed once no callback of
    // the table runs); when it was current, the new mode becomes current
    // without its enter callback.
    int32 Register(FViewportDrawMode Mode);
    // Makes the named mode current: the current mode's leave callback (when
    // it is another mode), then the named mode's enter callback. Unknown
    // names are ignored.
    void SetCurrent(const FString& Name);
    FViewportDrawMode* GetCurrent();
    int32 Num() const { return static_cast<int32>(Modes.size()); }

    // Runs Fn on the current mode, if any. Modes replaced meanwhile are freed
    // only after Fn returns. (Used by the per-frame passes below.)
    template <class TFn> void RunCurrent(TFn&& Fn);

private:
    void BeginCallbacks();
    void EndCallbacks();
    int32 FindIndex(const FViewportDrawMode* Mode) const;

    TArray<std::unique_ptr<FViewportDrawMode>> Modes;
    TArray<std::unique_ptr<FViewportDrawMode>> Retired; // replaced while callbacks ran
    int32 CurrentIndex = INDEX_NONE;
    int32 CallbackDepth = 0;
};

// Registers a mode in the table; -1 (with a warning) when there is no table.
int32 RegisterViewportDrawMode(FViewportDrawMode Mode);
void SetViewportDrawMode(const FString& Name);
// The current mode, or nullptr.
FViewportDrawMode* GetCurrentViewportDrawMode();
// The current mode's id, or -1.
int32 GetCurrentViewportDrawModeId();

// The per-frame passes over the current mode's hooks; each does nothing
// while no mode is current. The viewport's tick runs the update and tick
// passes, its draw the pre-draw pass and RunViewportDrawHooks.
void UpdateViewportDrawHooks(float DeltaSeconds);
void TickViewportDrawHooks(float DeltaSeconds);
void PreDrawViewportDrawHooks(FViewport* Viewport, FCanvas* Canvas);
void RunViewportDrawHooks(FViewport* Viewport, FCanvas* Canvas);

// The console command "CHGMODE <name>" (the engine's word matching): the
// rest of the line, blanks after it included, names the mode. True when Cmd
// is that command, also when no mode has the name; false otherwise.
bool ExecViewportDrawModeCommand(const TCHAR* Cmd);
