// The tests of the goods screen's item list, tab and count panels: the
// party kit with the party scenes of the content, a goods controller that
// only holds its fields (the test sets them; its tick does nothing), item
// lists the test gives, the words the panels show in plain letters, small
// textures for the tab and item icons and the digit strip, and what one
// panel draws read back as tiles, numbers and text.
#pragma once

#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoPanelEffects.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyGoodsPanelItemList.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyGoodsPanelItemTab.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyGoodsPanelNum.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyItemLists.h"
#include "Development/Src/QuorGame/Window/PellMessageResources.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyTestKit.h"
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyTileTestKit.h"

#include <cmath>
#include <map>
#include <string>
#include <vector>

// The goods controller with the frame's Init alone (its scene 35) and no
// state machine: the panels read the fields the test sets.
class UDaxGoodsListTestCtrl : public UDaxMenuPartyGoodsCtrl
{
    DECLARE_CLASS(UDaxGoodsListTestCtrl, UDaxMenuPartyGoodsCtrl, CLASS_Transient, QuorGame)
public:
    void Init() override { UDaxMenuPartyScreenCtrl::Init(); }
    void Tick(float) override {}
};

namespace GoodsListKit
{
// The package of the test's item icons.
inline constexpr const TCHAR* ICONS = TEXT("GOODS_TEST_ICONS");
// Layout of the content's list: rows 44 apart from y 16 below the root, nine
// visible, the band's end 470 - 20.
inline constexpr float PITCH = 44.0f, LIST_Y = 16.0f, BAND_END = 450.0f;
inline constexpr int32 VISIBLE = 9;
// Tab cells 38 wide.
inline constexpr float CELL = 38.0f;

// One drawn quad: place, colour, and its texture or material with its cell.
using FTile = PartyTiles::FTile;

// An entry of a sub-list; Icon names a texture of ICONS (null: none).
inline FDaxPartyItemEntry Item(const char16_t* Name, int32 Count = 1, bool bMark = false,
                               const TCHAR* Icon = nullptr)
{
    FDaxPartyItemEntry Entry;
    Entry.ItemId = 1;
    Entry.Count = Count;
    Entry.bListTop = bMark;
    if (Name && *Name)
        Entry.NameText = FCodes().Text(Name).Close();
    if (Icon)
    {
        Entry.IconPackage = ICONS;
        Entry.IconName = Icon;
    }
    return Entry;
}
} // namespace GoodsListKit

class FDaxGoodsListTest : public FDaxPartyTest
{
protected:
    void SetUp() override
    {
        for (UClass* C : {UDaxGoodsListTestCtrl::StaticClass(), UDaxMenuPartyGoodsPanelItemList::StaticClass(),
                          UDaxMenuPartyGoodsPanelItemTab::StaticClass(), UDaxMenuPartyGoodsPanelNum::StaticClass()})
            ASSERT_NE(C, nullptr);
        FDaxPartyTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        ImportContentScenes(TEXT("MENU_0040_00"), "MENU_0040_00_JA.t3d", true);
        ASSERT_FALSE(HasFatalFailure());
        SavedInfoLinks = DaxMenuInfo_GetLinks();
        DaxMenuInfo_GetLinks().CursorPlaceAt = [this](UPellWindow*, float X, float Y)
        { CursorPoints.push_back(FVector2D(X, Y)); };
        Words();
        Digits = Stub(TEXT("MENU_BENCH_0"), TEXT("tx_bench_digits"), 64);
        White = Stub(TEXT("MENU_9900_00_INTER"), TEXT("tx_menu_white"), 4);
        MarkImage = Stub(TEXT("MENU_9500_00_INTER"), TEXT("tx_icon_set"), 64);
        BlankTab = Stub(TEXT("MENU_9100_01_JA"), TEXT("me1x_itemtab_blank01a"), 4);
        for (int32 E = 0; E < DAXGOODSTAB_TEXTURES; ++E)
            if (const TCHAR* Name = DaxGoodsTab_IconName(E))
            {
                const FString Package = FString(TEXT("MENU_9100_01")) + Pell_CurrentLanguageSuffix();
                UTexture2D* Made = FindObject<UTexture2D>(CreatePackage(Package), Name);
                TabIcons[E] = Made ? Made : Texture(Package, Name);
            }
        for (const TCHAR* Name : {TEXT("icon_a"), TEXT("icon_b")})
            ItemIcons[Name] = Texture(GoodsListKit::ICONS, Name);

        Party->GoodsCtrlId = Windows->CreateWindow<UDaxGoodsListTestCtrl>();
        Ctrl = Windows->FindWindow<UDaxGoodsListTestCtrl>(Party->GoodsCtrlId);
        ASSERT_NE(Ctrl, nullptr);
        ASSERT_NE(Ctrl->GetUIScene(), nullptr);
        Ctrl->CurrentState = DAXPARTYGOODS_STATE_LIST;
    }
    void TearDown() override
    {
        DaxMenuInfo_GetLinks() = SavedInfoLinks;
        if (Party)
            Party->GoodsCtrlId = -1;
        for (UObject* Kept : KeptObjects)
            Kept->RemoveFromRoot();
        FDaxPartyTest::TearDown();
    }

    // The words the panels show, as plain letters of the test font.
    void Words()
    {
        SheetRows(QuorPlanSheet::word_menu_command,
                  {{TEXT("ks_ptm_item_mark_on"), FCodes().Text(u"ON").Close()},
                   {TEXT("ks_ptm_item_mark_off"), FCodes().Text(u"OFF").Close()},
                   {TEXT("item_category_all"), FCodes().Text(u"all").Close()},
                   {TEXT("weapon_category_blade"), FCodes().Text(u"blade").Close()},
                   {TEXT("weapon_category_breaker"), FCodes().Text(u"breaker").Close()},
                   {TEXT("weapon_category_pole"), FCodes().Text(u"pole").Close()},
                   {TEXT("item_category_shield"), FCodes().Text(u"shield").Close()},
                   {TEXT("item_category_accessary"), FCodes().Text(u"acc").Close()},
                   {TEXT("item_category_dougu_bomb"), FCodes().Text(u"bomb").Close()},
                   {TEXT("item_category_etc"), FCodes().Text(u"etc").Close()},
                   {TEXT("item_category_material_kobutu"), FCodes().Text(u"ore").Close()},
                   {TEXT("item_category_monster"), FCodes().Text(u"mons").Close()},
                   {TEXT("item_category_daiji"), FCodes().Text(u"key").Close()}});
        SheetRows(QuorPlanSheet::word_menu_caption, {{TEXT("shop_shoji_weapon"), FCodes().Text(u"W").Close()},
                                                     {TEXT("shop_shoji_accessary"), FCodes().Text(u"A").Close()},
                                                     {TEXT("ptop_count_slash"), FCodes().Text(u"/").Close()}});
        SheetRows(QuorPlanSheet::word_menu_misc, {{TEXT("unknown"), FCodes().Text(u"?").Close()},
                                                  {TEXT("goods_list_none"), FCodes().Text(u"none").Close()}});
    }

    // The content scene's stub of a texture given Size x Size white texels.
    UTexture2D* Stub(const TCHAR* Package, const TCHAR* Name, int32 Size)
    {
        UTexture2D* Found = FindObject<UTexture2D>(CreatePackage(Package), Name);
        EXPECT_NE(Found, nullptr) << FString(Name).ToUtf8();
        if (Found)
        {
            Found->Init(Size, Size, TArray<uint8>(size_t(Size * Size * 4), 255), false);
            Found->UpdateResource();
        }
        return Found;
    }
    // A 4 x 4 texture of the package, kept.
    UTexture2D* Texture(const FString& Package, const TCHAR* Name)
    {
        auto* Made = ConstructObject<UTexture2D>(UTexture2D::StaticClass(), CreatePackage(Package), FName(Name));
        Made->Init(4, 4, TArray<uint8>(size_t(4 * 4 * 4), 255), false);
        Made->UpdateResource();
        Made->AddToRoot();
        KeptObjects.push_back(Made);
        return Made;
    }

    // The manager's item lists: per category its sub-lists; the counts per
    // category; the lists' version advanced as a rebuild does.
    void Lists(const std::vector<std::vector<FDaxPartyItemList>>& Groups, const std::vector<int32>& Counts = {})
    {
        Party->ItemLists.assign(size_t(DAXPARTYITEM_GROUPS), FDaxPartyItemGroup());
        for (size_t G = 0; G < Groups.size() && G < size_t(DAXPARTYITEM_GROUPS); ++G)
            Party->ItemLists[G] = Groups[G];
        Party->ItemCounts.assign(size_t(DAXPARTYITEM_GROUPS), 0);
        for (size_t G = 0; G < Counts.size() && G < size_t(DAXPARTYITEM_GROUPS); ++G)
            Party->ItemCounts[G] = Counts[G];
        ++Party->ItemListVersion;
    }
    // Category Category holding one sub-list of these entries (the others
    // with SubLists - 1 empty ones before it).
    void OneList(int32 Category, const FDaxPartyItemList& Entries, int32 SubList = 0)
    {
        auto Groups = std::vector<std::vector<FDaxPartyItemList>>(size_t(DAXPARTYITEM_GROUPS));
        Groups[size_t(Category)].resize(size_t(SubList) + 1);
        Groups[size_t(Category)][size_t(SubList)] = Entries;
        Lists(Groups);
        Ctrl->m_Category = Category;
        Ctrl->m_SubList = SubList;
    }

    // A panel made as the controller makes it, its animations bound and run
    // until it is open.
    template <class T> T* Make()
    {
        T* Panel = Windows->FindWindow<T>(Windows->CreateWindow<T>());
        EXPECT_NE(Panel, nullptr);
        if (!Panel)
            return nullptr;
        Panel->StartPanel();
        UntilOpen(Panel);
        return Panel;
    }

    // What Window draws alone on a fresh canvas.
    std::vector<GoodsListKit::FTile> Draw(UPellWindow* Window)
    {
        Canvas = std::make_unique<FCanvas>(&Target);
        Window->Draw(Canvas.get());
        std::vector<GoodsListKit::FTile> Out = PartyTiles::TilesOf(*Canvas);
        Canvas = std::make_unique<FCanvas>(&Target);
        return Out;
    }
    // The numbers among the tiles: runs of digit cells side by side (the
    // strip's 4 x 4 cells).
    std::vector<int32> Numbers(const std::vector<GoodsListKit::FTile>& Tiles) const
    {
        std::vector<int32> Out;
        float NextX = -1e9f, AtY = -1e9f;
        for (const GoodsListKit::FTile& T : Tiles)
        {
            if (T.Texture != Digits->Resource)
                continue;
            const int32 Digit = int32(std::lround(T.V * 4.0f)) * 4 + int32(std::lround(T.U * 4.0f));
            if (Out.empty() || std::fabs(T.X - NextX) > 0.5f || std::fabs(T.Y - AtY) > 0.5f)
                Out.push_back(0);
            Out.back() = Out.back() * 10 + Digit;
            NextX = T.X + T.W;
            AtY = T.Y;
        }
        return Out;
    }
    // The text among the tiles (the test font's glyphs: no texture of the
    // test's own); words apart where the next glyph does not follow ("|").
    std::u16string Text(const std::vector<GoodsListKit::FTile>& Tiles) const
    {
        std::u16string Out;
        float NextX = -1e9f, AtY = -1e9f;
        for (const GoodsListKit::FTile& T : Tiles)
        {
            if (!IsGlyph(T))
                continue;
            if (!Out.empty() && (std::fabs(T.Y - AtY) > 0.5f || T.X + 0.5f < NextX || T.X > NextX + 12.0f))
                Out.push_back(u'|');
            Out.push_back(TCHAR(std::lround(T.U * 256.0f)));
            NextX = T.X + T.W;
            AtY = T.Y;
        }
        return Out;
    }
    bool IsGlyph(const GoodsListKit::FTile& T) const
    {
        if (!T.Texture || T.Texture == Digits->Resource || T.Texture == White->Resource ||
            T.Texture == MarkImage->Resource || T.Texture == BlankTab->Resource)
            return false;
        for (const auto& [Entry, Icon] : TabIcons)
            if (Icon && T.Texture == Icon->Resource)
                return false;
        for (const auto& [Name, Icon] : ItemIcons)
            if (T.Texture == Icon->Resource)
                return false;
        return true;
    }
    // The tiles of one texture.
    static std::vector<GoodsListKit::FTile> Of(const std::vector<GoodsListKit::FTile>& Tiles, const UTexture2D* With)
    {
        std::vector<GoodsListKit::FTile> Out;
        for (const GoodsListKit::FTile& T : Tiles)
            if (With && T.Texture == With->Resource)
                Out.push_back(T);
        return Out;
    }
    // The tab entry whose texture a tile shows; -1 for none.
    int32 TabEntry(const GoodsListKit::FTile& T) const
    {
        for (const auto& [Entry, Icon] : TabIcons)
            if (Icon && T.Texture == Icon->Resource)
                return Entry;
        return -1;
    }

    UDaxGoodsListTestCtrl* Ctrl = nullptr;
    UTexture2D* Digits = nullptr;
    UTexture2D* White = nullptr;
    UTexture2D* MarkImage = nullptr;
    UTexture2D* BlankTab = nullptr;
    std::map<int32, UTexture2D*> TabIcons;
    std::map<std::u16string, UTexture2D*> ItemIcons;
    std::vector<FVector2D> CursorPoints;
    std::vector<UObject*> KeptObjects;
    FDaxMenuInfoLinks SavedInfoLinks;
};
