// Every image that a skin's items name is there once the library has loaded
// the skin, and every cursor file they name exists: a skin folder that lacks a
// file still loads, with items that silently draw nothing. The skin is the
// source tree's sample, or the one that QUORVA_SKIN names (an installed SDK's).
#include "Skin.h"
#include "TestSupport.h"
#include "XmlNode.h"
#include "mbstring.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::string SkinPath() {
    const char* path = std::getenv("QUORVA_SKIN");
    return path != nullptr && *path != '\0' ? path : QUORVA_SAMPLE_SKIN;
}

std::string FolderOf(const std::string& path) {
    return path.substr(0, path.find_last_of("\\/") + 1);
}

// What an item names: an image of the skin's Bitmap element, or a file.
struct Reference {
    std::string item;
    std::string name;
};

struct References {
    std::vector<Reference> images;
    std::vector<Reference> cursors;
};

const char* Attr(const XmlNode& node, const char* name) {
    for (std::size_t i = 0; i < node.AttrCount(); ++i) {
        if (MbsEqualNoCase(node.Attr(i).Name(), name))
            return node.Attr(i).Value().c_str();
    }
    return nullptr;
}

// The names in the element and below it: "bitmap" attributes, the values of
// elements of type "bitmap" (a Custom item's), "cursor" attributes.
void Collect(const XmlNode& node, const std::string& item, References& out) {
    if (const char* bitmap = Attr(node, "bitmap"))
        out.images.push_back({item, bitmap});
    const char* type = Attr(node, "type");
    const char* value = Attr(node, "value");
    if (type != nullptr && value != nullptr && MbsEqualNoCase(type, "bitmap"))
        out.images.push_back({item, value});
    if (const char* cursor = Attr(node, "cursor"))
        out.cursors.push_back({item, cursor});
    for (std::size_t i = 0; i < node.ChildCount(); ++i)
        Collect(node.Child(i), item, out);
}

// Runs visit(root) on the skin file's parsed root element.
template <typename Visit> void VisitSkinRoot(const std::string& path, Visit visit) {
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    text.push_back('\0');
    std::size_t length = text.size();
    StripComments(&text[0], length);
    XmlNode root;
    XmlParseInfo info;
    root.Parse(text.c_str(), info);
    visit(root);
}

// The references of every item of every layout; the Bitmap element, which
// defines the images, is left out.
References ItemReferences(const std::string& path) {
    References out;
    VisitSkinRoot(path, [&out](const XmlNode& root) {
        for (std::size_t i = 0; i < root.ChildCount(); ++i) {
            const XmlNode& section = root.Child(i);
            if (MbsEqualNoCase(section.Name(), "Bitmap"))
                continue;
            for (std::size_t j = 0; j < section.ChildCount(); ++j) {
                const char* name = Attr(section.Child(j), "name");
                Collect(section.Child(j), name != nullptr ? name : "(unnamed)", out);
            }
        }
    });
    return out;
}

TEST(SkinImagesTest, EveryImageAndCursorThatTheItemsNameIsThere) {
    const std::string path = SkinPath();
    const References references = ItemReferences(path);
    ASSERT_FALSE(references.images.empty()) << path << " names no image";

    test::HostWindow host{460, 400};
    CSkin skin;
    ASSERT_EQ(1, skin.Create(host.Handle(), path.c_str())) << path;
    for (const Reference& image : references.images)
        EXPECT_NE(nullptr, skin.Bitmaps().Lookup(image.name.c_str()))
            << "item " << image.item << " names the image " << image.name;
    for (const Reference& cursor : references.cursors)
        EXPECT_NE(INVALID_FILE_ATTRIBUTES,
                  GetFileAttributesA((FolderOf(path) + cursor.name).c_str()))
            << "item " << cursor.item << " names the cursor file " << cursor.name;
}

TEST(SkinImagesTest, EverySheetThatAFileNamesForLargerScalesIsThereAndUsed) {
    const std::string path = SkinPath();
    VisitSkinRoot(path, [&path](const XmlNode& root) {
        for (std::size_t i = 0; i < root.ChildCount(); ++i) {
            const XmlNode& bitmap = root.Child(i);
            if (!MbsEqualNoCase(bitmap.Name(), "Bitmap"))
                continue;
            for (std::size_t j = 0; j < bitmap.ChildCount(); ++j) {
                for (const char* variant : {"src150", "src200"}) {
                    const char* name = Attr(bitmap.Child(j), variant);
                    if (name == nullptr)
                        continue;
                    EXPECT_NE(INVALID_FILE_ATTRIBUTES,
                              GetFileAttributesA((FolderOf(path) + name).c_str()))
                        << variant << " names " << name;
                }
            }
        }
    });
    // At 192 DPI a skin that scales has every image its items name, at twice
    // the size when it scales.
    const References references = ItemReferences(path);
    test::HostWindow host{460, 400};
    CSkin skin;
    ASSERT_EQ(1, skin.Create(host.Handle(), path.c_str())) << path;
    std::vector<SIZE> at96;
    for (const Reference& image : references.images) {
        const qv::Image* found = skin.Bitmaps().Lookup(image.name.c_str());
        at96.push_back(found != nullptr ? found->Size() : SIZE{0, 0});
    }
    RECT suggested{0, 0, 920, 800};
    LRESULT result = 0;
    const bool scales = skin.OnMessage(WM_DPICHANGED, MAKEWPARAM(192, 192),
                                       reinterpret_cast<LPARAM>(&suggested), &result) != 0;
    for (std::size_t k = 0; k < references.images.size(); ++k) {
        const Reference& image = references.images[k];
        const qv::Image* found = skin.Bitmaps().Lookup(image.name.c_str());
        ASSERT_NE(nullptr, found) << "item " << image.item << " names the image " << image.name;
        const int factor = scales ? 2 : 1;
        EXPECT_EQ(at96[k].cx * factor, found->Size().cx) << image.name;
        EXPECT_EQ(at96[k].cy * factor, found->Size().cy) << image.name;
    }
}

} // namespace
