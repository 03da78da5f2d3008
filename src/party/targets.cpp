/*
 * Maps a 1-based row to its field and returns a reference, so callers can write through it.
 */
#include "party/targets.hpp"
#include <cassert>

int& targets::doorint(int row) {
    assert(row >= 1 && row <= kRows);
    int* fields[kRows] = {&doorint1, &doorint2, &doorint3, &doorint4, &doorint5, &doorint6, &doorint7};
    return *fields[row - 1];
}
