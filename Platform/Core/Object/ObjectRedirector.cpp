/*
 * Serializes a redirector's destination and reports it to the collector, which would not see this
 * native member otherwise, and follows chains of redirectors to the object they end at.
 */
#include "Platform/Core/Object/ObjectRedirector.h"

IMPLEMENT_CLASS(UObjectRedirector)

void UObjectRedirector::Serialize(FArchive& Ar)
{
    Super::Serialize(Ar);
    Ar.SerializeObject(DestinationObject);
}

void UObjectRedirector::AddReferencedObjects(TArray<UObject*>& Out)
{
    Super::AddReferencedObjects(Out);
    if (DestinationObject)
        Out.push_back(DestinationObject);
}

UObject* FollowRedirectors(UObject* Obj)
{
    // A chain longer than the object table must loop.
    for (int32 Steps = 0; Obj && Steps <= UObject::GetObjectArrayNum(); ++Steps)
    {
        UObjectRedirector* Redirector = Cast<UObjectRedirector>(Obj);
        if (!Redirector)
            return Obj;
        // A null destination ends the loop, and the answer is nullptr.
        Obj = Redirector->DestinationObject;
    }
    return nullptr;
}
