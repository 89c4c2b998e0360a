// The common base of the two full-screen map screens (world map, city map):
// the map's locations, jumps and messages read from the map data tables,
// opening and closing, the per-frame modes, input and scripted messages, the
// presentation of newly opened areas, and the drawing of labels and effects.
// The map manager constructs a map, opens it, ticks and draws it until it
// closes it; the map's own tickable part reports itself not tickable.
#pragma once

#include "Development/Src/QuorGame/Window/PellTextCodes.h"
#include "Development/Src/QuorGame/Window/PellWorldDrawable.h"
#include "Platform/Core/Object/ObjectModel.h"
#include "Platform/Engine/Tickable.h"

#include <array>

class APellCameraActor;
class FCanvas;
class UMaterialInstanceConstant;
class UParticleSystem;
class UParticleSystemComponent;
class UPellCityMapInstDesc;
class UPellCursor3D;
class UPellMenuData;
class UPellUITextBox;
class UPellUIVFX;
class UUIScene;

// FPellMapResult::Flags.
enum EPellMapResultFlags : uint32
{
    PMRF_Decided = 1u << 0,      // a destination is chosen and the map may close
    PMRF_ViaWorldJump = 1u << 1, // a world-map decision into a city by its entry name
};

// What an open map reports of the player's choice; the map manager copies it out.
struct FPellMapResult
{
    uint32 Flags = 0;
    FString MapName;
    FString StartName;
    float JumpValue = 0.0f;
    int32 FadeKind = 0;
    int32 JumpKind = 0;
    uint32 Option : 1 = 0;

    bool IsDecided() const { return (Flags & PMRF_Decided) != 0; }
};

// One row of the location table.
struct FPellMapLocation
{
    FString LocationId;
    FString LabelKey;
    int32 MarkerKind = 0;
    FString MarkerEffectName;
    float X = 0.0f;
    float Y = 0.0f;
    float Z = 0.5f;
    float LabelBoxX = 0.0f;
    float LabelBoxY = 0.0f;
    float LabelBoxZ = 0.0f;
    float LabelBoxWidth = 0.0f;
    float LabelBoxHeight = 0.0f;
    float LabelOffsetX = 0.0f;
    float LabelOffsetY = 0.0f;
    std::array<FString, 4> Links;
    int32 Threshold = 0;
    FString TextKey;
    int32 VisibleWork = 0; // 0 hidden, 1 shown, 2 shown greyed
    int32 AccessWork = 0;  // 0 not opened, 1 opened and new, 2 present again, 3 opened
    float EffectOffsetX = 0.0f;
    float EffectOffsetY = 0.0f;
    float EffectOffsetZ = 0.0f;
    UParticleSystemComponent* MarkerPSC = nullptr;
    UParticleSystemComponent* m_NewPSC = nullptr;
    TArray<UParticleSystemComponent*> IconPSCs;
    FPellCodes LongText;
    int32 LabelHandle = -1;
    FPellCodes LabelText;
    float R = 1.0f;
    float G = 1.0f;
    float B = 1.0f;
    float A = 1.0f;
    TArray<UMaterialInstanceConstant*> IconMaterials;
    TArray<FPellCodes> IconLabels;
    float IconListX = 0.0f;
    float IconListY = 0.0f;
};

// One row of the jump table, columns 1 to 10.
struct FPellMapJump
{
    FString Column1;
    FString JumpLocation;
    int32 SelectValue = 0;
    FString Destination;
    FString Column5;
    int32 JumpNumber = 0;
    FString CityEntry;
    int32 JumpFade = 0;
    int32 JumpKindValue = 0;
    int32 JumpOption = 0;
};

// FPellMapMessage::MessageBits.
enum EPellMapMessageBits : uint32
{
    PMMB_Shown = 1u << 0,
    PMMB_ForceYes = 1u << 1,
};

// One row of the message table.
struct FPellMapMessage
{
    int32 MessageType = 0; // 0 system message, 1 confirm, 2 party talk, 3 no-name talk, 4/5 field line
    int32 Column2 = 0;
    FString ResourceName;
    FString MessageLabel;
    int32 NextMessage = -1; // from 1, -1 none
    int32 Trigger = 0;
    int32 MessageLocation = -1;
    int32 WorkId = 0;
    int32 WorkMin = 0;
    int32 WorkMax = 0;
    FString LocationName;
    int32 MessageWindowRef = -1; // -1 none, 0 pending, else a window id
    uint32 MessageBits = 0;
};

// A marker kind read from the map scene: an effect widget with a text box.
struct FPellMapMarkerKind
{
    float EffectX = 0.0f;
    float EffectY = 0.0f;
    float EffectZ = 0.5f;
    float BoxX = 0.0f;
    float BoxY = 0.0f;
    float BoxZ = 0.0f;
    float BoxWidth = 0.0f;
    float BoxHeight = 0.0f;
    // The text box's settings, passed to the label text unchanged.
    int32 FontNo = 0;
    float FontScale[2] = {1.0f, 1.0f};
    int32 CharSpacing = 0;
    int32 LineSpacing = 0;
    bool bPresent = false;
};

// UPellMapBase::MapFlags1.
inline constexpr uint32 PMAP_Moved = 1u << 0;
// UPellMapBase::MessageFlags.
inline constexpr uint32 PMAP_MessagesRunning = 1u << 0;
// UPellMapBase::ChainFlags.
inline constexpr uint32 PMAP_Chained = 1u << 0;
// UPellMapBase::InputFlags.
inline constexpr uint32 PMAP_PartyMenuOpen = 1u << 0;
inline constexpr uint32 PMAP_InputStarted = 1u << 1;
inline constexpr uint32 PMAP_DecidePending = 1u << 2;
inline constexpr uint32 PMAP_ExtraPending = 1u << 3;
// UPellMapBase::TalkFlags.
inline constexpr uint32 PMAP_TalkDone = 1u << 0;
// UPellMapBase::LineFlags.
inline constexpr uint32 PMAP_LinesShown = 1u << 0;
// UPellMapBase::ViewFlags.
inline constexpr uint32 PMAP_ViewBit0 = 1u << 0;
inline constexpr uint32 PMAP_WholeView = 1u << 1;
inline constexpr uint32 PMAP_TextShown = 1u << 2;

// UPellMapBase::Decision values.
inline constexpr int32 PMAP_DECISION_None = -4;
inline constexpr int32 PMAP_DECISION_NoMessage = -3;
inline constexpr int32 PMAP_DECISION_Shown = -2;

// Modes.
enum EPellMapMode : uint8
{
    PMAPMODE_FadeIn = 0,
    PMAPMODE_Pass = 1,
    PMAPMODE_FadeOut = 2,
    PMAPMODE_Result = 3,
    PMAPMODE_AreaOpening = 4,
    PMAPMODE_FindNewArea = 5,
    PMAPMODE_Normal = 6,
};

// Message triggers.
inline constexpr int32 PMAP_TRIGGER_Opened = 0;
inline constexpr int32 PMAP_TRIGGER_Decide = 1;
inline constexpr int32 PMAP_TRIGGER_Moved = 2;
inline constexpr int32 PMAP_TRIGGER_Leave = 4;
inline constexpr int32 PMAP_TRIGGER_WorldAfterOpen = 5;
inline constexpr int32 PMAP_TRIGGER_CityAfterOpen = 6;

// The ten city codes, in the order of the city-name effects; the tenth is
// the special city whose world-map camera never goes below -950 on Y.
inline constexpr std::array<const TCHAR*, 10> PELLMAP_CITY_CODES = {
    u"ALM", u"BRG", u"CRS", u"DLN", u"ELV", u"FRN", u"GRD", u"HLM", u"IRN", u"JVL"};
inline constexpr float PELLMAP_SPECIAL_CITY_MIN_Y = -950.0f;

// Fixed-position parts of a location id or map name; an id too short for a
// part gives an empty string.
// The three characters that begin the last eight (a map name's city code).
FString PellMap_CityOfMapName(const FString& Name);
// The three characters at positions 14 to 16 (a location's city code).
FString PellMap_CityOfLocation(const FString& LocationId);

class UPellMapBase : public UObject, public FTickableObject, public FPellWorldDrawable
{
    DECLARE_CLASS(UPellMapBase, UObject, CLASS_Transient, QuorGame)

public:
    UPellMapBase();
    ~UPellMapBase() override;
    void AddReferencedObjects(TArray<UObject*>& Out) override;

    // ---- The map base's own operations ----
    // The city map's description window (the city map gives it; none here).
    virtual UPellCityMapInstDesc* GetDescWindow();
    // The first location whose id equals Name (case-insensitive); the
    // location count when none.
    virtual int32 FindLocation(const FString& Name) const;
    // The nearest qualifying location from the current one in Direction (0
    // +X, 1 -Y, 2 -X, 3 +Y); a record with an empty id when none.
    virtual FPellMapLocation FindNeighbour(int32 Direction) const;
    // A copy of the first jump row of that location (case-insensitive); an
    // empty row when none.
    virtual FPellMapJump FindJump(const FString& Name) const;
    virtual void MoveCursor(int32 Direction);
    virtual void Decide() {}
    virtual void Cancel() {}
    virtual void Extra() {}
    virtual void UpdateOpening();
    virtual void StartMessages(int32 Trigger);
    virtual void UpdateMessages(float DeltaSeconds);
    virtual void ShowMessage(FPellMapMessage& Message);
    virtual void WaitMessage(FPellMapMessage& Message);
    // Whether the world-map tutorial holds the input.
    virtual bool RunTutorial();
    // Whether the opening party talk holds the input.
    virtual bool RunOpeningTalk();
    virtual void SetMode(int32 NewMode);
    virtual void Open(const FString& MapName);
    virtual void Close();
    // A copy of Result in mode 3, else an empty result.
    virtual FPellMapResult GetResult() const;

    // ---- Tickable and drawable parts ----
    void Tick(float DeltaSeconds) override;
    bool IsTickable() const override { return false; }
    void Draw(FCanvas* Canvas) override;

    // ---- Fields ----
    TArray<FPellMapLocation> m_LocationInfo;
    TArray<FPellMapJump> Jumps;
    TArray<FPellMapMessage> Messages;
    UUIScene* Scene = nullptr;
    int32 MapFrameCount = 0;
    uint32 MapFlags1 = 0;
    int32 MessageWindowId = -1;
    uint32 MessageFlags = 0;
    int32 MessageCursor = 0;
    int32 MessageTrigger = 0;
    uint32 ChainFlags = 0;
    int32 Decision = PMAP_DECISION_None;
    int32 LineTriggerTrue = -1;
    int32 LineTriggerFalse = -1;
    int32 TutorialStep = 0;
    uint32 InputFlags = 0;
    int32 TalkWindowId = -1;
    uint32 TalkFlags = 0;
    int32 DescWindowId = -1;
    uint32 LineFlags = 0;
    APellCameraActor* Camera = nullptr;
    float CameraX = 0.0f;
    float CameraY = 0.0f;
    float CameraZ = 0.0f;
    int32 CameraPitch = -16384;
    int32 CameraYaw = 0;
    int32 CameraRoll = 0;
    float MoveRate = 0.25f;
    int32 m_CurLocationNo = 0;
    int32 HomeLocation = 0;
    FPellMapResult Result;
    uint32 Mode = PMAPMODE_FadeIn;
    uint32 ViewFlags = 0;
    UPellCursor3D* Cursor = nullptr;
    UParticleSystemComponent* m_IniLocaEffComp = nullptr;
    UParticleSystemComponent* m_AppearPSC = nullptr;
    TArray<UParticleSystem*> Effects;
    TArray<UParticleSystem*> IconEffects;
    // The player input (a UQuorPlayerInput in the game).
    UObject* PlayerInput = nullptr;

    // The marker kinds read from the scene at the last opening.
    TArray<FPellMapMarkerKind> MarkerKinds;
    // The name the map was opened with.
    FString OpenedName;

    // ---- What the derived maps and the tests use ----
    // Whether this is a world map (an object of the world map's class or of
    // a class derived from it); every other map counts as a city map.
    virtual bool IsWorldMap() const;
    // The work value of the field by id (0 without a field).
    static int32 GetWork(int32 Id);
    // Whether the location counts now: the work value 0 at least its threshold.
    static bool PassesThreshold(const FPellMapLocation& Location);
    // Shown on the map: access 1 or 3, visible 1 or 2 and past the threshold.
    static bool IsShownLocation(const FPellMapLocation& Location);
    // The camera's resting point over a location (world map: the special
    // city's Y limit applied) at height Z.
    FVector GetCameraPointOver(const FPellMapLocation& Location, float Z) const;
    // Moves the camera over location Index at the current camera height with MoveRate.
    void MoveCameraOver(int32 Index);
    // The location's text into info-panel slot 4.
    static void ShowLocationText(const FPellMapLocation& Location);
    // Resolves every message's MessageLocation against the current location.
    void ResolveMessageLocations();
    // Whether Message matches the running message run.
    bool MessageMatches(const FPellMapMessage& Message) const;
    // Chains a finished or empty run on to the next trigger.
    void ChainOnFrom(int32 Trigger);
    // The label alpha for a projected point (world map; the city map gives 1).
    static float LabelAlpha(float NX, float NY);
    // The screen point of a map point through the camera (nx, ny in clip
    // space and x, y on the 1280 x 720 screen).
    struct FProjected
    {
        float NX = 0.0f;
        float NY = 0.0f;
        float X = 0.0f;
        float Y = 0.0f;
    };
    FProjected Project(const FMatrix& ViewProjection, float X, float Y, float Z) const;
    // The view and projection of the camera as it stands now.
    FMatrix BuildViewProjection() const;

protected:
    // The city map's description window: made and filled at opening,
    // refreshed with the current location after a move and after the party
    // menu, hidden while the party menu is up. The city map fills these in.
    virtual void OpenDescWindow() {}
    virtual void RefreshDescWindow() {}
    virtual void HideDescWindow() {}

    // Opening steps.
    void LoadEffects();
    void BuildMarkerKinds();
    void LoadLocations(UPellMenuData* Table, UPellMenuData* IconMaterialTable);
    void LoadJumps(UPellMenuData* Table);
    void LoadMessages(UPellMenuData* Table);
    void FindStartLocation();
    void CreateNewMarks();
    void SetupCamera();
    // A transient particle component of Template; bUIEffect: the window
    // system's UI-effect flag and the UI effect actor, else the VFX global actor.
    UParticleSystemComponent* CreateEffect(UParticleSystem* Template, bool bUIEffect, const FVector& Where);
    static void ReleaseEffect(UParticleSystemComponent*& Component);
    // A message of type 4 or 5: its resource loaded and its label put on
    // field message line Line, remembering the trigger that filled the line.
    void SetLineMessage(int32 Line, FPellMapMessage& Message);

    // The language suffix of the last opening ("_" and the language code).
    FString Suffix;
};
