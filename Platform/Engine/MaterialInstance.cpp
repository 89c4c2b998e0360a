/*
 * Holds parameter overrides for a material in two copies: arrays on the instance object, which the
 * setters edit, and maps in a render proxy, which drawing reads. After each edit UpdateRenderProxy
 * snapshots the arrays and queues a render command that swaps the snapshot into the proxy. Lookups
 * in either copy try the instance's own entries first and then ask the parent, so an instance
 * stores just what it changes. The two sides chain separately: objects through Parent, proxies
 * through the parent's proxy pointer.
 */
#include "Platform/Engine/MaterialInstance.h"

#include "Platform/Core/Log.h"
#include "Platform/Engine/Texture2D.h"
#include "Platform/Render/RenderingThread.h"

#include <map>

IMPLEMENT_CLASS(UMaterialInstance)
IMPLEMENT_CLASS(UMaterialInstanceConstant)
IMPLEMENT_STRUCT(FScalarParameterValue)
IMPLEMENT_STRUCT(FVectorParameterValue)
IMPLEMENT_STRUCT(FTextureParameterValue)

void FScalarParameterValue::StaticRegisterProperties(UScriptStruct*)
{
    VDK_PROPERTY(FScalarParameterValue, ParameterName, CPF_Edit);
    VDK_PROPERTY(FScalarParameterValue, ParameterValue, CPF_Edit);
}
void FVectorParameterValue::StaticRegisterProperties(UScriptStruct*)
{
    VDK_PROPERTY(FVectorParameterValue, ParameterName, CPF_Edit);
    VDK_PROPERTY(FVectorParameterValue, R, CPF_Edit);
    VDK_PROPERTY(FVectorParameterValue, G, CPF_Edit);
    VDK_PROPERTY(FVectorParameterValue, B, CPF_Edit);
    VDK_PROPERTY(FVectorParameterValue, A, CPF_Edit);
}
void FTextureParameterValue::StaticRegisterProperties(UScriptStruct*)
{
    VDK_PROPERTY(FTextureParameterValue, ParameterName, CPF_Edit);
    VDK_PROPERTY(FTextureParameterValue, ParameterValue, CPF_Edit);
}

// The render-side copy of an instance's values; written only by render commands.
class FMaterialInstanceResource final : public FMaterialRenderProxy
{
public:
    // Replaced as a whole by each update, so a name missing from the new snapshot stops being
    // overridden.
    struct FValues
    {
        // Not owned. It is the proxy of the parent object, which has to stay alive while this one
        // can still be drawn.
        const FMaterialRenderProxy* Parent = nullptr;
        std::map<FName, FLinearColor> Vectors;
        std::map<FName, float> Scalars;
        std::map<FName, const FTexture*> Textures;
    };
    FValues Values;

    // Recurses up the proxies until one without a parent answers with the default material.
    const FMaterial* GetMaterial() const override
    {
        return Values.Parent ? Values.Parent->GetMaterial() : GetDefaultMaterial();
    }
    // The nearest override wins. With no entry here and no parent the result is false and Out is
    // left unwritten.
    bool GetVectorValue(FName Name, FLinearColor* Out, const FMaterialRenderContext& Context) const override
    {
        if (auto It = Values.Vectors.find(Name); It != Values.Vectors.end())
        {
            *Out = It->second;
            return true;
        }
        return Values.Parent && Values.Parent->GetVectorValue(Name, Out, Context);
    }
    bool GetScalarValue(FName Name, float* Out, const FMaterialRenderContext& Context) const override
    {
        if (auto It = Values.Scalars.find(Name); It != Values.Scalars.end())
        {
            *Out = It->second;
            return true;
        }
        return Values.Parent && Values.Parent->GetScalarValue(Name, Out, Context);
    }
    bool GetTextureValue(FName Name, const FTexture** Out,
                         const FMaterialRenderContext& Context) const override
    {
        if (auto It = Values.Textures.find(Name); It != Values.Textures.end())
        {
            *Out = It->second;
            return true;
        }
        return Values.Parent && Values.Parent->GetTextureValue(Name, Out, Context);
    }
};

void UMaterialInstance::StaticRegisterProperties(UClass*)
{
    // Resource isn't registered as a property because UpdateRenderProxy rebuilds it from the other
    // fields.
    VDK_PROPERTY(UMaterialInstance, Parent, CPF_Edit);
}

// The proxy exists from construction, so GetRenderProxy has something to return before the first
// update; with empty values it acts as the default material.
UMaterialInstance::UMaterialInstance() : Resource(std::make_unique<FMaterialInstanceResource>()) {}

UMaterialInstance::~UMaterialInstance()
{
    // Queued update commands hold a raw pointer to Resource. They must finish here, before member
    // destruction frees it.
    FlushRenderingCommands();
}

void UMaterialInstance::PostLoad()
{
    Super::PostLoad();
    // A loaded Parent was set without the loop check, so it goes through SetParent now and is
    // dropped if refused.
    if (Parent && !SetParent(Parent))
        Parent = nullptr;
    // Needed when Parent is null, since SetParent has then not sent the loaded values.
    UpdateRenderProxy();
}

void UMaterialInstance::BeginDestroy()
{
    FlushRenderingCommands();
    Super::BeginDestroy();
}

bool UMaterialInstance::SetParent(UMaterialInterface* NewParent)
{
    // Walks up from the candidate looking for this instance. If A already has parent B,
    // B.SetParent(A) visits A, then B, and is refused with B's old parent kept. A null NewParent
    // skips the loop and clears the parent.
    for (UMaterialInterface* P = NewParent; P;)
    {
        if (P == this)
        {
            GLog->Logf(NAME_Warning, TEXT("Material instance %s: parent %s leads back to itself"),
                       *GetPathName(), *NewParent->GetPathName());
            return false;
        }
        auto* Instance = Cast<UMaterialInstance>(P);
        // Something that isn't an instance has no Parent to follow, so it ends the walk.
        P = Instance ? Instance->Parent : nullptr;
    }
    Parent = NewParent;
    UpdateRenderProxy();
    return true;
}

UMaterial* UMaterialInstance::GetMaterial()
{
    return Parent ? Parent->GetMaterial() : UMaterial::GetDefaultMaterial();
}

// The pointer stays the same for the instance's lifetime; updates change the contents behind it.
// Child proxies can therefore keep it, and they see a parent's new value without being updated
// themselves.
const FMaterialRenderProxy* UMaterialInstance::GetRenderProxy() const
{
    return Resource.get();
}

void UMaterialInstance::UpdateRenderProxy()
{
    FMaterialInstanceResource::FValues V;
    V.Parent = Parent ? Parent->GetRenderProxy() : nullptr;
    // The value arrays belong to the constant subclass; any other instance passes on just its
    // parent.
    if (auto* Constant = Cast<UMaterialInstanceConstant>(this))
    {
        for (const FVectorParameterValue& P : Constant->VectorParameterValues)
            V.Vectors[P.ParameterName] = FLinearColor(P.R, P.G, P.B, P.A);
        for (const FScalarParameterValue& P : Constant->ScalarParameterValues)
            V.Scalars[P.ParameterName] = P.ParameterValue;
        // A null texture, or one without a render resource, is replaced by the default texture
        // instead of falling through to the parent.
        for (const FTextureParameterValue& P : Constant->TextureParameterValues)
            V.Textures[P.ParameterName] = P.ParameterValue && P.ParameterValue->Resource
                                              ? P.ParameterValue->Resource
                                              : GetDefaultTexture();
    }
    // The command owns its snapshot, so later edits to the arrays can't affect it. The lambda is
    // mutable because it moves V out.
    ENQUEUE_UNIQUE_RENDER_COMMAND(UpdateMaterialInstanceCommand,
                                  [R = Resource.get(), V = std::move(V)]() mutable
                                  { R->Values = std::move(V); });
}

void UMaterialInstanceConstant::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UMaterialInstanceConstant, ScalarParameterValues, CPF_Edit);
    VDK_PROPERTY(UMaterialInstanceConstant, VectorParameterValues, CPF_Edit);
    VDK_PROPERTY(UMaterialInstanceConstant, TextureParameterValues, CPF_Edit);
}

void UMaterialInstanceConstant::PostLoad()
{
    Super::PostLoad();
}

namespace
{
// The reference points into the array and holds only until the next entry is added. A new entry
// has its default value until the caller fills it in.
template <class T> T& FindOrAdd(TArray<T>& List, FName Name)
{
    for (T& V : List)
        if (V.ParameterName == Name)
            return V;
    List.push_back(T());
    List.back().ParameterName = Name;
    return List.back();
}
template <class T> const T* Find(const TArray<T>& List, FName Name)
{
    for (const T& V : List)
        if (V.ParameterName == Name)
            return &V;
    return nullptr;
}
} // namespace

// Every setter resends all the values, not just the changed one, so three calls queue three full
// snapshots.
void UMaterialInstanceConstant::SetScalarParameterValue(FName ParameterName, float Value)
{
    FindOrAdd(ScalarParameterValues, ParameterName).ParameterValue = Value;
    UpdateRenderProxy();
}

void UMaterialInstanceConstant::SetVectorParameterValue(FName ParameterName, const FLinearColor& Value)
{
    FVectorParameterValue& V = FindOrAdd(VectorParameterValues, ParameterName);
    V.R = Value.R;
    V.G = Value.G;
    V.B = Value.B;
    V.A = Value.A;
    UpdateRenderProxy();
}

void UMaterialInstanceConstant::SetTextureParameterValue(FName ParameterName, UTexture* Value)
{
    FindOrAdd(TextureParameterValues, ParameterName).ParameterValue = Value;
    UpdateRenderProxy();
}

// Parent is kept, so afterwards every lookup gives the parent's values.
void UMaterialInstanceConstant::ClearParameterValues()
{
    ScalarParameterValues.clear();
    VectorParameterValues.clear();
    TextureParameterValues.clear();
    UpdateRenderProxy();
}

bool UMaterialInstanceConstant::GetVectorParameterValue(FName ParameterName, FLinearColor& OutValue) const
{
    if (const FVectorParameterValue* V = Find(VectorParameterValues, ParameterName))
    {
        OutValue = FLinearColor(V->R, V->G, V->B, V->A);
        return true;
    }
    return Parent && Parent->GetVectorParameterValue(ParameterName, OutValue);
}

bool UMaterialInstanceConstant::GetScalarParameterValue(FName ParameterName, float& OutValue) const
{
    if (const FScalarParameterValue* V = Find(ScalarParameterValues, ParameterName))
    {
        OutValue = V->ParameterValue;
        return true;
    }
    return Parent && Parent->GetScalarParameterValue(ParameterName, OutValue);
}

bool UMaterialInstanceConstant::GetTextureParameterValue(FName ParameterName, UTexture*& OutValue) const
{
    // An entry holding null still counts as set: this returns true with a null OutValue and does
    // not ask the parent.
    if (const FTextureParameterValue* V = Find(TextureParameterValues, ParameterName))
    {
        OutValue = V->ParameterValue;
        return true;
    }
    return Parent && Parent->GetTextureParameterValue(ParameterName, OutValue);
}

// The copy shares the parent and the textures but has its own arrays, so later edits to one don't
// show in the other.
UMaterialInstanceConstant* UMaterialInstanceConstant::Duplicate(FName NewName) const
{
    UObject* Outer = GetOuter();
    if (NewName == NAME_None)
        NewName = MakeUniqueObjectName(Outer, GetClass());
    // Only the load-context flags carry over from the source object.
    auto* Copy = ConstructObject<UMaterialInstanceConstant>(Outer, NewName, GetFlags() & RF_LoadContextFlags);
    if (!Copy)
        return nullptr;
    Copy->Parent = Parent;
    Copy->ScalarParameterValues = ScalarParameterValues;
    Copy->VectorParameterValues = VectorParameterValues;
    Copy->TextureParameterValues = TextureParameterValues;
    // The fields above were assigned directly, bypassing the setters, so this single call is what
    // sends them to the copy's proxy.
    Copy->UpdateRenderProxy();
    return Copy;
}
