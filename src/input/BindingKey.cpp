#include "input/BindingKey.hpp"
#include "race/PrefKeys.hpp"

std::string BindingKey::make(int player, std::string_view device, int action) {
    return PrefKeys::binding(player, std::string(device), std::string(kActions.at(action)));
}
