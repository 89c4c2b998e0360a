// A constant distribution of the given class and value, made inside Outer:
// how the particle benchmarks build their systems' curves.
#pragma once

#include "Platform/Engine/Distribution.h"

template <class T> T* Constant(UObject* Outer, const decltype(T::Constant)& Value)
{
    T* D = ConstructObject<T>(Outer);
    D->Constant = Value;
    return D;
}
