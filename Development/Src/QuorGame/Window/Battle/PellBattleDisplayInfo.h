// The display records of the battle union lists: one per listed union, one
// per unit of it, and the marks of the commands already decided. The lists
// own the records (and the material instances and effect components in
// them); the battle menu's status refresh fills their status looks and the
// player unit list reads the units of the row under the cursor.
#pragma once

#include "Development/Src/QuorGame/Window/PellMenuData.h"
#include "Development/Src/QuorGame/Window/PellTextCodes.h"
#include "Platform/Core/CoreTypes.h"
#include "Platform/Core/Math.h"

#include <array>

class UMaterialInstanceConstant;
class UParticleSystemComponent;
class UTexture2D;

// Row flag bits of a union record.
inline constexpr uint32 PELLUNION_NO_COMMAND = 0x1;    // union status 1 or 2: no command, big signal shown
inline constexpr uint32 PELLUNION_SIGNAL_DIRTY = 0x2;  // the row's situation signal is recomputed
// Unit flag bits.
inline constexpr uint32 PELLUNIT_DOWN = 0x1; // the death signals exist
// Image bits of a union record: bits 2..7 switch on extra row images.
inline constexpr uint32 PELLUNION_IMAGE_BITS = 0xFC;

inline constexpr int32 PELLUNION_MAX_UNITS = 5;

// One offset of a status signal in the union windows.
struct FPellSignalOffset
{
    float X = 0.0f;
    float Y = 0.0f;
};

// One unit of a listed union.
struct FPellUnitInfo
{
    int32 m_UnitId = -1;
    int32 m_Slot = 0; // 0..4, slot 0 the leader
    UTexture2D* m_FaceTexture = nullptr;
    uint32 m_UnitFlags = 0; // PELLUNIT_* bits
    FPellCodes m_CommandName; // the action for the highlighted command
    uint32 m_BadStatus1 = 0;
    uint32 m_BadStatus2 = 0;
    TArray<FPellCodes> m_StatusNames;
    UMaterialInstanceConstant* m_FaceMatIns = nullptr; // owned
    UMaterialInstanceConstant* m_DotMatIns = nullptr;  // owned
    std::array<UParticleSystemComponent*, 2> m_DeathSgnl{}; // owned
    TArray<UParticleSystemComponent*> m_StatSgnl;          // owned; entries may be null
    float m_StatSgnlTimer = 0.0f;
    int32 m_StatSgnlIndex = 0;
    int32 m_StatSgnlCount = 0;
    TArray<FLinearColor> m_StatColorB; // face colour per status entry
    FLinearColor m_DotColor{1.0f, 1.0f, 1.0f, 1.0f};
    TArray<FLinearColor> m_StatColorA; // status text colour per entry
    float m_FaceSaido = 1.0f;
    int32 m_DotPriority = -1;
    int32 m_StatSgnlPriority = -1;
    int32 m_DotAnimSwitch = 0;
    TArray<int32> m_StatParamInt;   // face "anim_switch" per entry
    TArray<float> m_StatParamFloat; // face "anim_speed" per entry

    bool IsDown() const { return (m_UnitFlags & PELLUNIT_DOWN) != 0; }
};

// One listed union (a row of the union status list or the switch-target list).
struct FPellUnionInfo
{
    int32 m_UnionId = 0;
    int32 m_SortId = 0;
    int32 m_UnionType = 0;
    FPellCodes m_Name;
    FPellCodes m_Suffix;
    FPellCountNumber m_Hp;
    float m_HpMax = 0.0f;
    FPellCountNumber m_Ap;
    float m_ApMax = 0.0f;
    float m_ApAdd = 0.0f;
    FPellCountNumber m_Morale;
    int32 m_TargetUnion = -1;
    const int32* m_TotalDamageSrc = nullptr; // the union's total_damage field
    FPellCountNumber m_TotalDamage;
    uint32 m_RowFlags = 0; // PELLUNION_* bits
    float m_SlideX = 0.0f;
    float m_SlideY = 0.0f;
    uint32 m_BadStatus1 = 0;
    uint32 m_BadStatus2 = 0;
    int32 m_ApRecoverState = -1;
    std::array<int32, 3> m_LockupTarget{-1, -1, -1};
    TArray<FPellCodes> m_StatusNames;
    UMaterialInstanceConstant* m_BPMatIns = nullptr; // owned
    UMaterialInstanceConstant* m_FPMatIns = nullptr; // owned
    UParticleSystemComponent* m_SituSgnl = nullptr;  // owned
    TArray<UParticleSystemComponent*> m_StatSgnl1;   // owned; entry 0 may be the big signal
    TArray<UParticleSystemComponent*> m_StatSgnl2;   // owned; entries may be null
    TArray<int32> m_StatSgnl2Used;                   // per m_StatSgnl1 entry: 1 with a second signal
    std::array<UParticleSystemComponent*, 2> m_Fumble{}; // owned
    int32 m_Letter = 0;
    TArray<FPellUnitInfo> m_UnitInfo; // at most PELLUNION_MAX_UNITS
    float m_StatSgnl1Timer = 0.0f;
    int32 m_StatSgnl1Index = 0;
    int32 m_StatSgnl1Count = 0;
    float m_StatSgnl2Timer = 0.0f;
    int32 m_StatSgnl2Index = 0;
    int32 m_StatSgnl2Count = 0;
    FLinearColor m_PlateColor{1.0f, 1.0f, 1.0f, 1.0f};
    FLinearColor m_FaceColor{1.0f, 1.0f, 1.0f, 1.0f};
    FLinearColor m_TypeColorBase{1.0f, 1.0f, 1.0f, 1.0f};
    FLinearColor m_FrontColor{1.0f, 1.0f, 1.0f, 1.0f};
    FLinearColor m_TypeColor{1.0f, 1.0f, 1.0f, 1.0f};
    FLinearColor m_NameColor{1.0f, 1.0f, 1.0f, 1.0f};
    FLinearColor m_HpGaugeColor{1.0f, 1.0f, 1.0f, 1.0f};
    FLinearColor m_HpNumberColor{1.0f, 1.0f, 1.0f, 1.0f};
    FLinearColor m_ApNumberColor{1.0f, 1.0f, 1.0f, 1.0f};
    FLinearColor m_ExtraColor{1.0f, 1.0f, 1.0f, 1.0f};
    float m_FaceSaido = 1.0f;
    float m_PlateValue = 0.0f; // carried for the lists, not drawn by the union list
    float m_FrontValue = 0.0f; // likewise
    int32 m_FacePriority = -1;
    int32 m_StatSgnlPriority = -1; // the signal level
    int32 m_PlatePriority = -1;
    int32 m_FrontPriority = -1;
    int32 m_FaceAnimSwitch = 0;
    int32 m_PlateAnimSwitch = 0;
    int32 m_MoraleAnimSwitch = 0;
    int32 m_FrontAnimSwitch = 0;
    int32 m_MoraleBrightOrDark = 0;
    float m_MoraleAnimSpeed = 0.0f;
    float m_FaceAnimSpeed = 0.0f;
    float m_PlateAnimSpeed = 0.0f;
    float m_FrontAnimSpeed = 0.0f;
    TArray<FPellSignalOffset> m_StatSgnlOffset; // per m_StatSgnl1 entry
    uint32 m_ImageBits = 0;                     // PELLUNION_IMAGE_BITS

    bool CanReceiveCommand() const { return (m_RowFlags & PELLUNION_NO_COMMAND) == 0; }
};

// One decided command, marked on the union status list.
struct FPellCommandMark
{
    int32 m_Icon = 0;  // image number of the command icon
    int32 m_Value = 0; // a number, or a glyph code
    int32 m_Kind = 0;  // union_type of the targeted union; 0 without one
    FLinearColor m_Color{1.0f, 1.0f, 1.0f, 1.0f};
};
