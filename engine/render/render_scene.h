#pragma once
// The drawable components of one world as the render system keeps them: filed as they are
// added, forgotten as they go, so a frame reads short lists instead of walking every object.
// Gathering turns them into the draw lists a device draws (engine/render/draw_list.h), into
// storage kept from frame to frame.
//
// Lists keep the order components were added in. A component that goes is struck from the lists
// before anything is gathered or added again (so a new component at a freed address is never
// taken for the old one). Canvases are drawn in scene order, worked out again when one comes or
// goes.

#include "engine/render/draw_list.h"

#include <vector>

namespace engine {

class BlobShadow;
class Camera;
class Canvas;
class Component;
class ImageEffect;
class Light;
class LineRenderer;
class MeshRenderer;
class Object;
class ParticleSystem;
class RenderEnvironment;
class World;

class RenderScene {
  public:
    void Add(Component& c);
    void Remove(Component& c);
    // Files every component of the world (a system added after objects were made).
    void AddAll(World& world);

    // Enabled cameras by increasing depth (equal depths in the order they were added).
    const std::vector<Camera*>& CamerasByDepth();
    // The enabled image passes on camera's object that change the picture, in component order.
    const std::vector<ImageEffect*>& EffectsOf(const Camera& camera);
    // The environment's horizon, what the screen shows without a camera.
    vec4 HorizonColor();

    void GatherScene(const Camera& camera, SceneDrawList& out);
    void GatherUi(UiDrawList& out);

  private:
    void Settle();
    void GatherMeshes(SceneDrawList& out);
    static void SortForDrawing(std::vector<MeshDraw>& draws);
    void GatherQuads(SceneDrawList& out);
    void GatherUiTree(const Object& object, float scale, UiDrawList& out) const;
    const RenderEnvironment* Environment() const;

    std::vector<MeshRenderer*> meshes_;
    std::vector<MeshRenderer*> newMeshes_;  // filed since the last gathering
    std::vector<BlobShadow*> shadows_;
    std::vector<ParticleSystem*> particles_;
    std::vector<LineRenderer*> lines_;
    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
    std::vector<RenderEnvironment*> environments_;
    std::vector<Canvas*> canvases_;     // as added
    std::vector<Canvas*> canvasOrder_;  // root canvases in scene order
    bool canvasesChanged_ = false;
    size_t uiGraphics_ = 0;  // images and texts ever filed: room for the UI list
    World* world_ = nullptr;
    std::vector<const Component*> removed_;  // sorted when settled

    std::vector<Camera*> byDepth_;
    std::vector<ImageEffect*> effects_;
    std::vector<vec3> linePoints_;
};

}  // namespace engine
