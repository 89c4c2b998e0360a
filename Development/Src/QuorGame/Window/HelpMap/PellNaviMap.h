// The small on-screen navigation map: the actor base every navigation map
// derives from (built as a plain object in the transient package, ticked
// and drawn by the map manager), and the element drawer with which a map
// draws its disc texture through the navigation-map pixel shader.
#pragma once

#include "Platform/Core/Math.h"
#include "Platform/Engine/Actor.h"
#include "Platform/Render/Canvas.h"

#include <memory>

class FCanvas;
class UParticleSystemComponent;

// APellNaviMap::NaviFlags.
enum EPellNaviMapFlags : uint32
{
    PNMF_Visible = 1u << 0,
    PNMF_MenuAway = 1u << 1, // a menu has sent the map out of the way
};

class APellNaviMap : public AActor
{
    DECLARE_CLASS(APellNaviMap, AActor, CLASS_None, QuorGame)

public:
    // Sets or clears the menu-away bit; a derived map also moves its target.
    virtual void SetMenuAway(bool bAway);
    // Every frame, from the map manager; nothing in the base.
    virtual void TickNavi(float /*DeltaSeconds*/) {}
    // Every frame after the world and city maps; nothing in the base.
    virtual void DrawNavi(FCanvas* /*Canvas*/) {}

    void SetVisible(bool bVisible);
    bool IsVisible() const { return (NaviFlags & PNMF_Visible) != 0; }
    bool IsMenuAway() const { return (NaviFlags & PNMF_MenuAway) != 0; }
    void SetMapPosition(float X, float Y);
    void SetMapSize(float Width, float Height);
    void SetIconSize(float Size);

    float MapX = 0.0f, MapY = 0.0f;
    float TargetX = 0.0f, TargetY = 0.0f;
    float HomeX = 0.0f, HomeY = 0.0f;
    uint32 NaviFlags = 0;
    float MapWidth = 0.0f, MapHeight = 0.0f;
    float IconSize = 0.0f;
    // Two words the derived map uses as it likes.
    uint32 DerivedWord0 = 0, DerivedWord1 = 0;
    TArray<UParticleSystemComponent*> IconEffects;
};

// What a navigation map queues to draw its disc texture: the canvas's
// batched elements (vertices in element space, index lists with texture and
// blend mode) plus the disc: its centre and the texture's size in texels,
// and the radius of the visible disc.
struct FPellNaviMapElements : FCanvasBatchedElements
{
    float CenterX = 0.0f, CenterY = 0.0f;
    float TexWidth = 0.0f, TexHeight = 0.0f;
    float Radius = 0.0f;
};

// The element drawer: rendering thread. Draws every index list over the
// shared vertices with the simple-element vertex shader and the
// navigation-map pixel shader (the canvas's hit-test shader when hit
// testing). Answers false, drawing nothing, without an index list.
bool DrawNaviMapElements(const FPellNaviMapElements& Elements, const FMatrix& Transform, uint32 ViewportWidth,
                         uint32 ViewportHeight, bool bHitTesting, float Gamma);

// Queues the elements on the canvas with DrawNaviMapElements as their draw
// routine, at the display gamma. Game thread.
void PellNaviMap_QueueElements(FCanvas* Canvas, std::shared_ptr<const FPellNaviMapElements> Elements);

// The "SceneColorBiasFactor" the drawer sets for a blend mode: 1 for mode
// 4, else 2 to the scene-colour bias exponent.
float PellNaviMap_SceneColorBiasFactor(ESimpleElementBlendMode BlendMode);
