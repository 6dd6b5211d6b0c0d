/*
 * Reads an OpenType face through HarfBuzz and reports its layout features, the scripts that use
 * them, its variation axes and its named instances. Each public reader opens the face with
 * openFace, which refuses a bad index or a face without glyphs, and then walks the GSUB and GPOS
 * tables. Both layout readers end in readLayout, which gathers features by tag in sorted maps
 * before copying them out, while readFaceTags takes only tags. Lists are fetched from HarfBuzz in
 * two steps, the count first and then the entries.
 */
#include "platform/shaping/facelayout.h"

#include <hb-ot.h>
#include <hb.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>

namespace ovalith::shaping {

namespace {

struct BlobDeleter {
    void operator()(hb_blob_t* blob) const { hb_blob_destroy(blob); }
};
struct FaceDeleter {
    void operator()(hb_face_t* face) const { hb_face_destroy(face); }
};
using Face = std::unique_ptr<hb_face_t, FaceDeleter>;

// hb_tag_to_string writes four characters and no terminating zero, so the length is given to the
// string. Padding spaces in a tag stay.
std::string tagText(hb_tag_t tag) {
    char text[4];
    hb_tag_to_string(tag, text);
    return std::string(text, 4);
}

// A face of the file's bytes, or none when they hold no such face.
Face openFace(hb_blob_t* blob, unsigned index, std::string& error);

// A face of the file, or none when the file cannot be read or holds no such face.
Face openFace(const std::string& path, unsigned index, std::string& error) {
    // This reference may go when the function returns, because the face made from the blob holds
    // its own.
    const std::unique_ptr<hb_blob_t, BlobDeleter> blob(hb_blob_create_from_file_or_fail(path.c_str()));
    if (!blob) {
        error = "the file cannot be read";
        return nullptr;
    }
    return openFace(blob.get(), index, error);
}

Face openFace(hb_blob_t* blob, unsigned index, std::string& error) {
    // Faces count from 0, so a file with one face takes only index 0. An empty blob counts no
    // faces and is refused for any index.
    if (index >= hb_face_count(blob)) {
        error = "the file holds no font face " + std::to_string(index);
        return nullptr;
    }
    Face face(hb_face_create(blob, index));
    // hb_face_create gives an empty face rather than null when the data are unusable, and such a
    // face shows by having no glyphs.
    if (hb_face_get_glyph_count(face.get()) == 0) {
        error = "the file is not a font HarfBuzz can read";
        return nullptr;
    }
    return face;
}

std::vector<hb_tag_t> tagsOf(unsigned count, const auto& fetch) {
    std::vector<hb_tag_t> tags(count);
    // The length goes in as the room in tags and comes back as the number written; the smaller of
    // the two is kept below.
    unsigned length = count;
    if (count)
        fetch(0u, &length, tags.data());
    tags.resize(std::min(length, count));
    return tags;
}

std::vector<hb_tag_t> featureTags(hb_face_t* face, hb_tag_t table) {
    const unsigned count = hb_ot_layout_table_get_feature_tags(face, table, 0, nullptr, nullptr);
    return tagsOf(count, [&](unsigned start, unsigned* length, hb_tag_t* tags) {
        hb_ot_layout_table_get_feature_tags(face, table, start, length, tags);
    });
}

// The name the font gives name ID `id`, in the user's language where it has one, else English.
std::string nameOf(hb_face_t* face, hb_ot_name_id_t id) {
    if (id == HB_OT_NAME_ID_INVALID)
        return {};
    for (hb_language_t language : {hb_language_get_default(), hb_language_from_string("en", -1)}) {
        // Without a buffer the call only returns the length, terminating zero left out. For "Bold"
        // that is 4, so the buffer gets 5 characters, size comes back as 4 and the resize drops
        // the zero.
        unsigned length = hb_ot_name_get_utf8(face, id, language, nullptr, nullptr);
        if (length == 0)
            continue;
        std::string name(length + 1, '\0');
        unsigned size = length + 1;
        hb_ot_name_get_utf8(face, id, language, &size, name.data());
        name.resize(size);
        return name;
    }
    return {};
}

// The font's own name of a stylistic set or character variant, kept in its feature parameters.
// `index` is the feature's place in the table's feature list.
std::string fontFeatureName(hb_face_t* face, hb_tag_t table, unsigned index) {
    hb_ot_name_id_t label = HB_OT_NAME_ID_INVALID;
    // Fails for a feature without such names, and the empty result lets readLayout go on to the
    // registered name.
    if (!hb_ot_layout_feature_get_name_ids(face, table, index, &label, nullptr, nullptr, nullptr, nullptr))
        return {};
    return nameOf(face, label);
}

// The scripts whose language systems use each feature of a table.
void addScripts(hb_face_t* face, hb_tag_t table, std::map<std::string, std::set<std::string>>& scripts) {
    const unsigned scriptCount = hb_ot_layout_table_get_script_tags(face, table, 0, nullptr, nullptr);
    const std::vector<hb_tag_t> scriptTags = tagsOf(scriptCount, [&](unsigned s, unsigned* n, hb_tag_t* t) {
        hb_ot_layout_table_get_script_tags(face, table, s, n, t);
    });
    // Language systems refer to features by their place in this list, so it must stay in table
    // order with its duplicates.
    const std::vector<hb_tag_t> features = featureTags(face, table);
    for (unsigned script = 0; script < scriptTags.size(); ++script) {
        const unsigned languageCount =
            hb_ot_layout_script_get_language_tags(face, table, script, 0, nullptr, nullptr);
        // The default language system and every named one.
        for (unsigned language = 0; language <= languageCount; ++language) {
            // With 2 named systems the loop runs for 0, 1 and 2, and 2 stands for the default
            // system. A script with no named system still gets that one pass.
            const unsigned languageIndex =
                language == languageCount ? HB_OT_LAYOUT_DEFAULT_LANGUAGE_INDEX : language;
            unsigned count = hb_ot_layout_language_get_feature_indexes(face, table, script, languageIndex, 0,
                                                                       nullptr, nullptr);
            std::vector<unsigned> indexes(count);
            if (count)
                hb_ot_layout_language_get_feature_indexes(face, table, script, languageIndex, 0, &count,
                                                          indexes.data());
            // An index past the end of the feature list, as a damaged table may hold, is skipped.
            // The set keeps a script once even when several of its language systems use the
            // feature.
            for (unsigned i = 0; i < std::min<std::size_t>(count, indexes.size()); ++i)
                if (indexes[i] < features.size())
                    scripts[tagText(features[indexes[i]])].insert(tagText(scriptTags[script]));
        }
    }
}

// Other tags give an empty text, which sends readAxes on to the tag itself as the name.
const char* registeredAxisName(const std::string& tag) {
    if (tag == "wght")
        return "Weight";
    if (tag == "wdth")
        return "Width";
    if (tag == "opsz")
        return "Optical size";
    if (tag == "slnt")
        return "Slant";
    if (tag == "ital")
        return "Italic";
    return "";
}

// Fills the axes before the instances, because the number of axes tells how many coordinates each
// instance gets.
void readAxes(hb_face_t* face, FaceLayout& layout) {
    const unsigned count = hb_ot_var_get_axis_count(face);
    std::vector<hb_ot_var_axis_info_t> infos(count);
    unsigned length = count;
    if (count)
        hb_ot_var_get_axis_infos(face, 0, &length, infos.data());
    infos.resize(std::min(length, count));
    for (const hb_ot_var_axis_info_t& info : infos) {
        AxisInfo axis;
        axis.tag = tagText(info.tag);
        axis.name = nameOf(face, info.name_id);
        if (axis.name.empty())
            axis.name = registeredAxisName(axis.tag);
        if (axis.name.empty())
            axis.name = axis.tag;
        axis.minimum = info.min_value;
        axis.defaultValue = info.default_value;
        axis.maximum = info.max_value;
        axis.hidden = info.flags & HB_OT_VAR_AXIS_FLAG_HIDDEN;
        layout.axes.push_back(axis);
    }
    const unsigned instances = hb_ot_var_get_named_instance_count(face);
    for (unsigned instance = 0; instance < instances; ++instance) {
        NamedInstance named;
        named.name = nameOf(face, hb_ot_var_named_instance_get_subfamily_name_id(face, instance));
        unsigned coordinates = static_cast<unsigned>(layout.axes.size());
        named.coordinates.resize(coordinates);
        if (coordinates)
            hb_ot_var_named_instance_get_design_coords(face, instance, &coordinates, named.coordinates.data());
        named.coordinates.resize(std::min<std::size_t>(coordinates, layout.axes.size()));
        // Instances count from 0 but the made-up names from 1, so the first one, if unnamed, is
        // "Instance 1".
        if (named.name.empty())
            named.name = "Instance " + std::to_string(instance + 1);
        layout.instances.push_back(named);
    }
}

} // namespace

static FaceLayout readLayout(const Face& face, FaceLayout& layout);

FaceLayout readFaceLayout(const std::string& path, unsigned index) {
    FaceLayout layout;
    // openFace has finished before readLayout is entered, so layout.error is already set when no
    // face comes back. The temporary face lives until the call returns.
    return readLayout(openFace(path, index, layout.error), layout);
}

FaceLayout readFaceLayoutOfBytes(std::string_view bytes, unsigned index) {
    FaceLayout layout;
    const std::unique_ptr<hb_blob_t, BlobDeleter> blob(hb_blob_create(
        bytes.data(), static_cast<unsigned>(bytes.size()), HB_MEMORY_MODE_READONLY, nullptr, nullptr));
    return readLayout(openFace(blob.get(), index, layout.error), layout);
}

// Returns a copy of the layout it fills; without a face that copy carries just the error.
static FaceLayout readLayout(const Face& face, FaceLayout& layout) {
    if (!face)
        return layout;
    std::map<std::string, FeatureInfo> features;
    std::map<std::string, std::set<std::string>> scripts;
    for (hb_tag_t table : {HB_OT_TAG_GSUB, HB_OT_TAG_GPOS}) {
        const std::vector<hb_tag_t> tags = featureTags(face.get(), table);
        // The index must be the place in the table's own list, since fontFeatureName looks the
        // parameters up by it. A tag listed several times, or in both tables, meets the same
        // entry, and the first name found stays.
        for (unsigned index = 0; index < tags.size(); ++index) {
            const hb_tag_t tag = tags[index];
            FeatureInfo& feature = features[tagText(tag)];
            feature.tag = tagText(tag);
            (table == HB_OT_TAG_GSUB ? feature.substitution : feature.positioning) = true;
            if (feature.name.empty())
                feature.name = fontFeatureName(face.get(), table, index);
        }
        addScripts(face.get(), table, scripts);
    }
    for (auto& [tag, feature] : features) {
        if (feature.name.empty())
            feature.name = registeredFeatureName(tag);
        if (feature.name.empty())
            feature.name = "Unregistered feature";
        // A tag that no language system uses gets an empty set here, and so an empty script list.
        const auto& used = scripts[tag];
        feature.scripts.assign(used.begin(), used.end());
        layout.features.push_back(std::move(feature));
    }
    readAxes(face.get(), layout);
    return layout;
}

// The reason for a failure is dropped. The readable flag tells a face without features or axes
// from one that could not be opened.
FaceTags readFaceTags(const std::string& path, unsigned index) {
    FaceTags tags;
    std::string error;
    const Face face = openFace(path, index, error);
    if (!face)
        return tags;
    tags.readable = true;
    // The set sorts the tags and drops repeats within and across the two tables; the axes below
    // keep the font's order.
    std::set<std::string> features;
    for (hb_tag_t table : {HB_OT_TAG_GSUB, HB_OT_TAG_GPOS})
        for (hb_tag_t tag : featureTags(face.get(), table))
            features.insert(tagText(tag));
    tags.features.assign(features.begin(), features.end());
    const unsigned count = hb_ot_var_get_axis_count(face.get());
    std::vector<hb_ot_var_axis_info_t> infos(count);
    unsigned length = count;
    if (count)
        hb_ot_var_get_axis_infos(face.get(), 0, &length, infos.data());
    for (unsigned axis = 0; axis < std::min(length, count); ++axis)
        tags.axes.push_back(tagText(infos[axis].tag));
    return tags;
}

} // namespace ovalith::shaping
