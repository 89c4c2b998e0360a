/*
 * Connects Vorl assets to the editor and turns battle test settings into a play request. The
 * browser types, factories and label renderers cover the two asset classes, and the timeline type
 * reaches its window through one shared set of hooks. Track helpers, found by the class name a
 * track gives, set up new tracks and keys, while the copy functions duplicate a track into a
 * timeline. FillVorlPlayParam combines a test record, two actors and an optional sequence row,
 * using the small mapping functions before it.
 */
#include "Development/Src/VFXEditor/Vorl/VorlEditorClasses.h"

#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "Development/Src/VFX/Vorl/VFXBattleResourceNames.h"
#include "Development/Src/VFX/Vorl/VFXPawnPlacement.h"
#include "Development/Src/VFX/Vorl/VFXTrackDirector.h"
#include "Development/Src/VFX/Vorl/VFXTrackKeyFrames.h"
#include "Development/Src/VFX/Vorl/VFXVorl.h"
#include "Development/Src/VFX/Vorl/VFXVorlActors.h"
#include "Development/Src/VFXEditor/Module/VFXEditorMenus.h"
#include "Platform/Core/ByteOrder.h"
#include "Platform/Core/Object/Property.h"
#include "Platform/Editor/EditorEngine.h"
#include "Platform/Editor/EditorMessage.h"
#include "Platform/Editor/EditorModes.h"
#include "Platform/Engine/StaticMesh.h"

#include <algorithm>

IMPLEMENT_CLASS(UQuorEditorGenericBrowserType_Vorl)
IMPLEMENT_CLASS(UQuorEditorGenericBrowserType_VorlPoint)
IMPLEMENT_CLASS(UVFXVorlFactoryNew)
IMPLEMENT_CLASS(UVFXVorlPointFactoryNew)
IMPLEMENT_CLASS(UVFXVorlLabelRenderer)
IMPLEMENT_CLASS(UVFXVorlPointLabelRenderer)
IMPLEMENT_CLASS(UVFXTrackHelper)
IMPLEMENT_CLASS(UVFXTrackHelperAnim)
IMPLEMENT_CLASS(UVFXTrackHelperFaceFX)
IMPLEMENT_CLASS(UVFXVorlOptions)
IMPLEMENT_CLASS(UVFXVorlPreviewComponent)
IMPLEMENT_STRUCT(FVorlStagedUnit)

FVorlEditorWindowHooks& GetVorlEditorWindowHooks()
{
    // Built on first use and shared by every caller through the reference. A hook may be unset, so
    // test it before calling.
    static FVorlEditorWindowHooks Hooks;
    return Hooks;
}

// ---- Browser types ----

UQuorEditorGenericBrowserType_Vorl::UQuorEditorGenericBrowserType_Vorl()
{
    Description = TEXT("Vorl Timeline");
}

void UQuorEditorGenericBrowserType_Vorl::Init()
{
    SupportInfo.emplace_back(UVFXVorl::StaticClass(), GQuorEditorBorderColor,
                             MakeContextMenu<WxMBGenericBrowserContext_VFXVorl>());
}

// Only one Vorl editor may run: while its mode is active the request ends in a message and the
// raise hook, whatever Object is. True is returned only after OpenEditor was called.
bool UQuorEditorGenericBrowserType_Vorl::ShowObjectEditor(UObject* Object)
{
    auto* Vorl = Cast<UVFXVorl>(Object);
    const FVorlEditorWindowHooks& Hooks = GetVorlEditorWindowHooks();
    if (GEditorModeTools().IsModeActive(EM_VorlEditor))
    {
        appMsgf(AMT_OK, TEXT("Vorlは、２重起動禁止です。"));
        // The designer is shown the editor already open.
        if (Hooks.RaiseEditor)
            Hooks.RaiseEditor();
        return false;
    }
    if (!Vorl || !Hooks.OpenEditor)
        return false;
    Hooks.OpenEditor(Vorl);
    return true;
}

UQuorEditorGenericBrowserType_VorlPoint::UQuorEditorGenericBrowserType_VorlPoint()
{
    Description = TEXT("Vorl Point");
}

void UQuorEditorGenericBrowserType_VorlPoint::Init()
{
    SupportInfo.emplace_back(UVFXVorlPoint::StaticClass(), GQuorEditorBorderColor,
                             MakeContextMenu<WxMBGenericBrowserContext_VFXVorlPoint>());
}

bool UQuorEditorGenericBrowserType_VorlPoint::ShowObjectEditor(UObject*)
{
    return true;
}

// ---- Factories ----

UVFXVorlFactoryNew::UVFXVorlFactoryNew()
{
    SupportedClass = UVFXVorl::StaticClass();
    Description = TEXT("VFXVorl");
    bCreateNew = true;
    bEditAfterNew = true;
}

UVFXVorlPointFactoryNew::UVFXVorlPointFactoryNew()
{
    SupportedClass = UVFXVorlPoint::StaticClass();
    Description = TEXT("VFXVorlPoint");
    bCreateNew = true;
    bEditAfterNew = true;
}

// ---- Labels ----

void UVFXVorlLabelRenderer::BuildLabelList(UObject* Object, TArray<FString>& OutLabels) const
{
    OutLabels.push_back(Object ? Object->GetName() : FString(TEXT("None")));
    OutLabels.push_back(TEXT("VFXVorl"));
}

void UVFXVorlPointLabelRenderer::BuildLabelList(UObject* Object, TArray<FString>& OutLabels) const
{
    OutLabels.push_back(Object ? Object->GetName() : FString(TEXT("None")));
    OutLabels.push_back(TEXT("VFXVorlPoint"));
}

// ---- Track helpers ----

namespace
{
// The key's name words (the animation or FaceFX name the key plays).
void _SetKeyName(UObject* Key, FName Name)
{
    // A name is kept as two integers, index and number, and both are needed to get the same name
    // back. Keys of other classes are left alone.
    if (auto* Anim = Cast<UVFXTrackKeyFrameAnim>(Key))
    {
        Anim->KeyData0 = Name.GetIndex();
        Anim->KeyData1 = Name.GetNumber();
    }
    else if (auto* Face = Cast<UVFXTrackKeyFrameFaceFX>(Key))
    {
        Face->KeyData0 = Name.GetIndex();
        Face->KeyData1 = Name.GetNumber();
    }
}

// Pending is cleared even when KeyIndex is out of range, so a name meant for one key cannot end up
// on the next.
void _PostCreateKeyName(UVFXTrack* Track, int32 KeyIndex, FName& Pending)
{
    if (Track && KeyIndex >= 0 && KeyIndex < Track->GetKeyCount())
        _SetKeyName(Track->Keys[KeyIndex], Pending);
    Pending = NAME_None;
}
} // namespace

void UVFXTrackHelperAnim::PostCreateTrack(UVFXTrack* Track)
{
    if (Track)
        Track->AddKeyframe(Track->StartTime);
}

bool UVFXTrackHelperAnim::PreCreateKey(UVFXTrack*, float)
{
    PendingKeyName = NAME_None;
    return false;
}

void UVFXTrackHelperAnim::PostCreateKey(UVFXTrack* Track, int32 KeyIndex)
{
    _PostCreateKeyName(Track, KeyIndex, PendingKeyName);
}

void UVFXTrackHelperFaceFX::PostCreateTrack(UVFXTrack* Track)
{
    if (Track)
        Track->AddKeyframe(Track->StartTime);
}

bool UVFXTrackHelperFaceFX::PreCreateKey(UVFXTrack*, float)
{
    PendingKeyName = NAME_None;
    return false;
}

void UVFXTrackHelperFaceFX::PostCreateKey(UVFXTrack* Track, int32 KeyIndex)
{
    _PostCreateKeyName(Track, KeyIndex, PendingKeyName);
}

// Returns the helper class's default object, not a new instance, so tracks of one kind share a
// helper and the PendingKeyName in it. Null means no track, no such class, or a class that is not
// a track helper.
UVFXTrackHelper* FindVorlTrackHelper(const UVFXTrack* Track)
{
    if (!Track)
        return nullptr;
    FString Path;
    Track->GetEdHelperClassName(Path);
    // The path's package is "VFXEditor"; the helpers are registered under
    // "QuorEditor", so the class is found by its own name.
    const int32 Dot = Path.InStr(TEXT("."));
    UClass* Class = FindClass(Dot >= 0 ? Path.Mid(Dot + 1) : Path);
    if (!Class || !Class->IsChildOf(UVFXTrackHelper::StaticClass()))
        return nullptr;
    return Class->GetDefaultObject<UVFXTrackHelper>();
}

// ---- Track copies ----

bool CopyVorlTrack(UVFXTrack* Track, UVFXVorl* Vorl)
{
    // The result is true on every path, also when nothing was copied, so it does not tell whether
    // a track was added.
    if (!Track || !Vorl)
        return true;
    if (Track->IsA(UVFXTrackDirector::StaticClass()))
    {
        appMsgf(AMT_OK, TEXT("ディレクタートラックはコピーできません。"));
        return true;
    }
    auto* Copy = Cast<UVFXTrack>(StaticDuplicateObject(Track, Vorl));
    if (!Copy)
        return true;
    // "_Dup" may be taken by an earlier copy: the name is made unique.
    const FName Base(Track->m_strName.ToString() + TEXT("_Dup"));
    Copy->m_strName = Base;
    Vorl->Tracks.push_back(Copy);
    Copy->m_strName = MakeUniqueTrackName(Vorl, Copy, Base);
    if (GEditor)
        GEditor->MarkPackageDirty(Vorl);
    return true;
}

bool CopyVorlTrackToSelected(UVFXTrack* Track, UVFXVorl* Source)
{
    for (UObject* Selected : appGetGenericBrowserSelection())
    {
        // Only the first selected timeline other than Source receives the copy; later ones are not
        // looked at. False means no such timeline was selected.
        auto* Target = Cast<UVFXVorl>(Selected);
        if (Target && Target != Source)
            return CopyVorlTrack(Track, Target);
    }
    return false;
}

// ---- Options ----

void FVorlStagedUnit::StaticRegisterProperties(UScriptStruct*)
{
    // Location and Rotation are config values but Actor is transient, so a unit can have a
    // placement and no actor; readers must allow for a null Actor.
    VDK_PROPERTY(FVorlStagedUnit, Actor, CPF_Edit | CPF_Transient);
    VDK_PROPERTY(FVorlStagedUnit, Location, CPF_Edit | CPF_Config);
    VDK_PROPERTY(FVorlStagedUnit, Rotation, CPF_Edit | CPF_Config);
}

void UVFXVorlOptions::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXVorlOptions, BackgroundMesh, CPF_Edit | CPF_Transient);
    VDK_PROPERTY(UVFXVorlOptions, Units, CPF_Edit | CPF_Config);
}

void UVFXVorlOptions::AddReferencedObjects(TArray<UObject*>& Out)
{
    UObject::AddReferencedObjects(Out);
    if (BackgroundMesh)
        Out.push_back(BackgroundMesh);
    for (const FVorlStagedUnit& Unit : Units)
        if (Unit.Actor)
            Out.push_back(Unit.Actor);
}

// ---- The play request ----

bool VorlHitMaskOf(int32 MultiHit, uint32& InOutMask)
{
    // 0 sets all 32 bits, 1 none, 2 the even bits (0, 2, 4 ...) and 3 the odd ones. Any other
    // value returns false and leaves the mask as the caller had it.
    switch (MultiHit)
    {
    case 0: InOutMask = 0xFFFFFFFFu; return true;
    case 1: InOutMask = 0u; return true;
    case 2: InOutMask = 0x55555555u; return true;
    case 3: InOutMask = 0xAAAAAAAAu; return true;
    default: return false;
    }
}

bool VorlDeliveryCodeOf(int32 Delivery, int32& OutCode)
{
    // Delivery is the index: 0 gives -1, 1 gives 9 and 4 gives 12. The range test has to come
    // before the lookup, and OutCode is untouched when it fails.
    static constexpr int32 Codes[] = {-1, 9, 10, 11, 12};
    if (Delivery < 0 || Delivery > 4)
        return false;
    OutCode = Codes[Delivery];
    return true;
}

// Offset is in bytes, not words, hence the cast to uint8. The four bytes from there must lie
// within the row; nothing checks that here.
void SetVorlSequenceWord(void* Row, size_t Offset, int32 Value)
{
    appStoreLittle32(static_cast<uint8*>(Row) + Offset, uint32(Value));
}

void WriteVorlSequenceAction(void* Row, const FVorlBattleTestPrim& Prim)
{
    SetVorlSequenceWord(Row, VORLSEQ_Kind, 0);
    SetVorlSequenceWord(Row, VORLSEQ_CriticalA, Prim.CriticalTrigger);
    // HitInfo 0 is written as 1, the same shift FillVorlPlayParam gives vfxReaction, so the two
    // must change together.
    SetVorlSequenceWord(Row, VORLSEQ_HitResult, Prim.HitInfo + 1);
    // An unlisted Delivery leaves the row's word as it was.
    if (int32 Code = 0; VorlDeliveryCodeOf(Prim.Delivery, Code))
        SetVorlSequenceWord(Row, VORLSEQ_Delivery, Code);
}

void FillVorlWeaponSizeDefaults(AActor* Actor, float (&Start)[4], float (&End)[4], int32 WeaponNo)
{
    auto* Pawn = Cast<AQuorPawnBase>(Actor);
    if (!Pawn)
        return;
    // WeaponNo only decides whether anything is filled: the pawn must have that slot. Then the
    // first slots, up to the four the arrays hold, are all handled. With 2 slots, WeaponNo 1
    // covers slots 0 and 1, while WeaponNo 2 does nothing.
    const int32 Count = int32(Pawn->WeaponSlots.size());
    if (Count <= WeaponNo)
        return;
    for (int32 K = 0; K < std::min(Count, 4); ++K)
        FillEquipmentSizeDefaults(Pawn->WeaponSlots[size_t(K)].ModelRow, Start[K], End[K]);
}

void FillVorlPlayParam(const FVorlBattleTestRecord& R, AActor* Caster, AActor* Target, int32* SequenceRow,
                       FVorlPlayParam& Request)
{
    const FVorlBattleTestPrim& Row0 = R.Prims[0];
    Request.SequenceCommand = SequenceRow;
    Request.Caster = Caster;
    Request.Target = Target;
    Request.vfxReaction = uint8(Row0.HitInfo + 1);
    Request.PlayFlags |= 0x4u;
    // Bit 0x8 is set or cleared to follow the trigger, so a reused request does not keep an old
    // value; the other bits stay.
    Request.PlayFlags = Row0.CriticalTrigger ? (Request.PlayFlags | 0x8u) : (Request.PlayFlags & ~0x8u);
    if (SequenceRow)
    {
        WriteVorlSequenceAction(SequenceRow, Row0);
        SetVorlSequenceWord(SequenceRow, VORLSEQ_CriticalB, 1);
    }
    // An unlisted MultiHit keeps the HitMask the request came with.
    VorlHitMaskOf(Row0.MultiHit, Request.HitMask);
    Request.ReservedWord = 0;
    // The record keeps tenths, a start and an end per slot (l1, r1, l2, r2).
    for (int32 K = 0; K < 4; ++K)
    {
        // For K = 1 this pair reads elements 2 and 3; a stored 15 becomes 1.5.
        Request.EquipLengthA[K] = float(R.ActorWeaponRanges[2 * K]) * 0.1f;
        Request.EquipLengthB[K] = float(R.ActorWeaponRanges[2 * K + 1]) * 0.1f;
        Request.EquipLengthC[K] = float(R.TargetWeaponRanges[2 * K]) * 0.1f;
        Request.EquipLengthD[K] = float(R.TargetWeaponRanges[2 * K + 1]) * 0.1f;
    }
    Request.CasterEquipSlot = uint8(R.ActorWeaponNo);
    Request.TargetEquipSlot = uint8(R.TargetWeaponNo);
    Request.HitLevel = uint8(R.HitLevel);
    // These calls have to follow the loop above, which would otherwise overwrite what the actors'
    // own weapon slots supply.
    FillVorlWeaponSizeDefaults(Caster, Request.EquipLengthA, Request.EquipLengthB, R.ActorWeaponNo);
    FillVorlWeaponSizeDefaults(Target, Request.EquipLengthC, Request.EquipLengthD, R.TargetWeaponNo);
}

TArray<FVorlPreviewHudLine> BuildVorlPreviewHudLines(const TArray<float>& HitTimes, bool bCameraState1,
                                                     bool bCameraState2)
{
    TArray<FVorlPreviewHudLine> Lines;
    for (int32 I = 0; I < int32(HitTimes.size()); ++I)
        Lines.push_back({300, 10 + 12 * I, FString::Printf(TEXT("******* HIT %f *******"), HitTimes[I])});
    if (bCameraState1)
        Lines.push_back({300, 82, TEXT("******* CT1 *******")});
    if (bCameraState2)
        Lines.push_back({300, 82, TEXT("******* CT2 *******")});
    return Lines;
}

int32 CountVorlSeekSteps(float Time)
{
    // A started step counts as a whole one: a Time of two and a half steps gives 3, and zero or
    // less gives 0. VORL_SEEK_STEP must be above 0 or the loop would not end.
    int32 Steps = 0;
    for (float T = 0.0f; T < Time; T += VORL_SEEK_STEP)
        ++Steps;
    return Steps;
}
