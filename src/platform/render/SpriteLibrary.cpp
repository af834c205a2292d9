/*
 * Reads sprites from JSON text into a list of named bitmaps with pivot and scale data, built from
 * rows of palette characters or from generated shapes. A directory load goes through its files one
 * by one; for each, the palettes and defaults are read first because the sprite entries refer to
 * them. Problems are collected with their place in the file instead of stopping the load, so an
 * entry with a problem is left out while its neighbours are still added. An id is an index into
 * the sprite list and stays with its name when a later entry replaces the sprite.
 */
#include "platform/render/SpriteLibrary.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/data/JsonValues.h"

namespace {

using nlohmann::json;

constexpr int kMaxSpriteSide = 1024;  // larger pictures would not fit the atlas comfortably

// Collects the problems of one file, each at a JSON pointer into it.
struct Reader {
    const std::string& file;
    DataProblems& problems;
    bool ok = true;

    void Fail(const std::string& path, const std::string& what) {
        problems.Add(file, path, what);
        ok = false;
    }
};

// Extends a JSON pointer by an array index: row 3 of "/sprites/a/pixels" becomes
// "/sprites/a/pixels/3".
std::string Item(const std::string& path, size_t i) {
    return path + "/" + std::to_string(i);
}

// Clamps before scaling so that the result fits a byte; 0.5 becomes 127.5 and rounds to 128.
uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

// The data's one colour format, as the bytes of a pixel.
bool ParseColor(const json& j, Rgba8& out, Reader& r, const std::string& path) {
    Color c;
    if (!ReadJsonColor(j, c)) {
        r.Fail(path, "expected " + ColorExpected() + ", got " + DescribeJson(j));
        return false;
    }
    out = {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
    return true;
}

using Palette = std::unordered_map<char, Rgba8>;

// Adds to the entries already in out and overwrites those with the same character, which is how a
// sprite's "colors" go on top of a palette. A bad entry is reported and skipped, so one run shows
// the problems of the whole palette.
bool ParsePalette(const json& j, Palette& out, Reader& r, const std::string& path) {
    if (!j.is_object()) {
        r.Fail(path, "expected an object mapping one character to a colour, got " + DescribeJson(j));
        return false;
    }
    bool ok = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string p = KeyPath(path, it.key());
        // The size is counted in bytes, so a character outside ASCII, which takes several bytes in
        // UTF-8, is refused.
        if (it.key().size() != 1) {
            r.Fail(p, "palette keys must be exactly one character");
            ok = false;
            continue;
        }
        Rgba8 c;
        if (ParseColor(it.value(), c, r, p))
            out[it.key()[0]] = c;
        else
            ok = false;
    }
    return ok;
}

// A missing key counts as success and leaves out untouched, so callers put the default there
// first. Both limits are allowed values, and out is also untouched after a problem.
bool ReadNumber(const json& obj, const char* key, float& out, float lo, float hi, Reader& r,
                const std::string& path) {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    const std::string p = KeyPath(path, key);
    float v = 0;
    const bool read = ReadJsonFloat(*it, v);
    // A failed read of something that is a number falls through to the range message; other types
    // are reported here.
    if (!read && !it->is_number()) {
        r.Fail(p, "expected a number, got " + DescribeJson(*it));
        return false;
    }
    // Written as a negated range test so that NaN, which fails every comparison, is refused as
    // well.
    if (!read || !(v >= lo && v <= hi)) {
        // A number beyond any float (1e39) is out of this range too.
        std::ostringstream s;
        s << "expected a number from " << lo << " to " << hi << ", got ";
        if (read)
            s << v;
        else
            s << it->dump();
        r.Fail(p, s.str());
        return false;
    }
    out = v;
    return true;
}

// Every row a string of the first row's length; returns that width, 0 after a problem.
size_t RowWidth(const json& rows, Reader& r, const std::string& path) {
    if (!rows.is_array() || rows.empty()) {
        r.Fail(path, "expected a non-empty array of strings (rows of palette characters)");
        return 0;
    }
    size_t width = 0;
    for (size_t y = 0; y < rows.size(); ++y) {
        if (!rows[y].is_string()) {
            r.Fail(Item(path, y), "expected a string of palette characters, got " + DescribeJson(rows[y]));
            return 0;
        }
        // Lengths are bytes, matching the one-byte palette keys.
        size_t len = rows[y].get_ref<const std::string&>().size();
        if (y == 0) width = len;
        if (len == 0) {
            r.Fail(Item(path, y), "row is empty, expected at least one palette character");
            return 0;
        }
        if (len != width) {
            r.Fail(Item(path, y), "row has " + std::to_string(len) + " characters, expected " +
                                      std::to_string(width) + " like the first row");
            return 0;
        }
    }
    return width;
}

// Pixel art: each character of each row is one pixel (times "scale").
bool ParsePixels(const json& rows, const Palette& pal, int scale, Bitmap& out, Reader& r,
                 const std::string& path) {
    const size_t width = RowWidth(rows, r, path);
    if (width == 0) return false;
    // The limit applies after scaling: a row of 300 characters passes at scale 3 (900) and fails
    // at scale 4 (1200).
    if (width * scale > kMaxSpriteSide || rows.size() * scale > kMaxSpriteSide) {
        r.Fail(path, "picture larger than " + std::to_string(kMaxSpriteSide) + " pixels");
        return false;
    }
    out = Bitmap(int(width) * scale, int(rows.size()) * scale);
    for (size_t y = 0; y < rows.size(); ++y) {
        // Needs no type check, as RowWidth has already made sure that each row is a string of this
        // width.
        const std::string& row = rows[y].get_ref<const std::string&>();
        for (size_t x = 0; x < width; ++x) {
            char ch = row[x];
            Rgba8 c{0, 0, 0, 0};
            // The palette is asked first, so '.' and ' ' are transparent only while the palette
            // gives them no colour.
            auto it = pal.find(ch);
            if (it != pal.end()) {
                c = it->second;
            } else if (ch != '.' && ch != ' ') {
                r.Fail(Item(path, y), std::string("character '") + ch + "' at column " + std::to_string(x) +
                                          " is not in the palette");
                return false;
            }
            // Fills a block of scale x scale pixels: at scale 3 the character in column 2 covers x
            // from 6 to 8.
            for (int sy = 0; sy < scale; ++sy)
                for (int sx = 0; sx < scale; ++sx) out.At(int(x) * scale + sx, int(y) * scale + sy) = c;
        }
    }
    return true;
}

float Clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}

// The subtraction is done in int, so falling channels work: from 200 to 100 at t = 0.25 gives 175.
// Alpha is blended like the colours, and t must lie in 0 to 1 for the result to fit a byte.
Rgba8 Lerp(Rgba8 a, Rgba8 b, float t) {
    auto l = [t](uint8_t x, uint8_t y) { return uint8_t(std::lround(x + (y - x) * t)); };
    return {l(a.r, b.r), l(a.g, b.g), l(a.b, b.b), l(a.a, b.a)};
}

// ReadShape casts the number it reads for a name straight to this type, so the order here must
// match the order of kShapes.
enum class ShapeKind { Circle, Square, Ring };

// What a generated shape is made of, read from its data.
struct ShapeSpec {
    ShapeKind kind = ShapeKind::Circle;
    int w = 32, h = 32;
    Rgba8 color{255, 255, 255, 255}, color2{}, outlineColor{0, 0, 0, 255};
    bool gradient = false;
    float outline = 0, soft = 1, corner = 0, thickness = 8;
};

bool ReadShapeSize(const json& s, ShapeSpec& out, Reader& r, const std::string& path) {
    auto it = s.find("size");
    if (it == s.end()) return true;
    const std::string p = path + "/size";
    // A single integer sets both sides; only if that read fails is the value tried as a pair.
    if (ReadJsonInt(*it, out.w)) {
        out.h = out.w;
    } else if (!it->is_array() || it->size() != 2 || !ReadJsonInt((*it)[0], out.w) ||
               !ReadJsonInt((*it)[1], out.h)) {
        r.Fail(p, "expected an integer or [width, height] in pixels");
        return false;
    }
    if (out.w < 1 || out.h < 1 || out.w > kMaxSpriteSide || out.h > kMaxSpriteSide) {
        r.Fail(p, "size must be from 1 to " + std::to_string(kMaxSpriteSide) + " pixels");
        return false;
    }
    return true;
}

bool ReadShapeColors(const json& s, ShapeSpec& out, Reader& r, const std::string& path) {
    if (s.contains("color") && !ParseColor(s["color"], out.color, r, path + "/color")) return false;
    if (s.contains("color2")) {
        if (!ParseColor(s["color2"], out.color2, r, path + "/color2")) return false;
        // The presence of "color2" alone switches the gradient on.
        out.gradient = true;
    }
    return !s.contains("outlineColor") ||
           ParseColor(s["outlineColor"], out.outlineColor, r, path + "/outlineColor");
}

// Expects "shape" to be present, which ReadImages checks before calling. The size is read first
// because the default thickness and the upper limits below depend on it.
bool ReadShape(const json& s, ShapeSpec& out, Reader& r, const std::string& path) {
    static const std::initializer_list<std::string_view> kShapes = {"circle", "square", "ring"};
    int kind = 0;
    if (!ReadJsonEnum(s["shape"], kShapes, kind)) {
        r.Fail(path + "/shape", "expected " + EnumExpected(kShapes) + ", got " + DescribeJson(s["shape"]));
        return false;
    }
    out.kind = static_cast<ShapeKind>(kind);
    if (!ReadShapeSize(s, out, r, path) || !ReadShapeColors(s, out, r, path)) return false;
    // A quarter of the shorter side unless the data says otherwise: a 32 x 32 ring gets a band of
    // 8 pixels.
    out.thickness = std::min(out.w, out.h) / 4.0f;
    const float maxSide = float(std::max(out.w, out.h));
    return ReadNumber(s, "outline", out.outline, 0, maxSide, r, path) &&
           ReadNumber(s, "soft", out.soft, 0, maxSide, r, path) &&
           ReadNumber(s, "cornerRadius", out.corner, 0, maxSide / 2, r, path) &&
           ReadNumber(s, "thickness", out.thickness, 0.5f, maxSide, r, path);
}

// Signed distance (negative inside) of a pixel centre at (px, py) from the middle.
float ShapeDistance(const ShapeSpec& s, float px, float py) {
    const float hx = s.w / 2.0f, hy = s.h / 2.0f;
    if (s.kind == ShapeKind::Square) {
        // The radius is cut to half the shorter side, since a larger one would turn the straight
        // part of the sides negative.
        float cr = std::min(s.corner, std::min(hx, hy));
        float qx = std::abs(px) - (hx - cr), qy = std::abs(py) - (hy - cr);
        float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
        // The first term is the distance outside the inner box left after taking off the corner
        // radius, the second the depth inside it. For 32 x 32 with radius 4, (15.5, 0.5) gives qx
        // = 3.5 and qy = -11.5, so 3.5 + 0 - 4 = -0.5, just inside.
        return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - cr;
    }
    // Circles and rings take the shorter side, so they stay round in an oblong picture.
    const float radius = std::min(hx, hy);
    float dist = std::sqrt(px * px + py * py);
    // Measured from the middle line of the band. With radius 16 and thickness 8 that line is at
    // 12, so a distance of 12 gives -4, while 8 and 16 give 0, the two rims.
    if (s.kind == ShapeKind::Ring) return std::abs(dist - (radius - s.thickness / 2)) - s.thickness / 2;
    return dist - radius;
}

// Generated shapes: signed distance per pixel centre, with a soft edge.
Bitmap DrawShape(const ShapeSpec& s) {
    Bitmap out(s.w, s.h);
    for (int y = 0; y < s.h; ++y) {
        for (int x = 0; x < s.w; ++x) {
            // The half pixel moves from the pixel's corner to its centre, which keeps the shape
            // symmetric: at width 32 the columns run from -15.5 to 15.5.
            const float d = ShapeDistance(s, x + 0.5f - s.w / 2.0f, y + 0.5f - s.h / 2.0f);
            // Coverage of the whole shape, then the share of the outline band at its rim.
            float cover = s.soft > 0 ? Clamp01(0.5f - d / s.soft) : (d <= 0 ? 1.0f : 0.0f);
            if (cover <= 0) continue;
            // The blend runs from color at row 0 towards color2 at the last row, sampled at row
            // centres.
            Rgba8 fill = s.gradient ? Lerp(s.color, s.color2, (y + 0.5f) / s.h) : s.color;
            Rgba8 c = fill;
            if (s.outline > 0) {
                float inner = d + s.outline;  // distance to the inner edge of the outline band
                // Grows from fill to outline across the inner edge. With outline 2 and soft 1, d =
                // -3 gives 0, d = -2 gives 0.5 and d = -1 gives 1.
                float t =
                    s.soft > 0 ? Clamp01(0.5f + inner / std::max(s.soft, 0.001f)) : (inner > 0 ? 1.0f : 0.0f);
                c = Lerp(fill, s.outlineColor, t);
            }
            // The edge fades through alpha only; the colour channels keep their full value.
            c.a = uint8_t(std::lround(c.a * cover));
            out.At(x, y) = c;
        }
    }
    return out;
}

// What a file gives every sprite of it.
struct FileDefaults {
    std::unordered_map<std::string, Palette> palettes;
    float pixelsPerUnit = 16;
    std::string palette;
};

void ReadPalettes(const json& root, FileDefaults& out, Reader& r) {
    auto it = root.find("palettes");
    if (it == root.end()) return;
    if (!it->is_object()) {
        r.Fail("/palettes", "expected an object of named palettes");
        return;
    }
    for (auto p = it->begin(); p != it->end(); ++p)
        ParsePalette(p.value(), out.palettes[p.key()], r, KeyPath("/palettes", p.key()));
}

void ReadDefaults(const json& root, FileDefaults& out, Reader& r) {
    auto it = root.find("defaults");
    if (it == root.end()) return;
    if (!it->is_object()) {
        r.Fail("/defaults", "expected an object");
        return;
    }
    // A value out of range is reported and the built-in default stays in force.
    ReadNumber(*it, "pixelsPerUnit", out.pixelsPerUnit, 0.01f, 10000, r, "/defaults");
    if (auto p = it->find("palette"); p != it->end()) {
        if (p->is_string())
            out.palette = p->get<std::string>();
        else
            r.Fail("/defaults/palette", "expected the name of a palette");
    }
}

// The palette of a pixel-art sprite: the file's default or named one, or its own, plus its "colors".
bool SpritePalette(const json& s, const FileDefaults& file, Palette& pal, Reader& r,
                   const std::string& path) {
    std::string palName = file.palette;
    bool palOk = true;
    if (auto p = s.find("palette"); p != s.end()) {
        if (p->is_string()) {
            palName = p->get<std::string>();
        } else {
            // Clearing the name keeps the file's default palette from replacing the sprite's own
            // one further down.
            palName.clear();
            palOk = ParsePalette(*p, pal, r, path + "/palette");
        }
    }
    if (!palName.empty()) {
        auto found = file.palettes.find(palName);
        if (found == file.palettes.end()) {
            r.Fail(path + "/palette", "no palette named " + Quote(palName) + " in this file");
            palOk = false;
        } else {
            // Works on a copy, so the "colors" of one sprite do not leak into others that use the
            // same palette.
            pal = found->second;
        }
    }
    // Comes after the palette so that its characters win, and is parsed before palOk is looked at
    // so that its problems are reported either way.
    if (auto c = s.find("colors"); c != s.end()) palOk = ParsePalette(*c, pal, r, path + "/colors") && palOk;
    return palOk;
}

void ReadPixelArt(const json& s, const FileDefaults& file, int scale, std::vector<Bitmap>& images, Reader& r,
                  const std::string& path) {
    Palette pal;
    if (!SpritePalette(s, file, pal, r, path)) return;
    // "frames" takes precedence if an entry has both keys.
    if (!s.contains("frames")) {
        Bitmap img;
        if (ParsePixels(s["pixels"], pal, scale, img, r, path + "/pixels")) images.push_back(std::move(img));
        return;
    }
    const json& fr = s["frames"];
    if (!fr.is_array() || fr.empty()) {
        r.Fail(path + "/frames", "expected a non-empty array of pictures (arrays of rows)");
        return;
    }
    for (size_t f = 0; f < fr.size(); ++f) {
        Bitmap img;
        // Stopping here may leave earlier frames in images; ReadSprite discards them because a
        // problem was added.
        if (!ParsePixels(fr[f], pal, scale, img, r, Item(path + "/frames", f))) break;
        images.push_back(std::move(img));
    }
}

// The pictures of one sprite entry: one, or one a frame.
std::vector<Bitmap> ReadImages(const json& s, const FileDefaults& file, int scale, Reader& r,
                               const std::string& path) {
    std::vector<Bitmap> images;
    // A "shape" wins over pixel data in the same entry. The scale goes to pixel art only, as a
    // shape states its size directly.
    if (s.contains("shape")) {
        ShapeSpec shape;
        if (ReadShape(s, shape, r, path)) images.push_back(DrawShape(shape));
    } else if (s.contains("pixels") || s.contains("frames")) {
        ReadPixelArt(s, file, scale, images, r, path);
    } else {
        r.Fail(path, "expected \"pixels\", \"frames\" or \"shape\"");
    }
    return images;
}

// The sprites of one entry: its picture under its name, or each frame as name_0, name_1, ... with the
// plain name showing the first frame. None after a problem.
std::vector<Sprite> ReadSprite(const std::string& name, const json& s, const FileDefaults& file, Reader& r) {
    const std::string path = KeyPath("/sprites", name);
    if (!s.is_object()) {
        r.Fail(path, "expected an object, got " + DescribeJson(s));
        return {};
    }
    // The list may already hold problems of other sprites and files, so only growth beyond this
    // count speaks against this sprite.
    const size_t before = r.problems.size();
    Sprite base;
    base.file = r.file;
    base.pixelsPerUnit = file.pixelsPerUnit;
    ReadNumber(s, "pixelsPerUnit", base.pixelsPerUnit, 0.01f, 10000, r, path);
    if (auto p = s.find("pivot"); p != s.end()) {
        Vec2 pivot;
        // The range is tested in negated form so that NaN fails it too.
        if (!ReadJsonVec2(*p, pivot) || !(pivot.x >= 0 && pivot.x <= 1 && pivot.y >= 0 && pivot.y <= 1)) {
            std::string got = p->dump();
            if (got.size() > 40) got = got.substr(0, 40) + "...";
            r.Fail(path + "/pivot",
                   "expected [x, y] from the bottom-left corner, each from 0 to 1, got " + got);
        } else {
            base.pivot = pivot;
        }
    }
    float scale = 1;
    ReadNumber(s, "scale", scale, 1, 16, r, path);
    // The cast drops any fraction, so a scale of 2.5 draws at 2.
    std::vector<Bitmap> images = ReadImages(s, file, int(scale), r, path);
    if (r.problems.size() != before || images.empty()) return {};
    std::vector<Sprite> out;
    // Three pictures under "walk" become walk_0, walk_1 and walk_2, followed by walk itself. A
    // single picture gets only the plain name, even if it came from "frames".
    for (size_t f = 0; images.size() > 1 && f < images.size(); ++f) {
        Sprite frame = base;
        frame.name = name + "_" + std::to_string(f);
        frame.image = images[f];
        out.push_back(std::move(frame));
    }
    base.name = name;
    // Moving the first picture out is possible only now, after the loop has copied it for frame 0.
    base.image = std::move(images[0]);
    out.push_back(std::move(base));
    return out;
}

}  // namespace

bool SpriteLibrary::LoadDirectory(const std::string& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        problems_.Add(dir, "", "sprite directory not found");
        return false;
    }
    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path().string());
    // Directory order is unspecified. Sorting makes the ids repeatable and settles which file wins
    // when two define the same name: the later path.
    std::sort(files.begin(), files.end());
    bool ok = true;
    // LoadFile stands before ok so that it still runs after an earlier file has failed.
    for (const auto& f : files) ok = LoadFile(f) && ok;
    return ok;
}

bool SpriteLibrary::LoadFile(const std::string& path) {
    std::string text, error;
    if (!ReadTextFile(path, text, error)) {
        problems_.Add(path, "", "cannot open the sprite file (" + error + ")");
        return false;
    }
    return LoadText(text, path);
}

SpriteId SpriteLibrary::Add(Sprite sprite) {
    auto it = byName_.find(sprite.name);
    if (it != byName_.end()) {
        // Replaces the sprite in place, so ids handed out before now show the new one.
        sprites_[size_t(it->second)] = std::move(sprite);
        return it->second;
    }
    // The id must be the position the sprite is about to get, so it is taken before the push. The
    // name is also read before the move empties it.
    SpriteId id = Count();
    byName_[sprite.name] = id;
    sprites_.push_back(std::move(sprite));
    return id;
}

// The result tells whether the file was free of problems, not whether anything was added: sprites
// without problems are in the library even when this returns false.
bool SpriteLibrary::LoadText(std::string_view text, const std::string& fileLabel) {
    Reader r{fileLabel, problems_};
    json root;
    if (!ParseJsonText(text, fileLabel, root, problems_)) return false;
    if (!root.is_object()) {
        r.Fail("/", "expected an object with \"sprites\", got " + DescribeJson(root));
        return false;
    }
    FileDefaults file;
    ReadPalettes(root, file, r);
    ReadDefaults(root, file, r);
    auto sprites = root.find("sprites");
    if (sprites == root.end() || !sprites->is_object()) {
        r.Fail("/sprites", "expected an object of named sprites");
        return false;
    }
    // The JSON object iterates in key order, not file order, so new ids within a file follow the
    // sorted names.
    for (auto it = sprites->begin(); it != sprites->end(); ++it) {
        for (Sprite& sprite : ReadSprite(it.key(), it.value(), file, r)) Add(std::move(sprite));
    }
    return r.ok;
}

SpriteId SpriteLibrary::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? kNoSprite : it->second;
}

// Counts up from _0 and stops at the first gap: with walk_0, walk_1 and walk_3 it returns two ids.
// Without numbered frames it falls back to the plain name, and an unknown name gives an empty
// list.
std::vector<SpriteId> SpriteLibrary::Frames(std::string_view name) const {
    std::vector<SpriteId> out;
    const std::string base(name);
    for (int i = 0;; ++i) {
        SpriteId id = Find(base + "_" + std::to_string(i));
        if (id == kNoSprite) break;
        out.push_back(id);
    }
    if (out.empty()) {
        SpriteId id = Find(name);
        if (id != kNoSprite) out.push_back(id);
    }
    return out;
}
