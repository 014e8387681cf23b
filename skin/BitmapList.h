// The skin's named images, each cut out of a BMP or PNG file. At a DPI other
// than 96 each cut is made at the scaled size: from the file's 150 % or 200 %
// sheet when it names one at or above the scale, else stretched from the 1x
// sheet; a change of DPI cuts every image again.
#pragma once

#include "DeferredDelete.h"
#include "Image.h"
#include "ImageSource.h"
#include "Window.h"

#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class XmlNode;

// Adjusts the rectangle against the source's size: negative corners count from
// the far edges, an empty size runs to the edge, a size larger than the
// source's is cut back to it. False when the result is empty.
bool NormalizeImageRect(const qv::Image* source, RECT& rect);

class CSkinBitmapList : public CSkinImageSource {
  public:
    explicit CSkinBitmapList(CDeferredDelete& deferred) : m_deferred(deferred) {}
    CSkinBitmapList(const CSkinBitmapList&) = delete;
    CSkinBitmapList& operator=(const CSkinBitmapList&) = delete;
    virtual ~CSkinBitmapList() { Clear(); }

    int SetOwner(const qv::Window* owner) {
        m_pOwner = owner;
        return 1;
    }
    void Clear();
    int LoadFileElement(const char* src, const XmlNode& file);
    // Cuts every image again at the owner's DPI now.
    int Rescale();
    // A PNG (told by its signature) loads as an alpha image, and so does a
    // 32-bit BMP when alpha is set; other files as device-dependent bitmaps.
    int LoadBitmapFile(const char* path, qv::Image& target, bool alpha = false);
    // At a DPI other than 96 the cut is scaled: taken from the variant sheet
    // (percent: its size against the source's) when there is one, else
    // stretched from the source.
    int AddImage(const std::string& name, const qv::Image& source, RECT rect,
                 const qv::Image* variant = nullptr, int percent = 100);
    qv::Image* Lookup(const char* name) const override;
    unsigned Generation() const override { return m_generation; }

    std::size_t Count() const { return m_images.size(); }

  private:
    // One "File" element, kept to be cut again when the DPI changes.
    struct Sheet {
        // As the file names them, in the folder that was current at the load.
        std::string folder;
        std::string src;
        std::string src150;
        std::string src200;
        bool alpha = false;
        std::vector<std::pair<std::string, RECT>> images;
    };

    int CutSheet(const Sheet& sheet);
    void RetireImages();
    std::unique_ptr<qv::Image> CutImage(const qv::Image& source, const RECT& rect);
    std::unique_ptr<qv::Image> CutScaledImage(const qv::Image& source, const RECT& rect,
                                              const qv::Image* variant, int percent);
    // A bitmap for a cut of that size, in the window's pixel format.
    HBITMAP MakeCutBitmap(int width, int height);
    // The cut of an alpha image: its pixels copied, alpha and all.
    static std::unique_ptr<qv::Image> CutAlphaImage(const qv::Image& source, const RECT& rect);

    const qv::Window* m_pOwner = nullptr;
    // The window's pixel depth, read at the first cut.
    int m_bitsPerPixel = 0;
    // Where each cut is drawn: a cut gets a DC of its own only when drawn.
    qv::UniqueDC m_cutDC;
    // Keys compare byte by byte, so names differing in case are two images.
    std::map<std::string, qv::Image*> m_images;
    std::vector<Sheet> m_sheets;
    CDeferredDelete& m_deferred;
    unsigned m_generation = 1;
};
