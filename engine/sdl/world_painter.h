// Draws the 3D world as a tidy picture: every ShapeRenderer becomes a shaded box, cylinder, sphere, flat tile
// or label, projected through the main camera (orthographic, as the game's camera looks down on the map).
// Faces are lit from the scene's directional light (tops light, sides darker), point lights glow on the
// ground, objects are painter's-sorted far to near, a soft shadow lies under each solid, and labels go on top
// of everything so they stay readable. All solid geometry of a frame goes to SDL in one batch, or on the
// software renderer is filled by our own triangle filler into one layer (SDL's software triangles cost
// several times as much).
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/engine.h"
#include "engine/sdl/font_cache.h"

namespace eng {
class Camera;
class Light;
class ShapeRenderer;
}  // namespace eng

namespace eng::sdl {

// An orthographic view onto the world in pixels: screen x right, y down, depth away from the viewer.
struct WorldView {
    Vec3 position;
    Vec3 right = Vec3::Right(), up = Vec3::Up(), forward = Vec3::Forward();
    float pixelsPerUnit = 10;
    float width = 540, height = 960;
    uint32_t cullingMask = 0xFFFFFFFFu;
    Color background = {0.56f, 0.70f, 0.48f, 1};

    Vec3 Project(const Vec3& world) const {
        const Vec3 rel = world - position;
        return {width * 0.5f + Dot(rel, right) * pixelsPerUnit, height * 0.5f - Dot(rel, up) * pixelsPerUnit,
                Dot(rel, forward)};
    }
    static WorldView FromCamera(const Camera& camera, float width, float height);
    // A view that frames every shape of the engine from above and a little south, for scenes without a
    // camera.
    static WorldView Framing(Engine& engine, float width, float height);
};

class WorldPainter {
  public:
    WorldPainter(SDL_Renderer* renderer, FontCache& fonts);
    ~WorldPainter();
    WorldPainter(const WorldPainter&) = delete;
    WorldPainter& operator=(const WorldPainter&) = delete;

    // With the software renderer over a known ARGB8888 surface, geometry is filled straight into it
    // (screenshots); without one it goes through a streaming layer.
    void SetTargetSurface(SDL_Surface* surface) { target_ = surface; }
    // Draws every visible shape of the engine (the background is the caller's).
    void Draw(Engine& engine, const WorldView& view);
    int lastShapeCount() const { return shapeCount_; }

    // The direction faces are lit from when the scene has no active directional light (towards the light).
    static Vec3 DefaultLightDirection();
    // A face colour for a normal under this frame's light: lit tops, darker sides.
    Color Shade(Color base, const Vec3& normal) const;

  private:
    struct Label {
        float x, y, px;
        std::string text;
        Color color, background;
        bool pill;
        float maxWidth;  // pixels; a wider text is drawn smaller so it stays on its shape
    };
    void AddPolygon(const std::vector<Vec2>& points, Color color);
    void AddFan(Vec2 centre, Color centreColor, const std::vector<Vec2>& ring, Color edgeColor);
    void AddBox(const ShapeRenderer& shape, const WorldView& view);
    void AddCylinder(const ShapeRenderer& shape, const WorldView& view);
    void AddSphere(const ShapeRenderer& shape, const WorldView& view);
    void AddTile(const ShapeRenderer& shape, const WorldView& view);
    void AddShadow(const ShapeRenderer& shape, const WorldView& view);
    // The first active directional light sets the shading; active point lights are kept for AddGlows.
    void TakeLights(Engine& engine, const WorldView& view);
    void AddGlows(const WorldView& view);
    void AddLabel(const ShapeRenderer& shape, const WorldView& view);
    void DrawLabels();
    // On the software renderer the geometry is filled into a streaming layer, which then covers the frame.
    bool FillLayer(const WorldView& view);

    SDL_Renderer* renderer_;
    FontCache& fonts_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<Label> labels_;
    bool software_ = false;
    SDL_Surface* target_ = nullptr;
    SDL_Texture* layer_ = nullptr;
    int layerW_ = 0, layerH_ = 0;
    int shapeCount_ = 0;
    // This frame's light, from the scene (TakeLights).
    Vec3 lightDir_ = DefaultLightDirection();
    float lightIntensity_ = 1;
    Color lightColor_ = Color::White();
    std::vector<const Light*> glows_;
};

}  // namespace eng::sdl
