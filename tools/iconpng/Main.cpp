// orvane_iconpng <icon.ico> <folder> <name>: writes each 32-bit image of the icon file as
// <folder>/<W>x<H>/apps/<name>.png, the layout of a freedesktop icon theme. Images of other depths
// are left out: the desktop scales the sizes it is given.

#include "platform/base/ByteReader.h"

#include <png.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// One decoded picture, four bytes per pixel in the order red, green, blue, alpha and without
// padding, so rgba holds width * height * 4 bytes.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba; // top row first
};

// Prints the reason and returns false, so that a caller can report and give up in one return
// statement.
bool Fail(const std::string& what) {
    std::fprintf(stderr, "orvane_iconpng: %s\n", what.c_str());
    return false;
}

// A 32-bit DIB as the icon file holds it: the header, then the colour rows from the bottom up, then
// the mask, which the alpha channel makes redundant.
bool ReadDib(std::span<const std::uint8_t> bytes, Image& image) {
    platform::ByteReader reader(bytes);
    std::uint32_t headerSize = 0;
    std::int32_t width = 0, doubledHeight = 0;
    std::uint16_t planes = 0, bits = 0;
    std::uint32_t compression = 0;
    // The fields are read in the order they have in the file, and the first failed read stops the
    // chain. Seek then jumps to the end of the header by its own stated size, past the fields not
    // needed here.
    if (!reader.U32(headerSize) || !reader.I32(width) || !reader.I32(doubledHeight) || !reader.U16(planes) ||
        !reader.U16(bits) || !reader.U32(compression) || !reader.Seek(headerSize)) {
        return Fail("an image's header is cut short");
    }
    // An unsupported format is left out silently, unlike the damaged ones. In both cases ReadIcon
    // drops the image and goes on to the next.
    if (bits != 32 || compression != 0) {
        return false;
    }
    // The header counts the colour rows and the mask rows together, so a 32-pixel icon states 64.
    const int height = doubledHeight / 2;
    // The limits come before the size is computed from these values, which keeps negative numbers
    // out of the cast and caps the pixels at 1024 * 1024 * 4 bytes.
    if (width <= 0 || width > 1024 || height <= 0 || height > 1024) {
        return Fail("an image's size is out of range");
    }
    std::span<const std::uint8_t> pixels;
    if (!reader.Bytes(static_cast<std::size_t>(width) * height * 4, pixels)) {
        return Fail("an image's pixels are cut short");
    }
    image.width = width;
    image.height = height;
    image.rgba.resize(pixels.size());
    for (int y = 0; y < height; ++y) {
        // Turns the picture over: with 32 rows, output row 0 is taken from stored row 31.
        const std::uint8_t* from = pixels.data() + static_cast<std::size_t>(height - 1 - y) * width * 4;
        std::uint8_t* to = image.rgba.data() + static_cast<std::size_t>(y) * width * 4;
        for (int x = 0; x < width; ++x, from += 4, to += 4) {
            // The file stores blue, green, red, alpha, so red and blue change places while green
            // and alpha stay.
            to[0] = from[2];
            to[1] = from[1];
            to[2] = from[0];
            to[3] = from[3];
        }
    }
    return true;
}

bool ReadIcon(const std::vector<std::uint8_t>& file, std::vector<Image>& images) {
    platform::ByteReader reader(file);
    std::uint16_t reserved = 0, type = 0, count = 0;
    // Type 1 marks an icon; a cursor file has the same layout but type 2, and is refused.
    if (!reader.U16(reserved) || !reader.U16(type) || !reader.U16(count) || reserved != 0 || type != 1) {
        return Fail("not an icon file");
    }
    for (std::uint16_t i = 0; i < count; ++i) {
        std::uint32_t size = 0, offset = 0;
        // A directory entry has 16 bytes. The first eight describe the image and are skipped,
        // since ReadDib takes size and depth from the image's own header.
        if (!reader.Skip(8) || !reader.U32(size) || !reader.U32(offset)) {
            return Fail("the icon's directory is cut short");
        }
        // The offset is checked first so that the subtraction cannot wrap. Adding offset and size
        // instead could overflow 32 bits and let a bad entry through.
        if (offset > file.size() || size > file.size() - offset) {
            return Fail("an image lies beyond the end of the file");
        }
        Image image;
        if (ReadDib(std::span(file).subspan(offset, size), image)) {
            images.push_back(std::move(image));
        }
    }
    // One usable image is enough for success, even if others were dropped.
    return !images.empty() || Fail("the icon has no 32-bit image");
}

bool WritePng(const Image& image, const std::filesystem::path& path) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) {
        return Fail("cannot write " + path.string());
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool written = false;
    // libpng reports an error by jumping back to this setjmp, which then returns nonzero and skips
    // the block. The flag is set after the last call that can jump, so it is still false in that
    // case.
    if (info != nullptr && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, out);
        png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height),
                     8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < image.height; ++y) {
            png_write_row(png, image.rgba.data() + static_cast<std::size_t>(y) * image.width * 4);
        }
        png_write_end(png, nullptr);
        written = true;
    }
    png_destroy_write_struct(&png, &info);
    // The file is closed first, whether or not the writing worked. A failing fclose counts as a
    // failure too, since buffered data may reach the disk only then.
    return std::fclose(out) == 0 && written ? true : Fail("cannot write " + path.string());
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: orvane_iconpng <icon.ico> <folder> <name>\n");
        return 2;
    }
    const std::filesystem::path icon = argv[1], folder = argv[2];
    const std::string name = argv[3];
    std::ifstream in(icon, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "orvane_iconpng: cannot open %s\n", icon.c_str());
        return 1;
    }
    // The whole file is held in memory because the directory points to its images by offset from
    // the start.
    const std::vector<std::uint8_t> file{std::istreambuf_iterator<char>(in),
                                         std::istreambuf_iterator<char>()};
    std::vector<Image> images;
    if (!ReadIcon(file, images)) {
        std::fprintf(stderr, "orvane_iconpng: %s could not be read\n", icon.c_str());
        return 1;
    }
    // A 48 by 48 image goes to <folder>/48x48/apps/<name>.png. Two images of equal size share a
    // path, so the later one replaces the earlier. The first failure ends the run and leaves the
    // files already written.
    for (const Image& image : images) {
        const auto size = std::to_string(image.width) + "x" + std::to_string(image.height);
        const auto apps = folder / size / "apps";
        std::error_code error;
        // With the error code argument a failure is returned instead of thrown, and folders that
        // already exist are no error.
        std::filesystem::create_directories(apps, error);
        if (error || !WritePng(image, apps / (name + ".png"))) {
            return 1;
        }
    }
    return 0;
}
