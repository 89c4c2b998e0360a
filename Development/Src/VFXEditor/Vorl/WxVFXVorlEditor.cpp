// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "Development/Src/QuorGame/Field/QuorBattle.h"
#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "Development/Src/VFX/Vorl/VFXAnimNodeBlend.h"
#include "Development/Src/VFX/Vorl/VFXAnimServices.h"
#include "Development/Src/VFX/Vorl/VFXBattleActor.h"
#include "Development/Src/VFX/Vorl/VFXBattleServices.h"
#include "Development/Src/VFX/Vorl/VFXGlobalActor.h"
#include "Development/Src/VFX/Vorl/VFXPawnPlacement.h"
#include "Development/Src/VFX/Vorl/VFXTrackHit.h"
#include "Development/Src/VFX/Vorl/VFXTrackMesh.h"
#include "Development/Src/VFX/Vorl/VFXViewHiding.h"
#include "Development/Src/VFX/Vorl/VFXVorl.h"
#include "Development/Src/VFX/Vorl/VFXVorlComponent.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Development/Src/VFXEditor/BattleTest/VFXBattleTestRun.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Core/Object/Property.h"
#include "Platform/Editor/EditorEngine.h"
#include "Platform/Editor/Wx/WxWindowPlace.h"
#include "Platform/Engine/Canvas.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/ForceFeedback.h"
#include "Platform/Engine/InputDevice.h"
#include "Platform/Engine/LightComponent.h"
#include "Platform/Engine/SkeletalMeshComponent.h"
#include "Platform/Engine/StaticMesh.h"
#include "Platform/Engine/World.h"
#include "Platform/Physics/PhysicsScene.h"
#include "Platform/Render/Canvas.h"
#include "Platform/Render/Scene.h"
#include "Development/Src/VFXEditor/VorlTimeLine/VFXVorlTimeLineViewportClient.h"

#include "Development/Src/VFXEditor/Vorl/WxVFXVorlEditor.h"
#include <wx/panel.h>

#include "Development/Src/VFXEditor/BattleTest/WxVFXVorlBattleTest.h"
#include "Development/Src/VFXEditor/Vorl/VorlEditorMode.h"
#include "Development/Src/VFXEditor/Vorl/WxVFXVorlScenePropertyWindow.h"
#include "Development/Src/VFXEditor/VorlTimeLine/WxVFXVorlTimeLineEditor.h"
#include "Development/Src/VFXEditor/Vorl/WxVFXVorlViewportWindows.h"
#include "Platform/Editor/Wx/WxDialogs.h"
#include "Platform/Editor/Wx/WxEditorApp.h"
#include "Platform/Editor/Wx/WxEditorFrame.h"
#include "Platform/Editor/Wx/WxPropertyWindow.h"
#include <algorithm>

// Runs the Vorl editor's main frame: it stages the battle test's pawns, plays a timeline on them
// in a preview component and takes the stage down on close. The constructor sets up the world,
// then stages the pawns, places them and starts the preview. For each frame OnPreviewHookUpdate
// poses the pawns and then advances the timeline, called from a draw hook or, without one, from
// the editor tick. Property edits and rebuilding seeks go through RestartPreview, which reads the
// test record again. GVorlEditor names the open frame and is null once it closes.
WxVFXVorlEditor* GVorlEditor = nullptr;
// True once a draw hook was accepted. The editor tick then leaves the per-frame update to the
// hook, so that time is not advanced twice.
bool GVorlPreviewHook = false;
// Owned through this raw pointer: the frame's constructor makes the scene anew and OnClose deletes
// it.
FPhysicsScene* GVorlPreviewPhysicsScene = nullptr;
FEditorLevelViewportClient* GVorlEditorViewportClient = nullptr;
TArray<UClass*> GVorlTrackClasses;
// The two camera states become the "CT1" and "CT2" lines of the HUD. Both go back to 0 whenever
// the preview starts or restarts.
int32 GVorlCameraState1 = 0;
int32 GVorlCameraState2 = 0;

namespace
{
constexpr const TCHAR* PlaceKey = TEXT("WxVFXVorlEditor");
constexpr const TCHAR* StagePackage = TEXT("EditorVorlResources");
constexpr const TCHAR* StageMesh = TEXT("bttl_bg");
// Pawn state bits the preview sets and clears (the pawn's battle state).
constexpr uint32 PAWNSTATE_Shown = 0x4;
constexpr uint32 PAWNSTATE_Playing = 0x8;
constexpr uint32 PAWNSTATE_Faded = 0x10;
// The battle effect actor's finished bit.
constexpr uint32 BATTLEACTOR_Finished = 0x40;

// The track classes are collected once and kept from one frame to the next, so a class registered
// after the first frame opened is not in the list.
bool GTrackClassesCollected = false;
// Turned off when the frame closes: the draw hook it added does nothing after.
std::shared_ptr<bool> GPreviewHookLive;
// Controller 0's rumble, opened the first time a timeline rumbles.
std::unique_ptr<FInputDevice> GRumbleDevice;
// Set at the first attempt, so a device that failed to open is not tried again on each tick.
bool GRumbleDeviceTried = false;

FSceneInterface* _Scene()
{
    return GWorld ? GWorld->Scene : nullptr;
}

// Takes a null mesh or one without animations and does nothing, so callers can pass empty weapon
// slots unchecked.
void _UpdateSkeletalAnimation(USkeletalMeshComponent* Mesh, float Delta)
{
    if (!Mesh || !Mesh->Animations)
        return;
    Mesh->TickAnimation(Delta);
}

// Pawn must not be null. The body and weapon meshes are animated before the pawn's own tick.
void _TickPawnMeshes(AQuorPawnBase* Pawn, float Delta)
{
    _UpdateSkeletalAnimation(Pawn->GetBodyMesh(), Delta);
    for (const FQuorWeaponSlot& Slot : Pawn->WeaponSlots)
        _UpdateSkeletalAnimation(Slot.Mesh, Delta);
    Pawn->Tick(Delta);
}

// Walks the component's own track instances first and then its children, depth first, calling Fn
// for mesh instances that have an actor. A null component is an empty walk, so callers need no
// check when there is no preview.
template <class TFn> void _ForEachMeshInstance(UVFXVorlComponent* Component, TFn&& Fn)
{
    if (!Component)
        return;
    for (UVFXTrackInstance* Instance : Component->GetInstances())
        if (auto* Mesh = Cast<UVFXTrackInstanceMesh>(Instance); Mesh && Mesh->GetVorlMeshActor())
            Fn(Mesh);
    for (UVFXVorlComponent* Child : Component->Children)
        _ForEachMeshInstance(Child, Fn);
}

// Puts the four alpha factors and the mesh alpha back to 1 along with the shown bit, so a fade
// left by the last run does not carry into the next.
void _ShowPawn(AQuorPawnBase* Pawn)
{
    Pawn->BattleStateBits |= PAWNSTATE_Shown;
    for (int32 K = 0; K < 4; ++K)
        Pawn->AlphaFactors[K] = 1.0f;
    SetMeshAlpha(Pawn, 1.0f);
}

// A strength of 0 does not open the device, as the tick sends 0 whenever no rumble is active. Once
// the device is open the 0 does reach it, and that stops the motors.
void _SetRumble(float Strength)
{
    if (!GRumbleDevice && !GRumbleDeviceTried && Strength > 0.0f)
    {
        GRumbleDeviceTried = true;
        auto Device = std::make_unique<FInputDevice>();
        FString Error;
        if (Device->Init(Error))
            GRumbleDevice = std::move(Device);
    }
    if (GRumbleDevice)
        GRumbleDevice->SetRumble(0, FForceFeedbackMotors{Strength, Strength});
}
} // namespace

// The File and Battle menus are added without entries here.
WxVFXVorlEditorMenuBar::WxVFXVorlEditorMenuBar()
{
    Append(new wxMenu(), ToWx(FString(TEXT("ファイル"))));
    Append(new wxMenu(), ToWx(FString(TEXT("バトル"))));
}

wxBEGIN_EVENT_TABLE(WxVFXVorlEditor, wxMDIParentFrame)
    EVT_CLOSE(WxVFXVorlEditor::OnClose)
wxEND_EVENT_TABLE()

WxVFXVorlEditor::WxVFXVorlEditor(wxWindow* Parent, wxWindowID Id, UVFXVorl* InVorl)
    : wxMDIParentFrame(dynamic_cast<wxFrame*>(Parent) ? Parent : nullptr, Id, wxEmptyString, wxDefaultPosition,
                       wxSize(512, 512),
                       wxCAPTION | wxCLIP_CHILDREN | wxSYSTEM_MENU | wxRESIZE_BORDER | wxMINIMIZE_BOX |
                           wxMAXIMIZE_BOX | wxCLOSE_BOX | wxFRAME_FLOAT_ON_PARENT | wxFRAME_NO_TASKBAR)
{
    // 3. The editor runs at 20 frames a second while the frame is open.
    GEditorFrameRateLimited = true;
    GEditorMaxFrameRate = 20.0f;

    // The battle's sheets, which the editor program does not load itself.
    EnsureBattleTestSheets();

    // 4. The battle host, its unit and union lists empty.
    AQuorBattle* Host = FVFXVorlManager::GetQuorBattle();
    // A host already present is used again. If none can be spawned either, the setup goes on
    // without one, and later uses check for null.
    if (!Host)
        Host = FVFXVorlManager::SpawnQuorBattle();
    if (Host)
    {
        std::fill(std::begin(Host->UnitPawns), std::end(Host->UnitPawns), nullptr);
        Host->ResetUnitTables(false);
    }

    // 5. The per-frame preview hook.
    if (!GVorlPreviewHook)
        if (const auto& AddDrawHook = FVFXVorlManager::Links().AddDrawHook)
        {
            // The draw hook outlives the frame, so its lambda keeps a share of this flag and
            // OnClose turns the flag off. Without it, hooks of closed frames would wake up when a
            // later frame sets GVorlEditor, and that frame would be updated once per hook.
            auto Live = std::make_shared<bool>(true);
            GVorlPreviewHook = AddDrawHook(
                [Live](float Delta)
                {
                    if (*Live && GVorlEditor)
                        GVorlEditor->OnPreviewHookUpdate(Delta);
                });
            if (GVorlPreviewHook)
                GPreviewHookLive = Live;
        }

    // 6.
    GVorlEditor = this;
    // While this is not 0, OnEditorTick does not tick the battle effect actor. TickPreview sets it
    // to 1 again when a test battle has ended.
    GVorlEditorHold = 1;
    delete GVorlPreviewPhysicsScene;
    GVorlPreviewPhysicsScene = new FPhysicsScene();
    // Gravity stays 0 until the first UpdatePreviewPose sets it to -750.
    GVorlPreviewPhysicsScene->SetGravityZ(0.0f);

    // 7.
    SeekTime = 0.0f;
    RestartDelay = 0.0f;
    Vorl = InVorl;

    // 8.
    MenuBar = new WxVFXVorlEditorMenuBar();
    SetMenuBar(MenuBar);

    // 9. The options, rooted while the frame lives, with ten empty entries.
    Options = ConstructObject<UVFXVorlOptions>(UVFXVorlOptions::StaticClass(), GetTransientPackage());
    Options->AddToRoot();
    // Cleared before the resize so that the entries start with a null actor; resize alone would
    // keep elements already in the list.
    Options->Units.clear();
    Options->Units.resize(VORL_STAGED_UNITS);

    // 10, 11.
    SetTitle(ToWx(FString::Printf(TEXT("VFXVorlエディタ: %s"), Vorl ? *Vorl->GetName() : TEXT(""))));
    RestoreWindowPlace(this, PlaceKey, 32, 32, 1024, 768);

    // 12, 13.
    CollectTrackClasses();
    FVFXVorlManager::DestroyWorldActors();
    FVFXVorlManager::EnsureWorldActors();

    // 14, 15.
    WxVFXVorlEditorViewportWindow* Viewport = GetViewportWindow();
    GVorlEditorViewportClient = Viewport ? Viewport->LevelViewport : nullptr;
    // Called for its effect, which is to create and show the time-line window. TickPreview does
    // nothing until that window's tool bar exists.
    GetTimeLineEditor();

    // 16. The stage floor.
    BuildBackground();

    // 17. The sky light: a white light from above and a white ambient.
    auto* Light = ConstructObject<UDirectionalLightComponent>(UDirectionalLightComponent::StaticClass(),
                                                              GetTransientPackage());
    Light->SetFlags(RF_Transient);
    // The frame is not a UObject, so the garbage collector does not see AttachedComponents. The
    // root reference keeps the light alive until the destructor gives it up.
    Light->AddToRoot();
    Light->Brightness = 1.0f;
    Light->LightColor = FColor(255, 255, 255, 255);
    // A full turn is 65536 rotation units, so a pitch of -16384 is -90 degrees and the light
    // points straight down.
    Light->LightToWorld = FRotationMatrix(FRotator(-16384, 0, 0));
    if (FSceneInterface* Scene = _Scene())
    {
        Light->AttachToScene(Scene);
        // The ambient colour is written only where the scene is an FScene; another kind of scene
        // still gets the light.
        if (auto* Rendered = dynamic_cast<FScene*>(Scene))
            Rendered->AmbientColor = FLinearColor(1.0f, 1.0f, 1.0f, 1.0f);
    }
    AttachedComponents.push_back(Light);

    // 18. The Vorl editor mode, with this frame as its owner.
    if (FEdModeVorlEditor* Mode = GetVorlEditorMode())
    {
        // The owner is set after the activation. Were it set earlier, an Exit of this same mode
        // during the switch would close the frame that is still being built.
        GEditorModeTools().ActivateMode(EM_VorlEditor);
        Mode->OwnerFrame = this;
    }

    // 19-21.
    bAlive = 1;
    // The panel is created before the steps below that read GetTestRecord, which answers an empty
    // record as long as there is no panel.
    if (WxVFXVorlBattleTest* Panel = GetBattleTest())
        Panel->ApplyPositionsOnOpen();
    ShowScenePropertyWindow();
    FVFXVorlManager::SetEditorFieldMode(GetTestRecord().bFieldCharacter ? 1 : 0);

    // 22.
    StageBattleUnits();
    // The pawns must be staged by now: placing moves the actors in Options->Units, and
    // StartPreview takes its caster and target from the same entries.
    PlaceBattleUnits();
    StartPreview();

    // 24.
    if (ViewportWindow && ViewportWindow->LevelViewport)
        ViewportWindow->LevelViewport->ShowFlags &= ~VORL_VIEWPORT_CLEARED_FLAG;

    // The lambda holds a bare pointer to this frame, so the handle has to be unregistered before
    // the frame is gone; the destructor does that first.
    if (GEditor)
        EditorTickHandle = GEditor->RegisterEditorTickable([this](float Delta) { OnEditorTick(Delta); });
}

WxVFXVorlEditor::~WxVFXVorlEditor()
{
    if (GEditor && EditorTickHandle)
        GEditor->UnregisterEditorTickable(EditorTickHandle);
    // OnClose has cleared this pointer already when the frame was closed. The test keeps a late
    // destructor from clearing the pointer of a newer frame.
    if (GVorlEditor == this)
        GVorlEditor = nullptr;
    GVorlEditorHold = 0;
    GVorlEditorViewportClient = nullptr;
    FVFXVorlManager::SetExtraTimeScale(1.0f);
    // OnClose only detached these components. Their root references end here, which lets the
    // collector free them.
    for (UActorComponent* Component : AttachedComponents)
        if (Component)
            Component->RemoveFromRoot();
    AttachedComponents.clear();
    StageActors.clear();
    if (Options)
        Options->RemoveFromRoot();
    // The mode outlives the frame and must not keep a pointer to it, while an owner set by another
    // frame is left alone.
    if (FEdModeVorlEditor* Mode = GetVorlEditorMode(); Mode && Mode->OwnerFrame == this)
        Mode->OwnerFrame = nullptr;
}

// Spawns an actor for the stage mesh and gives its triangles to the preview's physics scene.
// Without a mesh, a world or an actor it returns early, and the editor opens without a floor.
void WxVFXVorlEditor::BuildBackground()
{
    const bool bHadPackage = FindObject<UPackage>(nullptr, StagePackage) != nullptr;
    UStaticMesh* Mesh = LoadObject<UStaticMesh>(StagePackage, StageMesh);
    if (!bHadPackage && !Mesh)
        LoadPackage(StagePackage);
    if (!Mesh || !GWorld)
        return;
    // A plain actor holding the mesh, placed at the origin and never saved.
    AActor* Actor = GWorld->SpawnActor(AActor::StaticClass());
    if (!Actor)
        return;
    Actor->SetFlags(RF_Transient);
    auto* Component =
        ConstructObject<UStaticMeshComponent>(UStaticMeshComponent::StaticClass(), Actor, NAME_None, RF_Transient);
    Component->StaticMesh = Mesh;
    Component->Scale = 1.0f;
    Actor->AttachComponent(Component);
    BackgroundActor = Actor;
    // OnClose destroys what StageActors holds, so the floor needs no clean-up of its own there.
    StageActors.push_back(Actor);
    Options->BackgroundMesh = Component;

    // The stage's ground in the preview's physics scene: the mesh's triangles
    // at four times their size, fixed.
    if (!Mesh->LODModels.empty() && GVorlPreviewPhysicsScene)
    {
        const FStaticMeshLODModel& LOD = Mesh->LODModels[0];
        TArray<float> Vertices;
        Vertices.reserve(LOD.Vertices.size() * 3);
        // A vertex at (1, 2, 3) is stored as the three floats 4, 8 and 12. The list holds three
        // floats per vertex, while the indices go on counting whole vertices.
        for (const FStaticMeshVertex& V : LOD.Vertices)
            for (float C : {V.Position.X, V.Position.Y, V.Position.Z})
                Vertices.push_back(C * 4.0f);
        TArray<int32> Indices(LOD.Indices.begin(), LOD.Indices.end());
        if (!Indices.empty())
            GVorlPreviewPhysicsScene->AddTriangleMesh(Vertices, Indices, Actor->Location, FQuat(), 1u, Actor);
    }
}

// ---- Accessors ----

WxVFXVorlTimeLineEditor* WxVFXVorlEditor::GetTimeLineEditor()
{
    // Created and shown on the first call; later calls answer the same window.
    if (!TimeLineEditor)
    {
        TimeLineEditor = new WxVFXVorlTimeLineEditor(this, wxID_ANY, this);
        TimeLineEditor->Show();
    }
    return TimeLineEditor;
}

// Creates the panel when there is none yet. Code that only needs the record uses GetTestRecord,
// which creates nothing.
WxVFXVorlBattleTest* WxVFXVorlEditor::GetBattleTest()
{
    if (!BattleTest)
    {
        BattleTest = new WxVFXVorlBattleTest(this, wxID_ANY, this);
        BattleTest->Show();
    }
    return BattleTest;
}

WxVFXVorlEditorViewportWindow* WxVFXVorlEditor::GetViewportWindow()
{
    if (!ViewportWindow)
    {
        ViewportWindow = new WxVFXVorlEditorViewportWindow(this, wxID_ANY, this);
        ViewportWindow->Show();
        // OnEditorTick draws the viewport only while this is set; without it the preview would
        // advance but the tick would not redraw it.
        ViewportWindow->LevelViewport->bRealtime = true;
    }
    return ViewportWindow;
}

WxVFXVorlScenePropertyWindow* WxVFXVorlEditor::ShowScenePropertyWindow()
{
    if (!ScenePropertyWindow)
    {
        ScenePropertyWindow = new WxVFXVorlScenePropertyWindow(this, wxID_ANY, this);
        ScenePropertyWindow->PropertyWindow->SetObject(Options, true, false, true);
        ScenePropertyWindow->Show();
    }
    return ScenePropertyWindow;
}

// Answers a reference, so what StageBattleUnits writes into a unit's Pawn lands in the panel's own
// record. With no panel, callers share one static record, and what one writes there the next one
// reads.
FVorlBattleTestRecord& WxVFXVorlEditor::GetTestRecord()
{
    static FVorlBattleTestRecord Empty;
    return BattleTest ? BattleTest->GetRecord() : Empty;
}

// ---- Track classes and factories ----

void WxVFXVorlEditor::CollectTrackClasses()
{
    if (GTrackClassesCollected)
        return;
    GTrackClassesCollected = true;
    GVorlTrackClasses.clear();
    // Abstract track classes are left out because no track can be made from them.
    for (UClass* Class : GetRegisteredClasses())
        if (Class && Class->IsChildOf(UVFXTrack::StaticClass()) && !Class->HasAnyClassFlags(CLASS_Abstract))
            GVorlTrackClasses.push_back(Class);
}

// Searches the live objects for the first one of FactoryClass or of a class derived from it, so
// with several matches the iteration order decides. Null when the class is null or nothing
// matches.
UObject* WxVFXVorlEditor::FindActorFactory(UClass* FactoryClass)
{
    if (!FactoryClass)
        return nullptr;
    for (TObjectIterator<UObject> It; It; ++It)
        if (It->IsA(FactoryClass))
            return *It;
    return nullptr;
}

// ---- Close ----

void WxVFXVorlEditor::OnClose(wxCloseEvent& Event)
{
    FVFXVorlManager::DestroyBattleActor();
    bAlive = 0;
    // The lambda has its own share of the flag, so letting go of this pointer alone would not
    // silence it. The value has to be cleared first.
    if (GPreviewHookLive)
        *GPreviewHookLive = false;
    GPreviewHookLive.reset();
    GVorlPreviewHook = false;
    GVorlEditor = nullptr;
    FVFXVorlManager::SetExtraTimeScale(1.0f);
    FVFXVorlManager::SetTimeScale(1.0f);
    GEditorFrameRateLimited = false;
    GEditorMaxFrameRate = 20.0f;
    SaveWindowPlace(this, PlaceKey);
    // The timeline stops while the pawns and actors it plays on still exist; the steps below
    // detach and destroy them.
    if (PreviewComponent)
        PreviewComponent->StopAll();
    for (UActorComponent* Component : AttachedComponents)
        if (Component)
            Component->DetachIfAttached();
    // An actor already marked bDeleteMe is on its way out and is only dropped from the list, not
    // destroyed a second time.
    while (!StageActors.empty())
    {
        if (AActor* Actor = StageActors.back(); Actor && GWorld && !Actor->bDeleteMe)
            GWorld->DestroyActor(Actor);
        if (StageActors.back() == BackgroundActor)
            BackgroundActor = nullptr;
        StageActors.pop_back();
    }
    // Each slot is emptied before its pawn is destroyed, so the host does not name a destroyed
    // pawn. Options->Units points at the same pawns; the loop below finds bDeleteMe set on them
    // and just clears its entries.
    if (AQuorBattle* Host = FVFXVorlManager::GetQuorBattle())
        for (AQuorPawnBase*& Pawn : Host->UnitPawns)
            if (AQuorPawnBase* Unit = std::exchange(Pawn, nullptr); Unit && GWorld && !Unit->bDeleteMe)
                GWorld->DestroyActor(Unit);
    if (Options)
    {
        // This also destroys pawns that were staged while there was no battle host and that have
        // no host slot.
        for (FVorlStagedUnit& Unit : Options->Units)
            if (AActor* Actor = std::exchange(Unit.Actor, nullptr); Actor && GWorld && !Actor->bDeleteMe)
                GWorld->DestroyActor(Actor);
        Options->BackgroundMesh = nullptr;
    }
    if (AVFXGlobalActor* Global = FVFXVorlManager::GetVFXGlobalActor())
    {
        // Drops the pointers that StartPreview stored in the global actor, as the component and
        // its timeline are finished with.
        Global->BattleTestComponent = nullptr;
        Global->BattleTestAsset = nullptr;
        Global->DetachAllComponents();
    }
    // Saved after the unit actors and the background mesh were cleared, so no pointer to a
    // destroyed actor can reach the settings.
    if (Options)
        Options->SaveConfig();
    FEdModeVorlEditor* Mode = GetVorlEditorMode();
    // When the frame itself was closed, the mode is left from here. OwnerFrame is cleared first,
    // because the switch makes the mode exit and Exit would close this frame again. When the mode
    // began the close, a switch is already under way and this is skipped.
    if (Mode && GEditorModeTools().IsModeActive(EM_VorlEditor) && !Mode->bClosingFromMode)
    {
        Mode->OwnerFrame = nullptr;
        GEditorModeTools().ActivateMode(EM_VorlEditorExit);
    }
    FVFXVorlManager::DestroyWorldActors();
    GCallbackEvent().Send(CALLBACK_RefreshEditor);
    GCallbackEvent().Send(CALLBACK_RedrawAllViewports);
    // Close sends these windows their own close events, which destroying them along with their
    // parent would not.
    for (wxWindow* Child : {static_cast<wxWindow*>(ViewportWindow), static_cast<wxWindow*>(TimeLineEditor),
                            static_cast<wxWindow*>(ScenePropertyWindow)})
        if (Child)
            Child->Close();
    // Skipping lets the default close handling destroy the frame. It only marks the event, so the
    // lines below still run on a living object.
    Event.Skip();
    // The editor tick stays registered until the destructor, but OnPreviewHookUpdate turns it away
    // now that GVorlEditor does not name this frame, so the deleted scene is not stepped.
    delete GVorlPreviewPhysicsScene;
    GVorlPreviewPhysicsScene = nullptr;
    // The background went with the stage actors above.
    BackgroundActor = nullptr;
    PreviewComponent = nullptr;
    EndBattleTestStandingVorls();
    FVFXVorlManager::DestroyQuorBattle();
}

// ---- Property notifications ----

void WxVFXVorlEditor::NotifyPreChange(void*, FProperty* PropertyAboutToChange)
{
    if (PropertyAboutToChange && PreviewComponent)
        PreviewComponent->PreEditChange();
    EditedDistribution = nullptr;
}

void WxVFXVorlEditor::NotifyPostChange(void*, FProperty* PropertyThatChanged)
{
    if (PropertyThatChanged && PreviewComponent)
        PreviewComponent->PostEditChange(PropertyThatChanged);
    // Done even when the property is null, so any notified edit is seen from the start of the
    // timeline.
    RestartPreview();
}

// ---- The editor tick ----

void WxVFXVorlEditor::OnEditorTick(float DeltaSeconds)
{
    // The editor program has no viewport draw modes: the tick stands for
    // the draw hook.
    if (!GVorlPreviewHook)
        OnPreviewHookUpdate(DeltaSeconds);
    // Nor does its world tick actors: while a test battle runs, the battle
    // effect actor works through its requests here.
    if (!GVorlEditorHold)
        if (AVFXBattleActor* Battle = FVFXVorlManager::GetBattleActor())
            Battle->Tick(DeltaSeconds);
    // The qualified name calls WxLevelViewportWindow's own Draw and goes past an override in a
    // derived class.
    if (ViewportWindow && ViewportWindow->LevelViewport && ViewportWindow->LevelViewport->bRealtime)
        ViewportWindow->LevelViewport->WxLevelViewportWindow::Draw();
}

// ---- Preview ----

void WxVFXVorlEditor::FillPlayParam(FVorlPlayParam& Request)
{
    const FVorlBattleTestRecord& R = GetTestRecord();
    auto ActorOf = [this](int32 Entry) -> AActor*
    {
        // An index outside the staged units, such as -1, gives a null actor, and so does an entry
        // whose unit is not in use.
        return Options && Entry >= 0 && Entry < int32(Options->Units.size()) ? Options->Units[Entry].Actor
                                                                            : nullptr;
    };
    // Row 0 of t_battle_sequence_list, written as a battle's first action.
    auto* Row = const_cast<int32*>(
        reinterpret_cast<const int32*>(VorlSheet_RowBytes(TEXT("t_battle_sequence_list"), 0, 124)));
    // The 124 bytes asked for are VORLSEQ_RowBytes (0x7C). The const is cast away because the
    // row's words are written, and a null Row is accepted.
    FillVorlPlayParam(R, ActorOf(R.CasterUnit), ActorOf(R.TargetUnit), Row, Request);
}

// Stops and detaches the component, takes it off the list and gives up the root reference last, so
// the collector cannot take it while it is in use here. PreviewComponent is not cleared;
// StartPreview points it at the new component.
void WxVFXVorlEditor::ReleasePreviewComponent(UVFXVorlComponent* Component)
{
    if (!Component)
        return;
    Component->StopAll();
    Component->DetachIfAttached();
    AttachedComponents.erase(std::remove(AttachedComponents.begin(), AttachedComponents.end(), Component),
                             AttachedComponents.end());
    Component->RemoveFromRoot();
}

// Makes a new rooted component for the timeline and hands it to the global actor. The release loop
// walks a copy of AttachedComponents, because ReleasePreviewComponent erases from the list itself.
// The sky light in that list fails the cast and stays.
void WxVFXVorlEditor::StartPreview()
{
    FVorlPlayParam Request;
    FillPlayParam(Request);
    // A component of an earlier start goes: repeated test runs do not pile
    // components up.
    for (UActorComponent* Component : TArray<UActorComponent*>(AttachedComponents))
        if (auto* Earlier = Cast<UVFXVorlComponent>(Component))
            ReleasePreviewComponent(Earlier);
    auto* Component = ConstructObject<UVFXVorlComponent>(UVFXVorlComponent::StaticClass(), GetTransientPackage(),
                                                         NAME_None, RF_Transient);
    Component->AddToRoot();
    PreviewComponent = Component;
    Component->Attach(nullptr, _Scene(), FMatrix::Identity);
    Component->SetVorl(Vorl, Request);
    Component->Parent = nullptr;
    Component->ControlFlags &= ~VORLCTRL_DirectorMark;
    AttachedComponents.push_back(Component);
    if (AVFXGlobalActor* Global = FVFXVorlManager::GetVFXGlobalActor())
    {
        Global->BattleTestComponent = Component;
        Global->BattleTestAsset = Vorl;
    }
    FVorlEditorHitTimes& Hits = VorlEditorHitTimes();
    // Hit times belong to one run, so they are cleared together with the preview clock and the HUD
    // lists only hits of the run now starting.
    Hits.Times.clear();
    Hits.PreviewTime = 0.0f;
    GVorlCameraState2 = 0;
    GVorlCameraState1 = 0;
}

// Plays again from the start on the same component, where StartPreview makes a new one. The
// request is filled anew, so changes in the test record take effect here.
void WxVFXVorlEditor::RestartPreview()
{
    // A test battle holds no preview: nothing to restart until it ends.
    if (!PreviewComponent)
        return;
    FVorlPlayParam Request;
    FVorlEditorHitTimes& Hits = VorlEditorHitTimes();
    Hits.Times.clear();
    Hits.PreviewTime = 0.0f;
    GVorlCameraState2 = 0;
    GVorlCameraState1 = 0;
    // The last run may have moved the pawns, so they go back to their staged places before the
    // play.
    PlaceBattleUnits();
    PreviewComponent->StopAll();
    FillPlayParam(Request);
    PreviewComponent->PlayParam = Request;
    PreviewComponent->Asset = Vorl;
    PreviewComponent->Parent = nullptr;
    PreviewComponent->ControlFlags &= ~VORLCTRL_DirectorMark;
    if (!PreviewComponent->IsAttached())
        PreviewComponent->Attach(nullptr, _Scene(), FMatrix::Identity);
    PreviewComponent->Play();
    // All pawns are shown first and the caster and target changed afterwards; in the other order
    // _ShowPawn would set their shown bit again.
    if (AQuorBattle* Host = FVFXVorlManager::GetQuorBattle())
        for (AQuorPawnBase* Pawn : Host->UnitPawns)
            if (Pawn)
                _ShowPawn(Pawn);
    for (AActor* Unit : {Request.Caster, Request.Target})
        if (auto* Pawn = Cast<AQuorPawnBase>(Unit))
        {
            // A pawn with the bits 0x14 (shown and faded) ends up with 0x08 (playing). If caster
            // and target are the same pawn, the second pass changes nothing.
            Pawn->BattleStateBits &= ~(PAWNSTATE_Shown | PAWNSTATE_Faded);
            Pawn->BattleStateBits |= PAWNSTATE_Playing;
            SetMeshAlpha(Pawn, 1.0f);
        }
}

// The component stays rooted in AttachedComponents until the next StartPreview or the destructor.
// With PreviewComponent null, RestartPreview does nothing and SeekPreview only notes the time, so
// playing again takes a StartPreview.
void WxVFXVorlEditor::StopPreview()
{
    if (PreviewComponent)
        PreviewComponent->StopAll();
    PreviewComponent = nullptr;
}

void WxVFXVorlEditor::EndPreviewLoop()
{
    if (PreviewComponent)
        PreviewComponent->ReleaseLoops();
}

// Without bRebuild the track instances are simply set to Time. With it the timeline is played
// again from the start, so that what builds up over time, such as poses and physics, is there as
// well.
void WxVFXVorlEditor::SeekPreview(float Time, bool bRebuild)
{
    SeekTime = Time;
    if (!PreviewComponent)
        return;
    if (!bRebuild)
    {
        PreviewComponent->SetAllInstanceTimes(Time);
        return;
    }
    RestartPreview();
    PlaceBattleUnits();
    // At a thirtieth of a second per step, a seek to 2 seconds takes about 60 rounds, and all of
    // them run before this call returns.
    for (int32 Step = 0, Steps = CountVorlSeekSteps(Time); Step < Steps; ++Step)
    {
        PreviewComponent->AdvanceTime(VORL_SEEK_STEP);
        PreviewComponent->CheckFinished(VORL_SEEK_STEP);
        UpdatePreviewPose(VORL_SEEK_STEP);
    }
}

// Replaces the staged pawns with new ones from the test record. Each new pawn is entered in
// Options->Units, in the record's unit and, if there is a host, in its UnitPawns. A unit that is
// not in use or fails to spawn stays null in all of them.
void WxVFXVorlEditor::StageBattleUnits()
{
    if (PreviewComponent)
    {
        PreviewComponent->StopAll();
        PreviewComponent->ControlFlags &= ~VORLCTRL_DirectorMark;
    }
    AQuorBattle* Host = FVFXVorlManager::GetQuorBattle();
    if (Host)
    {
        // Only the pointers are cleared here; the old pawns are destroyed below through
        // Options->Units.
        std::fill(std::begin(Host->UnitPawns), std::end(Host->UnitPawns), nullptr);
        Host->ResetUnitTables(true);
    }
    FVorlBattleTestRecord& R = GetTestRecord();
    for (int32 I = 0; I < VORL_STAGED_UNITS && Options && I < int32(Options->Units.size()); ++I)
    {
        FVorlStagedUnit& Entry = Options->Units[I];
        FVorlBattleTestUnit& U = R.Units[I];
        // The old pawn goes before bUse is tested, so switching a unit off takes it from the
        // stage.
        if (AActor* Old = std::exchange(Entry.Actor, nullptr); Old && GWorld && !Old->bDeleteMe)
            GWorld->DestroyActor(Old);
        U.Pawn = nullptr;
        if (!U.bUse)
            continue;
        // Entry 4 goes to host slot 4, entry 5 to slot 40 and entry 9 to slot 44.
        const int32 Slot = VorlStagedUnitSlot(I);
        AQuorPawnBase* Pawn = SpawnTestUnitPawn(I, Slot, U, &Entry.Location, &Entry.Rotation);
        if (!Pawn)
            continue;
        Pawn->SetPhysics(PHYS_Walking);
        FVector Ground = Pawn->Location;
        FVFXVorlManager::GetPawnGroundLocation(Pawn, Ground);
        Pawn->SetLocation(Ground);
        Pawn->BaseLocation = Ground;
        Pawn->GroundOffset = Ground.Z;
        if (Host)
            Host->UnitPawns[Slot] = Pawn;
        Pawn->ForceUpdateComponents(GIsGame);
        Entry.Actor = Pawn;
        U.Pawn = Pawn;
    }
    // TickPreview counts this down and holds the timeline until it is 0, so new pawns are posed
    // for two frames and the play moves on in the third.
    SettleFrames = 2;
}

// The entries keep their staged location and rotation, so this can be called again to undo any
// movement.
void WxVFXVorlEditor::PlaceBattleUnits()
{
    if (!Options)
        return;
    for (const FVorlStagedUnit& Entry : Options->Units)
        if (Entry.Actor)
            PlaceBattleUnit(Entry.Actor, FRotationTranslationMatrix(Entry.Rotation, Entry.Location));
}

// A pawn is set on the ground and loses its leftover motion and blending; another actor is only
// moved and turned.
void WxVFXVorlEditor::PlaceBattleUnit(AActor* Actor, const FMatrix& Placement)
{
    const FVector Origin = Placement.GetOrigin();
    const FRotator Rotation = Placement.Rotator();
    if (auto* Pawn = Cast<AQuorPawnBase>(Actor))
    {
        // The placement's height is not used for a pawn: Z starts at 0 and the ground lookup
        // supplies the real one. The pawn is moved there first, since the lookup is given the pawn
        // as well as the location.
        FVector Location(Origin.X, Origin.Y, 0.0f);
        Pawn->SetLocation(Location);
        Pawn->BaseLocation = Location;
        Pawn->SetRotation(Rotation);
        Pawn->StoredRotation = Rotation;
        FVFXVorlManager::GetPawnGroundLocation(Pawn, Location);
        Pawn->SetLocation(Location);
        Pawn->BaseLocation = Location;
        Pawn->GroundOffset = Location.Z;
        Pawn->ForceUpdateComponents(GIsGame);
        // Speed left from the last run would carry the pawn off its place on the next tick.
        Pawn->Velocity = FVector();
        Pawn->Acceleration = FVector();
        Pawn->WalkState = 0;
        Pawn->WalkDelay = 0.0f;
        UVFXAnimNodeBlend* Blend = nullptr;
        UAnimNodeSequence* First = nullptr;
        UAnimNodeSequence* Second = nullptr;
        if (FindVFXBlendNode(Pawn->GetBodyMesh(), Blend, First, Second) && Blend)
        {
            Blend->SetBlendAlpha(0.0f, 0.0f);
            Blend->SetSubBlendAlpha(0.0f, 0.0f);
        }
        return;
    }
    if (!Actor)
        return;
    FVector Location = Origin;
    FVector Ground;
    const float Radius = 22.0f;
    const float Height = 22.0f;
    // The actor stands Height above the ground found, so ground at Z 100 puts it at 122. With no
    // ground below, it stays at the placement's origin.
    if (FindGroundBelow(Ground, Origin, Actor, Radius, Height))
        Location = Ground + FVector(0.0f, 0.0f, Height);
    Actor->SetLocation(Location);
    Actor->SetRotation(Rotation);
}

void WxVFXVorlEditor::OnPreviewHookUpdate(float DeltaSeconds)
{
    // A closed frame can still be ticked until it is deleted, and only the frame GVorlEditor names
    // may work on the shared preview state.
    if (GVorlEditor != this)
        return;
    UpdatePreviewPose(DeltaSeconds);
    TickPreview(DeltaSeconds);
    // Counts on even while the tool bar's realtime switch is off, and returns to 0 when the
    // preview starts or restarts.
    VorlEditorHitTimes().PreviewTime += DeltaSeconds;
}

// Animates the pawns and the timeline's mesh actors, steps the physics, and refreshes the
// components last, after both have had their turn.
void WxVFXVorlEditor::UpdatePreviewPose(float DeltaSeconds)
{
    if (!Options)
        return;
    for (const FVorlStagedUnit& Entry : Options->Units)
        if (auto* Pawn = Cast<AQuorPawnBase>(Entry.Actor))
            _TickPawnMeshes(Pawn, DeltaSeconds);
    _ForEachMeshInstance(PreviewComponent,
                         [DeltaSeconds](UVFXTrackInstanceMesh* Mesh)
                         {
                             _UpdateSkeletalAnimation(Mesh->MeshComponent, DeltaSeconds);
                             if (AActor* MeshActor = Mesh->GetVorlMeshActor())
                                 MeshActor->Tick(DeltaSeconds);
                         });
    if (GVorlPreviewPhysicsScene)
    {
        GVorlPreviewPhysicsScene->SetGravityZ(-750.0f);
        // The step is capped at FixedStep times MaxSubSteps. Time beyond that, as after a stalled
        // frame, is dropped, so the physics does not catch up.
        GVorlPreviewPhysicsScene->Step(std::min(DeltaSeconds, FPhysicsScene::FixedStep * FPhysicsScene::MaxSubSteps));
    }
    for (const FVorlStagedUnit& Entry : Options->Units)
        if (auto* Pawn = Cast<AQuorPawnBase>(Entry.Actor))
            RefreshActorComponents(Pawn);
    _ForEachMeshInstance(PreviewComponent,
                         [](UVFXTrackInstanceMesh* Mesh)
                         {
                             if (AActor* MeshActor = Mesh->GetVorlMeshActor())
                                 RefreshActorComponents(MeshActor);
                         });
}

void WxVFXVorlEditor::TickPreview(float DeltaSeconds)
{
    WxVFXVorlTimeLineEditorToolBar* Tools = TimeLineEditor ? TimeLineEditor->ToolBar : nullptr;
    if (!Tools)
        return;
    // 65535 is full strength, so a value of 32768 gives about 0.5. It is sent on each tick, and
    // the motors stop as soon as GRumbleActive goes off.
    _SetRumble(GRumbleActive ? float(GRumbleStrength) / 65535.0f : 0.0f);
    // Step stays 0 with the realtime switch off: the timeline stands still, while the pawns are
    // still posed with the real frame time.
    float Step = 0.0f;
    FVFXVorlManager::SetTimeScale(1.0f);
    if (AVFXBattleActor* Battle = FVFXVorlManager::GetBattleActor();
        Battle && !Battle->IsCommandSeqRunning() && (Battle->BattleState.Flags & BATTLEACTOR_Finished))
    {
        // A test battle from the panel has ended: the editor's preview again.
        // The battle effect actor goes with its lists, so this happens once
        // and the panel may run the next test.
        Battle->ClearLists();
        FVFXVorlManager::DestroyBattleActor();
        GVorlEditorHold = 1;
        StartPreview();
    }
    if (Tools->bRealtime)
        Step = DeltaSeconds;
    if (Step > 0.0f)
    {
        if (SettleFrames == 0 && PreviewComponent)
        {
            PreviewComponent->AdvanceTime(Step);
            PreviewComponent->CheckFinished(Step);
            if (AVFXGlobalActor* Global = FVFXVorlManager::GetVFXGlobalActor())
                Global->TickVorl(Step);
        }
        // The time-line cursor follows the component's clock and is copied after the advance, so
        // it shows the time just played.
        WxVFXVorlTimeLineWindow* TimeLine = TimeLineEditor->TimeLineWindow;
        if (PreviewComponent && TimeLine && TimeLine->ViewportClient)
            TimeLine->ViewportClient->View->CurrentTime = PreviewComponent->Time;
    }
    // The count goes down even with realtime off, and the early return keeps a finished timeline
    // from restarting while the pawns settle.
    if (SettleFrames > 0)
    {
        --SettleFrames;
        return;
    }
    if (PreviewComponent && PreviewComponent->IsFinished(nullptr))
    {
        // With the delay at 0, the first step after the end restarts at once: a step of 0.05
        // leaves -0.05. With realtime off the step is 0, the delay never falls below 0 and the
        // finished timeline waits.
        RestartDelay -= Step;
        if (RestartDelay < 0.0f)
        {
            RestartPreview();
            RestartDelay = 0.0f;
        }
    }
}

void WxVFXVorlEditor::RenderPreview(const FSceneView* View, FPrimitiveDrawInterface* PDI)
{
    WxVFXVorlTimeLineEditorToolBar* Tools = TimeLineEditor ? TimeLineEditor->ToolBar : nullptr;
    if (!PreviewComponent || !Tools || !Tools->bShowMatrixManipulator)
        return;
    PreviewComponent->DrawGizmos(View, PDI);
    if (WxVFXVorlBattleTest* Panel = GetBattleTest())
        Panel->DrawUnionAxes(PDI, View);
}

void WxVFXVorlEditor::DrawPreviewHUD(FEditorLevelViewportClient*, FViewport*, const FSceneView* View,
                                     FCanvas* Canvas)
{
    if (!Canvas)
        return;
    // These lines are drawn even without a preview, unlike the track labels below. A hit time of
    // 0.5 reads "******* HIT 0.500000 *******".
    for (const FVorlPreviewHudLine& Line :
         BuildVorlPreviewHudLines(VorlEditorHitTimes().Times, GVorlCameraState1 != 0, GVorlCameraState2 != 0))
        DrawCanvasTextClipped(Canvas, float(Line.X), float(Line.Y), Line.Text, GEngine ? GEngine->SmallFont : nullptr,
                              FLinearColor(1.0f, 1.0f, 1.0f, 1.0f));
    WxVFXVorlTimeLineEditorToolBar* Tools = TimeLineEditor ? TimeLineEditor->ToolBar : nullptr;
    if (PreviewComponent && Tools && Tools->bShowTrackNames)
    {
        PreviewComponent->DrawLabels(View, Canvas);
        if (WxVFXVorlBattleTest* Panel = GetBattleTest())
            Panel->DrawLabels(View, Canvas);
    }
}

// ---- The browser's hooks ----

void InstallVorlEditorWindowHooks()
{
    // Until this has run both hooks are empty and the browser types open nothing.
    FVorlEditorWindowHooks& Hooks = GetVorlEditorWindowHooks();
    Hooks.OpenEditor = [](UVFXVorl* Vorl)
    {
        // The frame is not kept here: its constructor puts it in GVorlEditor, and wx deletes it
        // after it closes.
        auto* Frame = new WxVFXVorlEditor(WxGetEditorParent(), wxID_ANY, Vorl);
        Frame->Show();
    };
    Hooks.RaiseEditor = []
    {
        if (GVorlEditor)
            GVorlEditor->Raise();
    };
}
