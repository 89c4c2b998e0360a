// The "Zev" sequence variables: ints and bools bound to the field manager's
// work store by (kind, index), and to the work word of a field actor by its
// label; and the field's placeable marker actor.
#pragma once

#include "Platform/Engine/Actor.h"
#include "Platform/Engine/Sequence.h"

class FCanvas;
class FTexture;
struct FVector2D;

// An int bound to the int work (kind, index) of the field manager.
class UZevSeqVar_GlobalInt : public USeqVar_Int
{
    DECLARE_CLASS(UZevSeqVar_GlobalInt, USeqVar_Int, CLASS_None, Zev)

public:
    static void StaticRegisterProperties(UClass*);
    int32* GetIntRef() override;
    FString GetValueStr() override;
    void PublishValue(USequenceOp* Op, FSeqVarLink* Link) override;
    virtual int32 GetWorkKind() const { return WorkKind; }
    virtual int32 GetWorkIndex() const { return WorkIndex; }

    int32 WorkKind = 0;
    int32 WorkIndex = 0;
};

// A bool bound to the bool work flag (kind, index) of the field manager.
class UZevSeqVar_GlobalBool : public USeqVar_Bool
{
    DECLARE_CLASS(UZevSeqVar_GlobalBool, USeqVar_Bool, CLASS_None, Zev)

public:
    static void StaticRegisterProperties(UClass*);
    bool* GetBoolRef() override;
    FString GetValueStr() override;
    void PublishValue(USequenceOp* Op, FSeqVarLink* Link) override;
    virtual int32 GetWorkKind() const { return WorkKind; }
    virtual int32 GetWorkIndex() const { return WorkIndex; }

    int32 WorkKind = 0;
    int32 WorkIndex = 0;
};

// The work kinds the fixed-kind variables stand for.
inline constexpr uint8 ZEV_FIELD_WORK_KIND = 0;
inline constexpr uint8 ZEV_MAIN_EVENT_WORK_KIND = 1;
inline constexpr uint8 ZEV_QUEST_WORK_KIND = 3;

// A variable of one fixed work kind and an 8-bit index into its 256 slots.
#define ZEV_FIXED_WORK_VAR(TClass, TBase, DefaultKind)                                                       \
    class TClass : public TBase                                                                              \
    {                                                                                                        \
        DECLARE_CLASS(TClass, TBase, CLASS_None, Zev)                                                        \
    public:                                                                                                  \
        static void StaticRegisterProperties(UClass*);                                                       \
        int32 GetWorkKind() const override { return FixedWorkKind; }                                         \
        int32 GetWorkIndex() const override { return FixedWorkIndex; }                                       \
        uint8 FixedWorkKind = DefaultKind;                                                                   \
        uint8 FixedWorkIndex = 0;                                                                            \
    };
#define ZEV_FIXED_WORK_VAR_LIST(X)                                                                           \
    X(UZevSeqVar_Field_Bool01, UZevSeqVar_GlobalBool, ZEV_FIELD_WORK_KIND)                                   \
    X(UZevSeqVar_Field_Bool02, UZevSeqVar_GlobalBool, ZEV_FIELD_WORK_KIND)                                   \
    X(UZevSeqVar_Field_Bool03, UZevSeqVar_GlobalBool, ZEV_FIELD_WORK_KIND)                                   \
    X(UZevSeqVar_Field_Bool04, UZevSeqVar_GlobalBool, ZEV_FIELD_WORK_KIND)                                   \
    X(UZevSeqVar_MainEvent_Bool01, UZevSeqVar_GlobalBool, ZEV_MAIN_EVENT_WORK_KIND)                          \
    X(UZevSeqVar_MainEvent_Bool02, UZevSeqVar_GlobalBool, ZEV_MAIN_EVENT_WORK_KIND)                          \
    X(UZevSeqVar_MainEvent_Bool03, UZevSeqVar_GlobalBool, ZEV_MAIN_EVENT_WORK_KIND)                          \
    X(UZevSeqVar_Quest_Bool01, UZevSeqVar_GlobalBool, ZEV_QUEST_WORK_KIND)                                   \
    X(UZevSeqVar_Quest_Bool02, UZevSeqVar_GlobalBool, ZEV_QUEST_WORK_KIND)                                   \
    X(UZevSeqVar_Quest_Bool03, UZevSeqVar_GlobalBool, ZEV_QUEST_WORK_KIND)                                   \
    X(UZevSeqVar_Field_Int01, UZevSeqVar_GlobalInt, ZEV_FIELD_WORK_KIND)                                     \
    X(UZevSeqVar_MainEvent_Int01, UZevSeqVar_GlobalInt, ZEV_MAIN_EVENT_WORK_KIND)                            \
    X(UZevSeqVar_Quest_Int01, UZevSeqVar_GlobalInt, ZEV_QUEST_WORK_KIND)
ZEV_FIXED_WORK_VAR_LIST(ZEV_FIXED_WORK_VAR)

// Which marker an actor variable shows in the sequence editor: 0 when its
// label names an actor whose work word exists, 1 otherwise.
int32 ZevActorVarMarkerIndex(const FString& Label);
// Draws marker tile Marker (0 or 1) of the two at the circle: 32 x 32,
// its corner at the centre less 16 on both axes. Nothing without both textures.
void ZevDrawActorVarMarker(FCanvas* Canvas, const FVector2D& CircleCenter, int32 Marker,
                           const FTexture* First, const FTexture* Second);
// The editor's two marker textures (null until the editor sets them).
struct FZevMarkerTextures
{
    const FTexture* First = nullptr;
    const FTexture* Second = nullptr;
};
FZevMarkerTextures& GetZevMarkerTextures();

// An int in the work word of the field actor ActorLabel: byte Index + 2.
class UZevSeqVar_ActorInt : public USeqVar_Int
{
    DECLARE_CLASS(UZevSeqVar_ActorInt, USeqVar_Int, CLASS_None, Zev)

public:
    static void StaticRegisterProperties(UClass*);
    int32* GetIntRef() override;
    FString GetValueStr() override;
    void PublishValue(USequenceOp* Op, FSeqVarLink* Link) override;
    void DrawExtraInfo(FCanvas* Canvas, const FVector2D& CircleCenter) override;

    FString ActorLabel;
    int32 Index = 0;
};

// A flag of the field actor ActorLabel's work word: bit Index of its low 16
// bits (an index of 16 or more reads false and writes nothing).
class UZevSeqVar_ActorBool : public USeqVar_Bool
{
    DECLARE_CLASS(UZevSeqVar_ActorBool, USeqVar_Bool, CLASS_None, Zev)

public:
    static void StaticRegisterProperties(UClass*);
    bool* GetBoolRef() override;
    FString GetValueStr() override;
    void PublishValue(USequenceOp* Op, FSeqVarLink* Link) override;
    void DrawExtraInfo(FCanvas* Canvas, const FVector2D& CircleCenter) override;

    FString ActorLabel;
    int32 Index = 0;
};

// A placeable marker actor of the field maps.
class AZevFieldDummy : public AActor
{
    DECLARE_CLASS(AZevFieldDummy, AActor, CLASS_None, Zev)

public:
    static void StaticRegisterProperties(UClass*) {}
};
