/*
 * Reads JSON data files and hands out typed, checked views of their values. parse() puts the whole
 * tree in one shared Document; each AssetNode holds a share of it, a raw pointer to one value
 * inside, and the path that led there. Stepping into a field or entry makes a new node with a
 * longer path, and the as… methods check the type before converting. Failed checks end in fail(),
 * which throws with that path, so callers never see a half-read value.
 */
#include "platform/core/AssetNode.hpp"
#include <climits>
#include <cmath>
#include <fstream>
#include <sstream>
#include <nlohmann/json.hpp>

using Json = nlohmann::json;

// The tree must not change once parse() has filled it: nodes point straight at values inside, and
// an insertion could move them.
struct AssetNode::Document {
    std::string name;
    Json root;
};

namespace {
// The header keeps the value as a void pointer; it must come from a Document's tree, as every node
// made here does.
const Json& json(const void* v) { return *static_cast<const Json*>(v); }

// Worded to finish the sentence "expected a number, found …".
const char* typeName(const Json& j) {
    switch (j.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::object: return "an object";
    case Json::value_t::array: return "a list";
    case Json::value_t::string: return "a string";
    case Json::value_t::boolean: return "true/false";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: return "a number";
    default: return "an unknown value";
    }
}
} // namespace

AssetNode::AssetNode(std::shared_ptr<const Document> doc, const void* value, std::string path)
    : doc_(std::move(doc)), value_(value), path_(std::move(path)) {}

AssetNode AssetNode::loadFile(const std::filesystem::path& file) {
    // Checked before opening: a FIFO would block the open, /dev/zero would never end.
    std::error_code ec;
    // status() follows symbolic links, so a link to a regular file is accepted. A missing file
    // passes both checks below and is reported when the open fails.
    const auto status = std::filesystem::status(file, ec);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        throw AssetError(file.string() + ": not a regular file");
    if (std::filesystem::is_regular_file(status)) {
        const std::uintmax_t bytes = std::filesystem::file_size(file, ec);
        // The limit itself is allowed: 16777216 bytes pass, 16777217 do not. Checking here keeps
        // an oversized file from being read into memory.
        if (!ec && bytes > kMaxFileBytes)
            throw AssetError(file.string() + ": " + std::to_string(bytes) + " bytes is larger than a data file may be (" +
                             std::to_string(kMaxFileBytes) + ")");
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) throw AssetError(file.string() + ": cannot open the file");
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), file.filename().string());
}

AssetNode AssetNode::parse(std::string_view text, std::string name) {
    auto doc = std::make_shared<Document>();
    doc->name = std::move(name);
    try {
        doc->root = Json::parse(text);
    } catch (const Json::exception& e) { // also a number too large for a double (1e999)
        throw AssetError(doc->name + ": not valid JSON (" + e.what() + ")");
    }
    // Taken before doc is moved from. Moving the shared pointer leaves the Document where it is,
    // so the address stays good.
    const void* root = &doc->root;
    return AssetNode(std::move(doc), root, "");
}

bool AssetNode::isObject() const { return json(value_).is_object(); }
bool AssetNode::isArray() const { return json(value_).is_array(); }
bool AssetNode::isNull() const { return json(value_).is_null(); }
// False for anything but an object, so the get… methods then return their default. A field that is
// present but null counts as there, and reading it as a number is an error.
bool AssetNode::has(std::string_view field) const { return isObject() && json(value_).contains(field); }

std::size_t AssetNode::size() const {
    if (!isArray()) fail("expected a list");
    return json(value_).size();
}

AssetNode AssetNode::operator[](std::string_view field) const {
    // Field "Cars" under "inventoryItem[0]" becomes "inventoryItem[0].Cars"; at the root the name
    // stands alone, without a leading dot.
    std::string path = path_.empty() ? std::string(field) : path_ + "." + std::string(field);
    if (!isObject()) fail("expected an object with the field \"" + std::string(field) + "\"");
    auto it = json(value_).find(field);
    // A temporary node with the longer path makes the message name the missing field instead of
    // the object around it.
    if (it == json(value_).end()) AssetNode(doc_, value_, path).fail("missing field");
    return AssetNode(doc_, &*it, std::move(path));
}

AssetNode AssetNode::at(std::size_t index) const {
    // size() has already refused anything but an array, so the indexing below is always within a
    // real list.
    if (index >= size()) fail("has no entry " + std::to_string(index));
    return AssetNode(doc_, &json(value_)[index], path_ + "[" + std::to_string(index) + "]");
}

std::vector<AssetNode> AssetNode::items() const {
    std::vector<AssetNode> out;
    std::size_t n = size();
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) out.push_back(at(i));
    return out;
}

std::vector<AssetNode> AssetNode::items(std::size_t atMost) const {
    // Checked before items() creates a node for every entry.
    if (size() > atMost) fail("has " + std::to_string(size()) + " entries; at most " + std::to_string(atMost));
    return items();
}

float AssetNode::asFloat() const {
    const float v = static_cast<float>(asDouble());
    // The narrowing can overflow: 1e39 is a fine double but becomes infinity as a float, and is
    // refused here.
    if (!std::isfinite(v)) fail("must be a finite number");
    return v;
}

// Always finite: JSON text has no NaN or infinity, and parse() refuses a number past the double range.
double AssetNode::asDouble() const {
    if (!json(value_).is_number()) fail(std::string("expected a number, found ") + typeName(json(value_)));
    return json(value_).get<double>();
}

int AssetNode::asInt() const {
    const Json& j = json(value_);
    // The parser stores 3.0 as a floating-point number, so it is refused even though its value is
    // whole.
    if (!j.is_number_integer() && !j.is_number_unsigned()) fail(std::string("expected a whole number, found ") + typeName(j));
    // Read wide: a number past the int range must be refused, not wrapped round to a small one.
    const bool fits = j.is_number_unsigned() ? j.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX)
                                             : j.get<std::int64_t>() >= INT_MIN && j.get<std::int64_t>() <= INT_MAX;
    // Whole numbers of 0 or more are stored unsigned and negative ones signed, hence the two
    // comparisons above. 3000000000 takes the unsigned one, exceeds 2147483647 and ends here.
    if (!fits) fail("must lie between " + std::to_string(INT_MIN) + " and " + std::to_string(INT_MAX));
    return j.get<int>();
}

std::uint32_t AssetNode::asUnsigned() const {
    const Json& j = json(value_);
    // A negative number is stored as signed, so this type check alone turns away -1. The next line
    // stops 4294967296, one past the limit.
    if (!j.is_number_unsigned()) fail(std::string("expected a whole number of 0 or more, found ") + typeName(j));
    if (j.get<std::uint64_t>() > UINT32_MAX) fail("must be at most " + std::to_string(UINT32_MAX));
    return j.get<std::uint32_t>();
}

bool AssetNode::asBool() const {
    if (!json(value_).is_boolean()) fail(std::string("expected true or false, found ") + typeName(json(value_)));
    return json(value_).get<bool>();
}

std::string AssetNode::asString() const {
    if (!json(value_).is_string()) fail(std::string("expected a string, found ") + typeName(json(value_)));
    return json(value_).get<std::string>();
}

std::vector<float> AssetNode::numbers(std::size_t min, std::size_t max, std::string_view expected) const {
    // isArray() comes first so that a value of another type gets the caller's wording, not the
    // general message of size(). A bad entry inside the list is reported by its own node, with its
    // index.
    if (!isArray() || size() < min || size() > max) fail("expected " + std::string(expected));
    std::vector<float> out;
    for (const AssetNode& n : items()) out.push_back(n.asFloat());
    return out;
}

Vec2 AssetNode::asVec2() const {
    const std::vector<float> v = numbers(2, 2, "a list of 2 numbers");
    return {v[0], v[1]};
}

Vec3 AssetNode::asVec3() const {
    const std::vector<float> v = numbers(3, 3, "a list of 3 numbers");
    return {v[0], v[1], v[2]};
}

Vec4 AssetNode::asVec3Or4(std::string_view fourth, float def) const {
    const std::vector<float> v = numbers(3, 4, "a list of 3 numbers [x, y, z], or 4 with the " + std::string(fourth));
    return {v[0], v[1], v[2], v.size() == 4 ? v[3] : def};
}

Vec4 AssetNode::asColor() const {
    const std::vector<float> v = numbers(3, 4, "a colour [r, g, b] or [r, g, b, a]");
    // The bounds 0 and 1 are themselves allowed. The complaint comes from the entry's node, so a
    // bad green value is reported at index [1].
    for (std::size_t k = 0; k < v.size(); ++k)
        if (v[k] < 0 || v[k] > 1) at(k).fail("a colour entry must lie between 0 and 1");
    return {v[0], v[1], v[2], v.size() == 4 ? v[3] : 1.0f};
}

// The match is exact, including case. asEnum() builds the names in the order of its pairs, so the
// index returned here also picks the matching value.
std::size_t AssetNode::indexOfName(std::string_view what, const std::vector<std::string_view>& names) const {
    const std::string s = asString();
    for (std::size_t k = 0; k < names.size(); ++k)
        if (names[k] == s) return k;
    std::string choices;
    // Joins the names for the message: of four, the first gets no separator, the middle two a
    // comma and the last " or ", giving "box, cylinder, sphere or tree".
    for (std::size_t k = 0; k < names.size(); ++k)
        choices += (k == 0 ? "" : k + 1 == names.size() ? " or " : ", ") + std::string(names[k]);
    fail("unknown " + std::string(what) + " \"" + s + "\" (" + choices + ")");
}

// These getters fall back only when has() is false; a field that is there goes through the strict
// reader, so a wrong type still throws.
float AssetNode::getFloat(std::string_view field, float def) const { return has(field) ? (*this)[field].asFloat() : def; }
int AssetNode::getInt(std::string_view field, int def) const { return has(field) ? (*this)[field].asInt() : def; }
bool AssetNode::getBool(std::string_view field, bool def) const { return has(field) ? (*this)[field].asBool() : def; }
std::string AssetNode::getString(std::string_view field, std::string_view def) const {
    return has(field) ? (*this)[field].asString() : std::string(def);
}

Vec3 AssetNode::getVec3(std::string_view field, const Vec3& def) const {
    return has(field) ? (*this)[field].asVec3() : def;
}
Vec4 AssetNode::getColor(std::string_view field, const Vec4& def) const {
    return has(field) ? (*this)[field].asColor() : def;
}

// The root has an empty path, so errors about it name the file alone.
std::string AssetNode::where() const { return path_.empty() ? doc_->name : doc_->name + ": " + path_; }

void AssetNode::fail(std::string_view what) const { throw AssetError(where() + ": " + std::string(what)); }
