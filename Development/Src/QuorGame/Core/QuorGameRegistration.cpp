/*
 * Turns the module's native, class and name lists into tables and enters them in the engine's
 * registries. At compile time the native list becomes one array of per-class tables, each closed
 * by an end row, and each class gets a lookup function bound to the start of its table. Running
 * the class lists calls the class functions and appends those lookups in list order; running the
 * name lists fills the QUORGAME_ name values. Four window and map classes start with null
 * handlers, so QuorGame_InitWindowNativeHandlers has to run before their natives can be found.
 */
#include "Development/Src/QuorGame/Core/QuorGameRegistration.h"

#include "Development/Src/QuorGame/Core/QuorGameClassList.h"
#include "Development/Src/QuorGame/Core/QuorGameNatives.h"
#include "Platform/Core/Log.h"

// The built classes of the lists.
#include "Development/Src/QuorGame/Core/CanvasSceneObjects.h"
#include "Development/Src/QuorGame/Core/QuorGameInfo.h"
#include "Development/Src/QuorGame/Core/QuorGameViewportClient.h"
#include "Development/Src/QuorGame/Core/QuorGlobal.h"
#include "Development/Src/QuorGame/Core/QuorLevelInitializer.h"
#include "Development/Src/QuorGame/Field/AI/QuorFieldAIDrone.h"
#include "Development/Src/QuorGame/Field/Footstep/QuorTrackFootstep.h"
#include "Development/Src/QuorGame/Field/Player/QuorInput.h"
#include "Development/Src/QuorGame/Field/Player/QuorKeySetting.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerController.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerInput.h"
#include "Development/Src/QuorGame/Field/Manager/QuorFieldPlayerStart.h"
#include "Development/Src/QuorGame/Field/QuorBattle.h"
#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "Development/Src/QuorGame/Kismet/PellMenuActions.h"
#include "Development/Src/QuorGame/Kismet/QuorGameSeqObjects.h"
#include "Development/Src/QuorGame/Kismet/QuorKismet.h"
#include "Development/Src/QuorGame/Kismet/QuorSeqActions.h"
#include "Development/Src/QuorGame/Kismet/ZevBattleActions.h"
#include "Development/Src/QuorGame/Kismet/ZevEvents.h"
#include "Development/Src/QuorGame/Kismet/ZevFieldActions.h"
#include "Development/Src/QuorGame/Kismet/ZevPartyActions.h"
#include "Development/Src/QuorGame/Kismet/ZevSequence.h"
#include "Development/Src/QuorGame/Field/Pawn/QuorFieldPawns.h"
#include "Development/Src/QuorGame/Field/Pawn/QuorPawnFootstep.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldPanelActSignal.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuField.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldPanelCollectionChain.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldPanelCollectionCount.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldPanelFieldIcons.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldPanelMessage.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldPanelFieldParam.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldPanelLocationMap.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldPanelMapJumpGuide.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldPanelPlayerStatus.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldPanelTargetCursor.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuild.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuParty.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyEquipSlotCtrl.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyEquipSlotPanelMain.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyEtcPanelSubMenuSort.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyEtcPanelSubMenuSortBg.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyGoodsCtrl.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyGoodsPanelEquipSelected.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyGoodsPanelItemList.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyGoodsPanelItemTab.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyGoodsPanelKeySignal.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyGoodsPanelMainMenu.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyGoodsPanelNum.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyGoodsPanelSubMenuEquip.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyGoodsPanelSubMenuMask.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyMemberCtrl.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyMemberPanelKeySignal.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardCtrl.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyMemberPanelLeaderList.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyMemberPanelTitle.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyMemberPanelTrooperList.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyMemberPanelUnionUnitNum.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyMemberPanelUnitList.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardPanelFormBoard.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardPanelJinHelp.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardPanelJinSelect.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardPanelModelDisp.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardPanelReserveInfo.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardPanelReserveSelect.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardPanelTitle.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardPanelTrooperInfo.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardPanelTrooperSelect.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardPanelUnionInfo.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardPanelUnionSelect.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardPanelUnionUnitNum.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardPanelUnitList.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigCtrl.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigPanelEquipItemList.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigPanelEquipItemTab.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigPanelEquipKeySignal2.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigPanelGoods.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigPanelMenuCommand.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigPanelMoney.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigPanelSignalReplace.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigPanelSkillList.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigPanelSkillTab.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigPanelStyleChange.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigPanelTitle.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigPanelUnitArrow.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigPanelUnitClass.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigPanelUnitTxt.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuInfoPanelDiskSwap.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoSmallCtrl.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoSmallPanelBg.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoSmallPanelMain.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyTopPanelBattleRank.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyTopPanelMoney.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyTopPanelNow.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyTopPanelUnion.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyTopPanelUnionUnitNum.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildAdvCtrl.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildAdvPanelAdvList.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildAdvPanelAdvTab.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildAdvPanelClearTitle.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildAdvPanelHelp.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildAdvPanelSubMenuMask.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildAdvPanelTitle.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildEmployCtrl.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildEmployPanelKeySignal.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildEmployPanelMoney.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildEmployPanelTitle.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildEmployPanelUnionUnitNum.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildEmployPanelUnitList.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildTopPanelMenu.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildTopPanelUnionUnitNum.h"
#include "Development/Src/QuorGame/Menu/Info/DaxMenuInfo.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoConfigCtrl.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoPanels.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSaveLoadCtrl.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSettingCtrl.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSettingPanels.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSkillHelpCtrl.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSkillHelpPanelArts.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSkillHelpPanelCategory.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSkillHelpPanelItem.h"
#include "Development/Src/QuorGame/Menu/Title/DaxMenuTitleloopBenchResult.h"
#include "Development/Src/QuorGame/Menu/Title/DaxMenuTitleloopBenchtitle.h"
#include "Development/Src/QuorGame/Menu/Title/DaxMenuTitleloopStaffroll.h"
#include "Development/Src/QuorGame/Menu/Title/DaxMenuTitleloopTitleCtrl.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanDataBase.h"
#include "Development/Src/QuorGame/Script/QuorBattleScript.h"
#include "Development/Src/QuorGame/Script/QuorBinaryResource.h"
#include "Development/Src/QuorGame/Script/QuorMessageResource.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellAccessoryHelpWindows.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellCameraActor.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellCityMap.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellCursor.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellDouguHelpWindows.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellHelpControllers.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellHelpMenu.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellLocationNaviMap.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellLocationNaviMapActions.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellMapManager.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellMapWorkActions.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellShieldHelpWindows.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellWeaponHelpWindows.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellWorldMap.h"
#include "Development/Src/QuorGame/Window/PellMenuData.h"
#include "Development/Src/QuorGame/Window/PellUIList.h"
#include "Development/Src/QuorGame/Window/PellUIVFXActor.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Development/Src/QuorGame/Window/PellWindow.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleActionOrderList.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleChainNum.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleEnemyUnionList.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleHudNumbers.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleLaterWindows.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleMenu.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattlePcUnitList.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleSeqMsg.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleSituationSignal.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleTotalTensionGauge.h"
#include "Development/Src/QuorGame/Window/Battle/PellRewardItemList.h"
#include "Development/Src/QuorGame/Window/Battle/PellRewardItemWindows.h"
#include "Development/Src/QuorGame/Window/Shop/PellTalkSupportItemList.h"
#include "Development/Src/QuorGame/Window/Shop/PellTalkWindow.h"
#include "Development/Src/QuorGame/Window/Shop/PellWCMessageWindow.h"
#include "Development/Src/QuorGame/Window/Battle/PellRewardConfirmDialog.h"
#include "Development/Src/QuorGame/Window/Battle/PellRewardWindow.h"
#include "Development/Src/QuorGame/Window/PellConfirmDialog.h"
#include "Development/Src/QuorGame/Window/PellDebugWindow.h"
#include "Development/Src/QuorGame/Window/PellGameOverWindow.h"
#include "Development/Src/QuorGame/Window/PellPauseMenu.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Development/Src/QuorGame/Window/Shop/PellPartyTalkMain.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopCategoryTabWindow.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopKeySignal.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopListWindow.h"
#include "Development/Src/QuorGame/Window/Shop/PellHaveNumPanels.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopCounters.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopNumInputWindow.h"
#include "Development/Src/QuorGame/Window/Shop/PellTalkSelectWindows.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopTopWindow.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopMenuController.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopTalkWindows.h"
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShop.h"
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShopModes.h"
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShopTitles.h"
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShopTop.h"
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShopStrengthenLists.h"
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShopEquipInfo.h"
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShopCreateList.h"
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShopDismantleList.h"
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShopNeedItemLists.h"
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShopCategoryTabs.h"
#include "Development/Src/QuorGame/Window/PellSubtitleWindow.h"
#include "Development/Src/QuorGame/Window/PellSystemMessageWindow.h"
#include "Development/Src/QuorGame/Window/QuorBattleCommandWindow.h"
#include "Development/Src/VFX/Vorl/VFXAnimExtraData.h"
#include "Development/Src/VFX/Vorl/VFXAnimNodeBlend.h"
#include "Development/Src/VFX/Vorl/VFXBattleCamera.h"
#include "Development/Src/VFX/Vorl/VFXGlobalActor.h"
#include "Development/Src/VFX/Vorl/VFXTrackAnim.h"
#include "Development/Src/VFX/Vorl/VFXTrackCharaMove.h"
#include "Development/Src/VFX/Vorl/VFXTrackCamera.h"
#include "Development/Src/VFX/Vorl/VFXTrackDeath.h"
#include "Development/Src/VFX/Vorl/VFXTrackDirector.h"
#include "Development/Src/VFX/Vorl/VFXTrackEfx.h"
#include "Development/Src/VFX/Vorl/VFXTrackEfx2point.h"
#include "Development/Src/VFX/Vorl/VFXTrackEquip.h"
#include "Development/Src/VFX/Vorl/VFXTrackFace.h"
#include "Development/Src/VFX/Vorl/VFXTrackGroundEfx.h"
#include "Development/Src/VFX/Vorl/VFXTrackHit.h"
#include "Development/Src/VFX/Vorl/VFXTrackHitAnim.h"
#include "Development/Src/VFX/Vorl/VFXTrackJxCallBack.h"
#include "Development/Src/VFX/Vorl/VFXTrackKeyFrames.h"
#include "Development/Src/VFX/Vorl/VFXTrackLight.h"
#include "Development/Src/VFX/Vorl/VFXTrackLookAt.h"
#include "Development/Src/VFX/Vorl/VFXTrackMesh.h"
#include "Development/Src/VFX/Vorl/VFXTrackMeshActor.h"
#include "Development/Src/VFX/Vorl/VFXTrackPlayRate.h"
#include "Development/Src/VFX/Vorl/VFXTrackPoint.h"
#include "Development/Src/VFX/Vorl/VFXTrackRagdoll.h"
#include "Development/Src/VFX/Vorl/VFXTrackScreenColor.h"
#include "Development/Src/VFX/Vorl/VFXTrackSound.h"
#include "Development/Src/VFX/Vorl/VFXTrackVorl.h"
#include "Development/Src/VFX/Vorl/VFXTrackWindow.h"
#include "Development/Src/VFX/Vorl/VFXVorl.h"
#include "Development/Src/VFX/Vorl/VFXVorlActors.h"
#include "Development/Src/VFX/Vorl/VFXVorlComponent.h"
#include "Development/Src/VFX/Vorl/VFXVorlSupport.h"

#include <array>
#include <bitset>
#include <cstring>
#include <utility>

namespace
{
// ---- Native lookup tables ----

struct FNativeListRow
{
    // Compared by content, so two rows belong to the same class when the spelling matches,
    // wherever the literals are stored.
    std::string_view Class;
    // The key a native is searched by. It has to stay a null-terminated literal, because the
    // search uses strcmp and the tables keep only the pointer.
    const ANSICHAR* Text;
    FNativeThunk Thunk; // null for a stand-in row
    // Told apart from the thunk: the address of a function of another unit
    // cannot be tested in a constant expression.
    bool bBuilt;
};

// Builds both the key and the thunk's symbol from the same two words. UPellMapManager with Cleanup
// gives the text "intUPellMapManagerexecCleanup" and the address of UPellMapManager_execCleanup,
// so a spelling that differs from the defined thunk fails to build.
#define VDK_NATIVE_BUILT(TClass, Function)                                                                   \
    FNativeListRow{#TClass, "int" #TClass "exec" #Function, &TClass##_exec##Function, true},
// Keeps the key but names no thunk symbol, so the row needs no function of its own to link.
// MakeHandlers gives it a reporting handler instead.
#define VDK_NATIVE_STANDIN(TClass, Function)                                                                 \
    FNativeListRow{#TClass, "int" #TClass "exec" #Function, nullptr, false},
// The row order here is the base of everything below: the list index selects the handler, the
// reported bit and, through TableIndexOf, the place in NativeTables.
constexpr FNativeListRow NativeList[] = {VDK_QUORGAME_NATIVE_LIST(VDK_NATIVE_BUILT, VDK_NATIVE_STANDIN)};
#undef VDK_NATIVE_BUILT
#undef VDK_NATIVE_STANDIN
constexpr size_t NativeCount = std::size(NativeList);

// True for the first row of a run of rows with the same class. The test for row 0 has to come
// first, since I - 1 would wrap round for an unsigned zero.
constexpr bool StartsClass(size_t I)
{
    return I == 0 || NativeList[I].Class != NativeList[I - 1].Class;
}

// Where each list row stands in NativeTables, and the number of classes.
struct FNativeLayout
{
    // Indexed by list row. The stored value is larger than the index by one for each class that
    // ended before that row.
    std::array<size_t, NativeCount> TableIndex{};
    size_t RunCount = 0;
};

// Counts the runs and places the rows in one pass. For rows of classes A, A, B the run count goes
// 1, 1, 2 and the table indexes become 0, 1, 3. Index 2 is left free as the end row of A and index
// 4 as the end row of B, which makes 3 + 2 = 5 table rows.
constexpr FNativeLayout MakeLayout()
{
    FNativeLayout L;
    for (size_t I = 0; I < NativeCount; ++I)
    {
        // The count must go up before the index is worked out, so that the first row of a class
        // already lies past the end row of the class before it.
        if (StartsClass(I))
            ++L.RunCount;
        // Each earlier class left one end row.
        L.TableIndex[I] = I + L.RunCount - 1;
    }
    return L;
}
constexpr FNativeLayout NativeLayout = MakeLayout();
constexpr size_t NativeClassCount = NativeLayout.RunCount;

// A class whose rows are split by another class would have two tables.
constexpr bool EachClassInOneRun()
{
    // Compares each run start with the run starts before it. For A, B, A the third row starts a
    // run whose class also starts at row 0, so the answer is false. Row 0 has nothing before it
    // and is skipped.
    for (size_t I = 1; I < NativeCount; ++I)
        if (StartsClass(I))
            for (size_t J = 0; J < I; ++J)
                if (StartsClass(J) && NativeList[J].Class == NativeList[I].Class)
                    return false;
    return true;
}
// TableStartOf finds only the first run of a class and a search stops at that run's end row.
// Without this check, natives in a second run would build without complaint and then not be found
// through the class's lookup.
static_assert(EachClassInOneRun(), "the natives of a class must stand together in the native list");

// The tables lie one after another, each closed by an end row.
constexpr size_t TableRowCount = NativeCount + NativeClassCount;

// List indexes and table indexes agree only within the first class. Code that goes from a list row
// to NativeTables has to pass through here, or it would hit a neighbour's row or an end row.
constexpr size_t TableIndexOf(size_t ListIndex)
{
    return NativeLayout.TableIndex[ListIndex];
}

// The tables of these classes get their handlers at static initialisation.
constexpr bool IsFilledAtInit(std::string_view Class)
{
    // The names must match the native list exactly, prefix letter included. A class renamed only
    // in the list would no longer match here and would get its handlers at compile time instead of
    // waiting for the init call.
    return Class == "UPellMapManager" || Class == "UQuorBattleMenu" || Class == "UPellGeneralWindow" ||
           Class == "UQuorBattleCommandWindow";
}

// ListIndex comes from the template argument of NativeStandIn, so it is below NativeCount and
// within the bitset.
void ReportStandInNative(size_t ListIndex)
{
    // Each missing native is named once.
    static std::bitset<NativeCount> Reported;
    if (Reported.test(ListIndex))
        return;
    // The bit stays set for the rest of the run. A script that calls the same native each frame
    // therefore produces one line in the log and not a stream of them.
    Reported.set(ListIndex);
    // The key is narrow text while the log format takes TCHAR strings, hence the conversion. The
    // temporary string lives until the warning call has returned.
    warnf(TEXT("Native %s is not available yet"), *FString::FromUtf8(NativeList[ListIndex].Text));
}

// A thunk receives only the object and the block, neither of which tells which native was called.
// Each row therefore has its own instance with the list index fixed in. The block is not touched,
// so result fields keep what the caller put there.
template <size_t I> void NativeStandIn(UObject*, void*)
{
    ReportStandInNative(I);
}

// Expands to one entry per list row. A built row gives its own thunk; an unbuilt row 5 gives the
// address of NativeStandIn<5>. The choice is made on bBuilt, since the thunk's address cannot be
// tested here.
template <size_t... I> constexpr std::array<FNativeThunk, NativeCount> MakeHandlers(std::index_sequence<I...>)
{
    return {(NativeList[I].bBuilt ? NativeList[I].Thunk : &NativeStandIn<I>)...};
}
// Runs parallel to NativeList and is indexed by list row, not by table row. It holds a handler for
// every row, including those of the classes filled at init.
constexpr std::array<FNativeThunk, NativeCount> Handlers =
    MakeHandlers(std::make_index_sequence<NativeCount>{});

constexpr std::array<FNativeTableRow, TableRowCount> MakeTables()
{
    // The braces clear all rows, and this is what makes the end rows: the loop writes only native
    // rows, so the places between the classes keep a null Text, where a search stops.
    std::array<FNativeTableRow, TableRowCount> Tables{};
    for (size_t I = 0; I < NativeCount; ++I)
        Tables[TableIndexOf(I)] = {NativeList[I].Text,
                                   IsFilledAtInit(NativeList[I].Class) ? nullptr : Handlers[I]};
    return Tables;
}
// Set up at compile time, so a lookup made from another file's static initialiser already finds
// the rows in place. It is not const, because the handlers of the four late classes are written
// into it afterwards.
constinit std::array<FNativeTableRow, TableRowCount> NativeTables = MakeTables();

// Runs only in the compiler and returns a table index, not a list index. Naming a class without
// native rows in a natives row of a class list therefore stops the build.
consteval size_t TableStartOf(std::string_view Class)
{
    for (size_t I = 0; I < NativeCount; ++I)
        if (StartsClass(I) && NativeList[I].Class == Class)
            return TableIndexOf(I);
    throw "the class has no natives"; // fails to compile
}

// Null has two meanings here: the table has no such text, or the row exists and its handler has
// not been filled in yet. A caller cannot tell them apart from the result.
FNativeThunk FindInTable(const FNativeTableRow* Table, const ANSICHAR* Text)
{
    const FNativeTableRow* Row = FindNativeTableRow(Table, Text);
    return Row ? Row->Handler : nullptr;
}

// FNativeLookup is called with the text alone, so the start of the table is fixed in by the
// template. The table is read at each call, which means that a lookup registered before the window
// handlers are filled in finds them afterwards.
template <size_t Start> FNativeThunk LookupNative(const ANSICHAR* Text)
{
    return FindInTable(&NativeTables[Start], Text);
}

struct FNativeClass
{
    std::string_view Class;
    // A table index, so it already includes the end rows of earlier classes.
    size_t Start; // first row in NativeTables
    // Counts the natives alone; the end row that follows them is left out.
    size_t Count;
    FNativeLookup Lookup;
};

// Gives the list row where the Nth class starts, counting from 0. The count goes down only at run
// starts, because the decrement stands after the && test. With starts at rows 0, 2 and 5 and N =
// 1, row 0 lowers N to 0 and row 2 is returned. An N past the last class gives NativeCount.
constexpr size_t NativeClassAt(size_t N)
{
    for (size_t I = 0; I < NativeCount; ++I)
        if (StartsClass(I) && N-- == 0)
            return I;
    return NativeCount;
}

template <size_t ListIndex> constexpr FNativeClass MakeNativeClass()
{
    size_t Count = 0;
    // The bound is tested first, so the last class in the list does not read past the end while
    // its rows are counted.
    while (ListIndex + Count < NativeCount &&
           NativeList[ListIndex + Count].Class == NativeList[ListIndex].Class)
        ++Count;
    // Has to be a constant, as it is also the template argument of the lookup. For classes A, A,
    // B, class B has list row 2 but table row 3.
    constexpr size_t Start = TableIndexOf(ListIndex);
    return {NativeList[ListIndex].Class, Start, Count, &LookupNative<Start>};
}

template <size_t... N>
constexpr std::array<FNativeClass, NativeClassCount> MakeNativeClasses(std::index_sequence<N...>)
{
    // One element per class in the order of the native list, each made from the list row that
    // NativeClassAt finds.
    return {MakeNativeClass<NativeClassAt(N)>()...};
}
constexpr std::array<FNativeClass, NativeClassCount> NativeClasses =
    MakeNativeClasses(std::make_index_sequence<NativeClassCount>{});

// The names are copied into an array of their own so that QuorGame_GetNativeClasses can hand them
// out as one contiguous span.
constexpr std::array<std::string_view, NativeClassCount> MakeNativeClassNames()
{
    std::array<std::string_view, NativeClassCount> Names{};
    for (size_t I = 0; I < NativeClassCount; ++I)
        Names[I] = NativeClasses[I].Class;
    return Names;
}
constexpr std::array<std::string_view, NativeClassCount> NativeClassNames = MakeNativeClassNames();

// Matches the whole name with case, prefix letter included. The result points into a static table,
// so it stays valid for the whole run and is not to be freed; an unknown class gives null.
const FNativeClass* FindNativeClass(std::string_view Class)
{
    for (const FNativeClass& C : NativeClasses)
        if (C.Class == Class)
            return &C;
    return nullptr;
}

// ---- Class lists ----

#define VDK_CLASS_BUILT VDK_CLASS_ROW_BUILT
#define VDK_CLASS_PENDING VDK_CLASS_ROW_PENDING
// A natives row carries a lookup and no class function, so it registers the natives alone; the
// class itself needs a class row. The lookup is the same function that QuorGame_GetNativeLookup
// returns for that class.
#define VDK_CLASS_NATIVES(TClass)                                                                            \
    FClassListRow{EClassListStep::Natives, TEXT(#TClass), nullptr, nullptr,                                  \
                  &LookupNative<TableStartOf(#TClass)>},

// The rows of each list are run from top to bottom, so the order in the list macro is the order in
// which classes and lookups are registered.
constexpr FClassListRow QuorGameClasses[] = {
    VDK_QUORGAME_CLASS_LIST(VDK_CLASS_BUILT, VDK_CLASS_PENDING, VDK_CLASS_NATIVES)};
constexpr FClassListRow ZevClasses[] = {
    VDK_ZEV_CLASS_LIST(VDK_CLASS_BUILT, VDK_CLASS_PENDING, VDK_CLASS_NATIVES)};
constexpr FClassListRow OrvoClasses[] = {
    VDK_ORVO_CLASS_LIST(VDK_CLASS_BUILT, VDK_CLASS_PENDING, VDK_CLASS_NATIVES)};
constexpr FClassListRow QuorGameSecondClasses[] = {
    VDK_QUORGAME_SECOND_CLASS_LIST(VDK_CLASS_BUILT, VDK_CLASS_PENDING, VDK_CLASS_NATIVES)};
constexpr FClassListRow VFXClasses[] = {
    VDK_VFX_CLASS_LIST(VDK_CLASS_BUILT, VDK_CLASS_PENDING, VDK_CLASS_NATIVES)};

#undef VDK_CLASS_BUILT
#undef VDK_CLASS_PENDING
#undef VDK_CLASS_NATIVES

// Run from first to last, with one lookup count carried through all of them. QuorGame appears
// twice because its second part comes after Zev and Orvo, so the two parts cannot be merged
// without changing the registration order. The nameless entry has no rows and registers nothing.
const FClassList ClassLists[] = {
    {TEXT("QuorGame"), QuorGameClasses},
    {TEXT("Zev"), ZevClasses},
    {TEXT("Orvo"), OrvoClasses},
    {TEXT(""), {}},
    {TEXT("QuorGame"), QuorGameSecondClasses},
    {TEXT("VFX"), VFXClasses},
};

// ---- Script names ----

#define VDK_SCRIPT_NAME_ROW(Name) FScriptNameRow{TEXT(#Name), &QUORGAME_##Name},
// Pairs each text with the address of the variable that receives the name. Both come from the same
// word in the list, so text and variable cannot drift apart.
const FScriptNameRow QuorGameNames[] = {VDK_QUORGAME_NAME_LIST(VDK_SCRIPT_NAME_ROW)};
#undef VDK_SCRIPT_NAME_ROW

// Has the same six module names in the same order as ClassLists. Only the first entry has rows;
// the second QuorGame entry is empty, so the game's names are entered once per run of the lists.
const FNameList NameLists[] = {
    {TEXT("QuorGame"), QuorGameNames},
    {TEXT("Zev"), {}},
    {TEXT("Orvo"), {}},
    {TEXT(""), {}},
    {TEXT("QuorGame"), {}},
    {TEXT("VFX"), {}},
};
} // namespace

#define VDK_DEFINE_QUORGAME_NAME(Name) FName QUORGAME_##Name;
// Defines the variables whose addresses the name rows hold. They keep a default name until
// QuorGame_RegisterNames has run, so code that calls script functions through them has to come
// after it.
VDK_QUORGAME_NAME_LIST(VDK_DEFINE_QUORGAME_NAME)
#undef VDK_DEFINE_QUORGAME_NAME

const FNativeTableRow* FindNativeTableRow(const FNativeTableRow* Table, const ANSICHAR* Text)
{
    // A null table or a null text counts as not found, so neither reaches strcmp.
    if (!Table || !Text)
        return nullptr;
    // The row with a null Text ends the search, so a table passed in must have one. In
    // NativeTables this also keeps a search within its class and out of the table that follows.
    for (const FNativeTableRow* Row = Table; Row->Text; ++Row)
        if (std::strcmp(Row->Text, Text) == 0)
            return Row;
    return nullptr;
}

// LookupCount is passed by reference so that the appended lookups can be counted across several
// lists.
void RunClassList(const FClassList& List, int32& LookupCount)
{
    for (const FClassListRow& Row : List.Rows)
    {
        if (Row.Step == EClassListStep::Class)
        {
            // A class row without a function is passed over. It does not fall through to the
            // lookup branch, because that else belongs to the test of the step. The function's
            // return value is dropped; it is called for its effect.
            if (Row.StaticClassFn)
                Row.StaticClassFn();
        }
        else if (Row.Lookup)
        {
            // Only the function pointer is handed on. The handlers in its table may still be null
            // now, as they are read when the lookup is called.
            AppendNativeLookup(Row.Lookup, LookupCount);
        }
    }
}

std::span<const FClassList> QuorGame_GetClassLists()
{
    return ClassLists;
}

void QuorGame_RegisterClasses(int32& LookupCount)
{
    // The same counter goes through every list, so the lookups of a later module continue where
    // the earlier one stopped instead of starting again from zero.
    for (const FClassList& List : ClassLists)
        RunClassList(List, LookupCount);
}

void QuorGame_ClassRegistrant()
{
    // Starts from the number of lookups already registered, so this module's go after those of
    // others. With 12 present, the count begins at 12. The local count is dropped afterwards; the
    // registry itself holds the result.
    int32 Count = int32(GetNativeLookups().size());
    QuorGame_RegisterClasses(Count);
}

std::span<const FNativeTableRow> QuorGame_GetNativeTable(std::string_view ClassName)
{
    const FNativeClass* C = FindNativeClass(ClassName);
    // The span covers the natives without the end row, so its length is the number of natives, and
    // an unknown class gives an empty span. It views the live table: handlers filled in later show
    // through it, and those of the window classes can be null before that.
    return C ? std::span<const FNativeTableRow>(&NativeTables[C->Start], C->Count)
             : std::span<const FNativeTableRow>();
}

FNativeLookup QuorGame_GetNativeLookup(std::string_view ClassName)
{
    const FNativeClass* C = FindNativeClass(ClassName);
    // Null means that the class has no natives in the list, so the result has to be tested before
    // it is called.
    return C ? C->Lookup : nullptr;
}

std::span<const std::string_view> QuorGame_GetNativeClasses()
{
    return NativeClassNames;
}

// Fills in what MakeTables left null. Until this has run, a lookup for one of the four classes
// returns null even for a text that is in its table. A second run writes the same values again.
void QuorGame_InitWindowNativeHandlers()
{
    // Walks the list and not the table, so the end rows are never visited. Unbuilt natives of
    // these classes get their reporting handler here as well.
    for (size_t I = 0; I < NativeCount; ++I)
        if (IsFilledAtInit(NativeList[I].Class))
            NativeTables[TableIndexOf(I)].Handler = Handlers[I];
}

void RunNameList(const FNameList& List)
{
    // Enters each text in the name table and stores the result in the variable the row points to.
    // FNAME_Add creates the entry when the text is new; a text already known gives its existing
    // name, so a repeated run leaves equal values.
    for (const FScriptNameRow& Row : List.Rows)
        *Row.Value = FName(Row.Text, FNAME_Add);
}

std::span<const FNameList> QuorGame_GetNameLists()
{
    return NameLists;
}

void QuorGame_RegisterNames()
{
    // Names are entered in list order, so the first entry of the name list macro is also the first
    // one added here.
    for (const FNameList& List : NameLists)
        RunNameList(List);
}

// The editor has no names of its own to enter in this module, so a call changes nothing.
void QuorGame_RegisterEditorModuleNames() {}
