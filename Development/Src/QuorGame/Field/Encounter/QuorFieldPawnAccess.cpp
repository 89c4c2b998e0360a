/*
 * Holds the access object in use, which starts as the default one and returns to it on a null
 * install, so GetFieldPawnAccess can hand out a reference at any time.
 */
#include "Development/Src/QuorGame/Field/Encounter/QuorFieldPawnAccess.h"

#include "Platform/Engine/Controller.h"

namespace
{
IQuorFieldPawnAccess GDefaultAccess;
IQuorFieldPawnAccess* GAccess = &GDefaultAccess;
} // namespace

int32 IQuorFieldPawnAccess::SendName(AController* Controller, FName Name, int32 Value)
{
    // ReturnValue starts at 0, which is the answer when the controller is null.
    struct
    {
        int32 Value;
        int32 ReturnValue;
    } Params{Value, 0};
    if (Controller)
        Controller->ProcessEvent(Name, &Params);
    return Params.ReturnValue;
}

const TArray<FQuorRegisteredActor>& IQuorFieldPawnAccess::GetRegisteredActors()
{
    static const TArray<FQuorRegisteredActor> None;
    return None;
}

IQuorFieldPawnAccess& GetFieldPawnAccess()
{
    return *GAccess;
}

void SetFieldPawnAccess(IQuorFieldPawnAccess* Access)
{
    GAccess = Access ? Access : &GDefaultAccess;
}
