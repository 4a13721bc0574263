#pragma once
// The effect library of the extended particle system, read once at start-up.
#include <cstddef>
#include <string>

#include "zelmoCore/SingletonT.h"

class ExtendParticleDataManager {
public:
    // Reads "ParticleEx/particle.bin" through the engine's file utilities (an enciphered twin
    // is preferred); a missing file reads as an empty library.
    bool initWithFile(const std::string& path);

    size_t getLibrarySize() const { return bytes_; }

private:
    size_t bytes_ = 0;
};
