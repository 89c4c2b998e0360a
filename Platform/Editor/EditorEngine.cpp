/*
 * Runs the editor's core: it turns command lines into actions, keeps the selections, the dirty
 * packages and the edited world, and reports changes through one process-wide event device. Exec
 * hands a line to the map and package saves, to undo and redo, to a registered handler or to the
 * base engine. LoadMap, NewMap and PreExit swap the world through SetEditorWorld, which also
 * empties the selections and the undo buffer. Selections, dirty packages and world-made actors are
 * held by FEditorObjectRef, whose Get answers null for a freed object, so readers of those lists
 * must skip dead entries.
 */
#include "Platform/Editor/EditorEngine.h"

#include "Platform/Core/FileManager.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Core/Object/TextAsset.h"
#include "Platform/Core/Parse.h"
#include "Platform/Editor/EditorMessage.h"
#include "Platform/Engine/AnimNode.h"
#include "Platform/Engine/World.h"

#include <algorithm>
#include <vector>

IMPLEMENT_CLASS(USelection)
IMPLEMENT_CLASS(UEditorEngine)

UEditorEngine* GEditor = nullptr;

// ---- FCallbackEventDevice ----

int32 FCallbackEventDevice::Register(ECallbackEventType Event, std::function<void(UObject*)> Callback)
{
    // Handles count up and are not handed out again after Unregister, so an old handle does not
    // reach a newer listener.
    const int32 Handle = NextHandle++;
    // An empty function is stored and counted by NumListeners too; Send passes over it.
    Listeners.push_back(
        FListener{Handle, Event, std::make_shared<std::function<void(UObject*)>>(std::move(Callback))});
    return Handle;
}

void FCallbackEventDevice::Unregister(int32 Handle)
{
    Listeners.erase(std::remove_if(Listeners.begin(), Listeners.end(),
                                   [Handle](const FListener& L) { return L.Handle == Handle; }),
                    Listeners.end());
}

// Works from handles instead of iterators, because a listener may add or remove entries and so
// move Listeners in the middle of the send. Listeners run in order of registration.
void FCallbackEventDevice::Send(ECallbackEventType Event, UObject* Object)
{
    // The listeners of this moment; each is looked up again before its call.
    TArray<int32> Handles;
    for (const FListener& L : Listeners)
        if (L.Event == Event)
            Handles.push_back(L.Handle);
    for (int32 Handle : Handles)
    {
        auto It = std::find_if(Listeners.begin(), Listeners.end(),
                               [Handle](const FListener& L) { return L.Handle == Handle; });
        if (It == Listeners.end())
            continue;
        // Held here: the listener may unregister itself while it runs.
        const std::shared_ptr<std::function<void(UObject*)>> Callback = It->Callback;
        if (*Callback)
            (*Callback)(Object);
    }
}

int32 FCallbackEventDevice::NumListeners(ECallbackEventType Event) const
{
    return int32(std::count_if(Listeners.begin(), Listeners.end(),
                               [Event](const FListener& L) { return L.Event == Event; }));
}

FCallbackEventDevice& GCallbackEvent()
{
    // Built at the first call, so listeners may register from constructors of globals in other
    // files, whatever order those run in.
    static FCallbackEventDevice Device;
    return Device;
}

// ---- USelection ----

void USelection::Changed()
{
    // The selection goes along as the object, so that a listener can tell the actor selection from
    // the object selection.
    GCallbackEvent().Send(CALLBACK_SelChange, this);
}

// Sends one event when Object's state changes and none otherwise; selecting an object twice keeps
// its first place in the order.
void USelection::Select(UObject* Object, bool bSelect)
{
    if (!Object)
        return;
    // Freed objects leave first, so that a new object at a freed one's address is not taken for it.
    Selected.erase(
        std::remove_if(Selected.begin(), Selected.end(), [](const FEditorObjectRef& R) { return !R.Get(); }),
        Selected.end());
    auto It = std::find_if(Selected.begin(), Selected.end(),
                           [Object](const FEditorObjectRef& R) { return R.Object == Object; });
    const bool bWasSelected = It != Selected.end();
    // Past this line, bSelect false means that It points at a real entry, as erase needs.
    if (bSelect == bWasSelected)
        return;
    if (bSelect)
        Selected.push_back(FEditorObjectRef(Object));
    else
        Selected.erase(It);
    Changed();
}

// Takes out the matching objects in one pass and sends the event afterwards, so listeners see the
// finished selection. Freed entries go whatever their class.
void USelection::DeselectAll(UClass* Class)
{
    const size_t Before = Selected.size();
    bool bLiveRemoved = false;
    Selected.erase(std::remove_if(Selected.begin(), Selected.end(),
                                  [Class, &bLiveRemoved](const FEditorObjectRef& R)
                                  {
                                      UObject* Obj = R.Get();
                                      // Not counted as a change: to readers of the selection, a
                                      // freed object was gone already.
                                      if (!Obj)
                                          return true;
                                      if (Class && !Obj->IsA(Class))
                                          return false;
                                      bLiveRemoved = true;
                                      return true;
                                  }),
                   Selected.end());
    if (bLiveRemoved && Selected.size() != Before)
        Changed();
}

bool USelection::IsSelected(const UObject* Object) const
{
    // The address alone is not enough, since a new object may lie where a freed one was; Get rules
    // out the dead entry.
    return Object &&
           std::any_of(Selected.begin(), Selected.end(),
                       [Object](const FEditorObjectRef& R) { return R.Object == Object && R.Get(); });
}

int32 USelection::Num() const
{
    // Freed entries can stay in Selected until the next Select or DeselectAll, so its size could
    // be too high.
    return int32(
        std::count_if(Selected.begin(), Selected.end(), [](const FEditorObjectRef& R) { return R.Get(); }));
}

TArray<UObject*> USelection::GetSelected(UClass* Filter) const
{
    TArray<UObject*> Out;
    for (const FEditorObjectRef& R : Selected)
        if (UObject* Obj = R.Get(); Obj && (!Filter || Obj->IsA(Filter)))
            Out.push_back(Obj);
    return Out;
}

UObject* USelection::GetTop(UClass* Class) const
{
    for (const FEditorObjectRef& R : Selected)
        if (UObject* Obj = R.Get(); Obj && (!Class || Obj->IsA(Class)))
            return Obj;
    return nullptr;
}

UObject* USelection::GetBottom(UClass* Class) const
{
    // Backwards from the latest selected, past freed entries and objects of other classes.
    for (auto It = Selected.rbegin(); It != Selected.rend(); ++It)
        if (UObject* Obj = It->Get(); Obj && (!Class || Obj->IsA(Class)))
            return Obj;
    return nullptr;
}

// ---- The command table ----

namespace
{
// One registered command: the words to match in order and the function that gets the rest of the
// line.
struct FExecCommand
{
    FString Word;
    TArray<FString> Words;
    std::function<bool(const TCHAR*, FOutputDevice*)> Handler;
};

// One table for the whole process, built at first use, so commands can be registered before an
// editor engine exists.
TArray<FExecCommand>& ExecCommands()
{
    static TArray<FExecCommand> Commands;
    return Commands;
}

TArray<FString> SplitWords(const TCHAR* Text)
{
    TArray<FString> Words;
    FString Word;
    const TCHAR* Stream = Text ? Text : TEXT("");
    while (ParseToken(Stream, Word))
        Words.push_back(Word);
    return Words;
}

// Every word in turn as ParseCommand matches it; Stream moves past them on a match.
bool MatchWords(const TCHAR*& Stream, const TArray<FString>& Words)
{
    // Works on a copy, so that a match that breaks off after the first word leaves Stream where it
    // was.
    const TCHAR* Pos = Stream;
    for (const FString& Word : Words)
        if (!ParseCommand(Pos, *Word))
            return false;
    Stream = Pos;
    return true;
}

void ExecOutput(FOutputDevice* Ar, const FString& Line)
{
    GLog->Log(NAME_Log, Line);
    if (Ar)
        Ar->Serialize(*Line, NAME_Log);
}
} // namespace

void UEditorEngine::RegisterExecCommand(const TCHAR* Word,
                                        std::function<bool(const TCHAR* Rest, FOutputDevice* Ar)> Handler)
{
    TArray<FString> Words = SplitWords(Word);
    // Checked before the old entry goes: registering an empty function leaves an earlier handler
    // in place.
    if (Words.empty() || !Handler)
        return;
    // An entry of the same words goes first, so that the table holds one handler for them.
    UnregisterExecCommand(Word);
    FString Key;
    for (const FString& W : Words)
        Key += (Key.IsEmpty() ? FString() : FString(TEXT(" "))) + W;
    ExecCommands().push_back(FExecCommand{Key, std::move(Words), std::move(Handler)});
}

void UEditorEngine::UnregisterExecCommand(const TCHAR* Word)
{
    const TArray<FString> Words = SplitWords(Word);
    auto Same = [&Words](const FExecCommand& C)
    {
        // The sizes come first because this form of std::equal reads as many words from C as Words
        // has. They also keep "EDIT" from taking out "EDIT QUOR".
        return C.Words.size() == Words.size() &&
               std::equal(Words.begin(), Words.end(), C.Words.begin(),
                          [](const FString& A, const FString& B) { return A.Equals(B); });
    };
    TArray<FExecCommand>& Commands = ExecCommands();
    Commands.erase(std::remove_if(Commands.begin(), Commands.end(), Same), Commands.end());
}

// Tries the built-in saves and transaction commands, then the registered table, then the base
// engine's words. A registered command can therefore take over QUIT but not MAP SAVE. The answer
// is false for an unknown line and for a failed save; a handler's own answer is passed on.
bool UEditorEngine::Exec(const TCHAR* Cmd, FOutputDevice* Ar)
{
    const TCHAR* const Line = Cmd ? Cmd : TEXT("");
    const TCHAR* Stream = Line;
    // A save that fails is told to the designer, never passed over.
    auto Saved = [Ar](bool bOk, const FString& Error)
    {
        if (!bOk)
        {
            // Passed through "%s", so that a percent sign in a path is not read as a format.
            GLog->Logf(NAME_Error, TEXT("%s"), *Error);
            if (Ar)
                Ar->Serialize(*Error, NAME_Error);
            appMessageBox(AMT_OK, FString(), Error);
        }
        return bOk;
    };
    if (ParseCommand(Stream, TEXT("MAP")))
    {
        if (ParseCommand(Stream, TEXT("SAVE")))
        {
            FString Error;
            const bool bOk = SaveMap(Error);
            return Saved(bOk, Error);
        }
        // Back to the start of the line: with MAP already consumed, "MAP QUIT" would be taken for
        // QUIT further down.
        Stream = Line;
    }
    if (ParseCommand(Stream, TEXT("OBJ")))
    {
        if (ParseCommand(Stream, TEXT("SAVEPACKAGES")))
        {
            FString Error;
            const bool bOk = SaveDirtyPackages(Error);
            return Saved(bOk, Error);
        }
        Stream = Line;
    }
    if (ParseCommand(Stream, TEXT("TRANSACTION")))
    {
        if (ParseCommand(Stream, TEXT("UNDO")))
        {
            // The answer true means that the command was known, even when there was nothing to
            // undo.
            Undo();
            return true;
        }
        if (ParseCommand(Stream, TEXT("REDO")))
        {
            Redo();
            return true;
        }
        Stream = Line;
    }
    // The registered command of the most words that matches.
    const FExecCommand* Best = nullptr;
    const TCHAR* BestRest = nullptr;
    for (const FExecCommand& C : ExecCommands())
    {
        const TCHAR* Pos = Line;
        // With "EDIT" and "EDIT QUOR" registered, "EDIT QUOR Foo" matches both; 2 words beat 1,
        // and BestRest is left behind QUOR. On a tie the earlier entry stays.
        if (MatchWords(Pos, C.Words) && (!Best || C.Words.size() > Best->Words.size()))
        {
            Best = &C;
            BestRest = Pos;
        }
    }
    if (Best)
    {
        // Copied: the handler may register or unregister commands.
        const auto Handler = Best->Handler;
        // BestRest points into the caller's text, so a handler that needs it after returning must
        // copy it.
        return Handler(BestRest, Ar);
    }
    if (ParseCommand(Stream, TEXT("QUIT")) || ParseCommand(Stream, TEXT("EXIT")) ||
        ParseCommand(Stream, TEXT("SHOT")))
        return UEngine::Exec(Line);
    ExecOutput(Ar, FString::Printf(TEXT("unknown command: %s"), Line));
    return false;
}

// ---- UEditorEngine ----

UEditorEngine::~UEditorEngine()
{
    // Compared with this, so that an engine on its way out does not clear the pointer of another
    // that has taken over.
    if (GEditor == this)
        GEditor = nullptr;
}

void UEditorEngine::Init()
{
    UEngine::Init();
    // Objects already there are kept, so a second Init does not lose the undo buffer or the
    // selections.
    if (!Trans)
        Trans = ConstructObject<UTransactor>(GetTransientPackage());
    if (!SelectedObjects)
        SelectedObjects = ConstructObject<USelection>(GetTransientPackage(), FName(TEXT("SelectedObjects")));
    if (!SelectedActors)
        SelectedActors = ConstructObject<USelection>(GetTransientPackage(), FName(TEXT("SelectedActors")));
    GEditor = this;
    GEngine = this;
}

void UEditorEngine::PreExit()
{
    // Comes first, while the selections, the transactor and GEditor still exist: the swap empties
    // the former two, and its listeners may use the latter.
    SetEditorWorld(nullptr);
    // Lets go of the functions and whatever they captured before the base engine shuts down.
    Tickables.clear();
    if (Trans)
        Trans->Reset(TEXT("exit"));
    UEngine::PreExit();
    if (GEditor == this)
        GEditor = nullptr;
    if (GEngine == this)
        GEngine = nullptr;
}

void UEditorEngine::BeginDestroy()
{
    // Covers an engine that is destroyed without PreExit having run.
    if (GEditor == this)
        GEditor = nullptr;
    if (GEngine == this)
        GEngine = nullptr;
    Super::BeginDestroy();
}

void UEditorEngine::AddReferencedObjects(TArray<UObject*>& Out)
{
    // Reports the plain object pointers kept here, so that garbage collection does not free what
    // they point at. The FEditorObjectRef lists are left out on purpose: they notice a freed
    // object and do not hold it.
    Super::AddReferencedObjects(Out);
    for (UObject* Obj : {static_cast<UObject*>(Trans), static_cast<UObject*>(SelectedObjects),
                         static_cast<UObject*>(SelectedActors), static_cast<UObject*>(EditorWorld)})
        if (Obj)
            Out.push_back(Obj);
    for (UAnimNode* Node : AnimNodeClipboard)
        if (Node)
            Out.push_back(Node);
}

void UEditorEngine::MarkPackageDirty(UObject* Object)
{
    if (!Object)
        return;
    // Dirtiness is kept by package: marking two actors of one map leaves one entry.
    UObject* Package = Object->GetOutermost();
    if (!IsPackageDirty(Package))
        DirtyPackages.push_back(FEditorObjectRef(Package));
}

bool UEditorEngine::IsPackageDirty(const UObject* Package) const
{
    // The null test matters: a freed entry's Get answers null and would match a null Package.
    return Package && std::any_of(DirtyPackages.begin(), DirtyPackages.end(),
                                  [Package](const FEditorObjectRef& Ref) { return Ref.Get() == Package; });
}

void UEditorEngine::ClearPackageDirty(const UObject* Package)
{
    std::erase_if(DirtyPackages,
                  [Package](const FEditorObjectRef& Ref) { return !Ref.Get() || Ref.Get() == Package; });
}

// Lists the handles first and looks them up again, as FCallbackEventDevice::Send does: a tickable
// removed during the tick is skipped, and one added runs from the next tick.
void UEditorEngine::Tick(float DeltaSeconds)
{
    TArray<int32> Handles;
    for (const FTickable& T : Tickables)
        Handles.push_back(T.Handle);
    for (int32 Handle : Handles)
    {
        auto It = std::find_if(Tickables.begin(), Tickables.end(),
                               [Handle](const FTickable& T) { return T.Handle == Handle; });
        if (It == Tickables.end())
            continue;
        // The shared copy keeps the function alive if it unregisters itself while running.
        const auto Tick = It->Tick;
        (*Tick)(DeltaSeconds);
    }
}

int32 UEditorEngine::RegisterEditorTickable(std::function<void(float)> Tickable)
{
    // An empty function is not stored; 0 tells the caller so, as real handles start at 1.
    if (!Tickable)
        return 0;
    const int32 Handle = NextTickableHandle++;
    Tickables.push_back(FTickable{Handle, std::make_shared<std::function<void(float)>>(std::move(Tickable))});
    return Handle;
}

void UEditorEngine::UnregisterEditorTickable(int32 Handle)
{
    Tickables.erase(std::remove_if(Tickables.begin(), Tickables.end(),
                                   [Handle](const FTickable& T) { return T.Handle == Handle; }),
                    Tickables.end());
}

void UEditorEngine::RedrawLevelEditingViewports(bool bInvalidateHitProxies)
{
    // Set before the send, so that listeners read the new value while they handle the event. It
    // stays until the next call.
    bRedrawInvalidatesHitProxies = bInvalidateHitProxies;
    GCallbackEvent().Send(CALLBACK_RedrawAllViewports);
}

// Replaces the editor world; null just lets the old one go. The order matters: selections and undo
// buffer may refer to actors of the old world and are emptied while it still exists, the new world
// is in place before the old is torn down, and the event comes last, when listeners find the
// finished state.
void UEditorEngine::SetEditorWorld(UWorld* World)
{
    UWorld* const Old = EditorWorld;
    // Without this, setting the same world again would clean it up and mark it for destruction
    // below.
    if (Old == World)
        return;
    if (SelectedActors)
        SelectedActors->DeselectAll();
    if (SelectedObjects)
        SelectedObjects->DeselectAll();
    if (Trans)
        Trans->Reset(TEXT("map change"));
    WorldMadeActors.clear();
    EditorWorld = World;
    if (World)
        World->AddToRoot();
    // A GWorld that is some third world is left alone.
    if (GWorld == Old || !GWorld)
        GWorld = World;
    if (Old)
    {
        // Cleaned up while still rooted; once the root is gone and the mark is set, garbage
        // collection may free it.
        Old->CleanupWorld();
        Old->RemoveFromRoot();
        Old->MarkPendingKill();
    }
    GCallbackEvent().Send(CALLBACK_MapChange, World);
}

bool UEditorEngine::LoadMap(const FString& MapName, FString& OutError)
{
    // Loaded before anything is replaced, so that on failure the current world, selections and
    // undo buffer stay in use.
    UWorld* World = UWorld::LoadMap(MapName, OutError);
    if (!World)
        return false;
    SetEditorWorld(World);
    // The actors the map did not hold were made by the world as it loaded.
    WorldMadeActors.clear();
    // With actors A and B in the level's list and A, B and C in the world, C is noted and
    // ExportMapText leaves it out. Actors spawned later by editing are not noted, so they are
    // exported.
    const ULevel* Level = World->GetPersistentLevel();
    for (AActor* Actor : World->GetActors())
        if (!Level || std::find(Level->Actors.begin(), Level->Actors.end(), Actor) == Level->Actors.end())
            WorldMadeActors.push_back(FEditorObjectRef(Actor));
    return true;
}

FString UEditorEngine::ExportMapText() const
{
    FString Text;
    if (!EditorWorld)
        return Text;
    for (AActor* Actor : EditorWorld->GetActors())
    {
        // Skips what does not belong in the map file: deleted or dying actors, transient ones,
        // those with another outer than the world, and those noted by LoadMap.
        if (!Actor || Actor->bDeleteMe || Actor->IsPendingKill() || Actor->HasAnyFlags(RF_Transient) ||
            Actor->GetOuter() != EditorWorld ||
            std::any_of(WorldMadeActors.begin(), WorldMadeActors.end(),
                        [Actor](const FEditorObjectRef& Ref) { return Ref.Get() == Actor; }))
            continue;
        Text += ExportObjectText(Actor, 0, EditorWorld);
    }
    if (const ULevel* Level = EditorWorld->GetPersistentLevel())
        if (UObject* Sequence = Level->GameSequence; Sequence && !Sequence->IsPendingKill())
            Text += ExportObjectText(Sequence, 0, EditorWorld);
    return Text;
}

bool UEditorEngine::SaveMap(FString& OutError)
{
    if (!EditorWorld)
    {
        OutError = TEXT("There is no map to save");
        return false;
    }
    const FString& Name = EditorWorld->GetMapName();
    if (Name.IsEmpty())
    {
        OutError = TEXT("The map has no name: open a map of the game's map folder to save it");
        return false;
    }
    const FString Path = UWorld::MapPath(Name);
    // Asked before the text is built, and kept apart from a failed write so that the message names
    // the cause.
    if (GFileManager->IsReadOnly(Path))
    {
        OutError = FString::Printf(TEXT("Cannot save %s: %s is read-only"), *Name, *Path);
        return false;
    }
    if (!GFileManager->SaveStringToFile(ExportMapText(), Path))
    {
        OutError = FString::Printf(TEXT("Cannot save %s: %s cannot be written"), *Name, *Path);
        return false;
    }
    UObject* Package = EditorWorld->GetOutermost();
    // Cleared before the event, so that a listener asking IsPackageDirty gets false.
    ClearPackageDirty(Package);
    GCallbackEvent().Send(CALLBACK_PackageSaved, Package);
    return true;
}

FString UEditorEngine::GetPackageSavePath(const UPackage* Package)
{
    if (!Package)
        return FString();
    if (!Package->GetFileName().IsEmpty())
        return Package->GetFileName();
    const TArray<FString>& Paths = GetPackageSearchPaths();
    // With "A" as the first search path, a package Foo without a file name goes to "A\Foo.upk".
    const FString Dir = Paths.empty() ? FString(TEXT("..\\QuorGame\\CookedPC")) : Paths[0];
    return Dir + TEXT("\\") + Package->GetName() + TEXT(".upk");
}

bool UEditorEngine::SaveDirtyPackages(FString& OutError)
{
    // A copy, because SaveMap and ClearPackageDirty take entries out of DirtyPackages during the
    // loop.
    TArray<UObject*> Dirty;
    for (const FEditorObjectRef& Ref : DirtyPackages)
        if (UObject* Obj = Ref.Get())
            Dirty.push_back(Obj);
    bool bAllSaved = true;
    auto Failed = [&](const FString& Why)
    {
        // Added to whatever OutError already held, with a line break between two messages but none
        // before the first.
        OutError += (OutError.IsEmpty() ? FString() : FString(TEXT("\n"))) + Why;
        bAllSaved = false;
    };
    for (UObject* Obj : Dirty)
    {
        // A map is written as text by SaveMap, which also clears the package and sends the event.
        if (EditorWorld && Obj == EditorWorld->GetOutermost())
        {
            FString Error;
            if (!SaveMap(Error))
                Failed(Error);
            continue;
        }
        UPackage* Package = Cast<UPackage>(Obj);
        if (!Package || Package == GetTransientPackage())
        {
            // Not written to a file, so it leaves the list without counting as a failure.
            ClearPackageDirty(Obj);
            continue;
        }
        const FString Path = GetPackageSavePath(Package);
        FString Error;
        if (!SavePackage(Package, Path, SAVE_None, &Error))
        {
            // The package stays dirty, so the next call tries it again; the loop goes on with the
            // others.
            Failed(FString::Printf(TEXT("Cannot save %s: %s"), *Package->GetName(), *Error));
            continue;
        }
        // Remembered so that the next save goes to this same file, whatever the search paths are
        // by then.
        Package->SetFileName(Path);
        ClearPackageDirty(Package);
        GCallbackEvent().Send(CALLBACK_PackageSaved, Package);
    }
    return bAllSaved;
}

void UEditorEngine::NewMap()
{
    UWorld* World = ConstructObject<UWorld>(CreatePackage(TEXT("Untitled")));
    if (!World)
        return;
    // Spawned before the swap, so that listeners of the map change find it. It is not entered in
    // WorldMadeActors, so that list does not keep it out of the export.
    World->SpawnActor<AWorldInfo>();
    SetEditorWorld(World);
}

int32 UEditorEngine::BeginTransaction(const TCHAR* Description)
{
    // Without a transactor, as before Init, the caller gets INDEX_NONE and the other transaction
    // calls do nothing.
    return Trans ? Trans->Begin(Description) : INDEX_NONE;
}

void UEditorEngine::EndTransaction()
{
    if (Trans)
        Trans->End();
}

void UEditorEngine::CancelTransaction(int32 Index)
{
    if (Trans)
        Trans->Cancel(Index);
}

bool UEditorEngine::Undo()
{
    if (!Trans || !Trans->Undo())
        return false;
    // The default argument marks the hit proxies stale too, since an undo may change what lies
    // under the cursor.
    RedrawLevelEditingViewports();
    return true;
}

bool UEditorEngine::Redo()
{
    if (!Trans || !Trans->Redo())
        return false;
    RedrawLevelEditingViewports();
    return true;
}
