// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "Development/Src/VFX/Particle/VFXUtility.h"
#include "Development/Src/VFX/Vorl/VFXTrackHit.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Platform/Core/Log.h"
// The editor frame's header brings its own engine headers before wx.
#include "Development/Src/VFXEditor/Vorl/WxVFXVorlEditor.h"

#include "Development/Src/VFXEditor/BattleTest/WxVFXVorlBattleTest.h"
#include "Platform/Editor/Wx/WxDialogs.h"
#include "Platform/Editor/Wx/WxEditorApp.h"
#include "Platform/Editor/Wx/WxWindowPlace.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace
{
constexpr const char* PanelResource = "ID_PANEL_VFX_BATTLE_TEST";
constexpr const TCHAR* PositionKey = TEXT("WxVFXVorlBattleTest");
constexpr int32 FrameWidth = 892;
constexpr int32 FrameHeight = 640;

// A list index is stored in the record as it stands, so the order of these name tables fixes what
// the record's numbers mean.
const TCHAR* const WeaponSlotNames[] = {TEXT("WepL1"), TEXT("WepR1"), TEXT("WepL2"), TEXT("WepR2")};
// Five names to a union: index 7 is "1c". DrawLabels builds the same names by arithmetic, so the
// two must agree.
const TCHAR* const UnitNames[] = {TEXT("0a"), TEXT("0b"), TEXT("0c"), TEXT("0d"), TEXT("0e"),
                                  TEXT("1a"), TEXT("1b"), TEXT("1c"), TEXT("1d"), TEXT("1e")};
const TCHAR* const HitInfoNames[] = {TEXT("Hit"), TEXT("Compete"), TEXT("Avoid"), TEXT("Weapon"), TEXT("Shield")};
const TCHAR* const CriticalNames[] = {TEXT("Failure"), TEXT("Success")};
const TCHAR* const MultiHitNames[] = {TEXT("AllHit"), TEXT("AllMis"), TEXT("StaHit"), TEXT("StaMis")};
const TCHAR* const DeliveryNames[] = {TEXT("None"), TEXT("Spd1"), TEXT("Spd2"), TEXT("Pwr1"), TEXT("Pwr2")};
// In the order of the Strings arrays in ShowRecord and OnTextUpdated: entry 3, "text_wep0_l_%d",
// goes with WeaponTexts[1]. Reordering one means reordering all three.
const char* const CharacterStringNames[] = {"text_chara_%d",  "text_mottype_%d", "text_wep0_r_%d",
                                            "text_wep0_l_%d", "text_wep1_r_%d",  "text_wep1_l_%d"};

std::string _Name(const char* Format, int32 I)
{
    char Buffer[64];
    // snprintf cuts a name that would not fit the buffer and still ends it with a zero.
    std::snprintf(Buffer, sizeof(Buffer), Format, I);
    return Buffer;
}

template <size_t N> void _Fill(wxComboBox* Combo, const TCHAR* const (&Names)[N])
{
    if (!Combo)
        return;
    // Emptied first, so filling a list again adds no duplicates. This drops the selection too,
    // which the caller has to restore.
    Combo->Clear();
    for (const TCHAR* Name : Names)
        Combo->Append(ToWx(Name));
}

void _Select(wxComboBox* Combo, int32 Index)
{
    // An index outside the list leaves the selection as it was, so the list must be filled before
    // this is called.
    if (Combo && Index >= 0 && Index < int32(Combo->GetCount()))
        Combo->SetSelection(Index);
}

// SetValue raises the field's text event: the value comes back into the
// record in its parsed form.
void _Show(wxTextCtrl* Text, const FString& Value)
{
    if (Text)
        Text->SetValue(ToWx(Value));
}

void _ShowAngle(wxTextCtrl* Text, int32 Units)
{
    // The record holds angle units and the field whole degrees, so the text event that follows
    // brings back a whole number of degrees.
    _Show(Text, FString::Printf(TEXT("%d"), BattleTestUnitsToDegrees(Units)));
}

void _ShowNumber(wxTextCtrl* Text, float Value)
{
    // One decimal is shown, so 12.34 comes back into the record as 12.3.
    _Show(Text, FString::Printf(TEXT("%.1f"), double(Value)));
}

void _Check(wxCheckBox* Box, bool bOn)
{
    if (Box)
        Box->SetValue(bOn);
}

FString _Text(const wxCommandEvent& Event)
{
    return FromWx(Event.GetString());
}

// A number truncated toward zero and kept as a float (the union centres).
float _Whole(const FString& Text)
{
    const double V = Text.ToDouble();
    // Infinity and NaN are caught before the conversion to an integer, which has no value for
    // them; both become 0, and "-12.7" becomes -12.
    return std::isfinite(V) ? float(appTrunc(float(V))) : 0.0f;
}

template <class T, size_t N> int32 _IndexOf(const std::array<T*, N>& Controls, const wxObject* Object)
{
    for (size_t I = 0; I < N; ++I)
        if (Controls[I] && Controls[I] == Object)
            return int32(I);
    return -1;
}
} // namespace

// Command events climb from the panel's controls to this frame, and wxID_ANY takes them whatever
// their id. Each handler then finds the source itself, by pointer or, for buttons, by name.
wxBEGIN_EVENT_TABLE(WxVFXVorlBattleTest, wxFrame)
    EVT_CLOSE(WxVFXVorlBattleTest::OnClose)
    EVT_RADIOBUTTON(wxID_ANY, WxVFXVorlBattleTest::OnRadio)
    EVT_COMBOBOX(wxID_ANY, WxVFXVorlBattleTest::OnComboSelected)
    EVT_BUTTON(wxID_ANY, WxVFXVorlBattleTest::OnButton)
    EVT_CHECKBOX(wxID_ANY, WxVFXVorlBattleTest::OnCheckBox)
    EVT_TEXT_ENTER(wxID_ANY, WxVFXVorlBattleTest::OnTextEnter)
    EVT_TEXT(wxID_ANY, WxVFXVorlBattleTest::OnTextUpdated)
    EVT_SPINCTRL(wxID_ANY, WxVFXVorlBattleTest::OnSpinUpdated)
wxEND_EVENT_TABLE()

WxVFXVorlBattleTest::WxVFXVorlBattleTest(wxWindow* Parent, wxWindowID Id, WxVFXVorlEditor* InEditor)
    : wxFrame(Parent, Id, wxEmptyString, wxDefaultPosition, wxSize(FrameWidth, FrameHeight),
              wxCAPTION | wxSYSTEM_MENU | wxCLIP_CHILDREN | wxFRAME_FLOAT_ON_PARENT | wxFRAME_NO_TASKBAR),
      Editor(InEditor)
{
    // Gives the fields their starting values; LoadSlot later replaces those that the slot holds.
    InitBattleTestRecord(Record);

    if (WxLoadEditorResources())
    {
        // A panel that cannot be loaded is logged, and the frame is still built, without controls.
        Panel = wxXmlResource::Get()->LoadPanel(this, PanelResource);
        if (!Panel)
            GLog->Logf(NAME_Error, TEXT("The editor resources have no panel %hs"), PanelResource);
    }
    if (Panel)
    {
        auto* Sizer = new wxBoxSizer(wxVERTICAL);
        Sizer->Add(Panel, 1, wxEXPAND);
        // The frame takes ownership of the sizer, so it is not deleted here.
        SetSizer(Sizer);
        Panel->Fit();
        SetSize(Panel->GetRect());
    }
    SetTitle(ToWx(TEXT("VFXVorlバトルテスト")));

    RestoreWindowPlace(this, PositionKey, -1, -1, FrameWidth, FrameHeight);
    // The restored place can bring another size with it, so the fixed size is put back and the
    // position kept.
    if (GetSize() != wxSize(FrameWidth, FrameHeight))
        SetSize(wxSize(FrameWidth, FrameHeight));

    // The controls have to be found first, and their ranges and lists set up before LoadSlot,
    // because a value cannot be selected in an empty list.
    FindControls();
    for (wxSpinCtrl* Spin : MapColor)
        if (Spin)
            Spin->SetRange(0, 256);
    if (SaveNum)
    {
        SaveNum->Clear();
        // Entries run from "00" to "98", so a list index is the slot number itself.
        for (int32 I = 0; I < 99; ++I)
            SaveNum->Append(ToWx(FString::Printf(TEXT("%02d"), I)));
    }
    _Fill(ActorWepNo, WeaponSlotNames);
    _Fill(TargetWepNo, WeaponSlotNames);
    if (GroundMaterial)
        for (int32 I = 0; I < VORLTEST_GroundMaterials; ++I)
            GroundMaterial->Append(ToWx(GetVorlGroundMaterialName(I).ToString()));

    // The list of standing timelines is static and may still hold some from before this panel was
    // made.
    EndBattleTestStandingVorls();
    Record.CasterUnit = 0;
    Record.TargetUnit = 5;
    // Must be set before LoadSlot, which reads the slot that Record.Slot names.
    Record.Slot = ReadBattleTestRegNo(0);
    // Read before any factor is applied. Taken afterwards, it would have the factors in it
    // already: with 64, a channel of 1.0 would go to 0.5 and then to 0.25.
    BaseMapColor = GetBattleTestMapColor();

    // The steps after this use the record, so the slot is loaded before the timelines start and
    // the colour is set.
    LoadSlot();
    RestartStandingVorls();
    ApplyMapColor();
}

WxVFXVorlBattleTest::~WxVFXVorlBattleTest()
{
    SaveWindowPlace(this, PositionKey);
    // Destroying the panel saves the current slot, so edits are written even when the save button
    // was not used.
    SaveSlot();
}

void WxVFXVorlBattleTest::FindControls()
{
    if (!Panel)
        return;
    // The lambda takes the control class from the pointer it fills, so a member's declared type
    // decides which class is looked up.
    const auto Find = [this]<class T>(T*& Out, const std::string& Name)
    { Out = WxFindDialogControl<T>(Panel, Name.c_str(), PanelResource); };
    Find(AllX, "text_all_x");
    Find(AllY, "text_all_y");
    Find(AllRot, "text_all_rot");
    Find(ActorWepNo, "combo_actor_wep_no");
    Find(TargetWepNo, "combo_target_wep_no");
    Find(ActorWepSta, "text_actor_wep_sta");
    Find(ActorWepEnd, "text_actor_wep_end");
    Find(TargetWepSta, "text_target_wep_sta");
    Find(TargetWepEnd, "text_target_wep_end");
    Find(GroundMaterial, "combo_gmat_name");
    Find(HitLevel, "text_hit_level");
    Find(FieldCharacter, "checkbox_isFieldChr");
    Find(SaveNum, "combo_save_num");
    for (int32 I = 0; I < 3; ++I)
        Find(MapColor[size_t(I)], _Name("spin_ctrl_MapColor%d", I));
    for (int32 I = 0; I < 5; ++I)
    {
        Find(StandingUse[size_t(I)], _Name("checkbox_vorl%d", I));
        Find(StandingName[size_t(I)], _Name("text_vorl%d", I));
    }
    for (int32 I = 0; I < VORLTEST_Units; ++I)
    {
        FCharacterControls& C = Characters[size_t(I)];
        Find(C.Use, _Name("checkbox_unit_%d", I));
        // S indexes CharacterStringNames as well, so Strings cannot have more entries than that
        // table.
        for (size_t S = 0; S < C.Strings.size(); ++S)
            Find(C.Strings[S], _Name(CharacterStringNames[S], I));
        Find(C.Radius, _Name("text_radius_%d", I));
        Find(C.Height, _Name("text_height_%d", I));
        Find(C.X, _Name("text_chara_x_%d", I));
        Find(C.Y, _Name("text_chara_y_%d", I));
        Find(C.Rot, _Name("text_chara_rot_%d", I));
        Find(C.AnimSet, _Name("text_chara_animset_%d", I));
    }
    for (int32 U = 0; U < 2; ++U)
    {
        FUnionControls& C = Unions[size_t(U)];
        Find(C.X, _Name("text_union%d_x", U));
        Find(C.Y, _Name("text_union%d_y", U));
        Find(C.Ang, _Name("text_union%d_ang", U));
        Find(C.AllX, _Name("text_union%d_all_x", U));
        Find(C.AllY, _Name("text_union%d_all_y", U));
        Find(C.AllAng, _Name("text_union%d_all_ang", U));
    }
    for (int32 K = 0; K < VORLTEST_Prims; ++K)
    {
        FRowControls& C = Rows[size_t(K)];
        // K is the row's number in the resource names: row 2 looks for "checkbox_btst_2",
        // "combo_btst_unit0_2" and so on.
        Find(C.Enabled, _Name("checkbox_btst_%d", K));
        Find(C.Unit0, _Name("combo_btst_unit0_%d", K));
        Find(C.Unit1, _Name("combo_btst_unit1_%d", K));
        Find(C.Act0, _Name("radio_btst_act0_%d", K));
        Find(C.Act1, _Name("radio_btst_act1_%d", K));
        Find(C.Package, _Name("text_btst_upk_%d", K));
        Find(C.Vorl, _Name("text_btst_vorl_%d", K));
        Find(C.HitInfo, _Name("combo_btst_hitinfo_%d", K));
        Find(C.CriticalTrigger, _Name("combo_btst_ctriger_%d", K));
        Find(C.MultiHit, _Name("combo_btst_multi_hit_%d", K));
        Find(C.Delivery, _Name("combo_btst_deli_%d", K));
    }
}

FVorlBattleTestPawns WxVFXVorlBattleTest::StagedPawns() const
{
    // The empty braces null every entry, so characters without a staged slot, or without an editor
    // at all, stay null.
    FVorlBattleTestPawns Pawns{};
    if (Editor && Editor->Options)
        for (int32 I = 0; I < std::min(int32(Editor->Options->Units.size()), VORLTEST_Units); ++I)
            Pawns[size_t(I)] = Editor->Options->Units[size_t(I)].Actor;
    return Pawns;
}

// ---------------------------------------------------------------------------
// Operations

void WxVFXVorlBattleTest::ApplyPositions()
{
    // Kept in a member because the drawing methods read it, and computed even when there is no
    // editor to place pawns for.
    World = ComputeWorldTransforms(Record);
    if (!Editor || !Editor->Options)
        return;
    // Bounded by both counts, as the editor's slot list may be shorter than the record's.
    for (int32 I = 0; I < std::min(int32(Editor->Options->Units.size()), VORLTEST_Units); ++I)
    {
        FVorlStagedUnit& Slot = Editor->Options->Units[size_t(I)];
        // The slot stores the place as well, not just its pawn, so the two agree.
        Slot.Location = World.UnitLocations[size_t(I)];
        Slot.Rotation = World.UnitRotations[size_t(I)];
        PlaceBattleTestPawn(Slot.Actor, Slot.Location, Slot.Rotation);
    }
}

void WxVFXVorlBattleTest::LoadCharacters()
{
    // Queued play requests hold pawn pointers, so the characters are left as they are while a
    // command sequence runs.
    if (!CanStageBattleTestUnits())
        return;
    // Positions and field mode are set before the units are staged, and the preview restarts only
    // after that, on the new characters.
    ApplyPositions();
    FVFXVorlManager::SetEditorFieldMode(Record.bFieldCharacter ? 1 : 0);
    if (Editor)
    {
        Editor->StageBattleUnits();
        Editor->RestartPreview();
    }
}

void WxVFXVorlBattleTest::RunBattleTest()
{
    // The callback runs only once the battle is accepted, and before its actor is made. A refused
    // run therefore leaves the hit times, camera states and preview untouched.
    RunBattleTestSequence(Record, StagedPawns(),
                          [this]
                          {
                              VorlEditorHitTimes().Times.clear();
                              VorlEditorHitTimes().PreviewTime = 0.0f;
                              GVorlCameraState1 = 0;
                              GVorlCameraState2 = 0;
                              if (Editor)
                                  Editor->StopPreview();
                          });
}

void WxVFXVorlBattleTest::SaveSlot()
{
    SaveBattleTestSlot(Record);
}

void WxVFXVorlBattleTest::LoadSlot()
{
    // Only the record, the fields and the preview's ground material change here. Characters are
    // not placed and standing timelines are not restarted; the constructor does the latter itself
    // afterwards.
    LoadBattleTestSlot(Record);
    ShowRecord();
}

void WxVFXVorlBattleTest::RestartStandingVorls()
{
    // The pawns are gathered afresh on each call, so characters staged since the last one are
    // used.
    RestartBattleTestStandingVorls(Record, StagedPawns());
}

void WxVFXVorlBattleTest::ApplyMapColor()
{
    // Works from the stored base and not from the colour now set, so changes do not pile up: 64
    // followed by 128 gives the base again.
    ApplyBattleTestMapColor(Record.MapColors, BaseMapColor);
}

void WxVFXVorlBattleTest::RefillRowChoices(bool bSelect)
{
    for (int32 K = 0; K < VORLTEST_Prims; ++K)
    {
        const FRowControls& C = Rows[size_t(K)];
        const FVorlBattleTestPrim& P = Record.Prims[K];
        _Fill(C.Unit0, UnitNames);
        _Fill(C.Unit1, UnitNames);
        _Fill(C.HitInfo, HitInfoNames);
        _Fill(C.CriticalTrigger, CriticalNames);
        _Fill(C.MultiHit, MultiHitNames);
        _Fill(C.Delivery, DeliveryNames);
        // Filling has cleared the selections, so without bSelect the boxes are left blank.
        if (!bSelect)
            continue;
        _Select(C.Unit0, P.Unit0);
        _Select(C.Unit1, P.Unit1);
        _Select(C.HitInfo, P.HitInfo);
        _Select(C.CriticalTrigger, P.CriticalTrigger);
        _Select(C.MultiHit, P.MultiHit);
        _Select(C.Delivery, P.Delivery);
    }
}

void WxVFXVorlBattleTest::ShowWeaponPair(bool bActor)
{
    const int32 No = bActor ? Record.ActorWeaponNo : Record.TargetWeaponNo;
    // Other numbers have no pair to show, and indexing with them would leave the range array; the
    // fields keep their text.
    if (No < 0 || No > 3)
        return;
    const int32* Ranges = bActor ? Record.ActorWeaponRanges : Record.TargetWeaponRanges;
    // Read both first: showing the start raises its text event, which writes it back.
    const int32 Start = Ranges[2 * No], End = Ranges[2 * No + 1];
    _Show(bActor ? ActorWepSta : TargetWepSta, FString::Printf(TEXT("%d"), Start));
    _Show(bActor ? ActorWepEnd : TargetWepEnd, FString::Printf(TEXT("%d"), End));
}

void WxVFXVorlBattleTest::ShowRecord()
{
    // Every value is read before its field is shown: a shown field writes
    // itself back, and later fields must not see a half-shown record.
    const FVorlBattleTestRecord R = Record;
    _ShowNumber(AllX, R.X);
    _ShowNumber(AllY, R.Y);
    _ShowAngle(AllRot, R.Rotation);
    // These two read the live record and not the copy, which works because the fields shown so far
    // write back to no weapon value.
    ShowWeaponPair(true);
    ShowWeaponPair(false);
    for (int32 I = 0; I < 5; ++I)
        _Show(StandingName[size_t(I)], R.Residents[I].Name);
    _Show(HitLevel, FString::Printf(TEXT("%d"), R.HitLevel));
    _Select(ActorWepNo, R.ActorWeaponNo);
    _Select(TargetWepNo, R.TargetWeaponNo);
    _Select(GroundMaterial, R.GroundMaterial);
    for (int32 I = 0; I < 3; ++I)
        if (MapColor[size_t(I)])
            MapColor[size_t(I)]->SetValue(R.MapColors[I]);
    for (int32 I = 0; I < VORLTEST_Units; ++I)
    {
        const FCharacterControls& C = Characters[size_t(I)];
        const FVorlBattleTestUnit& U = R.Units[I];
        // The order follows CharacterStringNames, since C.Strings was filled by that table.
        const FString* Strings[] = {&U.CharacterText, &U.MotionTypeText, &U.WeaponTexts[0],
                                    &U.WeaponTexts[1], &U.WeaponTexts[2], &U.WeaponTexts[3]};
        for (size_t S = 0; S < C.Strings.size(); ++S)
            _Show(C.Strings[S], *Strings[S]);
        // Shown as a whole number, the form in which OnTextUpdated also stores it.
        _Show(C.Radius, FString::Printf(TEXT("%d"), int32(U.CollisionRadius)));
        _Show(C.Height, FString::Printf(TEXT("%d"), int32(U.CollisionHeight)));
        _ShowNumber(C.X, U.X);
        _ShowNumber(C.Y, U.Y);
        _ShowAngle(C.Rot, U.Rotation);
        _Show(C.AnimSet, FString::Printf(TEXT("%d"), U.AnimSetNumber));
    }
    for (int32 U = 0; U < 2; ++U)
    {
        const FUnionControls& C = Unions[size_t(U)];
        const FVorlBattleTestUnion& In = R.Unions[U];
        _ShowNumber(C.X, In.X);
        _ShowNumber(C.Y, In.Y);
        _ShowAngle(C.Ang, In.Rotation);
        _ShowNumber(C.AllX, In.AllX);
        _ShowNumber(C.AllY, In.AllY);
        _ShowAngle(C.AllAng, In.AllRotation);
    }
    // Fills the row lists before anything is selected in them; the selections made further down
    // depend on it.
    RefillRowChoices(true);
    _Select(SaveNum, R.Slot);
    for (int32 I = 0; I < VORLTEST_Units; ++I)
        _Check(Characters[size_t(I)].Use, R.Units[I].bUse);
    for (int32 I = 0; I < 5; ++I)
        _Check(StandingUse[size_t(I)], R.Residents[I].bUse);
    _Check(FieldCharacter, R.bFieldCharacter);
    for (int32 K = 0; K < VORLTEST_Prims; ++K)
    {
        const FRowControls& C = Rows[size_t(K)];
        const FVorlBattleTestPrim& P = R.Prims[K];
        _Check(C.Enabled, P.Enabled != 0);
        // Both buttons are set, each from the opposite test, so one of them is on whatever
        // bIsActor holds.
        if (C.Act0)
            C.Act0->SetValue(P.bIsActor != 0);
        if (C.Act1)
            C.Act1->SetValue(P.bIsActor == 0);
        _Select(C.Unit0, P.Unit0);
        _Select(C.Unit1, P.Unit1);
        _Show(C.Package, P.Package);
        _Show(C.Vorl, P.Vorl);
    }
}

// ---------------------------------------------------------------------------
// Drawing

void WxVFXVorlBattleTest::DrawUnionAxes(FPrimitiveDrawInterface* PDI, const FSceneView* /*View*/) const
{
    // Draws from World as ApplyPositions last left it, so an edited centre does not move its axes
    // until positions are applied again. Each union gets two sets, one at each of its centres.
    for (const FVorlBattleTestWorld::FUnion& U : World.Unions)
    {
        FVFXUtility::DrawAxes(PDI, FRotationTranslationMatrix(U.Rotation, U.Centre), 20.0f, 5.0f);
        FVFXUtility::DrawAxes(PDI, FRotationTranslationMatrix(U.AllRotation, U.AllCentre), 20.0f, 5.0f);
    }
}

void WxVFXVorlBattleTest::DrawLabels(const FSceneView* View, FCanvas* Canvas) const
{
    // The text is projected through the view, so nothing can be drawn without one.
    if (!View)
        return;
    const FLinearColor Green(FColor(0, 255, 0, 255));
    for (int32 U = 0; U < 2; ++U)
    {
        FVFXUtility::DrawTextAtWorldPoint(*View, Canvas, World.Unions[size_t(U)].Centre,
                                          FString::Printf(TEXT("Union%d Center"), U), Green);
        FVFXUtility::DrawTextAtWorldPoint(*View, Canvas, World.Unions[size_t(U)].AllCentre,
                                          FString::Printf(TEXT("All Union%d Center"), U), Green);
    }
    // Use is read from the live record, but the place from World. Character 7 is labelled "1c": 7
    // / 5 is 1, and 7 % 5 is 2 steps after 'a'.
    for (int32 I = 0; I < VORLTEST_Units; ++I)
        if (Record.Units[I].bUse)
            FVFXUtility::DrawTextAtWorldPoint(*View, Canvas, World.UnitLocations[size_t(I)],
                                              FString::Printf(TEXT("%d%c"), I / 5, TCHAR('a' + I % 5)), Green);
}

// ---------------------------------------------------------------------------
// Events

void WxVFXVorlBattleTest::OnClose(wxCloseEvent& /*Event*/)
{
    // The panel has no close box and lives as long as the editor.
}

// Enter has nothing left to do, as OnTextUpdated has already stored the text with each change.
void WxVFXVorlBattleTest::OnTextEnter(wxCommandEvent& /*Event*/) {}

void WxVFXVorlBattleTest::OnButton(wxCommandEvent& Event)
{
    const auto* Button = dynamic_cast<wxWindow*>(Event.GetEventObject());
    if (!Button)
        return;
    // Buttons are known by their resource name, so no pointers are kept for them. A name that
    // matches none of those below is ignored.
    const FString Name = FromWx(Button->GetName());
    const auto Is = [&Name](const TCHAR* Wanted) { return Name.Compare(Wanted, ESearchCase::IgnoreCase) == 0; };
    if (Is(TEXT("button_battle_test_run")))
        RunBattleTest();
    else if (Is(TEXT("button_chr_load")))
        LoadCharacters();
    else if (Is(TEXT("button_set_chr_position")))
        ApplyPositions();
    else if (Is(TEXT("button_save")))
        SaveSlot();
    else if (Is(TEXT("button_load")))
        LoadSlot();
}

void WxVFXVorlBattleTest::OnCheckBox(wxCommandEvent& Event)
{
    const wxObject* Source = Event.GetEventObject();
    const bool bOn = Event.IsChecked();
    if (Source == FieldCharacter)
        Record.bFieldCharacter = bOn;
    // The loops need no early exit: a source matches one control at most, and the other
    // comparisons do nothing.
    for (int32 I = 0; I < VORLTEST_Units; ++I)
        if (Source == Characters[size_t(I)].Use)
            Record.Units[I].bUse = bOn;
    for (int32 K = 0; K < VORLTEST_Prims; ++K)
        if (Source == Rows[size_t(K)].Enabled)
            Record.Prims[K].Enabled = bOn ? 1 : 0;
    if (const int32 I = _IndexOf(StandingUse, Source); I >= 0)
    {
        Record.Residents[I].bUse = bOn;
        // One box restarts all five entries, because the restart ends the whole list before it
        // starts those that are on.
        RestartStandingVorls();
    }
}

void WxVFXVorlBattleTest::OnRadio(wxCommandEvent& Event)
{
    const wxObject* Source = Event.GetEventObject();
    for (int32 K = 0; K < VORLTEST_Prims; ++K)
        if (Source == Rows[size_t(K)].Act0 || Source == Rows[size_t(K)].Act1)
        {
            // The event comes from the button just switched on, so Act1 as its source means the
            // second unit acts and the flag becomes 0.
            Record.Prims[K].bIsActor = Source == Rows[size_t(K)].Act0 ? 1 : 0;
            // The caster may have changed, so the record's unit pair is brought up to date at
            // once.
            SelectVorlTestUnits(Record);
            return;
        }
    // Reached only for a radio button that belongs to no row.
    ApplyPositions();
}

void WxVFXVorlBattleTest::OnComboSelected(wxCommandEvent& Event)
{
    const wxObject* Source = Event.GetEventObject();
    const int32 Index = Event.GetSelection();
    if (Source == SaveNum)
    {
        // Picking a slot changes the number alone. The fields stay as they are until a load
        // replaces them, and a save would write them into the newly chosen slot.
        if (Index != Record.Slot)
            Record.Slot = Index;
        return;
    }
    if (Source == ActorWepNo || Source == TargetWepNo)
    {
        const bool bActor = Source == ActorWepNo;
        (bActor ? Record.ActorWeaponNo : Record.TargetWeaponNo) = Index;
        // The new number has to be stored first: it picks the pair shown here, and the text events
        // this raises write to the pair that the same number names.
        ShowWeaponPair(bActor);
        return;
    }
    if (Source == GroundMaterial)
    {
        Record.GroundMaterial = Index;
        // Passed on at once, so the preview uses the material without a reload.
        FVFXVorlManager::SetPreviewGroundMaterial(GetVorlGroundMaterialName(Index));
        return;
    }
    for (int32 K = 0; K < VORLTEST_Prims; ++K)
    {
        const FRowControls& C = Rows[size_t(K)];
        FVorlBattleTestPrim& P = Record.Prims[K];
        if (Source == C.Unit0 || Source == C.Unit1)
        {
            (Source == C.Unit0 ? P.Unit0 : P.Unit1) = Index;
            // Either unit may be the caster or the target, so the pair is worked out again for
            // both.
            SelectVorlTestUnits(Record);
            return;
        }
        // Finds the one field this box stands for; null means the box is not in this row, and the
        // search goes on with the next.
        int32* Choice = Source == C.HitInfo           ? &P.HitInfo
                        : Source == C.CriticalTrigger ? &P.CriticalTrigger
                        : Source == C.MultiHit        ? &P.MultiHit
                        : Source == C.Delivery        ? &P.Delivery
                                                      : nullptr;
        if (Choice)
        {
            *Choice = Index;
            return;
        }
    }
}

void WxVFXVorlBattleTest::OnSpinUpdated(wxSpinEvent& Event)
{
    // A spin control outside the map colours gives -1 and is ignored.
    if (const int32 I = _IndexOf(MapColor, Event.GetEventObject()); I >= 0)
    {
        Record.MapColors[I] = Event.GetPosition();
        // The colour is applied with each step, so it can be watched while the spinner turns.
        ApplyMapColor();
    }
}

void WxVFXVorlBattleTest::OnTextUpdated(wxCommandEvent& Event)
{
    // Combo boxes can raise text events too; their pointers match no field below, so such events
    // change nothing.
    const wxObject* Source = Event.GetEventObject();
    const FString Text = _Text(Event);
    // A number that is not finite ("inf", "nan") reads as none: 0.
    const auto Number = [&Text]
    {
        const double V = Text.ToDouble();
        return std::isfinite(V) ? float(V) : 0.0f;
    };
    const auto Integer = [&Text] { return Text.ToInt(); };
    const auto Degrees = [&Number] { return BattleTestDegreesToUnits(Number()); };
    // Unions take whole degrees and the other angles take fractions: "12.5" gives 2275 units
    // through Degrees, but 2184 here, because ToInt stops at 12.
    const auto WholeDegrees = [&Text] { return BattleTestWholeDegreesToUnits(Text.ToInt()); };

    if (Source == AllX)
        Record.X = Number();
    else if (Source == AllY)
        Record.Y = Number();
    else if (Source == AllRot)
        Record.Rotation = Degrees();
    else if (Source == ActorWepSta || Source == ActorWepEnd || Source == TargetWepSta || Source == TargetWepEnd)
    {
        const bool bActor = Source == ActorWepSta || Source == ActorWepEnd;
        // The fields show one weapon's pair at a time, so the number chosen decides where the text
        // goes: with number 1, the end field writes entry 3.
        const int32 No = bActor ? Record.ActorWeaponNo : Record.TargetWeaponNo;
        // A number outside 0 to 3 has no pair, and the text is then dropped.
        if (No >= 0 && No <= 3)
            (bActor ? Record.ActorWeaponRanges : Record.TargetWeaponRanges)
                [2 * No + (Source == ActorWepEnd || Source == TargetWepEnd ? 1 : 0)] = Integer();
    }
    else if (Source == HitLevel)
        Record.HitLevel = Integer();
    else if (const int32 I = _IndexOf(StandingName, Source); I >= 0)
        Record.Residents[I].Name = Text;
    else if (const int32 S = _IndexOf(MapColor, Source); S >= 0)
    {
        // Taken from the control as a number instead of being parsed from the event's text.
        Record.MapColors[S] = MapColor[size_t(S)]->GetValue();
        ApplyMapColor();
    }

    for (int32 I = 0; I < VORLTEST_Units; ++I)
    {
        const FCharacterControls& C = Characters[size_t(I)];
        FVorlBattleTestUnit& U = Record.Units[I];
        // Pointers into the record in the same order as C.Strings, so a control's index is also
        // the index of the text it edits.
        FString* Strings[] = {&U.CharacterText, &U.MotionTypeText, &U.WeaponTexts[0],
                              &U.WeaponTexts[1], &U.WeaponTexts[2], &U.WeaponTexts[3]};
        // Names are stored as typed. Radius and height lose their fraction but stay floats, so
        // "34.9" is kept as 34, while positions keep theirs.
        if (const int32 S = _IndexOf(C.Strings, Source); S >= 0)
            *Strings[S] = Text;
        else if (Source == C.Radius)
            U.CollisionRadius = float(appTrunc(Number()));
        else if (Source == C.Height)
            U.CollisionHeight = float(appTrunc(Number()));
        else if (Source == C.X)
            U.X = Number();
        else if (Source == C.Y)
            U.Y = Number();
        else if (Source == C.Rot)
            U.Rotation = Degrees();
        else if (Source == C.AnimSet)
            U.AnimSetNumber = Integer();
    }
    for (int32 N = 0; N < 2; ++N)
    {
        const FUnionControls& C = Unions[size_t(N)];
        FVorlBattleTestUnion& U = Record.Unions[N];
        // Centres are cut to whole units, so "-12.7" is stored as -12. World is not recomputed
        // here; the new centre counts from the next ApplyPositions.
        if (Source == C.X)
            U.X = _Whole(Text);
        else if (Source == C.Y)
            U.Y = _Whole(Text);
        else if (Source == C.Ang)
            U.Rotation = WholeDegrees();
        else if (Source == C.AllX)
            U.AllX = _Whole(Text);
        else if (Source == C.AllY)
            U.AllY = _Whole(Text);
        else if (Source == C.AllAng)
            U.AllRotation = WholeDegrees();
    }
    for (int32 K = 0; K < VORLTEST_Prims; ++K)
    {
        // Stored unchecked, even half typed; the two texts are joined as "Package.Vorl" only when
        // a test battle is run.
        if (Source == Rows[size_t(K)].Package)
            Record.Prims[K].Package = Text;
        else if (Source == Rows[size_t(K)].Vorl)
            Record.Prims[K].Vorl = Text;
    }
}
