/*
 * Reads both players' default bindings from JSON and refuses an asset too short to be indexed by
 * action.
 */
#include "input/DefaultInputsValues.hpp"
#include "platform/core/AssetNode.hpp"

bool DefaultInputsValues::complete() const {
    // Tested first because the loop indexes entries 0 and 1; extra entries or strings are
    // accepted.
    if (ListOfInputs.size() < 2) return false;
    for (std::size_t i = 0; i < 2; ++i)
        if (ListOfInputs[i].Gamepad.size() < 9 || ListOfInputs[i].Desktop.size() < 6) return false;
    return true;
}

namespace {
std::vector<std::string> strings(const AssetNode& list) {
    std::vector<std::string> out;
    for (const AssetNode& s : list.items()) out.push_back(s.asString());
    return out;
}
} // namespace

std::shared_ptr<DefaultInputsValues> DefaultInputsValues::load(const std::filesystem::path& file) {
    AssetNode root = AssetNode::loadFile(file);
    auto asset = std::make_shared<DefaultInputsValues>();
    for (const AssetNode& entry : root["ListOfInputs"].items())
        asset->ListOfInputs.push_back({strings(entry["Desktop"]), strings(entry["Gamepad"])});
    // Checked once the list is filled, so an asset returned from here has passed complete().
    if (!asset->complete())
        root["ListOfInputs"].fail("needs 2 entries with 9 \"Gamepad\" and at least 6 \"Desktop\" strings each");
    return asset;
}
