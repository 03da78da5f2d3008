#include "input/BindingKey.hpp"

std::string BindingKey::make(int player, std::string_view device, std::string_view action) {
    std::string key = "PP_" + std::to_string(player) + "_";
    key += device;
    key += '_';
    key += action;
    return key;
}
