// Compares two pictures of the screen pixel for pixel and prints how many pixels differ:
//   screen_diff A.png B.png [WHERE.png]   (WHERE.png: the differing pixels red on a dimmed A)
// Exit status 0 when none differ, 1 when some do, 2 when a picture is unreadable or sized apart.
#include <png.h>

#include <cstdint>
#include <cstdio>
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

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: screen_diff A.png B.png [WHERE.png]\n");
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
    for (std::size_t i = 0; i < a.rgb.size(); i += 3) {
        const bool same =
            a.rgb[i] == b.rgb[i] && a.rgb[i + 1] == b.rgb[i + 1] && a.rgb[i + 2] == b.rgb[i + 2];
        differ += same ? 0 : 1;
        for (std::size_t c = 0; c < 3; ++c) {
            const std::uint8_t red[3] = {255, 0, 0};
            where.rgb[i + c] = same ? static_cast<std::uint8_t>(a.rgb[i + c] / 4) : red[c];
        }
    }
    std::printf("%ld\n", differ);
    if (differ != 0 && argc == 4 && !write_picture(argv[3], where)) {
        return 2;
    }
    return differ == 0 ? 0 : 1;
}
