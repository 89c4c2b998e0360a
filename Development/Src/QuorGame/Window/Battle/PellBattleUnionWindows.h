// The two battle HUD panels that show one union each in detail: the union
// that acts now (its AP and morale too, with the AP recovery count-up and
// the critical-trigger effects) and the union it targets (with its letter).
// Each draws a union record that a list window owns and hands over; neither
// reads the battle records itself.
#pragma once

#include "Development/Src/QuorGame/Window/Battle/PellBattleDisplayInfo.h"
#include "Development/Src/QuorGame/Window/PellWindow.h"

#include <array>

class UPellBattleApRecoverNum;
class UParticleSystemComponent;
class UUIObject;

inline constexpr int32 PELLUNIONWIN_SCENE = 56;
inline constexpr int32 PELLUNIONWIN_UNIT_COLUMNS = 5;
inline constexpr int32 PELLUNIONWIN_CRITICAL_EFFECTS = 3;
// m_SituationFlags: the total-damage count is drawn.
inline constexpr uint32 PELLUNIONWIN_SHOW_DAMAGE = 0x1;

// What the two windows share: the record handed over, the situation, the
// scene and the drawing of their common elements. Not a class of its own:
// each window registers as a general window.
class UPellBattleUnionWindowBase : public UPellGeneralWindow
{
public:
    // The re-open animation, only while the battle has an acting union of
    // this window's side.
    void Show() override;
    // Hide with the close animation, whatever the state.
    void Hide() override { SetState(PELLWINDOW_HIDING); }
    void Close() override { SetState(PELLWINDOW_CLOSING); }
    void OnRemove() override;
    void Tick(float DeltaSeconds) override;

    // The open animation; the total-damage count hidden.
    virtual void OpenWindow();
    // Bit 0 clear for situations 0 and 5 to 9, set for every other.
    virtual void SetSituation(int32 N);
    // The record left (when one was set) has its effects hidden and its
    // total damage cleared; then Info (null allowed) is drawn.
    virtual void SetUnionInfo(FPellUnionInfo* Info);

    bool ShowsDamage() const { return (m_SituationFlags & PELLUNIONWIN_SHOW_DAMAGE) != 0; }

    // Fields, in their order.
    FPellUnionInfo* m_UnionInfo = nullptr; // not owned: a row of a list window
    uint32 m_SituationFlags = 0;           // PELLUNIONWIN_SHOW_DAMAGE

protected:
    // The widget ids that differ between the two windows.
    struct FLayout
    {
        int32 Start, Main, End;
        int32 Plate, Front, Mark7, Face;
        int32 UnitList, UnitBase, UnitDot, UnitEffect;
        int32 StatusPlate, StatusText;
        std::array<int32, 4> Marks; // image bits 2, 3, 4 and 5
        int32 StatusEffect;
        std::array<int32, 3> Damage; // two plates, then the number
        int32 Fumble;
    };
    virtual const FLayout& Layout() const = 0;
    // The battle's acting union of this side (-1: none).
    virtual int32 ActingUnion() const = 0;
    // Called by SetUnionInfo on the record left, before the common clean-up.
    virtual void LeaveRecord(FPellUnionInfo&) {}

    void InitScene();
    // The widget's place: the window plus its position up to the main pose.
    FVector2D At(const UUIObject* Widget);
    // A material plate: Set fills the material's parameters, then it is drawn.
    template <class TSet>
    void DrawMaterial(FCanvas* Canvas, int32 Id, UMaterialInstanceConstant* Own, TSet&& Set);
    void DrawTexture(FCanvas* Canvas, int32 Id, const FLinearColor& Tint, bool bOwnColour = true);
    // A gauge's "Scale" component (0 x, 1 y) set to Fill; drawn cut to it,
    // keeping the left (or, with bRight, the right) edge or, along y, the bottom.
    void DrawGauge(FCanvas* Canvas, int32 Id, float Fill, int32 Component, bool bRight,
                   const FLinearColor& Colour);
    void DrawNumber(FCanvas* Canvas, int32 Id, int32 Value, const FLinearColor& Tint);
    void DrawTextBox(FCanvas* Canvas, int32 Id, const FPellCodes& Text, const FLinearColor& Tint);
    void DrawLabel(FCanvas* Canvas, int32 Id);
    // The component shown at the effect widget's centre moved by (Dx, Dy).
    void PlaceEffect(int32 Id, UParticleSystemComponent* Effect, float Dx = 0.0f, float Dy = 0.0f);
    // Elements 1-4 (plates, bit-7 image, face).
    void DrawPlates(FCanvas* Canvas, FPellUnionInfo& Info);
    // The unit dots: with n units, unit i in column 5 - n + i.
    void DrawUnits(FCanvas* Canvas, FPellUnionInfo& Info);
    // The name line: the suffix with the union name tag set to the name.
    void DrawName(FCanvas* Canvas, int32 Id, FPellUnionInfo& Info);
    // The status line (while the battle menu takes commands) and the extra images.
    void DrawStatusAndMarks(FCanvas* Canvas, FPellUnionInfo& Info);
    // The shown status effect, its offset's x times SignX.
    void PlaceStatusEffect(FPellUnionInfo& Info, float SignX);
    void DrawDamage(FCanvas* Canvas, FPellUnionInfo& Info);
    void DrawFumble(FPellUnionInfo& Info);
    // The record can be drawn: the window is active and has one with units.
    bool CanDraw() const;
};

// The union that acts now.
class UPellBattleActiveUnionWindow : public UPellBattleUnionWindowBase
{
    DECLARE_CLASS(UPellBattleActiveUnionWindow, UPellGeneralWindow, CLASS_Transient, QuorGame)

public:
    void AddReferencedObjects(TArray<UObject*>& Out) override;
    void FinishDestroy() override;

    // Once: no frame, scene 56, the poses 251, 199, 250, the three
    // critical-trigger effects (hidden).
    void Init() override;
    // The effects let go; then the record and scene as every union window.
    void OnRemove() override;
    // The AP recovery sequence and its number window's place.
    void Tick(float DeltaSeconds) override;
    void Draw(FCanvas* Canvas) override;

    // Effect Index (0..2) shown from its start; the others as they are.
    virtual void PlayCriticalTriggerEffect(int32 Index);
    // The AP recovery number window while it exists, else null.
    UPellBattleApRecoverNum* GetApRecoverNum() const;

    // Fields, in their order after the common ones.
    int32 m_CriticalIndex = 0;
    int32 m_ApRecoverId = 0; // -1 once the number window has gone; 0 before one
    std::array<UParticleSystemComponent*, PELLUNIONWIN_CRITICAL_EFFECTS> m_CriticalPSC{}; // owned
    UParticleSystemComponent* m_ApNumPSC = nullptr;                                       // owned
    UParticleSystemComponent* m_ApLinePSC = nullptr;                                      // owned

protected:
    const FLayout& Layout() const override;
    int32 ActingUnion() const override;
    void LeaveRecord(FPellUnionInfo& Left) override;

private:
    void StepApRecovery(FPellUnionInfo& Info);
    void ReleaseApEffects();
};

// The union the acting union targets.
class UPellBattleTargetUnionWindow : public UPellBattleUnionWindowBase
{
    DECLARE_CLASS(UPellBattleTargetUnionWindow, UPellGeneralWindow, CLASS_Transient, QuorGame)

public:
    // Once: no frame, scene 56, the poses 198, 167, 197.
    void Init() override;
    void Draw(FCanvas* Canvas) override;

protected:
    const FLayout& Layout() const override;
    int32 ActingUnion() const override;
};
