/*
 * Keeps the game's windows in an array of slots where a window's index serves as its id, ticks
 * them, and draws them in passes before and after two full-screen fade layers. A removal empties
 * the slot instead of erasing it, so the ids of the other windows stay valid, and loops over the
 * array must expect null entries. CreateInstance makes the one shared manager, and Start then
 * hooks it to the tick and to a drawable slot of the world. Each tick runs the windows first, then
 * the fades, then the screen particles. One shared talk window is kept apart from its slot, so it
 * can leave the array and return.
 */
#include "Development/Src/QuorGame/Window/PellWindowManager.h"

#include "Development/Src/QuorGame/Menu/Info/DaxMenuInfo.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellUIVFXActor.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Engine/Canvas.h"
#include "Platform/Engine/FullScreenMovie.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Platform/Engine/World.h"

#include <algorithm>
#include <initializer_list>

IMPLEMENT_CLASS(UPellWindowManager)

UPellWindowManager* GPellWindowManager = nullptr;

namespace
{
// Windows of these classes (or derived) draw before the screen fades.
constexpr std::initializer_list<const TCHAR*> PreFadeClasses = {TEXT("PellConfirmDialogWindow"),
                                                                TEXT("PellRewardConfirmDialog")};
// Panels that stay up across a close-all: the loading screen, the cursor and
// the benchmark panel.
constexpr std::initializer_list<const TCHAR*> CloseAllKeptClasses = {
    TEXT("DaxMenuInfoPanelNowLoading"), TEXT("DaxMenuInfoPanelCursor"), TEXT("DaxMenuInfoPanelBenchmark")};
constexpr const TCHAR* SubtitleClass = TEXT("PellSubtitleWindow");
// Used when no TalkWindowClass link is set, and by IsTalkWindow to recognise the class and those
// derived from it.
constexpr const TCHAR* TalkClass = TEXT("PellTalkWindow");

// The class or one of its supers has one of the names. By name, because
// most window classes live in libraries above this one.
bool IsOfClass(const UClass* Class, std::initializer_list<const TCHAR*> Names)
{
    // Climbs from the class to its root, so a derived class matches through its super. A null
    // class matches nothing.
    for (const UClass* C = Class; C; C = C->GetSuperClass())
        for (const TCHAR* Name : Names)
            if (C->GetName() == Name)
                return true;
    return false;
}

bool IsTalkWindow(const UPellWindow* Window)
{
    return Window && IsOfClass(Window->GetClass(), {TalkClass});
}

float ClampUnit(float V)
{
    return Clamp(V, 0.0f, 1.0f);
}

// A full-screen movie is playing: the player names a movie and plays it.
bool IsMoviePlaying()
{
    // The player is asked about the last movie it was given; an empty name means there is none to
    // ask about.
    const FFullScreenMovie& Movie = GetFullScreenMovie();
    const FString& Name = Movie.GameThreadGetLastMovieName();
    return !Name.IsEmpty() && Movie.GameThreadIsMoviePlaying(Name);
}

// The info menu's exclusive window id, negative for none.
int32 GetExclusiveWindowId()
{
    // Without a menu manager or its info the answer is -1, which leaves Tick unrestricted.
    const UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    const UDaxMenuInfo* Info = Menus ? Menus->FindMenuInfo() : nullptr;
    return Info ? Info->ExclusiveWindowId : -1;
}

// Only the unopened state keeps a window out of a pass; a closed window that still has its slot
// gets its Draw call.
bool AllowsPass(const UPellWindow* Window, uint8 Layer)
{
    return Window && Window->Layer == Layer && Window->State != PELLWINDOW_UNOPENED;
}
} // namespace

FPellWindowManagerLinks& PellWindowManager_GetLinks()
{
    // Built on the first call, so code that fills in the hooks can do so whatever the order of
    // start-up. Each hook may be empty, and its users test it before the call.
    static FPellWindowManagerLinks Links;
    return Links;
}

// ---- Life ----

UPellWindowManager::UPellWindowManager() : TickPart(this)
{
    Windows.reserve(100);
}

UPellWindowManager::~UPellWindowManager()
{
    // The tick part was built with a pointer to this object, so it must be off the tick list
    // before the memory goes.
    TickPart.Unregister();
    if (GPellWindowManager == this)
        GPellWindowManager = nullptr;
}

void UPellWindowManager::BeginDestroy()
{
    TickPart.Unregister();
    // The global is cleared only if it still names this object, since after ReleaseInstance a
    // newer manager may have taken its place.
    if (GPellWindowManager == this)
        GPellWindowManager = nullptr;
    // Start does not record which slot it was given, so all of them are searched; a slot left
    // pointing here would be drawn after the destroy.
    if (GWorld)
        for (int32 Slot = 0; Slot < UWorld::NumDrawableSlots; ++Slot)
            if (GWorld->GetDrawable(Slot) == this)
                GWorld->SetDrawable(Slot, nullptr);
    // Empty slots need no test here, because RemoveWindowAt ignores them. The talk window only
    // hears its OnRemove in this loop.
    for (size_t Index = 0; Index < Windows.size(); ++Index)
        RemoveWindowAt(int32(Index));
    Windows.clear();
    TalkWindow = nullptr;
    // The screen effects leave the UI effect actor (made when missing).
    AActor* Holder = UIParticles.empty() ? nullptr : PellUI_GetEffectActor();
    for (const FPellUIParticle& Entry : UIParticles)
    {
        UParticleSystemComponent* Component = Entry.Component;
        if (!Component || Component->HasAnyFlags(RF_BeginDestroyed))
            continue;
        // Only components that actually hang on the effect actor are detached; the release that
        // follows applies to the others as well.
        if (Holder && Component->GetOwner() == Holder)
            Holder->DetachComponent(Component);
        Component->ReleaseVFX();
    }
    UIParticles.clear();
    Super::BeginDestroy();
}

void UPellWindowManager::AddReferencedObjects(TArray<UObject*>& Out)
{
    Super::AddReferencedObjects(Out);
    for (UPellWindow* Window : Windows)
        if (Window)
            Out.push_back(Window);
    // Needed besides the slots: once the talk window has lost its slot it is out of the root set,
    // and this pointer is what keeps it alive.
    if (TalkWindow)
        Out.push_back(TalkWindow);
    for (const FPellUIParticle& Entry : UIParticles)
        if (Entry.Component)
            Out.push_back(Entry.Component);
}

UPellWindowManager* UPellWindowManager::GetInstance()
{
    return GPellWindowManager;
}

// Returns the existing manager if there is one. A new one is rooted before Reset, and it neither
// ticks nor draws until Start is called.
UPellWindowManager* UPellWindowManager::CreateInstance()
{
    if (!GPellWindowManager)
    {
        GPellWindowManager = ConstructObject<UPellWindowManager>(GetTransientPackage());
        if (GPellWindowManager)
        {
            GPellWindowManager->AddToRoot();
            GPellWindowManager->Reset();
        }
    }
    return GPellWindowManager;
}

// Gives up the root and the global pointer but destroys nothing: the windows keep their own roots
// until BeginDestroy removes them.
void UPellWindowManager::ReleaseInstance()
{
    if (GPellWindowManager)
    {
        GPellWindowManager->RemoveFromRoot();
        GPellWindowManager = nullptr;
    }
}

void UPellWindowManager::DestroyInstance()
{
    // The pointer is copied first because ReleaseInstance clears the global before the destroy
    // step runs.
    if (UPellWindowManager* Manager = GPellWindowManager)
    {
        ReleaseInstance();
        Manager->ConditionalDestroy();
    }
}

void UPellWindowManager::Start(int32 DrawableSlot)
{
    TickPart.Register();
    if (GWorld)
        GWorld->SetDrawable(DrawableSlot, this);
}

void UPellWindowManager::Reset()
{
    // The panels a close-all keeps stay at their ids: a map arrival must not
    // end the loading screen, the shared cursor or a measured benchmark run.
    // The others go as a removal takes them: out of the root set, their
    // destroy step run (their texts, effects and sounds end with them).
    for (size_t Index = 0; Index < Windows.size(); ++Index)
        if (Windows[Index] && !IsOfClass(Windows[Index]->GetClass(), CloseAllKeptClasses))
            RemoveWindowAt(int32(Index));
    // Trims only the empty tail, since erasing in the middle would shift a kept panel away from
    // its id. With a kept panel in slot 3 and slots 4 and 5 emptied, the array shrinks to four
    // entries and the panel stays at 3.
    while (!Windows.empty() && !Windows.back())
        Windows.pop_back();
    Windows.reserve(100);
    // The removal above ran only the talk window's OnRemove; with the pointer dropped, the next
    // talk builds a new window.
    TalkWindow = nullptr;
    FadeOutKind = PELLFADE_BLACK;
    StopFade(0);
    StopFade(1);
}

// ---- Windows by id ----

int32 UPellWindowManager::CreateWindow(UClass* Class)
{
    // Checked first because the object is constructed as a UPellWindow and used as one from then
    // on.
    if (!Class || !Class->IsChildOf(UPellWindow::StaticClass()))
    {
        warnf(TEXT("CreateWindow: %s is not a window class"), Class ? *Class->GetName() : TEXT("(none)"));
        return -1;
    }
    UPellWindow* Window = ConstructObject<UPellWindow>(Class, GetTransientPackage());
    if (!Window)
        return -1;
    // Rooted before Init, while no slot holds the window yet. Init also runs before AddWindow has
    // given the window its id, so it cannot rely on WindowId.
    Window->AddToRoot();
    Window->Init();
    const int32 Id = AddWindow(Window);
    if (IsOfClass(Class, PreFadeClasses))
        Window->SetPreFadePass(true);
    // The exact name starts the sweep, while the sweep itself also closes windows of derived
    // classes.
    if (Class->GetName() == SubtitleClass)
    {
        // At most one subtitle shows: every one is closed, the new one too.
        for (size_t Index = 0; Index < Windows.size(); ++Index)
            if (UPellWindow* Other = Windows[Index]; Other && IsOfClass(Other->GetClass(), {SubtitleClass}))
                Other->Close();
    }
    return Id;
}

// Takes the lowest free slot from 1 up; slot 0 is filled with null and never given out here. With
// slots 1 and 3 in use the new id is 2. Ids are reused in this way, so a holder must forget an id
// once its window is removed.
int32 UPellWindowManager::AddWindow(UPellWindow* Window)
{
    if (!Window)
        return -1;
    if (Windows.empty())
        Windows.push_back(nullptr);
    size_t Index = 1;
    while (Index < Windows.size() && Windows[Index])
        ++Index;
    if (Index == Windows.size())
        Windows.push_back(Window);
    else
        Windows[Index] = Window;
    Window->WindowId = int32(Index);
    return int32(Index);
}

int32 UPellWindowManager::FindWindowIndex(int32 Id) const
{
    if (Id < 0)
        return -1;
    // The quick path for a window that sits at the index its id names; the scan below finds one
    // whose WindowId differs from its slot.
    if (size_t(Id) < Windows.size() && Windows[size_t(Id)] && Windows[size_t(Id)]->WindowId == Id)
        return Id;
    for (size_t Index = 0; Index < Windows.size(); ++Index)
        if (Windows[Index] && Windows[Index]->WindowId == Id)
            return int32(Index);
    return -1;
}

UPellWindow* UPellWindowManager::FindWindow(int32 Id) const
{
    const int32 Index = FindWindowIndex(Id);
    return Index < 0 ? nullptr : Windows[size_t(Index)];
}

// Returns 1 when a window was removed and 0 for a bad index or an empty slot. The slot is emptied
// before the window is told, so a lookup made from its OnRemove no longer finds it.
int32 UPellWindowManager::RemoveWindowAt(int32 Index)
{
    if (Index < 0 || size_t(Index) >= Windows.size() || !Windows[size_t(Index)])
        return 0;
    UPellWindow* Window = Windows[size_t(Index)];
    Windows[size_t(Index)] = nullptr;
    Window->RemoveFromRoot();
    // A window's destroy step runs its OnRemove, so a destroyed window hears
    // it once. The shared talk window outlives its slot: the manager keeps it.
    if (Window == TalkWindow || IsTalkWindow(Window))
        Window->OnRemove();
    else
        Window->ConditionalDestroy();
    return 1;
}

int32 UPellWindowManager::DestroyWindow(int32& Id)
{
    const int32 Index = FindWindowIndex(Id);
    // The caller's id becomes -1 even when no window was found, so it cannot later reach a window
    // that reuses the slot.
    Id = -1;
    return Index < 0 ? 0 : RemoveWindowAt(Index);
}

void UPellWindowManager::CloseAllWindows()
{
    for (size_t Index = 0; Index < Windows.size(); ++Index)
    {
        UPellWindow* Window = Windows[Index];
        if (!Window)
            continue;
        // This flag is tested before the kept classes, so a window that carries it is removed
        // whatever its class. Windows without it are only hidden and keep their slots and ids.
        if (Window->HasFlag(PELLWINDOW_REMOVE_ON_CLOSE_ALL))
        {
            RemoveWindowAt(int32(Index));
            continue;
        }
        if (IsOfClass(Window->GetClass(), CloseAllKeptClasses))
            continue;
        Window->Hide();
        // Asks for the interface, not the class name, so any window that implements it has its
        // marks cleared.
        if (auto* Talk = dynamic_cast<IPellTalkWindow*>(Window))
            Talk->ClearTalkMarks();
    }
}

// ---- Talk ----

UPellWindow* UPellWindowManager::GetTalkWindowForTalk()
{
    if (!TalkWindow)
    {
        const auto& ClassLink = PellWindowManager_GetLinks().TalkWindowClass;
        // A link that is set decides alone: if it returns null, the class is not looked up by
        // name.
        UClass* Class = ClassLink ? ClassLink() : FindClass(TalkClass);
        if (!Class || !Class->IsChildOf(UPellWindow::StaticClass()))
        {
            warnf(TEXT("Talk: there is no talk window class"));
            return nullptr;
        }
        TalkWindow = ConstructObject<UPellWindow>(Class, GetTransientPackage());
        if (!TalkWindow)
            return nullptr;
        TalkWindow->Init();
        TalkWindow->SetFlag(PELLWINDOW_REMOVE_ON_CLOSE_ALL, false); // it survives a close-all
    }
    // A talk window that lost its slot (removed when closed) comes back.
    if (FindWindow(TalkWindow->WindowId) != TalkWindow)
    {
        // A window just built also comes through here, as it has no slot yet. Removal took it out
        // of the root set, so it is rooted again, and AddWindow may give it a different id than
        // before.
        TalkWindow->AddToRoot();
        AddWindow(TalkWindow);
    }
    return TalkWindow;
}

int32 UPellWindowManager::Talk(const FString& A, const FString& B, int32 C)
{
    // The cast yields null both when there is no talk window and when its class lacks the
    // interface, and the call then returns 0.
    auto* Window = dynamic_cast<IPellTalkWindow*>(GetTalkWindowForTalk());
    return Window && Window->StartTalk(A, B, C) != 0 ? 1 : 0;
}

int32 UPellWindowManager::PartyTalk(const FString& A, const FString& B)
{
    auto* Window = dynamic_cast<IPellTalkWindow*>(GetTalkWindowForTalk());
    return Window && Window->StartPartyTalk(A, B) != 0 ? 1 : 0;
}

int32 UPellWindowManager::NoNameTalk(const FString& A, const FString& B)
{
    auto* Window = dynamic_cast<IPellTalkWindow*>(GetTalkWindowForTalk());
    return Window && Window->StartNoNameTalk(A, B) != 0 ? 1 : 0;
}

void UPellWindowManager::DestroyTalkWindow()
{
    UPellWindow* Window = TalkWindow;
    if (!Window)
        return;
    // The slots are cleared by hand because RemoveWindowAt would not destroy a talk window, only
    // run its OnRemove. Dropping the member first means a talk begun during the destroy would
    // build a new window.
    TalkWindow = nullptr;
    for (UPellWindow*& Slot : Windows)
        if (Slot == Window)
            Slot = nullptr;
    Window->RemoveFromRoot();
    Window->ConditionalDestroy(); // runs its OnRemove
}

// ---- Fades ----

void UPellWindowManager::SetFade(int32 Layer, float R, float G, float B, float A, float Time)
{
    // Any layer above 1 stands for both layers.
    if (Layer > 1)
    {
        SetFade(0, R, G, B, A, Time);
        SetFade(1, R, G, B, A, Time);
        return;
    }
    if (Layer < 0)
    {
        warnf(TEXT("SetFade: there is no fade layer %d"), Layer);
        return;
    }
    // Layers come into being on first use, so the other fade methods must check the size before
    // they index.
    if (FadeLayers.size() <= size_t(Layer))
        FadeLayers.resize(size_t(Layer) + 1);
    FPellFadeLayer& Fade = FadeLayers[size_t(Layer)];
    const FLinearColor Target(ClampUnit(R), ClampUnit(G), ClampUnit(B), A >= 1.0f ? 1.0f : Max(A, 0.0f));
    // With no time to run, or with the colour already there, the layer is set at once and a fade
    // in progress ends. A running fade therefore has a Duration above zero, which TickFades
    // divides by.
    if (Time <= 0.0f || Fade.Current == Target)
    {
        Fade.SetRunning(false);
        Fade.Current = Target;
        return;
    }
    Fade.SetRunning(true);
    Fade.Elapsed = 0.0f;
    Fade.Duration = Time;
    // A visible layer goes on from its present colour. A clear one starts from the target's colour
    // at alpha 0, so what it last showed does not tint the fade: after an old black, a fade to
    // white starts at (1, 1, 1, 0) and only alpha changes.
    Fade.Start = Fade.Current.A > 0.0f ? Fade.Current : FLinearColor(Target.R, Target.G, Target.B, 0.0f);
    Fade.Target = Target;
}

void UPellWindowManager::FadeIn(int32 Kind, float Time)
{
    if (Kind != PELLFADE_WHITE && Kind != PELLFADE_BLACK)
        return;
    const float C = Kind == PELLFADE_WHITE ? 1.0f : 0.0f;
    // The first call covers the screen at once, and the second uncovers it over Time. Without the
    // first, a clear layer would have nothing to fade from.
    SetFade(1, C, C, C, 1.0f, 0.0f);
    SetFade(1, C, C, C, 0.0f, Time);
}

void UPellWindowManager::FadeOut(int32 Kind, float Time)
{
    if (Kind == PELLFADE_WHITE || Kind == PELLFADE_BLACK)
    {
        const float C = Kind == PELLFADE_WHITE ? 1.0f : 0.0f;
        SetFade(1, C, C, C, 1.0f, Time);
    }
    // Stored for every kind, including those that start no fade.
    FadeOutKind = Kind;
}

bool UPellWindowManager::IsFading(int32 Layer) const
{
    // A layer above 1 asks whether either of the two is running; a negative or never used layer is
    // not fading.
    if (Layer > 1)
        return std::any_of(FadeLayers.begin(), FadeLayers.begin() + std::min<size_t>(FadeLayers.size(), 2),
                           [](const FPellFadeLayer& F) { return F.IsRunning(); });
    return Layer >= 0 && size_t(Layer) < FadeLayers.size() && FadeLayers[size_t(Layer)].IsRunning();
}

float UPellWindowManager::GetFadeAlpha(int32 Layer) const
{
    // Unlike IsFading and StopFade, a layer above 1 does not mean both here: it gives 0.
    if (Layer < 0 || Layer > 1 || size_t(Layer) >= FadeLayers.size())
        return 0.0f;
    return FadeLayers[size_t(Layer)].Current.A;
}

void UPellWindowManager::StopFade(int32 Layer)
{
    if (Layer > 1)
    {
        StopFade(0);
        StopFade(1);
        return;
    }
    if (Layer < 0 || size_t(Layer) >= FadeLayers.size())
        return; // a layer never set is already clear
    FPellFadeLayer& Fade = FadeLayers[size_t(Layer)];
    Fade.SetRunning(false);
    // Only alpha is cleared. The leftover colour does no harm, because SetFade ignores the colour
    // of a layer whose alpha is 0.
    Fade.Current.A = 0.0f;
}

void UPellWindowManager::AddUIParticle(UParticleSystemComponent* Component, float X, float Y)
{
    // The entry stays until its emitters complete, and TickUIParticles passes X and Y on at every
    // tick until then.
    if (Component)
        UIParticles.push_back({Component, X, Y});
}

// ---- Tick ----

void UPellWindowManager::Tick(float DeltaSeconds)
{
    const AWorldInfo* Info = GWorld ? GWorld->GetWorldInfo() : nullptr;
    const float Dilation = Info ? Info->TimeDilation : 1.0f;
    const FPellWindowManagerLinks& Links = PellWindowManager_GetLinks();
    const float EffectScale = Links.EffectTimeScale ? Links.EffectTimeScale() : 1.0f;
    // A stopped clock (scale 0) hands down the frame time as it is.
    const float Divisor = Dilation * EffectScale;
    // Takes the time scaling back out, so windows and fades run at their own pace in slow motion:
    // a frame of 0.01 at dilation 0.5 and effect scale 1 becomes 0.02.
    const float Delta = Divisor > 0.0f ? DeltaSeconds / Divisor : DeltaSeconds;

    const bool bPaused = GWorld && GWorld->IsPaused();
    const int32 Exclusive = GetExclusiveWindowId();
    // Goes by index and reads the size anew each round, because a window's tick may open or remove
    // windows and move the array.
    for (size_t Index = 0; Index < Windows.size(); ++Index)
    {
        UPellWindow* Window = Windows[Index];
        if (!Window || Window->State == PELLWINDOW_UNOPENED)
            continue;
        if (bPaused && !Window->HasFlag(PELLWINDOW_TICK_WHEN_PAUSED))
            continue;
        if (Exclusive >= 0 && Exclusive != Window->WindowId)
            continue;
        Window->Tick(Delta);
        // The tick may have removed the window or put another in its slot, so the slot is compared
        // before the window's state is read again.
        if (Index < Windows.size() && Windows[Index] == Window && Window->State == PELLWINDOW_CLOSED &&
            Window->HasFlag(PELLWINDOW_REMOVE_WHEN_CLOSED))
            RemoveWindowAt(int32(Index));
    }
    if (bPaused)
        TickEffectActorWhilePaused(Delta);
    TickFades(Delta);
    TickUIParticles();
    ReserveStorageDuringMovie();
}

void UPellWindowManager::TickEffectActorWhilePaused(float DeltaSeconds)
{
    AActor* Actor = GWorld ? GWorld->FindKeyedActor(PELL_UI_VFX_ACTOR_KEY) : nullptr;
    if (!Actor || Actor->bDeleteMe || Actor->IsPendingKill())
        return;
    Actor->Tick(DeltaSeconds);
    // Walks a copy of the component list, so an effect that is detached during its tick does not
    // upset the loop.
    for (UActorComponent* Component : TArray<UActorComponent*>(Actor->GetComponents()))
        if (auto* Effect = Cast<UParticleSystemComponent>(Component); Effect && Effect->IsAttached())
            Effect->Tick(DeltaSeconds);
}

void UPellWindowManager::TickFades(float DeltaSeconds)
{
    for (size_t Layer = 0; Layer < std::min<size_t>(FadeLayers.size(), 2); ++Layer)
    {
        FPellFadeLayer& Fade = FadeLayers[Layer];
        if (!Fade.IsRunning())
            continue;
        Fade.Elapsed += DeltaSeconds;
        // Ends exactly on the target instead of running past it when a frame is longer than the
        // time left.
        if (Fade.Duration <= Fade.Elapsed)
        {
            Fade.SetRunning(false);
            Fade.Current = Fade.Target;
            continue;
        }
        // After 0.5 of a 2 second fade T is 0.25, so an alpha going from 0 to 1 stands at 0.25.
        const float T = Fade.Elapsed / Fade.Duration;
        Fade.Current = FLinearColor(Fade.Start.R + (Fade.Target.R - Fade.Start.R) * T,
                                    Fade.Start.G + (Fade.Target.G - Fade.Start.G) * T,
                                    Fade.Start.B + (Fade.Target.B - Fade.Start.B) * T,
                                    Fade.Start.A + (Fade.Target.A - Fade.Start.A) * T);
    }
}

void UPellWindowManager::TickUIParticles()
{
    const FPellWindowManagerLinks& Links = PellWindowManager_GetLinks();
    for (FPellUIParticle& Entry : UIParticles)
    {
        UParticleSystemComponent* Component = Entry.Component;
        if (!Component)
            continue;
        if (Component->AllEmittersComplete())
        {
            Component->DeactivateSystem();
            // Only marked here; the entries are erased after the loop, since erasing inside it
            // would invalidate the iteration.
            Entry.Component = nullptr;
            continue;
        }
        if (!Component->bIsActive)
            Component->ActivateSystem();
        // Placed anew at every tick; the depth handed over is the component's own, so only the
        // screen position comes from the entry.
        if (Links.PlaceEffect)
            Links.PlaceEffect(*Component, Entry.X, Entry.Y, Component->Translation.Z);
    }
    std::erase_if(UIParticles, [](const FPellUIParticle& E) { return !E.Component; });
}

void UPellWindowManager::ReserveStorageDuringMovie()
{
    // While a movie plays the array keeps at least 100 spare slots, so that
    // windows made meanwhile do not move it.
    const size_t Capacity = Windows.capacity();
    // The cheap capacity test comes first, so the movie player is asked only when room is short.
    if (Capacity >= Windows.size() + 100 || !IsMoviePlaying())
        return;
    // Grows by 30 percent but at least 100: a capacity of 100 becomes 200, one of 500 becomes 650.
    Windows.reserve(Capacity + std::max<size_t>(100, size_t(float(Capacity) * 0.3f)));
}

// ---- Draw passes ----

void UPellWindowManager::DrawWindows(FCanvas* Canvas)
{
    // The bit is set only while the pass runs, so code called from a window's Draw can tell which
    // pass it is in.
    PassFlags |= PELLPASS_MAIN;
    for (uint8 Layer = 0; Layer <= PELLWINDOW_LAST_PLAIN_LAYER; ++Layer)
        for (size_t Index = 0; Index < Windows.size(); ++Index)
        {
            UPellWindow* Window = Windows[Index];
            if (AllowsPass(Window, Layer) && !Window->HasFlag(PELLWINDOW_OVERLAY_PASS | PELLWINDOW_TOP_PASS))
                Window->Draw(Canvas);
        }
    PassFlags &= ~PELLPASS_MAIN;
}

// Collects first and draws afterwards, so a window added during a Draw waits for a later pass and
// the loop does not depend on the array staying put. Order is by layer, then by slot: slots 1, 2
// and 3 with plain layers 1, 0 and 1 draw as 2, 1, 3.
template <class TPred>
void UPellWindowManager::DrawCollected(FCanvas* Canvas, uint32 Flag, bool bPlainLayers, bool bTopLayer,
                                       TPred Wanted)
{
    TArray<UPellWindow*> Collected;
    auto CollectLayer = [&](uint8 Layer)
    {
        for (UPellWindow* Window : Windows)
            if (AllowsPass(Window, Layer) && Wanted(*Window))
                Collected.push_back(Window);
    };
    if (bPlainLayers)
        for (uint8 Layer = 0; Layer <= PELLWINDOW_LAST_PLAIN_LAYER; ++Layer)
            CollectLayer(Layer);
    if (bTopLayer)
        CollectLayer(PELLWINDOW_TOP_LAYER);
    // A Flag of 0, as the top layer pass gives, leaves PassFlags unchanged.
    PassFlags |= Flag;
    for (UPellWindow* Window : Collected)
        Window->Draw(Canvas);
    PassFlags &= ~Flag;
}

void UPellWindowManager::DrawPreFadeWindows(FCanvas* Canvas)
{
    // A window with both flags is left to the post-fade pass, so it is not drawn twice.
    DrawCollected(Canvas, PELLPASS_PRE_FADE, true, false,
                  [](const UPellWindow& W)
                  { return W.HasFlag(PELLWINDOW_OVERLAY_PASS) && !W.HasFlag(PELLWINDOW_TOP_PASS); });
}

void UPellWindowManager::DrawFades(FCanvas* Canvas, float X, float Y, float Width, float Height)
{
    if (!Canvas)
        return;
    // Layer 0 goes first and layer 1 covers it; FadeIn and FadeOut use layer 1. Without a texture
    // the tile is a flat blended colour, and a clear layer is skipped.
    for (size_t Layer = 0; Layer < std::min<size_t>(FadeLayers.size(), 2); ++Layer)
        if (FadeLayers[Layer].Current.A > 0.0f)
            DrawCanvasTile(Canvas, X, Y, Width, Height, 0.0f, 0.0f, 1.0f, 1.0f, FadeLayers[Layer].Current,
                           nullptr, true);
}

void UPellWindowManager::DrawPostFadeWindows(FCanvas* Canvas)
{
    DrawCollected(Canvas, PELLPASS_POST_FADE, true, false,
                  [](const UPellWindow& W) { return W.HasFlag(PELLWINDOW_TOP_PASS); });
}

void UPellWindowManager::DrawTopLayerWindows(FCanvas* Canvas)
{
    // The layer alone decides here; the overlay and top pass flags play no part.
    DrawCollected(Canvas, 0, false, true, [](const UPellWindow&) { return true; });
}

void UPellWindowManager::DrawMovieOverlay(FCanvas* Canvas)
{
    // Goes through the plain layers and then the top one. bLateDraw is the only choice made among
    // them, independent of the flags the other passes test.
    DrawCollected(Canvas, PELLPASS_MOVIE_OVERLAY, true, true,
                  [](const UPellWindow& W) { return W.bLateDraw; });
}
