#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>
#include "platform/core/Math.hpp"

/// A data file that cannot be used; the message names the file and the field.
class AssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Read-only view of one value of a JSON data asset, carrying its place in the file
/// ("cars.json: inventoryItem[0].Cars[2].MaxSpeed") so every error can name it.
/// Typed reads throw AssetError on a missing field or a wrong type; every data file reads
/// through them, so a kind of value is accepted by the same rules in every file.
class AssetNode {
public:
    /// The largest data file read: far above any track or table, far below what hurts.
    static constexpr std::uintmax_t kMaxFileBytes = 16u << 20;
    /// Parses a file; a missing file, one that is not a regular file (a FIFO, a device),
    /// one over kMaxFileBytes or a syntax error is an AssetError naming the file.
    static AssetNode loadFile(const std::filesystem::path& file);
    /// Parses text; `name` stands for the file in messages.
    static AssetNode parse(std::string_view text, std::string name);

    bool isObject() const;
    bool isArray() const;
    bool isNull() const;
    bool has(std::string_view field) const;
    /// Number of entries of an array.
    std::size_t size() const;

    /// A required field of an object.
    AssetNode operator[](std::string_view field) const;
    /// An entry of an array.
    AssetNode at(std::size_t index) const;
    /// Every entry of an array (an error when this is not an array).
    std::vector<AssetNode> items() const;
    /// The same, refused when the array has more than `atMost` entries, so a hostile file
    /// cannot make the game build without bound.
    std::vector<AssetNode> items(std::size_t atMost) const;

    /// A finite number: NaN and infinity (1e999, or a value past the float range) are refused.
    float asFloat() const;
    double asDouble() const;
    int asInt() const;
    /// A whole number 0 … 4294967295.
    std::uint32_t asUnsigned() const;
    bool asBool() const;
    std::string asString() const;
    /// Lists of finite numbers: [x, y] and [x, y, z].
    Vec2 asVec2() const;
    Vec3 asVec3() const;
    /// [x, y, z], or [x, y, z, w] where `fourth` names w in messages ("bank"); w is `def`
    /// when left out.
    Vec4 asVec3Or4(std::string_view fourth, float def) const;
    /// A colour [r, g, b] or [r, g, b, a], each entry 0 … 1; alpha 1 when left out.
    Vec4 asColor() const;
    /// A string that must be one of the names; `what` names the kind in messages
    /// (unknown shape "cone" (box, cylinder, sphere or tree)).
    template <class E>
    E asEnum(std::string_view what, std::initializer_list<std::pair<std::string_view, E>> names) const {
        std::vector<std::string_view> keys;
        for (const auto& n : names) keys.push_back(n.first);
        return names.begin()[indexOfName(what, keys)].second;
    }

    /// Optional fields: the default when the field is absent, an error when it has the wrong type.
    float getFloat(std::string_view field, float def) const;
    int getInt(std::string_view field, int def) const;
    bool getBool(std::string_view field, bool def) const;
    std::string getString(std::string_view field, std::string_view def) const;
    Vec3 getVec3(std::string_view field, const Vec3& def) const;
    Vec4 getColor(std::string_view field, const Vec4& def) const;

    /// "file: path" of this value, for messages.
    std::string where() const;
    /// An AssetError about this value.
    [[noreturn]] void fail(std::string_view what) const;

    struct Document;

private:
    /// Where this string stands in `names`.
    std::size_t indexOfName(std::string_view what, const std::vector<std::string_view>& names) const;
    /// The numbers of a list of `min` to `max` entries; `expected` says what belongs there.
    std::vector<float> numbers(std::size_t min, std::size_t max, std::string_view expected) const;

    AssetNode(std::shared_ptr<const Document> doc, const void* value, std::string path);
    std::shared_ptr<const Document> doc_;
    const void* value_; ///< the JSON value inside doc_
    std::string path_;
};
