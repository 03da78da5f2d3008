#include "frontend/HowToPlayTable.hpp"
#include "frontend/BindingName.hpp"
#include "input/BindingKey.hpp"
#include "input/InputDefaults.hpp"
#include "platform/system/Prefs.hpp"
#include "platform/ui/widgets/Text.hpp"

std::string HowToPlayTable::shown(int player, bool pad, int action) {
    // Races pause on P from the keyboard; no keyboard pause binding is read.
    if (!pad && action == BindingKey::PauseAction) return "P";
    // What the next race uses: a stored binding, or the default it writes where none is stored.
    const std::string key = BindingKey::make(player, pad ? BindingKey::kPad : BindingKey::kDesktop, action);
    const std::string binding = Prefs::hasKey(key) ? Prefs::getString(key)
                                                   : InputDefaults::builtIn(player, pad, action, InputDefaults::Writer::RaceScene);
    return BindingName::of(binding, action);
}

void HowToPlayTable::onFrame() {
    for (const Cell& c : cells) {
        if (!c.text) continue;
        std::string s = shown(c.player, c.pad, c.action);
        if (c.text->text != s) c.text->text = std::move(s);
    }
}
