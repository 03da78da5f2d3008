#pragma once
#include <string>
#include "platform/core/Object.hpp"
#include "platform/scene/Component.hpp"

class AudioSource;
class GameObject;
class Text;

/// The finish of the obstacle course: a trigger volume that stops the clock when the
/// character ("Player") runs in, freezes the character and shows the finish panel; from the
/// panel, "Submit" or "Cancel" goes back to the party menu.
class CourseFinish : public Component {
public:
    Ref<GameObject> panel;     ///< hidden until the finish
    Ref<Text> clockLabel;      ///< running time while the course is run
    Ref<Text> resultLabel;     ///< the time on the panel
    Ref<GameObject> backButton; ///< focused when the panel shows
    Ref<AudioSource> fanfare;  ///< played at the finish
    std::string menuScene = "PartyMenu";
    bool finished = false;
    float courseTime = 0;      ///< seconds from the start to the finish

    /// Loads the party menu.
    void BackToMenu();

    void onStart() override;
    void onFrame() override;
    void onTriggerEnter(Collider& other) override;

private:
    double startTime_ = 0;
};
