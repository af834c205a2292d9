/*
 * Packs generated pictures into one atlas and checks the returned rectangles against the pixels,
 * then tests the shelf allocator alone on a small area. The packing test compares each picture
 * with its copy, samples the border around it and tests each pair of rectangles for overlap. Other
 * cases cover pictures too large for the limits and an area that runs out of rows.
 */
#include <gtest/gtest.h>

#include <random>

#include "platform/render/AtlasPacker.h"

namespace {

// Pictures of many sizes with a pixel pattern unique to each, so a misplaced copy shows.
std::vector<Bitmap> MakePictures(int n, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<Bitmap> out;
    for (int i = 0; i < n; ++i) {
        // Adding 1 keeps both sides between 1 and 40, so no picture is empty.
        Bitmap b(1 + int(rng() % 40), 1 + int(rng() % 40));
        for (int y = 0; y < b.height; ++y)
            for (int x = 0; x < b.width; ++x)
                b.At(x, y) = {uint8_t(i), uint8_t(x * 7 + y), uint8_t(y * 5 + x),
                              uint8_t(255 - (x + y) % 50)};
        out.push_back(std::move(b));
    }
    return out;
}

TEST(AtlasPacker, KeepsEveryPixelWithExtrudedBordersAndNoOverlap) {
    auto pics = MakePictures(150, 7);
    std::vector<const Bitmap*> ptrs;
    // The packer gets pointers into pics, so that vector must not grow or move from here on.
    for (const auto& p : pics) ptrs.push_back(&p);
    Bitmap atlas;
    std::vector<AtlasRect> rects;
    // The atlas is 256 wide and at most 4096 high, with 1 pixel of padding around each picture and
    // 32 rows kept free.
    ASSERT_TRUE(AtlasPacker::Pack(ptrs, 256, 4096, 1, 32, atlas, rects));
    ASSERT_EQ(rects.size(), pics.size());
    EXPECT_EQ(atlas.width, 256);
    // A power of two has a single bit set, so taking 1 away leaves no bit in common: 512 & 511 is
    // 0.
    EXPECT_EQ(atlas.height & (atlas.height - 1), 0) << "height is a power of two";
    EXPECT_GE(atlas.height - AtlasPacker::UsedHeight(rects, 1), 32) << "reserved rows stay free";
    for (size_t i = 0; i < pics.size(); ++i) {
        const AtlasRect& r = rects[i];
        ASSERT_EQ(r.w, pics[i].width);
        ASSERT_EQ(r.h, pics[i].height);
        for (int y = 0; y < r.h; ++y)
            for (int x = 0; x < r.w; ++x) ASSERT_EQ(atlas.At(r.x + x, r.y + y), pics[i].At(x, y)) << i;
        // The padding repeats the edge pixels.
        EXPECT_EQ(atlas.At(r.x - 1, r.y), pics[i].At(0, 0));
        EXPECT_EQ(atlas.At(r.x + r.w, r.y + r.h - 1), pics[i].At(r.w - 1, r.h - 1));
        for (size_t j = 0; j < i; ++j) {
            const AtlasRect& o = rects[j];
            // Each rectangle is widened by its own padding, so neighbours need two pixels between
            // them. One with x = 1 and w = 10 ends at 12 with padding, so the next may start at x
            // = 13.
            const bool apart = r.x + r.w + 1 <= o.x - 1 || o.x + o.w + 1 <= r.x - 1 ||
                               r.y + r.h + 1 <= o.y - 1 || o.y + o.h + 1 <= r.y - 1;
            ASSERT_TRUE(apart) << "padded rectangles " << i << " and " << j << " overlap";
        }
    }
}

TEST(AtlasPacker, RefusesWhatCannotFit) {
    Bitmap wide(300, 4), tall(4, 600);
    Bitmap atlas;
    std::vector<AtlasRect> rects;
    EXPECT_FALSE(AtlasPacker::Pack({&wide}, 256, 1024, 1, 0, atlas, rects));
    // The same picture, 600 high, is refused under a limit of 512 and accepted below under 1024,
    // so the height limit alone decides.
    EXPECT_FALSE(AtlasPacker::Pack({&tall}, 256, 512, 1, 0, atlas, rects));
    EXPECT_TRUE(AtlasPacker::Pack({&tall}, 256, 1024, 1, 0, atlas, rects));
}

TEST(ShelfAllocator, FillsRowsThenReportsFull) {
    ShelfAllocator s;
    // The area starts at (10, 100) and is 20 wide and 10 high, so positions come back offset by
    // that corner.
    s.Reset(10, 100, 20, 10);
    AtlasRect a, b, c, d;
    ASSERT_TRUE(s.Allocate(12, 4, a));
    // 12 + 8 fills the 20 columns exactly, which must still fit. This also raises the shelf's
    // height from 4 to 6, which puts the next shelf at 106.
    ASSERT_TRUE(s.Allocate(8, 6, b));
    ASSERT_TRUE(s.Allocate(15, 4, c));  // does not fit the first row: next shelf below its tallest
    EXPECT_EQ(a.x, 10);
    EXPECT_EQ(a.y, 100);
    EXPECT_EQ(b.x, 22);
    EXPECT_EQ(c.x, 10);
    EXPECT_EQ(c.y, 106);
    // Only 5 columns are left beside c, so even one row of height would need a new shelf.
    EXPECT_FALSE(s.Allocate(10, 1, d));  // 106 + 4 = 110 is the bottom
    // Wider than the area itself, so no shelf could hold it.
    EXPECT_FALSE(s.Allocate(21, 1, d));
}

}  // namespace
