/*
 * Binds Kismet ints and bools to live field data, either the field manager's work store or the
 * 32-bit work word of an actor found by label. Reads and writes take separate paths: the Get...Ref
 * methods refresh the variable's own cached value from the source and return a pointer to that
 * cache, and PublishValue copies the cache back. A write through the returned pointer therefore
 * reaches the field only once PublishValue runs, and another read before that overwrites it. When
 * the source can't be reached, reads keep the last cached value and publishing does nothing.
 */
#include "Development/Src/QuorGame/Kismet/ZevSequence.h"

#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Platform/Render/Canvas.h"

IMPLEMENT_CLASS(UZevSeqVar_GlobalInt)
IMPLEMENT_CLASS(UZevSeqVar_GlobalBool)
IMPLEMENT_CLASS(UZevSeqVar_ActorInt)
IMPLEMENT_CLASS(UZevSeqVar_ActorBool)
IMPLEMENT_CLASS(AZevFieldDummy)

#define ZEV_IMPLEMENT_FIXED_WORK_VAR(TClass, TBase, DefaultKind)                                             \
    IMPLEMENT_CLASS(TClass)                                                                                  \
    void TClass::StaticRegisterProperties(UClass*)                                                           \
    {                                                                                                        \
        VDK_PROPERTY(TClass, FixedWorkKind, CPF_Edit);                                                       \
        VDK_PROPERTY(TClass, FixedWorkIndex, CPF_Edit);                                                      \
    }
ZEV_FIXED_WORK_VAR_LIST(ZEV_IMPLEMENT_FIXED_WORK_VAR)
#undef ZEV_IMPLEMENT_FIXED_WORK_VAR

namespace
{
FString BoolText(bool bValue)
{
    return bValue ? FString(TEXT("True")) : FString(TEXT("False"));
}

// The work word of the field actor Label, null without a manager or actor.
int32* FindActorWord(const FString& Label)
{
    // An empty label or "None" in any letter case counts as unset and never reaches the manager.
    if (!GQuorField || Label.IsEmpty() || Label.Equals(TEXT("None"), ESearchCase::IgnoreCase))
        return nullptr;
    return GQuorField->GetActorWorkSlot(Label);
}

// The byte of an actor int: Index + 2 within the 32-bit word, or -1 outside it.
int32 ActorByteShift(int32 Index)
{
    // Index 0 gives byte 2 and shift 16, Index 1 gives shift 24, and Index 2 gives byte 4, which
    // is outside the word, so -1. Indexes -2 and -1 reach the low half, where the actor bools keep
    // their flags.
    const int32 Byte = Index + 2;
    return Byte >= 0 && Byte < 4 ? Byte * 8 : -1;
}

// The flag of an actor bool within the low 16 bits; 0 for an index whose bit falls outside them.
uint32 ActorFlagMask(int32 Index)
{
    // The modulo keeps the shift count below 32, as C++ requires. Index 3 gives 0x0008; index 16
    // sets bit 16, which the final mask removes.
    return (1u << (uint32(Index) % 32u)) & 0xFFFFu;
}
} // namespace

// ---- Work-bound variables ----

void UZevSeqVar_GlobalInt::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UZevSeqVar_GlobalInt, WorkKind, CPF_Edit);
    VDK_PROPERTY(UZevSeqVar_GlobalInt, WorkIndex, CPF_Edit);
}

// The kind and index come through virtual getters, so the fixed-kind subclasses reuse this method
// with their own 8-bit fields.
int32* UZevSeqVar_GlobalInt::GetIntRef()
{
    if (GQuorField)
        IntValue = GQuorField->GetIntWork(GetWorkKind(), GetWorkIndex());
    return &IntValue;
}

FString UZevSeqVar_GlobalInt::GetValueStr()
{
    return FString::Printf(TEXT("%d"), *GetIntRef());
}

void UZevSeqVar_GlobalInt::PublishValue(USequenceOp*, FSeqVarLink*)
{
    if (GQuorField)
        GQuorField->SetIntWork(GetWorkKind(), GetWorkIndex(), IntValue);
}

void UZevSeqVar_GlobalBool::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UZevSeqVar_GlobalBool, WorkKind, CPF_Edit);
    VDK_PROPERTY(UZevSeqVar_GlobalBool, WorkIndex, CPF_Edit);
}

bool* UZevSeqVar_GlobalBool::GetBoolRef()
{
    if (GQuorField)
        bValue = GQuorField->GetBoolWork(GetWorkKind(), GetWorkIndex()) != 0;
    return &bValue;
}

FString UZevSeqVar_GlobalBool::GetValueStr()
{
    // Only a flag that reads exactly 1 is shown as set.
    const int32 Fresh = GQuorField ? GQuorField->GetBoolWork(GetWorkKind(), GetWorkIndex()) : int32(bValue);
    // The cache and the text use different tests: a stored 2 leaves bValue true but shows "False".
    bValue = Fresh != 0;
    return BoolText(Fresh == 1);
}

void UZevSeqVar_GlobalBool::PublishValue(USequenceOp*, FSeqVarLink*)
{
    if (GQuorField)
        GQuorField->SetBoolWork(GetWorkKind(), GetWorkIndex(), bValue);
}

// ---- Actor-bound variables ----

int32 ZevActorVarMarkerIndex(const FString& Label)
{
    return FindActorWord(Label) ? 0 : 1;
}

void ZevDrawActorVarMarker(FCanvas* Canvas, const FVector2D& CircleCenter, int32 Marker, const FTexture* First,
                           const FTexture* Second)
{
    if (!Canvas || !First || !Second)
        return;
    // Subtracting half of the 32-unit tile size centres the tile on the circle; a centre of (100,
    // 50) puts the corner at (84, 34).
    Canvas->DrawTile(CircleCenter.X - 16.0f, CircleCenter.Y - 16.0f, 32.0f, 32.0f, 0.0f, 0.0f, 1.0f, 1.0f,
                     FLinearColor(1.0f, 1.0f, 1.0f, 1.0f), Marker == 0 ? First : Second);
}

FZevMarkerTextures& GetZevMarkerTextures()
{
    // One function-local instance is shared by the actor variables, and it is returned by
    // reference so that textures set on it are seen by later draws.
    static FZevMarkerTextures Textures;
    return Textures;
}

void UZevSeqVar_ActorInt::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UZevSeqVar_ActorInt, ActorLabel, CPF_Edit);
    VDK_PROPERTY(UZevSeqVar_ActorInt, Index, CPF_Edit);
}

int32* UZevSeqVar_ActorInt::GetIntRef()
{
    const int32 Shift = ActorByteShift(Index);
    // The unsigned cast makes the right shift fill with zeros, so a word with its top bit set
    // still yields 0 to 255. For 0x12345678 and Index 0, the shift of 16 leaves 0x1234 and the
    // mask gives 0x34.
    if (int32* Word = FindActorWord(ActorLabel); Word && Shift >= 0)
        IntValue = int32((uint32(*Word) >> Shift) & 0xFFu);
    return &IntValue;
}

FString UZevSeqVar_ActorInt::GetValueStr()
{
    return FString::Printf(TEXT("%d"), *GetIntRef());
}

void UZevSeqVar_ActorInt::PublishValue(USequenceOp*, FSeqVarLink*)
{
    const int32 Shift = ActorByteShift(Index);
    // Clears the target byte before inserting the new one and keeps the other three. Only the low
    // 8 bits of IntValue are stored, so 300 is written as 44 and reads back as 44.
    if (int32* Word = FindActorWord(ActorLabel); Word && Shift >= 0)
        *Word = int32((uint32(*Word) & ~(0xFFu << Shift)) | ((uint32(IntValue) & 0xFFu) << Shift));
}

void UZevSeqVar_ActorInt::DrawExtraInfo(FCanvas* Canvas, const FVector2D& CircleCenter)
{
    const FZevMarkerTextures& T = GetZevMarkerTextures();
    ZevDrawActorVarMarker(Canvas, CircleCenter, ZevActorVarMarkerIndex(ActorLabel), T.First, T.Second);
}

void UZevSeqVar_ActorBool::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UZevSeqVar_ActorBool, ActorLabel, CPF_Edit);
    VDK_PROPERTY(UZevSeqVar_ActorBool, Index, CPF_Edit);
}

bool* UZevSeqVar_ActorBool::GetBoolRef()
{
    if (const int32* Word = FindActorWord(ActorLabel))
        bValue = (uint32(*Word) & ActorFlagMask(Index)) != 0;
    return &bValue;
}

FString UZevSeqVar_ActorBool::GetValueStr()
{
    return BoolText(*GetBoolRef());
}

void UZevSeqVar_ActorBool::PublishValue(USequenceOp*, FSeqVarLink*)
{
    int32* Word = FindActorWord(ActorLabel);
    const uint32 Mask = ActorFlagMask(Index);
    // A zero mask means the index has no flag in the low half, so the word is left untouched.
    if (!Word || Mask == 0)
        return;
    *Word = int32(bValue ? (uint32(*Word) | Mask) : (uint32(*Word) & ~Mask));
}

void UZevSeqVar_ActorBool::DrawExtraInfo(FCanvas* Canvas, const FVector2D& CircleCenter)
{
    const FZevMarkerTextures& T = GetZevMarkerTextures();
    ZevDrawActorVarMarker(Canvas, CircleCenter, ZevActorVarMarkerIndex(ActorLabel), T.First, T.Second);
}
