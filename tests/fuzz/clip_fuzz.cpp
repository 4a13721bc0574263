// Feeds arbitrary bytes to the clip file reader: it must answer or refuse, never crash or over-read.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/base/Log.h"
#include "fuzz/QuietLog.h"
#include "zelmoCore/AniPlayer.h"

// Parses the bytes as a clip file and, if accepted, plays each animation through one player, so
// that bad values surface in playback as well as in parsing.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    AniClipFile file;
    std::string why;
    if (AniClipFile::parse(text, file, why)) {
        // The player shares a const copy, leaving the loop to walk the original.
        auto shared = std::make_shared<const AniClipFile>(file);
        BaseAniPlayer player(shared);
        for (const auto& [id, clip] : file.animations) {
            player.setActionID(id, true, 3);
            player.setPlayState(BaseAniPlayer::Once, true);
            for (int i = 0; i < 4; ++i) player.advance(0.5f);
            (void)player.getCollisionBox();
            // Touches every piece's frame text, even those playback skipped.
            for (const AniPiece& piece : clip.pieces) (void)piece.frame.size();
        }
    }
    return 0;
}
