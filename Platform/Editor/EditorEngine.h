// The editor engine: command interpreter, selections, callback events,
// transactions (undo/redo), editor tickables and the editor's world.
#pragma once

#include "Platform/Core/Log.h"
#include "Platform/Editor/Transactor.h"
#include "Platform/Engine/Engine.h"

#include <functional>

class UAnimNode;
class UPackage;
class UWorld;

// The editor's broadcasts.
enum ECallbackEventType
{
    CALLBACK_None,
    CALLBACK_SelChange,
    CALLBACK_RedrawAllViewports,
    CALLBACK_RefreshEditor,
    CALLBACK_MapChange,
    CALLBACK_PackageSaved,
    CALLBACK_EditorModeEnter,
    CALLBACK_EditorModeExit,
    CALLBACK_Undo,
    CALLBACK_ObjectPropertyChanged,
    CALLBACK_Count
};

// Listeners by event. A listener may register or unregister listeners
// (itself too) while an event is sent: one unregistered during a send is
// not called afterwards, one registered is called from the next send on.
class FCallbackEventDevice
{
public:
    // Answers a handle for Unregister (never 0).
    int32 Register(ECallbackEventType Event, std::function<void(UObject*)> Callback);
    void Unregister(int32 Handle);
    void Send(ECallbackEventType Event, UObject* Object = nullptr);
    int32 NumListeners(ECallbackEventType Event) const;

private:
    struct FListener
    {
        int32 Handle = 0;
        ECallbackEventType Event = CALLBACK_None;
        std::shared_ptr<std::function<void(UObject*)>> Callback;
    };
    TArray<FListener> Listeners;
    int32 NextHandle = 1;
};

FCallbackEventDevice& GCallbackEvent();

// A set of selected objects in selection order. Objects freed while
// selected drop out by themselves; the set keeps nothing alive. Every
// change sends CALLBACK_SelChange with the selection.
class USelection : public UObject
{
    DECLARE_CLASS(USelection, UObject, CLASS_None, Editor)

public:
    // Selects (or, bSelect false, deselects) Object; null does nothing.
    void Select(UObject* Object, bool bSelect = true);
    void Deselect(UObject* Object) { Select(Object, false); }
    void ToggleSelect(UObject* Object) { Select(Object, !IsSelected(Object)); }
    // Deselects every object (of Class or a subclass, when given); one event.
    void DeselectAll(UClass* Class = nullptr);
    bool IsSelected(const UObject* Object) const;
    int32 Num() const;
    // The selected objects (of Filter or a subclass), in selection order.
    TArray<UObject*> GetSelected(UClass* Filter = nullptr) const;
    // The first selected object of the class, null when none.
    UObject* GetTop(UClass* Class) const;
    template <class T> T* GetTop() const { return static_cast<T*>(GetTop(T::StaticClass())); }
    // The last selected object of the class, null when none.
    UObject* GetBottom(UClass* Class) const;
    template <class T> T* GetBottom() const { return static_cast<T*>(GetBottom(T::StaticClass())); }

private:
    void Changed();
    TArray<FEditorObjectRef> Selected;
};

class UEditorEngine : public UEngine
{
    DECLARE_CLASS(UEditorEngine, UEngine, CLASS_Config, Editor)

public:
    ~UEditorEngine() override;

    // Makes the selections and the transactor and becomes GEditor and GEngine.
    void Init() override;
    // Lets go of the editor world; GEditor (and GEngine, when this) cleared.
    void PreExit() override;
    void BeginDestroy() override;
    void AddReferencedObjects(TArray<UObject*>& Out) override;
    // Runs the editor tickables.
    void Tick(float DeltaSeconds) override;

    USelection* GetSelectedObjects() { return SelectedObjects; }
    USelection* GetSelectedActors() { return SelectedActors; }
    UTransactor* Trans = nullptr;

    // The editor's commands: the built-in "TRANSACTION UNDO" / "TRANSACTION
    // REDO", "MAP SAVE" (SaveMap) and "OBJ SAVEPACKAGES" (SaveDirtyPackages),
    // the registered commands, and the engine's QUIT/EXIT/SHOT. A save that
    // fails is shown in a message box and written to the log and Ar.
    // Anything else logs "unknown command: <Cmd>" (also to Ar) and answers false.
    bool Exec(const TCHAR* Cmd) override { return Exec(Cmd, nullptr); }
    bool Exec(const TCHAR* Cmd, FOutputDevice* Ar);
    // Registers a command by its word (or words: "EDIT QUOR"), matched as
    // ParseCommand matches; the handler gets the rest of the line. Of two
    // registered commands that both match, the one of more words runs. A word
    // registered again replaces the handler.
    static void RegisterExecCommand(const TCHAR* Word,
                                    std::function<bool(const TCHAR* Rest, FOutputDevice* Ar)> Handler);
    static void UnregisterExecCommand(const TCHAR* Word);

    // Asks every level viewport to draw again (CALLBACK_RedrawAllViewports);
    // bRedrawInvalidatesHitProxies tells the viewports whether their hit
    // proxies are stale too.
    void RedrawLevelEditingViewports(bool bInvalidateHitProxies = true);
    bool bRedrawInvalidatesHitProxies = true;

    // The world being edited (also GWorld while it is loaded); null before
    // a map is loaded or made.
    UWorld* GetEditorWorld() const { return EditorWorld; }
    // Loads a map as the editor world (UWorld::LoadMap). On success the old
    // world goes, the selections are emptied, the undo buffer is reset and
    // CALLBACK_MapChange is sent. On failure OutError says why and the old
    // world stays.
    bool LoadMap(const FString& MapName, FString& OutError);
    // An empty editor world (a world info only), as LoadMap replaces the old one.
    void NewMap();

    // The editor world as map text, in the form UWorld::LoadMap reads: its
    // live actors (not those the world made for itself when it loaded) and
    // its level's sequence, references inside the world written from it.
    FString ExportMapText() const;
    // Writes ExportMapText to the map's file (UWorld::MapPath of its name)
    // through a temporary file; the world's package is then clean and
    // CALLBACK_PackageSaved is sent. False with OutError, the old file kept,
    // when there is no world or map name, the file is read-only or the write fails.
    bool SaveMap(FString& OutError);
    // Saves every dirty package: the editor world's with SaveMap, any other to
    // its file (GetPackageSavePath). Clean packages are not written. False
    // when any failed; OutError then has a line for each, the rest are saved.
    bool SaveDirtyPackages(FString& OutError);
    // Where a package is saved: its file, or "<Name>.upk" in the first
    // package search path for one never saved.
    static FString GetPackageSavePath(const UPackage* Package);

    // Transactions in the editor's transactor; see UTransactor.
    int32 BeginTransaction(const TCHAR* Description);
    void EndTransaction();
    void CancelTransaction(int32 Index);
    // Undo/Redo, then a redraw of the level viewports when something changed.
    bool Undo();
    bool Redo();

    // Functions run on every editor tick; the handle (never 0) unregisters.
    // A tickable may unregister itself (or another) while ticked.
    int32 RegisterEditorTickable(std::function<void(float)> Tickable);
    void UnregisterEditorTickable(int32 Handle);

    // Packages changed since they were loaded or saved: the outermost of
    // Object becomes dirty; the saver clears it, a freed package is clean.
    void MarkPackageDirty(UObject* Object);
    bool IsPackageDirty(const UObject* Package) const;
    void ClearPackageDirty(const UObject* Package);

    // Animation nodes copied in an animation-tree editor, kept (and kept
    // alive) for the whole editor run.
    TArray<UAnimNode*> AnimNodeClipboard;

private:
    void SetEditorWorld(UWorld* World);

    USelection* SelectedObjects = nullptr;
    USelection* SelectedActors = nullptr;
    UWorld* EditorWorld = nullptr;
    struct FTickable
    {
        int32 Handle = 0;
        std::shared_ptr<std::function<void(float)>> Tick;
    };
    TArray<FTickable> Tickables;
    int32 NextTickableHandle = 1;
    TArray<FEditorObjectRef> DirtyPackages;
    // Actors the editor world made for itself when it loaded (game info,
    // controllers, a world info the map did not hold): not the map's.
    TArray<FEditorObjectRef> WorldMadeActors;
};

// The editor engine while the editor runs; null otherwise.
extern UEditorEngine* GEditor;
