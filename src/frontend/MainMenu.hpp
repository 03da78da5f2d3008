#pragma once
#include <memory>
#include <string>
#include <vector>
#include "platform/core/Math.hpp"
#include "platform/core/Object.hpp"
#include "platform/scene/Component.hpp"

class GameObject;
class Image;
class Text;
class Texture;

/// Initial leaderboard of one track.
struct _LeadName {
    std::vector<std::string> Names;
    /// Times in milliseconds, one per name.
    std::vector<int> Score;
};

/// The track table on "ScrollMenu_Manager": every list indexes the same tracks. On the very
/// first launch it seeds each track's time-trial leaderboard; at every menu start it opens
/// the tracks marked open and shows the track last offered.
class MainMenu : public Component {
public:
    std::vector<std::string> TableName; ///< shown to the player
    std::vector<std::string> SceneName; ///< scene to load; prefix of the track's keys
    std::vector<bool> UnlockOrLock;     ///< open from the start
    std::vector<std::shared_ptr<Texture>> TableSpriteList;
    std::vector<std::shared_ptr<Texture>> TableBackgroundSpriteList;
    /// Scale of each background picture.
    std::vector<Vec2> TableVector2SpriteList;
    std::vector<_LeadName> LeadName;
    /// The track offered now.
    int CurrentScene = 0;
    /// Drawn over a locked track (optional).
    Ref<GameObject> ButtonLock;
    /// Previews of the previous, current and next track (optional each).
    Ref<Image> S_LastScene, S_CurrentScene, S_NextScene;
    /// Drawn over the previous and next previews while their track is locked (optional).
    Ref<GameObject> S_LastLock, S_NextLock;
    Ref<Image> S_CurrentBackground;
    Ref<Text> TextTableName;

    void onCreate() override;

    int trackCount() const { return static_cast<int>(SceneName.size()); }
    /// The stored "_Lock" of the track says "Unlocked".
    bool isUnlocked(int track) const;
    /// Shows ButtonLock over a locked track and hides it over an open one.
    void showLockOf(int track);
    /// Puts these tracks' thumbnails into the previous, current and next previews, the
    /// neighbours marked while locked.
    void showPreviews(int last, int current, int next);
    /// `target` shows the track's background at its own size and scale.
    void showBackground(Image& target, int track) const;
};
