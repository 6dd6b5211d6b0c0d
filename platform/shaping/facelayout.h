#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ovalith::shaping {

// An OpenType feature of a face: its four-letter tag, a readable name (the font's own for stylistic
// sets and character variants, the registered one otherwise), the tables that have it and the
// scripts whose lookups use it.
struct FeatureInfo {
    std::string tag;
    std::string name;
    bool substitution = false; // GSUB
    bool positioning = false;  // GPOS
    std::vector<std::string> scripts;
};

// A variation axis, its range as HarfBuzz gives it: a default outside the font's own range widens it.
struct AxisInfo {
    std::string tag;
    std::string name;
    float minimum = 0;
    float defaultValue = 0;
    float maximum = 0;
    bool hidden = false;
};

// A named instance of a variable face, one coordinate per axis in the axes' order.
struct NamedInstance {
    std::string name;
    std::vector<float> coordinates;
};

struct FaceLayout {
    std::vector<FeatureInfo> features; // sorted by tag
    std::vector<AxisInfo> axes;        // in the font's order
    std::vector<NamedInstance> instances;
    // Empty when the face could be read; otherwise why not.
    std::string error;
};

// Reads the features and axes of face `index` of a font file. A file that is no font gives an error;
// damaged tables give what HarfBuzz can make of them, which may be nothing.
FaceLayout readFaceLayout(const std::string& path, unsigned index);
// The same of a font file's bytes in memory, which need to last only for the call.
FaceLayout readFaceLayoutOfBytes(std::string_view bytes, unsigned index);

// The feature and axis tags alone, as the feature cache keeps them: quicker, no names.
struct FaceTags {
    std::vector<std::string> features;
    std::vector<std::string> axes;
    bool readable = false;
};
FaceTags readFaceTags(const std::string& path, unsigned index);

// The registered name of a feature tag ("smcp" is "Small Capitals", "ss03" "Stylistic Set 3"), or
// empty for a tag that is not registered.
std::string registeredFeatureName(std::string_view tag);

// Whether a text is a tag as OpenType spells them: four characters from space to tilde.
bool isTag(std::string_view text);

} // namespace ovalith::shaping
