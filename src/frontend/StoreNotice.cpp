/*
 * Polls the preference store each frame; a message taken from it fills the label and sets a
 * deadline, and the panel shows until that passes.
 */
#include "frontend/StoreNotice.hpp"
#include "platform/core/Time.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/system/Prefs.hpp"
#include "platform/ui/widgets/Text.hpp"

void StoreNotice::onCreate() { gameObject().persistent = true; }

void StoreNotice::onFrame() {
    if (std::string notice = Prefs::takeNotice(); !notice.empty()) {
        if (Text* t = label.get()) t->text = std::move(notice);
        // A newer message restarts the full time.
        until_ = Time::real() + showSeconds;
    }
    if (GameObject* p = panel.get()) p->setActive(Time::real() < until_);
}
