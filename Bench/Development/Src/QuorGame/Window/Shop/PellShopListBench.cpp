// One frame of the shop's goods list in sell mode with 40 rows: the shop
// menu made over the content's shop scenes, its list window holding the
// party's 40 stacks (equipment, tools, materials and monster parts), ticked
// and drawn; against a plain loop that submits the tiles that frame left,
// one call each. Both flush to the counting backend, so neither pays for a
// real device.
#include "Bench/Development/Src/QuorGame/Window/Battle/PellBattleBenchScene.h"
#include "Development/Src/QuorGame/Window/PellFontManager.h"
#include "Development/Src/QuorGame/Window/PellPauseMenu.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopListWindow.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopMenuController.h"

#include <string>
#include <string_view>

IMPLEMENT_CLASS(APellTestPauseController)

namespace
{
constexpr float FrameSeconds = 1.0f / 30.0f;
constexpr int32 OpenFrames = 60; // the list opens and its pointer settles
constexpr int32 Rows = 40;
constexpr int32 ShopRowBytes = 72;

// The game tree's JA font in every font slot, as the game's windows draw.
TArray<UFont*>& JaFontSlots()
{
    static TArray<UFont*> Slots;
    return Slots;
}
const TArray<UFont*>* JaFontSlotSource()
{
    return &JaFontSlots();
}

class FSellListScene : public FPellBattleBenchScene
{
public:
    UPellShopMenu* Shop = nullptr;
    UPellShopListWindow* List = nullptr;

    FSellListScene()
    {
        UPellShopMenu::StaticClass();
        UPellShopListWindow::StaticClass();
        UPellSubMenuMask::StaticClass();
        Start([this] { MakeShop(); });
    }
    ~FSellListScene() override
    {
        if (Shop)
            Menu->ReleaseShopMenu();
        PellFontManager::SetFontSlotSource(nullptr);
        JaFontSlots().clear();
    }

    void Tick(float Seconds) override { List->Tick(Seconds); }
    void Draw(FCanvas& Canvas) override { List->Draw(&Canvas); }

private:
    void MakeShop()
    {
        UseGameTree();
        ImportContentScenes(TEXT("MENU_0050_00"), "MENU_0050_00_JA.t3d", true);
        UFont* Font = UFont::Load(TEXT("QUOR_FONT_00_JA"), TEXT("sy_fo_tukudb_18_04"));
        if (!Font)
        {
            Error = "the game tree has no JA font (FontContent)";
            return;
        }
        Font->InitTextures();
        JaFontSlots() = {Font, Font, Font, Font, Font};
        PellFontManager::SetFontSlotSource(&JaFontSlotSource);
        // The keeper's lines and the shop's row, as the shop menu reads them.
        const int32 Talk = QuorPlanSheet::msg_shop_talk_help;
        Sheets.SetRows(Talk, 4, ShopRowBytes);
        const FPellCodes Line = PellMessage_FromString(u"いらっしゃい");
        for (int32 Row = 0; Row < ShopRowBytes; ++Row)
            Sheets.Poke<int32>(Talk, Row, 0,
                               Sheets.AddString(std::string_view(reinterpret_cast<const char*>(Line.data()),
                                                                 Line.size())));
        SheetRows(QuorPlanSheet::word_character, {{TEXT("c0"), PellMessage_FromString(u"ドルン")}});
        const int32 ShopSheet = QuorPlanSheet::outlet_shop_ctrl_general;
        Sheets.SetRows(ShopSheet, ShopRowBytes, 1);
        Set->Sheets[size_t(ShopSheet)].Labels[0] = FName(TEXT("SHOP_TST_01"));
        Sheets.SetRows(QuorPlanSheet::t_party_common, 64, 1);
        Sheets.SetRows(QuorPlanSheet::t_system_work, 128, 1);
        Sheets.Poke<int32>(QuorPlanSheet::t_party_common, 0, 0, 5000);
        Sheets.Poke<int32>(QuorPlanSheet::t_party_common, 0, 12, -1);

        Menu->CreateShopMenu(TEXT("SHOP_TST_01"));
        Shop = PellShop_GetMenu();
        if (!Shop)
        {
            Error = "the menu manager made no shop menu";
            return;
        }
        // The sell list alone, without the top window's flow.
        Shop->CloseTopWindow();
        Shop->CloseListWindow();
        Shop->m_Mode = PELLSHOP_MODE_SELL;
        Shop->m_ListWindowId = Windows->CreateWindow<UPellShopListWindow>();
        List = Shop->GetListWindow();
        if (!List)
        {
            Error = "the shop menu made no list window";
            return;
        }
        static constexpr uint8 Kinds[] = {PELLSHOP_KIND_WEAPON, PELLSHOP_KIND_SHIELD, PELLSHOP_KIND_ACCESSORY,
                                          PELLSHOP_KIND_TOOL,   PELLSHOP_KIND_MATERIAL, PELLSHOP_KIND_MONSTER};
        static const char16_t* const Names[] = {u"ロングソード", u"バックラー", u"銀の指輪",
                                                u"ポーション",   u"獣の牙",     u"竜のうろこ"};
        TArray<FPellShopListEntry> Entries;
        for (int32 Row = 0; Row < Rows; ++Row)
        {
            FPellShopListEntry Entry;
            const size_t K = size_t(Row) % std::size(Kinds);
            Entry.Kind = Kinds[K];
            Entry.Name = PellMessage_FromString(Names[K]);
            Entry.Price = 10 + 37 * Row;
            Entry.Count = 1 + Row % 9;
            Entry.ItemKey = (137 << 16) | Row;
            Entry.GoodsRef = (QuorPlanSheet::t_party_item << 16) | Row;
            Entry.Order = Row;
            Entries.push_back(Entry);
        }
        List->m_ShopMode = PELLSHOP_MODE_SELL;
        List->m_AllEntries = Entries;
        List->m_ShownEntries = Entries;
        List->ItemCount = Rows;
        List->SetColor(1.0f, 1.0f, 1.0f, 1.0f); // no layers bound: the colour stays
        List->SetState(PELLWINDOW_OPENING);
        for (int32 I = 0; I < OpenFrames; ++I)
            Tick(FrameSeconds);
        if (List->GetState() != PELLWINDOW_OPEN)
            Error = "the sell list did not open";
    }
};

FSellListScene& Scene()
{
    static FSellListScene S;
    return S;
}

void BM_SellListFrame(benchmark::State& State)
{
    PellBattleBench_Frame(State, Scene());
}
BENCHMARK(BM_SellListFrame)->Unit(benchmark::kMicrosecond);

void BM_PlainTileLoop(benchmark::State& State)
{
    PellBattleBench_PlainTiles(State, Scene());
}
BENCHMARK(BM_PlainTileLoop)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return PellBattleBench_Main(argc, argv, "BM_SellListFrame", "sell list of 40 rows", Scene);
}
