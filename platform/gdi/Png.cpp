// Screenshots: bitmaps to and from PNG files through libpng.

#include "platform/gdi/Color.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Handles.h"
#include "platform/gdi/ImageLimits.h"
#include "platform/kernel/LastError.h"

#include <png.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

using namespace platform::gdi;

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

bool Fail(std::string* error, const std::string& message) {
    if (error)
        *error = message;
    return false;
}

// libpng reports errors by longjmp; the handler keeps the message for the setjmp in the caller,
// which constructs nothing after its setjmp.
void OnPngError(png_structp png, png_const_charp message) {
    if (auto* text = static_cast<std::string*>(png_get_error_ptr(png)))
        *text = message;
    png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

bool WriteRows(const std::string& path, const std::vector<png_bytep>& rows, int width, int height,
               std::string& message) {
    File file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        message = "cannot create " + path;
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &message, OnPngError, OnPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        message = "out of memory writing " + path;
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        message = "cannot write " + path + ": " + message;
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, const_cast<png_bytepp>(rows.data()));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

// The smallest stream deflate can pack a run of bytes into is about a thousandth of it; a file
// smaller than that share of what its header claims cannot hold the image.
constexpr std::size_t kMaxDeflateRatio = 1033;

// Whether the header's size is one to allocate for: within the sane limit, and not more raw bytes
// (a filter byte and the packed pixels per row) than `fileSize` bytes can inflate to.
bool ClaimFits(png_structp png, png_infop info, std::size_t fileSize) {
    const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    if (!ImageSizeIsSane(width, height))
        return false;
    const std::size_t rowBytes =
        (static_cast<std::size_t>(width) * png_get_bit_depth(png, info) * png_get_channels(png, info) + 7) /
        8;
    return (rowBytes + 1) * height / kMaxDeflateRatio <= fileSize;
}

// Reads the image into `surface`, a top-down B,G,R,A surface made once the header's size has
// passed its checks. `path` names the source in messages; `fileSize` is what the file holds.
// On failure the last error says whether the data was bad or the memory short.
bool ReadImage(std::FILE* file, std::size_t fileSize, const std::string& path,
               std::unique_ptr<Surface>& surface, std::string& message) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &message, OnPngError, OnPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        message = "out of memory reading " + path;
        return false;
    }
    // Nothing with a destructor is made between here and the last png_error: the surface lives in
    // the caller. Volatile, so that the value set before a png_error survives its longjmp.
    volatile bool outOfMemory = false;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        surface.reset();
        SetLastError(outOfMemory ? ERROR_NOT_ENOUGH_MEMORY : ERROR_INVALID_DATA);
        message = "cannot read " + path + ": " + message;
        return false;
    }
    png_init_io(png, file);
    png_read_info(png, info);
    if (!ClaimFits(png, info, fileSize))
        png_error(png, "image size out of range for the file");
    // Everything becomes 8-bit B,G,R,A.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_bgr(png);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    if (png_get_rowbytes(png, info) != static_cast<std::size_t>(width) * 4)
        png_error(png, "unexpected row layout");
    surface = Surface::Create(static_cast<int>(width), static_cast<int>(height), PixelFormat::Bgra32);
    if (!surface) {
        outOfMemory = true;
        png_error(png, "no memory for the pixels");
    }
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < height; ++y)
            png_read_row(png, surface->Row(static_cast<int>(y)), nullptr);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

} // namespace

namespace platform::gdi {

namespace {

// Writes the box of the surface, which lies inside it.
bool SaveArea(const Surface& s, const Box& area, const std::string& path, std::string* error) {
    const int width = area.right - area.left, height = area.bottom - area.top;
    std::vector<BYTE> rgb(static_cast<std::size_t>(width) * height * 3);
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        BYTE* out = &rgb[static_cast<std::size_t>(y) * width * 3];
        rows[static_cast<std::size_t>(y)] = out;
        const BYTE* in = s.Row(area.top + y) + static_cast<std::size_t>(area.left) * s.PixelBytes();
        for (int x = 0; x < width; ++x, out += 3) {
            const COLORREF c = ReadColor(in + static_cast<std::size_t>(x) * s.PixelBytes(), s.Format());
            out[0] = GetRValue(c);
            out[1] = GetGValue(c);
            out[2] = GetBValue(c);
        }
    }
    std::string message;
    if (!WriteRows(path, rows, width, height, message))
        return Fail(error, message);
    return true;
}

} // namespace

bool SavePng(HBITMAP bitmap, const std::string& path, std::string* error) {
    BitmapObject* source = BitmapFrom(bitmap);
    if (!source)
        return Fail(error, "SavePng: not a bitmap handle");
    const Surface& s = *source->surface;
    return SaveArea(s, Box{0, 0, s.Width(), s.Height()}, path, error);
}

bool SavePng(HDC dc, const std::string& path, std::string* error) {
    DeviceContext* source = DcFrom(dc);
    if (!source)
        return Fail(error, "SavePng: not a device context handle");
    const Box area = source->Extent();
    if (area.Empty())
        return Fail(error, "SavePng: the device context shows nothing to write to " + path);
    return SaveArea(source->Target(), area, path, error);
}

namespace {

HBITMAP ReadPng(std::FILE* file, std::size_t fileSize, const std::string& path, std::string* error) {
    if (!file) {
        platform::kernel::SetLastErrorFromErrno(errno);
        Fail(error, "cannot open " + path);
        return nullptr;
    }
    std::unique_ptr<Surface> surface;
    std::string message;
    if (!ReadImage(file, fileSize, path, surface, message)) {
        Fail(error, message);
        return nullptr;
    }
    HBITMAP bitmap = AddBitmap(std::move(surface), true);
    if (!bitmap) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        Fail(error, "LoadPng: no memory for " + path);
    }
    return bitmap;
}

} // namespace

HBITMAP LoadPng(const std::string& path, std::string* error) {
    File file(std::fopen(path.c_str(), "rb"));
    struct stat status {};
    const std::size_t size =
        file && fstat(fileno(file.get()), &status) == 0 ? static_cast<std::size_t>(status.st_size) : 0;
    return ReadPng(file.get(), size, path, error);
}

HBITMAP LoadPngFromMemory(std::span<const BYTE> data, std::string* error) {
    if (data.empty()) {
        Fail(error, "LoadPngFromMemory: no data");
        return nullptr;
    }
    File file(fmemopen(const_cast<BYTE*>(data.data()), data.size(), "rb"));
    return ReadPng(file.get(), data.size(), "a PNG in memory", error);
}

} // namespace platform::gdi
