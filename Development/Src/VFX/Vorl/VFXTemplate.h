// Track resource templates: "@token@" placeholders replaced by texts of the
// unit, its weapons, the play request and the ground, with fallbacks from
// unit-specific to family and common resources.
#pragma once

#include "Platform/Core/FName.h"
#include "Platform/Core/FString.h"
#include "Platform/Core/Math.h"

#include <functional>

class AActor;
class UObject;
struct FVorlPlayParam;

// Resource kinds of a resolution.
enum class EVorlResourceKind : int32
{
    Vorl = 0,
    ParticleSystem = 1,
    SoundCue = 2,
    SkeletalMesh = 3,
};

// The counting tokens, in the order their counters advance.
enum EVorlTemplateCounter : int32
{
    VTC_Mot,
    VTC_Chr,
    VTC_Wep,
    VTC_Wr1,
    VTC_Wl1,
    VTC_Wr2,
    VTC_Wl2,
    VTC_Btl,
    VTC_Chb,
    VTC_Count
};

struct FVorlTemplateCounters
{
    int32 Counter[VTC_Count] = {};
    bool bOccurred[VTC_Count] = {};
    bool bHitExpanded = false;
};

// The template with its tokens replaced; the empty text when an "@" has no partner.
FString ExpandResourceTemplate(const FString& Template, FVorlTemplateCounters& Counters, AActor* Unit,
                               FVorlPlayParam& Request, const FVector& Location);

// Finds an object of a kind by full name; with bNoLoad only among loaded objects.
using FVorlResourceLoader =
    std::function<UObject*(EVorlResourceKind Kind, const FString& Name, bool bNoLoad)>;
// The manager's loaders: the resident lookup with the kind's class.
UObject* LoadVorlResource(EVorlResourceKind Kind, const FString& Name, bool bNoLoad);

// Tries the template first among loaded objects, then with loading, each
// pass falling back counter by counter; the name found (or empty) goes to
// OutName. A timeline found through "@hit@" moves the request's template
// hit counter on.
UObject* ResolveTrackResource(FString& OutName, EVorlResourceKind Kind, AActor* Unit, FVorlPlayParam& Request,
                              const FString& Template, const FVector& Location,
                              const FVorlResourceLoader& Loader = LoadVorlResource);

// The ground name of the physical material under Location, or none.
FName GetGroundMaterialName(const FVector& Location);
// The ground a timeline stands on at Location: the manager's preview ground
// while the editor previews without a game, else GetGroundMaterialName.
FName GetVorlGroundName(const FVector& Location);
