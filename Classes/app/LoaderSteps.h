#pragma once
// The loader's step table, filled by the composition root before the loader scene runs.

namespace zelmo {

// Hands the thirteen steps to the loader (PreloadScene::setSteps).
void installLoaderSteps();

}  // namespace zelmo
