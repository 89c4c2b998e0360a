// The Vorl battle test panel: a tool frame beside the Vorl editor in which
// the ten test characters, their unions and placement, up to ten test
// actions and five standing timelines are set up, saved in 99 slots and run
// as a test battle. Its record is the one the editor's preview reads.
#pragma once

#include "Development/Src/VFXEditor/BattleTest/VFXBattleTestRun.h"

#include <wx/frame.h>

#include <array>

class FCanvas;
class FPrimitiveDrawInterface;
class FSceneView;
class WxVFXVorlEditor;
class wxCheckBox;
class wxComboBox;
class wxPanel;
class wxRadioButton;
class wxSpinCtrl;
class wxSpinEvent;
class wxTextCtrl;

class WxVFXVorlBattleTest : public wxFrame
{
public:
    // Built once by the editor's battle test accessor (parent: the editor,
    // id -1); loads slot m_RegNo and shows it.
    WxVFXVorlBattleTest(wxWindow* Parent, wxWindowID Id, WxVFXVorlEditor* Editor);
    // Saves the window place and the record into slot m_RegNo.
    ~WxVFXVorlBattleTest() override;

    // The record the editor's preview and staging read.
    FVorlBattleTestRecord& GetRecord() { return Record; }
    const FVorlBattleTestRecord& GetRecord() const { return Record; }
    // The world placement of the last ApplyPositions.
    const FVorlBattleTestWorld& GetWorld() const { return World; }

    // Called by the editor right after it built the panel: ApplyPositions.
    void ApplyPositionsOnOpen() { ApplyPositions(); }
    // From the editor's render hook: the union centres' axes.
    void DrawUnionAxes(FPrimitiveDrawInterface* PDI, const FSceneView* View) const;
    // From the editor's HUD hook: the union and character labels.
    void DrawLabels(const FSceneView* View, FCanvas* Canvas) const;

    // The buttons' operations.
    void RunBattleTest();
    void LoadCharacters();
    void ApplyPositions();
    void SaveSlot();
    void LoadSlot();
    void RestartStandingVorls();
    // The VFX manager's map colour: the base colour scaled by m_MapColor / 128.
    void ApplyMapColor();
    // The record written into the controls (the display half of a load).
    void ShowRecord();
    void RefillRowChoices(bool bSelect);

    // The map colour the manager had when the panel was built.
    const FLinearColor& GetBaseMapColor() const { return BaseMapColor; }

private:
    void OnClose(wxCloseEvent& Event);
    void OnRadio(wxCommandEvent& Event);
    void OnComboSelected(wxCommandEvent& Event);
    void OnButton(wxCommandEvent& Event);
    void OnCheckBox(wxCommandEvent& Event);
    void OnTextEnter(wxCommandEvent& Event);
    void OnTextUpdated(wxCommandEvent& Event);
    void OnSpinUpdated(wxSpinEvent& Event);

    void FindControls();
    void ShowWeaponPair(bool bActor);
    // The staged pawns of the editor's ten slots (null where none).
    FVorlBattleTestPawns StagedPawns() const;

    WxVFXVorlEditor* Editor = nullptr;
    wxPanel* Panel = nullptr;
    FVorlBattleTestRecord Record;
    FVorlBattleTestWorld World;
    FLinearColor BaseMapColor;

    struct FCharacterControls
    {
        wxCheckBox* Use = nullptr;
        std::array<wxTextCtrl*, 6> Strings{}; // chara, mottype, wep0_r, wep0_l, wep1_r, wep1_l
        wxTextCtrl* Radius = nullptr;
        wxTextCtrl* Height = nullptr;
        wxTextCtrl* X = nullptr;
        wxTextCtrl* Y = nullptr;
        wxTextCtrl* Rot = nullptr;
        wxTextCtrl* AnimSet = nullptr;
    };
    struct FUnionControls
    {
        wxTextCtrl* X = nullptr;
        wxTextCtrl* Y = nullptr;
        wxTextCtrl* Ang = nullptr;
        wxTextCtrl* AllX = nullptr;
        wxTextCtrl* AllY = nullptr;
        wxTextCtrl* AllAng = nullptr;
    };
    struct FRowControls
    {
        wxCheckBox* Enabled = nullptr;
        wxComboBox* Unit0 = nullptr;
        wxComboBox* Unit1 = nullptr;
        wxRadioButton* Act0 = nullptr;
        wxRadioButton* Act1 = nullptr;
        wxTextCtrl* Package = nullptr;
        wxTextCtrl* Vorl = nullptr;
        wxComboBox* HitInfo = nullptr;
        wxComboBox* CriticalTrigger = nullptr;
        wxComboBox* MultiHit = nullptr;
        wxComboBox* Delivery = nullptr;
    };

    wxTextCtrl* AllX = nullptr;
    wxTextCtrl* AllY = nullptr;
    wxTextCtrl* AllRot = nullptr;
    wxComboBox* ActorWepNo = nullptr;
    wxComboBox* TargetWepNo = nullptr;
    wxTextCtrl* ActorWepSta = nullptr;
    wxTextCtrl* ActorWepEnd = nullptr;
    wxTextCtrl* TargetWepSta = nullptr;
    wxTextCtrl* TargetWepEnd = nullptr;
    wxComboBox* GroundMaterial = nullptr;
    wxTextCtrl* HitLevel = nullptr;
    wxCheckBox* FieldCharacter = nullptr;
    wxComboBox* SaveNum = nullptr;
    std::array<wxSpinCtrl*, 3> MapColor{};
    std::array<wxCheckBox*, 5> StandingUse{};
    std::array<wxTextCtrl*, 5> StandingName{};
    std::array<FCharacterControls, VORLTEST_Units> Characters{};
    std::array<FUnionControls, 2> Unions{};
    std::array<FRowControls, VORLTEST_Prims> Rows{};

    wxDECLARE_EVENT_TABLE();
};
