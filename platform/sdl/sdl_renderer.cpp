// Sections, in order (each begins with a "// --- name ---" line):
//   helpers   colour channels, overlaps, the fonts' metrics for layouts
//   frames    clearing, drawing a list whole or in areas, measuring, textures made and freed
//   drawing   clips, one command, text line by line
//   textures  what a picture or text line is drawn from, made when first needed
//   decoding  opaque pictures, a picture decoded at its drawn size (its prepared copy first); fonts

#include "platform/sdl/sdl_renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <future>

#include "platform/media/image.h"
#include "platform/media/picture_scaling.h"
#include "platform/media/qoi_reader.h"
#include "platform/media/resource_store.h"
#include "platform/os/console_log.h"
#include "platform/os/whole_file.h"

namespace engine {

namespace {

constexpr const char* kFallbackFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// How far a text may shrink to fit its rectangle: a share of its own size.
constexpr float kSmallestTextShrink = 0.5f;

// --- helpers ---------------------------------------------------------------------------------

Uint8 channel(float value) {
    // Clamping first keeps out-of-range colours from wrapping in the 8-bit result; 0.5 becomes
    // 127.5 and rounds to 128.
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

bool overlaps(const Rect& a, const Rect& b) {
    return a.xMin < b.xMax && b.xMin < a.xMax && a.yMin < b.yMax && b.yMin < a.yMax;
}

// Where a command is drawn in output pixels, before any turn: its centre and its size.
struct PixelPlace {
    Vec2 centre;
    float width = 0;
    float height = 0;
    SDL_FRect rect() const { return {centre.x - width * 0.5f, centre.y - height * 0.5f, width, height}; }
};

PixelPlace placeOf(const DrawCommand& command, const Letterbox& box) {
    return {box.toPixels(command.centre), std::abs(command.size.x) * box.scale,
            std::abs(command.size.y) * box.scale};
}

// SDL_ttf's measure, over a copy that ends in a NUL, its count of characters made bytes.
class TtfMetrics final : public FontMetrics {
  public:
    explicit TtfMetrics(TTF_Font* font) : font_(font) {}
    int lineHeight() const override { return std::max(1, TTF_FontLineSkip(font_)); }
    std::size_t fit(std::string_view text, int width) const override {
        line_.assign(text);
        int extent = 0;
        int count = 0;
        if (TTF_MeasureUTF8(font_, line_.c_str(), width, &extent, &count) != 0) {
            return 0;
        }
        std::size_t bytes = 0;
        // SDL_ttf counts characters, the layout wants bytes: each counted character takes its lead
        // byte and the continuation bytes (10xxxxxx) after it. For "aéb" and a count of 2 this
        // gives 1 + 2 = 3 bytes.
        for (int i = 0; i < count && bytes < text.size(); ++i) {
            ++bytes;
            while (bytes < text.size() && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80) {
                ++bytes;
            }
        }
        return bytes;
    }

  private:
    TTF_Font* font_;
    mutable std::string line_;
};

}  // namespace

// --- frames ----------------------------------------------------------------------------------

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, ConsoleLog* log)
    : renderer_(renderer), log_(log != nullptr ? *log : ownLog_) {
    ttfReady_ = TTF_Init() == 0;
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// The SDL renderer itself is not destroyed here but must still exist, since its textures are
// destroyed first. Fonts are closed before TTF_Quit, which shuts down the library they belong to.
SdlRenderer::~SdlRenderer() {
    for (auto& [key, cached] : textures_) {
        SDL_DestroyTexture(cached.texture);
    }
    for (auto& [key, lines] : texts_) {
        destroy(lines);
    }
    for (auto& [key, font] : fonts_) {
        TTF_CloseFont(font);
    }
    if (ttfReady_) {
        TTF_Quit();
    }
}

void SdlRenderer::clear(const Letterbox& box) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    const bool bars = box.left > 0 || box.top > 0;
    // The whole target turns black first, then the background covers just the viewport, which
    // leaves the bars black. Without bars one clear is enough.
    if (bars) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    SDL_SetRenderDrawColor(renderer_, channel(background.r), channel(background.g), channel(background.b),
                           255);
    if (bars) {
        const SDL_FRect screen{box.left, box.top, box.viewportWidth(), box.viewportHeight()};
        SDL_RenderFillRectF(renderer_, &screen);
    } else {
        SDL_RenderClear(renderer_);
    }
}

void SdlRenderer::drawScene(const Scene& scene, const Letterbox& box) {
    buildDrawList(scene, frame_);
    clear(box);
    drawList(frame_, box);
}

void SdlRenderer::drawList(const DrawList& list, const Letterbox& box) {
    prepare(list, box);
    for (const DrawCommand& command : list.commands()) {
        draw(command, box);
    }
    decoded_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderer::drawAreas(const DrawList& list, const Letterbox& box, std::span<const Rect> areas) {
    prepare(list, box);
    const Rect screen{box.left, box.top, box.left + box.viewportWidth(), box.top + box.viewportHeight()};
    for (const Rect& area : areas) {
        const SDL_Rect pixels{static_cast<int>(area.xMin), static_cast<int>(area.yMin),
                              static_cast<int>(area.width()), static_cast<int>(area.height())};
        SDL_RenderSetClipRect(renderer_, &pixels);
        // Under an opaque picture that covers the area (a screen's background) nothing shows:
        // it is not cleared first.
        const bool covered = !list.commands().empty() && coversOpaquely(list.commands().front(), box, area);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        if (!covered) {
            SDL_RenderFillRect(renderer_, &pixels);
        }
        const Rect onScreen = area.intersect(screen);
        if (!onScreen.empty() && !covered) {
            SDL_SetRenderDrawColor(renderer_, channel(background.r), channel(background.g),
                                   channel(background.b), 255);
            const SDL_FRect fill{onScreen.xMin, onScreen.yMin, onScreen.width(), onScreen.height()};
            SDL_RenderFillRectF(renderer_, &fill);
        }
        area_ = area;
        for (const DrawCommand& command : list.commands()) {
            draw(command, box);
        }
        area_.reset();
    }
    decoded_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
}

bool SdlRenderer::coversOpaquely(const DrawCommand& command, const Letterbox& box, const Rect& area) const {
    if (command.kind != DrawCommand::Kind::Texture || !command.texture || command.clip ||
        command.color.a < 1 || std::abs(command.angle) > 0.01f) {
        return false;
    }
    const auto it = textures_.find(command.texture.get());
    if (it == textures_.end() || it->second.texture == nullptr || !it->second.opaque ||
        isStale(it->second, command.texture, box.scale)) {
        return false;
    }
    // Only a picture on whole pixels: the software renderer draws from the whole pixel its
    // corner is on, so a fractional edge could leave a column or row undrawn.
    const SDL_FRect target = placeOf(command, box).rect();
    const Rect drawn{target.x, target.y, target.x + target.w, target.y + target.h};
    const bool whole = drawn.xMin == std::floor(drawn.xMin) && drawn.yMin == std::floor(drawn.yMin) &&
                       drawn.xMax == std::floor(drawn.xMax) && drawn.yMax == std::floor(drawn.yMax);
    // Nothing is drawn on the bars, so the area must lie on the screen as well.
    const Rect screen{box.left, box.top, box.left + box.viewportWidth(), box.top + box.viewportHeight()};
    const auto contains = [&](const Rect& outer) {
        return outer.xMin <= area.xMin && outer.yMin <= area.yMin && outer.xMax >= area.xMax &&
               outer.yMax >= area.yMax;
    };
    return whole && contains(drawn) && contains(screen);
}

std::optional<Rect> SdlRenderer::extent(const DrawCommand& command, const Letterbox& box) {
    std::optional<Rect> touched;
    measuring_ = &touched;
    draw(command, box);
    measuring_ = nullptr;
    SDL_RenderSetClipRect(renderer_, nullptr);
    return touched;
}

bool SdlRenderer::measureInstead(const Rect& touched, const Rect& visible) {
    if (measuring_ == nullptr) {
        return false;
    }
    // Whole pixels, and one more around: a picture drawn at a fraction of a pixel reaches the
    // pixels its edges cross.
    const Rect reach{std::floor(touched.xMin) - 1, std::floor(touched.yMin) - 1, std::ceil(touched.xMax) + 1,
                     std::ceil(touched.yMax) + 1};
    const Rect within = reach.intersect(visible);
    if (!within.empty()) {
        *measuring_ = within;
    }
    return true;
}

void SdlRenderer::prepare(const DrawList& list, const Letterbox& box) {
    // The pictures that this frame does not draw and that its end would give back go first,
    // so that a new screen's pictures are not decoded while the old screen's are still held.
    bool decodes = false;
    for (const DrawCommand& command : list.commands()) {
        if (command.kind != DrawCommand::Kind::Texture || !command.texture) {
            continue;
        }
        const auto it = textures_.find(command.texture.get());
        decodes = decodes || it == textures_.end();
        if (it != textures_.end()) {
            it->second.lastUsed = frameNumber_;
        }
    }
    if (decodes) {
        if (const auto it = textures_.find(ResourceStore::placeholder().get()); it != textures_.end()) {
            it->second.lastUsed = frameNumber_;
        }
        releasePictures(frameNumber_ + 1);
        decodeNewPictures(list, box);
    }
}

void SdlRenderer::decodeNewPictures(const DrawList& list, const Letterbox& box) {
    // The pictures the list will draw and make, found by a drawing pass that draws nothing.
    std::vector<TextureHandle> wanted;
    collecting_ = &wanted;
    for (const DrawCommand& command : list.commands()) {
        draw(command, box);
    }
    collecting_ = nullptr;
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (wanted.size() < 2) {
        return;  // made when drawn, as any other
    }
    // Each picture on a thread of its own, where there are threads; a browser page without
    // them decodes one after the other.
#ifdef __EMSCRIPTEN__
    constexpr std::launch kDecodeLaunch = std::launch::deferred;
#else
    constexpr std::launch kDecodeLaunch = std::launch::async;
#endif
    std::vector<std::future<DecodedPicture>> decoding;
    decoding.reserve(wanted.size());
    for (const TextureHandle& picture : wanted) {
        if (std::optional<LockedPicture> locked = lockForPrepared(*picture, box.scale)) {
            decoding.push_back(std::async(kDecodeLaunch, [locked = std::move(*locked)]() mutable {
                return decodeLocked(std::move(locked));
            }));
        } else {
            // The software renderer has looked for the copy already.
            decoding.push_back(
                std::async(kDecodeLaunch, [texture = picture.get(), scale = box.scale, copy = !software_] {
                    return decodePicture(*texture, scale, copy);
                }));
        }
    }
    // Meanwhile the texts are laid out and their lines rasterised, as drawing them will want.
    preparingTexts_ = true;
    for (const DrawCommand& command : list.commands()) {
        if (command.kind == DrawCommand::Kind::Text) {
            draw(command, box);
        }
    }
    preparingTexts_ = false;
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        decoded_.emplace(wanted[i].get(), unlocked(decoding[i].get(), *wanted[i], box.scale));
    }
}

// Gives the texture's own size in pixels, as decoded for its scale, and not the picture's nominal
// size. It fails for a picture that is not cached or whose texture could not be made, and does not
// count as a use.
bool SdlRenderer::keptSize(const Texture& picture, int* width, int* height) const {
    const auto it = textures_.find(&picture);
    return it != textures_.end() && it->second.texture != nullptr &&
           SDL_QueryTexture(it->second.texture, nullptr, nullptr, width, height) == 0;
}

void SdlRenderer::releasePictures(std::uint64_t frame) {
    std::erase_if(textures_, [&](auto& entry) {
        // The subtraction is unsigned, so frame must not be smaller than a stored lastUsed: the
        // difference would wrap to a huge number and the entry would go. An expired source means
        // that its picture is gone, so the entry can no longer match a request.
        if (entry.second.source.expired() || frame - entry.second.lastUsed > unusedFrames) {
            SDL_DestroyTexture(entry.second.texture);
            return true;
        }
        return false;
    });
}

void SdlRenderer::endFrame() {
    // Counting up first gives everything drawn in the frame just ended an age of 1, so with
    // unusedFrames at 1 it survives this call and goes at the next one unless drawn again.
    ++frameNumber_;
    releasePictures(frameNumber_);
    for (auto it = texts_.begin(); it != texts_.end();) {
        TextLines& text = it->second;
        if (text.source.expired() || frameNumber_ - text.lastUsed > unusedFrames) {
            destroy(text);
            it = texts_.erase(it);
            continue;
        }
        // A text in use still sheds lines that were not drawn lately, such as those scrolled out
        // of a long text, so its textures follow what is visible.
        for (auto line = text.lines.begin(); line != text.lines.end();) {
            if (frameNumber_ - line->second.lastUsed > unusedFrames) {
                SDL_DestroyTexture(line->second.texture);
                line = text.lines.erase(line);
            } else {
                ++line;
            }
        }
        ++it;
    }
    std::erase_if(plainTexts_,
                  [&](const auto& entry) { return frameNumber_ - entry.second.lastUsed > unusedFrames; });
}

std::size_t SdlRenderer::textLinesHeld() const {
    std::size_t held = 0;
    for (const auto& [key, text] : texts_) {
        held += text.lines.size();
    }
    return held;
}

void SdlRenderer::destroy(TextLines& lines) {
    for (auto& [begin, line] : lines.lines) {
        SDL_DestroyTexture(line.texture);
    }
    lines.lines.clear();
}

// --- drawing ---------------------------------------------------------------------------------

std::optional<Rect> SdlRenderer::applyClip(const DrawCommand& command, const Letterbox& box) {
    // Nothing draws on the bars; a clipped command draws only inside its clip.
    Rect pixels{box.left, box.top, box.left + box.viewportWidth(), box.top + box.viewportHeight()};
    if (command.clip) {
        const Vec2 a = box.toPixels({command.clip->xMin, command.clip->yMax});
        const Vec2 b = box.toPixels({command.clip->xMax, command.clip->yMin});
        pixels = pixels.intersect({a.x, a.y, b.x, b.y});
    }
    if (area_) {
        pixels = pixels.intersect(*area_);
    }
    if (pixels.empty()) {
        return std::nullopt;
    }
    const int x = static_cast<int>(std::lround(pixels.xMin));
    const int y = static_cast<int>(std::lround(pixels.yMin));
    const SDL_Rect clip{x, y, static_cast<int>(std::lround(pixels.xMax)) - x,
                        static_cast<int>(std::lround(pixels.yMax)) - y};
    if (clip.w <= 0 || clip.h <= 0) {
        return std::nullopt;
    }
    SDL_Rect current;
    SDL_RenderGetClipRect(renderer_, &current);
    if (!SDL_RenderIsClipEnabled(renderer_) || !SDL_RectEquals(&current, &clip)) {
        SDL_RenderSetClipRect(renderer_, &clip);
    }
    return Rect{static_cast<float>(clip.x), static_cast<float>(clip.y), static_cast<float>(clip.x + clip.w),
                static_cast<float>(clip.y + clip.h)};
}

void SdlRenderer::draw(const DrawCommand& command, const Letterbox& box) {
    const bool text = command.kind == DrawCommand::Kind::Text;
    // A text starting at the top of its rectangle may have no height of its own yet.
    if (command.color.a <= 0 || command.size.x == 0 ||
        (command.size.y == 0 && !(text && command.textFromTop))) {
        return;
    }
    const std::optional<Rect> visible = applyClip(command, box);
    if (!visible) {
        return;
    }
    const PixelPlace place = placeOf(command, box);
    const Vec2 centre = place.centre;
    const float width = place.width;
    const float height = place.height;
    const SDL_FRect target = place.rect();
    const bool turned = std::abs(command.angle) > 0.01f;
    if (!text) {
        // Turned, it stays within the circle around its corners.
        const float reach = turned ? std::hypot(width, height) * 0.5f : 0;
        const Rect bounds = turned
                                ? Rect{centre.x - reach, centre.y - reach, centre.x + reach, centre.y + reach}
                                : Rect{target.x, target.y, target.x + width, target.y + height};
        if (!overlaps(bounds, *visible) || measureInstead(bounds, *visible)) {
            return;
        }
    }
    if (collectInstead(command, box.scale)) {
        return;
    }
    const Uint8 r = channel(command.color.r), g = channel(command.color.g), b = channel(command.color.b),
                a = channel(command.color.a);

    switch (command.kind) {
        case DrawCommand::Kind::Fill: {
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer_, r, g, b, a);
            SDL_RenderFillRectF(renderer_, &target);
            return;
        }
        case DrawCommand::Kind::Texture: {
            const CachedTexture* picture = textureFor(command.texture, box.scale);
            if (picture == nullptr) {
                return;
            }
            SDL_Texture* texture = picture->texture;
            SDL_SetTextureBlendMode(
                texture, picture->opaque && a == 255 && !turned ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetTextureColorMod(texture, r, g, b);
            SDL_SetTextureAlphaMod(texture, a);
            const int flip =
                (command.flipX ? SDL_FLIP_HORIZONTAL : 0) | (command.flipY ? SDL_FLIP_VERTICAL : 0);
            if (turned || flip != 0) {
                SDL_RenderCopyExF(renderer_, texture, nullptr, &target, -command.angle, nullptr,
                                  static_cast<SDL_RendererFlip>(flip));
            } else {
                SDL_RenderCopyF(renderer_, texture, nullptr, &target);
            }
            return;
        }
        case DrawCommand::Kind::Text:
            drawText(command, box, {target.x, target.y, target.x + target.w, target.y + target.h}, *visible);
            return;
    }
}

void SdlRenderer::drawText(const DrawCommand& command, const Letterbox& box, const Rect& target,
                           const Rect& visible) {
    if (collecting_ != nullptr) {
        return;  // a text decodes no picture
    }
    const std::shared_ptr<const TextContent> content = contentOf(command);
    TextLayout& layout = content->layout();
    // Where the text lay when last laid out: a text wholly off screen is not laid out at all.
    const auto blockTop = [&](float blockHeight) {
        return command.textFromTop ? target.yMin : target.yMin + (target.height() - blockHeight) * 0.5f;
    };
    // A text not laid out yet in a rectangle of no height has its first line's pixel row.
    const float knownHeight = std::max({target.height(), static_cast<float>(layout.height()), 1.0f});
    const float knownTop = blockTop(knownHeight);
    if (!overlaps({target.xMin, knownTop, target.xMin + target.width(), knownTop + knownHeight}, visible)) {
        return;
    }
    const int wrapWidth = std::max(1, static_cast<int>(std::lround(target.width())));
    int pixelSize = std::max(1, static_cast<int>(std::lround(command.fontSize * box.scale)));
    TTF_Font* font = nullptr;
    std::string fontKey;
    const auto layOutAt = [&](int size) {
        pixelSize = size;
        font = fontFor(command.fontPath, size);
        fontKey = command.fontPath + "@" + std::to_string(size);
        if (font != nullptr) {
            layout.update(*content, TtfMetrics(font), fontKey, wrapWidth, box.scale);
        }
    };
    if (command.textFromTop) {
        layOutAt(pixelSize);
    } else {
        // A text in a rectangle of its own shrinks until its lines fit the rectangle's height
        // without cutting a word (a longer word in another language), down to a floor; the
        // size found holds until the text, font or rectangle change.
        const int requested = pixelSize;
        const long height = std::lround(target.height());
        if (layout.fit.fits(command.fontPath, requested, wrapWidth, height, content->generation())) {
            layOutAt(layout.fit.pixelSize);
        } else {
            const int floor = std::max(1, static_cast<int>(std::lround(pixelSize * kSmallestTextShrink)));
            layOutAt(pixelSize);
            while (font != nullptr && pixelSize > floor &&
                   (layout.cutsWord() || static_cast<float>(layout.height()) > target.height() + 0.5f)) {
                layOutAt(std::max(floor, std::min(pixelSize - 1, static_cast<int>(pixelSize * 0.92f))));
            }
            layout.fit = {command.fontPath, requested, wrapWidth, height, content->generation(), pixelSize};
        }
    }
    if (font == nullptr) {
        return;
    }
    const float lineHeight = static_cast<float>(layout.lineHeight());
    const float top = blockTop(static_cast<float>(layout.height()));
    // A line may overhang its measured width by a little (a glyph's slant or swash).
    const float overhang = static_cast<float>(pixelSize) * 0.25f;
    if (measureInstead(
            {target.xMin - overhang, top, target.xMax + overhang, top + static_cast<float>(layout.height())},
            visible)) {
        return;
    }

    TextLines& drawn = linesOf(content, fontKey);
    const Uint8 r = channel(command.color.r), g = channel(command.color.g), b = channel(command.color.b),
                a = channel(command.color.a);
    const auto count = static_cast<std::ptrdiff_t>(layout.lines().size());
    const auto first = std::clamp<std::ptrdiff_t>(
        static_cast<std::ptrdiff_t>(std::floor((visible.yMin - top) / lineHeight)), 0, count);
    const auto last = std::clamp<std::ptrdiff_t>(
        static_cast<std::ptrdiff_t>(std::ceil((visible.yMax - top) / lineHeight)), 0, count);
    for (std::ptrdiff_t i = first; i < last; ++i) {
        const TextLine& line = layout.lines()[static_cast<std::size_t>(i)];
        if (line.begin == line.end) {
            continue;
        }
        const LineTexture& texture = lineTexture(drawn, *content, line, font);
        if (texture.texture == nullptr || preparingTexts_) {
            continue;
        }
        SDL_SetTextureColorMod(texture.texture, r, g, b);
        SDL_SetTextureAlphaMod(texture.texture, a);
        const auto w = static_cast<float>(texture.width);
        const float x = command.alignment == TextAlignment::Left ? target.xMin
                        : command.alignment == TextAlignment::Right
                            ? target.xMin + target.width() - w
                            : target.xMin + (target.width() - w) * 0.5f;
        const SDL_FRect placed{x, top + static_cast<float>(i) * lineHeight, w,
                               static_cast<float>(texture.height)};
        SDL_RenderCopyF(renderer_, texture.texture, nullptr, &placed);
    }
}

std::shared_ptr<const TextContent> SdlRenderer::contentOf(const DrawCommand& command) {
    if (command.content) {
        return command.content;
    }
    // A text of the moment comes anew every frame: it keeps its content by its words.
    PlainText& plain = plainTexts_[command.text];
    if (!plain.content) {
        plain.content = std::make_shared<TextContent>(command.text);
    }
    plain.lastUsed = frameNumber_;
    return plain.content;
}

const TextLayout* SdlRenderer::plainTextLayout(const std::string& text) const {
    const auto it = plainTexts_.find(text);
    return it != plainTexts_.end() && it->second.content ? &it->second.content->layout() : nullptr;
}

SdlRenderer::TextLines& SdlRenderer::linesOf(const std::shared_ptr<const TextContent>& content,
                                             const std::string& fontKey) {
    // The map is keyed by address, which a new content can take over from a freed one; comparing
    // the weak source with the caller's pointer tells them apart. A fresh entry has no source, so
    // it takes the same path and is filled in.
    TextLines& lines = texts_[content.get()];
    // Another text now lives where a freed one was, or this one was replaced or resized.
    if (lines.source.lock() != content || lines.generation != content->generation() ||
        lines.fontKey != fontKey) {
        destroy(lines);
        lines.source = content;
        lines.generation = content->generation();
        lines.fontKey = fontKey;
    }
    lines.lastUsed = frameNumber_;
    return lines;
}

const SdlRenderer::LineTexture& SdlRenderer::lineTexture(TextLines& lines, const TextContent& content,
                                                         const TextLine& line, TTF_Font* font) {
    // A line is found by the byte where it begins and recognised by the byte where it ends: a line
    // that grew keeps its begin and gets a new end.
    LineTexture& cached = lines.lines[line.begin];
    cached.lastUsed = frameNumber_;
    if (cached.end == line.end) {
        return cached;
    }
    // New, or the last line grew.
    SDL_DestroyTexture(cached.texture);
    cached = LineTexture{line.end, nullptr, 0, 0, frameNumber_};
    const std::string bytes(content.slice(line.begin, line.end));
    const SDL_Color white{255, 255, 255, 255};
    ++textLinesRasterised_;
    // A failure stays remembered as the line's empty texture until the line changes.
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, bytes.c_str(), white);
    if (surface == nullptr) {
        return cached;
    }
    cached.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    cached.width = surface->w;
    cached.height = surface->h;
    SDL_FreeSurface(surface);
    if (cached.texture != nullptr) {
        SDL_SetTextureBlendMode(cached.texture, SDL_BLENDMODE_BLEND);
    }
    return cached;
}

// --- textures --------------------------------------------------------------------------------

bool SdlRenderer::isStale(const CachedTexture& cached, const TextureHandle& texture, float scale) const {
    // While the window is being resized the scale changes every frame: a picture is decoded
    // again for a new scale at most every rescaleFrames frames, drawn scaled in between.
    return cached.source.lock() != texture ||
           (!texture->inMemory() && cached.scale != scale && frameNumber_ - cached.madeAt >= rescaleFrames);
}

// Returns true through the whole collecting pass, whether or not the command is noted, so the
// caller always stops there. The search keeps a picture used by several commands from being
// decoded several times.
bool SdlRenderer::collectInstead(const DrawCommand& command, float scale) {
    if (collecting_ == nullptr) {
        return false;
    }
    if (command.kind == DrawCommand::Kind::Texture && makesPicture(command.texture, scale) &&
        std::find(collecting_->begin(), collecting_->end(), command.texture) == collecting_->end()) {
        collecting_->push_back(command.texture);
    }
    return true;
}

bool SdlRenderer::makesPicture(const TextureHandle& texture, float scale) const {
    if (!texture || texture->inMemory() || texture->file.empty()) {
        return false;
    }
    const auto it = textures_.find(texture.get());
    return it == textures_.end() || isStale(it->second, texture, scale);
}

const SdlRenderer::CachedTexture* SdlRenderer::textureFor(const TextureHandle& texture, float scale) {
    if (!texture || (!texture->inMemory() && texture->file.empty())) {
        return nullptr;
    }
    auto it = textures_.find(texture.get());
    if (it != textures_.end() && isStale(it->second, texture, scale)) {
        // Another picture now lives where a freed one was, or the letterbox changed its size.
        SDL_DestroyTexture(it->second.texture);
        textures_.erase(it);
        it = textures_.end();
    }
    if (it == textures_.end()) {
        // An entry is stored even when no texture could be made, so a broken file is not read
        // again every frame, only once the entry is stale or was released.
        it = textures_.emplace(texture.get(), makeTexture(texture, scale)).first;
    }
    it->second.lastUsed = frameNumber_;
    // The placeholder is drawn in place of a failed picture. If the placeholder itself fails the
    // result is null, so the call goes no deeper than one level and the command draws nothing.
    if (it->second.texture == nullptr) {
        const TextureHandle& placeholder = ResourceStore::placeholder();
        return texture == placeholder ? nullptr : textureFor(placeholder, scale);
    }
    return &it->second;
}

// --- decoding --------------------------------------------------------------------------------

namespace {

// True when no pixel of `surface` lets anything behind it show through.
bool isOpaque(SDL_Surface& surface) {
    if (SDL_HasColorKey(&surface)) {
        return false;
    }
    const SDL_PixelFormat& format = *surface.format;
    // Without alpha bits the pixels are opaque, unless colours come from a palette, whose entries
    // can carry alpha of their own.
    if (format.Amask == 0) {
        return format.palette == nullptr;
    }
    if (format.BytesPerPixel != 4 || SDL_LockSurface(&surface) != 0) {
        return false;
    }
    bool opaque = true;
    for (int y = 0; y < surface.h && opaque; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface.pixels) +
                                                          static_cast<std::size_t>(y) * surface.pitch);
        for (int x = 0; x < surface.w; ++x) {
            if ((row[x] & format.Amask) != format.Amask) {
                opaque = false;
                break;
            }
        }
    }
    SDL_UnlockSurface(&surface);
    return opaque;
}

// The file's pixels at width x height, or null with the reason in `error`.
SurfacePtr decodeAtSize(const std::filesystem::path& file, int width, int height, std::string* error) {
    const std::optional<std::string> bytes = readWholeFile(file);
    if (!bytes) {
        *error = "cannot open the file";
        return nullptr;
    }
    SurfacePtr decoded = decodeImageSurface(*bytes, error);
    if (!decoded || (decoded->w == width && decoded->h == height)) {
        return decoded;
    }
    // Scaled once here rather than on every frame.
    return scaledPicture(*decoded, width, height, error);
}

}  // namespace

SdlRenderer::DecodedPicture SdlRenderer::decodePicture(const Texture& picture, float scale, bool tryCopy) {
    const PixelSize size = drawnPictureSize(picture.width, picture.height, scale);
    DecodedPicture decoded;
    if (tryCopy) {
        decoded.surface =
            readPreparedPicture(preparedPicturePath(picture.file, scale), size.width, size.height);
    }
    if (!decoded.surface) {
        decoded.surface = decodeAtSize(picture.file, size.width, size.height, &decoded.error);
    }
    decoded.opaque = decoded.surface && isOpaque(*decoded.surface);
    return decoded;
}

void SdlRenderer::TextureDeleter::operator()(SDL_Texture* texture) const {
    SDL_DestroyTexture(texture);
}

std::optional<SdlRenderer::LockedPicture> SdlRenderer::lockForPrepared(const Texture& picture, float scale) {
    if (!software_ || picture.file.empty()) {
        return std::nullopt;
    }
    const PixelSize size = drawnPictureSize(picture.width, picture.height, scale);
    std::optional<std::string> bytes = readWholeFile(preparedPicturePath(picture.file, scale));
    LockedPicture locked;
    if (!bytes || !readQoiHeader(*bytes, &locked.header, nullptr) || locked.header.width != size.width ||
        locked.header.height != size.height) {
        return std::nullopt;
    }
    locked.bytes = std::move(*bytes);
    locked.texture.reset(SDL_CreateTexture(
        renderer_, locked.header.channels == 3 ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888,
        SDL_TEXTUREACCESS_STREAMING, size.width, size.height));
    if (!locked.texture ||
        SDL_LockTexture(locked.texture.get(), nullptr, &locked.pixels, &locked.pitch) != 0) {
        return std::nullopt;
    }
    return locked;
}

SdlRenderer::DecodedPicture SdlRenderer::decodeLocked(LockedPicture locked) {
    DecodedPicture decoded;
    decoded.opaque = locked.header.channels == 3;
    // Locked still, whatever happens: the renderer's thread gives it back (unlocked()).
    decoded.texture = std::move(locked.texture);
    if (!decodeQoiInto(locked.bytes, locked.header, locked.pixels, locked.pitch, &decoded.error)) {
        decoded.error = "its prepared copy is damaged: " + decoded.error;
    }
    return decoded;
}

SdlRenderer::DecodedPicture SdlRenderer::unlocked(DecodedPicture decoded, const Texture& picture,
                                                  float scale) {
    if (!decoded.texture) {
        return decoded;
    }
    SDL_UnlockTexture(decoded.texture.get());
    if (!decoded.error.empty()) {
        // A copy that is not sound is passed over for the picture itself.
        decoded.texture.reset();
        return decodePicture(picture, scale, false);
    }
    return decoded;
}

SdlRenderer::CachedTexture SdlRenderer::makeTexture(const TextureHandle& texture, float scale) {
    CachedTexture made{texture, nullptr, scale, false, frameNumber_, frameNumber_};
    SurfacePtr surface;
    if (texture->inMemory()) {
        surface.reset(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(texture->rgba.data()),
                                                         texture->width, texture->height, 32,
                                                         texture->width * 4, SDL_PIXELFORMAT_RGBA32));
    } else {
        const auto early = decoded_.find(texture.get());
        DecodedPicture decoded;
        if (early != decoded_.end()) {
            decoded = std::move(early->second);
            decoded_.erase(early);
        } else if (std::optional<LockedPicture> locked = lockForPrepared(*texture, scale)) {
            decoded = unlocked(decodeLocked(std::move(*locked)), *texture, scale);
        } else {
            decoded = decodePicture(*texture, scale, !software_);
        }
        if (decoded.texture) {
            made.texture = decoded.texture.release();
            made.opaque = decoded.opaque;
            return made;
        }
        if (!decoded.surface && warnedPictures_.insert(texture->name).second) {
            log_.warning("Cannot draw picture '" + texture->name + "' (" + decoded.error +
                         "); showing a placeholder");
        }
        surface = std::move(decoded.surface);
        made.opaque = decoded.opaque;
    }
    if (surface) {
        // The renderer's own pixel format, so that drawing needs no conversion.
        made.texture = SDL_CreateTextureFromSurface(renderer_, surface.get());
    }
    return made;
}

TTF_Font* SdlRenderer::fontFor(const std::string& path, int pixelSize) {
    const std::string key = path + "@" + std::to_string(pixelSize);
    if (const auto it = fonts_.find(key); it != fonts_.end()) {
        return it->second;
    }
    TTF_Font* font =
        ttfReady_ ? TTF_OpenFont(path.empty() ? kFallbackFont : path.c_str(), pixelSize) : nullptr;
    if (font == nullptr && ttfReady_) {
        font = TTF_OpenFont(kFallbackFont, pixelSize);
    }
    if (font == nullptr && !fontWarned_) {
        fontWarned_ = true;
        log_.warning("No font could be opened (" + path + "); texts are not drawn");
    }
    // Null is stored too, so a missing font is not looked for on disk at every drawing. Fonts stay
    // open until the destructor, which is why the pointers handed out stay valid between frames.
    fonts_.emplace(key, font);
    return font;
}

}  // namespace engine
