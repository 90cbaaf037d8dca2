// Compares two pictures of the screen pixel for pixel and prints how many pixels differ:
//   screen_diff [--except X,Y,W,H] A.png B.png [WHERE.png]   (WHERE: differing pixels red on A)
// Exit 0: none differ outside the --except box (counted apart); 1: some do; 2: bad input.
#include <png.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{

struct Picture {
    unsigned w = 0;
    unsigned h = 0;
    std::vector<std::uint8_t> rgb; // 3 bytes a pixel, rows top to bottom
};

// libpng's simplified API: any PNG comes back as 8-bit RGB, with no setjmp here.
bool read_picture(const char *path, Picture &out)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path) == 0) {
        std::fprintf(stderr, "screen_diff: cannot read %s: %s\n", path, image.message);
        return false;
    }
    image.format = PNG_FORMAT_RGB;
    out.w = image.width;
    out.h = image.height;
    out.rgb.resize(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr) == 0) {
        std::fprintf(stderr, "screen_diff: cannot read %s: %s\n", path, image.message);
        png_image_free(&image);
        return false;
    }
    return true;
}

bool write_picture(const char *path, const Picture &picture)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = picture.w;
    image.height = picture.h;
    image.format = PNG_FORMAT_RGB;
    if (png_image_write_to_file(&image, path, 0, picture.rgb.data(), 0, nullptr) == 0) {
        std::fprintf(stderr, "screen_diff: cannot write %s: %s\n", path, image.message);
        png_image_free(&image);
        return false;
    }
    return true;
}

// "X,Y,W,H" as four whole numbers, nothing else.
bool parse_box(const char *text, long &x, long &y, long &w, long &h)
{
    long *const out[4] = {&x, &y, &w, &h};
    const char *at = text;
    for (int i = 0; i < 4; ++i) {
        char *end = nullptr;
        errno = 0;
        *out[i] = std::strtol(at, &end, 10);
        if (end == at || errno != 0 || *end != (i < 3 ? ',' : '\0')) {
            return false;
        }
        at = end + 1;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    // A box of the screen whose differences are counted apart and do not fail the comparison.
    long bx = 0;
    long by = 0;
    long bw = 0;
    long bh = 0;
    if (argc >= 3 && std::strcmp(argv[1], "--except") == 0) {
        if (!parse_box(argv[2], bx, by, bw, bh)) {
            std::fprintf(stderr, "screen_diff: --except takes X,Y,W,H\n");
            return 2;
        }
        argc -= 2;
        argv += 2;
    }
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: screen_diff [--except X,Y,W,H] A.png B.png [WHERE.png]\n");
        return 2;
    }
    Picture a;
    Picture b;
    if (!read_picture(argv[1], a) || !read_picture(argv[2], b)) {
        return 2;
    }
    if (a.w != b.w || a.h != b.h) {
        std::fprintf(stderr, "screen_diff: %s is %ux%u, %s is %ux%u\n", argv[1], a.w, a.h, argv[2], b.w, b.h);
        return 2;
    }
    Picture where = a;
    long differ = 0;
    long in_box = 0;
    for (std::size_t i = 0; i < a.rgb.size(); i += 3) {
        const bool same =
            a.rgb[i] == b.rgb[i] && a.rgb[i + 1] == b.rgb[i + 1] && a.rgb[i + 2] == b.rgb[i + 2];
        const long x = static_cast<long>((i / 3) % a.w);
        const long y = static_cast<long>((i / 3) / a.w);
        const bool boxed = x >= bx && x < bx + bw && y >= by && y < by + bh;
        differ += same || boxed ? 0 : 1;
        in_box += !same && boxed ? 1 : 0;
        for (std::size_t c = 0; c < 3; ++c) {
            const std::uint8_t red[3] = {255, 0, 0};
            where.rgb[i + c] = same ? static_cast<std::uint8_t>(a.rgb[i + c] / 4) : red[c];
        }
    }
    if (bw > 0 && bh > 0) {
        std::printf("%ld (%ld in the box)\n", differ, in_box);
    } else {
        std::printf("%ld\n", differ);
    }
    if ((differ != 0 || in_box != 0) && argc == 4 && !write_picture(argv[3], where)) {
        return 2;
    }
    return differ == 0 ? 0 : 1;
}
