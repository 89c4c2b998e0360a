// The Vorl editor's classes of the "QuorEditor" package that need no window:
// the browser types, factories and thumbnail labels of timelines and points,
// the track helpers and the track copies, the scene options and the preview
// component, and the play request the preview builds from the battle test
// record.
#pragma once

#include "Development/Src/VFX/Vorl/VFXBattleTest.h"
#include "Development/Src/VFX/Vorl/VorlPlayParam.h"
#include "Development/Src/VFXEditor/Module/VFXEditorDrawing.h"
#include "Platform/Editor/BrowserType.h"
#include "Platform/Editor/EditorModes.h"
#include "Platform/Editor/Factory.h"
#include "Platform/Editor/Thumbnails.h"
#include "Platform/Engine/PrimitiveComponent.h"

#include <functional>

class AActor;
class UStaticMeshComponent;
class UVFXTrack;
class UVFXVorl;

// The Vorl editor mode's id and its tool's.
inline constexpr int32 EM_VorlEditor = 7;
inline constexpr int32 MT_VorlEditor = 20;
// The mode the editor returns to when the Vorl editor closes (the platform's default).
inline constexpr int32 EM_VorlEditorExit = EM_Default;

// What the window layer does for the browser types (empty: nothing opens).
struct FVorlEditorWindowHooks
{
    // A new Vorl editor frame on the timeline, shown.
    std::function<void(UVFXVorl*)> OpenEditor;
    // The open Vorl editor frame brought to the front.
    std::function<void()> RaiseEditor;
};
FVorlEditorWindowHooks& GetVorlEditorWindowHooks();

class UQuorEditorGenericBrowserType_Vorl : public UGenericBrowserType
{
    DECLARE_CLASS(UQuorEditorGenericBrowserType_Vorl, UGenericBrowserType, CLASS_None, QuorEditor)
public:
    UQuorEditorGenericBrowserType_Vorl();
    void Init() override;
    using UGenericBrowserType::ShowObjectEditor;
    // Refused with "Vorlは、２重起動禁止です。" (the open editor comes to the
    // front) while the Vorl editor mode is current; else a new frame.
    bool ShowObjectEditor(UObject* Object) override;
};

class UQuorEditorGenericBrowserType_VorlPoint : public UGenericBrowserType
{
    DECLARE_CLASS(UQuorEditorGenericBrowserType_VorlPoint, UGenericBrowserType, CLASS_None, QuorEditor)
public:
    UQuorEditorGenericBrowserType_VorlPoint();
    void Init() override;
    using UGenericBrowserType::ShowObjectEditor;
    // Points have no editor: nothing opens, handled.
    bool ShowObjectEditor(UObject* Object) override;
};

class UVFXVorlFactoryNew : public UFactory
{
    DECLARE_CLASS(UVFXVorlFactoryNew, UFactory, CLASS_None, QuorEditor)
public:
    // The base's create-new makes the empty object.
    UVFXVorlFactoryNew();
};

class UVFXVorlPointFactoryNew : public UFactory
{
    DECLARE_CLASS(UVFXVorlPointFactoryNew, UFactory, CLASS_None, QuorEditor)
public:
    UVFXVorlPointFactoryNew();
};

// Two label lines: the object's name, then "VFXVorl" / "VFXVorlPoint".
class UVFXVorlLabelRenderer : public UThumbnailLabelRenderer
{
    DECLARE_CLASS(UVFXVorlLabelRenderer, UThumbnailLabelRenderer, CLASS_None, QuorEditor)
public:
    void BuildLabelList(UObject* Object, TArray<FString>& OutLabels) const override;
};

class UVFXVorlPointLabelRenderer : public UThumbnailLabelRenderer
{
    DECLARE_CLASS(UVFXVorlPointLabelRenderer, UThumbnailLabelRenderer, CLASS_None, QuorEditor)
public:
    void BuildLabelList(UObject* Object, TArray<FString>& OutLabels) const override;
};

// ---- Track helpers ----

// What the time-line editor asks of a track kind when it makes tracks and
// keys; the editor works on the helper class's default object.
class UVFXTrackHelper : public UObject
{
    DECLARE_CLASS(UVFXTrackHelper, UObject, CLASS_None, QuorEditor)
public:
    virtual bool AllowCreateTrack(UObject* /*Context*/) { return true; }
    virtual void PostCreateTrack(UVFXTrack* /*Track*/) {}
    virtual bool PreCreateKey(UVFXTrack* /*Track*/, float /*KeyTime*/) { return false; }
    virtual void PostCreateKey(UVFXTrack* /*Track*/, int32 /*KeyIndex*/) {}
};

// Animation and FaceFX tracks: a new track gets a key at its start; a new
// key takes the pending key name.
class UVFXTrackHelperAnim : public UVFXTrackHelper
{
    DECLARE_CLASS(UVFXTrackHelperAnim, UVFXTrackHelper, CLASS_None, QuorEditor)
public:
    void PostCreateTrack(UVFXTrack* Track) override;
    bool PreCreateKey(UVFXTrack* Track, float KeyTime) override;
    void PostCreateKey(UVFXTrack* Track, int32 KeyIndex) override;
    FName PendingKeyName;
};

class UVFXTrackHelperFaceFX : public UVFXTrackHelper
{
    DECLARE_CLASS(UVFXTrackHelperFaceFX, UVFXTrackHelper, CLASS_None, QuorEditor)
public:
    void PostCreateTrack(UVFXTrack* Track) override;
    bool PreCreateKey(UVFXTrack* Track, float KeyTime) override;
    void PostCreateKey(UVFXTrack* Track, int32 KeyIndex) override;
    FName PendingKeyName;
};

// The helper a track names ("VFXEditor.VFXTrackHelper..." reaches the
// helpers of "QuorEditor"): its default object, or null.
UVFXTrackHelper* FindVorlTrackHelper(const UVFXTrack* Track);

// A copy of Track at the end of Vorl's tracks, named "<name>_Dup" (made
// unique), the package marked dirty. The director track is refused with
// "ディレクタートラックはコピーできません。". Answers true.
bool CopyVorlTrack(UVFXTrack* Track, UVFXVorl* Vorl);
// The copy goes to the first timeline of the browser's selection that is
// not Source; false when there is none.
bool CopyVorlTrackToSelected(UVFXTrack* Track, UVFXVorl* Source);

// ---- Scene options ----

// One staged battle character: entry i is the record's character i, in the
// battle host's slot i (i < 5) or i + 35.
struct FVorlStagedUnit
{
    DECLARE_STRUCT(FVorlStagedUnit)
    static void StaticRegisterProperties(UScriptStruct*);

    AActor* Actor = nullptr;
    FVector Location;
    FRotator Rotation;
};
inline constexpr int32 VORL_STAGED_UNITS = 10;
inline int32 VorlStagedUnitSlot(int32 Entry)
{
    return Entry < 5 ? Entry : Entry + 35;
}

// The stage's settings (per-user editor settings).
class UVFXVorlOptions : public UObject
{
    DECLARE_CLASS(UVFXVorlOptions, UObject, CLASS_Config, QuorEditor)
public:
    static void StaticRegisterProperties(UClass*);
    static const TCHAR* StaticConfigName() { return TEXT("EditorUserSettings"); }
    void AddReferencedObjects(TArray<UObject*>& Out) override;

    UStaticMeshComponent* BackgroundMesh = nullptr;
    TArray<FVorlStagedUnit> Units;
};

// Registered for the Vorl editor; it takes no values from the timeline.
class UVFXVorlPreviewComponent : public UPrimitiveComponent
{
    DECLARE_CLASS(UVFXVorlPreviewComponent, UPrimitiveComponent, CLASS_None, QuorEditor)
public:
    void ReceiveTrackValues(int32 /*A*/, int32 /*B*/) {}
};

// ---- The preview's play request ----

// The request fields and sequence-row words a preview play takes from the
// record's first battle row and its weapon values; the caster's and target's
// equipment fill the weapon sizes left at 0. SequenceRow (row 0 of
// t_battle_sequence_list) may be null.
void FillVorlPlayParam(const FVorlBattleTestRecord& Record, AActor* Caster, AActor* Target,
                       int32* SequenceRow, FVorlPlayParam& Request);
// Every value HitMask takes from a multi-hit choice (0 all, 1 none, 2 even,
// 3 odd); another choice leaves it.
bool VorlHitMaskOf(int32 MultiHit, uint32& InOutMask);
// The delivery code of a choice 0..4 (-1, 9, 10, 11, 12); false for others.
bool VorlDeliveryCodeOf(int32 Delivery, int32& OutCode);

// The t_battle_sequence_list words the editor writes, by byte offset.
inline constexpr size_t VORLSEQ_Kind = 0x00; // 0 an action, -1 the end of a list
inline constexpr size_t VORLSEQ_HitResult = 0x38;
inline constexpr size_t VORLSEQ_CriticalA = 0x3C;
inline constexpr size_t VORLSEQ_CriticalB = 0x44;
inline constexpr size_t VORLSEQ_Delivery = 0x50;
inline constexpr size_t VORLSEQ_Message = 0x78;
inline constexpr int32 VORLSEQ_RowBytes = 0x7C;
// One word of a sequence row, stored as the sheets keep them.
void SetVorlSequenceWord(void* Row, size_t Offset, int32 Value);
// Row made the action of Prim: kind 0, the hit result (HitInfo + 1), the
// critical-trigger result at VORLSEQ_CriticalA and the delivery code (left
// as it was for a choice outside 0..4).
void WriteVorlSequenceAction(void* Row, const FVorlBattleTestPrim& Prim);
// The weapon sizes left at 0 in Start and End (by weapon slot) taken from
// the equipment_model rows of the pawn's first four weapon slots; nothing
// for an actor that is not a pawn, or for a pawn with no more weapon slots
// than WeaponNo.
void FillVorlWeaponSizeDefaults(AActor* Actor, float (&Start)[4], float (&End)[4], int32 WeaponNo = -1);
// The preview's debug lines: one "******* HIT %f *******" per hit, "CT1"/"CT2".
struct FVorlPreviewHudLine
{
    int32 X = 0;
    int32 Y = 0;
    FString Text;
};
TArray<FVorlPreviewHudLine> BuildVorlPreviewHudLines(const TArray<float>& HitTimes, bool bCameraState1,
                                                     bool bCameraState2);
// The float step of a rebuilding seek and the steps to Time.
inline constexpr float VORL_SEEK_STEP = 1.0f / 30.0f;
int32 CountVorlSeekSteps(float Time);
