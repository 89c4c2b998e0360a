// The import factory of ".btx" sheet files: each file becomes the next sheet
// of the package's sheet store "QUOR_PLAN_DATA".
#pragma once

#include "Platform/Editor/Factory.h"

class UQuorPlanDataBase;

class UQuorPlanDataFactory : public UFactory
{
    DECLARE_CLASS(UQuorPlanDataFactory, UFactory, CLASS_None, QuorEditor)

public:
    UQuorPlanDataFactory();

    // Adds the file as sheet N of the store, N being the number of sheets the
    // store holds: compiled from Buffer on the structure record N of the
    // prescan, or, for N >= 64 in a later language of a run, copied from the
    // base language's store. Answers the store, or null when the sheet could
    // not be added.
    UObject* CreateFromText(UClass* Class, UObject* InParent, FName Name, EObjectFlags Flags,
                            UObject* Context, const TCHAR* Type, const TCHAR* Buffer,
                            const TCHAR* BufferEnd) override;

    // The base language's store, loaded by the first file of the second
    // language of a run and kept (rooted) for the rest of the process.
    static UQuorPlanDataBase* GetBaseStore();
    static void ReleaseBaseStore();
};
