// lv_init wires the drives, the decoders and the cache: a picture on "D:" sizes an image object.
#include <gtest/gtest.h>

#include <png.h>

#include <cstring>

#include "res_support.h"

namespace
{

TEST(LvInit, DrivesAndPngDecoderAreReadyForImages)
{
    res_test::write_png(res_test::asset_dir() / "pic" / "lvres_init" / "wide.png", 7, 3, PNG_FORMAT_RGBA,
                        std::vector<uint8_t>(7 * 3 * 4, 0x80));
    lv_init();
    EXPECT_TRUE(lv_fs_is_ready('D'));
    EXPECT_TRUE(lv_fs_is_ready('F'));

    lv_img_header_t header;
    ASSERT_EQ(lv_img_decoder_get_info("D:lvres_init/wide.png", &header), LV_RES_OK);
    EXPECT_EQ(header.w, 7u);
    EXPECT_EQ(header.h, 3u);

    _lv_img_cache_entry_t *first = _lv_img_cache_open("D:lvres_init/wide.png", lv_color_black(), 0);
    ASSERT_NE(first, nullptr);
    const uint8_t *pixels = first->dec_dsc.img_data;
    ASSERT_NE(pixels, nullptr);
    // The configured cache keeps the decoded picture for the next request.
    EXPECT_EQ(_lv_img_cache_open("D:lvres_init/wide.png", lv_color_black(), 0)->dec_dsc.img_data, pixels);
    lv_img_cache_invalidate_src(nullptr); // frees the decoded picture before the process ends
}

// With the C library's allocator there is no heap of the library's own: every figure reads 0.
TEST(LvInit, MemoryMonitorReportsZerosWithTheCustomAllocator)
{
    lv_mem_monitor_t mon;
    memset(&mon, 0xA5, sizeof(mon));
    lv_mem_monitor(&mon);
    const uint32_t sizes[] = {mon.total_size, mon.free_cnt, mon.free_size, mon.free_biggest_size,
                              mon.used_cnt,   mon.max_used, mon.used_pct,  mon.frag_pct};
    for (uint32_t v : sizes) {
        EXPECT_EQ(v, 0u);
    }
    lv_mem_monitor(nullptr); // ignored
}

} // namespace
