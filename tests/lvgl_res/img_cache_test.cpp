// The image cache: a cached picture is not decoded again; eviction, invalidation and failures.
#include <gtest/gtest.h>

#include <cstring>
#include <png.h>

#include "fake_tick.h"
#include "res_support.h"

namespace
{

// A decoder for variables of a private format that counts its work.
constexpr lv_img_cf_t kCountedCf = LV_IMG_CF_USER_ENCODED_0;
// Both counters are cleared by start(), so a test sees only its own decoder work.
int g_opens = 0;
int g_closes = 0;
bool g_fail_open = false;
uint32_t g_open_cost_ms[8] = {}; // how long opening picture i takes on the fake clock

// LV_RES_INV passes the source on to the next decoder. Files and other formats therefore still
// reach the PNG and built-in decoders, which the PNG test below depends on.
lv_res_t counted_info(lv_img_decoder_t *, const void *src, lv_img_header_t *header)
{
    if (lv_img_src_get_type(src) != LV_IMG_SRC_VARIABLE) {
        return LV_RES_INV;
    }
    const auto *img = static_cast<const lv_img_dsc_t *>(src);
    if (img->header.cf != kCountedCf) {
        return LV_RES_INV;
    }
    *header = img->header;
    return LV_RES_OK;
}

// A refused open returns before the counter, so g_opens counts successes only. The clock is moved
// inside the callback so that the cache sees the configured time pass while the picture opens. No
// memory is allocated: img_data points at the picture's own bytes, and the close callback has
// nothing to free.
lv_res_t counted_open(lv_img_decoder_t *, lv_img_decoder_dsc_t *dsc)
{
    if (g_fail_open) {
        return LV_RES_INV;
    }
    g_opens++;
    const auto *img = static_cast<const lv_img_dsc_t *>(dsc->src);
    // The first pixel byte holds the picture's number, written by start(). It is used as an index
    // here, so it must stay below 8.
    lvgl_test::advance_tick(g_open_cost_ms[img->data[0]]);
    dsc->img_data = static_cast<const lv_img_dsc_t *>(dsc->src)->data;
    return LV_RES_OK;
}

void counted_close(lv_img_decoder_t *, lv_img_decoder_dsc_t *)
{
    g_closes++;
}

// Gives each test six one-pixel pictures of the counted format. A test calls start() with its
// cache size before anything else, since that registers the decoder and fills the descriptors.
class ImgCache : public ::testing::Test
{
  protected:
    static constexpr int kPictures = 6;
    uint8_t pixels[kPictures][4] = {};
    lv_img_dsc_t imgs[kPictures] = {};

    void start(uint16_t cache_size)
    {
        res_test::init_resources(cache_size);
        // The decoder is created after start-up, which sets up the list it is added to.
        lv_img_decoder_t *d = lv_img_decoder_create();
        lv_img_decoder_set_info_cb(d, counted_info);
        lv_img_decoder_set_open_cb(d, counted_open);
        lv_img_decoder_set_close_cb(d, counted_close);
        g_opens = 0;
        g_closes = 0;
        g_fail_open = false;
        for (int i = 0; i < kPictures; i++) {
            pixels[i][0] = static_cast<uint8_t>(i);
            g_open_cost_ms[i] = 0;
            imgs[i].header.cf = kCountedCf;
            imgs[i].header.w = 1;
            imgs[i].header.h = 1;
            imgs[i].data = pixels[i];
            imgs[i].data_size = sizeof(pixels[i]);
        }
    }

    _lv_img_cache_entry_t *open(int i)
    {
        return _lv_img_cache_open(&imgs[i], lv_color_black(), 0);
    }

    void TearDown() override
    {
        // Empties the cache while the descriptors and pixels its entries refer to still exist;
        // they are members of the fixture and end with it.
        lv_img_cache_set_size(0);
    }
};

TEST_F(ImgCache, ShownAgainIsNotDecodedAgain)
{
    start(4);
    // A page that recreates its pictures every second asks for them again and again.
    for (int second = 0; second < 10; second++) {
        for (int i = 0; i < 4; i++) {
            _lv_img_cache_entry_t *e = open(i);
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e->dec_dsc.img_data, pixels[i]);
        }
    }
    // Forty requests were made, but only the first round had to open anything.
    EXPECT_EQ(g_opens, 4);
    EXPECT_EQ(g_closes, 0);
}

TEST_F(ImgCache, FullCacheEvictsTheLeastRecentlyUsedCheapPicture)
{
    start(3);
    open(0);
    open(1);
    open(2);
    open(0); // 1 is now the least recently used
    EXPECT_EQ(g_opens, 3);
    open(3);
    EXPECT_EQ(g_opens, 4);
    EXPECT_EQ(g_closes, 1);
    // 0 and 2 are asked for before 1. Asking for 1 first would need a slot and push out one of the
    // pictures this step checks.
    open(0);
    open(2);
    EXPECT_EQ(g_opens, 4); // both stayed
    open(1);
    EXPECT_EQ(g_opens, 5); // 1 was the one evicted
}

TEST_F(ImgCache, CostlyPicturesOutliveCheapOnes)
{
    start(3);
    // Has to follow start(), which resets all costs to 0.
    g_open_cost_ms[0] = 50; // a slow decode earns life on every hit
    open(0);
    open(0);
    open(0);
    open(1);
    open(2);
    open(3);
    open(4);
    open(5);
    // Picture 0 was opened once and 1 to 5 once each. The cheap ones shared the two remaining
    // slots, so three of them were evicted.
    EXPECT_EQ(g_opens, 6);
    open(0);
    EXPECT_EQ(g_opens, 6); // still cached after three cheap pictures came and went
}

TEST_F(ImgCache, InvalidateDropsOneSourceOrAll)
{
    start(4);
    open(0);
    open(1);
    lv_img_cache_invalidate_src(&imgs[0]);
    EXPECT_EQ(g_closes, 1);
    open(0);
    open(1);
    // Two opens at the start plus one for picture 0; picture 1 was still cached.
    EXPECT_EQ(g_opens, 3);
    lv_img_cache_invalidate_src(nullptr);
    EXPECT_EQ(g_closes, 3);
    open(1);
    EXPECT_EQ(g_opens, 4);
}

TEST_F(ImgCache, ChangedDescriptorAtTheSameAddressIsReopened)
{
    start(4);
    open(0);
    uint8_t other[4] = {};
    // The descriptor keeps its address and only its data pointer changes, so a match on the
    // address alone would return the old pixels.
    imgs[0].data = other; // e.g. a freed snapshot whose memory was reused
    _lv_img_cache_entry_t *e = open(0);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->dec_dsc.img_data, other);
    EXPECT_EQ(g_opens, 2);
}

TEST_F(ImgCache, ColourIsPartOfTheKey)
{
    start(4);
    _lv_img_cache_open(&imgs[0], lv_color_black(), 0);
    _lv_img_cache_open(&imgs[0], lv_color_white(), 0);
    _lv_img_cache_open(&imgs[0], lv_color_black(), 0);
    // The third request finds the black entry again. The colour must count because alpha-only
    // pictures are decoded with it.
    EXPECT_EQ(g_opens, 2);
}

TEST_F(ImgCache, FailuresAreNotCached)
{
    start(4);
    g_fail_open = true;
    EXPECT_EQ(open(0), nullptr);
    g_fail_open = false;
    EXPECT_NE(open(0), nullptr);
    // The refused attempt was not counted, so this one open shows that the second request really
    // reached the decoder.
    EXPECT_EQ(g_opens, 1);
    EXPECT_EQ(_lv_img_cache_open("D:lvres_cache/none.png", lv_color_black(), 0), nullptr);
    EXPECT_EQ(_lv_img_cache_open(nullptr, lv_color_black(), 0), nullptr);
}

TEST_F(ImgCache, WithoutEntriesEveryRequestDecodes)
{
    start(0);
    ASSERT_NE(open(0), nullptr);
    ASSERT_NE(open(0), nullptr);
    EXPECT_EQ(g_opens, 2);
    EXPECT_EQ(g_closes, 1); // the previous one is closed first
}

// A drive that counts how often files are opened on it: a cached PNG is not read again.
int g_file_opens = 0;
// The drive that counting_open forwards to; it must be set before a file is opened on "T:".
lv_fs_drv_t *g_posix = nullptr;

void *counting_open(lv_fs_drv_t *, const char *path, lv_fs_mode_t mode)
{
    g_file_opens++;
    return g_posix->open_cb(g_posix, path, mode);
}

TEST_F(ImgCache, CachedPngFileIsNotReadAgain)
{
    start(4);
    res_test::write_png(res_test::asset_dir() / "pic" / "lvres_cache" / "dot.png", 1, 1, PNG_FORMAT_RGBA,
                        {10, 20, 30, 40});
    g_posix = lv_fs_get_drv('D');
    ASSERT_NE(g_posix, nullptr);
    // Static because registering keeps a pointer to the driver, which must stay valid after the
    // test returns.
    static lv_fs_drv_t counting;
    counting = *g_posix;
    counting.letter = 'T';
    counting.open_cb = counting_open;
    lv_fs_drv_register(&counting);
    g_file_opens = 0;

    _lv_img_cache_entry_t *first = _lv_img_cache_open("T:lvres_cache/dot.png", lv_color_black(), 0);
    ASSERT_NE(first, nullptr);
    // Decoding may open the file more than once, so the count after the first request serves as
    // the baseline instead of a fixed number.
    const int opens_for_decode = g_file_opens;
    EXPECT_GT(opens_for_decode, 0);
    const uint8_t *data = first->dec_dsc.img_data;
    for (int i = 0; i < 20; i++) {
        _lv_img_cache_entry_t *e = _lv_img_cache_open("T:lvres_cache/dot.png", lv_color_black(), 0);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->dec_dsc.img_data, data);
    }
    EXPECT_EQ(g_file_opens, opens_for_decode);
}

} // namespace
