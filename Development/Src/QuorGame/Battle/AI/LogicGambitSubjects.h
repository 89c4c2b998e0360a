// The condition subjects of the gambit evaluator, as tables of rows: which
// ids a row answers, where it applies (unions, units, both) and what it
// tests, counts or compares.
#pragma once

#include "Platform/Core/CoreTypes.h"

// One evaluation's context. A candidate is a union number in union mode and a
// unit number in unit mode (an entry of the caster union's target unit array).
struct FGambitCall
{
    int32 CasterUnion, GivenUnion, CasterUnit, Kind, V1, V2, Action, StatusContext;
    bool bUnionMode;
    int32 Row1; // the row of V1 read as a global key
};

// The members of Set that pass Subject. -1 and 0 keep the set; an id that no
// table lists gives 0, and so does a union-only subject in unit mode and a
// unit-only subject in union mode.
int32 LogicGambit_ApplySubject(const FGambitCall& Call, int32 Set, int32 Subject);

// Whether Subject is answered by a table (ids of no subject answer false).
bool LogicGambit_IsKnownSubject(int32 Subject);
