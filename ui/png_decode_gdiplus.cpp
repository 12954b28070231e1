// PNG decoding through GDI+ (Windows builds).
#include "ui/png_decode.h"

#include "ui/png_header.h"

#include <gdiplus.h>

#include <cstring>
#include <memory>

namespace {

// GDI+ is started once, on first use, and shut down when the program ends.
class GdiplusSession {
public:
    // Startup can fail. Started records this so that decoding refuses cleanly and shutdown runs
    // only after a successful start.
    GdiplusSession() {
        Gdiplus::GdiplusStartupInput input;
        m_bStarted = Gdiplus::GdiplusStartup(&m_uToken, &input, nullptr) == Gdiplus::Ok;
    }
    ~GdiplusSession() {
        if (m_bStarted) Gdiplus::GdiplusShutdown(m_uToken);
    }
    bool Started() const { return m_bStarted; }

private:
    ULONG_PTR m_uToken = 0;
    bool m_bStarted = false;
};

// Lets unique_ptr release the COM stream on every return path.
struct StreamRelease {
    void operator()(IStream* stream) const { stream->Release(); }
};

// Any alpha format maps to 32 and indexed formats to 8. Everything else, grey included, is
// reported as 24.
int DecodedDepth(Gdiplus::PixelFormat format) {
    if (Gdiplus::IsAlphaPixelFormat(format)) return 32;
    if (Gdiplus::IsIndexedPixelFormat(format)) return 8;
    return 24;
}

}  // namespace

bool DecodePng(const void* data, std::size_t size, CDibImage* target) {
    target->Destroy();
    PngHeader header;
    // The header and chunk checks run before GDI+ sees the bytes, so a truncated or oversized PNG
    // is refused early.
    if (!ReadPngHeader(data, size, &header) || !PngChunksComplete(data, size)) return false;
    // A function-local static: GDI+ starts on the first decode and shuts down when static objects
    // are destroyed at exit.
    static GdiplusSession session;
    if (!session.Started()) return false;
    std::unique_ptr<IStream, StreamRelease> stream(
        SHCreateMemStream(static_cast<const BYTE*>(data), static_cast<UINT>(size)));
    if (!stream) return false;
    Gdiplus::Bitmap bitmap(stream.get());
    if (bitmap.GetLastStatus() != Gdiplus::Ok) return false;
    const int width = static_cast<int>(bitmap.GetWidth());
    const int height = static_cast<int>(bitmap.GetHeight());
    const int bpp = DecodedDepth(bitmap.GetPixelFormat());
    // Create applies CDibImage's size limits, so an oversized picture fails here before any pixels
    // are written.
    if (!target->Create(width, height, bpp)) return false;
    // Let GDI+ write straight into the picture's rows.
    Gdiplus::BitmapData locked{};
    locked.Width = static_cast<UINT>(width);
    locked.Height = static_cast<UINT>(height);
    // A stride of 4 * width matches the DIB's packed top-down 32-bit rows, letting GDI+ write
    // straight into the picture.
    locked.Stride = 4 * width;
    locked.PixelFormat = PixelFormat32bppARGB;
    locked.Scan0 = target->GetPixels();
    Gdiplus::Rect all(0, 0, width, height);
    if (bitmap.LockBits(&all, Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeUserInputBuf,
                        PixelFormat32bppARGB, &locked) != Gdiplus::Ok) {
        // Leaves the target empty on failure, as the header promises.
        target->Destroy();
        return false;
    }
    bitmap.UnlockBits(&locked);
    // Converting to ARGB fills the alpha byte. For pictures without alpha it is cleared to 0, as
    // CDibImage requires, so keyed blits compare whole pixels against the key colour.
    if (bpp != 32) {
        std::uint32_t* pixels = target->GetPixels();
        const std::size_t count = std::size_t(width) * height;
        for (std::size_t i = 0; i < count; ++i) pixels[i] &= 0x00FFFFFFu;
    }
    return true;
}
