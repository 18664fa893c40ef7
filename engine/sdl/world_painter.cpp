/*
 * Draws the scene's shapes as flat 2D triangles without a depth buffer, so what is added later
 * covers what was added earlier. A WorldView, taken from a camera or fitted around the shapes,
 * maps world points to pixels. Each Draw empties the shared triangle and label lists, settles the
 * lighting, culls and sorts the shapes, then appends tiles, light pools, shadows and solids in
 * that order. The triangles go out as one batch, through TriangleRaster on a software renderer or
 * SDL_RenderGeometry otherwise, and the text follows on top. Shading reads the light state, so the
 * lights must be taken before geometry is added.
 */
#include "engine/sdl/world_painter.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/camera/camera.h"
#include "engine/render/light.h"
#include "engine/render/shape_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/sdl/triangle_raster.h"

namespace eng::sdl {

namespace {

constexpr int kCylinderSides = 20;
constexpr int kSphereSides = 24;
// The scene's default secondary colour: shapes that keep it have no stripe, hub or label plate.
constexpr Color kDefaultColor2 = {0.5f, 0.5f, 0.5f, 1};

// Clamps before scaling, so lit colours above 1 saturate instead of wrapping round in a byte.
// Adding 0.5 rounds to nearest: 0.5 becomes 128.
SDL_Color ToSdl(const Color& c) {
    auto b = [](float v) { return Uint8(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// Alpha is left alone. Channels may go past 1 here; ToSdl clamps them later.
Color Scaled(Color c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}

// The comparison is exact, so a shape given precisely the default grey counts as having no
// secondary colour.
bool HasColor2(const ShapeRenderer& s) {
    return !(s.color2 == kDefaultColor2) && s.color2.a > 0;
}

// Drops z. For a projected point, x and y are pixels and z is the depth that Draw sorts by.
Vec2 Xy(const Vec3& v) {
    return {v.x, v.y};
}

}  // namespace

// The camera must sit on a game object, which supplies position and axes. orthographicSize is half
// the visible height in world units: 960 pixels at size 5 gives 960 / 10 = 96 pixels per unit. The
// 0.01 floor keeps a zero or negative size from dividing by zero or flipping the picture.
WorldView WorldView::FromCamera(const Camera& camera, float width, float height) {
    WorldView v;
    const GameObject& go = *camera.gameObject();
    const Quat rot = go.rotation();
    v.position = go.position();
    v.right = rot * Vec3::Right();
    v.up = rot * Vec3::Up();
    v.forward = rot * Vec3::Forward();
    v.width = width;
    v.height = height;
    v.pixelsPerUnit = height / (2.0f * std::max(0.01f, camera.orthographicSize));
    v.cullingMask = camera.cullingMask;
    v.background = camera.backgroundColor;
    return v;
}

// Builds a view without a camera by boxing the shapes and looking down at the box's centre,
// pitched 55 degrees. Neither visibility nor layers are tested here, so a hidden shape still
// widens the frame.
WorldView WorldView::Framing(Engine& engine, float width, float height) {
    WorldView v;
    v.width = width;
    v.height = height;
    Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    bool any = false;
    for (const ShapeRenderer* s : engine.FindObjectsOfType<ShapeRenderer>()) {
        const Vec3 p = s->gameObject()->TransformPoint(s->offset);
        const Vec3 half = Scale(s->size, s->gameObject()->lossyScale()) * 0.5f;
        // Shapes stand on their offset point, so the box runs from p.y up by the full height, but
        // half a size to either side in x and z.
        lo = {std::min(lo.x, p.x - half.x), std::min(lo.y, p.y), std::min(lo.z, p.z - half.z)};
        hi = {std::max(hi.x, p.x + half.x), std::max(hi.y, p.y + half.y * 2), std::max(hi.z, p.z + half.z)};
        any = true;
    }
    // Without shapes the starting bounds are inside out, and their height of -2e9 would make the
    // scale negative. A box of no size at the origin gives spans of 1 instead.
    if (!any) lo = hi = Vec3::Zero();
    const Quat rot = Quat::Euler({55, 0, 0});
    v.right = rot * Vec3::Right();
    v.up = rot * Vec3::Up();
    v.forward = rot * Vec3::Forward();
    const Vec3 centre = (lo + hi) * 0.5f;
    v.position = centre - v.forward * 100.0f;
    // Height is added to the z span because, seen at a tilt, tall shapes also take up screen
    // height. The factor 1.2 leaves a margin: 10 units across 540 pixels give 45 pixels per unit,
    // so the shapes fill 450 of them.
    const float spanX = std::max(1.0f, hi.x - lo.x), spanZ = std::max(1.0f, hi.z - lo.z) + (hi.y - lo.y);
    v.pixelsPerUnit = std::min(width / (spanX * 1.2f), height / (spanZ * 1.2f));
    return v;
}

WorldPainter::WorldPainter(SDL_Renderer* renderer, FontCache& fonts) : renderer_(renderer), fonts_(fonts) {
    SDL_RendererInfo info{};
    software_ =
        renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

WorldPainter::~WorldPainter() {
    if (layer_) SDL_DestroyTexture(layer_);
}

// Rasterises the queued triangles on the CPU, either straight into the target surface or into a
// streaming texture that is then copied over the view. False means the picture did not get out
// this way, and Draw falls back to SDL_RenderGeometry.
bool WorldPainter::FillLayer(const WorldView& view) {
    const int w = int(view.width), h = int(view.height);
    if (w <= 0 || h <= 0) return false;
    // Direct writing needs this exact format, since TriangleRaster packs pixels as ARGB in 32
    // bits, and an exact size match, since the view's size is used as the clipping bounds.
    if (target_ && target_->format->format == SDL_PIXELFORMAT_ARGB8888 && target_->w == w &&
        target_->h == h) {
        // The queued clear must reach the surface before our triangles do.
        SDL_RenderFlush(renderer_);
        if (SDL_MUSTLOCK(target_) && SDL_LockSurface(target_) != 0) return false;
        TriangleRaster(static_cast<uint32_t*>(target_->pixels), w, h, target_->pitch / 4)
            .Blend(vertices_.data(), int(vertices_.size()));
        if (SDL_MUSTLOCK(target_)) SDL_UnlockSurface(target_);
        return true;
    }
    // The texture is kept between frames and rebuilt when the view's size changes. After a failed
    // creation layer_ is null, so the next call tries again.
    if (!layer_ || layerW_ != w || layerH_ != h) {
        if (layer_) SDL_DestroyTexture(layer_);
        layer_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        layerW_ = w;
        layerH_ = h;
        if (!layer_) return false;
        // The finished layer is opaque and already holds the background, so the copy replaces what
        // is beneath it without blending.
        SDL_SetTextureBlendMode(layer_, SDL_BLENDMODE_NONE);
    }
    void* pixels = nullptr;
    int pitch = 0;
    // Locked texture memory need not hold the previous picture, so the whole area is filled below
    // before any blending reads from it.
    if (SDL_LockTexture(layer_, nullptr, &pixels, &pitch) != 0) return false;
    // The background as the renderer clears to it, then the geometry blended over it.
    const Color bg = view.background;
    // These casts truncate where ToSdl rounds: 0.5 gives 127 here and 128 there.
    const uint32_t clear = 0xff000000u | (uint32_t(Uint8(bg.r * 255)) << 16) |
                           (uint32_t(Uint8(bg.g * 255)) << 8) | Uint8(bg.b * 255);
    auto* rows = static_cast<uint32_t*>(pixels);
    const int pitchPixels = pitch / 4;
    // Filled row by row because the pitch may be wider than the visible row.
    for (int y = 0; y < h; ++y) std::fill_n(rows + size_t(y) * size_t(pitchPixels), w, clear);
    TriangleRaster(rows, w, h, pitchPixels).Blend(vertices_.data(), int(vertices_.size()));
    SDL_UnlockTexture(layer_);
    const SDL_Rect dst{0, 0, w, h};
    return SDL_RenderCopy(renderer_, layer_, nullptr, &dst) == 0;
}

Vec3 WorldPainter::DefaultLightDirection() {
    return Normalized(Vec3{-0.5f, 1.2f, -0.7f});
}

// Unlit faces keep 0.62 of the base colour, and the light adds up to 0.45 times its intensity.
// With white light at intensity 1, a base of 0.8 runs from 0.496 facing away to 0.856 facing the
// light. The normal may have any length, as callers pass plain differences of points.
Color WorldPainter::Shade(Color base, const Vec3& normal) const {
    const float lit = 0.45f * lightIntensity_ * std::max(0.0f, Dot(Normalized(normal), lightDir_));
    return {base.r * (0.62f + lit * lightColor_.r), base.g * (0.62f + lit * lightColor_.g),
            base.b * (0.62f + lit * lightColor_.b), base.a};
}

// Resets to a default white sun first, so nothing carries over from the last frame. The first
// directional light on a visible layer becomes the sun and later ones are ignored; other lights
// with positive range and intensity are held for AddGlows.
void WorldPainter::TakeLights(Engine& engine, const WorldView& view) {
    lightDir_ = DefaultLightDirection();
    lightIntensity_ = 1;
    lightColor_ = Color::White();
    glows_.clear();
    bool haveSun = false;
    const LightSet* set = engine.FindModule<LightSet>();
    if (!set) return;
    for (const Light* light : set->lights()) {
        const GameObject& go = *light->gameObject();
        // Masking the layer with 31 keeps the shift within the 32 bits of the mask.
        if ((view.cullingMask & (1u << (go.layer() & 31))) == 0) continue;
        if (light->kind == LightKind::Directional) {
            if (haveSun) continue;
            haveSun = true;
            const Vec3 d = light->DirectionToLight();
            // A direction close to zero length cannot be used for shading, so the default
            // direction stays while intensity and colour are still taken from the light.
            if (Length(d) > 0.5f) lightDir_ = d;
            lightIntensity_ = light->intensity;
            lightColor_ = light->color;
        } else if (light->range > 0 && light->intensity > 0) {
            glows_.push_back(light);
        }
    }
}

// Paints each held light as a disc near ground level, whatever the light's own height, fading from
// its centre to nothing at its range.
void WorldPainter::AddGlows(const WorldView& view) {
    for (const Light* light : glows_) {
        const Vec3 p = light->gameObject()->position();
        const Vec3 ground{p.x, 0.02f, p.z};
        std::vector<Vec2> ring;
        for (int i = 0; i < 20; ++i) {
            const float a = 2.0f * kPi * float(i) / 20;
            ring.push_back(Xy(view.Project(ground + Vec3{std::cos(a), 0, std::sin(a)} * light->range)));
        }
        Color centre = light->color;
        // Opacity grows with intensity up to a cap: 1 gives 0.3, and 2 or more gives 0.6.
        centre.a = std::min(0.6f, 0.3f * light->intensity);
        Color edge = light->color;
        // The edge keeps the light's colour and loses just its alpha, so the fade does not drift
        // towards black.
        edge.a = 0;
        AddFan(Xy(view.Project(ground)), centre, ring, edge);
    }
    // The list holds bare pointers to lights, so it is emptied once used and does not outlive this
    // Draw.
    glows_.clear();
}

// Splits the outline into a fan from its first point: four corners give triangles 0-1-2 and 0-2-3.
// Points must go round a convex outline in order, in either direction. Fewer than three points add
// nothing.
void WorldPainter::AddPolygon(const std::vector<Vec2>& p, Color color) {
    if (p.size() < 3) return;
    const SDL_Color c = ToSdl(color);
    for (size_t i = 1; i + 1 < p.size(); ++i) {
        vertices_.push_back({{p[0].x, p[0].y}, c, {0, 0}});
        vertices_.push_back({{p[i].x, p[i].y}, c, {0, 0}});
        vertices_.push_back({{p[i + 1].x, p[i + 1].y}, c, {0, 0}});
    }
}

// One triangle per ring point, with the last joined back to the first by the modulo. The centre
// need not be the middle, but it should lie inside the ring or the triangles overlap.
void WorldPainter::AddFan(Vec2 centre, Color centreColor, const std::vector<Vec2>& ring, Color edgeColor) {
    const SDL_Color cc = ToSdl(centreColor), ec = ToSdl(edgeColor);
    for (size_t i = 0; i < ring.size(); ++i) {
        const Vec2& a = ring[i];
        const Vec2& b = ring[(i + 1) % ring.size()];
        vertices_.push_back({{centre.x, centre.y}, cc, {0, 0}});
        vertices_.push_back({{a.x, a.y}, ec, {0, 0}});
        vertices_.push_back({{b.x, b.y}, ec, {0, 0}});
    }
}

// Projects the eight corners and adds the faces turned towards the camera. A box is convex, so
// those faces never overlap each other and need no sorting.
void WorldPainter::AddBox(const ShapeRenderer& s, const WorldView& view) {
    const GameObject& go = *s.gameObject();
    const float hx = s.size.x * 0.5f, hz = s.size.z * 0.5f, h = s.size.y;
    Vec3 w[8];
    for (int i = 0; i < 8; ++i) {
        // The box stands on its offset point: y runs from 0 to the full height. Corner 5, for
        // example, is +x, bottom, +z.
        const Vec3 local = s.offset + Vec3{(i & 1) ? hx : -hx, (i & 2) ? h : 0.0f, (i & 4) ? hz : -hz};
        w[i] = go.TransformPoint(local);
    }
    // Corner bits: 1 = +x, 2 = top, 4 = +z. Faces in perimeter order; the first two are top and bottom.
    static const int faces[6][4] = {{2, 3, 7, 6}, {0, 1, 5, 4}, {0, 1, 3, 2},
                                    {4, 5, 7, 6}, {0, 4, 6, 2}, {1, 5, 7, 3}};
    Vec3 centre;
    for (const Vec3& c : w) centre += c;
    centre = centre / 8.0f;
    for (int f = 0; f < 6; ++f) {
        Vec3 faceCentre;
        for (int k : faces[f]) faceCentre += w[k];
        const Vec3 n = faceCentre / 4.0f - centre;  // outward, whatever the object's rotation or mirroring
        if (Dot(n, view.forward) >= 0) continue;    // faces away from the camera
        std::vector<Vec2> p;
        for (int k : faces[f]) p.push_back(Xy(view.Project(w[k])));
        AddPolygon(p, Shade(s.color, n));
        if (f >= 2 && HasColor2(s)) {
            // The stripe: a band of the secondary colour along the top of each side.
            const float band = std::min(0.18f, 0.6f / std::max(h, 1e-3f));
            std::vector<Vec2> b;
            for (int k : faces[f]) {
                // Setting or clearing bit 2 gives the two ends of the vertical edge that corner k
                // lies on. Top corners stay and bottom ones move up to the stripe's lower edge, so
                // the face's perimeter order still holds.
                const Vec3 top = w[k | 2], bottom = w[k & ~2];
                b.push_back(Xy(view.Project((k & 2) ? top : Lerp(top, bottom, band))));
            }
            AddPolygon(b, Shade(s.color2, n));
        }
    }
}

// Builds the side from flat facets, then adds the one cap that faces the camera. A size.z of zero
// or less means a round base using size.x for both axes.
void WorldPainter::AddCylinder(const ShapeRenderer& s, const WorldView& view) {
    const GameObject& go = *s.gameObject();
    const float r = s.size.x * 0.5f, rz = (s.size.z > 0 ? s.size.z : s.size.x) * 0.5f, h = s.size.y;
    Vec3 bottom[kCylinderSides], top[kCylinderSides];
    for (int i = 0; i < kCylinderSides; ++i) {
        const float a = 2.0f * kPi * float(i) / kCylinderSides;
        const Vec3 rim{std::cos(a) * r, 0, std::sin(a) * rz};
        bottom[i] = go.TransformPoint(s.offset + rim);
        top[i] = go.TransformPoint(s.offset + rim + Vec3{0, h, 0});
    }
    const Vec3 axisBottom = go.TransformPoint(s.offset),
               axisTop = go.TransformPoint(s.offset + Vec3{0, h, 0});
    const Vec3 axis = axisTop - axisBottom;
    for (int i = 0; i < kCylinderSides; ++i) {
        const int j = (i + 1) % kCylinderSides;
        const Vec3 mid = (bottom[i] + bottom[j]) * 0.5f;
        // The direction from the axis out to the facet's middle serves as its normal, for both the
        // facing test and the shading.
        const Vec3 n = mid - axisBottom;
        if (Dot(n, view.forward) >= 0) continue;
        AddPolygon({Xy(view.Project(bottom[i])), Xy(view.Project(bottom[j])), Xy(view.Project(top[j])),
                    Xy(view.Project(top[i]))},
                   Shade(s.color, n));
    }
    // The axis points from bottom to top, so it runs against the view direction when the top is
    // the visible end.
    const bool capUp = Dot(axis, view.forward) < 0;
    std::vector<Vec2> cap;
    for (int i = 0; i < kCylinderSides; ++i) cap.push_back(Xy(view.Project(capUp ? top[i] : bottom[i])));
    AddPolygon(cap, Shade(s.color, capUp ? axis : -axis));
    if (capUp && HasColor2(s)) {
        std::vector<Vec2> hub;
        const Vec2 c = Xy(view.Project(axisTop));
        // The hub is the cap shrunk to 68 percent around the projected top centre, computed in
        // pixels.
        for (const Vec2& p : cap) hub.push_back(c + (p - c) * 0.68f);
        AddPolygon(hub, Shade(s.color2, axis));
    }
}

// A ball is drawn as a screen circle, sized by its largest scaled dimension, so uneven scaling
// does not flatten it. The centre is raised by the radius along world y, so it rests on the offset
// point even when the object is rotated.
void WorldPainter::AddSphere(const ShapeRenderer& s, const WorldView& view) {
    const GameObject& go = *s.gameObject();
    const Vec3 scale = go.lossyScale();
    const float radius = std::max({s.size.x * scale.x, s.size.y * scale.y, s.size.z * scale.z}) * 0.5f;
    const Vec3 centre = go.TransformPoint(s.offset) + Vec3{0, radius, 0};
    const Vec2 c = Xy(view.Project(centre));
    const float rp = radius * view.pixelsPerUnit;
    std::vector<Vec2> ring;
    for (int i = 0; i < kSphereSides; ++i) {
        const float a = 2.0f * kPi * float(i) / kSphereSides;
        ring.push_back(c + Vec2{std::cos(a) * rp, std::sin(a) * rp});
    }
    // Highlight off-centre towards the light; the rim darker, as a lit ball reads.
    const Vec3 l = lightDir_;
    // Screen y grows downwards, hence the minus. With a unit light direction the shift is at most
    // 0.35 of the radius, which keeps the fan's centre inside the ring.
    const Vec2 hl = c + Vec2{Dot(l, view.right), -Dot(l, view.up)} * (rp * 0.35f);
    AddFan(hl, Scaled(s.color, 1.12f), ring, Scaled(s.color, 0.62f));
}

// Tiles are flat: size.y is ignored and the colour is used unshaded, with no test for which way
// the tile faces.
void WorldPainter::AddTile(const ShapeRenderer& s, const WorldView& view) {
    const GameObject& go = *s.gameObject();
    const float hx = s.size.x * 0.5f, hz = s.size.z * 0.5f;
    std::vector<Vec2> p;
    for (const Vec3& corner : {Vec3{-hx, 0, -hz}, Vec3{-hx, 0, hz}, Vec3{hx, 0, hz}, Vec3{hx, 0, -hz}})
        p.push_back(Xy(view.Project(go.TransformPoint(s.offset + corner))));
    AddPolygon(p, s.color);
    if (HasColor2(s)) {
        // A thin inner border in the secondary colour keeps neighbouring tiles apart.
        std::vector<Vec2> inner;
        Vec2 c{0, 0};
        for (const Vec2& q : p) c += q;
        c = c / 4.0f;
        for (const Vec2& q : p) inner.push_back(c + (q - c) * 0.9f);
        // Four quads between the outline and its 90 percent copy share their corner edges without
        // overlapping, so a translucent border is not blended twice at the corners.
        for (int i = 0; i < 4; ++i) {
            const int j = (i + 1) % 4;
            AddPolygon({p[size_t(i)], p[size_t(j)], inner[size_t(j)], inner[size_t(i)]}, s.color2);
        }
    }
}

void WorldPainter::AddShadow(const ShapeRenderer& s, const WorldView& view) {
    const GameObject& go = *s.gameObject();
    const Vec3 scale = go.lossyScale();
    // A factor of 0.62 is a little more than half the size, so the shadow shows round the base: a
    // shape 2 wide gets a radius of 1.24 against its own 1.
    const float rx = std::max(0.2f, s.size.x * scale.x * 0.62f);
    const float rz = std::max(0.2f, (s.shape == ShapeKind::Sphere ? s.size.x : s.size.z) * scale.z * 0.62f);
    const float h = s.size.y * scale.y;
    const Vec3 base = go.TransformPoint(s.offset);
    const Vec3 l = lightDir_;
    // The shadow falls away from the light, further for taller things.
    const Vec3 centre = base + Vec3{-l.x, 0, -l.z} * (h * 0.25f) + Vec3{0, 0.01f, 0};
    std::vector<Vec2> ring;
    for (int i = 0; i < 16; ++i) {
        const float a = 2.0f * kPi * float(i) / 16;
        ring.push_back(Xy(view.Project(centre + Vec3{std::cos(a) * rx, 0, std::sin(a) * rz})));
    }
    AddFan(Xy(view.Project(centre)), Color{0, 0, 0, 0.34f}, ring, Color{0, 0, 0, 0});
}

// Queues the text for DrawLabels, so labels end up above all geometry, even shapes nearer the
// camera. A Label shape is the text itself and is sized by its own dimensions; other shapes carry
// a white mark fitted to them.
void WorldPainter::AddLabel(const ShapeRenderer& s, const WorldView& view) {
    if (s.label.empty()) return;
    const GameObject& go = *s.gameObject();
    const Vec3 scale = go.lossyScale();
    Label label;
    if (s.shape == ShapeKind::Label) {
        // A sign's letters are size.y high; signs that lie flat in the data (y 0) give their height in z.
        const Vec3 p = view.Project(go.TransformPoint(s.offset));
        const float height = (s.size.y > 0 ? s.size.y * scale.y : s.size.z * scale.z) * view.pixelsPerUnit;
        const float width = s.size.x * scale.x * view.pixelsPerUnit;
        // Text height is held between 8 and 160 pixels. A sign without a positive width gets no
        // width limit.
        label = {p.x,
                 p.y,
                 std::clamp(height, 8.0f, 160.0f),
                 s.label,
                 s.color,
                 s.color2,
                 s.color2.a > 0,
                 width > 0 ? std::max(width, height) * 1.25f : std::numeric_limits<float>::max()};
    } else {
        // A mark on a shape: its size follows the shape's footprint, and it never grows wider than the shape.
        const float top = s.shape == ShapeKind::Tile ? 0.0f : s.size.y;
        const Vec3 p = view.Project(go.TransformPoint(s.offset + Vec3{0, top, 0}));
        const float sx = s.size.x * scale.x, sz = (s.size.z > 0 ? s.size.z : s.size.x) * scale.z;
        const float foot = std::min(sx, sz);
        const float share = s.shape == ShapeKind::Tile ? 0.4f : 0.55f;
        // At 96 pixels per unit, a box with a 1 by 1 footprint gets text of 52.8 pixels and a
        // width limit of 76.8; a tile of that footprint gets 38.4.
        label = {p.x,
                 p.y,
                 std::clamp(foot * view.pixelsPerUnit * share, 8.0f, 96.0f),
                 s.label,
                 Color::White(),
                 Color::Clear(),
                 false,
                 std::max(sx, sz) * view.pixelsPerUnit * 0.8f};
    }
    labels_.push_back(std::move(label));
}

void WorldPainter::DrawLabels() {
    for (const Label& l : labels_) {
        int px = int(std::lround(l.px));
        const FontCache::Entry* e = fonts_.Line(l.text, px, l.color);
        if (!e) continue;
        if (float(e->w) > l.maxWidth && px > 8) {
            // Text that is too wide is set again once at a proportionally smaller size: 300 pixels
            // wide at size 40 with a limit of 150 gives size 20. The size stops at 8, where the
            // text may still exceed the limit.
            px = std::max(8, int(std::floor(float(px) * l.maxWidth / float(e->w))));
            e = fonts_.Line(l.text, px, l.color);
            if (!e) continue;
        }
        const float w = float(e->w), h = float(e->h);
        if (l.pill) {
            const float padX = h * 0.35f;
            const SDL_Color c = ToSdl(l.background);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
            const SDL_FRect bg{l.x - w * 0.5f - padX, l.y - h * 0.5f, w + padX * 2, h};
            SDL_RenderFillRectF(renderer_, &bg);
        } else if (const FontCache::Entry* shadow = fonts_.Line(l.text, px, Color::Black())) {
            SDL_SetTextureAlphaMod(shadow->texture, 110);
            const SDL_FRect d{std::round(l.x - w * 0.5f + 1.5f), std::round(l.y - h * 0.5f + 2.0f), w, h};
            SDL_RenderCopyF(renderer_, shadow->texture, nullptr, &d);
        }
        // Alpha modulation stays on a texture until changed, so full opacity is set again in case
        // this one was last drawn as a shadow at 110.
        SDL_SetTextureAlphaMod(e->texture, 255);
        const SDL_FRect d{std::round(l.x - w * 0.5f), std::round(l.y - h * 0.5f), w, h};
        SDL_RenderCopyF(renderer_, e->texture, nullptr, &d);
    }
}

// Runs one frame from lights to text. The order of the steps is what decides which shape covers
// which.
void WorldPainter::Draw(Engine& engine, const WorldView& view) {
    vertices_.clear();
    labels_.clear();
    TakeLights(engine, view);
    struct Item {
        const ShapeRenderer* shape;
        float depth;
        float height;
    };
    std::vector<Item> tiles, solids;
    for (const ShapeRenderer* s : engine.FindObjectsOfType<ShapeRenderer>()) {
        if (!s->visible || !s->enabled()) continue;
        const GameObject& go = *s->gameObject();
        if ((view.cullingMask & (1u << (go.layer() & 31))) == 0) continue;
        const Vec3 scale = go.lossyScale();
        const float mid =
            s->shape == ShapeKind::Tile || s->shape == ShapeKind::Label ? 0.0f : s->size.y * 0.5f;
        // Solids are measured at mid-height, so depth sorting compares their centres rather than
        // their bases.
        const Vec3 centre = go.TransformPoint(s->offset + Vec3{0, mid, 0});
        const Vec3 p = view.Project(centre);
        // The margin is the full largest dimension, not half of it, so a shape is skipped just
        // when it is well off the screen.
        const float reach =
            std::max({s->size.x * scale.x, s->size.y * scale.y, s->size.z * scale.z}) * view.pixelsPerUnit;
        if (p.x + reach < 0 || p.x - reach > view.width || p.y + reach < 0 || p.y - reach > view.height)
            continue;
        if (s->shape == ShapeKind::Tile)
            tiles.push_back({s, p.z, centre.y});
        else
            solids.push_back({s, p.z, centre.y});
    }
    // Lower tiles go first, then lower sortOrder. The stable sort leaves ties in the order the
    // shapes were found.
    std::stable_sort(tiles.begin(), tiles.end(), [](const Item& a, const Item& b) {
        if (a.height != b.height) return a.height < b.height;
        return a.shape->sortOrder < b.shape->sortOrder;
    });
    // Farthest first, so nearer solids are painted over those behind them.
    std::stable_sort(solids.begin(), solids.end(),
                     [](const Item& a, const Item& b) { return a.depth > b.depth; });
    for (const Item& t : tiles) {
        AddTile(*t.shape, view);
        AddLabel(*t.shape, view);
    }
    // Light pools come after the tiles they brighten and before shadows and solids, which cover
    // them.
    AddGlows(view);
    // Shadows get a pass of their own before any solid, so no shadow darkens a neighbouring solid.
    for (const Item& s : solids)
        if (s.shape->shape != ShapeKind::Label) AddShadow(*s.shape, view);
    for (const Item& s : solids) {
        switch (s.shape->shape) {
            case ShapeKind::Box:
                AddBox(*s.shape, view);
                break;
            case ShapeKind::Cylinder:
                AddCylinder(*s.shape, view);
                break;
            case ShapeKind::Sphere:
                AddSphere(*s.shape, view);
                break;
            // Label shapes have no geometry and add just the text below.
            default:
                break;
        }
        AddLabel(*s.shape, view);
    }
    shapeCount_ = int(tiles.size() + solids.size());
    // On a software renderer this runs even with no triangles queued, since the texture path also
    // paints the background.
    if (software_ && FillLayer(view)) {
        // drawn
    } else if (!vertices_.empty()) {
        // Geometry without a texture takes its blending from the renderer's draw blend mode, which
        // the fades and translucent colours need.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), int(vertices_.size()), nullptr, 0);
    }
    // Must follow the fill, because copying the layer replaces the whole view and would wipe out
    // text drawn earlier.
    DrawLabels();
}

}  // namespace eng::sdl
