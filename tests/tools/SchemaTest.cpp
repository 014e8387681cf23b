// The item-type schema against the code that reads skin files and against the
// skin format guide: the loaders read no name the schema lacks, the schema
// lists no element, attribute, command or event that no loader reads, and the
// guide holds the tables printed from the schema.
#include "ItemSchema.h"
#include "SchemaTables.h"
#include "mbstring.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

std::string ReadSource(const std::string& relative) {
    std::ifstream in(std::string(QUORVA_SOURCE_DIR) + "/" + relative, std::ios::binary);
    EXPECT_TRUE(in.good()) << relative;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Names compare without case; "%d" and trailing digits go, so that the
// format "Layout%d" and the name "Layout1" meet.
std::string Normal(std::string name) {
    const std::size_t format = name.find("%d");
    if (format != std::string::npos)
        name.erase(format, 2);
    while (!name.empty() && name.back() >= '0' && name.back() <= '9')
        name.pop_back();
    return MbsFoldCase(name.c_str());
}

// Every name that the code of a source file reads from a skin file or
// compares a command with: the string literals of the lines that look up an
// attribute, compare a name, make a numbered name or notify, with the names
// that the shared readers imply.
std::set<std::string> NamesReadBy(const std::string& source) {
    static const std::regex kReading(
        R"(\b(GetAttr|GetAttrInt|ReadColor|MbsEqualNoCase|MbsICmp|NumberOfNumberedName|Notify|Is|IsOn|FindValue|FormatText)\()");
    static const std::regex kLiteral(R"re("((?:[^"\\]|\\.)*)")re");
    std::set<std::string> names;
    std::size_t start = 0;
    while (start < source.size()) {
        std::size_t end = source.find('\n', start);
        if (end == std::string::npos)
            end = source.size();
        const std::string line = source.substr(start, end - start);
        start = end + 1;
        if (line.find_first_not_of(' ') != std::string::npos &&
            line.compare(line.find_first_not_of(' '), 2, "//") == 0)
            continue;
        if (line.find("ReadRect(") != std::string::npos)
            names.insert({"left", "top", "width", "height"});
        if (line.find("ReadCursor(") != std::string::npos)
            names.insert("cursor");
        if (line.find("ImageFromElement(") != std::string::npos)
            names.insert("bitmap");
        if (!std::regex_search(line, kReading) || line.find("#include") != std::string::npos)
            continue;
        for (std::sregex_iterator it(line.begin(), line.end(), kLiteral), last; it != last; ++it) {
            const std::string name = Normal((*it)[1].str());
            if (!name.empty())
                names.insert(name);
        }
    }
    return names;
}

void AddAttributes(schema::Span<schema::AttrSchema> attributes, std::set<std::string>& names,
                   std::set<std::string>& words) {
    for (const schema::AttrSchema& a : attributes) {
        names.insert(Normal(a.name));
        const std::string all = a.words != nullptr ? a.words : "";
        std::size_t from = 0;
        while (!all.empty() && from <= all.size()) {
            std::size_t bar = all.find('|', from);
            if (bar == std::string::npos)
                bar = all.size();
            const std::string word = Normal(all.substr(from, bar - from));
            if (!word.empty())
                words.insert(word);
            from = bar + 1;
        }
    }
}

// A type's own rows: names (elements, attributes, commands, events) and the
// words its attributes take.
void OwnNames(const schema::ItemTypeSchema& type, std::set<std::string>& names,
              std::set<std::string>& words) {
    AddAttributes(type.attributes, names, words);
    for (const schema::ElementSchema& e : type.elements) {
        names.insert(Normal(e.name));
        AddAttributes(e.attributes, names, words);
    }
    for (const schema::CommandSchema& c : type.commands)
        names.insert(Normal(c.name));
    for (const schema::EventSchema& e : type.events)
        names.insert(Normal(e.name));
}

// The code reads what the schema says, and only that.
void ExpectSameNames(const std::set<std::string>& read, const std::set<std::string>& names,
                     const std::set<std::string>& words) {
    for (const std::string& name : read) {
        EXPECT_TRUE(names.count(name) != 0 || words.count(name) != 0)
            << "read by the code, not in the schema: " << name;
    }
    for (const std::string& name : names)
        EXPECT_EQ(read.count(name), 1u) << "in the schema, not read by the code: " << name;
}

TEST(ItemSchema, EveryTypeReadsWhatItsRowsSay) {
    const std::vector<std::pair<const char*, const char*>> sources = {
        {"bitmap", "items/SkinItem.cpp"},
        {"button", "items/SkinButton.cpp"},
        {"toggle", "items/SkinToggle.cpp"},
        {"slider", "items/SkinSlider.cpp"},
        {"MenuButton", "items/SkinMenuButton.cpp"},
        {"static", "items/SkinStatic.cpp"},
        {"List", "list/SkinList.cpp"},
        {"Custom", "items/SkinCustom.cpp"},
        {"border", "items/SkinBorder.cpp"},
        {"frame", "items/SkinFrame.cpp"},
    };
    ASSERT_EQ(sources.size(), schema::ItemTypes().size());
    for (const auto& [typeName, file] : sources) {
        SCOPED_TRACE(file);
        const schema::ItemTypeSchema* type = schema::FindItemType(typeName);
        ASSERT_NE(type, nullptr);
        std::set<std::string> names;
        std::set<std::string> words;
        OwnNames(*type, names, words);
        ExpectSameNames(NamesReadBy(ReadSource(file)), names, words);
    }
}

TEST(ItemSchema, TheLoaderReadsTheFileAsTheSchemaSays) {
    const schema::SkinFileSchema& file = schema::SkinFile();
    std::set<std::string> names = {Normal(file.root), Normal(file.bitmapSection),
                                   Normal(file.file)};
    std::set<std::string> words;
    AddAttributes(file.rootAttributes, names, words);
    AddAttributes(file.fileAttributes, names, words);
    AddAttributes(file.cutAttributes, names, words);
    for (const char* layout : file.layouts)
        names.insert(Normal(layout));
    std::set<std::string> read = NamesReadBy(ReadSource("skin/SkinLoader.cpp"));
    const std::set<std::string> cuts = NamesReadBy(ReadSource("skin/BitmapList.cpp"));
    read.insert(cuts.begin(), cuts.end());
    // The loader reads an item's name and type to make it.
    std::set<std::string> itemWords;
    AddAttributes(schema::PlainItemType().attributes, words, itemWords);
    for (const std::string& name : read) {
        EXPECT_TRUE(names.count(name) != 0 || words.count(name) != 0)
            << "read by the loader, not in the schema: " << name;
    }
    for (const std::string& name : names)
        EXPECT_EQ(read.count(name), 1u) << "in the schema, not read by the loader: " << name;
}

TEST(ItemSchema, TypesBuildOnTypesOfTheTable) {
    EXPECT_EQ(schema::PlainItemType().base, nullptr);
    for (const schema::ItemTypeSchema& type : schema::ItemTypes()) {
        SCOPED_TRACE(type.type);
        EXPECT_EQ(schema::FindItemType(type.type), &type);
        if (&type != &schema::PlainItemType()) {
            EXPECT_NE(schema::BaseOf(type), nullptr);
        }
    }
    EXPECT_EQ(schema::FindItemType("BUTTON"), schema::FindItemType("button"));
    EXPECT_EQ(schema::FindItemType("buton"), nullptr);
}

TEST(SkinFormatGuide, HoldsTheTablesOfTheSchema) {
    const std::string guide = ReadSource("docs/skin-format.md");
    const std::string begin = "<!-- The tables below are printed by quorva-lint --tables. -->\n";
    const std::string end = "<!-- End of the printed tables. -->";
    const std::size_t from = guide.find(begin);
    const std::size_t to = guide.find(end);
    ASSERT_NE(from, std::string::npos);
    ASSERT_NE(to, std::string::npos);
    EXPECT_EQ(guide.substr(from + begin.size(), to - from - begin.size()),
              "\n" + FormatSchemaTables());
}

} // namespace
