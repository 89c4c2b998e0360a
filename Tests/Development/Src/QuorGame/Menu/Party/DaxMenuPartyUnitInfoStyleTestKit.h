// The tests of the large unit-info screen's style page and its class and
// character message panels: the party kit with the party scenes of the
// content, the large controller opened by the manager and given its unit
// list and style data by the test, the three panels made and opened beside
// it, the sheets from a unit to its class, breed and message, the style
// names and icons, and the shared cursor's requests recorded.
#pragma once

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyEquipSlotPanelMain.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigPanelStyleChange.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigPanelUnitClass.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigPanelUnitTxt.h"
#include "Platform/Engine/Texture2D.h"
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyTestKit.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace StyleKit
{
inline constexpr const TCHAR* ICONS = TEXT("MENU_9100_00_INTER");
// t_unit_param's class; unit_characters' message and breed links.
inline constexpr int32 UNIT_CLASS_AT = 10;
inline constexpr int32 CHARA_MESSAGE_AT = 2;
inline constexpr int32 CHARA_BREED_AT = 100;
// Twelve style names: "word_equipment_eqstyle" row s + 1 is style s.
inline constexpr int32 STYLE_NAMES = 12;
// The style list's row pitch and its frame middle as the scene has them.
inline constexpr float PITCH = 36.0f;
inline constexpr float MIDDLE = 56.0f;

// One quad drawn: its texture and place.
struct FQuad
{
    const FTexture* Texture = nullptr;
    float X = 0, Y = 0, W = 0, H = 0;
};
} // namespace StyleKit

class FDaxPartyStyleTest : public FDaxPartyTest
{
protected:
    void SetUp() override
    {
        for (UClass* C :
             {UDaxMenuPartyUnitInfoBigPanelStyleChange::StaticClass(),
              UDaxMenuPartyUnitInfoBigPanelUnitClass::StaticClass(),
              UDaxMenuPartyUnitInfoBigPanelUnitTxt::StaticClass(), UDaxMenuInfoPanelCursor::StaticClass()})
            ASSERT_NE(C, nullptr);
        FDaxPartyTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        // The style icons, but style 6's: it fails to load.
        for (int32 S = 0; S < DAXPARTYSLOT_SKILL_ICONS; ++S)
            if (S != 6)
                Icons[size_t(S)] = Texture(StyleKit::ICONS, DaxPartySlot_StyleIconName(S));
        OwnIcon = Texture(StyleKit::ICONS, TEXT("tx_icon_item_none"));
        ImportContentScenes(TEXT("MENU_0040_00"), "MENU_0040_00_JA.t3d", true);
        ASSERT_FALSE(HasFatalFailure());
        SavedInfoLinks = DaxMenuInfo_GetLinks();
        DaxMenuInfo_GetLinks().CursorPlaceAt = [this](UPellWindow*, float X, float Y)
        { CursorPoints.push_back(FVector2D(X, Y)); };
        Words();
        UnitSheets();
    }
    void TearDown() override
    {
        DaxMenuInfo_GetLinks() = SavedInfoLinks;
        for (UObject* Kept : KeptObjects)
            Kept->RemoveFromRoot();
        FDaxPartyTest::TearDown();
    }

    // The words the panels show (each sheet set whole).
    virtual void Words()
    {
        SheetRows(QuorPlanSheet::word_menu_misc,
                  {{TEXT("unknown"), FCodes().Text(u"Q").Close()},
                   {TEXT("unitinfo_style_none"), FCodes().Text(u"none").Close()}});
        SheetRows(QuorPlanSheet::word_menu_caption,
                  {{TEXT("unitinfo_style_now"), FCodes().Text(u"NOW").Close()},
                   {TEXT("unitinfo_style_list"), FCodes().Text(u"LIST").Close()},
                   {TEXT("unitinfo_class_caption"), FCodes().Text(u"CLS").Close()},
                   {TEXT("unitinfo_breed_caption"), FCodes().Text(u"BRD").Close()}});
        // Row 0 names no style; style s is "Ss".
        Sheets.SetRows(QuorPlanSheet::word_equipment_eqstyle, 4, StyleKit::STYLE_NAMES + 1);
        Word(QuorPlanSheet::word_equipment_eqstyle, 0, u"X");
        for (int32 S = 0; S < StyleKit::STYLE_NAMES; ++S)
            Word(QuorPlanSheet::word_equipment_eqstyle, S + 1, u"S" + std::u16string(1, char16_t(u'a' + S)));
    }

    // Units 0-5 through their battle records to characters 0-5: unit u has
    // class u ("Cu"), breed u ("Bu") and message u ("Mu").
    void UnitSheets()
    {
        using namespace PartyKit;
        Sheets.SetRows(QuorPlanSheet::unit_battle_pc, int32(sizeof(FQuorPlanDataunit_battle_pcSt)),
                       UNIT_COUNT);
        Sheets.SetRows(QuorPlanSheet::unit_characters, int32(sizeof(FQuorPlanDataunit_charactersSt)),
                       UNIT_COUNT);
        Sheets.SetRows(QuorPlanSheet::unit_class, int32(sizeof(FQuorPlanDataunit_classSt)), UNIT_COUNT);
        Sheets.SetRows(QuorPlanSheet::unit_breed, 4, UNIT_COUNT);
        Sheets.SetRows(QuorPlanSheet::word_unit_class, 4, UNIT_COUNT);
        Sheets.SetRows(QuorPlanSheet::word_unit_breed, 4, UNIT_COUNT);
        Sheets.SetRows(QuorPlanSheet::msg_chara_message, 4, UNIT_COUNT);
        for (int32 U = 0; U < UNIT_COUNT; ++U)
        {
            const char16_t Digit = char16_t(u'0' + U);
            Sheets.Poke<int16>(QuorPlanSheet::t_unit_param, U, StyleKit::UNIT_CLASS_AT, int16(U));
            Sheets.Poke<int16>(QuorPlanSheet::unit_battle_pc, U, 0, int16(U));
            Sheets.Poke<int16>(QuorPlanSheet::unit_characters, U, StyleKit::CHARA_MESSAGE_AT, int16(U));
            Sheets.Poke<int16>(QuorPlanSheet::unit_characters, U, StyleKit::CHARA_BREED_AT, int16(U));
            Sheets.Poke<int16>(QuorPlanSheet::unit_class, U, 0, int16(U));
            Sheets.Poke<int16>(QuorPlanSheet::unit_breed, U, 0, int16(U));
            Word(QuorPlanSheet::word_unit_class, U, u"C" + std::u16string(1, Digit));
            Word(QuorPlanSheet::word_unit_breed, U, u"B" + std::u16string(1, Digit));
            Word(QuorPlanSheet::msg_chara_message, U, u"M" + std::u16string(1, Digit));
        }
    }
    // Row Row of a sheet whose first field is a string id: Text.
    void Word(int32 Sheet, int32 Row, const std::u16string& Text)
    {
        const FPellCodes Codes = Text.empty() ? FCodes().Close() : FCodes().Text(Text).Close();
        const int32 Index =
            Sheets.AddString(std::string_view(reinterpret_cast<const char*>(Codes.data()), Codes.size()));
        Sheets.Poke<int32>(Sheet, Row, 0, Index);
    }

    // A 4 x 4 texture of the package (the one there if any), kept.
    UTexture2D* Texture(const TCHAR* Package, const TCHAR* Name)
    {
        auto* Made = FindObject<UTexture2D>(CreatePackage(Package), Name);
        if (!Made)
            Made =
                ConstructObject<UTexture2D>(UTexture2D::StaticClass(), CreatePackage(Package), FName(Name));
        Made->Init(4, 4, TArray<uint8>(size_t(4 * 4 * 4), 255), false);
        Made->UpdateResource();
        Made->AddToRoot();
        KeptObjects.push_back(Made);
        return Made;
    }

    // The large controller opened by the manager showing the units at
    // Position, and the three panels made, bound and open.
    bool Open(const TArray<int32>& Units = {0, 1, 2, 3, 4, 5}, int32 Position = 0)
    {
        Party->SetUnitInfoBigOpen(1);
        Big = Party->GetUnitInfoBigCtrl();
        if (!Big)
            return false;
        Show(Units, Position);
        Style = MakePanel<UDaxMenuPartyUnitInfoBigPanelStyleChange>();
        Class = MakePanel<UDaxMenuPartyUnitInfoBigPanelUnitClass>();
        Txt = MakePanel<UDaxMenuPartyUnitInfoBigPanelUnitTxt>();
        if (!Style || !Class || !Txt)
            return false;
        for (int32 I = 0; I < 200 && Txt->GetState() != PELLWINDOW_OPEN; ++I)
            Frame();
        return Style->GetState() == PELLWINDOW_OPEN && Class->GetState() == PELLWINDOW_OPEN &&
               Txt->GetState() == PELLWINDOW_OPEN;
    }
    template <class T> T* MakePanel()
    {
        const int32 Id = Windows->CreateWindow(T::StaticClass());
        T* Panel = Windows->FindWindow<T>(Id);
        if (Panel)
            Panel->BindAnimations();
        return Panel;
    }
    void Show(const TArray<int32>& Units, int32 Position)
    {
        Big->m_UnitIndices = Units;
        UDaxMenuPartyUnitInfoBigCtrl::CurrentPosition = Position;
    }
    // The controller's style data, as a rebuild of the unit's data leaves it.
    void Styles(int32 Current, const TArray<int32>& List, uint8 State = DAXPARTYBIG_STATE_STYLE,
                int32 Cursor = 0)
    {
        Big->m_CurrentEqStyle = Current;
        Big->m_EqStyleList = List;
        Big->CurrentState = Big->RequestedState = State;
        Big->m_EqStyleCursor = Cursor;
        ++Big->m_ListVersion;
    }

    // The quads of a drawing, and those that stand at widget Key's place
    // (moved by DY) with its size.
    std::vector<StyleKit::FQuad> Quads(UPellWindow* Window)
    {
        Glyphs();
        Window->Draw(Canvas.get());
        std::vector<StyleKit::FQuad> Out;
        for (const FCanvas::FBatch& Batch : Canvas->GetPendingBatches())
            for (size_t I = 0; I + 3 < Batch.Vertices.size(); I += 4)
            {
                float MinX = 1e9f, MinY = 1e9f, MaxX = -1e9f, MaxY = -1e9f;
                for (size_t J = I; J < I + 4; ++J)
                {
                    MinX = std::min(MinX, Batch.Vertices[J].Position.X);
                    MinY = std::min(MinY, Batch.Vertices[J].Position.Y);
                    MaxX = std::max(MaxX, Batch.Vertices[J].Position.X);
                    MaxY = std::max(MaxY, Batch.Vertices[J].Position.Y);
                }
                Out.push_back({Batch.Texture, MinX, MinY, MaxX - MinX, MaxY - MinY});
            }
        Glyphs();
        return Out;
    }
    static std::vector<StyleKit::FQuad> At(const std::vector<StyleKit::FQuad>& Quads,
                                           UDaxMenuPartyPanel* Panel, int32 Key, float DY = 0.0f)
    {
        std::vector<StyleKit::FQuad> Out;
        const UUIObject* Widget = Panel->FindChildWidget(Key);
        if (!Widget)
            return Out;
        const FVector2D P = Panel->GetWidgetPosition(Key);
        for (const StyleKit::FQuad& Q : Quads)
            if (std::fabs(Q.X - P.X) < 0.5f && std::fabs(Q.Y - (P.Y + DY)) < 0.5f &&
                std::fabs(Q.W - Widget->Size.X) < 0.5f && std::fabs(Q.H - Widget->Size.Y) < 0.5f)
                Out.push_back(Q);
        return Out;
    }
    // The characters drawn inside widget Key's box (moved by DY).
    static std::u16string TextIn(const std::vector<FDrawnGlyph>& Tiles, UDaxMenuPartyPanel* Panel, int32 Key,
                                 float DY = 0.0f)
    {
        std::u16string Out;
        const UUIObject* Widget = Panel->FindChildWidget(Key);
        if (!Widget)
            return Out;
        const FVector2D P = Panel->GetWidgetPosition(Key);
        for (const FDrawnGlyph& G : Tiles)
            if (G.Char >= u'0' && G.Char <= u'z' && G.X >= P.X - 0.5f &&
                G.X + G.W <= P.X + Widget->Size.X + 0.5f && G.Y >= P.Y + DY - 0.5f &&
                G.Y + G.H <= P.Y + DY + Widget->Size.Y + 0.5f)
                Out += G.Char;
        return Out;
    }
    static const FTexture* Resource(UTexture2D* Texture) { return Texture ? Texture->Resource : nullptr; }

    UDaxMenuPartyUnitInfoBigCtrl* Big = nullptr;
    UDaxMenuPartyUnitInfoBigPanelStyleChange* Style = nullptr;
    UDaxMenuPartyUnitInfoBigPanelUnitClass* Class = nullptr;
    UDaxMenuPartyUnitInfoBigPanelUnitTxt* Txt = nullptr;
    std::array<UTexture2D*, DAXPARTYSLOT_SKILL_ICONS> Icons{};
    UTexture2D* OwnIcon = nullptr;
    FDaxMenuInfoLinks SavedInfoLinks;
    std::vector<FVector2D> CursorPoints;
    std::vector<UObject*> KeptObjects;
};
