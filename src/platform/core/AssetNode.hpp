#pragma once
#include <cstddef>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

/// A data file that cannot be used; the message names the file and the field.
class AssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Read-only view of one value of a JSON data asset, carrying its place in the file
/// ("cars.json: inventoryItem[0].Cars[2].MaxSpeed") so every error can name it.
/// Typed reads throw AssetError on a missing field or a wrong type.
class AssetNode {
public:
    /// Parses a file; a missing file or a syntax error is an AssetError naming the file.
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

    float asFloat() const;
    int asInt() const;
    bool asBool() const;
    std::string asString() const;

    /// Optional fields: the default when the field is absent, an error when it has the wrong type.
    float getFloat(std::string_view field, float def) const;
    int getInt(std::string_view field, int def) const;
    bool getBool(std::string_view field, bool def) const;
    std::string getString(std::string_view field, std::string_view def) const;

    /// "file: path" of this value, for messages.
    std::string where() const;
    /// An AssetError about this value.
    [[noreturn]] void fail(std::string_view what) const;

    struct Document;

private:
    AssetNode(std::shared_ptr<const Document> doc, const void* value, std::string path);
    std::shared_ptr<const Document> doc_;
    const void* value_; ///< the JSON value inside doc_
    std::string path_;
};
