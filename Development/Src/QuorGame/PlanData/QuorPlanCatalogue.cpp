/*
 * Expands the catalogue list into a name table and translates between sheet ids and names. An id
 * is also a table position, which is checked at compile time, so looking up a name is an index and
 * looking up an id is a scan.
 */
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"

#include "Platform/Core/FString.h"

#define QUOR_PLAN_SHEET_NAME(Id, Name) TEXT(#Name),
// The list macro gets the same macro twice, so sheets without accessors are named too. The closing
// empty entry lies outside the range both lookups use.
const TCHAR* const GQuorPlanSheetNames[QUOR_PLAN_SHEET_COUNT + 1] = {
    QUOR_PLAN_SHEET_LIST(QUOR_PLAN_SHEET_NAME, QUOR_PLAN_SHEET_NAME) TEXT(""),
};
#undef QUOR_PLAN_SHEET_NAME

namespace
{
// The list's ids must be its positions: stored sheets are found by position.
constexpr bool _CatalogueIdsAreOrdered()
{
    constexpr int32 Ids[] = {
#define QUOR_PLAN_SHEET_ID(Id, Name) Id,
        QUOR_PLAN_SHEET_LIST(QUOR_PLAN_SHEET_ID, QUOR_PLAN_SHEET_ID)
#undef QUOR_PLAN_SHEET_ID
    };
    if (ARRAY_COUNT(Ids) != QUOR_PLAN_SHEET_COUNT)
        return false;
    for (int32 I = 0; I < QUOR_PLAN_SHEET_COUNT; ++I)
        if (Ids[I] != I)
            return false;
    return true;
}
static_assert(_CatalogueIdsAreOrdered(), "catalogue ids must run 0..319 in list order");
} // namespace

const TCHAR* PlanData_GetCatalogueName(int32 SheetId)
{
    return SheetId >= 0 && SheetId < QUOR_PLAN_SHEET_COUNT ? GQuorPlanSheetNames[SheetId] : nullptr;
}

int32 PlanData_FindCatalogueId(const TCHAR* Name)
{
    if (!Name)
        return -1;
    for (int32 I = 0; I < QUOR_PLAN_SHEET_COUNT; ++I)
        if (appStricmp(GQuorPlanSheetNames[I], Name) == 0)
            return I;
    return -1;
}
