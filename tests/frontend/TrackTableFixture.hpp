/*
 * Builds a small track table for the menu tests, without scene files. The constructor opens an
 * empty store in memory, so a test can put preferences there before it calls build, which creates
 * the table, its widgets and two button handlers. The tests then judge the screen through previews
 * and lockShown. The raw pointers belong to the current scene and are set anew by build, whereas
 * thumbnails lives in the fixture and keeps growing.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>
#include "data/PrefKeys.hpp"
#include "frontend/MainMenu.hpp"
#include "frontend/UIButtons.hpp"
#include "platform/core/Texture.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/system/Prefs.hpp"
#include "platform/ui/widgets/Image.hpp"
#include "platform/ui/widgets/Text.hpp"
#include "support/EngineFixture.hpp"

/// A track table of `n` tracks "T0", "T1", … (T0 open, the others locked), each with two
/// seed names, a thumbnail and a background of its own, the previews, the lock overlay and
/// the two button handlers: the carousel's and the one on "TrackSelection".
class TrackTableFixture : public EngineFixture {
protected:
    TrackTableFixture() { Prefs::openInMemory(); }

    void build(int n) {
        // The batch lasts until build returns and holds back the start of the new components.
        // Without it the table could start before its lists and widgets are filled in.
        Scene::Batch batch(scene());
        table = scene().create("ScrollMenu_Manager").add<MainMenu>();
        for (int i = 0; i < n; ++i) {
            table->TableName.push_back("Track " + std::to_string(i));
            table->SceneName.push_back("T" + std::to_string(i));
            table->UnlockOrLock.push_back(i == 0);
            // One RGBA pixel takes 4 bytes. All thumbnails look the same, and previews tells them
            // apart by pointer.
            thumbnails.push_back(std::make_shared<Texture>(1, 1, Texture::Format::Rgba8, std::vector<std::uint8_t>(4)));
            table->TableSpriteList.push_back(thumbnails.back());
            table->TableBackgroundSpriteList.push_back(
                std::make_shared<Texture>(8, 4, Texture::Format::Rgba8, std::vector<std::uint8_t>(8 * 4 * 4)));
            table->TableVector2SpriteList.push_back({2, 3});
            // Track 2, for example, gets A2 with 1002 and B2 with 2002.
            table->LeadName.push_back({{"A" + std::to_string(i), "B" + std::to_string(i)}, {1000 + i, 2000 + i}});
        }
        // The loop goes over pointers to the table's members, so that the assignment reaches the
        // table and not a copy.
        for (Ref<Image>* preview : {&table->S_LastScene, &table->S_CurrentScene, &table->S_NextScene})
            *preview = scene().create("Preview").add<Image>();
        table->ButtonLock = &scene().create("ButtonLock");
        table->TextTableName = scene().create("TableName").add<Text>();
        table->S_CurrentBackground = scene().create("Background").add<Image>();

        selection = scene().create("TrackSelection").add<UIButtons>();
        selection->TextPlay = scene().create("PlayCaption").add<Text>();
        selection->TextDifficulty = scene().create("Difficulty").add<Text>();
        carousel = scene().create("Carousel").add<UIButtons>();
        // The carousel handler shares its background and name text with the table, so both act on
        // the same widgets.
        carousel->S_CurrentBackground = table->S_CurrentBackground;
        carousel->TextTableName = table->TextTableName;
    }

    /// Which thumbnails the previous, current and next previews show.
    std::vector<int> previews() const {
        std::vector<int> out;
        for (const Ref<Image>& p : {table->S_LastScene, table->S_CurrentScene, table->S_NextScene}) {
            auto it = std::find(thumbnails.begin(), thumbnails.end(), p->sprite);
            // A preview whose picture is not among the thumbnails, or that has none, counts as -1.
            out.push_back(it == thumbnails.end() ? -1 : static_cast<int>(it - thumbnails.begin()));
        }
        return out;
    }
    bool lockShown() const { return table->ButtonLock->activeSelf(); }

    MainMenu* table = nullptr;
    UIButtons* selection = nullptr;
    UIButtons* carousel = nullptr;
    std::vector<std::shared_ptr<Texture>> thumbnails;
};
