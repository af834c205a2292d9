#include "platform/render/SpriteLibrary.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/data/DataProblems.h"

namespace {

using nlohmann::json;

constexpr int kMaxSpriteSide = 1024;  // larger pictures would not fit the atlas comfortably

// Collects the problems of one file; every message is "file: path: what".
struct Reader {
    const std::string& file;
    std::vector<std::string>& errors;
    bool ok = true;

    void Fail(const std::string& path, const std::string& what) {
        errors.push_back(file + ": " + path + ": " + what);
        ok = false;
    }
};

std::string TypeName(const json& j) {
    return j.type_name();
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads "#rgb", "#rrggbb", "#rrggbbaa", "transparent" or [r, g, b(, a)] with 0..255 components.
bool ParseColor(const json& j, Rgba8& out, Reader& r, const std::string& path) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if (s == "transparent") {
            out = {0, 0, 0, 0};
            return true;
        }
        if (!s.empty() && s[0] == '#') {
            std::vector<int> d;
            for (size_t i = 1; i < s.size(); ++i) d.push_back(HexDigit(s[i]));
            bool digits = std::all_of(d.begin(), d.end(), [](int v) { return v >= 0; });
            if (digits && d.size() == 3) {
                out = {uint8_t(d[0] * 17), uint8_t(d[1] * 17), uint8_t(d[2] * 17), 255};
                return true;
            }
            if (digits && (d.size() == 6 || d.size() == 8)) {
                out.r = uint8_t(d[0] * 16 + d[1]);
                out.g = uint8_t(d[2] * 16 + d[3]);
                out.b = uint8_t(d[4] * 16 + d[5]);
                out.a = d.size() == 8 ? uint8_t(d[6] * 16 + d[7]) : 255;
                return true;
            }
        }
        r.Fail(path, "expected a colour \"#rrggbb\", \"#rrggbbaa\", \"#rgb\" or \"transparent\", got \"" + s +
                         "\"");
        return false;
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        int c[4] = {0, 0, 0, 255};
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number_integer() || j[i].get<int>() < 0 || j[i].get<int>() > 255) {
                r.Fail(path + "[" + std::to_string(i) + "]", "expected an integer from 0 to 255");
                return false;
            }
            c[i] = j[i].get<int>();
        }
        out = {uint8_t(c[0]), uint8_t(c[1]), uint8_t(c[2]), uint8_t(c[3])};
        return true;
    }
    r.Fail(path, "expected a colour string or an array of 3 or 4 integers, got " + TypeName(j));
    return false;
}

using Palette = std::unordered_map<char, Rgba8>;

bool ParsePalette(const json& j, Palette& out, Reader& r, const std::string& path) {
    if (!j.is_object()) {
        r.Fail(path, "expected an object mapping one character to a colour, got " + TypeName(j));
        return false;
    }
    bool ok = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string p = path + "." + it.key();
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

bool ReadNumber(const json& obj, const char* key, float& out, float lo, float hi, Reader& r,
                const std::string& path) {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    const std::string p = path + "." + key;
    if (!it->is_number()) {
        r.Fail(p, "expected a number, got " + TypeName(*it));
        return false;
    }
    float v = it->get<float>();
    if (!(v >= lo && v <= hi)) {
        std::ostringstream s;
        s << "expected a number from " << lo << " to " << hi << ", got " << v;
        r.Fail(p, s.str());
        return false;
    }
    out = v;
    return true;
}

// Pixel art: each character of each row is one pixel (times "scale").
bool ParsePixels(const json& rows, const Palette& pal, int scale, Bitmap& out, Reader& r,
                 const std::string& path) {
    if (!rows.is_array() || rows.empty()) {
        r.Fail(path, "expected a non-empty array of strings (rows of palette characters)");
        return false;
    }
    size_t width = 0;
    for (size_t y = 0; y < rows.size(); ++y) {
        const std::string p = path + "[" + std::to_string(y) + "]";
        if (!rows[y].is_string()) {
            r.Fail(p, "expected a string of palette characters, got " + TypeName(rows[y]));
            return false;
        }
        size_t len = rows[y].get_ref<const std::string&>().size();
        if (y == 0) width = len;
        if (len == 0 || len != width) {
            r.Fail(p, "row has " + std::to_string(len) + " characters, expected " + std::to_string(width) +
                          " like the first row");
            return false;
        }
    }
    if (width * scale > kMaxSpriteSide || rows.size() * scale > kMaxSpriteSide) {
        r.Fail(path, "picture larger than " + std::to_string(kMaxSpriteSide) + " pixels");
        return false;
    }
    out = Bitmap(int(width) * scale, int(rows.size()) * scale);
    for (size_t y = 0; y < rows.size(); ++y) {
        const std::string& row = rows[y].get_ref<const std::string&>();
        for (size_t x = 0; x < width; ++x) {
            char ch = row[x];
            Rgba8 c{0, 0, 0, 0};
            auto it = pal.find(ch);
            if (it != pal.end()) {
                c = it->second;
            } else if (ch != '.' && ch != ' ') {
                r.Fail(path + "[" + std::to_string(y) + "]", std::string("character '") + ch +
                                                                 "' at column " + std::to_string(x) +
                                                                 " is not in the palette");
                return false;
            }
            for (int sy = 0; sy < scale; ++sy)
                for (int sx = 0; sx < scale; ++sx) out.At(int(x) * scale + sx, int(y) * scale + sy) = c;
        }
    }
    return true;
}

float Clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}

Rgba8 Lerp(Rgba8 a, Rgba8 b, float t) {
    auto l = [t](uint8_t x, uint8_t y) { return uint8_t(std::lround(x + (y - x) * t)); };
    return {l(a.r, b.r), l(a.g, b.g), l(a.b, b.b), l(a.a, b.a)};
}

// Generated shapes: signed distance (negative inside) per pixel centre, with a soft edge.
bool ParseShape(const json& s, Bitmap& out, Reader& r, const std::string& path) {
    const std::string shape = s["shape"].is_string() ? s["shape"].get<std::string>() : "";
    if (shape != "circle" && shape != "square" && shape != "ring") {
        r.Fail(path + ".shape", "expected \"circle\", \"square\" or \"ring\"");
        return false;
    }
    int w = 32, h = 32;
    if (auto it = s.find("size"); it != s.end()) {
        const std::string p = path + ".size";
        if (it->is_number_integer()) {
            w = h = it->get<int>();
        } else if (it->is_array() && it->size() == 2 && (*it)[0].is_number_integer() &&
                   (*it)[1].is_number_integer()) {
            w = (*it)[0].get<int>();
            h = (*it)[1].get<int>();
        } else {
            r.Fail(p, "expected an integer or [width, height] in pixels");
            return false;
        }
        if (w < 1 || h < 1 || w > kMaxSpriteSide || h > kMaxSpriteSide) {
            r.Fail(p, "size must be from 1 to " + std::to_string(kMaxSpriteSide) + " pixels");
            return false;
        }
    }
    Rgba8 color{255, 255, 255, 255}, color2{}, outlineColor{0, 0, 0, 255};
    bool gradient = false;
    if (s.contains("color") && !ParseColor(s["color"], color, r, path + ".color")) return false;
    if (s.contains("color2")) {
        if (!ParseColor(s["color2"], color2, r, path + ".color2")) return false;
        gradient = true;
    }
    if (s.contains("outlineColor") && !ParseColor(s["outlineColor"], outlineColor, r, path + ".outlineColor"))
        return false;
    float outline = 0, soft = 1, corner = 0, thickness = std::min(w, h) / 4.0f;
    const float maxSide = float(std::max(w, h));
    if (!ReadNumber(s, "outline", outline, 0, maxSide, r, path) ||
        !ReadNumber(s, "soft", soft, 0, maxSide, r, path) ||
        !ReadNumber(s, "cornerRadius", corner, 0, maxSide / 2, r, path) ||
        !ReadNumber(s, "thickness", thickness, 0.5f, maxSide, r, path))
        return false;

    out = Bitmap(w, h);
    const float hx = w / 2.0f, hy = h / 2.0f;
    const float radius = std::min(hx, hy);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float px = x + 0.5f - hx, py = y + 0.5f - hy;
            float d;
            if (shape == "square") {
                float cr = std::min(corner, std::min(hx, hy));
                float qx = std::abs(px) - (hx - cr), qy = std::abs(py) - (hy - cr);
                float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
                d = std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - cr;
            } else {
                float dist = std::sqrt(px * px + py * py);
                d = dist - radius;
                if (shape == "ring") d = std::abs(dist - (radius - thickness / 2)) - thickness / 2;
            }
            // Coverage of the whole shape, then the share of the outline band at its rim.
            float cover = soft > 0 ? Clamp01(0.5f - d / soft) : (d <= 0 ? 1.0f : 0.0f);
            if (cover <= 0) continue;
            Rgba8 fill = gradient ? Lerp(color, color2, (y + 0.5f) / h) : color;
            Rgba8 c = fill;
            if (outline > 0) {
                float inner = d + outline;  // distance to the inner edge of the outline band
                float t =
                    soft > 0 ? Clamp01(0.5f + inner / std::max(soft, 0.001f)) : (inner > 0 ? 1.0f : 0.0f);
                c = Lerp(fill, outlineColor, t);
            }
            c.a = uint8_t(std::lround(c.a * cover));
            out.At(x, y) = c;
        }
    }
    return true;
}

}  // namespace

bool SpriteLibrary::LoadDirectory(const std::string& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        errors_.push_back(dir + ": sprite directory not found");
        return false;
    }
    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path().string());
    std::sort(files.begin(), files.end());
    bool ok = true;
    for (const auto& f : files) ok = LoadFile(f) && ok;
    return ok;
}

bool SpriteLibrary::LoadFile(const std::string& path) {
    std::string text, error;
    if (!ReadTextFile(path, text, error)) {
        errors_.push_back(path + ": cannot open the sprite file (" + error + ")");
        return false;
    }
    return LoadText(text, path);
}

SpriteId SpriteLibrary::Add(Sprite sprite) {
    auto it = byName_.find(sprite.name);
    if (it != byName_.end()) {
        sprites_[size_t(it->second)] = std::move(sprite);
        return it->second;
    }
    SpriteId id = Count();
    byName_[sprite.name] = id;
    sprites_.push_back(std::move(sprite));
    return id;
}

bool SpriteLibrary::LoadText(std::string_view text, const std::string& fileLabel) {
    Reader r{fileLabel, errors_};
    json root;
    if (!ParseJsonLines(text, fileLabel, root, errors_)) return false;
    if (!root.is_object()) {
        r.Fail("(root)", "expected an object with \"sprites\", got " + TypeName(root));
        return false;
    }

    std::unordered_map<std::string, Palette> palettes;
    if (auto it = root.find("palettes"); it != root.end()) {
        if (!it->is_object()) {
            r.Fail("palettes", "expected an object of named palettes");
        } else {
            for (auto p = it->begin(); p != it->end(); ++p)
                ParsePalette(p.value(), palettes[p.key()], r, "palettes." + p.key());
        }
    }
    float defaultPpu = 16;
    std::string defaultPalette;
    if (auto it = root.find("defaults"); it != root.end()) {
        if (!it->is_object()) {
            r.Fail("defaults", "expected an object");
        } else {
            ReadNumber(*it, "pixelsPerUnit", defaultPpu, 0.01f, 10000, r, "defaults");
            if (auto p = it->find("palette"); p != it->end()) {
                if (p->is_string())
                    defaultPalette = p->get<std::string>();
                else
                    r.Fail("defaults.palette", "expected the name of a palette");
            }
        }
    }

    auto sprites = root.find("sprites");
    if (sprites == root.end() || !sprites->is_object()) {
        r.Fail("sprites", "expected an object of named sprites");
        return false;
    }
    for (auto it = sprites->begin(); it != sprites->end(); ++it) {
        const std::string path = "sprites." + it.key();
        const json& s = it.value();
        if (!s.is_object()) {
            r.Fail(path, "expected an object, got " + TypeName(s));
            continue;
        }
        const size_t failsBefore = errors_.size();
        Sprite base;
        base.file = fileLabel;
        base.pixelsPerUnit = defaultPpu;
        ReadNumber(s, "pixelsPerUnit", base.pixelsPerUnit, 0.01f, 10000, r, path);
        if (auto p = s.find("pivot"); p != s.end()) {
            if (p->is_array() && p->size() == 2 && (*p)[0].is_number() && (*p)[1].is_number())
                base.pivot = {(*p)[0].get<float>(), (*p)[1].get<float>()};
            else
                r.Fail(path + ".pivot", "expected [x, y] from the bottom-left corner, 0..1");
        }
        float scaleF = 1;
        ReadNumber(s, "scale", scaleF, 1, 16, r, path);
        const int scale = int(scaleF);

        std::vector<Bitmap> images;
        if (s.contains("shape")) {
            Bitmap img;
            if (ParseShape(s, img, r, path)) images.push_back(std::move(img));
        } else if (s.contains("pixels") || s.contains("frames")) {
            Palette pal;
            std::string palName = defaultPalette;
            bool palOk = true;
            if (auto p = s.find("palette"); p != s.end()) {
                if (p->is_string()) {
                    palName = p->get<std::string>();
                } else {
                    palName.clear();
                    palOk = ParsePalette(*p, pal, r, path + ".palette");
                }
            }
            if (!palName.empty()) {
                auto found = palettes.find(palName);
                if (found == palettes.end()) {
                    r.Fail(path + ".palette", "no palette named \"" + palName + "\" in this file");
                    palOk = false;
                } else {
                    pal = found->second;
                }
            }
            if (auto c = s.find("colors"); c != s.end())
                palOk = ParsePalette(*c, pal, r, path + ".colors") && palOk;
            if (palOk) {
                if (s.contains("frames")) {
                    const json& fr = s["frames"];
                    if (!fr.is_array() || fr.empty()) {
                        r.Fail(path + ".frames", "expected a non-empty array of pictures (arrays of rows)");
                    } else {
                        for (size_t f = 0; f < fr.size(); ++f) {
                            Bitmap img;
                            if (!ParsePixels(fr[f], pal, scale, img, r,
                                             path + ".frames[" + std::to_string(f) + "]"))
                                break;
                            images.push_back(std::move(img));
                        }
                    }
                } else {
                    Bitmap img;
                    if (ParsePixels(s["pixels"], pal, scale, img, r, path + ".pixels"))
                        images.push_back(std::move(img));
                }
            }
        } else {
            r.Fail(path, "expected \"pixels\", \"frames\" or \"shape\"");
        }
        if (errors_.size() != failsBefore || images.empty()) continue;

        if (images.size() == 1) {
            base.name = it.key();
            base.image = std::move(images[0]);
            Add(std::move(base));
        } else {
            for (size_t f = 0; f < images.size(); ++f) {
                Sprite frame = base;
                frame.name = it.key() + "_" + std::to_string(f);
                frame.image = images[f];
                Add(std::move(frame));
            }
            base.name = it.key();  // the plain name shows the first frame
            base.image = std::move(images[0]);
            Add(std::move(base));
        }
    }
    return r.ok;
}

SpriteId SpriteLibrary::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? kNoSprite : it->second;
}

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
