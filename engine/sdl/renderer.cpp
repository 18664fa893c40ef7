/*
 * Draws a frame in two layers: the world as the main camera sees it, then the interface's draw
 * list on top. DrawWorld leaves its view in lastView_ and haveView_, and DrawInterface projects
 * world-space interface items with them, so the world has to come first. Each interface item is
 * reduced to a pixel rectangle and a scale, clipped, and handed to DrawImage or DrawText. These
 * work out colours, fit and sizes and leave the drawing to the sprite painter and the font cache,
 * which the painters share.
 */
#include "engine/sdl/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/camera/camera.h"
#include "engine/core/screen.h"
#include "engine/render/sprite_atlas.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"  // ui_module.h holds a handle to it
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_module.h"

namespace eng::sdl {

namespace {

// Counted in cached lines of text, not bytes; Trim gets it at the end of each frame.
constexpr size_t kTextCacheCapacity = 1500;

// An image that is not of the Filled type returns the default fill, and its fill amount and origin
// are ignored.
SpriteFill FillOf(const Image& image) {
    SpriteFill fill;
    if (image.imageType != ImageType::Filled) return fill;
    fill.amount = image.fillAmount;
    fill.origin = image.fillOrigin;
    fill.clockwise = image.fillClockwise;
    switch (image.fillMethod) {
        case FillMethod::Horizontal:
            fill.kind = FillKind::Horizontal;
            break;
        case FillMethod::Vertical:
            fill.kind = FillKind::Vertical;
            break;
        default: {
            // The radial methods share one kind and differ in span, the part of a full turn they
            // sweep: Radial180 gives 0.5.
            fill.kind = FillKind::Radial360;
            fill.span = image.fillMethod == FillMethod::Radial90    ? 0.25f
                        : image.fillMethod == FillMethod::Radial180 ? 0.5f
                                                                    : 1.0f;
            // Radial origins: 0 bottom, 1 right, 2 top, 3 left; our turns start at the top, clockwise.
            static constexpr float kStart[4] = {0.5f, 0.25f, 0.0f, 0.75f};
            // Origin 1 (right) starts at 0.25, a quarter turn clockwise from the top. The clamp
            // keeps an origin outside 0 to 3 from reading past the table.
            fill.startTurn = kStart[std::clamp(image.fillOrigin, 0, 3)];
            break;
        }
    }
    return fill;
}

SDL_FRect ToFRect(const UiRect& r) {
    return {r.x, r.y, r.width, r.height};
}

// The null check has to come first, since strcmp must not get a null pointer.
bool IsGray(const UiDrawItem& item) {
    return item.material && std::strcmp(item.material, "gray_mat") == 0;
}

}  // namespace

// Both painters dereference fonts_, so it must be initialised before them. Members are initialised
// in the order the class declares them, not in the order of this list.
Renderer::Renderer(SDL_Renderer* renderer, FontPaths fonts)
    : renderer_(renderer),
      fonts_(std::make_unique<FontCache>(renderer, std::move(fonts))),
      sprites_(std::make_unique<SpritePainter>(renderer, *fonts_)),
      world_(std::make_unique<WorldPainter>(renderer, *fonts_)) {}

// The new frame stamp comes before any text is drawn, so lines used now count as recent, and Trim
// runs only after the last use of a cached line.
void Renderer::Draw(Engine& engine, int width, int height) {
    stats_ = {};
    fonts_->NextFrame();
    DrawWorld(engine, width, height);
    DrawInterface(engine);
    fonts_->Trim(kTextCacheCapacity);
}

void Renderer::DrawWorld(Engine& engine, int width, int height) {
    const Camera* camera = Camera::main(engine);
    WorldView view = camera ? WorldView::FromCamera(*camera, float(width), float(height))
                            : WorldView::Framing(engine, float(width), float(height));
    lastView_ = view;
    // Without a camera the world is still drawn in a framing view, but world-space interface items
    // are skipped.
    haveView_ = camera != nullptr;
    const Color bg = view.background;
    SDL_SetRenderDrawColor(renderer_, Uint8(bg.r * 255), Uint8(bg.g * 255), Uint8(bg.b * 255), 255);
    SDL_RenderClear(renderer_);
    // The view is already stored and the background cleared, so interface items in world space
    // still find their place, and stats_.shapes stays 0 from the reset in Draw.
    if (camera && camera->cullingMask == 0) return;  // the puzzle hides the world this way
    world_->Draw(engine, view);
    stats_.shapes = world_->lastShapeCount();
}

void Renderer::DrawInterface(Engine& engine) {
    UiModule* ui = engine.FindModule<UiModule>();
    if (!ui) return;
    const UiDrawList list = ui->BuildDrawList();
    bool clipping = false;
    for (const UiDrawItem& item : list) {
        // An alpha of 0.002 is about half of one 8-bit step (0.002 * 255 = 0.51), so nothing would
        // be seen.
        if (item.color.a <= 0.002f) continue;
        SDL_FRect rect;
        float pixelScale = item.pixelScale;
        if (item.renderMode == CanvasRenderMode::World) {
            if (!haveView_) continue;
            // Starts inside out so that the first corner replaces all four limits. The result is
            // the upright box around the projected corners; a tilted item gets the box that
            // encloses it.
            float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
            for (const Vec3& c : item.worldCorners) {
                const Vec3 p = lastView_.Project(c);
                x0 = std::min(x0, p.x);
                y0 = std::min(y0, p.y);
                x1 = std::max(x1, p.x);
                y1 = std::max(y1, p.y);
            }
            rect = {x0, y0, x1 - x0, y1 - y0};
            const RectTransform* rt = item.object ? item.object->GetComponent<RectTransform>() : nullptr;
            const float units = rt ? rt->rect().height : 0.0f;
            // Pixels per interface unit: a rect 40 units high that projects to 80 pixels gives 2,
            // and DrawText then draws font size 20 at 40 px. With no rect or no height the scale
            // is 1.
            pixelScale = units > 0 ? rect.h / units : 1.0f;
        } else {
            rect = ToFRect(item.rect);
        }
        if (rect.w <= 0 || rect.h <= 0) continue;
        if (item.clipped) {
            const SDL_Rect clip{int(std::floor(item.clip.x)), int(std::floor(item.clip.y)),
                                int(std::ceil(item.clip.width)), int(std::ceil(item.clip.height))};
            if (clip.w <= 0 || clip.h <= 0) continue;
            SDL_RenderSetClipRect(renderer_, &clip);
            // SDL keeps a clip rectangle until it is changed, so the flag records that one is set
            // and the next unclipped item has to lift it.
            clipping = true;
        } else if (clipping) {
            SDL_RenderSetClipRect(renderer_, nullptr);
            clipping = false;
        }
        if (item.image)
            DrawImage(engine, item, rect, pixelScale);
        else if (item.text)
            DrawText(item, rect, pixelScale);
        // Counts items that got past the skips above, even one with neither image nor text.
        ++stats_.uiItems;
    }
    // A clip left by the last item would otherwise carry over into the next frame's world.
    if (clipping) SDL_RenderSetClipRect(renderer_, nullptr);
}

void Renderer::DrawImage(Engine& engine, const UiDrawItem& item, const SDL_FRect& rect, float pixelScale) {
    const Image& image = *item.image;
    const SpriteFill fill = FillOf(image);
    if (image.sprite.empty()) {
        Color c = item.color;
        if (IsGray(item)) {
            // FillRect takes no grey flag, so the colour is turned into its luma here: pure red
            // becomes 0.3 in each channel.
            const float l = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
            c = {l, l, l, c.a};
        }
        sprites_->FillRect(rect, c, fill);
        return;
    }
    const SpriteAtlases* atlases = engine.FindModule<SpriteAtlases>();
    const Sprite* sprite = nullptr;
    if (atlases) {
        sprite = image.atlas.empty() ? atlases->FindAnywhere(image.sprite)
                                     : atlases->FindSprite(image.atlas, image.sprite);
        // When the named atlas lacks the sprite, the other atlases are tried before it counts as
        // missing.
        if (!sprite && !image.atlas.empty()) sprite = atlases->FindAnywhere(image.sprite);
    }
    if (!sprite) {
        // An image whose sprite is unknown shows as its plain colour, as an image without a sprite does.
        ++stats_.missingSprites;
        sprites_->FillRect(rect, item.color, fill);
        return;
    }
    SDL_FRect dst = rect;
    if (image.preserveAspect && sprite->size.x > 0 && sprite->size.y > 0) {
        // The smaller ratio fits the whole sprite inside the rect, and the rest is split evenly. A
        // 50 x 50 sprite in a 200 x 100 rect: k = min(4, 2) = 2, so it is drawn 100 x 100, moved
        // right by 50.
        const float k = std::min(rect.w / sprite->size.x, rect.h / sprite->size.y);
        dst.w = sprite->size.x * k;
        dst.h = sprite->size.y * k;
        dst.x = rect.x + (rect.w - dst.w) * 0.5f;
        dst.y = rect.y + (rect.h - dst.h) * 0.5f;
    }
    sprites_->Draw(*sprite, dst, item.color, pixelScale, fill, IsGray(item));
}

void Renderer::DrawText(const UiDrawItem& item, const SDL_FRect& rect, float pixelScale) {
    const Text& text = *item.text;
    // Font sizes become whole pixels with a floor of 4, so a far-off label never asks for size 0.
    const int px = std::max(4, int(std::lround(float(text.fontSize) * pixelScale)));
    std::vector<StyledRun> runs;
    const Color tint = text.tint;
    for (const TextRun& r : text.runs()) {
        StyledRun run;
        run.text = r.text;
        // The draw colour already holds tint and group alpha for the label's own colour; marked runs keep
        // theirs.
        run.color = r.colored ? Color{r.color.r * tint.r, r.color.g * tint.g, r.color.b * tint.b, r.color.a}
                              : Color{item.color.r, item.color.g, item.color.b, 1};
        run.bold = r.bold || text.bold;
        // 0 has to stay 0 here, because Layout reads it as the label's own size; only an explicit
        // size is scaled.
        run.px = r.size > 0 ? std::max(4, int(std::lround(float(r.size) * pixelScale))) : 0;
        runs.push_back(std::move(run));
    }
    // Rounding up and adding a pixel gives some slack, so text that just fits does not wrap over a
    // fraction: a width of 99.2 becomes 101.
    const auto lines = fonts_->Layout(runs, px, int(std::ceil(rect.w)) + 1, true);
    const Vec2 anchor = TextAnchorFraction(text.alignment);
    const TextAlign align = anchor.x < 0.25f   ? TextAlign::Left
                            : anchor.x > 0.75f ? TextAlign::Right
                                               : TextAlign::Center;
    // The label's alpha goes in once, here; plain runs carry alpha 1 above so that it is not
    // applied twice. DrawLines counts from the top, so anchor.y is flipped: 1 becomes 0, the top.
    fonts_->DrawLines(lines, px, rect, align, 1.0f - anchor.y, item.color.a, text.lineSpacing, IsGray(item));
}

}  // namespace eng::sdl
