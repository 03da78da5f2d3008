#include "frontend/CarSelection.hpp"

void CarSelection::initCarSelectionFromTrackSelection() {}
