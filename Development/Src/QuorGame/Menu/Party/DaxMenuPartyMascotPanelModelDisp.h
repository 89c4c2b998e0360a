// The mascot as an animated model on the mascot screen, lit by the menu
// lights in the screen's colours while the screen lasts.
#pragma once

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyPanel.h"

class UAnimTree;

// Where the model stands on the layout, and how much larger than a menu
// model it is drawn.
inline constexpr float DAXMASCOT_MODEL_X = 350.0f;
inline constexpr float DAXMASCOT_MODEL_Y = 250.0f;
inline constexpr float DAXMASCOT_MODEL_SCALE = 3.0f;
// The mascot's character row label and its animation tree.
inline constexpr const TCHAR* DAXMASCOT_CHARACTER_LABEL = TEXT("MASCOT");
inline constexpr const TCHAR* DAXMASCOT_TREE_PACKAGE = TEXT("MO2010_MOT_0");
inline constexpr const TCHAR* DAXMASCOT_TREE_NAME = TEXT("MO2010_AT_02");

// One menu light's turn and colours: on the mascot screen, and the menu's own.
struct FDaxMascotLight
{
    int32 Pitch, Yaw, Roll;
    FLinearColor Screen;
    FLinearColor Default;
};
const FDaxMascotLight& DaxMascot_Light(int32 Index);

class UDaxMenuPartyMascotPanelModelDisp : public UDaxMenuPartyPanel
{
    DECLARE_CLASS(UDaxMenuPartyMascotPanelModelDisp, UDaxMenuPartyPanel, CLASS_Transient, QuorGame)

public:
    void AddReferencedObjects(TArray<UObject*>& Out) override;
    // Once: the screen's lights, the mascot's model made (none without its
    // character row, with a warning) and placed at three times its scale,
    // its tree instanced.
    void Init() override;
    // Closed: the lights back to the menu's own. Otherwise the model shown,
    // placed and animated while the panel is active and not closing, else
    // hidden.
    void Tick(float DeltaSeconds) override;
    // The model is drawn by the 3D scene.
    void Draw(FCanvas* Canvas) override { (void)Canvas; }

    // The model's handle, -1 without one.
    int32 GetModel() const;

    float PlaceX = 0.0f;
    float PlaceY = 0.0f;
    float PlaceDepth = 0.0f;
    int32 Pitch = 0;
    int32 Yaw = 0;
    int32 Roll = 0;
    UAnimTree* TreeTemplate = nullptr;

private:
    void SetLights(bool bScreen);
};
