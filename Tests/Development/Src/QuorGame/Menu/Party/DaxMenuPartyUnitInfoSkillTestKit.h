// The tests of the large unit-info screen's skill list and skill tabs: the
// party kit with the party scenes of the content, the large controller
// opened by the manager in its skill state, the two panels (the
// controller's, or made as it makes them), skill tabs set by the test over
// a small action sheet (names, sub-categories, icons), the "icon_skill"
// table with small icon textures, and the shared cursor's requests
// recorded.
#pragma once

#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoPanels.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigPanelSkillList.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigPanelSkillTab.h"
#include "Development/Src/QuorGame/Window/PellMenuData.h"
#include "Development/Src/QuorGame/Window/PellMessageResources.h"
#include "Platform/Engine/Texture2D.h"
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyTestKit.h"

#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace SkillKit
{
inline constexpr const TCHAR* ICONS = TEXT("MENU_9100_00_INTER");
// battle_action_data: word row, icon, sub-category, equipment category.
inline constexpr int32 ACTION_ROW_BYTES = 164;
inline constexpr int32 ACTION_ICON_AT = 8, ACTION_SUB_AT = 12, ACTION_EQ_AT = 14;
inline constexpr int32 SUB_ROW_BYTES = 12, EQ_ROW_BYTES = 4;

// "icon_skill": id 1 "ic_one", id 2 "ic_two" then "ic_dup" (the first row
// counts), id 5 "ic_gone" (no texture), id 6 a row without a name.
struct FIconRow
{
    const TCHAR* Id;
    const TCHAR* Texture;
};
inline constexpr FIconRow IconRows[] = {{TEXT("1"), TEXT("ic_one")},
                                        {TEXT("2"), TEXT("ic_two")},
                                        {TEXT("2"), TEXT("ic_dup")},
                                        {TEXT("5"), TEXT("ic_gone")},
                                        {TEXT("6"), TEXT("")}};
inline constexpr const TCHAR* IconTextures[] = {TEXT("ic_one"), TEXT("ic_two"), TEXT("ic_dup")};

// One sub-category row: name (empty: its word link is -1) and icon id.
struct FSub
{
    std::u16string Name;
    uint8 Icon = 0;
};
// One action row: name (empty: word link -1), own icon, sub-category and
// equipment category links.
struct FAction
{
    std::u16string Name;
    uint8 Icon = 0;
    int16 Sub = -1;
    int16 Eq = -1;
};
// One skill of a group in a test's tab: the action and its mark.
struct FSkill
{
    int32 Action = 0;
    int32 Marked = 0;
};
struct FGroup
{
    int32 Category = 0;
    int32 Kind = 1;
    std::vector<FSkill> Skills;
    uint32 Open = 1;
};
} // namespace SkillKit

class FDaxPartySkillTest : public FDaxPartyTest
{
protected:
    void SetUp() override
    {
        for (UClass* C :
             {UDaxMenuPartyUnitInfoBigPanelSkillList::StaticClass(),
              UDaxMenuPartyUnitInfoBigPanelSkillTab::StaticClass(), UDaxMenuInfoPanelCursor::StaticClass()})
            ASSERT_NE(C, nullptr);
        // The table is read when the menu manager prepares its resident data.
        UPackage* Func = CreatePackage(TEXT("RES_FUNC_DAT") + Pell_CurrentLanguageSuffix());
        UPellMenuData* Table = FindObject<UPellMenuData>(Func, TEXT("icon_skill"));
        if (!Table)
            Table =
                ConstructObject<UPellMenuData>(UPellMenuData::StaticClass(), Func, FName(TEXT("icon_skill")));
        Table->Clear();
        for (int32 R = 0; R < int32(std::size(SkillKit::IconRows)); ++R)
        {
            Table->SetCell(R, 1, SkillKit::IconRows[R].Id);
            Table->SetCell(R, 3, SkillKit::IconRows[R].Texture);
        }
        FDaxPartyTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        ImportContentScenes(TEXT("MENU_0040_00"), "MENU_0040_00_JA.t3d", true);
        ASSERT_FALSE(HasFatalFailure());
        SavedInfoLinks = DaxMenuInfo_GetLinks();
        DaxMenuInfo_GetLinks().CursorPlaceAt = [this](UPellWindow*, float X, float Y)
        { CursorPoints.push_back(FVector2D(X, Y)); };
        for (const TCHAR* Name : SkillKit::IconTextures)
            Icons[std::u16string(Name)] = Texture(SkillKit::ICONS, Name);
        GroupEnd = Texture(SkillKit::ICONS, TEXT("me1v_list_open02a"));
        for (int32 I = 0; I < DAXPARTYBIG_SKILL_TABS; ++I)
            TabIcons[size_t(I)] = Texture(FString(TEXT("MENU_9100_01")) + Pell_CurrentLanguageSuffix(),
                                          DaxSkillTab_IconName(I));
        Words();
    }
    void TearDown() override
    {
        DaxMenuInfo_GetLinks() = SavedInfoLinks;
        for (UObject* Kept : KeptObjects)
            Kept->RemoveFromRoot();
        FDaxPartyTest::TearDown();
    }

    // The words the panels show (each sheet set whole).
    void Words()
    {
        SheetRows(QuorPlanSheet::word_menu_misc,
                  {{TEXT("unknown"), FCodes().Text(u"?").Close()},
                   {TEXT("unitinfo_skill_none"), FCodes().Text(u"none").Close()}});
        SheetRows(QuorPlanSheet::word_menu_command,
                  {{TEXT("item_category_all"), FCodes().Text(u"all").Close()},
                   {TEXT("skill_category_arts"), FCodes().Text(u"arts").Close()},
                   {TEXT("skill_category_magic"), FCodes().Text(u"magic").Close()},
                   {TEXT("skill_category_item"), FCodes().Text(u"item").Close()},
                   {TEXT("skill_category_extra"), FCodes().Text(u"extra").Close()},
                   {TEXT("ks_ptm_skill_mark_on"), FCodes().Text(u"markon").Close()},
                   {TEXT("ks_ptm_skill_mark_off"), FCodes().Text(u"markoff").Close()}});
    }

    // A 4 x 4 white texture of the package, kept.
    UTexture2D* Texture(const FString& Package, const TCHAR* Name)
    {
        auto* Made =
            ConstructObject<UTexture2D>(UTexture2D::StaticClass(), CreatePackage(Package), FName(Name));
        Made->Init(4, 4, TArray<uint8>(size_t(4 * 4 * 4), 255), false);
        Made->UpdateResource();
        Made->AddToRoot();
        KeptObjects.push_back(Made);
        return Made;
    }

    int32 AddText(const std::u16string& Text)
    {
        const FPellCodes Codes = FCodes().Text(Text).Close();
        return Sheets.AddString(std::string_view(reinterpret_cast<const char*>(Codes.data()), Codes.size()));
    }
    // The sub-category, equipment-category and action sheets with their
    // word sheets: row i of each named by word row i (-1 for an empty name).
    // Equipment-category rows of EqRowBytes bytes (the sheet's own 4 hold no
    // byte 4) with their icons at byte 4 where the rows reach it.
    void SetSheets(const std::vector<SkillKit::FSub>& Subs, const std::vector<SkillKit::FAction>& Actions,
                   const std::vector<uint8>& EqIcons = {}, int32 EqRowBytes = SkillKit::EQ_ROW_BYTES)
    {
        using namespace SkillKit;
        Sheets.SetRows(QuorPlanSheet::battle_act_category_sub, SUB_ROW_BYTES, int32(Subs.size()));
        Sheets.SetRows(QuorPlanSheet::word_battle_act_category_sub, 4, int32(Subs.size()));
        for (int32 I = 0; I < int32(Subs.size()); ++I)
        {
            const FSub& S = Subs[size_t(I)];
            Sheets.Poke<int16>(QuorPlanSheet::battle_act_category_sub, I, 0,
                               S.Name.empty() ? int16(-1) : int16(I));
            Sheets.Poke<uint8>(QuorPlanSheet::battle_act_category_sub, I, 4, S.Icon);
            if (!S.Name.empty())
                Sheets.Poke<int32>(QuorPlanSheet::word_battle_act_category_sub, I, 0, AddText(S.Name));
        }
        Sheets.SetRows(QuorPlanSheet::battle_act_category_eq, EqRowBytes, int32(EqIcons.size()));
        for (int32 I = 0; I < int32(EqIcons.size()) && EqRowBytes > 4; ++I)
            Sheets.Poke<uint8>(QuorPlanSheet::battle_act_category_eq, I, 4, EqIcons[size_t(I)]);
        Sheets.SetRows(QuorPlanSheet::battle_action_data, ACTION_ROW_BYTES, int32(Actions.size()));
        Sheets.SetRows(QuorPlanSheet::word_battle_action, 4, int32(Actions.size()));
        for (int32 I = 0; I < int32(Actions.size()); ++I)
        {
            const FAction& A = Actions[size_t(I)];
            Sheets.Poke<int16>(QuorPlanSheet::battle_action_data, I, 0,
                               A.Name.empty() ? int16(-1) : int16(I));
            Sheets.Poke<uint8>(QuorPlanSheet::battle_action_data, I, ACTION_ICON_AT, A.Icon);
            Sheets.Poke<int16>(QuorPlanSheet::battle_action_data, I, ACTION_SUB_AT, A.Sub);
            Sheets.Poke<int16>(QuorPlanSheet::battle_action_data, I, ACTION_EQ_AT, A.Eq);
            if (!A.Name.empty())
                Sheets.Poke<int32>(QuorPlanSheet::word_battle_action, I, 0, AddText(A.Name));
        }
    }

    // Tab Tab of the controller from the groups; its row total counted as
    // the controller counts it.
    void SetTab(int32 Tab, const std::vector<SkillKit::FGroup>& Groups)
    {
        FDaxBigSkillTab Out;
        for (const SkillKit::FGroup& G : Groups)
        {
            FDaxBigSkillGroup Group;
            Group.Category = G.Category;
            Group.TabKind = G.Kind;
            Group.OpenFlag = G.Open;
            for (const SkillKit::FSkill& S : G.Skills)
            {
                FDaxBigSkillEntry Entry;
                Entry.Action = S.Action;
                Entry.Marked = S.Marked;
                Group.Skills.push_back(Entry);
                Group.MarkedCount += S.Marked & 1;
            }
            Out.LineCount += 1 + ((G.Open & 1) ? int32(G.Skills.size()) : 0);
            Out.Groups.push_back(Group);
        }
        Big->m_SkillLists[size_t(Tab)] = Out;
        ++Big->m_ListVersion;
    }

    // The large controller opened by the manager in its skill state on unit
    // 0, and the two panels open; false when any is missing.
    bool OpenSkills()
    {
        Party->SetUnitInfoBigOpen(1);
        Big = Party->GetUnitInfoBigCtrl();
        if (!Big)
            return false;
        Big->CurrentState = Big->RequestedState = DAXPARTYBIG_STATE_SKILL;
        Big->m_UnitIndices = {0, 1};
        Big->m_LockedFlags = {0, 0};
        UDaxMenuPartyUnitInfoBigCtrl::CurrentPosition = 0;
        List = Big->FindBigPanel<UDaxMenuPartyUnitInfoBigPanelSkillList>(DAXPARTYBIG_PANEL_SKILL_LIST);
        Tab = Big->FindBigPanel<UDaxMenuPartyUnitInfoBigPanelSkillTab>(DAXPARTYBIG_PANEL_SKILL_TAB);
        if (!List)
            List = MakePanel<UDaxMenuPartyUnitInfoBigPanelSkillList>();
        if (!Tab)
            Tab = MakePanel<UDaxMenuPartyUnitInfoBigPanelSkillTab>();
        if (!List || !Tab)
            return false;
        List->Show();
        Tab->Show();
        for (int32 I = 0;
             I < 200 && (List->GetState() != PELLWINDOW_OPEN || Tab->GetState() != PELLWINDOW_OPEN); ++I)
            Frame();
        Big->CurrentState = Big->RequestedState = DAXPARTYBIG_STATE_SKILL;
        return List->GetState() == PELLWINDOW_OPEN && Tab->GetState() == PELLWINDOW_OPEN;
    }
    template <class T> T* MakePanel()
    {
        const int32 Id = Windows->CreateWindow(T::StaticClass());
        T* Panel = Windows->FindWindow<T>(Id);
        if (Panel)
            Panel->BindAnimations();
        return Panel;
    }
    // The tab, cursor, flags and state the panels read.
    void Choose(int32 Category, int32 Cursor, uint32 Flags = 0, uint8 State = DAXPARTYBIG_STATE_SKILL)
    {
        Big->m_SkillCategory = Category;
        Big->m_SkillCursor = Cursor;
        Big->m_Flags = Flags;
        Big->CurrentState = Big->RequestedState = State;
    }

    // One image or glyph tile of a drawing with its texture.
    struct FTile
    {
        float X = 0, Y = 0, W = 0, H = 0;
        FLinearColor Color;
        const FTexture* Texture = nullptr;
    };
    // The tiles of one panel drawn alone.
    std::vector<FTile> TilesOf(UPellWindow* Window)
    {
        Glyphs();
        Window->Draw(Canvas.get());
        std::vector<FTile> Out;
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
                Out.push_back({MinX, MinY, MaxX - MinX, MaxY - MinY, Batch.Vertices[I].Color, Batch.Texture});
            }
        Glyphs();
        return Out;
    }
    // The tiles that stand at widget Key's place (moved down by OffsetY)
    // with its size.
    std::vector<FTile> At(const std::vector<FTile>& Tiles, UDaxMenuPartyPanel* Panel, int32 Key,
                          float OffsetY = 0.0f)
    {
        std::vector<FTile> Out;
        const UUIObject* Widget = Panel->FindChildWidget(Key);
        if (!Widget)
            return Out;
        const FVector2D Place = Panel->GetWidgetPosition(Key);
        for (const FTile& Tile : Tiles)
            if (std::fabs(Tile.X - Place.X) < 0.5f && std::fabs(Tile.Y - (Place.Y + OffsetY)) < 0.5f &&
                std::fabs(Tile.W - Widget->Size.X) < 0.5f && std::fabs(Tile.H - Widget->Size.Y) < 0.5f)
                Out.push_back(Tile);
        return Out;
    }
    // The red of each character drawn (the last one of that character).
    static std::map<char16_t, float> Reds(const std::vector<FDrawnGlyph>& Tiles)
    {
        std::map<char16_t, float> Out;
        for (const FDrawnGlyph& Tile : Tiles)
            if (Tile.Char >= u'0' && Tile.Char <= u'z')
                Out[Tile.Char] = Tile.Color.R;
        return Out;
    }
    const FTexture* IconResource(const char16_t* Name) { return Icons.at(Name)->Resource; }

    UDaxMenuPartyUnitInfoBigCtrl* Big = nullptr;
    UDaxMenuPartyUnitInfoBigPanelSkillList* List = nullptr;
    UDaxMenuPartyUnitInfoBigPanelSkillTab* Tab = nullptr;
    std::map<std::u16string, UTexture2D*> Icons;
    UTexture2D* GroupEnd = nullptr;
    std::array<UTexture2D*, DAXPARTYBIG_SKILL_TABS> TabIcons{};
    FDaxMenuInfoLinks SavedInfoLinks;
    std::vector<FVector2D> CursorPoints;
    std::vector<UObject*> KeptObjects;
};
