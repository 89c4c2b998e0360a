// The start every adventure screen panel shares: Init takes the controller's
// scene, AttachScene takes one when Init found none, and the panel sets
// itself up from its scene once, the first time it has one.
#pragma once

#include "Development/Src/QuorGame/Window/PellMenuScreen.h"

// No class object of its own: the panels built on it keep
// UPellMenuScreenPanel as their declared super.
class UDaxMenuGuildAdvScenePanel : public UPellMenuScreenPanel
{
public:
    void Init() override;
    void AttachScene(UUIScene* InScene) override;

protected:
    // Once, when the panel first has a scene.
    virtual void SetUpScene() {}

private:
    void SetUpFromScene();
    bool bSetUp = false;
};
