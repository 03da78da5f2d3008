#include "frontend/MainMenu.hpp"
#include "data/PrefKeys.hpp"
#include "platform/core/Log.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/system/Prefs.hpp"
#include "platform/ui/widgets/Image.hpp"
#include "platform/ui/widgets/Text.hpp"

namespace {
constexpr const char* kUnlocked = "Unlocked";

/// One record per name: name, score, an empty loop text and the score again as the total,
/// each followed by a comma, as the leaderboard reads them.
std::string leaderboardText(const _LeadName& lead) {
    std::string out;
    for (std::size_t j = 0; j < lead.Names.size() && j < lead.Score.size(); ++j) {
        const std::string score = std::to_string(lead.Score[j]);
        out += lead.Names[j] + "," + score + ",," + score + ",";
    }
    return out;
}

void setSprite(const Ref<Image>& image, const std::vector<std::shared_ptr<Texture>>& sprites, int index) {
    if (image && index >= 0 && index < static_cast<int>(sprites.size())) image->sprite = sprites[index];
}
} // namespace

void MainMenu::onCreate() {
    int start = 0;
    if (Prefs::hasKey(PrefKeys::LastTableLoaded)) {
        start = Prefs::getInt(PrefKeys::LastTableLoaded);
        // Tracks may have been taken away since the place was stored.
        if (start < 0 || start >= trackCount()) start = 0;
    } else {
        Log::line("Start for the first Time");
        // One batch: a launch cut short leaves no board unseeded for good. Records already
        // stored (a time trial saved before the menu ever ran) stay, after the starting board.
        Prefs::Batch batch;
        for (std::size_t i = 0; i < LeadName.size() && i < SceneName.size(); ++i) {
            const std::string key = PrefKeys::trackLead(SceneName[i]);
            Prefs::setString(key, leaderboardText(LeadName[i]) + Prefs::getString(key));
        }
        Prefs::setInt(PrefKeys::LastTableLoaded, 0);
    }
    CurrentScene = start;
    for (std::size_t i = 0; i < UnlockOrLock.size() && i < SceneName.size(); ++i)
        if (UnlockOrLock[i]) Prefs::setString(PrefKeys::trackLock(SceneName[i]), kUnlocked);

    const int n = trackCount();
    if (n == 0) return;
    showLockOf(CurrentScene);
    if (TextTableName && CurrentScene < static_cast<int>(TableName.size())) TextTableName->text = TableName[CurrentScene];
    if (S_CurrentBackground) showBackground(*S_CurrentBackground, CurrentScene);
    // The neighbours show from the start too, not only once the player browses.
    showPreviews((CurrentScene + n - 1) % n, CurrentScene, (CurrentScene + 1) % n);
}

bool MainMenu::isUnlocked(int track) const {
    return track >= 0 && track < trackCount() && Prefs::getString(PrefKeys::trackLock(SceneName[track])) == kUnlocked;
}

void MainMenu::showLockOf(int track) {
    if (ButtonLock) ButtonLock->setActive(!isUnlocked(track));
}

void MainMenu::showPreviews(int last, int current, int next) {
    setSprite(S_LastScene, TableSpriteList, last);
    setSprite(S_CurrentScene, TableSpriteList, current);
    setSprite(S_NextScene, TableSpriteList, next);
    if (S_LastLock) S_LastLock->setActive(!isUnlocked(last));
    if (S_NextLock) S_NextLock->setActive(!isUnlocked(next));
}

void MainMenu::showBackground(Image& target, int track) const {
    if (track < 0 || track >= static_cast<int>(TableBackgroundSpriteList.size())) return;
    target.sprite = TableBackgroundSpriteList[track];
    target.setNativeSize();
    const Vec2 scale = track < static_cast<int>(TableVector2SpriteList.size()) ? TableVector2SpriteList[track] : Vec2{1};
    target.transform().localScale = Vec3{scale.x, scale.y, 1};
}
