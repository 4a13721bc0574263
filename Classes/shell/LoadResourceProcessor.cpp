#include "shell/LoadResourceProcessor.h"

#include <memory>

#include "shell/FrameLoader.h"
#include "shell/ResourceManager.h"

void LoadResourceProcessor::start() {
    // The loader's callbacks own the processor, so it goes when the loader has completed (or
    // with the loader, when the director is torn down mid-load).
    std::shared_ptr<LoadResourceProcessor> self(this, [](LoadResourceProcessor* p) { delete p; });
    auto* loader = new FrameLoader();
    ResourceManager::getInstance()->initFrameLoader(loader);
    loader->completed = [self] {
        if (self->finished) self->finished();
    };
    loader->progress = [self, loader] {
        if (!self->progress) return;
        const auto count = static_cast<float>(loader->getEntries().size());
        self->progress(static_cast<float>(loader->getPosition()) * 100.f / count);
    };
    loader->load();
}
