// What the shop walks read around a visit: the texts of the message manager
// and the components on the UI effect actor (none may outlive a shop), the
// bytes of the sheets a trade changes, the weapon store's rows, and the
// level's one sequence action of a class; the story flags the shop logic
// reads.
#pragma once

#include "Development/Src/QuorGame/Battle/Party/PartyData.h"
#include "Development/Src/QuorGame/Battle/Party/PlayerUnitEquip.h"
#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/PlanData/PlanSheetAccess.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Script/BuiltinState.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellUIVFXActor.h"
#include "QuorGame/Inc/QuorPlanDataHead.h"

#include <map>
#include <vector>

namespace ShopWalk
{
// Item key of a sheet's row.
constexpr int32 Key(int32 Sheet, int32 Row)
{
    return (Sheet << 16) | Row;
}

inline FQuorPlanDatat_party_equipment_weaponSt& WeaponRow(int32 Row)
{
    return *static_cast<FQuorPlanDatat_party_equipment_weaponSt*>(
        PlanSheet_GetRow(QuorPlanSheet::t_party_equipment_weapon, Row));
}

// The story flags as the program gives them to the shop logic: the field
// manager's work values, 0 with no field. Returns the services before, to be
// put back.
inline FBuiltinServices UseFieldWork()
{
    FBuiltinServices Saved = Builtin_GetServices();
    Builtin_GetServices().GetFieldWork = [](int32 Id)
    { return GQuorField ? GQuorField->GetWorkById(Id) : 0; };
    return Saved;
}

inline int32 CountTexts()
{
    int32 Count = 0;
    for (int32 Handle = 1; Handle < PellMessageManager::Get().GetSlotCount(); ++Handle)
        Count += PellMessageManager::Get().FindText(Handle) != nullptr;
    return Count;
}

inline int32 CountEffects()
{
    AActor* Actor = PellUI_GetEffectActor();
    return Actor ? int32(Actor->GetComponents().size()) : 0;
}

// Every row byte of each of Sheets.
inline std::map<int32, std::vector<uint8>> SheetBytes(const std::vector<int32>& Sheets)
{
    std::map<int32, std::vector<uint8>> Out;
    for (int32 Sheet : Sheets)
    {
        const auto& Rows = GQuorPlanData->Sheets[size_t(Sheet)].Rows;
        Out[Sheet] = std::vector<uint8>(Rows.begin(), Rows.end());
    }
    return Out;
}

// The one object of class T (null unless there is exactly one).
template <class T> T* OnlyObject()
{
    T* Found = nullptr;
    int32 Count = 0;
    for (TObjectIterator<T> It; It; ++It)
    {
        Found = *It;
        ++Count;
    }
    return Count == 1 ? Found : nullptr;
}

// The character wears Item in its main (Kind 0) or sub (Kind 1) hand, in the
// worn-weapon record Record, as a saved game holds it; whether it was written.
inline bool Wear(int32 Character, int32 Kind, int32 Record, int32 Item, int32 Level, int32 Exp = 0)
{
    FUnitParamRow* Row = PartyData_Character(Character);
    if (!Row)
        return false;
    (Kind == 0 ? Row->km_eq_id_main : Row->km_eq_id_sub) = int16(Record);
    if (Init_Unit_Equipment_Weapon_Raw(Character, Kind, Item, Level, Exp) != 0)
        return false;
    PlayerUnit_UpdateWeaponParam(Character); // the values now, as the party screens show them
    return true;
}
} // namespace ShopWalk
