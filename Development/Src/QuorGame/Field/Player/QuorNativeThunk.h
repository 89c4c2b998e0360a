// The shape every game native's thunk shares: the object the script called
// and its parameter block.
#pragma once

#include "Platform/Core/Object/Object.h"

// Runs Body on the object the script called and its parameter block; a
// missing block runs with the block's defaults (the script left every
// optional parameter out), a missing or wrong object does nothing.
template <class TObject, class TParams, class TBody> void Thunk(UObject* Self, void* Params, TBody&& Body)
{
    TObject* Object = Cast<TObject>(Self);
    if (!Object)
        return;
    TParams Defaults;
    Body(*Object, Params ? *static_cast<TParams*>(Params) : Defaults);
}

template <class TObject, class TBody> void PlainThunk(UObject* Self, TBody&& Body)
{
    if (TObject* Object = Cast<TObject>(Self))
        Body(*Object);
}
