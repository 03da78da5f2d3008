/*
 * Turns championship definitions into a championshipInventory, checking fields as it goes. load
 * and parse differ only in where the node tree comes from; both hand it to fromRoot, which reads
 * one championship at a time through readChampionship. One Previews object serves the whole read:
 * it resolves track names against the caller's list and keeps the pictures drawn so far, so
 * championships that share a track share its texture. A failed check ends the read by exception,
 * so the caller gets a whole inventory or none.
 */
#include "content/ChampionshipFile.hpp"
#include <algorithm>
#include <map>
#include "content/ChampionshipIcon.hpp"
#include "content/TrackPicture.hpp"
#include "platform/core/AssetDir.hpp"
#include "platform/core/AssetNode.hpp"

namespace {
/// Track pictures are drawn once per track, however many championships drive it.
class Previews {
public:
    explicit Previews(const std::vector<TrackData>& tracks) : tracks_(tracks) {}

    // The result refers into the caller's track list. fail has to throw here, since the line after
    // it would otherwise dereference the end iterator.
    const TrackData& track(const AssetNode& name) const {
        const std::string s = name.asString();
        auto it = std::find_if(tracks_.begin(), tracks_.end(), [&](const TrackData& t) { return t.name == s; });
        if (it == tracks_.end()) name.fail("no installed track is named \"" + s + "\"");
        return *it;
    }
    // Indexing with a new name inserts a null pointer, and p refers to that map entry, so the
    // assignment both stores the picture and sets what is returned.
    std::shared_ptr<Texture> picture(const TrackData& t) {
        std::shared_ptr<Texture>& p = drawn_[t.name];
        if (!p) p = TrackPicture(t).render(ChampionshipFile::kPreviewWidth, ChampionshipFile::kPreviewHeight);
        return p;
    }

private:
    const std::vector<TrackData>& tracks_;
    std::map<std::string, std::shared_ptr<Texture>> drawn_;
};

void readIcon(const AssetNode& n, _Championship& c) {
    Vec4 color{0.85f, 0.65f, 0.15f, 1};
    if (n.has("icon")) {
        const AssetNode icon = n["icon"];
        color = icon.getColor("color", color);
        if (icon.has("size")) {
            const AssetNode size = icon["size"];
            c.championshipIconSize = size.asVec2();
            // Written as a negated comparison so that NaN is refused along with zero and negative
            // sizes.
            for (std::size_t i = 0; i < 2; ++i)
                if (!(size.at(i).asFloat() > 0)) size.at(i).fail("must be above 0");
        }
    }
    c.championshipIconOn = ChampionshipIcon::draw(color, false);
    c.championshipIconOff = ChampionshipIcon::draw(color, true);
}

_Championship readChampionship(const AssetNode& n, Previews& previews) {
    _Championship c;
    c.championshipName = n["name"].asString();
    if (c.championshipName.empty()) n["name"].fail("must not be empty");
    c.UnlockChampionship = n.getBool("unlocked", false);
    readIcon(n, c);
    for (const AssetNode& entry : n["tracks"].items()) {
        const TrackData& t = previews.track(entry["track"]);
        const AssetNode difficulty = entry["difficulty"];
        const int d = difficulty.asInt();
        if (d < 0 || d > 2) difficulty.fail("must be 0, 1 or 2");
        // The four lists run in parallel: one push to each per entry keeps index i on the same
        // track in all of them.
        c.scenesName.push_back(t.name);
        c.TracksName.push_back(t.displayName);
        c.scenesSprite.push_back(previews.picture(t));
        c.AI_Difficulty.push_back(d);
    }
    if (c.scenesName.empty()) n["tracks"].fail("needs at least one track");
    return c;
}

championshipInventory fromRoot(const AssetNode& root, const std::vector<TrackData>& tracks) {
    championshipInventory inv;
    inv.UnlockTrackInArcadeAndTimeTrial = root.getBool("unlockTracksInArcadeAndTimeTrial", inv.UnlockTrackInArcadeAndTimeTrial);
    Previews previews(tracks);
    for (const AssetNode& n : root["championships"].items()) inv.listOfChampionship.push_back(readChampionship(n, previews));
    if (inv.listOfChampionship.empty()) root["championships"].fail("needs at least one championship");
    return inv;
}
} // namespace

std::filesystem::path ChampionshipFile::defaultFile() { return AssetDir::path() / "championships.json"; }

championshipInventory ChampionshipFile::load(const std::filesystem::path& file, const std::vector<TrackData>& tracks) {
    return fromRoot(AssetNode::loadFile(file), tracks);
}

championshipInventory ChampionshipFile::parse(const std::string& text, const std::string& name,
                                              const std::vector<TrackData>& tracks) {
    return fromRoot(AssetNode::parse(text, name), tracks);
}
