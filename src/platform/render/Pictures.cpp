/*
 * Finds SVG pictures by name, reads their size, borders and pivot, and rasterises them at the
 * sizes they are drawn. Find and Get turn a name into a shared Sprite that carries the SVG text
 * but no pixels; Pixels and PixelsAtScale later ask RasterOf for an image, which is cached by
 * picture and size. All of this lives in one State, whose raster cache is trimmed by least recent
 * use against a pixel budget. When a picture cannot be used, Get and RasterOf supply a shared
 * placeholder, while Find stays quiet and returns null.
 */
#include "platform/render/Pictures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

#include "platform/assets/Content.h"
#include "platform/core/Log.h"
#include "platform/core/Reset.h"
#include "platform/render/Image.h"
#include "platform/render/SurfacePixels.h"

namespace bagfire::platform {

namespace fs = std::filesystem;

namespace {

constexpr size_t DEFAULT_BUDGET = size_t{24} << 20;  // pixels: 96 MB of RGBA
// Longest side a raster may have; larger requests are drawn from one of this size and stretched.
constexpr int MAX_SIDE = 2048;
constexpr int PLACEHOLDER_SIZE = 64;

// One cached size of a picture. The silhouette stays null until Silhouette is asked for it, and
// lastUse holds the State tick of the latest request.
struct Raster {
    std::shared_ptr<Image> image;
    std::shared_ptr<Image> silhouette;
    uint64_t lastUse = 0;
};

// Everything the module remembers. The count in pixels covers cached images and their silhouettes,
// so whatever adds or drops a raster has to adjust it, and rasterOfImage has to follow rasters.
struct State {
    std::unordered_map<std::string, std::shared_ptr<Sprite>> sprites;  // found pictures and placeholders by name
    std::unordered_set<std::string> absent;  // names looked for quietly and not found
    std::unordered_map<uint64_t, Raster> rasters;
    std::unordered_map<uint64_t, uint64_t> rasterOfImage;  // image id -> raster key (silhouettes)
    std::shared_ptr<Image> placeholder;
    uint32_t nextIndex = 1;
    uint64_t tick = 0;
    size_t pixels = 0, budget = DEFAULT_BUDGET;
    int rasterised = 0, warnings = 0;
};

State& S() {
    // Created on first use and never destroyed, so it stays usable during program exit. The reset
    // hook is registered once, along with it.
    static State* s = [] {
        RegisterReset("render.pictures", [] { Pictures::Reset(); });
        return new State();
    }();
    return *s;
}

// A loud checkerboard with a cross: nobody mistakes it for art.
std::shared_ptr<Image> Placeholder() {
    State& s = S();
    // One image is shared by all placeholder sprites; IsPlaceholder depends on this because it
    // compares pointers.
    if (s.placeholder) return s.placeholder;
    auto img = std::make_shared<Image>(PLACEHOLDER_SIZE, PLACEHOLDER_SIZE);
    const Color32 magenta{255, 0, 220, 255}, black{20, 0, 30, 255};
    for (int y = 0; y < PLACEHOLDER_SIZE; ++y)
        for (int x = 0; x < PLACEHOLDER_SIZE; ++x) {
            bool edge = x < 3 || y < 3 || x >= PLACEHOLDER_SIZE - 3 || y >= PLACEHOLDER_SIZE - 3;
            // The two diagonals, each 5 pixels thick; on the second one x + y is 63.
            bool cross = std::abs(x - y) < 3 || std::abs(x + y - PLACEHOLDER_SIZE + 1) < 3;
            bool check = ((x / 8) + (y / 8)) % 2 == 0;
            img->SetPixel(x, y, edge || cross ? black : (check ? magenta : Color32{255, 120, 240, 255}));
        }
    img->SetName("placeholder");
    s.placeholder = img;
    return img;
}

std::string Attribute(std::string_view tag, std::string_view name) {
    size_t at = 0;
    while ((at = tag.find(name, at)) != std::string_view::npos) {
        // A hit counts only after whitespace and before an equals sign with a quote, so a search
        // for "width" passes over "stroke-width".
        bool starts = at > 0 && (tag[at - 1] == ' ' || tag[at - 1] == '\n' || tag[at - 1] == '\t');
        size_t eq = at + name.size();
        if (starts && eq + 1 < tag.size() && tag[eq] == '=' && (tag[eq + 1] == '"' || tag[eq + 1] == '\'')) {
            // The value ends at the same kind of quote that opened it, so the other kind may occur
            // inside.
            size_t end = tag.find(tag[eq + 1], eq + 2);
            if (end == std::string_view::npos) return {};
            return std::string(tag.substr(eq + 2, end - eq - 2));
        }
        at = eq;
    }
    return {};
}

std::vector<float> Numbers(const std::string& text) {
    std::vector<float> out;
    std::istringstream in(text);
    for (std::string word; in >> word;) {
        // SVG lists may be separated by commas, spaces or both, so "0,0,24,48" gives four numbers.
        // Each word has its own stream, so one that is no number does not stop those after it.
        std::replace(word.begin(), word.end(), ',', ' ');
        std::istringstream w(word);
        for (float v; w >> v;) out.push_back(v);
    }
    return out;
}

/// Reads the root element's size, borders and pivot. False when the text is no SVG we can size.
bool ReadHeader(VectorPicture& p) {
    size_t open = p.text.find("<svg");
    if (open == std::string::npos) return false;
    size_t close = p.text.find('>', open);
    if (close == std::string::npos) return false;
    // Only a view into p.text, valid because the text is not changed while the header is read.
    std::string_view tag(p.text.data() + open, close - open);
    auto width = Numbers(Attribute(tag, "width")), height = Numbers(Attribute(tag, "height"));
    if (width.empty() || height.empty()) {
        // Without both width and height the last two numbers of the viewBox serve as the size: "0
        // 0 24 48" means 24 by 48.
        auto box = Numbers(Attribute(tag, "viewBox"));
        if (box.size() != 4) return false;
        width = {box[2]};
        height = {box[3]};
    }
    // Written as a negated comparison so that NaN is refused along with zero and negative sizes.
    // Later code divides by both values.
    if (!(width[0] > 0) || !(height[0] > 0)) return false;
    p.size = {width[0], height[0]};
    // Borders and pivot are optional; with a wrong count of numbers the defaults stay.
    if (auto b = Numbers(Attribute(tag, "data-border")); b.size() == 4) {
        p.borderLeft = b[0];
        p.borderBottom = b[1];
        p.borderRight = b[2];
        p.borderTop = b[3];
    }
    if (auto v = Numbers(Attribute(tag, "data-pivot")); v.size() == 2) p.pivot = {v[0], v[1]};
    return true;
}

std::shared_ptr<Sprite> PlaceholderSprite(const std::string& name, const std::string& why) {
    State& s = S();
    ++s.warnings;
    Log::WarningF("Pictures: {}; drawing a placeholder for \"{}\"", why, name);
    auto sprite = Sprite::Create(Placeholder(), name);
    // Stored under the name, so the next Get returns it directly and the warning is not repeated.
    s.sprites[name] = sprite;
    return sprite;
}

fs::path FileFor(const std::string& name) {
    // An empty path tells the callers that there was no name to look for.
    if (name.empty()) return {};
    return Content::Resolve(std::string(Pictures::FOLDER) + "/" + name + ".svg");
}

/// The sprite of a picture whose file exists; null when it cannot be used (reason in `why`).
std::shared_ptr<Sprite> Load(const std::string& name, const fs::path& file, std::string& why) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    auto picture = std::make_shared<VectorPicture>();
    picture->name = name;
    picture->file = file.string();
    picture->text = text.str();
    if (!in.good() && !in.eof()) {
        why = "cannot read " + file.string();
        return nullptr;
    }
    if (!ReadHeader(*picture)) {
        why = file.string() + " is not an SVG picture with a size";
        return nullptr;
    }
    // Numbered only after the header was accepted. The index forms the upper half of the raster
    // keys, so it keeps two pictures from sharing cached pixels.
    picture->index = S().nextIndex++;
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    sprite->rect = {0, 0, picture->size.x, picture->size.y};
    sprite->pivot = picture->pivot;
    sprite->borderLeft = picture->borderLeft;
    sprite->borderBottom = picture->borderBottom;
    sprite->borderRight = picture->borderRight;
    sprite->borderTop = picture->borderTop;
    // Moved last, because the lines above still read from picture.
    sprite->vector = std::move(picture);
    return sprite;
}

/// Long sides in steps: fine while small, coarser as they grow.
int Bucket(float side) {
    // Rounds up, so a raster is not smaller than what is drawn until MAX_SIDE caps it; the small
    // subtraction keeps float noise such as 64.0004 at 64. A side of 33 becomes 40 and 130 becomes
    // 144, so a slowly growing picture reuses rasters instead of making one per pixel of size.
    int px = std::max(1, static_cast<int>(std::ceil(side - 1e-3f)));
    int step = px <= 32 ? 4 : px <= 128 ? 8 : px <= 512 ? 16 : 32;
    return std::min(MAX_SIDE, (px + step - 1) / step * step);
}

void Evict(State& s) {
    // One raster always remains, even if it exceeds the budget alone.
    while (s.pixels > s.budget && s.rasters.size() > 1) {
        auto oldest = s.rasters.begin();
        for (auto it = s.rasters.begin(); it != s.rasters.end(); ++it)
            if (it->second.lastUse < oldest->second.lastUse) oldest = it;
        // Both images of the entry were counted, so both are subtracted.
        for (const auto& img : {oldest->second.image, oldest->second.silhouette})
            if (img) s.pixels -= static_cast<size_t>(img->width()) * static_cast<size_t>(img->height());
        // Has to precede the erase below, which destroys the entry the id is read from. Images
        // still held elsewhere live on through their shared_ptr.
        s.rasterOfImage.erase(oldest->second.image->id());
        s.rasters.erase(oldest);
    }
}

/// The picture rasterised with its long side `side` pixels long.
std::shared_ptr<Image> RasterOf(const VectorPicture& p, int side) {
    State& s = S();
    const bool wide = p.size.x >= p.size.y;
    // Index in the upper 32 bits, side in the lower, so each size of each picture has its own
    // entry.
    const uint64_t key = (static_cast<uint64_t>(p.index) << 32) | static_cast<uint64_t>(side);
    ++s.tick;
    if (auto it = s.rasters.find(key); it != s.rasters.end()) {
        it->second.lastUse = s.tick;
        return it->second.image;
    }
    // Reads straight from p.text without a copy, so the text must stay in place until the stream
    // is closed.
    SDL_RWops* rw = SDL_RWFromConstMem(p.text.data(), static_cast<int>(p.text.size()));
    // Only the long side is given; a 0 lets SDL_image work out the other from the aspect ratio.
    SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, wide ? side : 0, wide ? 0 : side) : nullptr;
    if (rw) SDL_RWclose(rw);
    // A null surface comes back as a null image, so failures to open, parse and convert all meet
    // in the check below.
    std::shared_ptr<Image> img = ImageFromSurface(surface);
    if (surface) SDL_FreeSurface(surface);
    if (!img) {
        // Reported once: the placeholder stands in at this size from now on.
        ++s.warnings;
        Log::WarningF("Pictures: cannot rasterise \"{}\" ({}): {}", p.name, p.file, IMG_GetError());
        img = Placeholder();
    } else {
        img->SetName(p.name);
        ++s.rasterised;
    }
    s.pixels += static_cast<size_t>(img->width()) * static_cast<size_t>(img->height());
    s.rasterOfImage[img->id()] = key;
    // Stored with the current tick before Evict runs, which makes it the newest entry and keeps it
    // from being thrown out at once.
    s.rasters[key] = {img, nullptr, s.tick};
    Evict(s);
    return img;
}

} // namespace

// Brings the spellings of a name to one cache key: " /ui/button.png" becomes "ui/button". At most
// one extension is removed, and a name consisting of nothing else is kept.
std::string Pictures::NormalName(std::string_view name) {
    while (!name.empty() && (name.front() == '/' || name.front() == ' ')) name.remove_prefix(1);
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    for (std::string_view ext : {".png", ".svg", ".PNG", ".SVG"})
        if (name.size() > ext.size() && name.substr(name.size() - ext.size()) == ext) {
            name.remove_suffix(ext.size());
            break;
        }
    return std::string(name);
}

// The quiet lookup: a placeholder stored by an earlier Get counts as not found, and a missing file
// is remembered in absent so the disk is asked once. A file that exists but cannot be used is not
// remembered and is read again next time.
std::shared_ptr<Sprite> Pictures::Find(std::string_view rawName) {
    State& s = S();
    const std::string name = NormalName(rawName);
    if (auto it = s.sprites.find(name); it != s.sprites.end())
        return IsPlaceholder(*it->second) ? nullptr : it->second;
    if (s.absent.count(name)) return nullptr;
    fs::path file = FileFor(name);
    std::error_code ec;
    if (file.empty() || !fs::is_regular_file(file, ec)) {
        s.absent.insert(name);
        return nullptr;
    }
    std::string why;
    auto sprite = Load(name, file, why);
    if (!sprite) return nullptr;
    s.sprites[name] = sprite;
    return sprite;
}

// Always returns a sprite. It does not consult absent, so a file that appeared after a failed Find
// is picked up, but once a placeholder is stored under a name it stays until Reset.
std::shared_ptr<Sprite> Pictures::Get(std::string_view rawName) {
    State& s = S();
    const std::string name = NormalName(rawName);
    if (auto it = s.sprites.find(name); it != s.sprites.end()) return it->second;
    fs::path file = FileFor(name);
    std::error_code ec;
    if (file.empty() || !fs::is_regular_file(file, ec))
        return PlaceholderSprite(name, name.empty() ? "no picture name given" : "no picture file " + file.string());
    std::string why;
    auto sprite = Load(name, file, why);
    if (!sprite) return PlaceholderSprite(name, why);
    // Keeps the two records consistent: a name with a loaded sprite is no longer listed as
    // missing.
    s.absent.erase(name);
    s.sprites[name] = sprite;
    return sprite;
}

bool Pictures::Exists(std::string_view name) {
    fs::path file = FileFor(NormalName(name));
    std::error_code ec;
    // Asks the disk every time and leaves the caches alone; a file that exists may still fail to
    // load.
    return !file.empty() && fs::is_regular_file(file, ec);
}

std::vector<std::string> Pictures::AllNames() {
    std::vector<std::string> out;
    fs::path root = Content::Root() / FOLDER;
    std::error_code ec;
    if (!fs::is_directory(root, ec)) return out;
    // The error code forms do not throw; an error ends the walk and the names collected so far are
    // returned.
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != ".svg") continue;
        // Paths become names that Get accepts: ui/button.svg below the root turns into
        // "ui/button", with forward slashes on every platform.
        fs::path rel = fs::relative(it->path(), root, ec);
        rel.replace_extension();
        out.push_back(rel.generic_string());
    }
    // Directory order is unspecified, so sorting makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

bool Pictures::IsPlaceholder(const Sprite& sprite) {
    return sprite.image && S().placeholder && sprite.image == S().placeholder;
}

std::shared_ptr<Image> Pictures::Pixels(const Sprite& sprite, float pixelWidth, float pixelHeight, Rect& src) {
    if (!sprite.vector) {
        src = sprite.rect;
        return sprite.image;
    }
    const VectorPicture& p = *sprite.vector;
    // The larger ratio wins, so the raster suffices on both axes; fabs allows for negative,
    // mirrored sizes. A 100 by 50 picture drawn at 150 by 100 has ratios 1.5 and 2, so the long
    // side is 200, which Bucket raises to 208.
    const float scale = std::max(std::fabs(pixelWidth) / p.size.x, std::fabs(pixelHeight) / p.size.y);
    auto img = RasterOf(p, Bucket(std::max(p.size.x, p.size.y) * std::max(scale, 1e-3f)));
    src = {0, 0, static_cast<float>(img->width()), static_cast<float>(img->height())};
    return img;
}

std::shared_ptr<Image> Pictures::PixelsAtScale(const Sprite& sprite, float scale, Rect& src) {
    if (!sprite.vector) {
        src = sprite.rect;
        return sprite.image;
    }
    const VectorPicture& p = *sprite.vector;
    const float side = std::max(p.size.x, p.size.y) * std::max(scale, 1e-3f);
    // Rounded to a whole pixel rather than stepped by Bucket, so the borders of a sliced picture
    // come out at the scale asked for. Each distinct side therefore takes its own cache entry.
    auto img = RasterOf(p, std::clamp(static_cast<int>(std::lround(side)), 1, MAX_SIDE));
    src = {0, 0, static_cast<float>(img->width()), static_cast<float>(img->height())};
    return img;
}

std::shared_ptr<Image> Pictures::Silhouette(const std::shared_ptr<Image>& pixels) {
    if (!pixels) return nullptr;
    State& s = S();
    auto at = s.rasterOfImage.find(pixels->id());
    // Stays null when the image is not in the cache, for example a bitmap or an evicted raster;
    // the mask is then made anew on each call.
    Raster* raster = nullptr;
    if (at != s.rasterOfImage.end())
        if (auto r = s.rasters.find(at->second); r != s.rasters.end()) raster = &r->second;
    if (raster && raster->silhouette) return raster->silhouette;
    std::vector<Color32> px = pixels->pixels();
    // White with the original alpha, so a tint colours the whole shape evenly.
    for (auto& c : px) c = {255, 255, 255, c.a};
    auto mask = std::make_shared<Image>(pixels->width(), pixels->height(), std::move(px));
    if (raster) {
        raster->silhouette = mask;
        // Counted towards the budget at once, but trimming waits for the next new raster or
        // SetCacheBudget.
        s.pixels += static_cast<size_t>(mask->width()) * static_cast<size_t>(mask->height());
    }
    return mask;
}

Pictures::Stats Pictures::stats() {
    const State& s = S();
    return {s.rasterised, static_cast<int>(s.rasters.size()), s.pixels, s.warnings};
}

void Pictures::SetCacheBudget(size_t pixels) {
    // Trims immediately, so a smaller budget takes effect without waiting for the next raster.
    S().budget = std::max<size_t>(pixels, 1);
    Evict(S());
}

void Pictures::Reset() {
    State& s = S();
    // Also puts the budget back to its default. Sprites and images that callers hold survive
    // through their own pointers.
    s = State();
}

} // namespace bagfire::platform
