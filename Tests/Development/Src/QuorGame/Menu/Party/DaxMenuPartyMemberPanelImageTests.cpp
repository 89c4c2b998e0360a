// The member screen as the player sees it: the union columns, the free
// units' row and the count box over the content's scene 36, drawn headless
// at half the layout's size with the JA font of the built game tree.
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyImageTestKit.h"
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyMemberPanelTestKit.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

using MemberPanelKit::FUnion;

namespace
{
struct FShotContent : FPellBattleImageTest
{
    using FPellBattleImageTest::FillNamed;
    using FPellBattleImageTest::LoadBenchDigits;
    using FPellBattleImageTest::LoadPicture;
    void TestBody() override {}
};

class FDaxMemberScreenImageTest : public PartyShots::TPartyImageTest<FDaxMemberPanelTest>
{
protected:
    // The menu materials of the content over flat textures, but for the ones
    // the menu manager has made already.
    void BeforeScenes() override
    {
        FShotContent::FillNamed(TEXT("MENU_9500_00_INTER"), TEXT("tx_window_back"),
                                FColor(255, 255, 255, 230));
        std::ifstream In(std::string(VDK_SOURCE_DIR) + "/Content/Menu/MENU_9500_00_INTER.t3d",
                         std::ios::binary);
        ASSERT_TRUE(In);
        std::stringstream Read;
        Read << In.rdbuf();
        UPackage* Package = CreatePackage(TEXT("MENU_9500_00_INTER"));
        std::string Kept, Line, Block;
        bool bSkip = false;
        int32 Depth = 0;
        std::istringstream Lines(Read.str());
        while (std::getline(Lines, Line))
        {
            const size_t Name = Line.find(" Name=");
            if (Depth == 0 && Line.rfind("Begin Object", 0) == 0 && Name != std::string::npos)
            {
                const FString Named = FString::FromUtf8(Line.substr(Name + 6));
                bSkip = FindObject<UObject>(Package, *Named) != nullptr;
            }
            if (Line.find("Begin Object") != std::string::npos)
                ++Depth;
            if (!bSkip)
                Kept += Line + "\n";
            if (Line.find("End Object") != std::string::npos && --Depth == 0)
                bSkip = false;
        }
        TArray<UObject*> Objects;
        FString Error;
        ASSERT_TRUE(ImportObjectsText(FString::FromUtf8(Kept), Package, Objects, Error)) << Error.ToUtf8();
        for (UObject* Object : Objects)
            Object->PostLoad();
        // The plates' instance, when made before, drawn as the content has it.
        auto* Tile = FindObject<UMaterialInterface>(Package, TEXT("M_MenuTile"));
        auto* Back = FindObject<UMaterialInstanceConstant>(Package, TEXT("mi_window_back"));
        if (Tile && Back && !Back->Parent)
        {
            Back->SetParent(Tile);
            Back->SetTextureParameterValue(FName(TEXT("Texture")),
                                           FindObject<UTexture2D>(Package, TEXT("tx_window_back")));
            Back->PostLoad();
        }
    }
    // The words as the content has them.
    bool UseContent()
    {
        if (!UseTree())
            return false;
        // The digits and a face of the content.
        FShotContent::LoadBenchDigits();
        FShotContent::LoadPicture(TEXT("MENU_9400_00_INTER"), TEXT("tx_face_pc00"));
        SheetRows(QuorPlanSheet::word_menu_command,
                  {{TEXT("ks_sort_reserve"), FCodes().Text(u"並べ替え").End()}});
        SheetRows(QuorPlanSheet::word_menu_caption,
                  {{TEXT("ptop_count_union"), FCodes().Text(u"ユニオン").End()},
                   {TEXT("ptop_count_leader"), FCodes().Text(u"リーダー").End()},
                   {TEXT("ptop_count_unit"), FCodes().Text(u"ユニット").End()},
                   {TEXT("ptop_count_slash"), FCodes().Text(u"／").End()},
                   {TEXT("ptop_count_kumi"), FCodes().Text(u"組").End()},
                   {TEXT("ptop_count_nin"), FCodes().Text(u"人").End()},
                   {TEXT("pmem_reserve_caption"), FCodes().Text(u"待機中のリーダー").End()},
                   {TEXT("pmem_reserve_none"), FCodes().Text(u"待機中のリーダーはいません").End()},
                   {TEXT("pmem_slot_empty"), FCodes().Text(u"－空き－").End()}});
        SheetRows(QuorPlanSheet::word_menu_misc, {{TEXT("guest"), FCodes().Text(u"援軍").End()}});
        return !HasFailure();
    }
};

TEST_F(FDaxMemberScreenImageTest, FourUnionsAGuestAndSixFreeUnitsWithTheCursorInTheSecondUnion)
{
    FImageTestContext Context(PartyShots::GShotWidth, PartyShots::GShotHeight);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    if (!UseContent())
        return;
    // Units 0-8 in four unions (the last a guest union), 9-14 free.
    Lay(15,
        {{0, {0, 1, 2, -1, -1}}, {0, {3, 4, -1, -1, -1}}, {0, {5, 6, 7, -1, -1}}, {1, {8, -1, -1, -1, -1}}});
    TopInfoKit::SystemWork(Sheets, 1, 8, 5);
    PartyData_SystemWork()->km_party_unit_max = decltype(PartyData_SystemWork()->km_party_unit_max)(30);
    Ctrl->m_UnionList = {0, 1, 2, 3};
    Ctrl->m_FreeList = {9, 10, 11, 12, 13, 14};
    Ctrl->m_CursorArea = DAXPARTYMEMBER_AREA_UNIONS;
    Ctrl->m_UnionCursor = 1;
    Ctrl->m_MemberSlot = 1;
    // The union type colours: ordinary unions blue, guests green.
    TopInfoKit::UnionTypes({{255, 60, 120, 230, 255, 60, 120, 230}, {255, 60, 200, 90, 255, 60, 200, 90}});
    auto* Units = Make<UDaxMenuPartyMemberPanelUnitList>();
    auto* Leaders = Make<UDaxMenuPartyMemberPanelLeaderList>();
    auto* Count = Make<UDaxMenuPartyMemberPanelUnionUnitNum>();
    ASSERT_TRUE(Units && Leaders && Count);
    Shoot(Context, {Units, Leaders, Count}, "PartyMemberScreen.png");
}
} // namespace
