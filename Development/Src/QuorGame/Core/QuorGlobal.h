// The game's one global object. So far it is only created and released;
// the sheet set, fonts and resident lists come with the object's own work.
#pragma once

#include "Platform/Core/Object/Object.h"

class UQuorGlobal : public UObject
{
    DECLARE_CLASS(UQuorGlobal, UObject, CLASS_Transient, QuorGame)

public:
    // Creates the one instance in the transient package and roots it; answers 1.
    static UBOOL Initialize();
    // Removes the instance from the root set and clears the reference; safe
    // to call when there is none.
    static void Release();
};

// The one instance, or nullptr before initialisation and after release.
extern UQuorGlobal* GQuorGlobal;
